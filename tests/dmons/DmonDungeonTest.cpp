// The dmon dungeon: its rows and player records, mission judging, and the six requests against the local
// server's per-run dungeon (fields, records applied, party lists, the start guard, end and sweep rewards).
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/BattlePartyManager.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonLogic.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/QuestDataSet.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "dmons/DmonSample.h"
#include "support/ScreenTest.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using server::Fields;
using Limit = ZUtil::EntryLimitType;

// Sorted, so the checks do not depend on the order of the list. Duplicates stay in, so a guardian
// listed twice makes a comparison fail.
Names dungeonTypes(const std::vector<std::shared_ptr<Guardian>>& list) {
    Names out;
    for (const auto& g : list) out.push_back(g->guardian_type);
    std::sort(out.begin(), out.end());
    return out;
}

// Fixture for the dungeon's data and requests. The sample player is loaded directly, but the tests
// that need the dungeon records call page() first, and a battle needs start() before its end can
// be reported. Refusal texts collect in alerts and quest callbacks in raised, both in the order
// they arrive.
class DmonDungeonTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        // Waits until no analytics answer is pending, so that the tests which read events() begin
        // with the plugins set up. The wait is bounded and a timeout fails the set-up.
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
        ASSERT_NO_FATAL_FAILURE(testing_support::loadSampleDmonPlayer(server.server().dataDir()));
        // Both callbacks capture this and are registered under the fixture's address and a name.
        // TearDown has to pass the same key, owner and name to remove them.
        Updater::addCallbackNoParam(Updater::CallbackKey::quest_aval, this, "quest", [this] { raised.push_back("quest"); });
        Updater::addCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "event",
                                    [this] { raised.push_back("event"); });
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        // Without the removal the updater would keep lambdas that point into a destroyed fixture,
        // and a later test raising the same key would run them.
        Updater::removeCallbackNoParam(Updater::CallbackKey::quest_aval, this, "quest");
        Updater::removeCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "event");
        // The flag is static and outlives the fixture, so a test that leaves it up would change
        // how the next one starts.
        GameMain::isRun = false;
    }

    // The null check comes first, so a loading screen that does not exist counts as not shown.
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // Keeps the order in which the events were logged. The prefix "dmonworld_dungeon_p" picks up
    // both the play and the purchase event but leaves out the enter event.
    static Names events(const std::string& prefix) {
        Names out;
        for (const auto& e : platform::Analytics::events())
            if (e.name.starts_with(prefix)) out.push_back(e.name);
        return out;
    }
    // Puts a floor's record into one comparable text: a star or dash for each mission, then the
    // entries left. "*-- 3" means that the first mission is achieved and three entries remain,
    // while a floor without a record reads "locked".
    static std::string stars(int difficulty, int stage) {
        const auto r = DmonDataSet::getPlayerDmonStage(difficulty, stage);
        if (!r) return "locked";
        return std::string(r->mission1 ? "*" : "-") + (r->mission2 ? "*" : "-") + (r->mission3 ? "*" : "-") + " " +
               std::to_string(r->entries_left);
    }
    // Phase and fragments of an owned record, as in "2:35" for phase 2 with 35 fragments. A type
    // without a record gives "none", which differs from a record at phase 0.
    static std::string dmonState(const std::string& type) {
        const auto d = DmonDataSet::getDmon(type);
        return d ? std::to_string(d->phase) + ":" + std::to_string(d->fragment) : "none";
    }
    // A failed ASSERT in a void helper returns from the helper alone. The calling test goes on,
    // though it is already marked as failed.
    void page() {
        DmonDungeonLogic::dmonDungeonPage(nullptr);
        ASSERT_TRUE(settle());
    }
    // Starts a floor over the server and waits for its reply.
    void start(int difficulty, int stage, bool diamond = false) {
        // A start is refused while this flag is down, and a successful start leaves it down.
        // Raising it here lets one test start several battles in a row.
        GameMain::isRun = true;
        ASSERT_TRUE(DmonDungeonLogic::dmonDungeonStart(difficulty, stage, diamond, nullptr));
        ASSERT_TRUE(settle());
    }

    // Keeps the object whose component was handed to PluginControl alive as long as the fixture.
    std::shared_ptr<platform::GameObject> trackingObject;
    Names raised;
};

TEST_F(DmonDungeonTest, FloorRowsKeepTheReplyOrderAndReadTheirListsRewardAndPictures) {
    const auto easy = DmonDataSet::getDmonDungeonModelList(1);
    ASSERT_TRUE(easy);
    ASSERT_EQ(easy->size(), 12u);
    EXPECT_EQ(easy->front()->stage, 1);
    EXPECT_EQ(easy->back()->stage, 12);
    EXPECT_FALSE(DmonDataSet::getDmonDungeonModelList(4));
    // Twelve floors at three stars give 12 * 3 = 36. A difficulty without floors counts 0 instead
    // of failing.
    EXPECT_EQ(DmonDataSet::totalStarCount(1), 36);
    EXPECT_EQ(DmonDataSet::totalStarCount(4), 0);

    const auto four = DmonDataSet::getDmonDungeonModel(1, 4);
    ASSERT_TRUE(four);
    EXPECT_EQ(four->dmon_type, "Goblet");
    EXPECT_EQ(four->entry_limit, (std::vector<Limit>{Limit::patch, Limit::star3}));
    EXPECT_EQ(four->mission, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(four->reward.reward_type, Reward::Type::dmon_egg);
    EXPECT_EQ(four->monster_pool_id, "boss_04");
    EXPECT_EQ(four->boss_immune_type, "None");
    EXPECT_EQ(DmonDataSet::getDmonDungeonModel(3, 12)->mission, (std::vector<int>{1, 2})) << "two missions";
    EXPECT_EQ(DmonDataSet::getDmonDungeonModel(1, 3)->entry_limit, (std::vector<Limit>{Limit::publi}));

    struct Sprite {
        int difficulty, stage, index;
        const char* name;
    };
    // The index chooses the picture's number: Goblet gives Idle_1 for 1 and Idle_2 for 2. Easy
    // floor 12 has no dmon of its own and falls back to an egg picture.
    for (const Sprite c : {Sprite{1, 4, 1, "GobletDemon-Idle_1"}, Sprite{2, 3, 2, "GobletDemon-Idle_2"},
                           Sprite{3, 2, 1, "GobletADemon-Idle_1"}, Sprite{1, 12, 2, "DemonNormalEgg-Hatch_1"}})
        EXPECT_EQ(DmonDataSet::getDmonDungeonModel(c.difficulty, c.stage)->dmonSpriteName(c.index), c.name);

    ASSERT_TRUE(DmonDataSet::getDmonDungeonModelByDmonType(1, "Mars"));
    // The lookup by dmon type is exact in case: "Mars" finds floor 3, "mars" finds nothing.
    EXPECT_EQ(DmonDataSet::getDmonDungeonModelByDmonType(1, "Mars")->stage, 3);
    EXPECT_FALSE(DmonDataSet::getDmonDungeonModelByDmonType(1, "mars"));

    ASSERT_TRUE(DmonDataSet::getMissionModel(8)) << "an id given as text";
    EXPECT_EQ(DmonDataSet::getMissionModel(8)->mission_type, DmonMissionType::NoDeath);
    // Mission type names are exact in case too, so the lower-case name reads as None.
    EXPECT_EQ(DmonDataSet::getMissionModel(6)->mission_type, DmonMissionType::None) << "\"time\"";
    ASSERT_EQ(DmonDataSet::dmon_quest_model_dict[1].size(), 3u);
    EXPECT_EQ(DmonDataSet::dmon_quest_model_dict[1][1]->star_count, 18);
    EXPECT_EQ(DmonDataSet::dmon_quest_model_dict[1][1]->reward.reward_type, Reward::Type::promotion_ticket);

    // A list element that is no integer is left out, logged.
    platform::LogCapture log;
    DmonDungeonModel odd;
    // Two kinds of bad element: x cannot be read as an integer, while 99 is an integer that names
    // no entry limit. In both lists the good neighbours are kept, so 4 and 5 stay and 3 still
    // reads as cheat. The log shows x without the space in front of it.
    odd.setdata(json{{"difficulty", 2}, {"stage", 9}, {"mission", "4, x,5"}, {"entry_limit", "3,99"}});
    EXPECT_EQ(odd.mission, (std::vector<int>{4, 5}));
    EXPECT_EQ(odd.entry_limit, (std::vector<Limit>{Limit::cheat}));
    EXPECT_TRUE(log.contains("element left out\tx"));
    EXPECT_TRUE(log.contains("entry limit left out\t99"));
}

TEST_F(DmonDungeonTest, TheDungeonRecordReadsByDifficulty) {
    PlayerDmonDungeon r;
    r.stage_unlocked_easy = 4;
    r.stage_unlocked_medium = 2;
    r.stage_unlocked_hard = 1;
    r.star_collected_easy = 7;
    r.star_collected_hard = 3;
    struct Case {
        int difficulty, stage, stars;
        bool unlocked;
    };
    // Difficulties outside 1 to 3 read the easy values, stage 4 and 7 stars, yet count as locked.
    // Callers therefore cannot take a stage number as proof that the difficulty exists. Medium was
    // given no stars, hence 0.
    for (const Case c : {Case{0, 4, 7, false}, Case{1, 4, 7, true}, Case{2, 2, 0, true}, Case{3, 1, 3, true},
                         Case{4, 4, 7, false}, Case{7, 4, 7, false}}) {
        SCOPED_TRACE(c.difficulty);
        EXPECT_EQ(r.getStage(c.difficulty), c.stage);
        EXPECT_EQ(r.getStarCollect(c.difficulty), c.stars);
        EXPECT_EQ(r.unlockDifficulty(c.difficulty), c.unlocked);
    }
    // An unlocked stage of 0 is what closes a difficulty; medium was open above with 2.
    r.stage_unlocked_medium = 0;
    EXPECT_FALSE(r.unlockDifficulty(2));
}

TEST_F(DmonDungeonTest, MissionsJudgeTheBattleJustWon) {
    auto g = [](const char* type) { return GuardianDataSet::getGuardian(type); };
    const auto three = BattlePartyManager::GuardianList{g("Sasquatch"), g("Fatality"), g("Mars")};
    const auto four = BattlePartyManager::GuardianList{g("Sasquatch"), g("Fatality"), g("Mars"), g("Goblet")};
    struct Case {
        const char* name;
        const char* type;
        const char* value;
        double stageTime;
        BattlePartyManager::GuardianList party;
        bool achieved;
    };
    // The limits are inclusive: 60.0 against 60 is achieved and 60.1 is not, and three guardians
    // fit a limit of 3 while four do not. A value such as "3x" fails the mission instead of being
    // read as 3, and type names and guardian names must match in case.
    const Case cases[] = {
        {"time at the limit", "Time", "60", 60.0, three, true},
        {"time past it", "Time", "60", 60.1, three, false},
        {"time in decimals", "Time", "12.5", 12.5, three, true},
        {"time lower case", "time", "60", 1.0, three, false},
        {"three guardians of three, one banned", "N Guardians Clear", "3", 1.0, three, true},
        {"four of three", "N Guardians Clear", "3", 1.0, four, false},
        {"no death needs five, four fought", "No Death", "5", 1.0, four, false},
        {"including Mars", "Including Guardians", "Mars", 1.0, three, true},
        {"including mars", "Including Guardians", "mars", 1.0, three, false},
        {"unreadable value", "N Guardians Clear", "3x", 1.0, three, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DmonDungeonMissionModel m;
        m.setdata(json{{"mission_id", 1}, {"mission_type", c.type}, {"value", c.value}});
        // The banned guardian stays in the total list the missions count.
        BattlePartyManager::setPartyDataEntryLimit(c.party, std::vector<Limit>{Limit::star3});
        // The judging takes no arguments: it reads the party and this time from static state, so
        // both have to be set before the check.
        GameMain::stage_time = c.stageTime;
        EXPECT_EQ(m.checkMissionComplete(), c.achieved);
    }
}

// Each request over HTTP: its fields, its records, and where its spinner ends.
TEST_F(DmonDungeonTest, ThePageAndThePartyChangeStoreTheRecordsAndRebuildThePartyLists) {
    bool spinnerInContinuation = false;
    DmonDungeonLogic::dmonDungeonPage([&] { spinnerInContinuation = overlayShown(); });
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(settle());
    // The page request sends no fields of its own.
    EXPECT_TRUE(server.lastFields("dmon/DmonDungeonPage").empty());
    EXPECT_TRUE(spinnerInContinuation) << "the spinner ends after the continuation";
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(events("dmonworld_dungeon_"), (Names{"dmonworld_dungeon_enter"}));
    ASSERT_TRUE(DmonDataSet::player_dmon_dungeon);
    EXPECT_EQ(DmonDataSet::player_dmon_dungeon->ticket_count, 3);
    EXPECT_EQ(DmonDataSet::player_dmon_dungeon->cash_count, 3);
    EXPECT_EQ(stars(1, 2), "*** 3");
    EXPECT_EQ(stars(1, 3), "*-- 3");
    EXPECT_EQ(stars(1, 5), "locked");
    // The page reply also builds the two guardian lists from the current party: three guardians in
    // the deck, the twelve others on standby.
    EXPECT_EQ(dungeonTypes(DmonDataSet::partyList()), (Names{"Fatality", "Mars", "Sasquatch"}));
    EXPECT_EQ(DmonDataSet::standbyList().size(), 12u) << "the other owned guardians";

    // The flag is still true from the page request, so the false expected below also proves that
    // this continuation ran and wrote it.
    DmonDungeonLogic::ChangeParty(2, [&] { spinnerInContinuation = overlayShown(); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/DmonDungeonChangeParty"), (Fields{{"party", "2"}}));
    EXPECT_FALSE(spinnerInContinuation) << "the spinner ends before the continuation";
    EXPECT_EQ(DmonDataSet::player_dmon_dungeon->current_party, 2);
    EXPECT_EQ(dungeonTypes(DmonDataSet::partyList()), (Names{"Goblet", "Thorn"}));

    // There is no deck 3. Both lists must end up empty rather than keep the guardians of deck 2.
    DmonDataSet::setPartyGuardians(3);
    EXPECT_TRUE(DmonDataSet::partyGuardianTypeList.empty());
    EXPECT_TRUE(DmonDataSet::standbyGuardianTypeList.empty());
}

TEST_F(DmonDungeonTest, ADeployMovesGuardiansByTheCurrentPartysFlag) {
    page();
    // Deck 1 is current: Quill joins deck 1, Mars leaves it.
    int ran = 0;
    DmonDungeonLogic::dmonDungeonDeploy(1, "Quill", "Mars", [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/GuardianDeploy"),
              (Fields{{"target_party", "1"}, {"join_guardian_type", "Quill"}, {"exit_guardian_type", "Mars"}}));
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(dungeonTypes(DmonDataSet::partyList()), (Names{"Fatality", "Quill", "Sasquatch"}));
    EXPECT_TRUE(GuardianDataSet::getGuardian("Quill")->dmon_dungeon_party);
    // Leaving the deck puts Mars on standby exactly once; a second entry would show the guardian
    // twice.
    EXPECT_EQ(std::count(DmonDataSet::standbyGuardianTypeList.begin(), DmonDataSet::standbyGuardianTypeList.end(),
                         "Mars"),
              1);

    // Deck 2 changed while deck 1 is current: Gale is not in deck 1, so it moves to (or stays among) the
    // standby types.
    DmonDungeonLogic::dmonDungeonDeploy(2, "Gale", "", nullptr);
    ASSERT_TRUE(settle());
    // The guardian's own flag for deck 2 is stored even though the lists follow deck 1.
    EXPECT_TRUE(GuardianDataSet::getGuardian("Gale")->dmon_dungeon_party_2);
    EXPECT_EQ(dungeonTypes(DmonDataSet::partyList()), (Names{"Fatality", "Quill", "Sasquatch"}));

    // Neither deck current: the guardians are stored, both lists stay.
    DmonDataSet::player_dmon_dungeon->current_party = 0;
    // These are copies, so the later comparison is against the lists as they were before the
    // deploy.
    const Names party = DmonDataSet::partyGuardianTypeList, standby = DmonDataSet::standbyGuardianTypeList;
    DmonDungeonLogic::dmonDungeonDeploy(1, "Vale", "Quill", nullptr);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(GuardianDataSet::getGuardian("Vale")->dmon_dungeon_party);
    EXPECT_FALSE(GuardianDataSet::getGuardian("Quill")->dmon_dungeon_party);
    EXPECT_EQ(DmonDataSet::partyGuardianTypeList, party);
    EXPECT_EQ(DmonDataSet::standbyGuardianTypeList, standby);

    // A refusal (Raven is in no deck) changes nothing.
    DmonDungeonLogic::dmonDungeonDeploy(1, "", "Raven", [&] { ++ran; });
    ASSERT_TRUE(settle());
    // Still 1 from the first deploy: a refused request does not run its continuation. The single
    // alert also shows that the deploys before it raised none.
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(alerts, (Names{"SERVER_not_in_party"}));
}

TEST_F(DmonDungeonTest, AStartIsRefusedWhileTheSceneIsBusyAndAFailedStartOnlyGivesTheRunBack) {
    page();
    // With the flag down the start is refused on the client: it returns false, shows a text and
    // sends nothing.
    GameMain::isRun = false;
    EXPECT_FALSE(DmonDungeonLogic::dmonDungeonStart(1, 3, false, nullptr));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("dmon/DmonDungeonStart").empty());
    EXPECT_EQ(alerts, (Names{"STAGE_CHANGING_TRY_LATER"}));

    // A locked floor: refused by the server, with no central text; the run is given back.
    alerts.clear();
    GameMain::isRun = true;
    int ran = 0;
    // The call returns true because the request went out; the server's refusal arrives later and
    // shows in the flag and the continuation that did not run.
    ASSERT_TRUE(DmonDungeonLogic::dmonDungeonStart(1, 9, false, [&] { ++ran; }));
    EXPECT_FALSE(GameMain::isRun);
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/DmonDungeonStart"),
              (Fields{{"difficulty", "1"}, {"stage", "9"}, {"diamond_start", "False"}}));
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(GameMain::isRun);
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(alerts.empty());
    EXPECT_FALSE(DmonDataSet::playerDmonStageBeforeStart) << "the locked floor had no record";
    EXPECT_FALSE(DmonDataSet::battleDmonDungeonModel);
    // Neither a play nor a purchase event is logged for a failed start.
    EXPECT_TRUE(events("dmonworld_dungeon_p").empty());
}

TEST_F(DmonDungeonTest, AStartKeepsTheFloorsRecordTheBattleAndThePartySplitByTheEntryLimits) {
    page();
    GameMain::isRun = true;
    bool spinnerInContinuation = false;
    ASSERT_TRUE(DmonDungeonLogic::dmonDungeonStart(1, 4, true, [&] { spinnerInContinuation = overlayShown(); }));
    // Checked before the reply is handled: the floor's record is kept when the request is sent, so
    // it holds the state from before the battle.
    ASSERT_TRUE(DmonDataSet::playerDmonStageBeforeStart);
    EXPECT_EQ(DmonDataSet::playerDmonStageBeforeStart->stage, 4);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/DmonDungeonStart"),
              (Fields{{"difficulty", "1"}, {"stage", "4"}, {"diamond_start", "True"}}));
    EXPECT_TRUE(spinnerInContinuation);
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(DmonDataSet::battle_id, 501);
    ASSERT_TRUE(DmonDataSet::battleDmonDungeonModel);
    EXPECT_EQ(DmonDataSet::battleDmonDungeonModel->stage, 4);
    // Floor 4 bans Patch and three-star guardians: Sasquatch.
    EXPECT_EQ(dungeonTypes(BattlePartyManager::totalGuardianList), (Names{"Fatality", "Mars", "Sasquatch"}));
    // The split leaves the total list whole: Sasquatch is in the total and the ban list, and the
    // two others are in the total and the no-ban list.
    EXPECT_EQ(dungeonTypes(BattlePartyManager::banGuardianList), (Names{"Sasquatch"}));
    EXPECT_EQ(dungeonTypes(BattlePartyManager::noBanGuardianList), (Names{"Fatality", "Mars"}));
    // The start paid with diamonds logs a purchase as well as the play.
    EXPECT_EQ(events("dmonworld_dungeon_p"), (Names{"dmonworld_dungeon_play", "dmonworld_dungeon_purchase"}));
    // The marker for a paid start is down again once the reply has been handled, so it does not
    // carry over to a later start.
    EXPECT_FALSE(DmonDungeonLogic::isStartUseCash);
    EXPECT_FALSE(GameMain::isRun) << "the battle's own start sets it";
}

TEST_F(DmonDungeonTest, AWonEndKeepsTheStarsOpensTheNextFloorAndNamesTheRewardDmon) {
    page();
    start(1, 4);
    int ran = 0;
    // Reports the battle that start() has just stored. The missions are set to true, false, true
    // so that a swapped pair of fields would show in the request and in the stars.
    DmonDungeonLogic::dmonDungeonEnd(DmonDataSet::battle_id, true, "", true, false, true, [&] { ++ran; });
    EXPECT_FALSE(overlayShown()) << "no spinner";
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/DmonDungeonEnd"),
              (Fields{{"battle_id", "501"}, {"is_win", "True"}, {"e_is_win", ""}, {"mission1", "True"},
                      {"mission2", "False"}, {"mission3", "True"}}));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(DmonDataSet::is_win);
    EXPECT_EQ(stars(1, 4), "*-* 2");
    EXPECT_EQ(stars(1, 5), "--- 3");
    EXPECT_EQ(DmonDataSet::player_dmon_dungeon->stage_unlocked_easy, 5);
    // The sample player has 7 easy stars, three each on floors 1 and 2 and one on floor 3. The two
    // missions achieved here make 7 + 2 = 9.
    EXPECT_EQ(DmonDataSet::player_dmon_dungeon->star_collected_easy, 9);
    // The page gave three tickets and this battle used one.
    EXPECT_EQ(DmonDataSet::player_dmon_dungeon->ticket_count, 2);
    EXPECT_EQ(dmonState("Goblet"), "2:35") << "an owned dmon's egg gives fragments";
    EXPECT_FALSE(DmonDataSet::dungeonWinNewDmon);
    ASSERT_TRUE(DmonDataSet::dungeonWinRewardDmon);
    EXPECT_EQ(DmonDataSet::dungeonWinRewardDmon->dmon_type, "Goblet");
    EXPECT_TRUE(QuestMarks::questAval);
    EXPECT_TRUE(QuestMarks::eventQuestAval);
    // Both marks are raised by the one reply, the quest mark before the event mark.
    EXPECT_EQ(raised, (Names{"quest", "event"}));

    // A dmon not owned before (Fatality at phase 0) is new although the reward stores it in the reply.
    start(2, 1);
    DmonDungeonLogic::dmonDungeonEnd(DmonDataSet::battle_id, true, "", false, false, false, nullptr);
    ASSERT_TRUE(settle());
    // Whether a dmon is new has to be judged by its state before the reward is stored. Afterwards
    // the record already holds the 65 fragments, though its phase is still 0.
    EXPECT_TRUE(DmonDataSet::dungeonWinNewDmon);
    EXPECT_EQ(DmonDataSet::dungeonWinRewardDmon->dmon_type, "Fatality");
    EXPECT_EQ(dmonState("Fatality"), "0:65") << "fragments only";

    // A report of no running battle: no reward dmon, and none of an earlier win left; only the quest flag.
    raised.clear();
    // Lowered by hand because the earlier win left it up. If the report below touched the event
    // mark, the flag or the list of raised callbacks would show it.
    QuestMarks::eventQuestAval = false;
    DmonDungeonLogic::dmonDungeonEnd(7, false, "", false, false, false, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(DmonDataSet::is_win);
    EXPECT_FALSE(DmonDataSet::dungeonWinNewDmon);
    // The previous win's dmon has to be cleared, or a result screen opened after this report could
    // show an old reward.
    EXPECT_EQ(DmonDataSet::dungeonWinRewardDmon, nullptr);
    EXPECT_FALSE(QuestMarks::questAval);
    EXPECT_FALSE(QuestMarks::eventQuestAval);
    // The quest callback runs although the quest flag ends up false, so listeners hear about a
    // mark going down as well.
    EXPECT_EQ(raised, (Names{"quest"}));
}

TEST_F(DmonDungeonTest, ASweepOfAFullyStarredFloorGrantsItsRewardAndAFailedOneChangesNothing) {
    page();
    int ran = 0;
    // Floor 2 has three stars and three entries left, which lets it be swept; no battle has to be
    // started first.
    DmonDungeonLogic::dmonClear(1, 2, true, [&] { ++ran; });
    EXPECT_FALSE(overlayShown()) << "no spinner";
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/DmonDungeonClear"),
              (Fields{{"difficulty", "1"}, {"stage", "2"}, {"diamond_start", "True"}}));
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(DmonDataSet::dungeonClearNewDmon) << "Fatality was at phase 0";
    ASSERT_TRUE(DmonDataSet::dungeonClearRewardDmon);
    EXPECT_EQ(dmonState("Fatality"), "1:60");
    EXPECT_EQ(PlayerDataSet::player->cash, 2900);
    // A diamond sweep takes one of the day's three diamond entries and one entry of the floor, so
    // both go from 3 to 2.
    EXPECT_EQ(DmonDataSet::player_dmon_dungeon->cash_count, 2);
    EXPECT_EQ(stars(1, 2), "*** 2");
    EXPECT_EQ(events("dmonworld_dungeon_purchase"), (Names{"dmonworld_dungeon_purchase"}));

    DmonDungeonLogic::dmonClear(1, 1, false, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(DmonDataSet::dungeonClearNewDmon) << "Sasquatch is owned";
    EXPECT_EQ(dmonState("Sasquatch"), "5:5") << "floor 1's fragments";
    // Three tickets less the one for this sweep. The diamond sweep before it used none, otherwise
    // 1 would be left.
    EXPECT_EQ(DmonDataSet::player_dmon_dungeon->ticket_count, 2);
    // Still the one event of the diamond sweep: a sweep paid with a ticket logs no purchase.
    EXPECT_EQ(events("dmonworld_dungeon_purchase").size(), 1u);

    // No entries left on floor 1, floor 3 not fully starred: refused, nothing changes.
    for (int stage : {1, 3}) {
        DmonDungeonLogic::dmonClear(1, stage, false, [&] { ++ran; });
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(alerts, (Names{"SERVER_no_entries_left", "SERVER_not_cleared_stage"}));
    EXPECT_EQ(stars(1, 1), "*** 0");
    // A refused sweep costs no ticket; the count is the same as after the last successful one.
    EXPECT_EQ(DmonDataSet::player_dmon_dungeon->ticket_count, 2);
}

}  // namespace
}  // namespace game
