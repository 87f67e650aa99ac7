// The dmon tables and the player's dmons: the table load, the login and reward fills, the egg purchase
// and exchange results, the newly got dmon of a reward, and the look-ups the screens read.
#include "dmons/DmonDataSet.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/login/GameLogin.h"
#include "core/platform/PluginControl.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "stats/StatManager.h"
#include "support/SampleTables.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;

// Checks how the static DmonDataSet reads its tables and how the login, rewards, purchases and
// exchanges change the player's records. Records are built by a small helper whose default player
// id matches the player set in SetUp, because a record of another player feeds no stat sources.
// Most steps go through the store's own methods, the rest through GameLogin and RewardResult,
// which fill the same store. Ownership is judged against the stored phase, so a new dmon has to be
// judged before it is stored; several tests fix that order. Results are compared as text, as a
// count of acquire events, or as pointers to the same record.
json dmonRecord(const std::string& type, int phase, int fragment = 0, int playerId = 1001) {
    return {{"player_id", playerId}, {"dmon_type", type}, {"phase", phase}, {"fragment", fragment}};
}

// Adding the comparison counts 1 for each match. It is a running total, so a test with several
// steps compares it before and after.
int acquireEvents() {
    int n = 0;
    for (const auto& e : platform::Analytics::events()) n += e.name == "dmon_acquire";
    return n;
}

class DmonDataSetTest : public testing::Test {
  protected:
    void SetUp() override {
        // The id is the default of dmonRecord(), so these records count as the player's own unless
        // a test passes another id.
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}});
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        // Waits until no answer is pending, since acquireEvents() reads its events from the same
        // Analytics.
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
        const auto tables = server::readFile(server::GameServer::defaultDataDir() + "/model/tables/dmon.json");
        const auto login = server::readFile(server::GameServer::defaultDataDir() + "/auth/Login.json");
        ASSERT_TRUE(tables && login);
        // The samples are only kept here. Each test that needs the tables loads them itself, and
        // one checks the state before that.
        sampleTables = json::parse(*tables);
        sampleGame = json::parse(*login)["login_data"]["game_data"];
    }
    // The stored records as "type:phase:fragment", by type.
    static std::vector<std::string> stored() {
        // Phase 0 records are included, so a dmon that is held but not owned appears too, as
        // "Fatality:0:60".
        std::vector<std::string> out;
        for (const auto& d : DmonDataSet::getDmonList())
            out.push_back(d->dmon_type + ":" + std::to_string(d->phase) + ":" + std::to_string(d->fragment));
        return out;
    }

    // Keeps the component handed to PluginControl alive for the length of the test.
    std::shared_ptr<platform::GameObject> trackingObject;
    json sampleTables;
    json sampleGame;
};

TEST_F(DmonDataSetTest, TheSampleTablesLoadEveryStepWithEggsInReplyOrderAndTheConstantRow) {
    ASSERT_TRUE(DmonDataSet::initModel(sampleTables));
    EXPECT_EQ(DmonDataSet::dmon_model_dict.size(), 8u);
    ASSERT_TRUE(DmonDataSet::getDmonModel("Mars"));
    EXPECT_EQ(DmonDataSet::getDmonModel("Mars")->idx, 3);
    EXPECT_EQ(DmonDataSet::getDmonModel("Mars")->matching_guardian, "Mars");

    // The look-up takes a position in the reply's list, not an id: position 0 gives egg 1, and
    // positions 4 and -1 lie outside the four eggs.
    struct EggCase {
        int position;
        int id;  // 0: none
        int cost;
        int fragmentPrice;
    };
    for (const EggCase c : {EggCase{0, 1, 300, 50}, EggCase{1, 2, 500, 80}, EggCase{3, 4, 500, 80},
                            EggCase{4, 0, 0, 0}, EggCase{-1, 0, 0, 0}}) {
        SCOPED_TRACE(c.position);
        const auto egg = DmonDataSet::getDmonEggModel(c.position);
        // An id of 0 stands for no egg expected, and the row must stop here before the pointer is
        // used.
        if (c.id == 0) {
            EXPECT_FALSE(egg);
            continue;
        }
        ASSERT_TRUE(egg);
        EXPECT_EQ(egg->id, c.id);
        EXPECT_EQ(egg->cost, c.cost);
        EXPECT_EQ(egg->fragment_price, c.fragmentPrice);
    }
    // Keyed by the phase the dmon leaves: going from 3 to 4 costs 40. Phase 6 is the last and has
    // no row.
    ASSERT_TRUE(DmonDataSet::getDmonEvolveModel(3));
    EXPECT_EQ(DmonDataSet::getDmonEvolveModel(3)->fragment_count, 40);
    EXPECT_FALSE(DmonDataSet::getDmonEvolveModel(6));
    ASSERT_TRUE(DmonDataSet::getDmonBasicOption(4));
    EXPECT_EQ(DmonDataSet::getDmonBasicOption(4)->option_incre_rate, 0.5f);
    // Filed by id and then rank, so a miss on either key must give nothing.
    ASSERT_TRUE(DmonDataSet::getDmonSpecialOption(1, 2));
    EXPECT_EQ(DmonDataSet::getDmonSpecialOption(1, 2)->option_value_2, 5.0f);
    EXPECT_FALSE(DmonDataSet::getDmonSpecialOption(2, 2)) << "id 2 has no rank-2 row";
    EXPECT_FALSE(DmonDataSet::getDmonSpecialOption(9, 1));

    const auto constants = DmonDataSet::dmonDungeonConstModel;
    ASSERT_TRUE(constants);
    EXPECT_EQ(constants->max_ticket, 5);
    EXPECT_EQ(constants->max_cash, 3);
    EXPECT_EQ(constants->next_difficulty_open_stage, 10);
    EXPECT_EQ(constants->fragment_count_on_duplicate, 30);
    EXPECT_EQ(constants->max_daily_buy_egg_count, 10);
    EXPECT_EQ(constants->daily_adv_count, 2);
}

// Single-key tables are replaced and keep the first of a repeated key; the special options are filed in
// the rows already held; an unreadable row leaves every table as it was.
TEST_F(DmonDataSetTest, AReloadReplacesSingleKeyTablesKeepsTheFirstOfARepeatedKeyAndAnUnreadableRowKeepsAll) {
    ASSERT_TRUE(DmonDataSet::initModel(sampleTables));
    // Repeats keys in all three lists with different values, so the value that survives tells
    // which row was kept.
    const json reload = {{"dmon_model_set",
                          {{"dmon_model_list",
                            {{{"dmon_type", "Mars"}, {"idx", 30}}, {{"dmon_type", "Mars"}, {"idx", 31}}}},
                           {"dmon_evolve_model_list",
                            {{{"phase", 1}, {"fragment_count", 7}}, {{"phase", 1}, {"fragment_count", 8}}}},
                           {"dmon_special_option_model_list",
                            {{{"id", 1}, {"rank", 2}, {"option_value_1", 99}},
                             {{"id", 1}, {"rank", 3}, {"option_value_1", 98}},
                             {{"id", 1}, {"rank", 3}, {"option_value_1", 97}}}}}}};
    platform::LogCapture log;
    ASSERT_TRUE(DmonDataSet::initModel(reload));
    EXPECT_TRUE(log.contains("dmon_model_list\trepeated key, first row kept"));
    EXPECT_TRUE(log.contains("dmon_evolve_model_list\trepeated key, first row kept"));
    // Eight models shrink to one: the old rows are dropped, not merged with the new ones.
    ASSERT_EQ(DmonDataSet::dmon_model_dict.size(), 1u);
    EXPECT_EQ(DmonDataSet::getDmonModel("Mars")->idx, 30);
    EXPECT_EQ(DmonDataSet::getDmonEvolveModel(1)->fragment_count, 7);
    // The reload has no egg list, and for this kind of table a missing list empties it.
    EXPECT_TRUE(DmonDataSet::dmon_egg_model_list.empty());
    // The special options are merged instead: rank 1 stays at 10, rank 2 is overwritten with 99,
    // and rank 3 ends at 97, the later of its two rows.
    EXPECT_EQ(DmonDataSet::getDmonSpecialOption(1, 1)->option_value_1, 10.0f) << "kept from the first load";
    EXPECT_EQ(DmonDataSet::getDmonSpecialOption(1, 2)->option_value_1, 99.0f);
    EXPECT_EQ(DmonDataSet::getDmonSpecialOption(1, 3)->option_value_1, 97.0f) << "nested: the last row";
    ASSERT_TRUE(DmonDataSet::dmonDungeonConstModel) << "a set without the constant row keeps it";

    // The readable Nova row stands in a different table from the unreadable egg id. Nova must not
    // appear, so nothing may be replaced before every table has been read.
    const json bad = {{"dmon_model_set",
                       {{"dmon_model_list", {{{"dmon_type", "Nova"}}}},
                        {"dmon_egg_model_list", {{{"id", "first"}}}}}}};
    EXPECT_FALSE(DmonDataSet::initModel(bad));
    EXPECT_TRUE(DmonDataSet::getDmonModel("Mars"));
    EXPECT_FALSE(DmonDataSet::getDmonModel("Nova"));
    // A document without dmon_model_set is refused as well.
    EXPECT_FALSE(DmonDataSet::initModel(json{{"other_set", json::object()}}));
}

// The login step empties what an earlier login left (records, counters, the newly got dmon) before it
// fills; a reward's list adds to the store.
TEST_F(DmonDataSetTest, TheLoginFillsEveryPhaseAndASecondLoginStartsFromAnEmptyStore) {
    ASSERT_TRUE(DmonDataSet::initModel(sampleTables));
    GameLogin::procGameData(json{{"dmon_data", sampleGame["dmon_data"]}});
    EXPECT_EQ(stored(), (std::vector<std::string>{"Fatality:0:60", "Gale:6:200", "Goblet:2:5", "Mars:1:12",
                                                  "Quill:4:0", "Sasquatch:5:0", "Thorn:3:45"}));
    EXPECT_TRUE(StatManager::dmon_stat_data_dict.contains("Mars")) << "stat sources rebuilt";

    // Leftovers are set by hand, each different from its reset value, so that the second login can
    // be seen to clear them.
    DmonDataSet::daily_buy_egg_count = 4;
    DmonDataSet::adv_remain = 1;
    DmonDataSet::adv_refresh_at = 99;
    // Points to a record of the first login, which the next one drops from the store.
    DmonDataSet::buy_egg_dmon = DmonDataSet::getDmon("Mars");
    DmonDataSet::buy_already_have_dmon = true;
    GameLogin::procGameData(json{{"dmon_data", {{"dmon_list", {dmonRecord("Onyx", 2)}}}}});
    EXPECT_EQ(stored(), (std::vector<std::string>{"Onyx:2:0"}));
    EXPECT_EQ(DmonDataSet::daily_buy_egg_count, 0);
    EXPECT_EQ(DmonDataSet::adv_remain, 0);
    EXPECT_EQ(DmonDataSet::adv_refresh_at, 0);
    EXPECT_FALSE(DmonDataSet::buy_egg_dmon);
    EXPECT_FALSE(DmonDataSet::buy_already_have_dmon);

    // The plain fill (rewards): an empty or missing list changes nothing, a list inserts or replaces.
    for (const json& nothing : {json{{"dmon_list", json::array()}}, json::object(), json{{"dmon_list", 3}}})
        DmonDataSet::setDmonData(nothing);
    // An empty list, a missing one and a number in its place all leave the store as it was.
    EXPECT_EQ(stored(), (std::vector<std::string>{"Onyx:2:0"}));
    // The text among the records is passed over and does not stop the rest: Onyx goes from 2:0 to
    // 3:4 and Mars is added.
    DmonDataSet::setDmonData(json{{"dmon_list", {dmonRecord("Onyx", 3, 4), "bad", dmonRecord("Mars", 1)}}});
    EXPECT_EQ(stored(), (std::vector<std::string>{"Mars:1:0", "Onyx:3:4"}));
}

// Of a type a login's or a grant's list repeats, the first record is kept with its stat sources
// (logged).
TEST_F(DmonDataSetTest, ARepeatedTypeOfAListKeepsTheFirstRecord) {
    ASSERT_TRUE(DmonDataSet::initModel(sampleTables));
    // The second Mars is far stronger, so keeping the wrong one would show as "Mars:6:999".
    const json list = {dmonRecord("Mars", 1, 12), dmonRecord("Gale", 6, 200), dmonRecord("Mars", 6, 999)};
    // The store is not emptied between the passes, so the grant runs on the records the login left
    // and must give the same two.
    for (const bool login : {true, false}) {
        SCOPED_TRACE(login ? "login" : "grant");
        platform::LogCapture log;
        if (login)
            GameLogin::procGameData(json{{"dmon_data", {{"dmon_list", list}}}});
        else
            RewardResult::setdata(json{{"dmon_list", list}});
        EXPECT_EQ(stored(), (std::vector<std::string>{"Gale:6:200", "Mars:1:12"}));
        const auto* source = StatManager::dmon_stat_data_dict.find("Mars");
        ASSERT_TRUE(source);
        // Compares pointers: the stat source has to hold the very record of the store, not one
        // built from the dropped repeat.
        EXPECT_EQ((*source)->dmon, DmonDataSet::getDmon("Mars")) << "the stat source is the kept record's";
        EXPECT_TRUE(log.contains("dmon list repeats a type, the first kept\tMars"));
    }
}

// Another player's record is stored and shown but feeds no stat source.
TEST_F(DmonDataSetTest, AnotherPlayersDmonIsStoredWithoutStatSources) {
    ASSERT_TRUE(DmonDataSet::initModel(sampleTables));
    // The record belongs to player 77 while the player set in SetUp is 1001.
    DmonDataSet::setDmonData(json{{"dmon_list", {dmonRecord("Mars", 3, 0, 77)}}});
    ASSERT_TRUE(DmonDataSet::getDmon("Mars"));
    EXPECT_FALSE(StatManager::dmon_stat_data_dict.contains("Mars"));
    // A null pointer and both kinds of null JSON are ignored, so the store still holds one record
    // at the end.
    DmonDataSet::setDmon(std::shared_ptr<Dmon>());
    const json none;
    EXPECT_FALSE(DmonDataSet::setDmon(platform::json::Value()));
    EXPECT_FALSE(DmonDataSet::setDmon(none));
    EXPECT_EQ(DmonDataSet::dmon_dict.size(), 1u);
}

TEST_F(DmonDataSetTest, NewAndOwnedFollowTheStoredPhase) {
    struct Case {
        const char* name;
        int storedPhase;  // -1: none stored
        int incomingPhase;
        bool have;  // isHaveDmon of the incoming record
        bool isNew;
    };
    // Owned means stored above phase 0. New means not stored at all, or stored at 0 and arriving
    // at 1; a jump from 0 to 2 is neither owned nor new.
    const Case cases[] = {
        {"not stored, phase 1", -1, 1, false, true}, {"not stored, phase 0", -1, 0, false, true},
        {"not stored, phase 3", -1, 3, false, true}, {"stored at 0, phase 1", 0, 1, false, true},
        {"stored at 0, phase 2", 0, 2, false, false}, {"stored at 1, phase 1", 1, 1, true, false},
        {"stored at 4, phase 5", 4, 5, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own store, since a Mars left by the row before would change the
        // judgement.
        DmonDataSet::dmon_dict.clear();
        if (c.storedPhase >= 0) DmonDataSet::setDmonData(json{{"dmon_list", {dmonRecord("Mars", c.storedPhase)}}});
        Dmon incoming("Mars");
        incoming.phase = c.incomingPhase;
        // Taken after the fill above, so that only events of the two calls below are counted.
        const int before = acquireEvents();
        EXPECT_EQ(DmonDataSet::isHaveDmon(incoming), c.have);
        // The check reports the acquire event itself but stores nothing, so calling it twice for
        // one dmon would report twice.
        EXPECT_EQ(DmonDataSet::checkNewDmon(incoming), c.isNew);
        EXPECT_EQ(acquireEvents() - before, c.isNew ? 1 : 0);
        EXPECT_EQ(DmonDataSet::dmon_dict.size(), c.storedPhase >= 0 ? 1u : 0u) << "nothing stored";
    }
}

TEST_F(DmonDataSetTest, SpriteNamesTakeTheGrownFormFromPhaseFive) {
    struct Case {
        int phase;
        int frame;
        const char* name;
    };
    // The rows lie on both sides of the limit: phase 4 keeps the plain name, phase 5 gets an "A"
    // after the type.
    for (const Case c : {Case{0, 1, "MarsDemon-Idle_1"}, Case{4, 1, "MarsDemon-Idle_1"}, Case{4, 2, "MarsDemon-Idle_2"},
                         Case{5, 1, "MarsADemon-Idle_1"}, Case{6, 2, "MarsADemon-Idle_2"}}) {
        Dmon d("Mars");
        d.phase = c.phase;
        EXPECT_EQ(d.dmonSpriteName(c.frame), c.name);
        // The given phase itself counts as reached.
        EXPECT_EQ(d.isInc(4), c.phase >= 4);
    }
}

TEST_F(DmonDataSetTest, AnEggPurchaseJudgesOwnedBeforeStoringAndAReplyWithoutDmonChangesNothing) {
    ASSERT_TRUE(DmonDataSet::initModel(sampleTables));
    // One record at phase 0 and one at phase 2 give a hatched dmon and a duplicate from the same
    // starting store.
    DmonDataSet::setDmonData(json{{"dmon_list", {dmonRecord("Fatality", 0, 60), dmonRecord("Mars", 2, 0)}}});
    const json buy = {{"daily_buy_egg_Count", 3}, {"adv_remain", 1}, {"adv_refresh_at", 1700086400}};

    const json hatched = dmonRecord("Fatality", 1, 60);
    DmonDataSet::setBuyEggDmon(hatched, buy);
    ASSERT_TRUE(DmonDataSet::buy_egg_dmon);
    EXPECT_EQ(DmonDataSet::buy_egg_dmon->dmon_type, "Fatality");
    EXPECT_FALSE(DmonDataSet::buy_already_have_dmon) << "phase 0 counts as not owned";
    EXPECT_EQ(DmonDataSet::getDmon("Fatality")->phase, 1);
    // The newly got dmon is the stored object itself, so a later change to it is seen through
    // both.
    EXPECT_EQ(DmonDataSet::getDmon("Fatality"), DmonDataSet::buy_egg_dmon);
    EXPECT_TRUE(StatManager::dmon_stat_data_dict.contains("Fatality"));
    EXPECT_EQ(DmonDataSet::daily_buy_egg_count, 3);
    EXPECT_EQ(DmonDataSet::adv_remain, 1);
    EXPECT_EQ(DmonDataSet::adv_refresh_at, 1700086400);
    EXPECT_EQ(acquireEvents(), 1);

    const json duplicate = dmonRecord("Mars", 2, 30);
    // Carries one counter only, which shows that the counters are taken one by one.
    const json later = {{"daily_buy_egg_Count", 12}};
    DmonDataSet::setBuyEggDmon(duplicate, later);
    EXPECT_TRUE(DmonDataSet::buy_already_have_dmon);
    EXPECT_EQ(DmonDataSet::getDmon("Mars")->fragment, 30);
    EXPECT_EQ(DmonDataSet::daily_buy_egg_count, 12);
    EXPECT_EQ(DmonDataSet::adv_remain, 1) << "a counter the object lacks is kept";
    // Ten a day less 12 bought, so a caller has to expect a value below zero.
    EXPECT_EQ(DmonDataSet::remainDailyBuyEggCount(), -2) << "not clamped";
    EXPECT_EQ(acquireEvents(), 1);

    const auto last = DmonDataSet::buy_egg_dmon;
    // All three counters differ from the current ones, so the null dmon below would show if any of
    // them were still applied.
    const json reset = {{"daily_buy_egg_Count", 0}, {"adv_remain", 2}, {"adv_refresh_at", 5}};
    DmonDataSet::setBuyEggDmon(platform::json::Value(), reset);
    EXPECT_EQ(DmonDataSet::buy_egg_dmon, last);
    EXPECT_EQ(DmonDataSet::daily_buy_egg_count, 12);
    EXPECT_EQ(DmonDataSet::adv_remain, 1);
    EXPECT_EQ(DmonDataSet::adv_refresh_at, 1700086400);
}

TEST_F(DmonDataSetTest, TheDnaExchangeStoresThePayerThenTheHatchedDmon) {
    // No tables are loaded here; the exchange works on the records alone.
    DmonDataSet::setDmonData(json{{"dmon_list", {dmonRecord("Gale", 6, 200)}}});
    DmonDataSet::daily_buy_egg_count = 2;
    const json payer = dmonRecord("Gale", 6, 150);
    const json got = dmonRecord("Onyx", 1, 0);
    DmonDataSet::afterBuyEggDmonFragment(payer, got);
    // Gale's 200 is replaced by the 150 of the reply, so the client stores the total it is given
    // and subtracts nothing.
    EXPECT_EQ(stored(), (std::vector<std::string>{"Gale:6:150", "Onyx:1:0"}));
    EXPECT_EQ(DmonDataSet::buy_egg_dmon->dmon_type, "Onyx");
    EXPECT_FALSE(DmonDataSet::buy_already_have_dmon);
    EXPECT_EQ(DmonDataSet::daily_buy_egg_count, 2) << "no counters";
    EXPECT_EQ(acquireEvents(), 1);

    // The same dmon paying and hatched: owned already, and the hatched record is the one kept.
    const json again = dmonRecord("Gale", 6, 130);
    // The payer's 150 is stored first and the hatched record's 130 over it; the reverse order
    // would leave 150.
    DmonDataSet::afterBuyEggDmonFragment(payer, again);
    EXPECT_TRUE(DmonDataSet::buy_already_have_dmon);
    EXPECT_EQ(DmonDataSet::getDmon("Gale")->fragment, 130);
}

// Before the grant: the first of the list becomes the newly got dmon, judged against the store, and is not
// stored; the grant after it stores it and reports it once.
TEST_F(DmonDataSetTest, ARewardNamesItsFirstDmonBeforeTheGrantStoresIt) {
    DmonDataSet::setDmonData(json{{"dmon_list", {dmonRecord("Mars", 0, 10)}}});
    // Mars is held at phase 0 and arrives at 1, Onyx is not held, so both are new to this player.
    const json grant = {{"dmon_list", {dmonRecord("Mars", 1, 10), dmonRecord("Onyx", 1)}}};
    // Has to run before RewardResult::setdata(), after which Mars would be at phase 1 and judged
    // as owned.
    DmonDataSet::setBuyEggDmonFromRewardJson(&grant);
    ASSERT_TRUE(DmonDataSet::buy_egg_dmon);
    EXPECT_EQ(DmonDataSet::buy_egg_dmon->dmon_type, "Mars");
    EXPECT_FALSE(DmonDataSet::buy_already_have_dmon);
    EXPECT_EQ(DmonDataSet::getDmon("Mars")->phase, 0) << "not stored here";

    // This is the step that stores both dmons and reports them.
    RewardResult::setdata(&grant);
    EXPECT_EQ(stored(), (std::vector<std::string>{"Mars:1:10", "Onyx:1:0"}));
    EXPECT_EQ(acquireEvents(), 2) << "Mars from phase 0 and Onyx not held";
    RewardResult::setdata(&grant);
    // The same grant again finds both at phase 1, so nothing is new and the total stays at 2.
    EXPECT_EQ(acquireEvents(), 2);

    DmonDataSet::setBuyEggDmonFromRewardJson(nullptr);
    EXPECT_TRUE(DmonDataSet::buy_egg_dmon) << "none is ignored";
    // Set by hand, since it was already false and a reset would not be seen.
    DmonDataSet::buy_already_have_dmon = true;
    const json noDmons = {{"player", {{"id", 1001}}}};
    // A grant without a dmon list clears the newly got dmon, whereas the null pointer above left
    // it in place.
    DmonDataSet::setBuyEggDmonFromRewardJson(&noDmons);
    EXPECT_FALSE(DmonDataSet::buy_egg_dmon);
    EXPECT_FALSE(DmonDataSet::buy_already_have_dmon);
}

TEST_F(DmonDataSetTest, ThePageStoresTheFlagAndTheCountersAndTheEggsLeftFollowTheConstantRow) {
    // Without the constant row there is no limit to subtract from, and the result is 0.
    EXPECT_EQ(DmonDataSet::remainDailyBuyEggCount(), 0) << "before the tables load";
    ASSERT_TRUE(DmonDataSet::initModel(sampleTables));
    const json buy = {{"daily_buy_egg_Count", 4}, {"adv_remain", 2}, {"adv_refresh_at", 1700086400}};
    DmonDataSet::setDmonPage(true, buy);
    EXPECT_TRUE(DmonDataSet::is_dmon_opened);
    // Ten a day less the 4 bought.
    EXPECT_EQ(DmonDataSet::remainDailyBuyEggCount(), 6);
    EXPECT_EQ(DmonDataSet::adv_remain, 2);
    // The flag is taken even when the counters are null, and the counters then keep their values.
    DmonDataSet::setDmonPage(false, platform::json::Value());
    EXPECT_FALSE(DmonDataSet::is_dmon_opened);
    EXPECT_EQ(DmonDataSet::daily_buy_egg_count, 4);
    // Text in place of a number is logged, and the earlier 4 stays.
    const json unreadable = {{"daily_buy_egg_Count", "many"}};
    platform::LogCapture log;
    DmonDataSet::setDmonPage(true, unreadable);
    EXPECT_EQ(DmonDataSet::daily_buy_egg_count, 4);
    EXPECT_TRUE(log.contains("player_dmon_buy not read"));
}

// The rows whose reading goes past the plain fields, as text, for both readings of the tables.
std::vector<std::string> dmonOwnReadings() {
    // Turns the rows into text so that the two readings can be compared as plain lists, in the
    // order they are built here.
    std::vector<std::string> out;
    for (int difficulty = 1; difficulty <= 3; ++difficulty) {
        // A difficulty without floors gives no list, which value_or turns into an empty one, so
        // the loop is skipped.
        for (const auto& f : DmonDataSet::getDmonDungeonModelList(difficulty).value_or(
                 std::vector<std::shared_ptr<const DmonDungeonModel>>{})) {
            std::string row = "floor " + std::to_string(f->difficulty) + "-" + std::to_string(f->stage) + " limit";
            for (auto l : f->entry_limit) row += " " + std::to_string(static_cast<int>(l));
            row += " mission";
            for (int m : f->mission) row += " " + std::to_string(m);
            // std::to_string writes a floating-point count with six decimals, hence "5.000000" in
            // the expected rows.
            row += " reward " + std::string(Reward::typeName(f->reward.reward_type)) + " " +
                   std::to_string(f->reward.count) + " " + f->reward.dmon_type;
            out.push_back(row);
        }
        for (const auto& q : DmonDataSet::getDmonQuestModelList(difficulty).value_or(
                 std::vector<std::shared_ptr<const DmonQuestModel>>{}))
            out.push_back("quest " + std::to_string(q->difficulty) + "-" + std::to_string(q->star_count) + " " +
                          std::string(Reward::typeName(q->reward.reward_type)) + " " +
                          std::to_string(q->reward.count));
    }
    // Tries a range of ids and leaves out those without a mission, so gaps in the table do no
    // harm.
    for (int id = 0; id <= 10; ++id)
        if (const auto m = DmonDataSet::getMissionModel(id))
            out.push_back("mission " + std::to_string(id) + " " + std::to_string(static_cast<int>(m->mission_type)));
    return out;
}

TEST_F(DmonDataSetTest, TheTablesReadInPlaceGiveTheRowsTheTreeGives) {
    // Loads the same sample in place and from a parsed tree, using the given load, reading and
    // reset functions.
    const auto read = testing_support::BothWays::sampleTable("dmon").rowsEachWay(
        DmonDataSet::initModel, dmonOwnReadings, DmonDataSet::reset);
    ASSERT_TRUE(read.ok);
    const auto& inPlace = read.inPlace;
    // Two empty lists would be equal too, so the comparison below needs rows to mean something.
    ASSERT_FALSE(inPlace.empty());
    EXPECT_EQ(inPlace.front(), "floor 1-1 limit 0 mission 1 2 3 reward dmon_fragment 5.000000 Sasquatch");
    EXPECT_EQ(read.fromTree, inPlace);

    // A number where a comma list stands: an integer reads as its one element, a fraction as none.
    DmonDataSet::reset();
    // The first row has an integer limit and a fractional mission, the second a comma list with a
    // blank and an integer mission.
    const platform::json::Document numbers(
        R"({"dmon_model_set": {"dmon_dungeon_model_list": [
            {"difficulty": 1, "stage": 1, "entry_limit": 4, "mission": 2.0},
            {"difficulty": 1, "stage": 2, "entry_limit": "1, 3", "mission": 7}]}})");
    ASSERT_TRUE(DmonDataSet::initModel(numbers.root()));
    // The 4 is kept and the 2.0 gives an empty mission list. Neither row has a reward, so it reads
    // none, zero and an empty type, which leaves the space at the end.
    EXPECT_EQ(dmonOwnReadings(), (std::vector<std::string>{"floor 1-1 limit 4 mission reward none 0.000000 ",
                                                           "floor 1-2 limit 1 3 mission 7 reward none 0.000000 "}));
}

}  // namespace
}  // namespace game
