// Logger: level thresholds, line building, part texts, the kind of message written and the written copy's
// escapes.
#include "core/foundation/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "platform/LogSink.h"
#include "support/WrittenLog.h"

namespace game {
namespace {

// The threshold is a static shared by the whole process, so the fixture puts back the value it
// found, even when a test stops early at a failed assertion.
class LogTest : public testing::Test {
protected:
    void TearDown() override { Setting::logLevel = saved_; }
    // Takes a plain int so that cases can go past both ends of the levels, as -1 and 5 do.
    void setThreshold(int level) { Setting::logLevel = static_cast<Log::Level>(level); }

    platform::LogCapture capture;

private:
    // Read while the fixture is constructed, which is before the test body can change the
    // threshold.
    Log::Level saved_ = Setting::logLevel;
};

// Counts how often its text is asked for.
struct Counted {
    // Points at the test's own counter, so copies of this object add to the same count and the
    // const ToString can still change it.
    int* calls;
    std::string ToString() const {
        ++*calls;
        return "counted";
    }
};

// A level writes when it is at or above the threshold, with d at 1, i at 2, w at 3 and e at 4.
// Threshold 3 thus keeps w and e, and 5 silences all four.
TEST_F(LogTest, ThresholdDecidesWhichLevelsWrite) {
    struct Case {
        int threshold;
        std::vector<std::string> lines;
    };
    const std::vector<std::string> all = {"d", "i", "<color=yellow>w</color>", "<color=red>e</color>"};
    const Case cases[] = {
        {-1, all},
        {0, all},
        {1, all},
        {2, {all[1], all[2], all[3]}},
        {3, {all[2], all[3]}},
        {4, {all[3]}},
        {5, {}},
    };
    for (const auto& c : cases) {
        setThreshold(c.threshold);
        // Drops the previous case's lines, which would otherwise be counted in this one.
        capture.clear();
        Log::d("d");
        Log::i("i");
        Log::w("w");
        Log::e("e");
        EXPECT_EQ(capture.lines(), c.lines) << "threshold " << c.threshold;
    }
}

TEST_F(LogTest, LinesJoinPartsByTabsAndWrapColours) {
    setThreshold(1);
    struct Case {
        std::vector<LogPart> parts;
        std::optional<std::string> color;
        std::string line;
    };
    // A tab goes before a later part only if the line already holds something. {"a", "", "b"}
    // therefore gives two tabs, while {"", "a"} gives none. With a colour the opening tag already
    // fills the line, so the same two parts do get their tab.
    const Case cases[] = {
        {{"[SC load begin] ", "Game"}, std::nullopt, "[SC load begin] \tGame"},
        {{"[Bean Init Error]", "Hero", "level"}, "red", "<color=red>[Bean Init Error]\tHero\tlevel</color>"},
        {{"a", std::nullopt, "b"}, std::nullopt, "a\tNULL\tb"},
        {{std::nullopt}, "yellow", "<color=yellow>NULL</color>"},
        // An empty leading part adds nothing; without a colour no tab follows it.
        {{"", "a"}, std::nullopt, "a"},
        {{"", "", "a"}, std::nullopt, "a"},
        {{"a", "", "b"}, std::nullopt, "a\t\tb"},
        {{"", "a"}, "red", "<color=red>\ta</color>"},
        {{""}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Log::buildLine(c.parts, c.color), c.line);
        capture.clear();
        Log::log(c.parts, c.color);
        EXPECT_EQ(capture.lines(), std::vector<std::string>{c.line});
    }
}

TEST_F(LogTest, PartsOfAnyTypeBecomeText) {
    setThreshold(1);
    // A null held in a const char* variable is a different argument type from the nullptr literal,
    // so both are passed.
    const char* nullText = nullptr;
    char buffer[8] = "buf";
    Log::i(nullptr, nullText, std::optional<int>{}, std::shared_ptr<int>{}, std::unique_ptr<std::string>{});
    // The float 0.1f must come out as "0.1" and not with the extra digits it shows once widened to
    // double. The 8-byte buffer ends at its terminator, giving "buf".
    Log::i(42, -7, 1234567890123LL, 2.5, 0.1f, true, 'c', std::string("s"), std::string_view("v"), buffer);
    // A filled optional or shared pointer shows the value it holds, not an address.
    Log::i(std::optional<int>{5}, std::make_shared<std::string>("shared"));
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{
                                   "NULL\tNULL\tNULL\tNULL\tNULL",
                                   "42\t-7\t1234567890123\t2.5\t0.1\tTrue\tc\ts\tv\tbuf",
                                   "5\tshared",
                               }));
}

TEST_F(LogTest, ErrorsAreWrittenAsErrorsAndTheOtherLevelsAsOrdinaryMessages) {
    setThreshold(1);
    std::vector<platform::LogKind> kinds;
    const int id =
        platform::addLogListener([&](platform::LogKind kind, const std::string&) { kinds.push_back(kind); });
    Log::d("x");
    Log::i("x");
    Log::w("x");
    Log::e("x");
    // The listener refers to the local vector, so it has to go before that vector does.
    platform::removeLogListener(id);
    using K = platform::LogKind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Message, K::Message, K::Message, K::Error}));
}

// The level is checked before any part is turned into text, so a silenced call never reaches
// ToString. The call that does write asks for the text exactly once.
TEST_F(LogTest, SilencedCallBuildsNoText) {
    setThreshold(static_cast<int>(Log::Level::ERROR));
    int calls = 0;
    Log::d(Counted{&calls});
    Log::i(Counted{&calls});
    Log::w(Counted{&calls});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(capture.lines().empty());
    Log::e(Counted{&calls});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(capture.lines(), std::vector<std::string>{"<color=red>counted</color>"});
}

TEST_F(LogTest, TheWrittenCopyEscapesControlCharactersWithinPartsAndKeepsTheTabsBetweenThem) {
    setThreshold(1);
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::vector<LogPart> parts;
        std::optional<std::string> color;
        std::string line;     // as listeners get it
        std::string written;  // without the line end
    };
    // Escaping applies inside a part and not to the joins: "tag" and "a\tb" keep a real tab
    // between them, while the inner one becomes a backslash and a t. The NUL case needs the s
    // suffix, because a plain literal would end at "a".
    const Case cases[] = {
        {"plain parts", {"[Comm]", "guild/GuildInfo"}, std::nullopt, "[Comm]\tguild/GuildInfo",
         "[Comm]\tguild/GuildInfo"},
        {"a tab and a line break within a part", {"tag", "a\tb\nc"}, std::nullopt, "tag\ta\tb\nc",
         "tag\ta\\tb\\nc"},
        {"an escape sequence in a coloured line", {"name", "\x1b[2Jx"}, "yellow",
         "<color=yellow>name\t\x1b[2Jx</color>", "<color=yellow>name\t\\x1b[2Jx</color>"},
        {"a NUL inside a part", {"k", "a\0b"s}, std::nullopt, "k\ta\0b"s, "k\ta\\x00b"},
        {"an empty leading part", {"", "a\r"}, "red", "<color=red>\ta\r</color>", "<color=red>\ta\\r</color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        capture.clear();
        // Made anew for each case, so the bytes compared below are those of a single line and its
        // line end.
        testing_support::WrittenLog written;
        ASSERT_TRUE(written.ok());
        Log::log(c.parts, c.color);
        EXPECT_EQ(written.bytes(), c.written + "\n");
        // Listeners still receive the raw text; only the written copy is escaped.
        EXPECT_EQ(capture.lines(), std::vector<std::string>{c.line});
    }
}

}  // namespace
}  // namespace game
