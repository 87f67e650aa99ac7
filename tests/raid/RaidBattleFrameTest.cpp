// The raid battle frame on the running game scene against the local server: rows by damage kind and
// order, the death stamp, the raid point against the battle time, its cap and minimum level, the four end
// triggers with one report, a failed report, the result popup and the way back to the raid and the story.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "battle/CombatLog.h"
#include "battle/UnitStatInfo.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Effects.h"
#include "platform/Http.h"
#include "platform/ui/Image.h"
#include "player/PlayerDataSet.h"
#include "raid/GuildRaidLogic.h"
#include "raid/GuildbossDataSet.h"
#include "raid/RaidBattleFrameUI.h"
#include "raid/RaidBattleResultPopup.h"
#include "platform/ui/RectTransform.h"
#include "shell/game/GameMain.h"
#include "shell/start/GameView.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/GameSceneDriver.h"
#include "support/ScreenCanvas.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using Mode = GameMain::GAME_MODE;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using Names = std::vector<std::string>;

// Drives the raid battle through its public entry points and reads the outcome from the shown
// texts and from the requests the test server received. The fixture boots a scene at stage 7,
// loads the tables and sets a boss; a test then picks a party with open(), feeds damage through
// onCallMeter() and moves the battle clock with battleAt(). BuildRemainTime() turns that clock
// into a point, and an end trigger sends one report whose reply opens the result popup. The data
// sets, the game scene and the UI manager are static state, so set them before open(), which
// builds the frame from them.
constexpr const char* kEnd = "guildboss/GuildbossBattleEnd";

// Parses without exceptions: a file that is missing or malformed yields a discarded json value
// instead of a throw, so the failure appears where the value is used.
json raidBattleData(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Holds the server, the scene and the canvas for one test. The frame pointers handed out by open()
// belong to the UI manager's screen, while units made for the damage meter are kept alive here.
class RaidBattleFrameTest : public testing::Test {
  protected:
    void SetUp() override {
        platform::FrameLoop::setFixedStep(0.25);
        scene = std::make_unique<testing_support::GameSceneDriver>(7);
        ASSERT_TRUE(scene->boot());
        canvas = testing_support::openScreenCanvas(scene->host, server.baseUrl());
        ASSERT_TRUE(canvas);
        // The step is set again after the boot and the canvas, so that a frame is a quarter second
        // in the tests whatever those calls did. The frame counts below depend on it: four frames
        // make one second of battle.
        platform::FrameLoop::setFixedStep(0.25);
        Locale::localeDataProc(std::string("RANK||{0}th\nSTAGE||Floor {0}\nALLY_NAME_3||Mars\n"));
        const json login = raidBattleData("auth/Login.json");
        ASSERT_TRUE(GuardianDataSet::initModel(raidBattleData("model/tables/guardian.json")));
        ASSERT_TRUE(GuildbossDataSet::initModel(raidBattleData("model/tables/guildboss.json")));
        const json& game = login["login_data"]["game_data"];
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        // Level 12 is the exponent in the expected points: 1.05^12 is about 1.796, so damage of
        // 1e6 gives 6 x 1.796 = 10.77 after one second.
        PlayerDataSet::player->level = 12;
        // Floor 1 (Golem, 20,000 HP, Publi banned) with the boss untouched.
        auto boss = std::make_shared<GuildbossMain>();
        boss->floor = 1;
        boss->max_hp = 20000;
        boss->cur_hp = 20000;
        GuildbossDataSet::guildbossMain = boss;
        GuildbossDataSet::playerGuildBoss = std::make_shared<PlayerGuildboss>();
        GuildbossDataSet::playerGuildBoss->current_party = 1;
        Updater::addCallbackNoParam(Updater::CallbackKey::main_ui_raid_frame_off, this, "test",
                                    [this] { ++frameOff; });
        // The test canvas is in no scene: its screens run their frame calls from here.
        pump = platform::FrameLoop::addPump(
            [c = canvas] { c->updateTree(platform::FrameLoop::fixedStep()); });
    }
    // The pump holds its own reference to the canvas and the callback captures this fixture, so
    // both are unregistered here, before the members they use go away. The callback is removed
    // with the same key, owner and name it was added with.
    void TearDown() override {
        platform::FrameLoop::removePump(pump);
        Updater::removeCallbackNoParam(Updater::CallbackKey::main_ui_raid_frame_off, this, "test");
        for (auto& u : units) u->destroy();
    }

    // The frame opened on a party of these types, its battle running.
    RaidBattleFrameUI* open(const Names& party) {
        // The flag is written for the whole list, not just the chosen types, so nobody stays in
        // the party from the login data. SetPartyMember() must follow the flags and precede the
        // load, since the frame builds its rows from the party.
        for (const auto& g : GuardianDataSet::getGuardianList())
            g->guildboss_party = std::find(party.begin(), party.end(), g->guardian_type) != party.end();
        GuildbossDataSet::SetPartyMember();
        UIManager::load(Type::guild_raid_battle);
        auto* f = screenAs<RaidBattleFrameUI>(Type::guild_raid_battle);
        // A fatal assertion cannot be used in a function that returns a value, so the failure is
        // recorded here and the caller stops on the null pointer.
        if (!f) ADD_FAILURE() << "no frame";
        return f;
    }
    // A unit of the battle for the damage meter.
    UnitObject* unit(const std::string& type, bool boss = false) {
        auto go = platform::GameObject::create(type);
        auto* u = go->addComponent<UnitObject>();
        u->statInfo = std::make_shared<UnitStatInfo>(type, StatDict{}, false);
        u->is_boss = boss;
        // The stored reference keeps the object alive after this returns, which keeps the returned
        // raw pointer valid until the fixture goes.
        units.push_back(go);
        return u;
    }
    static platform::GameObject* frameView() { return screenView(Type::guild_raid_battle); }
    static std::string frameText(const char* path) { return textOf(frameView(), path); }
    // The battle time is the battle's length minus the stage time left: T seconds into the battle.
    static void battleAt(float seconds) {
        // The battle lasts 20 seconds. battleAt(4) puts the end 16 seconds ahead of the current
        // game time, and a value above 20 puts it in the past. Nothing is recomputed until the
        // next tick or report.
        GameMain::instance->stage_end_at = GameMain::abs_time + 20.0 - seconds;
    }
    size_t ends() const { return server.receivedFor(kEnd).size(); }
    std::string endField(const std::string& name) const {
        // Looks only at the latest end report. The marker for an absent field differs from the
        // numbers the tests expect, so a missing field fails the comparison with a readable
        // message.
        for (const auto& [k, v] : server.lastFields(kEnd))
            if (k == name) return v;
        return "<none>";
    }
    // Quarter-second frames until pred holds, at most seconds of them (a request in flight waits).
    static bool stepUntil(const std::function<bool()>& pred, double seconds) {
        for (int guard = 0; !pred(); ++guard) {
            if (guard > 20000) return false;
            // Sampled before the step, so the frame that delivers a reply is still free of charge.
            // Only frames that start with no request in flight use up the budget.
            const bool waiting = platform::Http::inFlight() > 0;
            platform::FrameLoop::step(0.25);
            if (waiting) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
                continue;
            }
            // With a budget of 0 the first frame that starts idle makes it negative and the wait
            // fails. Callers pass 0 to say that the condition must come from a request already
            // under way, with no battle time spent.
            seconds -= 0.25;
            if (seconds < 0) return false;
        }
        return true;
    }
    // Waits for at least count reports and for the network to fall idle, then runs three more
    // frames. When the count is already reached, it serves to let a wrongly sent extra report
    // arrive before the test compares ends().
    bool settled(size_t count) {
        const bool done = testing_support::runUntil(
            [this, count] { return ends() >= count && platform::Http::inFlight() == 0; }, 30.0);
        platform::FrameLoop::runFrames(3);
        return done;
    }
    static bool resultShown() {
        return testing_support::runUntil([] { return screenShown(Type::guild_raid_battle_result); }, 10.0);
    }
    // The rows of a grid as shown, in their order: "type damage", "+dead" with the stamp.
    static Names shownRows(const RaidBattleFrameUI& f, platform::GameObject* grid) {
        Names out;
        for (const auto& child : grid->children()) {
            auto* row = child->getComponent<RaidGuardianSlot>();
            // Hidden rows stay among the children of the grid, so the active flag decides what
            // counts as shown. Children without a slot component are passed over.
            if (!row || !child->activeSelf()) continue;
            std::string s = row->selectGuardinal ? row->selectGuardinal->guardian_type : "<empty>";
            s += " " + (row->textDetail ? row->textDetail->text : "");
            if (row->objDead && row->objDead->activeSelf()) s += " +dead";
            out.push_back(s);
        }
        (void)f;
        return out;
    }

    testing_support::TestServer server;
    std::unique_ptr<testing_support::GameSceneDriver> scene;
    std::shared_ptr<platform::GameObject> canvas;
    std::vector<std::shared_ptr<platform::GameObject>> units;
    int frameOff = 0;
    int pump = 0;
};

TEST_F(RaidBattleFrameTest, TheBuildStartsTheFloorAtNormalSpeedAndShowsTheBoss) {
    // A doubled speed is set before the opening, so that the value 1 checked below can only come
    // from the frame resetting it.
    GameMain::game_spd_ratio = 2;
    auto* f = open({"Sasquatch", "Fatality", "Mars"});
    ASSERT_TRUE(f);
    EXPECT_EQ(GameMain::instance->game_mode, Mode::RAID);
    EXPECT_EQ(scene->units().last(), "raid 1");
    EXPECT_EQ(GameMain::game_spd_ratio, 1);
    // The stage the scene was booted at is kept here, and the way back from the raid returns to
    // it.
    EXPECT_EQ(GameMain::backupStage, 7);
    EXPECT_TRUE(f->isProgress);
    EXPECT_FALSE(f->isSendEnd);
    // Golem has no guardian definition: its type is its name.
    EXPECT_EQ(frameText("RaidBossName/bg/Text"), "Golem");
    EXPECT_EQ(frameText("Gauge_BossHP/Text"), "20,000/20,000");
    EXPECT_EQ(frameText("BattleInfo/Score/Text_Dmg"), "0");
    ASSERT_TRUE(screenShown(Type::battle_start_ani));
    // The Publi guardian is banned on floor 1: two physical rows, no other.
    Names rows = shownRows(*f, f->trPhy);
    // All rows have zero damage at this point, so their order says nothing and is taken out of the
    // comparison.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (Names{"Mars 0", "Sasquatch 0"}));
    EXPECT_EQ(shownRows(*f, f->trMag), Names{});
}

TEST_F(RaidBattleFrameTest, SixPhysicalGuardiansShowTheFiveBestAndTheDeathStampAnimatesOnce) {
    auto* f = open({"Sasquatch", "Goblet", "Thorn", "Quill", "Warden", "Mars"});
    ASSERT_TRUE(f);
    EXPECT_EQ(shownRows(*f, f->trPhy).size(), 5u) << "the sixth row is hidden";
    const struct {
        const char* type;
        double damage;
    } hits[] = {{"Sasquatch", 40}, {"Goblet", 90}, {"Thorn", 60}, {"Quill", 80}, {"Warden", 50}, {"Mars", 70}};
    // The damage passed in is the unit's running total, not the size of one hit. The hits arrive
    // out of order so that the grid has to sort them.
    for (const auto& h : hits) f->onCallMeter(unit(h.type), BigDouble(h.damage));
    EXPECT_EQ(shownRows(*f, f->trPhy), (Names{"Goblet 90", "Quill 80", "Mars 70", "Thorn 60", "Warden 50"}));
    // The sum covers all six guardians, including Sasquatch's 40 whose row is hidden: 40 + 90 + 60
    // + 80 + 50 + 70 = 390.
    EXPECT_EQ(frameText("BattleInfo/Dmg/Text_Dmg"), "390");

    // Mars falls; its damage keeps counting.
    UnitObject* mars = unit("Mars");
    mars->is_dead = true;
    f->onCallMeter(mars, BigDouble(75.0));
    // The second report of the dead unit is what tests the single animation: the stamp is already
    // on and must not be played again.
    f->onCallMeter(mars, BigDouble(95.0));
    EXPECT_EQ(shownRows(*f, f->trPhy),
              (Names{"Mars 95 +dead", "Goblet 90", "Quill 80", "Thorn 60", "Warden 50"}));
    // Mars went from 70 to 95, so the sum grows by 25, from 390 to 415. Adding the reports up
    // instead would have given 560.
    EXPECT_EQ(frameText("BattleInfo/Dmg/Text_Dmg"), "415");
    auto* row = f->slotDict.at(f->deployGuardian.at("Mars"));
    EXPECT_EQ(row->aniDead->playCount, 1) << "the stamp animates once";
    EXPECT_EQ(row->aniDead->currentState, "DeathStampAni");

    // Reports of the boss and of units without a record change nothing.
    f->onCallMeter(unit("Golem", true), BigDouble(900.0));
    f->onCallMeter(unit("Fatality"), BigDouble(900.0));
    EXPECT_EQ(frameText("BattleInfo/Dmg/Text_Dmg"), "415");
}

TEST_F(RaidBattleFrameTest, ThePointRisesWithTheRootOfTheBattleTimeUpToTheFloorsHp) {
    auto* f = open({"Sasquatch"});
    ASSERT_TRUE(f);
    f->onCallMeter(unit("Sasquatch"), BigDouble(1e6));
    // log10(1e6) x 1.05^12 x sqrt(T), truncated.
    const struct {
        const char* name;
        int level;
        float seconds;
        const char* point;
    } cases[] = {
        {"1 s", 12, 1, "10"},
        {"4 s", 12, 4, "21"},
        {"16 s", 12, 16, "43"},
        {"below the minimum level counts as level 10", 3, 1, "9"},
        {"the minimum level itself", 10, 1, "9"},
    };
    // The level and the time are set afresh for each case while the damage stays, so one report
    // serves them all. Level 3 is raised to 10: 6 x 1.05^10 = 9.77, shown as 9.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerDataSet::player->level = c.level;
        battleAt(c.seconds);
        f->BuildRemainTime();
        EXPECT_EQ(frameText("BattleInfo/Score/Text_Dmg"), c.point);
    }
    // However large the damage, the point stops at the floor's 20,000 HP.
    auto strong = std::make_shared<GuildbossBattleModel>();
    // With base 3 the term is 6 x 3^12 x sqrt(16) = 6 x 531,441 x 4, about 12.8 million, far above
    // the cap.
    strong->level_const = 3;
    strong->min_level_powered = 10;
    GuildbossDataSet::guildboss_battle_model = strong;
    battleAt(16);
    f->BuildRemainTime();
    EXPECT_EQ(frameText("BattleInfo/Score/Text_Dmg"), "20,000");
    EXPECT_EQ(f->raidPoint, 20000);
    EXPECT_TRUE(f->isProgress) << "a tick runs no kill test";
}

TEST_F(RaidBattleFrameTest, ThePointIsZeroWithoutDamageAndWithATermThatIsNotFinite) {
    auto* f = open({"Sasquatch"});
    ASSERT_TRUE(f);
    // Nine seconds have passed but no damage is reported yet, so the zero comes from the damage
    // term and not from the time.
    battleAt(9);
    f->BuildRemainTime();
    EXPECT_EQ(frameText("BattleInfo/Score/Text_Dmg"), "0");
    f->onCallMeter(unit("Sasquatch"), BigDouble(1e6));
    const struct {
        const char* name;
        std::function<void()> spoil;
    } cases[] = {
        {"the level power overflows",
         [] {
             auto m = std::make_shared<GuildbossBattleModel>();
             // 1e30 to the power of 12 is 1e360, beyond the range of a double, so the product is
             // infinite. It must become 0 rather than be cut to the floor's HP or converted to an
             // integer.
             m->level_const = 1e30f;
             m->min_level_powered = 10;
             GuildbossDataSet::guildboss_battle_model = m;
         }},
        {"no point row", [] { GuildbossDataSet::guildboss_battle_model.reset(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.spoil();
        EXPECT_EQ(f->changeDamageToPoint(), 0);
    }
}

TEST_F(RaidBattleFrameTest, TheClockTicksEverySecondAndRefreshesTheBossEveryFiveTicks) {
    auto* f = open({"Sasquatch"});
    ASSERT_TRUE(f);
    // The frame's clock runs from the frame after the opening.
    platform::FrameLoop::runFrames(4);
    EXPECT_EQ(frameText("Time/Text_time"), "") << "no tick before a whole second";
    platform::FrameLoop::runFrames(1);
    EXPECT_EQ(frameText("Time/Text_time"), "00:19");
    // Fifteen more frames bring the counted time to 4.75 seconds: four ticks are done and the
    // fifth, which asks for the refresh, is one frame away.
    platform::FrameLoop::runFrames(4 * 4 - 1);
    EXPECT_EQ(frameText("Time/Text_time"), "00:16");
    EXPECT_EQ(server.receivedFor("guildboss/GuildbossRefresh").size(), 0u);
    platform::FrameLoop::runFrames(1);
    // The request leaves on that one frame, and a zero budget allows no further idle frames, so a
    // refresh that comes a tick late fails here.
    ASSERT_TRUE(stepUntil([this] { return server.receivedFor("guildboss/GuildbossRefresh").size() == 1; }, 0));
    ASSERT_TRUE(stepUntil([] { return platform::Http::inFlight() == 0; }, 0));
    platform::FrameLoop::runFrames(1);
    // The refresh reply's boss (floor 12 of the sample) shows.
    EXPECT_EQ(frameText("RaidBossName/bg/Text"), "Goblin");
    EXPECT_EQ(frameText("Gauge_BossHP/Text"), "144,000/240,000");
}

TEST_F(RaidBattleFrameTest, TheEnginesEndComesFirstReportsOnceAndTheExitAfterItOnlyLogs) {
    auto* f = open({"Sasquatch", "Mars"});
    ASSERT_TRUE(f);
    f->onCallMeter(unit("Sasquatch"), BigDouble(1e6));
    // Nobody moves the clock in this test: the battle runs its 20 seconds in real frames, and the
    // 25 leave room for the end to arrive.
    ASSERT_TRUE(stepUntil([this] { return ends() == 1; }, 25));
    ASSERT_TRUE(settled(1));
    EXPECT_FALSE(f->isProgress);
    EXPECT_TRUE(f->isSendEnd);
    EXPECT_EQ(ends(), 1u);
    // The engine ends at 20 s before the frame's own tick: the last tick's 19 s and 6 x 1.05^12 x sqrt(19) = 46.97.
    EXPECT_EQ(endField("time"), "19");
    EXPECT_EQ(endField("point"), "46");
    ASSERT_TRUE(resultShown());
    // Exit after the end: the question, yes, and nothing more is sent.
    ASSERT_TRUE(press(frameView(), "BattleInfo/btn_exit/button"));
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    // One report has been counted already, so this waits only for idle requests and a few frames.
    // A second report caused by the yes would show in the count that follows.
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(ends(), 1u);
}

TEST_F(RaidBattleFrameTest, TheFramesOwnTimeOutSendsTheFullBattleTimeAndThePreviousPoint) {
    auto* f = open({"Sasquatch"});
    ASSERT_TRUE(f);
    f->onCallMeter(unit("Sasquatch"), BigDouble(1e6));
    battleAt(4);
    f->BuildRemainTime();
    ASSERT_EQ(f->raidPoint, 21);
    // Half a second past the end, so the remaining time is negative. The sent time is held at 20
    // and the clock text at zero.
    battleAt(20.5f);
    f->BuildRemainTime();
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(endField("time"), "20");
    // The point is still the one of the tick at 4 seconds. A point computed anew at 20 seconds
    // would be 6 x 1.796 x sqrt(20) = 48.
    EXPECT_EQ(endField("point"), "21");
    EXPECT_EQ(frameText("Time/Text_time"), "00:00");
}

TEST_F(RaidBattleFrameTest, ADamageReportThatTakesTheBossesLastHpEndsTheBattle) {
    // The boss keeps its maximum of 20,000 but has 15 left. The report at 4 seconds is worth 21
    // points, which is enough to take them.
    GuildbossDataSet::guildbossMain->cur_hp = 15;
    auto* f = open({"Sasquatch"});
    ASSERT_TRUE(f);
    battleAt(4);
    UnitObject* hitter = unit("Sasquatch");
    f->onCallMeter(hitter, BigDouble(1e6));
    EXPECT_FALSE(f->isProgress);
    EXPECT_TRUE(hitter->is_dead) << "the reported unit's death routine ran";
    EXPECT_EQ(frameText("Gauge_BossHP/Text"), "0/20,000");
    // The gauge fills with the HP taken, so 1 means that nothing is left.
    EXPECT_FLOAT_EQ(f->imgBossGauge->fillAmount(), 1.0f);
    ASSERT_TRUE(settled(1));
    // The report carries the whole 21 points, not the 15 HP that the boss still had.
    EXPECT_EQ(endField("point"), "21");
    // Later reports and triggers send nothing.
    f->onCallMeter(hitter, BigDouble(2e6));
    Updater::runCallback(Updater::CallbackKey::raid_battle_end);
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(ends(), 1u);
}

TEST_F(RaidBattleFrameTest, TheResultGetsTheSortedRecordsAndWholeSecondsAndLeadsBackToTheStory) {
    auto* f = open({"Sasquatch", "Goblet", "Thorn", "Mars"});
    ASSERT_TRUE(f);
    f->onCallMeter(unit("Goblet"), BigDouble(300.0));
    f->onCallMeter(unit("Mars"), BigDouble(500.0));
    f->onCallMeter(unit("Sasquatch"), BigDouble(100.0));
    battleAt(13.75f);
    f->BuildRemainTime();
    ASSERT_TRUE(press(frameView(), "BattleInfo/btn_exit/button"));
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settled(1));
    // The server gets the fraction, while the popup below shows the time cut to whole seconds.
    EXPECT_EQ(endField("time"), "13.75");
    ASSERT_TRUE(resultShown());
    auto* popup = screenView(Type::guild_raid_battle_result);
    EXPECT_EQ(textOf(popup, "Result/BattleTime/Text_time"), "13");
    EXPECT_EQ(textOf(popup, "Result/Damage/Text_dmg"), "900");
    // The server takes the whole point: log10(900) x 1.05^12 x sqrt(13.75) = 19.67.
    EXPECT_EQ(textOf(popup, "Result/Score/Text_score"), "19");
    EXPECT_EQ(textOf(popup, "MemberRankSlot/Slot1/Text_name") + textOf(popup, "MemberRankSlot/Slot1/Text_DPS"),
              "Mars500");
    EXPECT_EQ(textOf(popup, "MemberRankSlot/Slot2/Text_DPS"), "300");
    EXPECT_EQ(textOf(popup, "MemberRankSlot/Slot3/Text_DPS"), "100");
    EXPECT_EQ(textOf(popup, "MemberRankSlot/Slot3/Text_Rank"), "3th");
    EXPECT_FALSE(isShown(popup, "MemberRankSlot/blank"));

    // Confirming runs the way out over several frames, so the test polls for the final set of
    // screens together with the game mode instead of checking at once.
    ASSERT_TRUE(press(popup, "btn_Confirm"));
    ASSERT_TRUE(testing_support::runUntil(
        [] {
            return screenShown(Type::guild_raid_main) && screenShown(Type::main) &&
                   !screenShown(Type::guild_raid_battle) && !screenShown(Type::guild_raid_battle_result) &&
                   GameMain::instance->game_mode == Mode::STAGE;
        },
        10.0));
    EXPECT_EQ(scene->units().last(), "stage 7");
    EXPECT_GE(frameOff, 1) << "the raid main screen raises it too";
    EXPECT_EQ(RaidBattleFrameUI::lastBattle.point, 19);
    EXPECT_EQ(RaidBattleFrameUI::lastBattle.time, 13);
    EXPECT_FALSE(RaidBattleFrameUI::lastBattle.failed);
}

TEST_F(RaidBattleFrameTest, AFailedEndReportStillLeadsOutOnceWithTheBattlesOwnFigures) {
    // Set before the battle, so the only end report of this test is refused with a server error
    // and there is no reply to take a point from.
    server.setStatus(kEnd, 500);
    auto* f = open({"Sasquatch"});
    ASSERT_TRUE(f);
    f->onCallMeter(unit("Sasquatch"), BigDouble(1e6));
    battleAt(4);
    f->BuildRemainTime();
    // Raises the end directly, in place of the engine, with the clock still at 4 seconds.
    Updater::runCallback(Updater::CallbackKey::raid_battle_end);
    ASSERT_TRUE(settled(1));
    ASSERT_TRUE(resultShown());
    auto* popup = screenView(Type::guild_raid_battle_result);
    EXPECT_EQ(textOf(popup, "Result/Score/Text_score"), "21");
    EXPECT_EQ(textOf(popup, "Result/BattleTime/Text_time"), "4");
    EXPECT_EQ(textOf(popup, "Result/Damage/Text_dmg"), "1M");
    EXPECT_TRUE(RaidBattleFrameUI::lastBattle.failed);
    // The back key takes the same way out as the confirm button, so the player is not held on the
    // popup after a failed report.
    UIManager::getUI(Type::guild_raid_battle_result)->onBack();
    ASSERT_TRUE(testing_support::runUntil(
        [] { return screenShown(Type::guild_raid_main) && GameMain::instance->game_mode == Mode::STAGE; }, 10.0));
    EXPECT_EQ(ends(), 1u);
}

TEST_F(RaidBattleFrameTest, FromTheAttackTapSixPhysicalGuardiansFightAndTheEndLeadsBackToTheRaid) {
    bool sampled = false;
    // The sample is switched on the server first. The page request after it then loads the boss
    // and floor that the attack below uses, replacing the fixture's floor 1.
    Comm::send("guildboss/UseSample", "guildboss_use_sample_response", {"name", "six_physical"},
               [&](const platform::json::Value&) { sampled = true; });
    // The reply handler writes to a local by reference, so the test waits for it before going on.
    ASSERT_TRUE(stepUntil([&] { return sampled; }, 0));
    GuildRaidLogic::reqGuildbossPage(nullptr);
    ASSERT_TRUE(stepUntil([this] { return server.receivedFor("guildboss/GuildbossPage").size() == 1 &&
                                          platform::Http::inFlight() == 0; },
                          0));
    const Names six{"Sasquatch", "Mars", "Goblet", "Thorn", "Quill", "Vale"};
    for (const auto& g : GuardianDataSet::getGuardianList())
        g->guildboss_party = std::find(six.begin(), six.end(), g->guardian_type) != six.end();
    GuildbossDataSet::SetPartyMember();
    UIManager::load(Type::guild_raid_main);
    ASSERT_TRUE(screenShown(Type::guild_raid_main));
    ASSERT_TRUE(GameMain::isRun);
    ASSERT_TRUE(press(screenView(Type::guild_raid_main), "UI-DeptRaidMain/Btn/Btn_Attack/button"));
    ASSERT_TRUE(stepUntil([] { return screenShown(Type::guild_raid_battle); }, 2));
    auto* f = screenAs<RaidBattleFrameUI>(Type::guild_raid_battle);
    ASSERT_TRUE(f);
    EXPECT_EQ(server.receivedFor("guildboss/GuildbossBattleStart").size(), 1u);
    EXPECT_FALSE(screenShown(Type::guild_raid_main));
    EXPECT_EQ(scene->units().last(), "raid 13");
    EXPECT_EQ(shownRows(*f, f->trPhy).size(), 5u);
    EXPECT_EQ(shownRows(*f, f->trMag), Names{});

    const struct {
        const char* type;
        double damage;
    } hits[] = {{"Sasquatch", 10}, {"Goblet", 60}, {"Thorn", 30}, {"Quill", 50}, {"Vale", 40}, {"Mars", 20}};
    for (const auto& h : hits) f->onCallMeter(unit(h.type), BigDouble(h.damage));
    EXPECT_EQ(shownRows(*f, f->trPhy), (Names{"Goblet 60", "Quill 50", "Vale 40", "Thorn 30", "Mars 20"}));
    // From the tap on, the battle ends by itself as in play; no clock is moved and no end is
    // raised by the test.
    ASSERT_TRUE(stepUntil([this] { return ends() == 1; }, 25));
    ASSERT_TRUE(resultShown());
    auto* popup = screenView(Type::guild_raid_battle_result);
    // The total again includes the hidden sixth guardian: 10 + 60 + 30 + 50 + 40 + 20 = 210.
    EXPECT_EQ(textOf(popup, "Result/Damage/Text_dmg"), "210");
    EXPECT_EQ(textOf(popup, "Result/BattleTime/Text_time"), "19");
    EXPECT_EQ(textOf(popup, "MemberRankSlot/Slot3/Text_DPS"), "40");
    ASSERT_TRUE(press(popup, "btn_Confirm"));
    ASSERT_TRUE(stepUntil(
        [] {
            return screenShown(Type::guild_raid_main) && screenShown(Type::main) &&
                   !screenShown(Type::guild_raid_battle) && GameMain::instance->game_mode == Mode::STAGE;
        },
        3));
    EXPECT_EQ(scene->units().last(), "stage 7");
    EXPECT_EQ(ends(), 1u);
}

TEST_F(RaidBattleFrameTest, TheTopInsetMovesTheTimerNameAndGaugeAndTheBackKeyAsksFirst) {
    GameView::lastSafeX = 0;
    GameView::lastSafeY = 40;
    auto* f = open({"Sasquatch"});
    // The inset was needed only while the frame was built. It is put back before the first
    // assertion, so a failure here does not leave it set for later tests.
    GameView::lastSafeY = 0;
    ASSERT_TRUE(f);
    EXPECT_FLOAT_EQ(testing_support::ref(platform::ui::rectOf(f->rectTrTime), "rect").anchoredPosition.y,
                    560 - 40);
    EXPECT_FLOAT_EQ(
        testing_support::ref(platform::ui::rectOf(f->rectTrRaidBossName), "rect").anchoredPosition.y,
        500 - 40);
    EXPECT_FLOAT_EQ(
        testing_support::ref(platform::ui::rectOf(f->rectTrGaugeBossHP), "rect").anchoredPosition.y,
        450 - 40);
    EXPECT_FLOAT_EQ(testing_support::ref(platform::ui::rectOf(f->belowFrame), "rect").size().y,
                    UIManager::getBelowHeight());

    EXPECT_TRUE(f->onBack());
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(ends(), 0u);
    EXPECT_TRUE(f->isProgress) << "only the yes leaves";
}

TEST_F(RaidBattleFrameTest, AFloorWithoutHpShowsTheGaugeTaken) {
    // A copy replaces the table entry, so the loaded row itself stays unchanged. The entry must be
    // in place before the frame opens.
    auto row = std::make_shared<GuildbossFloorModel>(*GuildbossDataSet::getCurFloorModel(1));
    row->max_hp = 0;
    GuildbossDataSet::guildboss_floor_model_dict[1] = row;
    auto* f = open({"Sasquatch"});
    ASSERT_TRUE(f);
    // The 0 shows that the maximum comes from the floor's row, since the boss object still says
    // 20,000. With no maximum to divide by, the gauge counts as fully taken.
    EXPECT_EQ(frameText("Gauge_BossHP/Text"), "20,000/0");
    EXPECT_FLOAT_EQ(f->imgBossGauge->fillAmount(), 1.0f);
    GuildbossDataSet::guildbossMain->cur_hp = 0;
    f->BuildBossData();
    EXPECT_EQ(frameText("Gauge_BossHP/Text"), "0/0");
    EXPECT_FLOAT_EQ(f->imgBossGauge->fillAmount(), 1.0f);
}

// ---- the result popup alone

class RaidBattleResultPopupTest : public RaidBattleFrameTest {};

TEST_F(RaidBattleResultPopupTest, TheThreeBestRecordsAboveZeroFillTheRowsElseTheBlankRow) {
    Locale::localeDataProc(std::string("RANK||{0}th\n"));
    // Builds a record that carries just the type and the damage this popup test looks at.
    auto rec = [](const char* type, double d) {
        auto v = std::make_shared<RaidBattleDamageView>(type, 1, 1);
        v->damage = BigDouble(d);
        return v;
    };
    const struct {
        const char* name;
        RaidDamageViewList list;
        Names rows;  // "rank dps" of the shown rows
        bool blank;
    } cases[] = {
        {"zero skipped without a rank",
         {rec("Thorn", 0), rec("Goblet", 5), rec("Quill", 3), rec("Warden", 2), rec("Mars", 1)},
         {"1th 5", "2th 3", "3th 2"},
         false},
        {"every record zero", {rec("Thorn", 0), rec("Goblet", 0)}, {}, true},
        {"no record", {}, {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int ran = 0;
        // The score is above the 32-bit range, so a narrowing anywhere on the way to the text
        // would change it.
        UIManager::load(Type::guild_raid_battle_result,
                        RaidBattleResultPopup::makeParam(5000000000LL, 0, BigDouble(12.0), c.list, [&] { ++ran; }));
        auto* popup = screenView(Type::guild_raid_battle_result);
        ASSERT_TRUE(popup);
        Names rows;
        // The first case has four records above zero for three slots. Thorn's zero comes first in
        // the list, yet Goblet gets rank 1, and Mars in fifth place falls off.
        for (int i = 1; i <= 3; ++i) {
            const std::string slot = "MemberRankSlot/Slot" + std::to_string(i);
            if (isShown(popup, slot))
                rows.push_back(textOf(popup, slot + "/Text_Rank") + " " + textOf(popup, slot + "/Text_DPS"));
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(isShown(popup, "MemberRankSlot/blank"), c.blank);
        EXPECT_EQ(textOf(popup, "Result/Score/Text_score"), "5000000000") << "whole, no grouping";
        EXPECT_EQ(textOf(popup, "Result/BattleTime/Text_time"), "0");
        ASSERT_TRUE(press(popup, "btn_Confirm"));
        ASSERT_TRUE(testing_support::runUntil([] { return !screenShown(Type::guild_raid_battle_result); }, 5.0));
        // The handler passed in makeParam must run once for the one press. The popup is closed by
        // then, so the next case starts with a new one.
        EXPECT_EQ(ran, 1);
    }
}

}  // namespace
}  // namespace game
