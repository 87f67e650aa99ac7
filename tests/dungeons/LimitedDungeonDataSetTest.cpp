// The limited dungeon's records and data set: entry, floor and product readings, the progress look-up,
// the refill clock, page intakes with and without lists, point sums, the party lists and look-ups.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Routine.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using nlohmann::json;
using platform::Clock;
using Names = std::vector<std::string>;
using Limit = ZUtil::EntryLimitType;

// Feeds hand-written server replies to the limited dungeon's static data set and checks what it
// then holds. The tests share one pattern: build json, pass it to a setter or an after-call, then
// read the static members or the look-ups. Entries, floors, products and the player's record are
// stored separately, so a reply may replace one and leave another. Refill tests also step a fixed
// clock, which starts at this instant, so refresh times are written as offsets from it.
constexpr int64_t kLimitedSetNow = 1'800'000'000;

// The refill tests rely on the two limited maxima here: 5 tickets and 3 diamond starts. The Goblin
// row serves the monster look-up at the end of the floor test.
json ldConstSet() {
    return {{"dungeon_model_set",
             {{"dungeon_const_model",
               {{"max_ticket_count", 10}, {"ticket_tick", 1800}, {"max_limited_ticket_count", 5},
                {"max_limited_cash_start_count", 3}}},
              {"dungeon_enemy_stat_data_model_list",
               json::array({{{"guardian_type", "Goblin"}, {"attack", 20}, {"health", 200}}})}}}};
}

// Builds the smallest floor these tests use, without factors or effects, which still has to be
// readable. The pool id follows the floor number, so floor 2 gets "boss_02".
json ldFloor(int idx, int floor, int point) {
    return {{"set_idx", idx}, {"floor", floor}, {"point", point}, {"monster_pool_id", "boss_0" + std::to_string(floor)}};
}

// Party 0 writes no party flag at all instead of a false one. In a deploy reply that absence is
// what takes a guardian out of the party.
json ldGuardian(const std::string& type, int party, bool owned = true) {
    json g = {{"guardian_type", type}, {"is_has_ally", owned}};
    if (party > 0) g["limited_party" + std::to_string(party)] = true;
    return g;
}

class LimitedDungeonDataSetTest : public testing::Test {
  protected:
    void SetUp() override {
        Reward::initType();
        // The local clock and the server time start at the same instant, so an offset such as
        // kLimitedSetNow + 4 lies exactly four seconds ahead.
        Clock::setFixed(static_cast<double>(kLimitedSetNow));
        TimeControl::setServerTime(kLimitedSetNow);
        // A fatal failure in SetUp makes googletest skip the test body, so no test runs without
        // the ticket maxima.
        ASSERT_TRUE(DungeonDataSet::initModel(ldConstSet()));
    }
    // Takes the json by value because the setter wants a pointer: the parameter gives a braced
    // literal an address for the length of the call.
    static void record(json fields) { LimitedDungeonDataSet::setPlayerLimitedDungeon(&fields); }
    // Dereferences the stored record, so one must have been set before. Going through the static
    // on each call means a test sees the current record even after it was replaced.
    static const PlayerLimitedDungeon& pld() { return *LimitedDungeonDataSet::playerLimitedDungeon; }
    // Keeps the order of the list, so comparing the names also checks the order of the guardians.
    static Names types(const LimitedDungeonDataSet::GuardianList& list) {
        Names out;
        for (const auto& g : list) out.push_back(g->guardian_type);
        return out;
    }
    // Moves the clock before stepping the frame, so the routines run in that frame already see the
    // new time. Two seconds are eight steps of 0.25, a fraction that binary doubles hold exactly,
    // so no drift builds up.
    void runSeconds(int seconds) {
        for (int i = 0; i < seconds * 4; ++i) {
            Clock::advance(0.25);
            platform::FrameLoop::step(0.25);
        }
    }
    // googletest builds a new fixture for each test, so the ticks started on this host begin with
    // a fresh one.
    platform::RoutineHost host;
};

TEST_F(LimitedDungeonDataSetTest, EntriesReadTheirGroupsAndNamesAndTheCurrentLanguagesName) {
    LimitedDungeonInfo info;
    info.setdata(json{{"set_idx", 2},
                      {"target_guardian", "Mars"},
                      {"enter_group", "patch, CHEAT,bogus"},
                      {"english", "Iron Halls"},
                      {"korean", "강철의 전당"},
                      {"chinese_simplified", "钢铁大厅"}});
    EXPECT_EQ(info.set_idx, 2);
    EXPECT_EQ(info.target_guardian, "Mars");
    // Groups are trimmed and matched without regard to case, so " CHEAT" reads as cheat. An
    // unknown name becomes none and keeps its place, so the list still has three members.
    EXPECT_EQ(info.enter_group_arr, (std::vector<Limit>{Limit::patch, Limit::cheat, Limit::none}));
    EXPECT_EQ(info.nameDic.size(), 3u);
    // German and ChineseTraditional have no column in the row. They give an empty name, with no
    // fallback to English or to the other Chinese script.
    const struct {
        Language language;
        std::string name;
    } cases[] = {{Language::English, "Iron Halls"},
                 {Language::Korean, "강철의 전당"},
                 {Language::ChineseSimplified, "钢铁大厅"},
                 {Language::German, ""},
                 {Language::ChineseTraditional, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(languageName(c.language));
        Locale::setCurLocaleLang(c.language);
        EXPECT_EQ(info.getName(), c.name);
    }
    // The language is global state and the loop leaves it at ChineseTraditional, so it is set back
    // for whatever runs next.
    Locale::setCurLocaleLang(Language::English);
    EXPECT_EQ(LimitedDungeonInfo::nameKeys().size(), 14u);

    // A row without language columns is valid: the name table just stays empty.
    LimitedDungeonInfo plain;
    plain.setdata(json{{"set_idx", 1}, {"enter_group", "star3"}});
    EXPECT_EQ(plain.enter_group_arr, (std::vector<Limit>{Limit::star3}));
    EXPECT_TRUE(plain.nameDic.empty());
}

TEST_F(LimitedDungeonDataSetTest, FloorsReadTheirFactorsAndEffectTextAndAnUnreadableFloorIsLeftOut) {
    // Mixes the forms a floor row may use: plain numbers, numbers written as strings, and
    // significand with exponent. Entry 3 comes first in the reply, ahead of the floors of entry 1.
    const json row = {{"set_idx", 3},
                      {"floor", 4},
                      {"point", 90},
                      {"monster_pool_id", "boss_23"},
                      {"init_monster_appear_count", "2"},
                      {"monster_attack", {{"significand", 1.5}, {"exponent", 1}}},
                      {"monster_health", {{"significand", 2.0}, {"exponent", 0}}},
                      {"normal_immune_type", "P"},
                      {"normal_immune_value", "10"},
                      {"normal_status_effect_type", "Slow"},
                      {"normal_status_effect_chance", "25"},
                      {"normal_status_effect_value", "0.5"},
                      {"normal_status_effect_duration", "2"},
                      {"boss_immune_type", "A"},
                      {"boss_immune_value", "30"},
                      {"boss_status_effect_type", "Stun"},
                      {"boss_status_effect_chance", "20"},
                      {"boss_status_effect_value", "0"},
                      {"boss_status_effect_duration", "1.5"}};
    // Floor 3 of entry 1 carries "ten" where a number belongs. The whole floor is dropped and
    // logged, while its neighbours are still stored.
    const json floors = json::array({row, ldFloor(1, 1, 10), ldFloor(1, 2, 20),
                                     {{"set_idx", 1}, {"floor", 3}, {"normal_immune_value", "ten"}}});
    platform::LogCapture log;
    LimitedDungeonDataSet::setLimitedDungeonFloor(floors);
    EXPECT_TRUE(log.contains("not read"));
    const auto f = LimitedDungeonDataSet::getLimitedDungeonFloor(3, 4);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->point, 90);
    EXPECT_EQ(f->monster_pool_id, "boss_23");
    // The count stays a string, unlike the immune and effect values below, which become BigDouble.
    EXPECT_EQ(f->init_monster_appear_count, "2");
    // The value is significand times ten to the exponent: 1.5 with exponent 1 gives 15, and 2.0
    // with exponent 0 stays 2.
    EXPECT_EQ(f->monster_attack, BigDouble(15.0));
    EXPECT_EQ(f->monster_health, BigDouble(2.0));
    EXPECT_EQ(f->normal_immune_type, "P");
    EXPECT_EQ(f->normal_immune_value, BigDouble(10.0));
    EXPECT_EQ(f->normal_status_effect_type, "Slow");
    EXPECT_EQ(f->normal_status_effect_chance, BigDouble(25.0));
    EXPECT_EQ(f->normal_status_effect_value, BigDouble(0.5));
    EXPECT_EQ(f->normal_status_effect_duration, BigDouble(2.0));
    EXPECT_EQ(f->boss_immune_type, "A");
    EXPECT_EQ(f->boss_immune_value, BigDouble(30.0));
    EXPECT_EQ(f->boss_status_effect_type, "Stun");
    EXPECT_EQ(f->boss_status_effect_chance, BigDouble(20.0));
    EXPECT_EQ(f->boss_status_effect_duration, BigDouble(1.5));

    // Look-ups: the entry's floors in reply order, none for a missing entry or floor.
    const auto list = LimitedDungeonDataSet::getLimitedDungeonFloorList(1);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 2u) << "the unreadable floor 3 is left out";
    EXPECT_EQ((*list)[0]->floor, 1);
    EXPECT_EQ((*list)[1]->floor, 2);
    // An entry without floors gives no list at all, not an empty one, so callers must test the
    // result before using it.
    EXPECT_FALSE(LimitedDungeonDataSet::getLimitedDungeonFloorList(2));
    EXPECT_FALSE(LimitedDungeonDataSet::getLimitedDungeonFloor(1, 3));
    EXPECT_FALSE(LimitedDungeonDataSet::getLimitedDungeonFloor(5, 1));
    // A floor names its entry once the entries are known.
    EXPECT_FALSE(f->getLimitedDungeonInfo());
    // f was fetched before any entry was stored. It finds its entry afterwards because the look-up
    // runs at the time of the call, so floors and entries may arrive in either order.
    const json infos = json::array({{{"set_idx", 3}, {"target_guardian", "Fatality"}}});
    LimitedDungeonDataSet::setLimitedDungeonInfo(infos);
    ASSERT_TRUE(f->getLimitedDungeonInfo());
    EXPECT_EQ(f->getLimitedDungeonInfo()->target_guardian, "Fatality");

    // The daily dungeons' monster rows.
    EXPECT_TRUE(LimitedDungeonDataSet::getEnemyStatDataModel("Goblin"));
    // Goblin comes from the constants loaded in SetUp through DungeonDataSet, not from a limited
    // dungeon reply; a type without a row gives nothing.
    EXPECT_FALSE(LimitedDungeonDataSet::getEnemyStatDataModel("Dragon"));
}

TEST_F(LimitedDungeonDataSetTest, ProductsReadTheirRewardCodeAndAnUnreadableCodeIsLeftOut) {
    // Ids 3, 4 and 5 fail on an unknown prefix, a missing amount and a missing reward. Id 6 has
    // neither reward_count nor is_repeat and is still kept, so those two are optional.
    const json products = json::array({
        {{"id", 1}, {"point", 100}, {"reward_count", 0}, {"is_repeat", false}, {"reward", "DIA_100"}},
        {{"id", 2}, {"point", 200}, {"reward_count", 3}, {"is_repeat", true}, {"reward", "FLA_1500"}},
        {{"id", 3}, {"point", 300}, {"reward", "XYZ_1"}},
        {{"id", 4}, {"point", 400}, {"reward", "DIA"}},
        {{"id", 5}, {"point", 500}},
        {{"id", 6}, {"point", 600}, {"reward", "GUA_Mars"}},
    });
    // The capture has to exist before the setter runs, or the message about the dropped rows would
    // be missed.
    platform::LogCapture log;
    LimitedDungeonDataSet::setLimitedDungeonProduct(products);
    const auto& list = LimitedDungeonDataSet::getLimitedDungeonProductList();
    // Six rows less three leaves ids 1, 2 and 6 in reply order. The size check is fatal because
    // the lines below index the list.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_TRUE(log.contains("left out"));
    EXPECT_EQ(list[0]->id, 1);
    // The part before the underscore picks the type and the rest is its amount: "DIA_100" is cash
    // with count 100. For "GUA_Mars" the rest is a guardian type instead.
    EXPECT_EQ(list[0]->reward.reward_type, Reward::Type::cash);
    EXPECT_EQ(list[0]->reward.count, 100);
    EXPECT_FALSE(list[0]->is_repeat);
    EXPECT_EQ(list[1]->reward.reward_type, Reward::Type::flask);
    EXPECT_EQ(list[1]->reward.count, 1500);
    EXPECT_EQ(list[1]->reward_count, 3);
    EXPECT_TRUE(list[1]->is_repeat);
    EXPECT_EQ(list[2]->id, 6);
    EXPECT_EQ(list[2]->reward.guardian_type, "Mars");

    // A shop view without products empties the list.
    LimitedDungeonDataSet::setLimitedDungeonProduct({});
    EXPECT_TRUE(LimitedDungeonDataSet::getLimitedDungeonProductList().empty());
}

TEST_F(LimitedDungeonDataSetTest, TheProgressOfEachEntryAndZeroOutsideOneToSix) {
    // The six values all differ, so a look-up that reads the wrong floor field cannot pass by
    // chance.
    record({{"floor1", 3}, {"floor2", 5}, {"floor3", 7}, {"floor4", 2}, {"floor5", 9}, {"floor6", 10}});
    const int expected[] = {0, 3, 5, 7, 2, 9, 10, 0, 0};
    for (int idx = 0; idx <= 7; ++idx) {
        SCOPED_TRACE(idx);
        EXPECT_EQ(pld().getFloor(idx), expected[idx]);
    }
    // Checked apart from the loop, since -1 could not index the expected array.
    EXPECT_EQ(pld().getFloor(-1), 0);
}

TEST_F(LimitedDungeonDataSetTest, TheRefillBringsTicketsAndDiamondStartsToTheirMaximaAtOnce) {
    // The tick generator gets its host first, then init creates the timer, and only then can a
    // callback be attached to it.
    TickGenerator::init(host);
    LimitedDungeonDataSet::init();
    int ticks = 0;
    LimitedDungeonDataSet::ticketTimer->setTickCallback([&] { ++ticks; });
    // Below the maximum with the refill past: full within a second, then stopped.
    record({{"ticket_count", 2}, {"cash_start_count", 0}, {"refresh_at", kLimitedSetNow - 10}});
    // Storing the record is what starts the timer: 2 tickets are below the maximum of 5 and a
    // refill time is present.
    EXPECT_TRUE(LimitedDungeonDataSet::ticketTimer->is_tick);
    runSeconds(1);
    // The refill sets the maximum in one go, 2 to 5, and does not add tickets one by one. The
    // diamond starts go from 0 to 3 in the same step.
    EXPECT_EQ(pld().ticket_count, 5);
    EXPECT_EQ(pld().cash_start_count, 3);
    EXPECT_FALSE(LimitedDungeonDataSet::ticketTimer->is_tick);
    EXPECT_GE(ticks, 1) << "the screen's tick shows the full count";

    // The refill waits for its time, then fills on the tick that reaches it.
    record({{"ticket_count", 1}, {"cash_start_count", 1}, {"refresh_at", kLimitedSetNow + 4}});
    // One second has already passed since kLimitedSetNow, so these two bring the clock to +3,
    // still short of the refill at +4.
    runSeconds(2);
    EXPECT_EQ(pld().ticket_count, 1);
    EXPECT_TRUE(LimitedDungeonDataSet::ticketTimer->is_tick);
    // Passes +4 on the way to +5, so the refill falls within this run and the timer stops after
    // it.
    runSeconds(2);
    EXPECT_EQ(pld().ticket_count, 5);
    EXPECT_EQ(pld().cash_start_count, 3);
    EXPECT_FALSE(LimitedDungeonDataSet::ticketTimer->is_tick);
}

TEST_F(LimitedDungeonDataSetTest, TheTimerStaysStoppedAtTheMaximumAndWithoutARefillTime) {
    TickGenerator::init(host);
    // At 5 or above the past refill time is ignored: 7 is not cut down to 5, and the diamond
    // starts stay at 1 although their maximum is 3. With 2 tickets, a refresh time of 0 or below
    // counts as missing and is logged.
    const struct {
        int tickets;
        int64_t refresh_at;
        bool logged;
    } cases[] = {{5, kLimitedSetNow - 10, false}, {7, kLimitedSetNow - 10, false}, {2, 0, true}, {2, -5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tickets);
        // Made anew in each round, so a message logged for one case cannot satisfy the check of
        // the next.
        platform::LogCapture log;
        record({{"ticket_count", c.tickets}, {"cash_start_count", 1}, {"refresh_at", c.refresh_at}});
        runSeconds(3);
        EXPECT_EQ(pld().ticket_count, c.tickets);
        EXPECT_EQ(pld().cash_start_count, 1);
        // The timer exists here without a call to init, since storing a record is enough to create
        // it. The check is fatal because the next line dereferences it.
        ASSERT_TRUE(LimitedDungeonDataSet::ticketTimer);
        EXPECT_FALSE(LimitedDungeonDataSet::ticketTimer->is_tick);
        EXPECT_EQ(log.contains("without a refill time"), c.logged);
    }
}

TEST_F(LimitedDungeonDataSetTest, ASecondPageWithoutListsKeepsEntriesAndFloorsAndReplacesTheRest) {
    const json player = {{"ticket_count", 5}, {"point", 40}};
    const json event = {{"id", 3}, {"start_date", 100}, {"dungeon_end_date", 200}, {"target_guardian_bonus", 50}};
    const json infos = json::array({{{"set_idx", 2}, {"english", "Two"}}, {{"set_idx", 1}, {"english", "One"}}});
    const json floors = json::array({ldFloor(1, 1, 10), ldFloor(2, 1, 20), ldFloor(2, 2, 35)});
    // Needs a data set that no page or record has touched yet, since these members are static; the
    // first page then sets up the timer.
    EXPECT_FALSE(LimitedDungeonDataSet::onInit);
    EXPECT_FALSE(LimitedDungeonDataSet::ticketTimer);
    LimitedDungeonDataSet::afterPage(player, event, infos, floors, true);
    EXPECT_TRUE(LimitedDungeonDataSet::onInit);
    EXPECT_TRUE(LimitedDungeonDataSet::ticketTimer);
    EXPECT_TRUE(LimitedDungeonDataSet::isRewardAval);
    EXPECT_EQ(LimitedDungeonDataSet::limitedDungeon->target_guardian_bonus, 50);
    const auto order = LimitedDungeonDataSet::getLimitedDungeonInfoList();
    // Entry 2 precedes entry 1 in the reply, so a list sorted by set_idx would fail here.
    ASSERT_EQ(order.size(), 2u);
    EXPECT_EQ(order[0]->set_idx, 2) << "reply order";
    EXPECT_EQ(order[1]->set_idx, 1);

    const json player2 = {{"ticket_count", 4}, {"point", 90}};
    const json event2 = {{"id", 3}, {"start_date", 100}, {"dungeon_end_date", 300}};
    // Empty list arguments mean the lists were not sent, so entries and floors stay. This differs
    // from the product setter, which empties its list when given the same argument.
    LimitedDungeonDataSet::afterPage(player2, event2, {}, {}, false);
    EXPECT_EQ(pld().point, 90);
    EXPECT_EQ(LimitedDungeonDataSet::limitedDungeon->dungeon_end_date, 300);
    EXPECT_FALSE(LimitedDungeonDataSet::isRewardAval);
    EXPECT_EQ(LimitedDungeonDataSet::getLimitedDungeonInfoList().size(), 2u);
    // Fatal, because the next line dereferences the list it looks up.
    ASSERT_TRUE(LimitedDungeonDataSet::getLimitedDungeonFloorList(2));
    EXPECT_EQ(LimitedDungeonDataSet::getLimitedDungeonFloorList(2)->size(), 2u);

    // A reply without the records keeps them.
    LimitedDungeonDataSet::afterPage({}, {}, {}, {}, false);
    EXPECT_EQ(pld().point, 90);
    EXPECT_EQ(LimitedDungeonDataSet::limitedDungeon->dungeon_end_date, 300);
}

TEST_F(LimitedDungeonDataSetTest, BattleEndAndSweepSumTheirBonusesAndStoreTheRecords) {
    const json player = {{"id", 9}, {"cash", 70}};
    const json record1 = {{"ticket_count", 4}, {"point", 160}, {"floor1", 1}};
    // The first number is the base reward and stays apart; the two bonuses are added together, 50
    // + 100 = 150.
    LimitedDungeonDataSet::afterEnd(true, 10, 50, 100, true, player, record1);
    EXPECT_TRUE(LimitedDungeonDataSet::is_win);
    EXPECT_EQ(LimitedDungeonDataSet::getRewardPoint, 10);
    EXPECT_EQ(LimitedDungeonDataSet::getAddRewardPoint, 150);
    EXPECT_TRUE(LimitedDungeonDataSet::isRewardAval);
    // The two records go to different owners: the player's to PlayerDataSet, the dungeon progress
    // to this data set.
    EXPECT_EQ(PlayerDataSet::player->cash, 70);
    EXPECT_EQ(pld().point, 160);

    const json record2 = {{"ticket_count", 3}, {"point", 170}, {"floor1", 1}};
    // A sweep has a single bonus and replaces the earlier sums: the added points fall from 150 to
    // 0 instead of growing.
    LimitedDungeonDataSet::AfterClear(10, 0, {}, record2, false);
    EXPECT_EQ(LimitedDungeonDataSet::getRewardPoint, 10);
    EXPECT_EQ(LimitedDungeonDataSet::getAddRewardPoint, 0);
    EXPECT_FALSE(LimitedDungeonDataSet::isRewardAval);
    EXPECT_EQ(pld().ticket_count, 3);
    // The true left by the battle above is still there, so is_win describes the last battle end
    // and not the last reply.
    EXPECT_TRUE(LimitedDungeonDataSet::is_win) << "a sweep has no verdict";

    LimitedDungeonDataSet::afterStart(812);
    EXPECT_EQ(LimitedDungeonDataSet::battleId, 812);
}

TEST_F(LimitedDungeonDataSetTest, PartiesFollowTheEntrysFlagAndDeployRepliesMoveGuardians) {
    // Four guardians are owned. Eli is not, and appears in neither list despite the flag for entry
    // 1.
    GuardianDataSet::setGuardianData(
        json{{"guardian_list", json::array({ldGuardian("Ava", 1), ldGuardian("Bo", 2), ldGuardian("Cy", 1),
                                            ldGuardian("Dee", 0), ldGuardian("Eli", 1, false)})}},
        false);
    // Party and standby together make up the four owned guardians for each index. For 0 and 7,
    // which have no flag, the party is empty and the four stand by, just as for entry 3 that
    // nobody has joined.
    const struct {
        int idx;
        Names party;
        size_t standby;
    } cases[] = {{1, {"Ava", "Cy"}, 2}, {2, {"Bo"}, 3}, {3, {}, 4}, {0, {}, 4}, {7, {}, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.idx);
        LimitedDungeonDataSet::setParty(c.idx);
        EXPECT_EQ(types(LimitedDungeonDataSet::partyList()), c.party);
        EXPECT_EQ(LimitedDungeonDataSet::standbyList().size(), c.standby);
    }

    // The loop ended on index 7 with an empty party, so entry 1 has to be chosen again before
    // guardians are moved.
    LimitedDungeonDataSet::setParty(1);
    // Dee joins entry 1, Ava leaves it: Dee at the end of the party's types, read back in base order.
    const json moves = json::array({ldGuardian("Dee", 1), ldGuardian("Ava", 0)});
    LimitedDungeonDataSet::afterDeploy(1, moves);
    // Ava is taken out and Dee appended, which turns Ava, Cy into Cy, Dee. Standby changes the
    // same way, from Bo, Dee to Bo, Ava.
    EXPECT_EQ(LimitedDungeonDataSet::partyGTypeList, (Names{"Cy", "Dee"}));
    EXPECT_EQ(LimitedDungeonDataSet::standbyGTypeList, (Names{"Bo", "Ava"}));
    EXPECT_EQ(LimitedDungeonDataSet::standbyList().size(), 2u);
    // The reply also updates the guardian's own record, not just the two name lists.
    EXPECT_TRUE(GuardianDataSet::getGuardian("Dee")->limited_party1);
    // The same reply read for another entry puts both in standby.
    LimitedDungeonDataSet::afterDeploy(2, moves);
    // Neither guardian in the reply carries the flag for entry 2, so Dee leaves the party as well.
    // The index passed in decides which flag is read.
    EXPECT_EQ(LimitedDungeonDataSet::partyGTypeList, (Names{"Cy"}));
    // Without a list nothing moves.
    LimitedDungeonDataSet::afterDeploy(1, {});
    EXPECT_EQ(LimitedDungeonDataSet::partyGTypeList, (Names{"Cy"}));
}

}  // namespace
}  // namespace game
