// A login reply on arbitrary input, handed over to the data sets as the game-server login does.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "FuzzSupport.h"
#include "core/foundation/Lock.h"
#include "core/login/GameLogin.h"
#include "platform/DataDir.h"
#include "platform/Json.h"
#include "platform/Reset.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto doc = platform::json::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!doc) return 0;
    platform::resetAll();
    platform::DataDir::set(fuzz_support::dataDir());
    game::Lock::start("title");
    game::GameLogin::gameLoginLoaded(*doc);
    return 0;
}
