// The weekday dungeons' tables, the player's record and its parties, the ticket clock, the weekday,
// the stage positions and the equipment chances.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "battle/BattlePartyManager.h"
#include "core/platform/NotiControl.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "shell/data/ModelControl.h"
#include "support/SampleTables.h"

namespace game {
namespace {

using nlohmann::json;
using platform::Clock;
using Names = std::vector<std::string>;

// Both clocks start each test at this moment, so every ticket and page time in the tests is
// written as an offset from it.
constexpr int64_t kDungeonSetNow = 1'800'000'000;

// A big number as the tables carry it, worth s times ten to the power e: big(2, 1) loads as 20 and
// big(1.5, 0) as 1.5.
json big(double s, double e) { return {{"significand", s}, {"exponent", e}}; }

// One stage row. The reward has exponent 2, so the default 1 loads as 100 and a reward of 4 as
// 400. Rows differ only in dungeon, stage, pool and reward; the pool name is what the tests use to
// tell which row they got.
json stageRow(const std::string& dungeon, int stage, const std::string& pool, double reward = 1) {
    return {{"dungeon", dungeon},
            {"stage", stage},
            {"monster_pool_id", pool},
            {"init_monster_appear_count", 2},
            {"monster_attack", big(1.5, 0)},
            {"monster_health", big(2, 1)},
            {"boss_immune_type", "P"},
            {"boss_immune_value", 30},
            {"normal_status_effect_value", 0.5},
            {"reward_amount", big(reward, 2)},
            {"adventure_exp", 7}};
}

// A small but complete table set. Its last stage row repeats HungryBird stage 2 with another pool
// and reward, after a LastFantasy row, so a load must find the earlier row again instead of
// comparing neighbours. Several expected values below depend on these numbers, above all the cap
// of 10 tickets and the period of 1800 seconds.
json tableSet() {
    json levels = json::array();
    // The weights 1, 1 and 2 add up to 4, which makes three stars 2/4, or 50 percent, and one star
    // 25 percent.
    levels.push_back({{"adventure_level", 1}, {"accum_exp", 0}, {"one_star_equip_chance", 1},
                      {"two_star_equip_chance", 1}, {"three_star_equip_chance", 2}});
    levels.push_back({{"adventure_level", 2}, {"accum_exp", 100}});  // every weight 0
    // The shots are one comma-separated string here; the load must split it into the list 3, 4.
    json enemy = {{"guardian_type", "Goblin"}, {"shot_obj", "3,4"}, {"attack", 20}, {"health", 200}};
    return {{"dungeon_model_set",
             {{"dungeon_const_model",
               {{"max_ticket_count", 10}, {"ticket_tick", 1800}, {"ticket_use", 1}, {"cash_start_count", 5},
                {"ticket_use_advanced", 2}, {"cash_start_count_advanced", 3}, {"daily_adv_count", 3}}},
              {"dungeon_level_model_list", levels},
              {"dungeon_setting_model_list",
               json::array({{{"dungeon_name", "LastFantasy"}, {"enter_day", "2,5"}, {"disabled_group", "Cheat"}},
                            {{"dungeon_name", "HungryBird"}, {"enter_day", "1,4"}, {"disabled_group", "patch"}}})},
              {"dungeon_enemy_stat_data_model_list", json::array({enemy})},
              {"dungeon_stage_model_list",
               json::array({stageRow("HungryBird", 1, "p1"), stageRow("HungryBird", 2, "p2"),
                            stageRow("HungryBird", 3, "p3"), stageRow("LastFantasy", 1, "q1"),
                            stageRow("HungryBird", 2, "p2-later", 4)})}}}};
}

// The two flags are independent: a guardian can be in both parties, in one or in neither. With
// owned false it must appear in no list, whatever its flags.
json guardian(const std::string& type, bool one, bool two, bool owned = true) {
    return {{"guardian_type", type}, {"is_has_ally", owned}, {"dungeon_one", one}, {"dungeon_two", two}};
}

// The data sets are static and outlive a single test, while gtest builds a new fixture for each
// one. SetUp therefore loads tables and guardians again, but it sets no player record: a test that
// reads parties or tickets calls record first.
class DungeonDataSetTest : public testing::Test {
  protected:
    // The four owned guardians cover every combination of the two party flags. Eli has both flags
    // set but isn't owned, so a split that forgot to check ownership would show Eli in the
    // expected lists. One test also calls this in its loop to undo stored changes.
    void SetUp() override {
        Clock::setFixed(static_cast<double>(kDungeonSetNow));
        TimeControl::setServerTime(kDungeonSetNow);
        ASSERT_TRUE(DungeonDataSet::initModel(tableSet()));
        GuardianDataSet::setGuardianData(
            json{{"guardian_list", json::array({guardian("Ava", true, false), guardian("Bo", false, true),
                                                guardian("Cy", true, true), guardian("Dee", false, false),
                                                guardian("Eli", true, true, false)})}},
            false);
    }
    // Gives the data set a player record. This also splits the guardians by current_party and
    // decides whether the ticket clock runs, so the guardians and tables must be loaded before it.
    static void record(json fields) { DungeonDataSet::setPlayerDungeon(fields); }
    // Reduces a list to its type names in order, so a comparison checks the order as well as the
    // members.
    static Names types(const DungeonDataSet::GuardianList& list) {
        Names out;
        for (const auto& g : list) out.push_back(g->guardian_type);
        return out;
    }
    // An unknown dungeon has a null list and gives no names here. To tell a missing dungeon from
    // an empty one, check getDungeonStageList itself.
    static Names pools(const std::string& dungeon) {
        Names out;
        if (auto list = DungeonDataSet::getDungeonStageList(dungeon))
            for (const auto& row : *list) out.push_back(row->monster_pool_id);
        return out;
    }
    // Moves time in quarter seconds. The clock and the frame loop are separate and need the same
    // amount; the clock goes first so that the code run by the frame already sees the new time.
    void runSeconds(int seconds) {
        for (int i = 0; i < seconds * 4; ++i) {
            Clock::advance(0.25);
            platform::FrameLoop::step(0.25);
        }
    }
    // Host for the tick routines, new for each test. Tests that need the ticket clock to run pass
    // it to TickGenerator::init before their first record.
    platform::RoutineHost host;
};

// The fifth stage row takes over the place of the second, giving p1, p2-later, p3 and not a fourth
// entry at the end. Settings keep the table's order too, with LastFantasy first.
TEST_F(DungeonDataSetTest, TheTablesLoadInTableOrderWithARepeatedStageReplacedInItsPlace) {
    ASSERT_TRUE(DungeonDataSet::dungeon_const_model);
    EXPECT_EQ(DungeonDataSet::dungeon_const_model->ticket_use_advanced, 2);
    EXPECT_EQ(DungeonDataSet::dungeon_const_model->daily_adv_count, 3);
    Names settings;
    for (const auto& s : DungeonDataSet::getDungeonSettingList()) settings.push_back(s->dungeon_name);
    EXPECT_EQ(settings, (Names{"LastFantasy", "HungryBird"}));
    EXPECT_EQ(pools("HungryBird"), (Names{"p1", "p2-later", "p3"}));
    EXPECT_FALSE(DungeonDataSet::getDungeonStageList("DragonGuest"));
    EXPECT_FALSE(DungeonDataSet::getDungeonSetting("Nowhere"));

    // Stages 1 to 3 sit at positions 1 to 3 here, so position and stage number agree; the next
    // test separates them.
    const auto later = DungeonDataSet::getDungeonStageModel("HungryBird", 2);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->monster_pool_id, "p2-later");
    EXPECT_EQ(later->reward_amount, BigDouble(400.0));
    EXPECT_EQ(later->monster_health, BigDouble(20.0));
    EXPECT_EQ(later->boss_immune_type, "P");
    EXPECT_EQ(later->boss_immune_value, BigDouble(30.0));
    EXPECT_EQ(later->normal_status_effect_value, BigDouble(0.5));
    EXPECT_EQ(later->adventure_exp, 7);
    // The stat computation's look-up by number sees the same row.
    EXPECT_EQ(DungeonDataSet::dungeon_stage_model_dict["HungryBird"].byNumber(2), later);

    const auto enemy = DungeonDataSet::dungeon_enemy_stat_data_model_dict.at("Goblin");
    EXPECT_EQ(enemy->shot_list, (std::vector<int32_t>{3, 4})) << "derived fields set";
}

TEST_F(DungeonDataSetTest, AStageIsLookedUpByItsPositionAndNoneOutsideTheList) {
    // Stage numbers 5, 9 at positions 1, 2.
    DungeonDataSet::dungeon_stage_model_dict.clear();
    // Numbers with gaps make the two meanings differ: position 2 is stage 9, while 5 is a valid
    // stage number but no position, so asking for 5 must find nothing.
    json rows = json::array({stageRow("DragonGuest", 5, "five"), stageRow("DragonGuest", 9, "nine")});
    ASSERT_TRUE(DungeonDataSet::initModel(
        json{{"dungeon_model_set", {{"dungeon_const_model", json::object()}, {"dungeon_stage_model_list", rows}}}}));
    const struct {
        int position;
        const char* pool;  // "" for none
    } cases[] = {{1, "five"}, {2, "nine"}, {0, ""}, {3, ""}, {5, ""}, {-1, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        const auto row = DungeonDataSet::getDungeonStageModel("DragonGuest", c.position);
        EXPECT_EQ(row ? row->monster_pool_id : "", c.pool);
    }
    EXPECT_FALSE(DungeonDataSet::getDungeonStageModel("Nowhere", 1));
    EXPECT_EQ(DungeonDataSet::getDungeonStageCount("DragonGuest"), 2);
}

// Party 1 goes by dungeon_one and party 2 by dungeon_two, and owned guardians without the flag
// stand by. For a party number other than 1 or 2, both lists stay empty; the guardians don't all
// fall to standby.
TEST_F(DungeonDataSetTest, ARecordSplitsThePartiesByItsPartyFlag) {
    const struct {
        int party;
        Names party_list;
        Names standby;
    } cases[] = {
        {1, {"Ava", "Cy"}, {"Bo", "Dee"}},
        {2, {"Bo", "Cy"}, {"Ava", "Dee"}},
        {0, {}, {}},
        {3, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.party);
        record({{"current_party", c.party}});
        EXPECT_EQ(types(DungeonDataSet::partyList()), c.party_list);
        EXPECT_EQ(types(DungeonDataSet::standbyList()), c.standby);
    }
}

// A deployed guardian is taken out of its old list and added at the end of the new one: Ava, first
// in party 1, ends up last in standby after Bo and Dee. Under party 0 the lists stay empty.
TEST_F(DungeonDataSetTest, ADeploymentMovesEachGuardianByTheFlagOfTheCurrentParty) {
    const struct {
        int party;
        json guardian;
        Names party_list;
        Names standby;
    } cases[] = {
        {1, guardian("Dee", true, false), {"Ava", "Cy", "Dee"}, {"Bo"}},
        {1, guardian("Ava", false, true), {"Cy"}, {"Bo", "Dee", "Ava"}},
        // Party 2 reads dungeon_two: a guardian with only dungeon_one set stands by.
        {2, guardian("Cy", true, false), {"Bo"}, {"Ava", "Dee", "Cy"}},
        {0, guardian("Dee", true, true), {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.guardian.dump());
        // The split before, with every guardian as loaded.
        SetUp();
        // Must follow SetUp, since the split reads the flags the guardians hold at this moment. A
        // deployment stores its flags, so without the reload each case would start from the result
        // of the one before.
        record({{"current_party", c.party}});
        DungeonDataSet::setAfterDeployParty(json::array({c.guardian}));
        EXPECT_EQ(DungeonDataSet::partyGuardianTypeList, c.party_list);
        EXPECT_EQ(DungeonDataSet::standbyGuardianTypeList, c.standby);
        // The flags are stored in the guardian data as well as applied to the lists, even in the
        // case of party 0, where no list changes.
        EXPECT_EQ(GuardianDataSet::getGuardian(c.guardian["guardian_type"])->dungeon_one,
                  c.guardian["dungeon_one"].get<bool>())
            << "stored";
    }
}

// The start takes the party from the current record, so the record has to be set first. Ava and Cy
// reach the battle in party order.
TEST_F(DungeonDataSetTest, AStartSplitsThePartyByTheDungeonsBannedGroup) {
    record({{"current_party", 1}});
    DungeonDataSet::afterStartDungeon(77, "HungryBird");
    EXPECT_EQ(DungeonDataSet::battle_id, 77);
    EXPECT_EQ(types(BattlePartyManager::totalGuardianList), (Names{"Ava", "Cy"}));
}

// Only 7 changes, to 0; 1, 3 and 6 stay as they are. The level repeats the weekday merely to show
// that each page's record replaces the previous one.
TEST_F(DungeonDataSetTest, TheServerWeekdaySevenIsSunday) {
    const struct {
        int weekday;
        int today;
    } cases[] = {{7, 0}, {3, 3}, {1, 1}, {6, 6}};
    for (const auto& c : cases) {
        json pd = {{"current_party", 1}, {"level", c.weekday}};
        DungeonDataSet::afterPage(pd, c.weekday, kDungeonSetNow + 600);
        EXPECT_EQ(DungeonDataSet::today, c.today);
        EXPECT_EQ(DungeonDataSet::nextDayAt, kDungeonSetNow + 600);
        EXPECT_EQ(DungeonDataSet::player_dungeon->level, c.weekday);
    }
    // A page without a record keeps the one held.
    DungeonDataSet::afterPage({}, 2, 0);
    // Level 6 comes from the last case of the loop.
    EXPECT_EQ(DungeonDataSet::player_dungeon->level, 6);
}

TEST_F(DungeonDataSetTest, TheTicketClockBringsOneOverdueTicketPerSecondUpToTheCap) {
    TickGenerator::init(host);
    // Count 5 of 10, the next ticket three ticks overdue.
    record({{"current_party", 1}, {"ticket_count", 5}, {"ticket_update_at", kDungeonSetNow - 3 * 1800 + 100}});
    int ticks = 0;
    DungeonDataSet::remainTimer->setTickCallback([&] { ++ticks; });
    runSeconds(1);
    EXPECT_EQ(DungeonDataSet::player_dungeon->ticket_count, 6);
    runSeconds(2);
    EXPECT_EQ(DungeonDataSet::player_dungeon->ticket_count, 8);
    runSeconds(5);
    EXPECT_EQ(DungeonDataSet::player_dungeon->ticket_count, 8) << "the next one is due in the future";
    EXPECT_EQ(DungeonDataSet::player_dungeon->ticket_update_at, kDungeonSetNow + 100);
    EXPECT_TRUE(DungeonDataSet::remainTimer->is_tick);
    // The callback runs on every tick, also when no ticket is due: three tickets but at least
    // eight ticks in eight seconds.
    EXPECT_GE(ticks, 8);

    // Two ticks from the cap, the clock stops there.
    record({{"current_party", 1}, {"ticket_count", 9}, {"ticket_update_at", kDungeonSetNow - 3 * 1800}});
    // The first second brings the count from 9 to 10. Being 5400 seconds overdue would cover three
    // tickets, so it's the cap and not the due time that ends the growth.
    runSeconds(4);
    EXPECT_EQ(DungeonDataSet::player_dungeon->ticket_count, 10);
    EXPECT_FALSE(DungeonDataSet::remainTimer->is_tick);
}

// Counts of 12 and 10 have an overdue ticket but are at or above the cap, so nothing grows and a
// surplus isn't cut back to 10. A count of 4 has room, but a next time of 0 or less means there is
// none, and that is logged.
TEST_F(DungeonDataSetTest, TheClockStaysStoppedAboveTheCapAndWithoutANextTicketTime) {
    TickGenerator::init(host);
    const struct {
        int count;
        int64_t update_at;
        bool logged;
    } cases[] = {{12, kDungeonSetNow - 1800, false}, {10, kDungeonSetNow - 1800, false}, {4, 0, true}, {4, -5, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        // A new capture for each case, opened before the record, keeps a message of one case from
        // counting for another.
        platform::LogCapture log;
        record({{"current_party", 1}, {"ticket_count", c.count}, {"ticket_update_at", c.update_at}});
        runSeconds(3);
        EXPECT_EQ(DungeonDataSet::player_dungeon->ticket_count, c.count);
        EXPECT_FALSE(DungeonDataSet::remainTimer->is_tick);
        EXPECT_EQ(log.contains("the clock stops"), c.logged);
    }
}

// A ticket period of 0 or less grows no ticket, however overdue the next one is, and gives no time to
// full tickets; the table load logs it.
TEST_F(DungeonDataSetTest, ATicketTickOfZeroOrLessGrowsNoTicket) {
    // A ticket moves the next due time on by the period. With 0 that time would stand still and
    // with -1800 it would go back, so an overdue ticket would come every second until the cap.
    TickGenerator::init(host);
    for (const int tick : {0, -1800}) {
        SCOPED_TRACE(tick);
        json set = tableSet();
        set["dungeon_model_set"]["dungeon_const_model"]["ticket_tick"] = tick;
        platform::LogCapture log;
        ASSERT_TRUE(DungeonDataSet::initModel(set));
        EXPECT_TRUE(log.contains("ticket_tick not positive: no ticket grows"));
        // Overdue, due right now and due later: none may change the count or the due time.
        for (const int64_t dueIn : {-3 * 1800, 0, 600}) {
            SCOPED_TRACE(dueIn);
            record({{"current_party", 1}, {"ticket_count", 5}, {"ticket_update_at", kDungeonSetNow + dueIn}});
            runSeconds(4);
            EXPECT_EQ(DungeonDataSet::player_dungeon->ticket_count, 5);
            EXPECT_EQ(DungeonDataSet::player_dungeon->ticket_update_at, kDungeonSetNow + dueIn);
            EXPECT_FALSE(DungeonDataSet::remainTimer->is_tick);
            // With a period of 1800, five tickets and the next due in 600 seconds would give 600 +
            // 4 * 1800 = 7800.
            EXPECT_EQ(DungeonDataSet::player_dungeon->getMaxTicketTick(), 0);
        }
    }
}

// The next ticket takes the remaining seconds and each further one a full period: from 7 to 10 is
// 600 + 2 * 1800 = 4200, from 9 just 600. A full count, or a next time that isn't in the future,
// gives 0. No frame runs in between, so the clock can't change the count before it is read.
TEST_F(DungeonDataSetTest, TheTimeToFullTickets) {
    const struct {
        int count;
        int64_t in;  // seconds to the next ticket
        int expected;
    } cases[] = {{7, 600, 4200}, {9, 600, 600}, {10, 600, 0}, {12, 600, 0}, {7, 0, 0}, {7, -30, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        record({{"current_party", 1}, {"ticket_count", c.count}, {"ticket_update_at", kDungeonSetNow + c.in}});
        EXPECT_EQ(DungeonDataSet::player_dungeon->getMaxTicketTick(), c.expected);
    }
}

// A star's percentage is its weight over the sum of the level's weights. Stars 0, 4 and 10 have no
// weight, level 2 has a sum of 0 and level 9 has no row; each must give 0 and not a division by
// zero or a read past the end.
TEST_F(DungeonDataSetTest, TheEquipmentChanceOfAStar) {
    const struct {
        int level;
        int star;
        float percent;
    } cases[] = {{1, 3, 50.0f}, {1, 1, 25.0f}, {1, 4, 0.0f}, {1, 0, 0.0f}, {1, 10, 0.0f}, {2, 1, 0.0f}, {9, 1, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + std::to_string(c.star));
        EXPECT_FLOAT_EQ(DungeonDataSet::getDungeonLevelEquipProb(c.level, c.star), c.percent);
    }
    // The index is the star number, so slot 0 is a filler and the ten slots end at star 9.
    EXPECT_EQ(DungeonDataSet::getDungeonLevelEquipProb(1), (std::vector<int32_t>{0, 1, 1, 2, 0, 0, 0, 0, 0, 0}));
}

// Each dungeon name maps to its own field of the record. An unknown name gives 0 and a log
// message, and the two look-ups, by name and by setting, word that message differently.
TEST_F(DungeonDataSetTest, BestStagesByDungeonNameAndZeroForOthers) {
    record({{"current_party", 1}, {"hungry_bird_stage", 4}, {"cracked_history_stage", 2}});
    platform::LogCapture log;
    EXPECT_EQ(DungeonDataSet::getDungeonLastStage("HungryBird"), 4);
    EXPECT_EQ(DungeonDataSet::getDungeonLastStage("CrackedHistory"), 2);
    EXPECT_EQ(DungeonDataSet::getDungeonLastStage("Nowhere"), 0);
    EXPECT_TRUE(log.contains("This dungeon doesn't exist. dungeon is Nowhere"));
    DungeonSettingModel other;
    other.dungeon_name = "Elsewhere";
    EXPECT_EQ(DungeonDataSet::getDungeonCurrentFloor(other), 0);
    EXPECT_TRUE(log.contains("This stage doesn't exist. Stage name is Elsewhere"));
}

TEST_F(DungeonDataSetTest, RewardsAndTheLastEndAreKeptUntilTheNextThatCarriesThem) {
    const json reward = {{"reward_type", "feather"}, {"count", 250}, {"piece_id", 0}};
    DungeonDataSet::setAfterReward(reward, BigDouble(3.0), 40, true);
    EXPECT_EQ(DungeonDataSet::reward.count, 250);
    EXPECT_TRUE(DungeonDataSet::is_win);
    // An empty reward leaves the held one alone, but the experience and the win flag are
    // overwritten by every call.
    DungeonDataSet::setAfterReward({}, BigDouble::Zero, 0, false);
    EXPECT_EQ(DungeonDataSet::reward.count, 250) << "kept";
    EXPECT_EQ(DungeonDataSet::get_exp, 0);
    EXPECT_FALSE(DungeonDataSet::is_win);
    DungeonDataSet::setClearReward({});
    EXPECT_EQ(DungeonDataSet::reward.count, 250);
}

TEST_F(DungeonDataSetTest, TheSetDungeonIsLoadedByThisDataSet) {
    // Drops what SetUp loaded, so the stage count below can only come from the registered loader.
    DungeonDataSet::reset();
    const auto& loader = ModelControl::modelInitializer().at("dungeon");
    ASSERT_TRUE(loader);
    ASSERT_TRUE(loader(tableSet()));
    EXPECT_EQ(DungeonDataSet::getDungeonStageCount("HungryBird"), 3);
    EXPECT_TRUE(DungeonDataSet::remainTimer);
}

// The records whose own reading goes beyond plain fields (big numbers, rewards, id lists) come out of
// the sample dungeon and dispatch tables read in place as they come out of a tree of the same text.
TEST_F(DungeonDataSetTest, TheSampleTablesReadInPlaceGiveTheRecordsOfATree) {
    const auto dungeon = testing_support::BothWays::sampleTable("dungeon");
    const auto dispatch = testing_support::BothWays::sampleTable("dispatch");
    ASSERT_TRUE(dungeon.ok());
    ASSERT_TRUE(dispatch.ok());
    using Row = std::vector<double>;
    // Significand and exponent are compared separately, so both ways of reading must give the same
    // representation and not merely the same value.
    auto big = [](Row& row, const BigDouble& b) {
        row.push_back(b.significand);
        row.push_back(b.exponent);
    };
    auto reward = [](Row& row, const Reward& r) {
        row.insert(row.end(), {static_cast<double>(r.reward_type), r.count, static_cast<double>(r.pieceId)});
    };
    // Flattens what the data sets hold at the moment of the call into plain numbers. The copies
    // stay valid when the next load replaces the records, which is why one snapshot can be
    // compared with a later one.
    auto rows = [&] {
        std::vector<Row> out;
        for (const auto& entry : DungeonDataSet::dungeon_stage_model_dict) {
            for (const auto& s : entry.second.rows) {
                Row row{static_cast<double>(s->stage)};
                for (const BigDouble* b :
                     {&s->monster_attack, &s->monster_health, &s->reward_amount, &s->normal_immune_value,
                      &s->normal_status_effect_chance, &s->normal_status_effect_value,
                      &s->normal_status_effect_duration, &s->boss_immune_value, &s->boss_status_effect_chance,
                      &s->boss_status_effect_value, &s->boss_status_effect_duration})
                    big(row, *b);
                out.push_back(std::move(row));
            }
        }
        for (const auto& [id, q] : DispatchDataSet::dispatchModelDic) {
            Row row{static_cast<double>(id)};
            reward(row, q->reward);
            // Restrictions go at the end of the row, since their number varies; a lost or extra
            // one changes the row's length and the comparison fails.
            row.insert(row.end(), q->restrictionArr.begin(), q->restrictionArr.end());
            out.push_back(std::move(row));
        }
        for (const PieceModel* piece : DispatchDataSet::getPieceModelList()) {
            Row row{static_cast<double>(piece->id)};
            reward(row, piece->reward);
            out.push_back(std::move(row));
        }
        return out;
    };
    ASSERT_TRUE(DungeonDataSet::initModel(dungeon.inPlace()));
    ASSERT_TRUE(DispatchDataSet::initModel(dispatch.inPlace()));
    const auto inPlace = rows();
    // 180 stages, 40 dispatches and 12 pieces. Without this check, two loads that both produced
    // nothing would compare equal.
    ASSERT_EQ(inPlace.size(), 180u + 40u + 12u);
    const auto first = DungeonDataSet::dungeon_stage_model_dict.at("HungryBird").byNumber(1);
    ASSERT_TRUE(first);
    // Fixed values catch a mistake that both ways of reading share, which comparing them with each
    // other can't. The attack is 3 with exponent -1, or 0.3.
    EXPECT_EQ(first->monster_attack.significand, 3.0);
    EXPECT_EQ(first->monster_attack.exponent, -1.0);
    EXPECT_EQ(static_cast<double>(first->reward_amount), 100.0);
    EXPECT_EQ(DispatchDataSet::getDispatchModel(104)->restrictionArr, (std::vector<int>{2, 8, 15}));
    EXPECT_EQ(DispatchDataSet::getDispatchModel(105)->reward.pieceId, 2);

    // The second load must come after the snapshot, because it fills the same static tables.
    ASSERT_TRUE(DungeonDataSet::initModel(dungeon.tree()));
    ASSERT_TRUE(DispatchDataSet::initModel(dispatch.tree()));
    EXPECT_EQ(rows(), inPlace);
}

}  // namespace
}  // namespace game
