// The war screen's battle panel on the fixed step against the local server's stated replies: the bars
// per round, the same battle asked again every 3 s, the counts, the advantage and challenger tables,
// 4 and 30 rows, the reorder refusals and cooldown, watch mode, the end and the failures.
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "guildwar/ForcefightBattleUIPanel.h"
#include "guildwar/ForcefightPvpUI.h"
#include "guildwar/WarDataSet.h"
#include "platform/Clock.h"
#include "platform/Effects.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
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
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Key = Updater::CallbackKey;

// SetUp asserts that the login file really yields this id. The reorder tests write it into a queue
// entry to give the player a place there.
constexpr int64_t kBattlePanelMe = 1001;  // the sample login's player

// The last argument turns parse exceptions off, so a missing or malformed file yields a discarded
// value here instead of a throw; the failure shows up where the value is used.
json battlePanelServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// A queue of n members with ids first, first + 1, ...
json battlePanelQueue(int n, int first) {
    // Starting from an explicit array makes n = 0 give [] and not null.
    json q = json::array();
    // The order field counts from 1 while i counts from 0. Groups cycle through 1, 2, 3, so the
    // fourth member (i = 3) is back in group 1.
    for (int i = 0; i < n; ++i)
        q.push_back({{"order", i + 1}, {"player_id", first + i}, {"name", "m" + std::to_string(first + i)},
                     {"skin", "hero_a"}, {"group", 1 + i % 3}});
    return q;
}

// The values of one war log reply. A test changes just the fields it is about and passes the whole
// to reply(), so the defaults have to describe a complete, running battle on their own.
struct BattlePanelLog {
    int64_t battleAt = 100;
    int state = 3;
    // With two rounds each hit takes half of the loss: 600 / 2 = 300 on guild 1 and 900 / 2 = 450
    // on guild 2.
    int round = 2;
    int hp1 = 1000, result1 = 400, hp2 = 900, result2 = 0;
    int winPos = 1;
    bool critical = false;
    // Seven members leave part of the 30 places blank, while the other guild's queue fills them
    // all, so both situations occur in one reply.
    json queue1 = battlePanelQueue(7, 2000);
    json queue2 = battlePanelQueue(30, 3000);
    // These are the ids at the head of the two queues. A test that replaces the first queue entry
    // has to change the fighter with it, or the reply names a fighter who is not queued.
    int fighter1 = 2000, fighter2 = 3000;
    int group1 = 1, group2 = 2, kill1 = 0, kill2 = 0;
};

// Builds the full reply under the key named by response. That name also decides where the guild
// information sits, so passing the wrong one gives a body of the other shape.
json battlePanelBody(const BattlePanelLog& l, const char* response = "war_log_response") {
    json war = {{"war_id", 9},           {"state", l.state},       {"battle_at", l.battleAt},
                {"guild1_id", 5},        {"guild2_id", 6},         {"cur_battle_id1", l.fighter1},
                {"cur_battle_id2", l.fighter2}, {"guild1_queue", l.queue1}, {"guild2_queue", l.queue2}};
    json log = {{"guild1_hp", l.hp1},        {"guild1_result_hp", l.result1}, {"guild2_hp", l.hp2},
                {"guild2_result_hp", l.result2}, {"guild1_atk", 321},        {"guild2_atk", 123},
                {"round", l.round},          {"win_pos", l.winPos},         {"atk_first_pos", 1},
                {"is_critical", l.critical}, {"round1_defeat_guardians1", {"a"}}};
    json body = {{"war_data", war},
                 {"battle_player1", {{"player_id", l.fighter1}, {"name", "Left<b>"}, {"level1", 12},
                                     {"group", l.group1}, {"kill", l.kill1}, {"damage", 55}}},
                 {"battle_player2", {{"player_id", l.fighter2}, {"name", "Right"}, {"level1", 30},
                                     {"group", l.group2}, {"kill", l.kill2}, {"damage", 66}}},
                 {"battle_log", log}};
    // The player's own log carries the two guilds as guild_war and oppo_guild_war at the top
    // level; the watched log nests each one under guild1 or guild2. Ids 5 and 6 agree with
    // guild1_id and guild2_id in both shapes.
    if (std::string(response) == "war_log_response") {
        body["guild_war"] = {{"guild_id", 5}, {"name", "Ours"}, {"legion", "Meca"}};
        body["oppo_guild_war"] = {{"guild_id", 6}, {"name", "Theirs"}, {"legion", "Magi"}};
    } else {
        body["guild1"] = {{"guild_war", {{"guild_id", 5}, {"name", "Ours"}, {"legion", "Meca"}}}};
        body["guild2"] = {{"guild_war", {{"guild_id", 6}, {"name", "Theirs"}, {"legion", "Magi"}}}};
    }
    return {{response, body}};
}

// Holds one panel built by hand in an empty scene. The usual path of a test is reply() to state
// the server's answer, start() to build the panel and send the first request, then frames or
// events, and finally a look at the texts and objects under obj. The panel's own fields are read
// directly where the screen does not show enough.
class ForcefightBattleUIPanelTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SimpleRoutine::init(&host);
        // The real English texts are loaded because the tests compare with wording from them, such
        // as the toast for a refused arrow.
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/locale/English.txt");
        std::stringstream texts;
        texts << in.rdbuf();
        Locale::localeDataProc(texts.str());
        PlayerDataSet::setPlayer(
            platform::json::Value(battlePanelServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        // Stops early if the login file changes, since the reorder cases depend on this id being
        // the player's.
        ASSERT_EQ(PlayerDataSet::player->id, kBattlePanelMe);
        WarDataSet::oppoGuildWar = Bean::makeBean<GuildWar>(
            platform::json::Value(json{{"guild_id", 6}, {"name", "Theirs"}, {"legion", "Magi"}}));

        // The scene gets an empty builder, so the template and the panel's layout are the objects
        // these tests add under its root.
        platform::Scenes::registerScene("ForcefightBattleUIPanelTest", [](GameObject&) {});
        platform::Scenes::loadSingle("ForcefightBattleUIPanelTest");
        auto sceneRoot = platform::Scenes::root("ForcefightBattleUIPanelTest");
        rowTemplate = sceneRoot->addChild("ForceFightDeptMemberSlot");
        // The template stays inactive so that it is not itself drawn as a row. The panel receives
        // a raw pointer to it, while the fixture's shared pointer keeps a hold on it for the
        // test's duration.
        rowTemplate->setActive(false);
        obj = platform::ui::Layout::instantiate("ui/ForceFight/ForceFightBattlePanel", sceneRoot.get());
        ASSERT_TRUE(obj);
        obj->setName("ForceFightBattle");
        panel = obj->addComponent<ForcefightBattleUIPanel>();
        panel->objMemberSlot = rowTemplate.get();
        panel->closeCallback = [this] { ++closes; };
        // The template and the close callback are in place before these calls. Tests that loop
        // over cases repeat unlinkEvent and linkEvent to bring the panel back to its state before
        // the first battle.
        panel->initUI();
        panel->initBattle();
        panel->linkEvent();
        // Records each end of the war and the log passed with it. The argument list may be null or
        // empty, in which case endLog becomes null; a first argument of another type would make
        // any_cast throw.
        Updater::addCallback(Key::forcefight_end, this, "test", [this](const ObjectArray* a) {
            ++ends;
            endLog = a && !a->empty() ? std::any_cast<std::shared_ptr<WarBattleLog>>(a->front()) : nullptr;
        });
    }
    void TearDown() override {
        // The callback captures this, so it has to go before the fixture is destroyed. The owner
        // and the name must match those used when it was added.
        Updater::removeCallback(Key::forcefight_end, this, "test");
        platform::Clock::reset();
    }

    // A stated reply stays in force for later requests until it is replaced, so one call can serve
    // several polls.
    void reply(const BattlePanelLog& l) { server.setReply("war/WarLog", battlePanelBody(l)); }
    // A warId other than 0 puts the panel in watch mode. After the request has settled, a few more
    // frames let the panel show the result. A failed ASSERT in here leaves start() alone, and the
    // calling test goes on.
    void start(int isAlly = 1, int warId = 0) {
        panel->Build(isAlly, warId);
        panel->sendLogReq(true);
        ASSERT_TRUE(settle());
        runSeconds(0.05);
    }
    static void runSeconds(double s) {
        // Rounds to the nearest whole frame, because a quotient that falls just under a whole
        // number would lose a frame if it were cut off. With a step of 1/60 s, for example, 0.05 s
        // is 3 frames.
        platform::FrameLoop::runFrames(static_cast<int>(std::lround(s / platform::FrameLoop::fixedStep())));
    }
    // Time runs first so that a request falling due is sent, then its reply is awaited. Every call
    // therefore moves the clock at least 0.05 s further than s, which counts when several waits
    // are added up.
    void wait(double s) {
        runSeconds(s);
        ASSERT_TRUE(settle());
        runSeconds(0.05);
    }
    // Counts requests as they reach the server, so one that is answered with status 500 counts as
    // well.
    size_t logs(const char* action = "war/WarLog") const { return server.receivedFor(action).size(); }
    std::string ui(const std::string& path) const { return textOf(obj.get(), "ForceFight_BattleUI/" + path); }
    bool shown(const std::string& path) const { return isShown(obj.get(), path); }
    // Counts active rows and not map entries. A blank row without a member counts too, which is
    // why a queue of 7 can show 30 rows.
    int shownRows(bool right) const {
        int n = 0;
        for (const auto& [key, row] : right ? panel->enemySlot : panel->memberSlot)
            if (row->gameObject()->activeSelf()) ++n;
        return n;
    }
    // Raises the event that tells the panel a round's hit has landed, upon which it moves both
    // bars. Rounds count from 1.
    void damage(int round) { Updater::runParamCallback(Key::forcefight_battle_damage, ObjectArray{round}); }

    std::shared_ptr<GameObject> rowTemplate, obj;
    ForcefightBattleUIPanel* panel = nullptr;
    int closes = 0, ends = 0;
    std::shared_ptr<WarBattleLog> endLog;
};

// ---- the bars' targets

struct HpCase {
    // round is the number of rounds in the log, r the round asked for, and isAlly the guild that
    // stands on the left.
    int round, r, isAlly;
    // Index 0 is the left bar and index 1 the right one, whichever guild that is.
    float start0, target0, start1, target1;
};

// Each side's loss is spread evenly over the rounds. With 4 rounds A loses 600 / 4 = 150 per hit,
// so round 3 runs from 1000 - 300 = 700 to 550, and E with 225 per hit runs from 450 to 225. A
// round count of 0 or below acts as a single round: 1000 to 400 at once. The last case puts guild
// 2 on the left, so the pairs change places.
TEST_F(ForcefightBattleUIPanelTest, BarTargetsPerRound) {
    // A 1000 -> 400 and E 900 -> 0 over the log's rounds.
    const HpCase cases[] = {
        {3, 1, 1, 1000, 800, 900, 600},  {3, 2, 1, 800, 600, 600, 300},   {3, 3, 1, 600, 400, 300, 0},
        {2, 2, 1, 700, 400, 450, 0},     {1, 1, 1, 1000, 400, 900, 0},    {4, 3, 1, 700, 550, 450, 225},
        {0, 1, 1, 1000, 400, 900, 0},    {-2, 1, 1, 1000, 400, 900, 0},   {2, 1, 2, 900, 450, 1000, 700},
    };
    for (const auto& c : cases) {
        WarBattleLog log;
        log.guild1_hp = 1000;
        log.guild1_result_hp = 400;
        log.guild2_hp = 900;
        log.guild2_result_hp = 0;
        log.round = c.round;
        // hpMoveOf is called on the class with a bare log, so the arithmetic is checked without a
        // battle on screen.
        const auto m = ForcefightBattleUIPanel::hpMoveOf(log, c.isAlly, c.r);
        SCOPED_TRACE(testing::Message() << "round " << c.round << " r " << c.r << " ally " << c.isAlly);
        EXPECT_FLOAT_EQ(m[0].start, c.start0);
        EXPECT_FLOAT_EQ(m[0].target, c.target0);
        EXPECT_FLOAT_EQ(m[1].start, c.start1);
        EXPECT_FLOAT_EQ(m[1].target, c.target1);
    }
}

// ---- the loop

TEST_F(ForcefightBattleUIPanelTest, BattleBuiltThenBarsMoveAndTheSameBattleIsAskedAgainEvery3s) {
    BattlePanelLog l;
    reply(l);
    start();
    ASSERT_EQ(logs(), 1u);
    // battleAt takes over battle_at from the reply; it is how the panel tells a new battle from
    // one it already shows.
    EXPECT_EQ(panel->battleAt, 100);
    // The member count is padded to two digits, 7 becoming "07", and is set against the 30 places.
    EXPECT_EQ(ui("Info/Text_DeptMember"), "07/30");
    EXPECT_EQ(ui("Info/Text_DeptMember_Enemy"), "30/30");
    EXPECT_EQ(ui("Info/Text_DepDmg"), "321");
    EXPECT_EQ(ui("HP_bar/DeptHP/Background/Text"), "1,000");
    EXPECT_EQ(ui("DeptMemberInfo/Text_Lv"), "Lv.12");
    EXPECT_EQ(ui("DeptMemberInfo_Enemy/Text_name"), "Right");
    EXPECT_NE(ui("DeptMemberInfo/Text_name"), "Left<b>");  // markup escaped
    EXPECT_EQ(textOf(obj.get(), "ForceDeck/DeptMemberList_All/DeptInfo/Text_name"), "Ours");
    // The reply says Meca and Magi, while the icon objects are spelled icon_Mecha and icon_Megi,
    // so the panel has to translate one into the other.
    EXPECT_TRUE(shown("ForceDeck/DeptMemberList_All/DeptInfo/DeptGroup/icon_Mecha"));
    EXPECT_TRUE(shown("ForceDeck/DeptMemberList_All/DeptInfo_Enemy/DeptGroup/icon_Megi"));
    EXPECT_TRUE(shown("ForceFight_stateVFX"));  // the versus clip
    EXPECT_FALSE(shown("background"));
    // The collapsed lists show four rows a side, although 7 and 30 members are queued.
    EXPECT_EQ(shownRows(false), 4);
    EXPECT_EQ(shownRows(true), 4);
    EXPECT_EQ(textOf(obj.get(), "ForceFight_stateVFX/Challenger/Text_DeptMember").find("wins!") != std::string::npos, true);

    runSeconds(1.6);  // the versus clip ends
    EXPECT_FALSE(shown("ForceFight_stateVFX"));

    // Round 1 of 2: A 1000 -> 700, E 900 -> 450; the last round ends on the result.
    damage(1);
    runSeconds(0.8);
    EXPECT_EQ(ui("HP_bar/DeptHP/Background/Text"), "700");
    EXPECT_EQ(ui("HP_bar/DeptHP_Enemy/Background/Text"), "450");
    ASSERT_NE(panel->imgHpGauge[0], nullptr);
    // The fill is the share of full health, 700 / 1000 = 0.7. The tolerance leaves room for the
    // gauge's movement, whereas the text has to be exact.
    EXPECT_NEAR(panel->imgHpGauge[0]->fillAmount(), 0.7f, 0.03f);
    damage(2);
    runSeconds(0.8);
    EXPECT_EQ(ui("HP_bar/DeptHP/Background/Text"), "400");
    EXPECT_EQ(ui("HP_bar/DeptHP_Enemy/Background/Text"), "0");
    damage(4);  // no bar past round 3
    runSeconds(0.8);
    EXPECT_EQ(ui("HP_bar/DeptHP/Background/Text"), "400");

    // The end of the battle starts the victory clip. The next log is asked for once that clip is
    // over, which the count of 2 below confirms.
    Updater::runCallback(Key::forcefight_battle_end);
    EXPECT_TRUE(shown("ForceFight_stateVFX"));
    wait(1.6);  // the victory clip, then the next log
    EXPECT_EQ(logs(), 2u);
    // The same battle_at: nothing rebuilt, asked again every 3 s.
    wait(2.5);
    EXPECT_EQ(logs(), 2u);
    // 2.5 s after the last answer nothing was sent, and another 0.6 s crosses the 3 s mark, so the
    // two waits enclose the interval from both sides.
    wait(0.6);
    EXPECT_EQ(logs(), 3u);
    wait(3.0);
    EXPECT_EQ(logs(), 4u);

    // The new battle_at is noticed with the next poll, so a full interval has to pass before the
    // panel rebuilds and plays the versus clip again.
    l.battleAt = 130;
    reply(l);
    wait(3.0);
    EXPECT_EQ(panel->battleAt, 130);
    EXPECT_TRUE(shown("ForceFight_stateVFX"));
}

// Four and five kills lie on either side of the limit: 4 still gives the plain victory clip, 5 the
// challenger one.
TEST_F(ForcefightBattleUIPanelTest, ChallengerClipFromFiveKills) {
    for (int kill : {4, 5}) {
        BattlePanelLog l;
        l.kill1 = kill;
        // Both cases use battle_at 100. Without this reset the second would count as the battle
        // already shown and would not be built.
        panel->unlinkEvent();
        panel->linkEvent();
        reply(l);
        start();
        // Lets the versus clip finish first, so that the state read below belongs to the end of
        // the battle.
        runSeconds(1.6);
        Updater::runCallback(Key::forcefight_battle_end);
        ASSERT_NE(panel->aniState, nullptr);
        EXPECT_EQ(panel->aniState->currentState, kill >= 5 ? "BattleState_Challenger" : "BattleState_victory");
    }
}

TEST_F(ForcefightBattleUIPanelTest, WarOverRaisesTheEndWithTheLastLog) {
    BattlePanelLog l;
    reply(l);
    start();
    // State 10 in the reply makes the panel raise forcefight_end, exactly once and with a battle
    // log as its argument.
    l.state = 10;
    l.battleAt = 200;
    reply(l);
    panel->sendLogReq(true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(endLog);
    EXPECT_EQ(endLog->guild1_hp, 1000);
}

TEST_F(ForcefightBattleUIPanelTest, FailedOrEmptyOwnLogRetriesAfter3sAlsoBeforeTheFirstBattle) {
    for (bool empty : {false, true}) {
        SCOPED_TRACE(empty ? "empty reply" : "status 500");
        // The request counts below are per case, so those of the previous pass are dropped.
        server.clearReceived();
        // The previous pass ended with battleAt at 100; relinking takes it back to 0, which is the
        // value expected after the failed request.
        panel->unlinkEvent();
        panel->linkEvent();
        // A reply lacking the war_log_response key counts as empty and is treated like a failed
        // one.
        if (empty)
            server.setReply("war/WarLog", json{{"other", 1}});
        else
            server.setStatus("war/WarLog", 500);
        start();
        EXPECT_EQ(logs(), 1u);
        EXPECT_EQ(panel->battleAt, 0);
        // The flag for a running request has to drop after a failure as well as after a success.
        EXPECT_FALSE(panel->isReqLoging);
        // Setting a reply also lifts the status 500, so the retry succeeds.
        reply(BattlePanelLog{});
        wait(3.1);
        EXPECT_EQ(logs(), 2u);
        EXPECT_EQ(panel->battleAt, 100);
        EXPECT_FALSE(shown("background"));
    }
}

// The failed request has a retry pending when the panel is unlinked. Waiting 4 s goes well past
// the 3 s, so a count still at 1 shows that the retry was dropped.
TEST_F(ForcefightBattleUIPanelTest, HiddenPanelDropsTheRetry) {
    server.setStatus("war/WarLog", 500);
    start();
    panel->unlinkEvent();
    wait(4);
    EXPECT_EQ(logs(), 1u);
}

// ---- watching

TEST_F(ForcefightBattleUIPanelTest, WatchModeSendsTheWarIdHidesTheArrowsAndEndsOnFailure) {
    // The watched log comes from another action and in the nested shape; the guild name checked
    // below proves that this shape is read.
    server.setReply("tourny/WatchWarLog", battlePanelBody(BattlePanelLog{}, "watch_war_log_response"));
    start(1, 77);
    ASSERT_EQ(logs("tourny/WatchWarLog"), 1u);
    // Fields reach the server as text, hence "77" and not the number.
    EXPECT_EQ(server.lastFields("tourny/WatchWarLog").front().second, "77");
    EXPECT_EQ(logs(), 0u);
    EXPECT_TRUE(shown("ForceFight_BattleUI/observing"));
    EXPECT_FALSE(shown("ForceFight_BattleUI/button_arrow"));
    EXPECT_EQ(textOf(obj.get(), "ForceDeck/DeptMemberList_All/DeptInfo/Text_name"), "Ours");
    EXPECT_EQ(panel->warUserInfo, nullptr);

    // A failure while watching ends the view at once, unlike the player's own log, which is asked
    // again. The failed answer brings no log, so the one handed over stems from the earlier reply.
    server.setStatus("tourny/WatchWarLog", 500);
    panel->sendLogReq(true);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ends, 1);
    ASSERT_TRUE(endLog);
}

// ---- the queues and the arrows

TEST_F(ForcefightBattleUIPanelTest, ExpandShowsThirtyRowsBlankOnesIncluded) {
    reply(BattlePanelLog{});
    start();
    press(obj.get(), "ForceDeck/DeptMemberList_All/bg_open/btn_open");
    // One button opens both lists. On the left 7 rows hold members and the other 23 are blank.
    EXPECT_EQ(shownRows(false), 30);
    EXPECT_EQ(shownRows(true), 30);
    // Slots are keyed by place, counting from 1. Key 7 is therefore the last member, with id 2000
    // + 6 = 2006, and key 8 the first blank row.
    const auto seventh = panel->memberSlot.find(7), eighth = panel->memberSlot.find(8);
    ASSERT_NE(seventh, panel->memberSlot.end());
    ASSERT_NE(eighth, panel->memberSlot.end());
    ASSERT_NE(seventh->second->selectUser, nullptr) << "the queue's last member";
    EXPECT_EQ(seventh->second->selectUser->player_id, 2006);
    EXPECT_EQ(eighth->second->selectUser, nullptr);  // blank
    EXPECT_TRUE(shown("ForceDeck/DeptMemberList_All/bg_close"));
    press(obj.get(), "ForceDeck/DeptMemberList_All/bg_close/btn_close");
    EXPECT_EQ(shownRows(false), 4);
}

struct ReorderCase {
    int myIndex;  // in a 7-member queue from the fighter on; -1 not in it
    bool leftRefused, rightRefused;
};

// The fighter (0) and the next in line (1) can move neither way. The last member (6) is refused
// the left arrow only, as left leads towards the end of the queue. A player who is not queued (-1)
// has neither direction blocked.
TEST_F(ForcefightBattleUIPanelTest, ReorderRefusalsByTheOwnPlace) {
    const ReorderCase cases[] = {{0, true, true}, {1, true, true}, {3, false, false}, {6, true, false}, {-1, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.myIndex);
        BattlePanelLog l;
        l.queue1 = battlePanelQueue(7, 2000);
        // Minus one leaves the queue without the player and must not be used as an index.
        if (c.myIndex >= 0) l.queue1[c.myIndex]["player_id"] = kBattlePanelMe;
        // Index 0 is the fighter's own entry, so cur_battle_id1 has to change along with it.
        if (c.myIndex == 0) l.fighter1 = kBattlePanelMe;
        panel->unlinkEvent();
        panel->linkEvent();
        reply(l);
        start();
        EXPECT_EQ(panel->isBlockMoveLeft, c.leftRefused);
        EXPECT_EQ(panel->isBlockMoveRight, c.rightRefused);
    }
}

TEST_F(ForcefightBattleUIPanelTest, RefusedArrowToastsAndSendsNothing) {
    BattlePanelLog l;
    l.queue1[6]["player_id"] = kBattlePanelMe;  // last
    reply(l);
    start();
    press(obj.get(), "ForceFight_BattleUI/button_arrow/left/button");
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("war/WarReorderLastBattle").size(), 0u);
    EXPECT_EQ(testing_support::toastTexts().back(), "You cannot move in the queue now.");
    // The flag is true while the cooldown runs, so false here means that a refused press did not
    // start one.
    EXPECT_FALSE(panel->isReadyOrderAble);
}

TEST_F(ForcefightBattleUIPanelTest, ArrowStartsTheTenSecondCooldownAndRebuildsTheQueues) {
    BattlePanelLog l;
    // The fifth of seven is neither at the front nor at the end, so the right arrow is open to the
    // player.
    l.queue1[4]["player_id"] = kBattlePanelMe;
    reply(l);
    start();
    BattlePanelLog moved = l;
    // The server's answer moves the player from index 4 to index 2, the third place. The guild and
    // war parts of an ordinary log reply are reused for it under reorder_third_response.
    moved.queue1 = battlePanelQueue(7, 2000);
    moved.queue1[2]["player_id"] = kBattlePanelMe;
    json body = battlePanelBody(moved)["war_log_response"];
    server.setReply("war/WarReorderThird",
                    {{"reorder_third_response", {{"guild_war", body["guild_war"]}, {"war_data", body["war_data"]}}}});
    press(obj.get(), "ForceFight_BattleUI/button_arrow/right/button");
    ASSERT_TRUE(settle());
    runSeconds(0.1);
    EXPECT_EQ(server.receivedFor("war/WarReorderThird").size(), 1u);
    EXPECT_TRUE(panel->isReadyOrderAble);
    EXPECT_TRUE(shown("ForceFight_BattleUI/button_arrow/right/img_fill"));
    press(obj.get(), "ForceFight_BattleUI/button_arrow/right/button");  // within the cooldown
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("war/WarReorderThird").size(), 1u);
    // Together with the 0.1 s above this passes the ten seconds, so the fill is gone and the next
    // press is sent again.
    runSeconds(10);
    EXPECT_FALSE(panel->isReadyOrderAble);
    EXPECT_FALSE(shown("ForceFight_BattleUI/button_arrow/right/img_fill"));
    press(obj.get(), "ForceFight_BattleUI/button_arrow/right/button");
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("war/WarReorderThird").size(), 2u);
}

// ---- the advantage and challenger tables

struct MarkCase {
    int a, e;        // groups, or kills
    int left, right;  // 1 shown, 0 hidden, -1 unchanged
};

// Group 1 has the advantage over 2, 2 over 3, and 3 over 1; equal groups show no icon. Group 0 is
// uneven: 0 against 2 marks the right, 0 against 0 hides both, and 1 against 0 leaves the icons as
// they were.
TEST_F(ForcefightBattleUIPanelTest, AdvantageIconsByGroups) {
    const MarkCase cases[] = {{1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 0, 1}, {2, 1, 0, 1}, {2, 2, 0, 0}, {2, 3, 1, 0},
                              {3, 1, 1, 0}, {3, 2, 0, 1}, {3, 3, 0, 0}, {1, 0, -1, -1}, {0, 2, 0, 1}, {0, 0, 0, 0}};
    for (const auto& c : cases) {
        // Each case runs with the icons hidden and shown beforehand, because from one starting
        // state alone "unchanged" could not be told from "hidden" or "shown".
        for (bool before : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.a << " vs " << c.e << " before " << before);
            BattlePanelLog l;
            l.group1 = c.a;
            l.group2 = c.e;
            panel->unlinkEvent();
            panel->linkEvent();
            reply(l);
            // Build and the request are called separately here, not through start(), so that the
            // icons can be set in between.
            panel->Build(1, 0);
            platform::ui::setShown(panel->objBuff[0], before);
            platform::ui::setShown(panel->objBuff[1], before);
            panel->sendLogReq(true);
            ASSERT_TRUE(settle());
            const int left = c.left < 0 ? before : c.left;
            const int right = c.right < 0 ? before : c.right;
            EXPECT_EQ(shown("ForceFight_BattleUI/DeptMemberInfo/icon_buff"), left == 1);
            EXPECT_EQ(shown("ForceFight_BattleUI/DeptMemberInfo_Enemy/icon_buff"), right == 1);
            EXPECT_EQ(shown("ForceFight_stateVFX/VS_Info/DeptMemberInfo/icon_buff"), left == 1);
        }
    }
}

// In these rows a mark appears when the kills differ by at least two: on the left if the left
// fighter has none, on the right if he has some. So 0 against 2 marks the left and 1 against 3 the
// right, while 0 against 1 marks nobody. If neither side is above zero, both marks stay as they
// were.
TEST_F(ForcefightBattleUIPanelTest, ChallengerMarksByKills) {
    const MarkCase cases[] = {{0, 1, 0, 0}, {0, 2, 1, 0}, {0, 0, -1, -1}, {1, 0, 0, 0}, {1, 3, 0, 1},
                              {2, 0, 0, 1}, {-1, 1, 1, 0}, {-1, 0, -1, -1}};
    for (const auto& c : cases) {
        for (bool before : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.a << " vs " << c.e << " before " << before);
            BattlePanelLog l;
            l.kill1 = c.a;
            l.kill2 = c.e;
            panel->unlinkEvent();
            panel->linkEvent();
            reply(l);
            panel->Build(1, 0);
            platform::ui::setShown(panel->objChallenger[0], before);
            platform::ui::setShown(panel->objChallenger[1], before);
            panel->sendLogReq(true);
            ASSERT_TRUE(settle());
            // For an unchanged case the expectation is the state set before the reply.
            const int left = c.left < 0 ? before : c.left;
            const int right = c.right < 0 ? before : c.right;
            EXPECT_EQ(shown("ForceFight_stateVFX/VS_Info/DeptMemberInfo/Text"), left == 1);
            EXPECT_EQ(shown("ForceFight_stateVFX/VS_Info/EnemyDeptMemberInfo/Text"), right == 1);
        }
    }
}

// With isAlly 2 every left-hand value comes from the guild2 fields: health 900, attack 123 and the
// fighter "Right".
TEST_F(ForcefightBattleUIPanelTest, GuildTwoOnTheLeftWhenAllyIsTwo) {
    BattlePanelLog l;
    // Three members instead of 30 give the two counts different values, so a mix-up of the sides
    // would show.
    l.queue2 = battlePanelQueue(3, 3000);
    reply(l);
    start(2, 0);
    EXPECT_EQ(ui("Info/Text_DeptMember"), "03/30");
    EXPECT_EQ(ui("Info/Text_DeptMember_Enemy"), "07/30");
    EXPECT_EQ(ui("DeptMemberInfo/Text_name"), "Right");
    EXPECT_EQ(ui("HP_bar/DeptHP/Background/Text"), "900");
    EXPECT_EQ(ui("Info/Text_DepDmg"), "123");
}

}  // namespace
}  // namespace game
