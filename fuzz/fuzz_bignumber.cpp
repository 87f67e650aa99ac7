// Big-number text on arbitrary input: reading, writing back and arithmetic on what was read.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "FuzzSupport.h"
#include "core/foundation/BigDouble.h"
#include "platform/Json.h"

using game::BigDouble;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz_support::init();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The view borrows the fuzzer's buffer, which has no terminating zero and may hold zero bytes
    // in the middle.
    std::string_view input(reinterpret_cast<const char*>(data), size);
    // The wire object as well as the text form.
    if (auto doc = platform::json::parse(input)) {
        // BigDoubleError is the accepted way to refuse a document. An exception of another type
        // leaves the function and stops the fuzzer.
        try {
            BigDouble(*doc).ToString();
        } catch (const game::BigDoubleError&) {
        }
    }
    auto value = BigDouble::tryParse(input);
    if (!value) return 0;
    const BigDouble& v = *value;
    auto text = v.ToString();
    // The result is dropped: this looks for crashes on the type's own output, not for equality
    // with v.
    BigDouble::tryParse(text);
    // The try sits inside the loop, so a refused format does not keep the later ones from running.
    for (const char* format : {"0", "3", "N0", "F", "f2", "99"}) {
        try {
            v.ToString(format);
        } catch (const game::BigDoubleError&) {
        }
    }
    // No try surrounds the arithmetic from here on, so a BigDoubleError thrown by it would stop
    // the fuzzer as a finding.
    BigDouble sum = v + BigDouble::One, product = v * v, quotient = BigDouble::One / v, difference = v - v;
    (void)static_cast<int>(sum);
    (void)static_cast<int64_t>(product);
    (void)static_cast<float>(quotient);
    (void)static_cast<double>(difference);
    BigDouble::Round(v, 2);
    BigDouble::Floor(v);
    BigDouble::Ceiling(v);
    // Abs comes first so that a negative input still exercises the logarithm with its magnitude.
    BigDouble::Log10(BigDouble::Abs(v));
    BigDouble::Pow(v, 2.5);
    return 0;
}
