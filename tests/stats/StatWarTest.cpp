// War attack power: one unit's figure, the party sums per group and the guild war research raise.
#include <gtest/gtest.h>

#include <functional>

#include "battle/UnitStatInfo.h"
#include "core/util/RichText.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "guildwar/WarDataSet.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using Mode = StatManager::BattleMode;

// Weights that are exact in single precision.
std::shared_ptr<WarFormulaModel> formula(float standard_value = 2, float standard_level = 10) {
    auto f = std::make_shared<WarFormulaModel>();
    // Base of the logarithm in B, which is taken over attack x critical damage x health x damage
    // reduce: log10(100 x 2 x 1000 x 1) = 5.30103 for sampleStats().
    f->log = 10;
    // Scales the weighted stat sum S before 1 is added: W = 1 + 0.5 x 55.875 = 28.9375. The other
    // weights below each multiply one stat of S.
    f->total_weight = 0.5f;
    f->atk_speed_weight = 0.5f;
    f->move_speed_weight = 0.25f;
    f->atk_range_weight = 0.125f;
    f->defense_weight = 0.0625f;
    f->magic_resist_weight = 0.0625f;
    f->critical_chance_weight = 0.5f;
    f->evade_weight = 0.25f;
    // Above the standard level the power is multiplied by this value raised to the number of
    // levels above it; with the defaults, level 12 gives 2^(12 - 10) = 4. At or below that level
    // the factor is 1.
    f->lvl_adj_standard_value = standard_value;
    f->lvl_adj_standard_level = standard_level;
    return f;
}

// Party tests follow one order: SetUp() installs the player and the formula, member() registers
// guardians, StatManager::procAll() runs over them, and then getWarAttackDict() is asked. The
// formula is held statically, so a test may replace it up to the moment a figure is requested.
struct StatWarTest : testing::Test {
    void SetUp() override {
        // Players, guardians, the formula and the research rows live in static members that
        // outlast a test. A guardian left from an earlier test would add to the party sums, so the
        // reset comes before anything is set up.
        platform::resetAll();
        auto player = std::make_shared<Player>();
        // Must equal the player_id that member() gives its guardians.
        player->id = 1;
        // Two levels above the default standard level of 10, so a sample guardian counts 613 in
        // the party sums and not the 153 it has at the standard level.
        player->level = 12;
        player->current_guardian_deck = 1;
        PlayerDataSet::player = player;
        GuildDataSet::war_formula_model = formula();
    }

    // Result stats: attack 100, critical damage 2, health 1000, damage reduce 1, attack speed 1, move
    // speed 100, range 200, defense 10, magic resist 20, critical chance 5, evade 4. With formula():
    // S = 0.5 + 25 + 25 + 0.625 + 1.25 + 2.5 + 1 = 55.875, W = 28.9375, B = log10(200000) = 5.30103.
    static StatDict sampleStats() {
        // Damage reduce is not set here; the expected figures hold with that entry absent, as if
        // it were 1.
        StatDict d;
        d.set(Stat::attack, BigDouble(100.0));
        d.set(Stat::critical_damage, BigDouble(2.0));
        d.set(Stat::health, BigDouble(1000.0));
        d.set(Stat::attack_speed, BigDouble(1.0));
        d.set(Stat::move_speed, BigDouble(100.0));
        d.set(Stat::attack_range, BigDouble(200.0));
        d.set(Stat::defense, BigDouble(10.0));
        d.set(Stat::magic_resist, BigDouble(20.0));
        d.set(Stat::critical_chance, BigDouble(5.0));
        d.set(Stat::evade, BigDouble(4.0));
        return d;
    }

    // An owned guardian whose battle stats at level 1 are sampleStats().
    static std::shared_ptr<Guardian> member(const std::string& type, const std::string& group,
                                            bool war = true, bool owned = true,
                                            const std::function<void(GuardianModel&)>& tweak = {}) {
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = type;
        m->grade = 1;
        m->group = group;
        m->shot_obj = "0";
        m->attack = 100;
        m->critical_damage = 200;  // percent: 2.0
        m->health = 1000;
        m->attack_speed = 1;
        m->move_speed = 100;
        m->attack_range = 200;
        m->defense = 10;
        m->magic_resist = 20;
        m->critical_rate = 5;
        m->evade = 4;
        // Runs before setData() and updateGuardian(), so that the changed fields are in place when
        // the guardian's stats are built.
        if (tweak) tweak(*m);
        m->setData();
        // Keyed by type, here and in guardian_dict: a second member of the same type would replace
        // the first, so tests that need two guardians in one group give them different types.
        GuardianDataSet::guardian_model_dict[type] = m;
        auto g = std::make_shared<Guardian>();
        g->player_id = 1;
        g->guardian_type = type;
        g->grade = 1;
        g->rank = 1;
        g->is_has_ally = owned;
        g->war_party = war;
        GuardianDataSet::guardian_dict[type] = g;
        // Called once both the model and the guardian are registered and filled in.
        StatManager::updateGuardian(g);
        // The same object that guardian_dict holds, so a test can still change its flags before
        // procAll().
        return g;
    }

    // Copies the entries in the order the table yields them, so that a comparison checks the order
    // of the groups as well as their values, and fails on a missing or an extra group.
    static std::vector<std::pair<UnitGroup, int>> entries(const StatManager::WarAttackDict& d) {
        return {d.begin(), d.end()};
    }
};

TEST_F(StatWarTest, OneUnitsPowerByLevelAndStandardLevel) {
    struct Case {
        const char* name;
        int level;
        float standard_level;
        int expected;
    };
    // Figures are cut to whole numbers, not rounded: 613.594 gives 613 and 433.877 gives 433. The
    // cut comes after the level factor, since 153 x 4 would be 612.
    const Case cases[] = {
        {"at the standard level no adjustment", 10, 10, 153},  // 5.30103 x 28.9375 = 153.399
        {"below the standard level no adjustment", 3, 10, 153},
        {"two levels above: 2^2", 12, 10, 613},                    // 153.399 x 4 = 613.594
        {"standard level 10.5, level 12: 2^1.5", 12, 10.5f, 433},  // 153.399 x 2.828427 = 433.877
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuildDataSet::war_formula_model = formula(2, c.standard_level);
        UnitStatInfo unit("A", sampleStats(), true);
        EXPECT_EQ(StatManager::getWarAttack(c.level, unit, Mode::force_fight), c.expected);
    }
}

TEST_F(StatWarTest, PowerBeyondTheRangeIsItsTopAndNoPowerIsOne) {
    // 1000^200: far above the int range.
    GuildDataSet::war_formula_model = formula(1000, 0);
    UnitStatInfo strong("A", sampleStats(), true);
    // With a standard level of 0 the factor is 1000^200 = 10^600, which is past the range of a
    // double too. One unit's top is 2147483646, one below the largest int; sums can reach
    // 2147483647.
    EXPECT_EQ(StatManager::getWarAttack(200, strong, Mode::force_fight), 2147483646);

    GuildDataSet::war_formula_model = formula();
    // 0.25 x 2 x 1 = 0.5, whose logarithm is about -0.301. The negative product is raised to 1,
    // the least a unit counts while a formula is held.
    StatDict weak;
    weak.set(Stat::attack, BigDouble(0.25));
    weak.set(Stat::critical_damage, BigDouble(2.0));
    weak.set(Stat::health, BigDouble(1.0));  // log10(0.5) < 0
    UnitStatInfo negative("B", weak, true);
    EXPECT_EQ(StatManager::getWarAttack(10, negative, Mode::force_fight), 1);
    // With attack 0 the product under the logarithm is 0, which has no finite logarithm; the
    // figure is again 1.
    UnitStatInfo empty("C", StatDict(), true);  // attack 0
    EXPECT_EQ(StatManager::getWarAttack(10, empty, Mode::force_fight), 1);
}

TEST_F(StatWarTest, WithoutTheWeightTableThereIsNoFigure) {
    member("P", "Patch");
    StatManager::procAll();
    // Dropped after procAll(), so the guardian and its stats are ready and the formula alone is
    // lacking.
    GuildDataSet::war_formula_model.reset();
    UnitStatInfo unit("A", sampleStats(), true);
    // 0 tells a lacking formula apart from a powerless unit, which counts 1. The party form
    // returns no table at all, not one filled with zeros.
    EXPECT_EQ(StatManager::getWarAttack(12, unit, Mode::force_fight), 0);
    EXPECT_FALSE(StatManager::getWarAttackDict(Mode::force_fight, 1));
}

TEST_F(StatWarTest, PartySumsPerGroupAndTotal) {
    member("P", "Patch");
    member("U", "Publi");
    member("C", "Cheat");
    member("X", "");                 // no recognised group: the total only
    member("Idle", "Patch", false);  // not in the war party
    member("Unowned", "Patch", true, false);
    StatManager::procAll();
    // The war party counts here whatever the second argument is: 7 selects the same guardians that
    // 1 would. The island mode is where it picks a deck.
    const auto d = StatManager::getWarAttackDict(Mode::force_fight, 7);
    ASSERT_TRUE(d);
    // UnitGroup::None carries the total of the party, including the guardian without a group: 4 x
    // 613 = 2452. The sum is over figures already cut to whole numbers; 4 x 613.594 would give
    // 2454.
    const std::vector<std::pair<UnitGroup, int>> expected = {
        {UnitGroup::Patch, 613}, {UnitGroup::Publi, 613}, {UnitGroup::Cheat, 613}, {UnitGroup::None, 2452}};
    EXPECT_EQ(entries(*d), expected);
}

TEST_F(StatWarTest, IslandDecksAndOtherModes) {
    // Both are outside the war party, so the island flags alone can bring them into a sum.
    auto a = member("P", "Patch", false);
    auto b = member("U", "Publi", false);
    a->island_one = true;
    b->island_two = true;
    StatManager::procAll();
    const auto one = StatManager::getWarAttackDict(Mode::island, 1);
    ASSERT_TRUE(one);
    EXPECT_EQ(
        entries(*one),
        (std::vector<std::pair<UnitGroup, int>>{
            {UnitGroup::Patch, 613}, {UnitGroup::Publi, 0}, {UnitGroup::Cheat, 0}, {UnitGroup::None, 613}}));
    // Neither guardian is in deck 3. An empty deck still yields a table with each group at 0,
    // unlike an unsupported mode, which yields none.
    const auto three = StatManager::getWarAttackDict(Mode::island, 3);
    ASSERT_TRUE(three);
    EXPECT_EQ(
        entries(*three),
        (std::vector<std::pair<UnitGroup, int>>{
            {UnitGroup::Patch, 0}, {UnitGroup::Publi, 0}, {UnitGroup::Cheat, 0}, {UnitGroup::None, 0}}));
    // The capture has to exist before the call whose message it is to hold.
    platform::LogCapture log;
    EXPECT_FALSE(StatManager::getWarAttackDict(Mode::arena, 1));
    EXPECT_TRUE(log.contains("INVALID_BATTLE_MODE"));
}

TEST_F(StatWarTest, PowerBonusOfTheMode) {
    member("P", "Patch");
    StatManager::procAll();
    // inc_power_force +50 % in the summary: P = 1.5, 613.594 x 1.5 = 920.39.
    StatManager::summarize_stat_data->calculateStat(Stat::inc_power_force, "None", std::nullopt,
                                                    BigDouble(50.0), true, "t");
    const auto d = StatManager::getWarAttackDict(Mode::force_fight, 1);
    ASSERT_TRUE(d);
    // The bonus applies before the cut to a whole number: 613 x 1.5 = 919.5 would give 919.
    EXPECT_EQ(*d->find(UnitGroup::Patch), 920);
}

TEST_F(StatWarTest, GuildWarResearchRaisesEachGroup) {
    member("P", "Patch");
    member("U", "Publi");
    member("C", "Cheat");
    StatManager::procAll();
    // Type 1 has two rows for level 2, and the first one, with 15, is the one that counts. Types
    // do not follow the order of the groups: 1 raises Patch, 2 Cheat and 3 Publi.
    WarDataSet::setDataSet(platform::Json::parse(R"({"guildwar_research": [
        {"type": 1, "level": 2, "value": 15}, {"type": 1, "level": 2, "value": 90},
        {"type": 2, "level": 1, "value": 100}, {"type": 3, "level": 5, "value": 40},
        {"type": 4, "level": 1, "value": 50}]})"));
    GuildWar war;
    war.research1_level = 2;  // Patch +15 %: 613 x 1.15 = 704.95
    war.research2_level = 1;  // Cheat +100 %
    war.research3_level = 4;  // Publi: no row at level 4
    war.research4_level = 1;  // not a power research
    const auto d = StatManager::getWarAttackDict(war);
    ASSERT_TRUE(d);
    // The total is the sum of the raised groups, 704 + 613 + 1226 = 2543, so it grows with the
    // research too. Publi keeps 613 because a level without a row raises nothing.
    EXPECT_EQ(entries(*d), (std::vector<std::pair<UnitGroup, int>>{{UnitGroup::Patch, 704},
                                                                   {UnitGroup::Publi, 613},
                                                                   {UnitGroup::Cheat, 1226},
                                                                   {UnitGroup::None, 2543}}));
}

TEST_F(StatWarTest, ResearchRaiseIsInSinglePrecision) {
    // B = log10(1e8) = 8 and W = 1 + 2097151 = 2097152: 16777216; a guardian without attack adds 1.
    auto f = std::make_shared<WarFormulaModel>();
    f->log = 10;
    f->total_weight = 1;
    f->move_speed_weight = 1;
    f->lvl_adj_standard_value = 2;
    // Far above the player's level 12, so the level factor stays 1 and the figure is exactly 8 x
    // 2097152.
    f->lvl_adj_standard_level = 100;
    GuildDataSet::war_formula_model = f;
    auto stats = [](int attack) {
        return [attack](GuardianModel& m) {
            m.attack = attack;
            m.critical_damage = 100;
            m.health = 1;
            m.move_speed = 2097151;
        };
    };
    member("Big", "Patch", true, true, stats(100000000));
    // Its figure of 1 brings the group to 2^24 + 1, the first whole number that single precision
    // cannot hold.
    member("Small", "Patch", true, true, stats(0));
    StatManager::procAll();
    const auto base = StatManager::getWarAttackDict(Mode::force_fight, 1);
    ASSERT_TRUE(base);
    // The plain sum is kept in whole numbers and is exact.
    EXPECT_EQ(*base->find(UnitGroup::Patch), 16777217);
    const auto raised = StatManager::getWarAttackDict(GuildWar());  // no research rows
    ASSERT_TRUE(raised);
    // Even a raise of nothing passes through single precision, where 16777217 becomes 16777216.
    // Doing the raise in double precision would leave 16777217 and fail here.
    EXPECT_EQ(entries(*raised), (std::vector<std::pair<UnitGroup, int>>{{UnitGroup::Patch, 16777216},
                                                                        {UnitGroup::Publi, 0},
                                                                        {UnitGroup::Cheat, 0},
                                                                        {UnitGroup::None, 16777216}}));
}

TEST_F(StatWarTest, SumsSaturateAtTheTop) {
    member("P1", "Patch");
    member("P2", "Patch");
    member("U", "Publi");
    // At player level 12 the factor is 1000^12 = 10^36, enough to put each guardian at a unit's
    // top.
    GuildDataSet::war_formula_model = formula(1000, 0);  // every guardian at 2147483646
    StatManager::procAll();
    const auto d = StatManager::getWarAttackDict(Mode::force_fight, 1);
    ASSERT_TRUE(d);
    // Two Patch guardians add up to 4294967292, past the int range, so the sum stops at
    // 2147483647. Publi has one guardian and keeps the unit's top, one lower.
    EXPECT_EQ(entries(*d), (std::vector<std::pair<UnitGroup, int>>{{UnitGroup::Patch, 2147483647},
                                                                   {UnitGroup::Publi, 2147483646},
                                                                   {UnitGroup::Cheat, 0},
                                                                   {UnitGroup::None, 2147483647}}));
    // Publi has no row here, yet its figure still moves from 2147483646 to 2147483647 below.
    WarDataSet::setDataSet(
        platform::Json::parse(R"({"guildwar_research": [{"type": 1, "level": 1, "value": 15}]})"));
    GuildWar war;
    war.research1_level = 1;
    const auto raised = StatManager::getWarAttackDict(war);
    ASSERT_TRUE(raised);
    // 2147483646 is 2147483648 in single precision; both saturate.
    EXPECT_EQ(entries(*raised), (std::vector<std::pair<UnitGroup, int>>{{UnitGroup::Patch, 2147483647},
                                                                        {UnitGroup::Publi, 2147483647},
                                                                        {UnitGroup::Cheat, 0},
                                                                        {UnitGroup::None, 2147483647}}));
}

TEST_F(StatWarTest, ReportListsTheSumsAndEscapesUnitKeys) {
    // The report is rich text with its own color tags, so a key that contains a tag shows whether
    // keys are escaped before they are put into it.
    member("<b>P", "Patch");
    StatManager::procAll();
    platform::LogCapture log;
    StatManager::printWarAttack(Mode::force_fight, 1);
    EXPECT_TRUE(log.contains("Patch : <color=blue>613</color>"));
    EXPECT_TRUE(log.contains("None : <color=blue>613</color>"));
    EXPECT_TRUE(
        log.contains("~~~~~~~~~~~~~~~~~~~~~~ " + RichText::escape("<b>P") + " ~~~~~~~~~~~~~~~~~~~~~~\n"));
    EXPECT_TRUE(log.contains("war attack : <color=red>613</color>"));
    // The raw key must not appear anywhere in the captured log, not just be absent from the
    // heading.
    EXPECT_FALSE(log.contains("<b>P"));
}

TEST_F(StatWarTest, GuildTablesCarryTheWeightsAndResearch) {
    // SetUp() has installed a formula; without this reset the check after initModel() could pass
    // on the old one.
    GuildDataSet::war_formula_model.reset();
    ASSERT_TRUE(GuildDataSet::initModel(platform::Json::parse(R"({"guild_model_set": {
        "war_formula_model": {"log": 10, "total_weight": 0.5, "lvl_adj_standard_value": 1.2,
                              "lvl_adj_standard_level": 30},
        "guildwar_research": [{"type": 3, "level": 1, "name": "p", "value": 7, "next_exp": -1}]}})")));
    ASSERT_TRUE(GuildDataSet::war_formula_model);
    EXPECT_EQ(GuildDataSet::war_formula_model->total_weight, 0.5f);
    // 1.2 has no exact binary form, so the expected value is written as a float to match the
    // precision the field is compared in.
    EXPECT_EQ(GuildDataSet::war_formula_model->lvl_adj_standard_value, 1.2f);
    EXPECT_EQ(GuildDataSet::war_formula_model->lvl_adj_standard_level, 30.0f);
    auto row = WarDataSet::getRearchModelOne(3, 1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->value, 7);
    EXPECT_EQ(row->next_exp, -1);
    // A level without a row gives null, not the nearest row of that type.
    EXPECT_FALSE(WarDataSet::getRearchModelOne(3, 2));
    // A set without the two keeps what is held.
    ASSERT_TRUE(GuildDataSet::initModel(platform::Json::parse(R"({"guild_model_set": {}})")));
    // The earlier load's formula and research row must both survive a set that names neither.
    EXPECT_TRUE(GuildDataSet::war_formula_model);
    EXPECT_TRUE(WarDataSet::getRearchModelOne(3, 1));
}

}  // namespace
}  // namespace game
