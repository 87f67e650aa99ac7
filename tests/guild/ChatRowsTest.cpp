// The four chat rows on the chat layout's templates: member lines broken by UTF-16 units with their
// name, 12-hour time and height; system lines by key with escaped arguments; the research row's texts,
// colours, countdown and join over real HTTP.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "guild/ChatRows.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "support/ScreenTest.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using platform::GameObject;
using testing_support::press;
using testing_support::textOf;
using Key = Updater::CallbackKey;

// Puts the chat rows on real templates in a scene of their own and compares what the scene objects
// show after Build with spelled-out texts, colours and heights. The base fixture supplies what the
// rows read from global state: the text table, two clocks pinned to one second, the player, and
// the research and member lists a test hands in. Those lists go in before Build, because a
// research row looks up its research by the id in the line. Countdowns move only when a test
// advances the clock and then runs frames. A derived fixture swaps the hand-made guild data for
// the server's answers, to follow a join through a request and back into the row.
constexpr const char* kChatRowsTestContent = "MessageScrollView/Viewport/Content";
constexpr const char* kChatRowsTestZwsp = "\xE2\x80\x8B";  // what RichText::escape puts after "<"
// At offset 0 this is 22:13, an hour past noon, which tells the two clock styles apart: a 12-hour
// clock shows 10:13 where a 24-hour one shows 22:13.
constexpr int64_t kChatRowsTestNow = 1700000000;  // 2023-11-14 22:13:20 UTC

class ChatRowsTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // One entry a line, the key and its text parted by "||". Only rounds 3 and 8 have a name
        // here, so a round 7 that shows "Final" must have been looked up under ROUND8, and a round
        // 9 that shows nothing has found no name.
        Locale::localeDataProc(std::string(
            "GUILD_CHAT_REGIST||{0} joined.\nGUILD_CHAT_NOTICE||{0} changed the notice {0}.\n"
            "FORCEFIGHT_CHAT_REQUEST||We applied.\nGUILD_CHAT_DELEGATE||{0} hands over to {1}.\n"
            "TOURNY_CHAT_START||Tournament {0} begins\nTOURNAMENT_SEASON_ROUND3||Round of 32\n"
            "TOURNAMENT_SEASON_ROUND8||Final\nGUILD_CHAT_RESEARCH_START||<color=#FFFFFF>{0}</color> research "
            "({1}/{2})\nGUILD_CHAT_RESEARCH_AVAILABLE||Join\nREMAIN||{0} left\n"));
        // With a fixed offset the expected time of day does not depend on the zone of the machine
        // running the tests.
        platform::Clock::setUtcOffset(0);
        platform::Clock::setFixed(static_cast<double>(kChatRowsTestNow));
        // Both clocks start at the same second, so a research whose expire_at is this time plus 3
        // begins its countdown at exactly 00:00:03.
        TimeControl::setServerTime(kChatRowsTestNow);
        PlayerDataSet::player = std::make_shared<Player>();
        // This id decides the colours of a research row: research 72 lists 1001 among its members
        // in "data", research 71 does not.
        PlayerDataSet::player->id = 1001;
        PlayerDataSet::player->name = "Sample";
        // A scene of its own, so that the frame loop runs the rows' frame steps.
        platform::Scenes::registerScene("ChatRowsTest", [](GameObject&) {});
        platform::Scenes::loadSingle("ChatRowsTest");
        view = platform::ui::Layout::instantiate("ui/Dept/UI-Dept-Chat", platform::Scenes::root("ChatRowsTest").get());
        ASSERT_TRUE(view);
        Updater::addCallbackNoParam(Key::guild_chat_list_refresh_only, this, "count", [this] { ++refreshes; });
    }
    void TearDown() override {
        // The callback holds a pointer to this fixture, so it has to go before the fixture does;
        // it is found by the same key, owner and name it was added with.
        Updater::removeCallbackNoParam(Key::guild_chat_list_refresh_only, this, "count");
        // The pinned time is global and would otherwise carry over into the next test.
        platform::Clock::reset();
    }

    // A row of that kind on a copy of its template, shown under the content.
    template <class Row>
    Row* row(const char* templateName) {
        auto content = platform::ui::findElement(view, kChatRowsTestContent);
        EXPECT_TRUE(content);
        auto obj = platform::ui::Layout::instantiate(std::string("ui/Dept/UI-Dept-Chat") + templateName, content.get());
        EXPECT_TRUE(obj) << templateName;
        // ASSERT cannot be used in a function that returns a value and EXPECT only records the
        // failure, so a missing template comes back as null and the tests assert on the pointer.
        if (!obj) return nullptr;
        auto* r = obj->addComponent<Row>();
        // initUI comes before the first Build: fixed texts such as the join button's caption are
        // expected to be there while the row still has no line.
        r->initUI();
        return r;
    }
    // The tests pass type 0 for a member's or the player's own line, 1 for a system line and 2 for
    // a research line. The time is the pinned one, so the time text is the same for each line made
    // here.
    static std::shared_ptr<ChatMsg> line(int64_t id, int type, const std::string& data,
                                         const std::string& name = "Mira") {
        auto m = std::make_shared<ChatMsg>();
        m->id = id;
        m->type = type;
        m->data = data;
        m->name = name;
        m->time = kChatRowsTestNow;
        return m;
    }
    // The list goes in as JSON under the key research_list, so a test also relies on the field
    // names that updateResearchList reads.
    static void researches(const json& list) {
        GuildDataSet::updateResearchList(platform::json::Value(json{{"research_list", list}}));
    }
    // Fills the list in which a research row finds its proposer's name by player_id.
    static void members(const json& list) {
        GuildDataSet::updateGuildMemberList(platform::json::Value(json{{"guild_member_list", list}}));
    }

    std::shared_ptr<GameObject> view;
    // How often the list refresh was raised since SetUp. It is not reset between the steps of a
    // test, so later expectations count from the start.
    int refreshes = 0;
};

TEST_F(ChatRowsTest, MemberTextsBreakEveryThirtyUtf16Units) {
    // 31 syllables are 93 bytes; a break counted in bytes would come after the tenth syllable
    // instead of the thirtieth.
    const std::string ko = "\xEB\xB6\x80";           // one Korean syllable: 3 bytes, 1 unit
    const std::string emoji = "\xF0\x9F\x98\x80";    // 4 bytes, 2 units
    auto times = [](const std::string& s, int n) {
        std::string out;
        for (int i = 0; i < n; ++i) out += s;
        return out;
    };
    struct Case {
        const char* name;
        std::string text;
        std::string shown;
    };
    // A break goes in before the character that would take the line past 30 units, and none
    // follows a line that ends the text, so 60 characters give one break and not two. In the last
    // case "a" and 14 emoji make 1 + 28 = 29 units; the next emoji would make 31, so it moves down
    // whole and leaves the first line one unit short.
    const Case cases[] = {
        {"empty", "", ""},
        {"30 characters: one line", times("a", 30), times("a", 30)},
        {"31: 30 and 1", times("a", 31), times("a", 30) + "\n" + "a"},
        {"61: 30, 30 and 1", times("a", 61), times("a", 30) + "\n" + times("a", 30) + "\n" + "a"},
        {"60: two full lines", times("a", 60), times("a", 30) + "\n" + times("a", 30)},
        {"Korean counts characters, not bytes", times(ko, 31), times(ko, 30) + "\n" + ko},
        {"15 pairs fill a line", times(emoji, 15), times(emoji, 15)},
        {"a pair is never split", "a" + times(emoji, 15), "a" + times(emoji, 14) + "\n" + emoji},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChatCommon::breakLines(c.text), c.shown);
    }
}

TEST_F(ChatRowsTest, MemberAndOwnRowsShowTextNameTimeAndGrowByTheirLines) {
    auto* member = row<ChatMemberSlot>("Member");
    auto* own = row<ChatPlayerSlot>("Player");
    ASSERT_TRUE(member && own);
    EXPECT_EQ(member->slotType, ChatCommon::ChatSlotType::Member);
    EXPECT_EQ(own->slotType, ChatCommon::ChatSlotType::Player);
    // -1 stands for a row that has not been given a line, so it cannot be mistaken for the ids
    // used here, which start at 1.
    EXPECT_EQ(member->getMsgId(), -1) << "no line yet";

    member->Build(line(7, 0, "Hello <color=red>all</color>", "<b>Mira</b>"));
    EXPECT_EQ(member->getMsgId(), 7);
    EXPECT_EQ(textOf(member->gameObject(), "frame/Text_content"), "Hello <color=red>all</color>");
    // With rich text off the tags appear as plain characters, so the text needs no escaping.
    // System rows differ: their texts may carry colour tags of their own, so there the arguments
    // are escaped instead.
    EXPECT_FALSE(member->textMsg->richText) << "a player's text opens no markup";
    EXPECT_EQ(textOf(member->gameObject(), "frame/Name/Text_name"), "<b>Mira</b>");
    EXPECT_FALSE(member->textName->richText);
    EXPECT_EQ(textOf(member->gameObject(), "frame/Name/Text_time"), "10:13") << "12-hour clock";
    // One text line: the template's frame of 110; each break adds a line of 30 (font 24).
    EXPECT_FLOAT_EQ(member->_frameRect->size().y, 110.0f);
    EXPECT_FLOAT_EQ(member->_thisRect->size().y, 110.0f);

    // 61 characters break into 30, 30 and 1: three lines, two breaks, so 110 + 2 * 30 = 170. The
    // frame and the row around it must both reach that height.
    own->Build(line(8, 0, std::string(61, 'x'), "Sample"));
    EXPECT_FLOAT_EQ(own->_frameRect->size().y, 170.0f);
    EXPECT_FLOAT_EQ(own->_thisRect->size().y, 170.0f);
    // Reused for a shorter line, it shrinks again.
    own->Build(line(9, 0, "ok", "Sample"));
    EXPECT_FLOAT_EQ(own->_thisRect->size().y, 110.0f);
    EXPECT_EQ(own->getMsgId(), 9);
    // Build with null returns with the row untouched instead of clearing it, so the previous text
    // stays.
    own->Build(nullptr);
    EXPECT_EQ(textOf(own->gameObject(), "frame/Text_content"), "ok") << "a missing line changes nothing";
}

TEST_F(ChatRowsTest, SystemRowsShowTheirKeysTextWithTheArgument) {
    struct Case {
        const char* name;
        const char* data;
        std::string shown;
    };
    // The data is split at "@": the key is trimmed, the argument is not, so "@ Mira " gives " Mira
    // joined." with two spaces in the middle. A round has to be a number as a whole, so "3rd"
    // finds no round name rather than counting as 3. Delegate names are split at the comma and
    // escaped one by one; a missing second name leaves its place empty.
    const Case cases[] = {
        {"argument key", "GUILD_CHAT_REGIST@Mira", "Mira joined."},
        {"every {0}", "GUILD_CHAT_NOTICE@Dorian", "Dorian changed the notice Dorian."},
        {"white space around the key; the argument as it is", "  GUILD_CHAT_REGIST \t@ Mira ", " Mira  joined."},
        {"argument not used", "FORCEFIGHT_CHAT_REQUEST@whatever", "We applied."},
        {"delegate: two names", "GUILD_CHAT_DELEGATE@Dorian,Mira", "Dorian hands over to Mira."},
        {"delegate without a comma", "GUILD_CHAT_DELEGATE@Dorian", "Dorian hands over to ."},
        {"round 3", "TOURNY_CHAT_START@3", "<color=#F9672E>Tournament Round of 32 begins</color>"},
        {"round 7 is the final", "TOURNY_CHAT_START@7", "<color=#F9672E>Tournament Final begins</color>"},
        {"round 9", "TOURNY_CHAT_START@9", "<color=#F9672E>Tournament  begins</color>"},
        {"a round that is no number", "TOURNY_CHAT_START@3rd", "<color=#F9672E>Tournament  begins</color>"},
        {"lower-case key", "guild_chat_regist@Mira", ""},
        {"unknown key", "GUILD_CHAT_SOMETHING@Mira", ""},
        {"no separator", "GUILD_CHAT_REGIST", " joined."},
        {"markup in the argument", "GUILD_CHAT_REGIST@<color=red>Mira</color>",
         std::string("<") + kChatRowsTestZwsp + "color=red>Mira<" + kChatRowsTestZwsp + "/color> joined."},
        {"markup in delegate names", "GUILD_CHAT_DELEGATE@<b>A,<i>B",
         std::string("<") + kChatRowsTestZwsp + "b>A hands over to <" + kChatRowsTestZwsp + "i>B."},
    };
    // One row serves all the cases, so an empty expectation also proves that the text of the case
    // before was overwritten: the lower-case key follows a tournament line.
    auto* system = row<ChatSystemSlot>("System");
    ASSERT_TRUE(system);
    EXPECT_EQ(system->slotType, ChatCommon::ChatSlotType::System);
    int64_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        system->Build(line(id, 1, c.data));
        EXPECT_EQ(textOf(system->gameObject(), "Text"), c.shown);
        // The row takes the line's id even where the key is unknown and the text is empty. The
        // increment is safe inside the expectation, which evaluates its arguments once, and gives
        // the next case a new id.
        EXPECT_EQ(system->getMsgId(), id++);
    }
}

TEST_F(ChatRowsTest, AResearchRowShowsProposerCountsAndColoursAndCountsDownOnce) {
    // Only player 2001 is a member, with markup in the name; the proposer of research 72, player
    // 9, is left out on purpose to give the case without a name.
    members(json::array({{{"player_id", 2001}, {"player_name", "<b>Mika</b>"}, {"grade", 3}}}));
    // 71 is open to the player and ends in 3 seconds; 72 already holds 1001 and ends in an hour,
    // so each branch of the colours has a research of its own.
    researches(json::array({{{"id", 71}, {"player_id", 2001}, {"join_member", 2}, {"max_member", 5},
                             {"expire_at", kChatRowsTestNow + 3}, {"data", "2001,2003"}},
                            {{"id", 72}, {"player_id", 9}, {"join_member", 3}, {"max_member", 5},
                             {"expire_at", kChatRowsTestNow + 3600}, {"data", "1001,9"}}}));
    auto* research = row<ChatResearchSlot>("Research");
    ASSERT_TRUE(research);
    EXPECT_EQ(research->slotType, ChatCommon::ChatSlotType::Research);
    EXPECT_EQ(textOf(research->gameObject(), "btn_JointResearch/Text"), "Join");

    // The joined research comes first, so the Build for 71 after it has to change both colours
    // back on a reused row.
    research->Build(line(40, 2, "GUILD_CHAT_RESEARCH_START@72"));
    EXPECT_EQ(textOf(research->gameObject(), "Text"), "<color=#FFFFFF></color> research (3/5)")
        << "a proposer not in the member list has no name";
    const platform::ui::Color joined{200 / 255.0f, 177 / 255.0f, 161 / 255.0f, 1};
    EXPECT_EQ(research->textMsg->color, joined);
    EXPECT_EQ(research->imgBtnJoin->color, joined);

    research->Build(line(41, 2, "GUILD_CHAT_RESEARCH_START@71"));
    // The name is escaped because it lands inside a text with a colour tag; without that its own
    // tags would be read as markup.
    EXPECT_EQ(textOf(research->gameObject(), "Text"),
              std::string("<color=#FFFFFF><") + kChatRowsTestZwsp + "b>Mika<" + kChatRowsTestZwsp + "/b></color> research (2/5)");
    const platform::ui::Color open{150 / 255.0f, 1, 98 / 255.0f, 1};
    EXPECT_EQ(research->textMsg->color, open);
    EXPECT_EQ(research->imgBtnJoin->color, (platform::ui::Color{1, 1, 1, 1}));
    EXPECT_TRUE(research->isTimerView);

    // The time text is read after frames have run, since the countdown is driven by the row's
    // frame step and not by the clock moving.
    platform::FrameLoop::runFrames(2);
    EXPECT_EQ(textOf(research->gameObject(), "Text_time"), "00:00:03 left");
    platform::Clock::advance(2);
    platform::FrameLoop::runFrames(2);
    EXPECT_EQ(textOf(research->gameObject(), "Text_time"), "00:00:01 left");
    EXPECT_EQ(refreshes, 0);
    // 2 + 1 seconds reach expire_at exactly. The row then drops the "left" wording, shows bare
    // zeros, ends its timer and raises the refresh; five frames run to show that the later ones do
    // not raise it again.
    platform::Clock::advance(1);
    platform::FrameLoop::runFrames(5);
    EXPECT_EQ(textOf(research->gameObject(), "Text_time"), "00:00:00");
    EXPECT_FALSE(research->isTimerView);
    EXPECT_EQ(refreshes, 1) << "raised once at the end";
    platform::Clock::advance(10);
    platform::FrameLoop::runFrames(5);
    EXPECT_EQ(refreshes, 1);

    // A research that is no longer known leaves the row as it was; its countdown, rearmed, ends at once.
    research->Build(line(41, 2, "GUILD_CHAT_RESEARCH_START@72"));
    research->Clear();
    research->Build(line(42, 2, "GUILD_CHAT_RESEARCH_START@99"));
    EXPECT_EQ(textOf(research->gameObject(), "Text"), "<color=#FFFFFF></color> research (3/5)");
    EXPECT_FALSE(research->isTimerView) << "stopped by Clear, not restarted";
    // The id follows the new line although the text still shows the counts of research 72.
    EXPECT_EQ(research->researchId, 99);
}

TEST_F(ChatRowsTest, AResearchLineWithoutADecimalIdRunsNoCountdown) {
    researches(json::array({{{"id", 71}, {"player_id", 1}, {"join_member", 1}, {"max_member", 5},
                             {"expire_at", kChatRowsTestNow + 60}, {"data", "1"}}}));
    auto* research = row<ChatResearchSlot>("Research");
    ASSERT_TRUE(research);
    // The three ways to have no id: no separator at all, a value that is not only digits, and
    // nothing after the separator.
    for (const char* data : {"GUILD_CHAT_RESEARCH_START", "GUILD_CHAT_RESEARCH_START@x71", "GUILD_CHAT_RESEARCH_START@"}) {
        SCOPED_TRACE(data);
        // A valid line starts the countdown in each round, so the expectations after the bad line
        // prove that it stops a running timer and does not merely fail to start one.
        research->Build(line(50, 2, "GUILD_CHAT_RESEARCH_START@71"));
        EXPECT_TRUE(research->isTimerView);
        platform::LogCapture logs;
        research->Build(line(51, 2, data));
        EXPECT_FALSE(research->isTimerView);
        EXPECT_EQ(research->researchId, 0);
        EXPECT_TRUE(logs.contains("research line without an id"));
        // Emptied so that the next check hears only isViewResearch, which reads the id from the
        // line itself and logs a message of its own.
        logs.clear();
        EXPECT_FALSE(line(51, 2, data)->isViewResearch());
        EXPECT_TRUE(logs.contains("research line without a research id"));
    }
    // A countdown still running with id 0 could end and raise a refresh in these frames; none may
    // come.
    platform::FrameLoop::runFrames(3);
    EXPECT_EQ(refreshes, 0);
}

// Here researches 71 and 72 come from the server, so a join changes data that a real answer brings
// back.
class ChatRowsJoinTest : public ChatRowsTest {
  protected:
    void SetUp() override {
        ChatRowsTest::SetUp();
        std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/guild.json");
        std::stringstream text;
        text << in.rdbuf();
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(json::parse(text.str()))));
        // The pinned 2023 time is given up before the first request, so the client runs on current
        // time while it talks to the server.
        platform::Clock::reset();
        TimeControl::reset();
        bool done = false;
        // The request is answered later: settle waits for it, and the flag proves that the
        // callback ran and not merely that nothing was left to wait for.
        GuildLogic::reqGuildInfo([&] { done = true; });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(done);
    }
};

TEST_F(ChatRowsJoinTest, TheJoinButtonSendsTheJoinAndShowsTheNewCountAtOnce) {
    auto* research = row<ChatResearchSlot>("Research");
    ASSERT_TRUE(research);
    research->Build(line(60, 2, "GUILD_CHAT_RESEARCH_START@71"));
    // Only the joined count is compared, as the number after the slash belongs to the server's
    // data and does not matter here.
    ASSERT_NE(textOf(research->gameObject(), "Text").find("(2/"), std::string::npos)
        << textOf(research->gameObject(), "Text");
    ASSERT_TRUE(press(research->gameObject(), "btn_JointResearch"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor("guild/GuildJoinResearch").size(), 1u);
    EXPECT_EQ(server.lastFields("guild/GuildJoinResearch").front().second, "71");
    EXPECT_EQ(refreshes, 1);
    // The test has not called Build again, so the count went from 2 to 3 through the row's own
    // handling of the answer.
    EXPECT_NE(textOf(research->gameObject(), "Text").find("(3/"), std::string::npos)
        << textOf(research->gameObject(), "Text");
    const platform::ui::Color joined{200 / 255.0f, 177 / 255.0f, 161 / 255.0f, 1};
    EXPECT_EQ(research->textMsg->color, joined);

    // A refused join (the wait after joining) changes nothing and raises nothing.
    research->Build(line(61, 2, "GUILD_CHAT_RESEARCH_START@72"));
    const std::string before = textOf(research->gameObject(), "Text");
    ASSERT_TRUE(press(research->gameObject(), "btn_JointResearch"));
    ASSERT_TRUE(settle());
    // Still the one refresh of the first join, as the counter runs on through the test.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(textOf(research->gameObject(), "Text"), before);
}

}  // namespace
}  // namespace game
