// The log stream: the copy written to standard error escapes control characters and keeps UTF-8 text;
// listeners get each line as it was logged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/LogSink.h"
#include "platform/TextEscape.h"
#include "support/WrittenLog.h"

namespace platform {
namespace {

using namespace std::string_literals;

// One line to log and the text expected for it, checked both in the written bytes and against
// escapeControlChars called directly.
struct LogSinkCase {
    const char* name;
    // A std::string rather than a C string, so that the case with a NUL inside keeps the bytes
    // after it.
    std::string line;
    std::string written;  // without the line end
};

const LogSinkCase kLogSinkCases[] = {
    {"plain text", "comm ok 12ms", "comm ok 12ms"},
    {"a colour sequence", "\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
    {"a title and a screen clear", "\x1b]0;owned\x07\x1b[2J", "\\x1b]0;owned\\x07\\x1b[2J"},
    {"a NUL inside", "name\0tail"s, "name\\x00tail"},
    {"a carriage return", "100%\rdone", "100%\\rdone"},
    {"a line break", "first\nsecond", "first\\nsecond"},
    {"a tab", "a\tb", "a\\tb"},
    {"DEL and the last control byte", "x\x7fy\x1fz", "x\\x7fy\\x1fz"},
    {"a space and a backslash stay", " \\ ", " \\ "},
    {"UTF-8 text stays", "Mira \xEB\xB6\x80\xEC\x84\x9C \xC3\xBC \xF0\x9F\x98\x80",
     "Mira \xEB\xB6\x80\xEC\x84\x9C \xC3\xBC \xF0\x9F\x98\x80"},
    {"empty", "", ""},
};

TEST(LogSinkTest, TheWrittenLineEscapesControlCharactersAndListenersGetTheLineAsLogged) {
    for (const auto& c : kLogSinkCases) {
        SCOPED_TRACE(c.name);
        // Both captures are made anew for each case, so the exact comparisons below see the output
        // of one writeLog call.
        LogCapture listened;
        testing_support::WrittenLog written;
        ASSERT_TRUE(written.ok());
        writeLog(LogKind::Message, c.line);
        // The line end added by the log stays a real newline, while one inside the line is
        // escaped: "first\nsecond" must come out as a single written line.
        EXPECT_EQ(written.bytes(), c.written + "\n");
        EXPECT_EQ(listened.lines(), std::vector<std::string>{c.line});
        EXPECT_EQ(escapeControlChars(c.line), c.written);
    }
}

TEST(LogSinkTest, OnlyTheTabsAtSeparatorsAreWrittenAsTabs) {
    struct Case {
        const char* name;
        std::string line;
        // Byte offsets into line, counted from 0, of the tabs to keep.
        std::vector<size_t> separators;
        std::string written;
    };
    // In "tag\ta\tb" with offset 3, the tab at 3 stays a tab and the one at 5 is written as a
    // backslash and a t.
    const Case cases[] = {
        {"two parts", "tag\tvalue", {3}, "tag\tvalue"},
        {"a tab within a part", "tag\ta\tb", {3}, "tag\ta\\tb"},
        {"controls in both parts", "t\x1b\t\n", {2}, "t\\x1b\t\\n"},
        {"an offset that is no tab is passed over", "ab\tc", {1, 2}, "ab\tc"},
        {"an offset past the end is passed over", "a\tb", {1, 9}, "a\tb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture listened;
        testing_support::WrittenLog written;
        ASSERT_TRUE(written.ok());
        writeLog(LogKind::Warning, c.line, c.separators);
        EXPECT_EQ(written.bytes(), c.written + "\n");
        // The separators affect the written copy alone: listeners still get one entry with its raw
        // tabs and control characters.
        EXPECT_EQ(listened.lines(), std::vector<std::string>{c.line});
    }
}

}  // namespace
}  // namespace platform
