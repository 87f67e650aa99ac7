// The base text files on arbitrary input: the table they fill and the look-ups with parameters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzSupport.h"
#include "shell/locale/Locale.h"

using game::Locale;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Locale::reset();
    Locale::localeDataProc(std::string(reinterpret_cast<const char*>(data), size));
    const std::vector<std::string> params = {"{1}", "x", "{0}{0}"};
    for (auto& [key, text] : Locale::codeDict) {
        Locale::get(key);
        Locale::getValue(key, params);
        Locale::getValue(key, nullptr);
        Locale::getValueDataDefault(key, "d", {});
    }
    return 0;
}
