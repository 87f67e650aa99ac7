// The arena and tower records by their edge cases, the party lists, the season tests, the login steps
// and the reward-result members.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameServer.h"
#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "core/login/GameLogin.h"
#include "core/platform/NotiControl.h"
#include "core/time/TimeControl.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Clock.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "player/StoryDataSet.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

// An unreadable file gives a null json rather than an error, so a wrong path shows up later as
// failed expectations. Text that is not JSON makes parse throw.
json recordsDataJson(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

// The callers dereference the result without a check, so j must be an object that T can be built
// from.
template <class T>
std::shared_ptr<T> read(const json& j) {
    return Bean::makeBean<T>(platform::json::Value(j));
}

Names recordTypes(const std::vector<std::shared_ptr<Guardian>>& list) {
    Names out;
    for (const auto& g : list) out.push_back(g->guardian_type);
    return out;
}

// The data sets keep their state in static members, which nothing here clears after a test. SetUp
// renews just the reward types and the two clocks, so each test puts in place the guardians,
// season or constants it reads.
class ArenaRecordsTest : public testing::Test {
  protected:
    // The device clock and the server clock both start at this second, so an offset such as kNow +
    // 120 is exact and no result depends on when the tests run.
    static constexpr int64_t kNow = 1'800'000'000;
    void SetUp() override {
        Reward::initType();
        platform::Clock::setFixed(static_cast<double>(kNow));
        TimeControl::updateVar = false;
        TimeControl::setServerTime(kNow);
    }
    // Owned guardians a to e, and x not owned; flags set by the caller.
    static void guardians(const json& extra) {
        // The caller's entries are merged over the defaults, so they win where both name a key.
        // {"a": {"arena_party": true}} gives an owned guardian a in the arena party, while a type
        // outside the six is ignored.
        json list = json::array();
        for (const char* t : {"a", "b", "c", "d", "e", "x"}) {
            json g = {{"guardian_type", t}, {"is_has_ally", std::string(t) != "x"}};
            if (extra.contains(t)) g.update(extra[t]);
            list.push_back(g);
        }
        GuardianDataSet::setGuardianList(platform::json::Value(list), false);
    }
    // Sorts a copy, for the checks where membership matters and the order of a list does not.
    static Names sorted(Names n) {
        std::sort(n.begin(), n.end());
        return n;
    }
};

TEST_F(ArenaRecordsTest, ReceivedRewardIdsAreReadInTextOrderSkippingPiecesThatAreNoWholeNumber) {
    struct Case {
        json value;
        std::optional<std::vector<int32_t>> ids;
        bool logged;
    };
    // An empty text means no list at all and logs nothing, but an empty piece between two commas
    // counts as a bad piece: "3,,5" gives 3 and 5 with a log line. A fraction is dropped, not
    // rounded, so "2.5,4" leaves just 4.
    const Case cases[] = {
        {"3,5", std::vector<int32_t>{3, 5}, false},
        {"", std::nullopt, false},
        {json(), std::nullopt, false},
        {"7", std::vector<int32_t>{7}, false},
        {"3,x,5", std::vector<int32_t>{3, 5}, true},
        {"3,,5", std::vector<int32_t>{3, 5}, true},
        {"2.5,4", std::vector<int32_t>{4}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        platform::LogCapture log;
        json j = {{"score", 10}};
        // The null case leaves the key out, so it tests a record without the member and not one
        // with a null value.
        if (!c.value.is_null()) j["recved_season_battle_count_reward"] = c.value;
        const auto r = read<PlayerArena>(j);
        EXPECT_EQ(r->get_reward_arr, c.ids);
        EXPECT_EQ(log.contains("no whole number"), c.logged);
        // A bad piece costs only itself: the other members of the record are still read.
        EXPECT_EQ(r->score, 10);
    }
}

TEST_F(ArenaRecordsTest, SlotsAreKeptInCountryOrderAndAMissingOneIsNotCleared) {
    // Without the member the dictionary stays empty, and asking for a country must then answer
    // false instead of failing on the lookup.
    const auto none = read<PlayerArena>({{"score", 1}});
    EXPECT_TRUE(none->arena_slot_dict.empty());
    EXPECT_FALSE(none->isCountryCleared(PlayerArena::Country::US));
    // Three of the eight countries are sent, and the json object itself keeps its keys sorted as
    // Korea, Mexico, US. The expected order can therefore come only from the record, which also
    // fills in the five countries not sent as not cleared.
    const auto some = read<PlayerArena>({{"arena_slot", {{"Mexico", true}, {"US", false}, {"Korea", true}}}});
    ASSERT_EQ(some->arena_slot_dict.size(), 8u);
    Names order;
    for (const auto& [country, cleared] : some->arena_slot_dict) order.push_back(PlayerArena::countryName(country));
    EXPECT_EQ(order, (Names{"US", "UK", "Spain", "Russia", "China", "Korea", "Japan", "Mexico"}));
    EXPECT_TRUE(some->isCountryCleared(PlayerArena::Country::Mexico));
    EXPECT_TRUE(some->isCountryCleared(PlayerArena::Country::Korea));
    EXPECT_FALSE(some->isCountryCleared(PlayerArena::Country::Japan));
}

TEST_F(ArenaRecordsTest, SeasonStatesReadByNameInAnyCaseAndOtherwiseAsRunning) {
    using A = ArenaSeason::SeasonState;
    using T = TowerSeason::SeasonState;
    // Both season types read the same texts, so one table serves the two enums. An unknown name, a
    // missing state and a number written as text all fall back to running.
    const struct {
        json state;
        A arena;
        T tower;
    } cases[] = {
        {"running", A::running, T::running},     {"RUNNING", A::running, T::running},
        {"Calculating", A::calculating, T::calculating}, {"done", A::done, T::done},
        {"bogus", A::running, T::running},       {json(), A::running, T::running},
        {"3", A::running, T::running},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state.dump());
        json j = {{"id", 2}};
        if (!c.state.is_null()) j["state"] = c.state;
        EXPECT_EQ(read<ArenaSeason>(j)->state, c.arena);
        EXPECT_EQ(read<TowerSeason>(j)->state, c.tower);
    }
}

TEST_F(ArenaRecordsTest, SeasonsCloseByStateOrByTheServerClockAndWithoutASeason) {
    const int64_t now = kNow;
    // The device clock runs an hour behind the server's.
    TimeControl::updateVar = false;
    // The fixture's fixed device clock stays at now while the server moves to now + 3600. An end
    // at now + 1800 is then still ahead for the device and already past for the server, which
    // tells the two clocks apart.
    TimeControl::setServerTime(now + 3600);
    // An end equal to the server's time already counts as closed. The waiting row has an hour left
    // and is closed all the same, so the name has to be read as a state of its own: an unknown
    // name would read as running and leave the season open.
    const struct {
        const char* state;
        int64_t end;
        bool closed;
    } cases[] = {
        {"running", now + 7200, false},
        {"running", now + 1800, true},  // passed on the server's clock, not on the device's
        {"running", now + 3600, true},
        {"calculating", now + 7200, true},
        {"waiting", now + 7200, true},
    };
    // Checked before the loop sets the first season, since these two lines need both data sets
    // without one.
    EXPECT_TRUE(ArenaDataSet::isSeasonClosed());
    EXPECT_TRUE(TowerDataSet::isSeasonClosed());
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.state) + " " + std::to_string(c.end - now));
        // The two records name their end differently, end_at for the arena and close_at for the
        // tower. With the wrong key the end time would not be read.
        ArenaDataSet::setArenaSeason(json{{"state", c.state}, {"end_at", c.end}});
        TowerDataSet::setTowerSeason(json{{"state", c.state}, {"close_at", c.end}});
        EXPECT_EQ(ArenaDataSet::isSeasonClosed(), c.closed);
        EXPECT_EQ(TowerDataSet::isSeasonClosed(), c.closed);
    }
}

TEST_F(ArenaRecordsTest, ArenaPartiesLeaveOutGuardiansNotOwnedAndADeployMovesOneInOneStep) {
    // The guardian x carries the party flag but is not owned, so it must appear neither in the
    // party nor among those standing by.
    guardians({{"a", {{"arena_party", true}}}, {"c", {{"arena_party", true}}}, {"x", {{"arena_party", true}}}});
    ArenaDataSet::setPartyList();
    EXPECT_EQ(sorted(recordTypes(ArenaDataSet::partyList())), (Names{"a", "c"}));
    EXPECT_EQ(sorted(recordTypes(ArenaDataSet::standbyList())), (Names{"b", "d", "e"}));
    // A deploy reply lists just the guardians that changed, and one without the flag leaves the
    // party. Here c goes out and d comes in with the same call, so the party a, c becomes a, d and
    // the standby list b, d, e becomes b, c, e.
    ArenaDataSet::setAfterDeployParty(json::array(
        {{{"guardian_type", "c"}, {"is_has_ally", true}}, {{"guardian_type", "d"}, {"is_has_ally", true}, {"arena_party", true}}}));
    EXPECT_EQ(sorted(recordTypes(ArenaDataSet::partyList())), (Names{"a", "d"}));
    EXPECT_EQ(sorted(recordTypes(ArenaDataSet::standbyList())), (Names{"b", "c", "e"}));
    // A repeated deploy of one guardian never lists it twice.
    ArenaDataSet::setAfterDeployParty(json::array({{{"guardian_type", "d"}, {"is_has_ally", true}, {"arena_party", true}}}));
    EXPECT_EQ(sorted(recordTypes(ArenaDataSet::partyList())), (Names{"a", "d"}));
    // A record replaced splits the parties again.
    ArenaDataSet::setPlayerArena(json{{"score", 5}});
    EXPECT_EQ(ArenaDataSet::partyGuardianTypeList.size(), 2u);
    ArenaDataSet::setPlayerArena(json());
    EXPECT_EQ(ArenaDataSet::getPlayerArena()->score, 5) << "no object changes nothing";
}

TEST_F(ArenaRecordsTest, AGuardianDeployedIntoTheArenaPartyTwiceLeavesItWithOneDeployOut) {
    guardians({{"a", {{"arena_party", true}}}});
    ArenaDataSet::setPartyList();
    const json in = json::array({{{"guardian_type", "c"}, {"is_has_ally", true}, {"arena_party", true}}});
    ArenaDataSet::setAfterDeployParty(in);
    ArenaDataSet::setAfterDeployParty(in);
    // Compared unsorted: a newcomer goes to the end of the list, and the second deploy of c adds
    // nothing.
    EXPECT_EQ(ArenaDataSet::partyGuardianTypeList, (Names{"a", "c"}));
    // Had c been listed twice, taking it out once would leave the other entry in the party, and c
    // would stand in both lists.
    ArenaDataSet::setAfterDeployParty(json::array({{{"guardian_type", "c"}, {"is_has_ally", true}}}));
    EXPECT_EQ(sorted(recordTypes(ArenaDataSet::partyList())), (Names{"a"}));
    EXPECT_EQ(sorted(recordTypes(ArenaDataSet::standbyList())), (Names{"b", "c", "d", "e"}));
}

TEST_F(ArenaRecordsTest, TowerPartiesFollowTheActivePartysFlags) {
    // Each tower party has its own flag, tower_one for party 1 and tower_two for party 2. A
    // guardian flagged for the other party counts as standing by, which is why a is on the standby
    // list while party 2 is active.
    guardians({{"a", {{"tower_one", true}}}, {"b", {{"tower_two", true}}}, {"c", {{"tower_two", true}}},
               {"x", {{"tower_two", true}}}});
    TowerDataSet::setCurrentParty(2);
    EXPECT_EQ(sorted(recordTypes(TowerDataSet::partyList())), (Names{"b", "c"}));
    EXPECT_EQ(sorted(recordTypes(TowerDataSet::standbyList())), (Names{"a", "d", "e"}));
    TowerDataSet::setCurrentParty(1);
    EXPECT_EQ(recordTypes(TowerDataSet::partyList()), Names{"a"});
    // Party 0 has no flag to follow, so both lists are empty; the owned guardians are not moved to
    // the standby list.
    TowerDataSet::setCurrentParty(0);
    EXPECT_TRUE(TowerDataSet::partyList().empty());
    EXPECT_TRUE(TowerDataSet::standbyList().empty());
}

TEST_F(ArenaRecordsTest, AFloorRowsCountReplacesItsRewardsUnlessMinusOneOrAbsent) {
    // The amount first comes from the reward text, so HON_10 holds 10. A count of 3 replaces it,
    // while -1 or no count leaves the 10 in place.
    const struct {
        json row;
        double count;
    } cases[] = {
        {{{"stage", 1}, {"reward", "HON_10"}, {"count", -1}}, 10},
        {{{"stage", 1}, {"reward", "HON_10"}, {"count", 3}}, 3},
        {{{"stage", 1}, {"reward", "HON_10"}}, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row.dump());
        const auto row = read<TowerModel>(c.row);
        ASSERT_TRUE(row->reward);
        EXPECT_EQ(row->reward->count, c.count);
    }
    // A reward text that cannot be read leaves the reward null, and the count must not be written
    // into it.
    EXPECT_FALSE(read<TowerModel>({{"stage", 1}, {"reward", "bad"}, {"count", 3}})->reward);
    // An absent big number reads as 1, with a line.
    platform::LogCapture log;
    const auto row = read<TowerModel>(
        {{"stage", 4}, {"reward", "DIA_5"}, {"monster_health", {{"significand", 2.5}, {"exponent", 1.0}}}});
    EXPECT_EQ(row->monster_attack, BigDouble::One);
    // The value is the significand times ten to the exponent: 2.5 times 10 is 25.
    EXPECT_EQ(row->monster_health, BigDouble(25.0));
    EXPECT_TRUE(log.contains("monster_attack"));
}

TEST_F(ArenaRecordsTest, TheTicketsFullTimeCountsTheMissingTicketsAfterTheNextOne) {
    auto constants = std::make_shared<TowerConstModel>();
    constants->max_ticket = 5;
    constants->ticket_tick = 600;
    // The PlayerTower records below hold just a ticket count and the time of the next ticket. The
    // limit and the tick length come from these shared constants, which must be set before
    // getMaxTicketTick is called.
    TowerDataSet::tower_const_model = constants;
    const int64_t now = kNow;
    // With 3 of 5 tickets two are missing: the first comes in 120 s and the other a full tick of
    // 600 s later, 720 in all. At or above the limit the answer is 0, and so it is when the next
    // ticket's time has passed, even with tickets missing.
    const struct {
        int tickets;
        int64_t next;
        int full;
    } cases[] = {{3, now + 120, 720}, {4, now + 120, 120}, {5, now + 120, 0}, {7, now + 120, 0}, {3, now - 10, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tickets);
        PlayerTower t;
        t.ticket_count = c.tickets;
        t.ticket_update_at = c.next;
        EXPECT_EQ(t.getMaxTicketTick(), c.full);
    }
}

TEST_F(ArenaRecordsTest, SeasonRewardRowsHoldTheirRanges) {
    TowerDataSet::initModel(platform::json::Value(json{
        {"tower_model_set",
         {{"tower_season_reward_model_list",
           json::array({{{"id", 1}, {"type", 2}, {"min_value", 10}, {"max_value", 20}, {"reward", 100}},
                        {{"id", 2}, {"type", 1}, {"min_value", 4}, {"max_value", 10}, {"reward", 300}}})}}}}));
    using T = TowerSeasonRewardModel::Type;
    // A percentage row leaves out its minimum and takes in its maximum, so 10 finds nothing while
    // 10.5 and 20 find row 1. A rank row takes in both ends and drops the fraction first: 10.9
    // counts as 10 and matches, 3.9 counts as 3 and does not.
    const struct {
        T type;
        float value;
        int id;  // 0: none
    } cases[] = {{T::percentage, 20, 1}, {T::percentage, 10, 0}, {T::percentage, 10.5f, 1},
                 {T::rank, 4, 2},        {T::rank, 10, 2},       {T::rank, 4.9f, 2},
                 {T::rank, 10.9f, 2},    {T::rank, 3.9f, 0},     {T::rank, 11, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const auto row = TowerDataSet::getSeasonRewardModel(c.type, c.value);
        EXPECT_EQ(row ? row->id : 0, c.id);
    }
}

TEST_F(ArenaRecordsTest, TheLoginHandsTheTowerKeysAndBothPartiesToTheDataSets) {
    const json login = recordsDataJson("auth/Login.json");
    GameLogin::gameLoginLoaded(platform::json::Value(login));
    EXPECT_EQ(TowerDataSet::login_best_floor, 4);
    EXPECT_EQ(TowerDataSet::login_deck, 1);
    ASSERT_TRUE(TowerDataSet::player_tower);
    EXPECT_EQ(TowerDataSet::player_tower->floor, 3);
    EXPECT_EQ(TowerDataSet::player_tower->tower_bonus, BigDouble(1.05));
    // Mars stands in this party and in the arena party below, so the two memberships are
    // independent of each other.
    EXPECT_EQ(sorted(TowerDataSet::partyGuardianTypeList), (Names{"Gale", "Mars", "Onyx", "Pebble", "Quill"}));
    EXPECT_EQ(sorted(ArenaDataSet::partyGuardianTypeList), (Names{"Fatality", "Goblet", "Mars", "Sasquatch", "Thorn"}));
    // A login step that found no handler is counted in unhandled under its name, so a count of 0
    // shows that the step was carried out.
    for (const char* step : {"ArenaDataSet.setPartyList", "TowerDataSet.login_deck", "TowerDataSet.setCurrentParty",
                             "TowerDataSet.setTowerData"}) {
        EXPECT_EQ(GameLogin::unhandled.count(step), 0u) << step;
    }
    // The guide quests read the parties' sizes and the record's best floor.
    EXPECT_EQ(TowerDataSet::bestFloor(), 4);
    // The tickets-full notification reads the record: full tickets need none.
    EXPECT_EQ(TowerDataSet::player_tower->getMaxTicketTick(), 0);
}

TEST_F(ArenaRecordsTest, ARewardResultReplacesTheArenaAndTowerRecords) {
    // The test itself calls neither setPartyList nor setCurrentParty. The party lists checked at
    // the end must come from the reward result, with current_party 2 choosing the tower_two flag.
    guardians({{"b", {{"arena_party", true}, {"tower_two", true}}}});
    RewardResult::setdata(platform::json::Value(json{
        {"player_arena", {{"score", 1500}, {"league_id", 7}}},
        {"tower_data", {{"player_tower", {{"floor", 9}, {"current_party", 2}, {"tower_bonus", {{"significand", 1.2}, {"exponent", 0}}}}}}}}));
    ASSERT_TRUE(ArenaDataSet::player_arena);
    EXPECT_EQ(ArenaDataSet::player_arena->score, 1500);
    EXPECT_EQ(ArenaDataSet::partyGuardianTypeList, Names{"b"});
    ASSERT_TRUE(TowerDataSet::player_tower);
    EXPECT_EQ(TowerDataSet::player_tower->floor, 9);
    EXPECT_EQ(TowerDataSet::partyGuardianTypeList, Names{"b"});
}

}  // namespace
}  // namespace game
