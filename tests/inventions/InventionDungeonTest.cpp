// The invention dungeon: its rows and own readings, penalty texts, the diamond entry price, the party lists
// and the six requests against the local server's per-run dungeon (fields, records applied, the start guard,
// end and sweep rewards, analytics, faults).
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
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "inventions/InventionDungeonLogic.h"
#include "market/CashDataSet.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "support/SampleTables.h"
#include "support/ScreenTest.h"
#include "support/ServerFaults.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Limit = ZUtil::EntryLimitType;
using Key = Updater::CallbackKey;

// Sorting makes the comparison independent of the order in which the lists hold their guardians.
// Duplicates are kept, so a member listed twice would show up as two equal names and fail a check
// that expects one.
Names inventionDungeonTypes(const std::vector<std::shared_ptr<Guardian>>& list) {
    Names out;
    for (const auto& g : list) out.push_back(g->guardian_type);
    std::sort(out.begin(), out.end());
    return out;
}

// Runs each test on real screens with the tables and login record of the local server. Toasts and
// resource keys are recorded as they arrive, while requests go through the helpers below, which
// settle before they return. The data sets, GameMain::isRun and the Updater callbacks are static
// state, so the tests depend on SetUp filling them and TearDown undoing its share.
class InventionDungeonTest : public testing_support::ScreenTest {
  protected:
    // The tables are loaded before the player's own data. ASSERT_NO_FATAL_FAILURE is needed
    // because a fatal failure inside openScreens() leaves that function alone and would otherwise
    // let SetUp carry on.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        CommUi::toast = [this](const std::string& text) { toasts.push_back(text); };
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        // Lets the answers that analytics still waits for come in first, so that none is
        // outstanding when a test starts to read the event log.
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
        const std::string dir = server.server().dataDir();
        const auto tables = server::readFile(dir + "/model/tables/invention_dungeon.json");
        const auto guardians = server::readFile(dir + "/model/tables/guardian.json");
        const auto cash = server::readFile(dir + "/model/tables/cash.json");
        const auto login = server::readFile(dir + "/auth/Login.json");
        // Checked before the parsing below, which dereferences all four readings.
        ASSERT_TRUE(tables && guardians && cash && login);
        ASSERT_TRUE(InventionDungeonDataSet::initModel(json::parse(*tables)));
        ASSERT_TRUE(GuardianDataSet::initModel(json::parse(*guardians)));
        ASSERT_TRUE(CashDataSet::initModel(json::parse(*cash)));
        // A local copy of the login record's game data. The pointer handed to setPlayerInvention
        // below points into it and is valid until SetUp returns.
        const json game = json::parse(*login)["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianData(game["guardian_data"], false);
        InventionDataSet::setPlayerInvention(&game["invention_data"]["player_invention"]);
        // Each callback is registered under this fixture and the text "idt" plus the key's number.
        // TearDown has to build the same text to remove it, so the two loops must list the same
        // keys and form the name alike.
        for (Key k : {Key::resource_change_material, Key::resource_change_cash,
                      Key::resource_change_invention_dungeon_ticket})
            Updater::addCallbackNoParam(k, this, "idt" + std::to_string(static_cast<int>(k)),
                                        [this, k] { raised.push_back(static_cast<int>(k)); });
    }
    // The callbacks capture this fixture, so they have to go before it is destroyed; a key raised
    // later would otherwise write into a dead vector.
    void TearDown() override {
        for (Key k : {Key::resource_change_material, Key::resource_change_cash,
                      Key::resource_change_invention_dungeon_ticket})
            Updater::removeCallbackNoParam(k, this, "idt" + std::to_string(static_cast<int>(k)));
        // The flag is static and the tests set it to true, so it is put back for whichever test
        // runs next.
        GameMain::isRun = false;
    }
    // Keeps the order of logging and any repeats, so a comparison with the result checks order and
    // count together. Events with another prefix are left out.
    static Names events() {
        Names out;
        for (const auto& e : platform::Analytics::events())
            if (e.name.starts_with("island_dungeon")) out.push_back(e.name);
        return out;
    }
    // A fatal assertion in this helper, as in the ones below, ends the helper and marks the test
    // as failed, but the calling test goes on to its next line.
    void page() {
        InventionDungeonLogic::startPage(nullptr);
        ASSERT_TRUE(settle());
    }
    void deploy(const std::string& join) {
        InventionDungeonLogic::deploy(1, join, "", nullptr);
        ASSERT_TRUE(settle());
    }
    // The flag is raised first because a start is refused while the battlefield stands still
    // outside the dungeon. It would otherwise fail from the second start on, since a start itself
    // lowers the flag.
    void start(int stage, bool dia) {
        GameMain::isRun = true;
        ASSERT_TRUE(InventionDungeonLogic::start(stage, dia, nullptr));
        ASSERT_TRUE(settle());
    }
    // Takes the id that the last successful start stored, so a start must have settled before this
    // is called.
    void end(bool win) {
        InventionDungeonLogic::end(InventionDungeonDataSet::battle_id, win, nullptr);
        ASSERT_TRUE(settle());
    }
    std::string field(const char* action, const char* name) const {
        for (const auto& [key, value] : server.lastFields(action))
            if (key == name) return value;
        return "<none>";
    }

    // Owns the object whose component was handed to PluginControl::init, and keeps it for as long
    // as the fixture lives.
    std::shared_ptr<platform::GameObject> trackingObject;
    std::vector<std::string> toasts;
    // The raised keys as numbers, in the order they came in, so the tests can check the sequence
    // as well as the set.
    std::vector<int> raised;
};

TEST_F(InventionDungeonTest, TheTableSetReadsFloorsPenaltiesAndMonsterRows) {
    ASSERT_TRUE(InventionDungeonDataSet::constModel);
    EXPECT_EQ(InventionDungeonDataSet::constModel->max_ticket_count, 5);
    EXPECT_EQ(InventionDungeonDataSet::constModel->cash_start_count, 3);
    const auto floors = InventionDungeonDataSet::getDungeonModelList();
    // Fatal, because front() and back() on an empty list would be undefined.
    ASSERT_EQ(floors.size(), 20u);
    EXPECT_EQ(floors.front()->id, 1);
    EXPECT_EQ(floors.back()->id, 20);
    EXPECT_FALSE(InventionDungeonDataSet::getDungeonModel(21));

    const auto one = InventionDungeonDataSet::getDungeonModel(1);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->reward_material, 100);
    EXPECT_EQ(one->monster_pool_id, "pool_00");
    EXPECT_EQ(one->init_monster_appear_count, "4");
    EXPECT_EQ(one->normal_immune_type, "P");
    EXPECT_EQ(one->normal_immune_value, BigDouble(6.0));
    EXPECT_EQ(one->boss_immune_type, "A");
    EXPECT_EQ(one->boss_immune_value, BigDouble(15.0)) << "significand E exponent";
    EXPECT_EQ(one->normal_status_effect_type, "Stun");
    EXPECT_EQ(one->normal_status_effect_duration, BigDouble(1.5));
    EXPECT_EQ(one->boss_status_effect_type, "KnockBack");
    EXPECT_EQ(one->monster_attack, BigDouble(1.25));
    EXPECT_EQ(one->monster_health, BigDouble(1.5));
    EXPECT_EQ(one->reward_invention_fragment, BigDouble(10.0));
    // Floor 1 holds a list with the single entry none. That differs from a row without the key,
    // whose entry_limit has no value at all.
    EXPECT_EQ(one->entry_limit, (std::vector<Limit>{Limit::none}));
    EXPECT_EQ(InventionDungeonDataSet::getDungeonModel(12)->entry_limit, (std::vector<Limit>{Limit::patch, Limit::melee}));

    const auto three = InventionDungeonDataSet::getDungeonModel(3);
    // The three penalties are ids into the penalty rows; the first of them, 9, is the one looked
    // up next.
    EXPECT_EQ((std::vector<int>{three->penalty1, three->penalty2, three->penalty3}), (std::vector<int>{9, 15, 5}));
    const auto penalty = InventionDungeonDataSet::getPenaltyModel(9);
    ASSERT_TRUE(penalty);
    EXPECT_EQ(penalty->condition_target, "Melee");
    EXPECT_EQ(penalty->condition_type, "Only");
    EXPECT_EQ(penalty->effect_type, "Inc Stat");
    EXPECT_EQ(penalty->stat, "Inc Attack");
    // Ids 0 and 16 have no row, and the lookup answers with an empty result instead of a default
    // penalty.
    EXPECT_FALSE(InventionDungeonDataSet::getPenaltyModel(0));
    EXPECT_FALSE(InventionDungeonDataSet::getPenaltyModel(16));

    const auto goblin = InventionDungeonDataSet::getEnemyStatData("Goblin");
    ASSERT_TRUE(goblin);
    EXPECT_EQ(goblin->attack_type, "G/S");
    EXPECT_FALSE(InventionDungeonDataSet::getEnemyStatData("Sasquatch"));

    // A set without its object keeps the tables.
    EXPECT_FALSE(InventionDungeonDataSet::initModel(json{{"other", json::object()}}));
    EXPECT_EQ(InventionDungeonDataSet::getDungeonModelList().size(), 20u);
}

// The limits come from a comma list of codes. A part that can't be read keeps its place as none,
// so "1,x,9" still gives three entries, and the blank in "2, 10" does no harm. Code 11 is a number
// but no known limit, so it becomes none too. The last case gives the code as a JSON integer
// instead of a text.
TEST_F(InventionDungeonTest, EntryLimitTextsParseEachPartAndABadPartIsNone) {
    const struct {
        json value;
        std::vector<Limit> limits;
    } cases[] = {
        {"", {Limit::none}},
        {"1,x,9", {Limit::patch, Limit::none, Limit::melee}},
        {"2, 10", {Limit::publi, Limit::range}},
        {"11", {Limit::none}},
        {8, {Limit::p}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        // A fresh row for every case, so no limits are carried over from the one before.
        InventionDungeonModel row;
        row.setdata(json{{"id", 1}, {"entry_limit", c.value}});
        EXPECT_EQ(row.entry_limit, c.limits);
    }
    InventionDungeonModel none;
    none.setdata(json{{"id", 2}});
    EXPECT_FALSE(none.entry_limit) << "a row without the key has no limit";
    InventionDungeonModel bad;
    // The two fields start from different values: monster_attack from One and normal_immune_value
    // from a plain BigDouble(). Each is therefore compared with its own default after the unusable
    // input.
    bad.setdata(json{{"id", 3}, {"monster_attack", "2"}, {"normal_immune_value", "abc"}});
    EXPECT_EQ(bad.monster_attack, BigDouble::One) << "not a big number object: kept";
    EXPECT_EQ(bad.normal_immune_value, BigDouble()) << "not a number: kept";
}

TEST_F(InventionDungeonTest, PenaltyTextsFillTheirSevenValues) {
    // The texts are set here so that the expected strings don't depend on a loaded language.
    // Between them they use every slot but {3}; {0} is the condition target, {1} the condition
    // type, {2} the effect target, {4} the stat target, {5} the stat and {6} the value.
    Locale::codeDict["INVENTION_DUNGEON_PENALTY_3"] = "{0} ({1}): {2} {4} {5} {6}";
    Locale::codeDict["INVENTION_DUNGEON_PENALTY_5"] = "{1} {0} gives {2} {5} +{6}%";
    Locale::codeDict["PROMOTION_TARGET_3"] = "Patch allies";
    Locale::codeDict["PROMOTION_TARGET_6"] = "Allies in range";
    Locale::codeDict["STAT_DAMAGE"] = "Damage";
    InventionDungeonPenaltyModel p;
    // Patch and Range are shown through PROMOTION_TARGET_3 and PROMOTION_TARGET_6, and "Inc
    // Damage" through STAT_DAMAGE, while "Have" and "Ally" go into the text as they are. The key
    // 3.0 must turn into "3", without decimals, to find its text.
    p.setdata(json{{"id", 1},
                   {"condition_target", "Patch"},
                   {"condition_type", "Have"},
                   {"effect_target", "Ally"},
                   {"effect_type", "Inc Stat"},
                   {"stat_target", "Range"},
                   {"stat", "Inc Damage"},
                   {"value", 1234.5},
                   {"penalty_key", 3.0}});
    EXPECT_EQ(p.getPenalty(), "Patch allies (Have): Ally Allies in range Damage 1,234.5");
    p.penalty_key = 5;
    // None leaves slot {0} empty, which is why the expected text has two blanks in a row after
    // "Have".
    p.condition_target = "None";
    // Shown with at most two decimals: 12.345 becomes 12.35, while 1234.5 above keeps its single
    // decimal and gains a thousands comma.
    p.value = 12.345f;
    EXPECT_EQ(p.getPenalty(), "Have  gives Ally Damage +12.35%") << "no category text for None";
    p.penalty_key = 2.5f;
    EXPECT_EQ(p.getPenalty(), "INVENTION_DUNGEON_PENALTY_2.5") << "a key without a text shows the key";
}

// The key's number rises as the entries left go down: 3 left gives COST1, 1 left gives COST3 and 0
// left gives COST4. The cost is -1 both when there is no record and when, as for COST4, no price
// is found.
TEST_F(InventionDungeonTest, TheDiamondEntryPriceFollowsTheEntriesLeft) {
    // Has to come before the loop, since the first pass stores a record.
    EXPECT_EQ(InventionDungeonDataSet::getCashStartCost(), -1) << "no record yet";
    const struct {
        int left;
        const char* key;
        int cost;
    } cases[] = {
        {3, "INVENTION_DUNGEON_CASH_START_COST1", 100},
        {1, "INVENTION_DUNGEON_CASH_START_COST3", 300},
        {0, "INVENTION_DUNGEON_CASH_START_COST4", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left);
        const json record = {{"cash_start_count", c.left}};
        InventionDungeonDataSet::setPlayerInventionDungeon(&record);
        EXPECT_EQ(InventionDungeonDataSet::getCashStartCostKey(), c.key);
        EXPECT_EQ(InventionDungeonDataSet::getCashStartCost(), c.cost);
    }
}

// The login record gives 15 guardians, so members and standby add up to 15 for decks 1 and 2. For
// decks 3 and 0 both lists are empty; the guardians don't all fall back to standby.
TEST_F(InventionDungeonTest, PartyListsFollowTheDeckFlagsAndOtherDecksAreEmpty) {
    // The flags are set straight on the stored guardians, without a deploy request, so the test
    // covers the list building alone.
    for (const char* t : {"Sasquatch", "Mars"}) GuardianDataSet::getGuardian(t)->invention_party1 = true;
    GuardianDataSet::getGuardian("Fatality")->invention_party2 = true;
    const struct {
        int party;
        Names members;
        size_t standby;
    } cases[] = {{1, {"Mars", "Sasquatch"}, 13}, {2, {"Fatality"}, 14}, {3, {}, 0}, {0, {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.party);
        // Refills both lists for the given deck. The cases run in sequence without a reset, so the
        // empty deck 3 right after deck 2 also shows that the earlier members don't stay behind.
        InventionDungeonDataSet::setPartyMember(c.party);
        EXPECT_EQ(inventionDungeonTypes(InventionDungeonDataSet::partyList()), c.members);
        EXPECT_EQ(InventionDungeonDataSet::standbyList().size(), c.standby);
    }
}

TEST_F(InventionDungeonTest, PageChangePartyAndDeployFillTheRecordAndTheLists) {
    // The page reply creates the dungeon record and puts the lists in place for the current deck,
    // which is 1 here. The checks and deploys that follow build on it.
    page();
    ASSERT_TRUE(InventionDungeonDataSet::pInventionDungeon);
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->ticket_count, 5);
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->current_party, 1);
    EXPECT_TRUE(InventionDungeonDataSet::partyList().empty());
    EXPECT_EQ(InventionDungeonDataSet::standbyList().size(), 15u);
    EXPECT_EQ(events(), Names{"island_dungeon_enter"});

    deploy("Sasquatch");
    EXPECT_EQ(field("invention/InventionDungeonDeploy", "target_party"), "1");
    EXPECT_EQ(field("invention/InventionDungeonDeploy", "join_guardian_type"), "Sasquatch");
    // Sent, but empty: the guardian joins without replacing another.
    EXPECT_EQ(field("invention/InventionDungeonDeploy", "exit_guardian_type"), "");
    EXPECT_EQ(inventionDungeonTypes(InventionDungeonDataSet::partyList()), Names{"Sasquatch"});
    // The new member moves from one list to the other, so standby drops from 15 to 14.
    EXPECT_EQ(InventionDungeonDataSet::standbyList().size(), 14u);
    EXPECT_TRUE(GuardianDataSet::getGuardian("Sasquatch")->invention_party1);

    // A deploy reply naming a member again adds its type again; read back it is there once.
    server.setReply("invention/InventionDungeonDeploy",
                    {{"guardian_deploy_response",
                      {{"guardian_list", {{{"guardian_type", "Sasquatch"}, {"is_has_ally", true}, {"invention_party1", true}}}}}}});
    deploy("Sasquatch");
    // The list of types has grown to two entries, yet partyList() below gives one guardian. Code
    // that counts members has to use the latter.
    EXPECT_EQ(InventionDungeonDataSet::partyGuardianTypeList.size(), 2u);
    EXPECT_EQ(inventionDungeonTypes(InventionDungeonDataSet::partyList()), Names{"Sasquatch"});
    // Takes the fixed reply away, so that later deploys are answered by the local server itself
    // again.
    server.clearReply("invention/InventionDungeonDeploy");

    // The reply changes the record's current_party and rebuilds the party list. Sasquatch, who was
    // put in deck 1, therefore no longer shows.
    InventionDungeonLogic::changeParty(2, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("invention/InventionDungeonChangeParty", "party"), "2");
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->current_party, 2);
    EXPECT_TRUE(InventionDungeonDataSet::partyList().empty()) << "deck 2 has nobody";
}

// Both guardians join deck 1 and the same party then meets two floors, first one without a limit
// and later one that bars a guardian. The steps share the run flag, the battle id and the event
// log, so their order matters.
TEST_F(InventionDungeonTest, StartIsGuardedAndSplitsThePartyByTheFloorsLimits) {
    page();
    deploy("Sasquatch");
    deploy("Fatality");
    // While the battlefield changes outside the dungeon: refused, nothing sent.
    GameMain::isRun = false;
    // The refusal is told by the return value and a toast. A true result means the request was
    // sent, not that the start succeeded.
    EXPECT_FALSE(InventionDungeonLogic::start(1, false, nullptr));
    EXPECT_EQ(toasts, Names{"STAGE_CHANGING_TRY_LATER"});
    EXPECT_TRUE(server.receivedFor("invention/InventionDungeonStart").empty());

    int ran = 0;
    GameMain::isRun = true;
    ASSERT_TRUE(InventionDungeonLogic::start(1, false, [&] { ++ran; }));
    // The run is halted as soon as the request is sent, before the reply is in, so the story
    // battle can't go on meanwhile.
    EXPECT_FALSE(GameMain::isRun);
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(field("invention/InventionDungeonStart", "stage"), "1");
    // Flags travel as the texts "True" and "False", with a capital letter.
    EXPECT_EQ(field("invention/InventionDungeonStart", "is_dia"), "False");
    EXPECT_EQ(InventionDungeonDataSet::battle_id, 701);
    EXPECT_EQ(InventionDungeonDataSet::battle_stage, 1);
    // Floor 1 has no limit, so the whole party may fight and the ban list stays empty.
    EXPECT_EQ(inventionDungeonTypes(BattlePartyManager::noBanGuardianList), (Names{"Fatality", "Sasquatch"}));
    EXPECT_TRUE(BattlePartyManager::banGuardianList.empty());
    EXPECT_EQ(events(), (Names{"island_dungeon_enter", "island_dungeon_play"}));

    // A failed start gives the run back and runs nothing; no text is shown.
    GameMain::isRun = true;
    ASSERT_TRUE(InventionDungeonLogic::start(4, false, [&] { ++ran; }));  // floor 4 is locked
    ASSERT_TRUE(settle());
    // Still 1 from the successful start: the continuation of the failed one was not called.
    EXPECT_EQ(ran, 1);
    EXPECT_TRUE(GameMain::isRun);
    EXPECT_TRUE(alerts.empty());
    // The failed start leaves the id of the running battle alone, and the end() that follows needs
    // it.
    EXPECT_EQ(InventionDungeonDataSet::battle_id, 701);

    // Floor 1 is won before floor 2 is asked for, as a floor too far ahead is refused in the way
    // floor 4 was.
    end(true);
    // Floor 2 bars Patch guardians; a diamond start logs its purchase once.
    start(2, true);
    EXPECT_EQ(field("invention/InventionDungeonStart", "is_dia"), "True");
    // The limit splits the party instead of shrinking it: a barred guardian is moved to
    // banGuardianList and stays known to the battle.
    EXPECT_EQ(inventionDungeonTypes(BattlePartyManager::noBanGuardianList), Names{"Fatality"});
    EXPECT_EQ(inventionDungeonTypes(BattlePartyManager::banGuardianList), Names{"Sasquatch"});
    // Four starts were tried but two plays are logged, since neither the refused nor the failed
    // one counts. The purchase comes after the play of its own start.
    EXPECT_EQ(events(), (Names{"island_dungeon_enter", "island_dungeon_play", "island_dungeon_play",
                               "island_dungeon_purchase"}));
    // The mark for a diamond start is cleared once its purchase is logged; left standing, it would
    // make the next ticket start log a purchase too.
    EXPECT_FALSE(InventionDungeonLogic::isStartUseCash);
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->cash_start_count, 3) << "the start reply brings no record";
}

// One player goes through a won battle, a lost one and two sweeps. The amounts build on each
// other, so moving a step changes the numbers expected further down.
TEST_F(InventionDungeonTest, EndAndSweepStoreTheirRewardsAndRaiseTheResourceKeys) {
    page();
    deploy("Fatality");
    start(1, false);
    end(true);
    EXPECT_EQ(field("invention/InventionDungeonEnd", "battle_id"), "701");
    EXPECT_EQ(field("invention/InventionDungeonEnd", "is_win"), "True");
    EXPECT_TRUE(InventionDungeonDataSet::is_win);
    EXPECT_EQ(InventionDungeonDataSet::reward_material, 100);
    EXPECT_EQ(InventionDungeonDataSet::reward_invention_fragment, 10);
    const int invention = InventionDungeonDataSet::reward_invention;
    // The invention won is not tied to a fixed id; it just has to be there.
    ASSERT_NE(invention, 0);
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->current_stage, 1);
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->ticket_count, 4);
    // The record has taken in the 100 from the reward, so 5000 stood there before the battle.
    EXPECT_EQ(InventionDataSet::player_invention->material, 5100);
    ASSERT_TRUE(InventionDataSet::getInvention(9001));
    const int ticket = static_cast<int>(Key::resource_change_invention_dungeon_ticket);
    const int material = static_cast<int>(Key::resource_change_material);
    const int cash = static_cast<int>(Key::resource_change_cash);
    // Covers everything since SetUp, so page, deploy, start and end raise these three between them
    // and in this order.
    EXPECT_EQ(raised, (std::vector<int>{ticket, material, cash}));

    // A lost battle stores its verdict and no rewards.
    raised.clear();
    start(2, false);
    end(false);
    EXPECT_FALSE(InventionDungeonDataSet::is_win);
    // The 100 of the won battle is overwritten with 0, so an old reward can't be shown next to a
    // defeat.
    EXPECT_EQ(InventionDungeonDataSet::reward_material, 0);
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->current_stage, 1);
    // Without the ticket key this time, although material and cash are raised even with nothing
    // won.
    EXPECT_EQ(raised, (std::vector<int>{material, cash}));

    // A diamond sweep logs its purchase once; a ticket sweep after it logs none; the verdict and
    // fragments keep their values.
    InventionDungeonDataSet::reward_invention_fragment = 77;
    // Empties the log, so that events() below holds what the sweeps log and nothing from the
    // battles.
    platform::Analytics::clearCalls();
    InventionDungeonLogic::clear(1, true, nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("invention/InventionDungeonClear", "stage"), "1");
    EXPECT_EQ(field("invention/InventionDungeonClear", "is_dia"), "True");
    EXPECT_EQ(events(), Names{"island_dungeon_purchase"});
    EXPECT_EQ(InventionDungeonDataSet::reward_material, 100);
    // One of the three diamond entries is used up. With three left the price is 100, which takes
    // the cash from 3000 to 2900.
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->cash_start_count, 2);
    EXPECT_EQ(PlayerDataSet::player->cash, 2900);
    InventionDungeonLogic::clear(1, false, nullptr);
    ASSERT_TRUE(settle());
    // Still the one entry from the diamond sweep; the mark for a purchase doesn't carry over to
    // the ticket sweep.
    EXPECT_EQ(events(), Names{"island_dungeon_purchase"});
    EXPECT_FALSE(InventionDungeonDataSet::is_win);
    EXPECT_EQ(InventionDungeonDataSet::reward_invention_fragment, 77);
    // 5100 after the won battle plus 100 for each of the two sweeps; the lost battle added
    // nothing.
    EXPECT_EQ(InventionDataSet::player_invention->material, 5300);
}

// Sends five of the requests under every server fault and checks that each leaves the data as the
// page reply made it. The start is tested apart, because it also has the run flag to restore.
TEST_F(InventionDungeonTest, FaultsRunNoContinuationAndChangeNothing) {
    page();
    const struct {
        const char* action;
        // The lambdas bring calls with different arguments into one shape that takes just the
        // continuation, so a single loop can drive them all.
        std::function<void(InventionDungeonLogic::Action)> send;
    } requests[] = {
        {"invention/InventionDungeonPage", [](auto cb) { InventionDungeonLogic::startPage(cb); }},
        {"invention/InventionDungeonChangeParty", [](auto cb) { InventionDungeonLogic::changeParty(2, cb); }},
        {"invention/InventionDungeonDeploy", [](auto cb) { InventionDungeonLogic::deploy(1, "Mars", "", cb); }},
        {"invention/InventionDungeonEnd", [](auto cb) { InventionDungeonLogic::end(701, true, cb); }},
        {"invention/InventionDungeonClear", [](auto cb) { InventionDungeonLogic::clear(1, false, cb); }},
    };
    // Taken after page(), so that there is a filled record to compare with; without it, a fault
    // that left nothing would look the same as one that kept everything.
    const auto record = InventionDungeonDataSet::pInventionDungeon;
    for (const auto& r : requests) {
        for (const auto& fault : testing_support::serverFaults()) {
            SCOPED_TRACE(std::string(r.action) + " " + fault.name);
            // Set for this one action and cleared at the end of the pass, so that each pass meets
            // exactly one fault.
            fault.set(server, r.action);
            int ran = 0;
            r.send([&] { ++ran; });
            ASSERT_TRUE(settle());
            EXPECT_EQ(ran, 0);
            EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon, record);
            // Also holds after the deploy of Mars, which shows that a guardian joins the list
            // through the reply and not when the request is sent.
            EXPECT_TRUE(InventionDungeonDataSet::partyList().empty());
            EXPECT_FALSE(InventionDungeonDataSet::is_win);
            EXPECT_EQ(InventionDungeonDataSet::reward_material, 0);
            EXPECT_TRUE(raised.empty());
            server.clearReply(r.action);
        }
    }
    // The start's own failure handling, for each fault: the run is given back.
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "invention/InventionDungeonStart");
        int ran = 0;
        // Raised anew in each pass, since start() is refused without it and lowers it when it
        // sends.
        GameMain::isRun = true;
        ASSERT_TRUE(InventionDungeonLogic::start(1, false, [&] { ++ran; }));
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 0);
        EXPECT_TRUE(GameMain::isRun);
        // No start has succeeded in this test, so the id still has its first value.
        EXPECT_EQ(InventionDungeonDataSet::battle_id, 0);
        server.clearReply("invention/InventionDungeonStart");
    }
}

TEST_F(InventionDungeonTest, ARewardResultReplacesTheRecordAndRaisesTheTicketKey) {
    // No page was opened, so the record is created by the reward itself. It arrives through
    // RewardResult, not through a dungeon reply, and still raises the ticket key once.
    RewardResult::setdata(json{{"player_invention_dungeon", {{"ticket_count", 2}, {"current_party", 2}}}});
    ASSERT_TRUE(InventionDungeonDataSet::pInventionDungeon);
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->ticket_count, 2);
    EXPECT_EQ(raised, (std::vector<int>{static_cast<int>(Key::resource_change_invention_dungeon_ticket)}));
    RewardResult::setdata(json{{"player_invention_dungeon", "bad"}});
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->ticket_count, 2) << "not an object: kept";
}

// The floors' own readings as text: the limits, the effect numbers and the big numbers.
std::vector<std::string> inventionDungeonFloorReadings() {
    // Writes the significand with the six decimals of std::to_string, then the exponent: 15 is
    // held as 1.5 and 1, and becomes "1.500000e1".
    const auto big = [](const BigDouble& b) {
        return std::to_string(b.significand) + "e" + std::to_string(static_cast<int>(b.exponent));
    };
    std::vector<std::string> out;
    for (const auto& f : InventionDungeonDataSet::getDungeonModelList()) {
        std::string row = "floor " + std::to_string(f->id) + " limit";
        // A missing limit is written as the word none, and Limit::none as its number 0, so the two
        // can be told apart in the text.
        if (!f->entry_limit) row += " none";
        for (auto l : f->entry_limit.value_or(std::vector<Limit>{})) row += " " + std::to_string(static_cast<int>(l));
        // The order here fixes the order of the six numbers in the expected rows: both immunities,
        // the status duration, the fragments, then attack and health.
        for (const BigDouble* b : {&f->normal_immune_value, &f->boss_immune_value, &f->normal_status_effect_duration,
                                   &f->reward_invention_fragment, &f->monster_attack, &f->monster_health})
            row += " " + big(*b);
        out.push_back(row);
    }
    return out;
}

TEST_F(InventionDungeonTest, TheFloorsReadInPlaceGiveTheRowsTheTreeGives) {
    const auto table = testing_support::BothWays::sampleTable("invention_dungeon");
    ASSERT_TRUE(table.ok());
    // Read from the rows that SetUp loaded through nlohmann's parser; they are the yardstick for
    // the reading in place.
    const auto fromTree = inventionDungeonFloorReadings();
    ASSERT_EQ(fromTree.size(), 20u);
    // Drops those rows first, so that a reading in place that stored nothing can't pass by finding
    // them still there.
    InventionDungeonDataSet::reset();
    ASSERT_TRUE(InventionDungeonDataSet::initModel(table.inPlace()));
    const auto inPlace = inventionDungeonFloorReadings();
    EXPECT_EQ(inPlace, fromTree);
    EXPECT_EQ(inPlace[0], "floor 1 limit 0 6.000000e0 1.500000e1 1.500000e0 1.000000e1 1.250000e0 1.500000e0");
    // Index 12 is floor 13. The 21 characters end right after the last limit code, so the big
    // numbers are left out of this check.
    EXPECT_EQ(inPlace[12].substr(0, 21), "floor 13 limit 2 0 10");

    // A number where the comma list stands: an integer is its one code, a fraction no limit at all.
    const platform::json::Document numbers(R"({"invention_dungeon_model_set": {"invention_dungeon_model_list": [
        {"id": 1, "entry_limit": 4, "monster_attack": {"significand": 2, "exponent": 3}},
        {"id": 2, "entry_limit": 4.0, "normal_immune_value": 2.5}]}})");
    // No reset is needed here: the new set replaces the twenty floors, and two rows remain.
    ASSERT_TRUE(InventionDungeonDataSet::initModel(numbers.root()));
    // Floor 1 shows a significand and exponent taken over as 2.000000e3, floor 2 a plain 2.5 read
    // as a big number. Fields missing from the rows show their defaults, 1 for attack and health
    // and 0 for the rest.
    EXPECT_EQ(inventionDungeonFloorReadings(),
              (std::vector<std::string>{
                  "floor 1 limit 4 0.000000e0 0.000000e0 0.000000e0 0.000000e0 2.000000e3 1.000000e0",
                  "floor 2 limit none 2.500000e0 0.000000e0 0.000000e0 0.000000e0 1.000000e0 1.000000e0"}));
}

// The reward counts of an end or sweep reply, read in place and from the tree: a whole number past the
// int range narrows as the tree's conversion does, on both sides of the signed 64-bit end.
TEST(InventionDungeonRewardTest, RewardCountsPastTheIntRangeNarrowAlikeBothWays) {
    // The reward is kept as JSON text, so numbers too large for a signed 64-bit integer reach both
    // parsers unchanged, and a quoted one can stand beside them.
    struct Case {
        const char* reward;
        int expected;
    };
    // The low 32 bits are kept and read as signed. 3000000000 less 4294967296 is -1294967296;
    // 9223372036854775813 is 2^63 + 5 and leaves 5; 18446744073709551615 has all bits set and
    // gives -1.
    const Case cases[] = {
        {"12", 12},
        {"3000000000", -1294967296},
        {"9223372036854775807", -1},
        {"9223372036854775813", 5},
        {"18446744073709551615", -1},
        {"-9223372036854775803", 5},
        {"\"12\"", 0},  // no whole number: 0
    };
    for (const Case& c : cases) {
        const std::string reply = std::string(R"({"material_reward": )") + c.reward + R"(, "invention_reward": )" +
                                  c.reward + R"(, "is_win": true})";
        const platform::json::Document doc(reply);
        const json tree = json::parse(reply);
        // The same checks run on both sources, so a difference between the two readings shows up
        // as a failure in one of the traces.
        for (const bool inPlace : {true, false}) {
            SCOPED_TRACE(std::string(c.reward) + (inPlace ? " in place" : " from the tree"));
            const platform::json::Value body = inPlace ? doc.root() : platform::json::Value(tree);
            // 7 is none of the expected values, so a count that was not written at all would fail
            // the checks.
            InventionDungeonDataSet::reward_material = 7;
            InventionDungeonDataSet::reward_invention = 7;
            InventionDungeonDataSet::reward_invention_fragment = 7;
            InventionDungeonDataSet::afterClear(body);
            EXPECT_EQ(InventionDungeonDataSet::reward_material, c.expected);
            EXPECT_EQ(InventionDungeonDataSet::reward_invention, c.expected);
            InventionDungeonDataSet::afterEnd(body);
            EXPECT_EQ(InventionDungeonDataSet::reward_material, c.expected);
            // An end reply without fragments sets the count to 0, over the 7 from above. A sweep,
            // by contrast, leaves the count as it was.
            EXPECT_EQ(InventionDungeonDataSet::reward_invention_fragment, 0) << "not in the reply";
        }
    }
}

}  // namespace
}  // namespace game
