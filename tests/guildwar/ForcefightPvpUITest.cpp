// The guild war screen over the local server on the fixed step: opened by the lobby's join, the ready
// phase's queue, selection, reorders and cooldowns, the state-1 polls and the extra refresh after the start
// time, the switch to the battle phase with its start animation once, other states, the end to the result
// popup and the lobby, and watching.
#include <gtest/gtest.h>

#include <any>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "Form.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guildwar/ForcefightPvpUI.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/Clock.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// The clock stands still at this second. The war's times are offsets from it, and it moves on only
// when a test calls advanceClock.
constexpr double kPvpNow = 1'800'000'000;
// Has to be the player id in the login data that SetUp loads, or the screen would not recognise
// the player's own row in a queue built here.
constexpr int kPvpMe = 1001;

// Parsing runs with exceptions off, so a missing or malformed file gives a discarded value here
// and shows up only where the caller uses it.
json pvpServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// A test first puts a war in place with hold(), then calls open(), then lets time pass with
// runSeconds() and reads the view or the requests the local server received. Frame time and clock
// time are separate: runSeconds() drives polls, cooldowns and animations, while advanceClock()
// alone moves the time that start_at is compared with.
class ForcefightPvpUITest : public testing_support::ScreenTest {
  protected:
    // The order matters: the clock is fixed before now is read, the guild request is answered
    // before the guild is used, and the received requests are cleared last so that each test
    // counts from zero.
    void SetUp() override {
        platform::FrameLoop::setFixedStep(1.0 / 60);
        platform::Clock::setFixed(kPvpNow);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        SimpleRoutine::init(&host);
        WarDataSet::reset();
        // This is static and outlives the screen, so a selection from one test would otherwise
        // show up in the next.
        ForcefightPvpUI::selectedUserId = 0;
        // Lines of key||text. With these, the own guild's grade 3, rank 4, 5 wins and 2 losses
        // read "Silver #4 5-2", and the opponent's grade 99 falls back to "Unranked".
        Locale::localeDataProc(std::string(
            "FORCEFIGHT_GUILD_GRADE_RANK_VIEW||{0} #{1} {2}-{3}\nFORCEFIGHT_GRADE_NAME_8||Silver\nUNRANK||Unranked\n"
            "FORCEFIGHT_WINNER_USER_NAME_ONLY||Winner {0}\n"));
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(pvpServerFile("model/tables/guild.json"))));
        PlayerDataSet::setPlayer(
            platform::json::Value(pvpServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        GuildLogic::reqGuildInfo(nullptr);
        ASSERT_TRUE(settle());
        if (GuildDataSet::curPlayerGuild) GuildDataSet::curPlayerGuild->attendance_reward = false;
        guildId = PlayerDataSet::getGuildId();
        now = TimeControl::getServerConvertedTime2();
        GameMain::isRun = false;
        // A mode other than FORCE_FIGHT, so a test can tell that entering the guild war screens
        // changed it.
        GameMain::currentState = GameMain::GAME_MODE::STAGE;
        server.clearReceived();
    }
    // The screen, the game mode and the clock are shared by the whole process, so they are put
    // back for the tests that follow.
    void TearDown() override {
        UIManager::unload(Type::forcefight_battle, false);
        GameMain::currentState = GameMain::GAME_MODE::INIT;
        platform::Clock::reset();
    }

    // A queue of n members; the player stands at place mePlace (1-based; 0: not queued).
    static json queue(int n, int mePlace) {
        json q = json::array();
        for (int i = 1; i <= n; ++i) {
            // Other members get 2000 plus their place, so the member at place 7 is user 2007,
            // named M7.
            const int id = i == mePlace ? kPvpMe : 2000 + i;
            // The group runs 2, 3, 4, 1 over places 1 to 4 and then repeats; war_mode is 1 at odd
            // places and 0 at even ones.
            q.push_back({{"order", i}, {"player_id", id}, {"name", i == mePlace ? "Me" : "M" + std::to_string(i)},
                         {"skin", "Knight"}, {"group", 1 + i % 4}, {"war_mode", i % 2}});
        }
        return q;
    }
    // The player's guild is guild1, which makes the player's side 1. startIn counts seconds from
    // now: the default 300 shows as 05:00, and a value the clock has passed means the start time
    // is over.
    json war(int state, const json& q, int64_t startIn = 300) const {
        return {{"war_id", 41}, {"state", state}, {"start_at", now + startIn}, {"battle_at", now},
                {"guild1_id", guildId}, {"guild2_id", 9}, {"guild1_legion", "Meca"}, {"guild2_legion", "Magi"},
                {"win", 0}, {"guild1_queue", q}, {"guild2_queue", json::array()}};
    }
    // The body shared by the join, refresh and reorder replies; only the name of the wrapping
    // object differs. The markup in the own guild's name checks that names are not interpreted.
    json payload(const json& w) const {
        return {{"guild_war", {{"guild_id", guildId}, {"name", "Night <b>Owls"}, {"state", 3}, {"grade", 3},
                               {"rank", 4}, {"win", 5}, {"lose", 2}, {"legion", "Meca"}}},
                {"oppo_guild_war", {{"guild_id", 9}, {"name", "Red Fox"}, {"state", 3}, {"grade", 99},
                                    {"rank", 7}, {"win", 1}, {"lose", 3}, {"legion", "Magi"}}},
                {"war_data", w}, {"is_join", true}, {"is_auto_join", false}};
    }
    // The war held on the device and the reply of every refresh.
    void hold(const json& w) {
        // The device and the server get the same payload, so a refresh during a test leaves the
        // war as it was. Setting only one of them would let the next poll undo the change.
        WarLogic::afterWarData(platform::json::Value(payload(w)));
        server.setReply("war/WarData", {{"war_data_response", payload(w)}});
    }
    // The assertions here return only from this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well. The last update passes zero time: the
    // screen draws its state without any timer moving.
    void open(bool watch = false, int id = 0) {
        UIManager::load(Type::forcefight_battle, ForcefightPvpUI::makeParam(watch, id));
        platform::FrameLoop::runFrames(1);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::forcefight_battle));
        canvas->updateTree(0);
    }
    // Quarter seconds of frame time for the routines and the screens' updates, requests answered.
    void runSeconds(double n) {
        // One step is 15 frames of 1/60 s. The count is cut to whole steps, so 0.25 gives 1 step,
        // 2.25 gives 9 and anything below 0.25 gives none.
        for (int i = 0; i < static_cast<int>(n * 4); ++i) {
            platform::FrameLoop::runFrames(15);
            canvas->updateTree(0.25);
            ASSERT_TRUE(settle());
        }
    }
    void advanceClock(double seconds) {
        // Adds up over calls: 22 and then 1 leaves the clock 23 s past kPvpNow.
        clock += seconds;
        platform::Clock::setFixed(kPvpNow + clock);
    }
    static platform::GameObject* view() { return screenView(Type::forcefight_battle); }
    static ForcefightPvpUI* ui() { return screenAs<ForcefightPvpUI>(Type::forcefight_battle); }
    static std::string text(const std::string& path) { return textOf(view(), path); }
    static bool shown(const std::string& path) { return isShown(view(), path); }
    // Keys are places in the queue, starting at 1; at() throws for a place without a row.
    static ForcefightDeptMemberSlot* row(int key) { return ui()->memberSlot.at(key); }
    // Reads the frame drawn on the row, not selectedUserId, so it checks what the player sees.
    static bool selected(int key) { return isShown(row(key)->gameObject(), "frame_Self"); }
    // Counts since the last clearReceived(), so later figures in a test include the earlier
    // requests.
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
    std::string field(const char* action, const char* name) const {
        return server::field(server.lastFields(action), name).value_or("");
    }

    int32_t guildId = 0;
    int64_t now = 0;
    double clock = 0;
};

TEST_F(ForcefightPvpUITest, TheLobbysJoinOpensTheReadyPhaseInTheWarMode) {
    // A season running and a war in state 1 the player has not joined yet.
    WarDataSet::setWarInfo(platform::json::Value(json{
        {"war_info_response", {{"start_time", now - 3600}, {"end_time", now + 3600}, {"war_available", true}}}}));
    // Eleven members without the player; the join's reply then adds the player at place 12.
    hold(war(1, queue(11, 0)));
    UIManager::load(Type::forcefight_main);
    platform::FrameLoop::runFrames(1);
    ASSERT_TRUE(settle());
    canvas->updateTree(0);
    json joined = payload(war(1, queue(12, 12)));
    server.setReply("war/WarJoin", {{"join_war_response", joined}});
    // The refresh has to answer with the joined queue too, or it would bring back the one without
    // the player.
    server.setReply("war/WarData", {{"war_data_response", joined}});
    ASSERT_TRUE(isShown(screenView(Type::forcefight_main), "Main/Btn_Join")) << "a war in state 1 the player may join";
    ASSERT_TRUE(press(screenView(Type::forcefight_main), "Main/Btn_Join"));
    ASSERT_TRUE(settle());
    platform::FrameLoop::runFrames(1);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("war/WarJoin").size(), 1u);
    ASSERT_TRUE(screenShown(Type::forcefight_battle));
    EXPECT_EQ(GameMain::currentState, GameMain::GAME_MODE::FORCE_FIGHT);
    EXPECT_FALSE(GameMain::isRun);
    EXPECT_TRUE(shown("DeptReady"));
    EXPECT_FALSE(shown("ForceFightBattle"));
    EXPECT_EQ(ui()->isAlly, 1);
    EXPECT_EQ(text("DeptReady/Time/Text"), "05:00");
    EXPECT_EQ(text("DeptReady/DeptInfo/Text_name"), "Night <b>Owls") << "names are shown as written";
    EXPECT_EQ(text("DeptReady/DeptInfo/Text"), "Silver #4 5-2");
    EXPECT_EQ(text("DeptReady/DeptInfo_Enemy/Text"), "Unranked #7 1-3");
    EXPECT_TRUE(shown("DeptReady/DeptInfo/DeptGroup/icon_Mecha"));
    EXPECT_TRUE(shown("DeptReady/DeptInfo_Enemy/DeptGroup/icon_Megi"));
    EXPECT_TRUE(selected(12)) << "the player's own row starts selected";
    EXPECT_TRUE(isShown(row(1)->gameObject(), "image_head"));
}

TEST_F(ForcefightPvpUITest, AQueueOf31ShowsThirtyAndAnEmptyQueueThirtyNumberedBlanks) {
    hold(war(0, queue(31, 0)));
    ASSERT_NO_FATAL_FAILURE(open());
    for (int key = 1; key <= 30; ++key) EXPECT_EQ(textOf(row(key)->gameObject(), "Text_name"), "M" + std::to_string(key));
    EXPECT_TRUE(isShown(row(2)->gameObject(), "Icon/On")) << "war_mode 0";
    EXPECT_TRUE(isShown(row(1)->gameObject(), "Icon/Off")) << "war_mode 1";
    EXPECT_TRUE(isShown(row(3)->gameObject(), "Frame/Empty")) << "group 0";
    EXPECT_TRUE(isShown(row(4)->gameObject(), "Frame/Patch"));
    // Holds because SetUp cleared the remembered user id and this queue does not contain the
    // player.
    EXPECT_EQ(ForcefightPvpUI::selectedUserSlot, nullptr) << "a player outside the queue starts without a selection";

    hold(war(0, json::array()));
    // Rebuilds the open screen from the war held on the device, so the rows filled a moment ago
    // have to be emptied again.
    ui()->BuildMain();
    for (int key = 1; key <= 30; ++key) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(isShown(row(key)->gameObject(), "Frame/Empty"));
        EXPECT_TRUE(isShown(row(key)->gameObject(), "Text_number"));
        EXPECT_EQ(textOf(row(key)->gameObject(), "Text_number"), std::to_string(key));
    }
}

TEST_F(ForcefightPvpUITest, ATapSelectsAndAReorderKeepsTheMemberSelectedAtItsNewPlace) {
    hold(war(2, queue(12, 0)));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(press(row(5)->gameObject(), "Button")) << "a tap selects also when none is selected";
    EXPECT_TRUE(selected(5));
    ASSERT_TRUE(press(row(7)->gameObject(), "Button"));
    EXPECT_FALSE(selected(5));
    EXPECT_TRUE(selected(7));
    EXPECT_EQ(ForcefightPvpUI::selectedUserId, 2007);

    json moved = queue(12, 0);
    // Index 6 is M7. It goes to the front and everyone is renumbered, so M1 to M6 move to places 2
    // to 7 and M8 to M12 stay.
    json m = moved[6];
    moved.erase(moved.begin() + 6);
    moved.insert(moved.begin(), m);
    for (size_t i = 0; i < moved.size(); ++i) moved[i]["order"] = i + 1;  // the queue is read by order
    server.setReply("war/WarReorderFirst", {{"reorder_first_response", payload(war(2, moved))}});
    // The right arrow moves the selected member to the first place, the left arrow to the last.
    ASSERT_TRUE(press(view(), "DeptReady/SlotList/Btn_Arrow_right/button"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("war/WarReorderFirst", "user_id"), "2007");
    EXPECT_TRUE(selected(1)) << "the selection follows the member";
    EXPECT_FALSE(selected(7));

    // The shared 5-s cooldown runs in state 2 too.
    ASSERT_TRUE(press(view(), "DeptReady/SlotList/Btn_Arrow_left/button"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("war/WarReorderLast"), 0u);
    // The fill is drawn by the screen's update, so one step has to pass before it can be seen.
    ASSERT_NO_FATAL_FAILURE(runSeconds(0.25));
    EXPECT_TRUE(shown("DeptReady/SlotList/Btn_Arrow_left/img_fill"));
    // Brings the frame time since the reorder to 5.25 s, just past the cooldown.
    ASSERT_NO_FATAL_FAILURE(runSeconds(5));
    EXPECT_FALSE(shown("DeptReady/SlotList/Btn_Arrow_left/img_fill"));
    // This reply has the original order, which puts M7 back at place 7 for the reopening below.
    server.setReply("war/WarReorderLast", {{"war_reorder_last_response", payload(war(2, queue(12, 0)))}});
    ASSERT_TRUE(press(view(), "DeptReady/SlotList/Btn_Arrow_left/button"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("war/WarReorderLast"), 1u);

    // Reopened, the member selected last is selected again.
    UIManager::unload(Type::forcefight_battle, false);
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(selected(7));
}

TEST_F(ForcefightPvpUITest, ARefusedReorderChangesNothingAndArrowsWithoutSelectionSendNothing) {
    hold(war(1, queue(12, 0)));
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(press(view(), "DeptReady/SlotList/Btn_Arrow_right/button"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("war/WarReorderFirst"), 0u);
    EXPECT_FALSE(shown("DeptReady/SlotList/Btn_Arrow_right/img_fill")) << "no cooldown without a selection";

    ASSERT_TRUE(press(row(2)->gameObject(), "Button"));
    server.setStatus("war/WarReorderFirst", 403, R"({"message":"not_order_state"})");
    ASSERT_TRUE(press(view(), "DeptReady/SlotList/Btn_Arrow_right/button"));
    ASSERT_TRUE(settle());
    // One request also shows that the press without a selection started no cooldown.
    EXPECT_EQ(sent("war/WarReorderFirst"), 1u);
    EXPECT_TRUE(selected(2));
    EXPECT_EQ(textOf(row(2)->gameObject(), "Text_name"), "M2");
}

TEST_F(ForcefightPvpUITest, StateOnePollsEveryTenSecondsAndAsksAgainThreeSecondsPastTheStart) {
    hold(war(1, queue(12, 12), 20));
    ASSERT_NO_FATAL_FAILURE(open());
    // The clock does not move here, so the start time stays 20 s ahead and the one request is the
    // ten-second poll.
    ASSERT_NO_FATAL_FAILURE(runSeconds(10.5));
    EXPECT_EQ(sent("war/WarData"), 1u);
    server.clearReceived();
    // Restarts the ten-second poll. The steps below add up to 5.25 s, so every request counted
    // from here is an extra refresh.
    ui()->curCheckTime = 0;
    // Start time passed by 2 s: nothing extra; at 3 s one, the next 2 s after its reply.
    advanceClock(22);
    ASSERT_NO_FATAL_FAILURE(runSeconds(0.5));
    EXPECT_EQ(sent("war/WarData"), 0u);
    advanceClock(1);
    ASSERT_NO_FATAL_FAILURE(runSeconds(0.25));
    EXPECT_EQ(sent("war/WarData"), 1u);
    ASSERT_NO_FATAL_FAILURE(runSeconds(1.5));
    EXPECT_EQ(sent("war/WarData"), 1u);
    // Together with the 1.5 s before, 2.25 s have passed since the first extra refresh, which is
    // over the 2 s wait.
    ASSERT_NO_FATAL_FAILURE(runSeconds(0.75));
    EXPECT_EQ(sent("war/WarData"), 2u);

    // A failed extra refresh frees the next one 2 s later too.
    server.setStatus("war/WarData", 500, "");
    ASSERT_NO_FATAL_FAILURE(runSeconds(2.25));
    const size_t after = sent("war/WarData");
    EXPECT_EQ(after, 3u);
    EXPECT_EQ(WarDataSet::warMain->state, 1) << "a failure changes nothing";
}

TEST_F(ForcefightPvpUITest, StateThreeSwitchesToTheBattlePhaseWithTheStartAnimationOnce) {
    hold(war(1, queue(12, 12)));
    ASSERT_NO_FATAL_FAILURE(open());
    // Only the held war changes; the screen notices it in its next update, long before a poll is
    // due.
    hold(war(3, queue(12, 12)));
    ASSERT_NO_FATAL_FAILURE(runSeconds(0.25));
    EXPECT_FALSE(shown("DeptReady"));
    EXPECT_TRUE(shown("ForceFightBattle"));
    EXPECT_TRUE(shown("ForceFight_Start_End"));
    EXPECT_EQ(text("ForceFight_Start_End/EnemyInfo/Text_name"), "Red Fox");
    EXPECT_TRUE(shown("ForceFight_Start_End/EnemyInfo/Icon_Group/icon_magi"));
    EXPECT_TRUE(ui()->isViewStartAni);
    EXPECT_EQ(sent("war/WarLog"), 0u);
    ASSERT_NO_FATAL_FAILURE(runSeconds(3));
    EXPECT_FALSE(shown("ForceFight_Start_End"));
    EXPECT_GE(sent("war/WarLog"), 1u) << "the animation's end asks for the log";
    // The war is still in state 3, so this rebuild takes the same path that started the animation.
    ui()->BuildMain();
    platform::FrameLoop::runFrames(2);
    EXPECT_FALSE(shown("ForceFight_Start_End")) << "the start animation plays once per opening";
}

TEST_F(ForcefightPvpUITest, OtherStatesShowOnlyTheGuildPanel) {
    for (int state : {4, 5, 6, 8, 9}) {
        SCOPED_TRACE(state);
        hold(war(state, queue(3, 1)));
        ASSERT_NO_FATAL_FAILURE(open());
        EXPECT_FALSE(shown("DeptReady"));
        EXPECT_FALSE(shown("ForceFightBattle"));
        EXPECT_TRUE(shown("Main"));
        UIManager::unload(Type::forcefight_battle, false);
    }
}

TEST_F(ForcefightPvpUITest, TheEndNamesTheWinnerThenAsksTheResultWhoseCloseReturnsToTheLobby) {
    hold(war(10, queue(12, 12)));
    ASSERT_NO_FATAL_FAILURE(open());
    // Set by hand because the screen opened in state 10 and never played the start animation.
    ui()->isViewStartAni = true;
    ui()->isAlly = 2;
    auto log = std::make_shared<WarBattleLog>();
    log->win_pos = 2;
    ObjectArray args{std::any(log)};
    ui()->endForcefight(&args);
    EXPECT_TRUE(shown("ForceFight_Start_End/VictoryDept"));
    EXPECT_EQ(text("ForceFight_Start_End/VictoryDept/Info/Text_name"), "Winner Night <b>Owls")
        << "win_pos 2 seen from side 2 is the own guild";

    ui()->isAlly = 1;
    // An empty pointer of the same type as above, since a value in std::any can only be read back
    // as the exact type stored.
    ObjectArray none{std::any(std::shared_ptr<WarBattleLog>())};
    ui()->endForcefight(&none);
    EXPECT_FALSE(shown("ForceFight_Start_End/VictoryDept")) << "no known winner: no winner block";
    ASSERT_NO_FATAL_FAILURE(runSeconds(3.5));
    EXPECT_EQ(field("war/WarResultView", "war_id"), "41");
    // The server's result of war 41 moves the guild from grade 3 to 2: the grade popup covers the result.
    ASSERT_TRUE(screenShown(Type::forcefight_league_change));
    ASSERT_TRUE(press(screenView(Type::forcefight_league_change), "LeaguePromotion/Btn_ok/button"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::forcefight_battle_result));
    EXPECT_TRUE(screenShown(Type::forcefight_battle)) << "until the result is confirmed";
    ASSERT_TRUE(press(screenView(Type::forcefight_battle_result), "Victory/btn_Confirm"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::forcefight_battle_result));
    EXPECT_FALSE(screenShown(Type::forcefight_battle));
    EXPECT_TRUE(screenShown(Type::forcefight_main));
}

TEST_F(ForcefightPvpUITest, WatchingStartsTheBattlePhaseNeverPollsAndEndsInTheLobby) {
    hold(war(1, queue(12, 0)));
    // The held war is in state 1, which would show the ready phase to a member; watching goes to
    // the battle phase regardless.
    ASSERT_NO_FATAL_FAILURE(open(true, 77));
    EXPECT_EQ(ui()->isAlly, 1);
    EXPECT_TRUE(shown("ForceFightBattle"));
    EXPECT_FALSE(shown("DeptReady"));
    // Longer than the ten-second poll, so a running poll would have sent a request.
    ASSERT_NO_FATAL_FAILURE(runSeconds(12));
    EXPECT_EQ(sent("war/WarData"), 0u);
    // Watching has no result to ask for: once the end has played, the lobby opens directly.
    ui()->endForcefight(nullptr);
    ASSERT_NO_FATAL_FAILURE(runSeconds(3.5));
    EXPECT_EQ(sent("war/WarResultView"), 0u);
    EXPECT_FALSE(screenShown(Type::forcefight_battle));
    EXPECT_TRUE(screenShown(Type::forcefight_main));
}

TEST_F(ForcefightPvpUITest, TheBackKeyReturnsToTheLobby) {
    hold(war(1, queue(12, 12)));
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(ui()->onBack());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::forcefight_battle));
    EXPECT_TRUE(screenShown(Type::forcefight_main));
    EXPECT_EQ(GameMain::currentState, GameMain::GAME_MODE::FORCE_FIGHT) << "only the lobby's exit leaves the mode";
}

}  // namespace
}  // namespace game
