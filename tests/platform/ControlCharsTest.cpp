// Escapes of control characters in outside text.
#include <gtest/gtest.h>

#include <string>

#include "platform/TextEscape.h"

namespace platform {
namespace {

TEST(ControlCharsTest, EveryControlCharacterIsEscapedAndEveryOtherByteKept) {
    using namespace std::string_literals;
    struct Case {
        std::string text;
        bool keepLineBreaks;
        std::string escaped;
    };
    const Case cases[] = {
        {"Night Owls", false, "Night Owls"},
        {"Ri\0n"s, false, R"(Ri\x00n)"},
        {"\x1b[2J\x07\x7f", false, R"(\x1b[2J\x07\x7f)"},
        {"a\tb\r\nc", false, R"(a\tb\r\nc)"},
        {"one\ntwo\n", true, "one\ntwo\n"},
        {"one\r\n\x01", true, "one\\r\n\\x01"},
        // C1 controls in UTF-8 (U+0085, U+009B); U+00A0, U+00E9 and a lone 0xC2 stay as they are.
        {"a\xC2\x85"
         "b\xC2\x9B"
         "c",
         false, R"(a\u0085b\u009bc)"},
        {"\xC2\xA0\xC3\xA9\xC2", false, "\xC2\xA0\xC3\xA9\xC2"},
        {"", false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(escapeControlChars(c.text, c.keepLineBreaks), c.escaped) << c.escaped;
}

}  // namespace
}  // namespace platform
