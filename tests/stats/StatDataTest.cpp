// The stat vocabulary, the accumulator's arithmetic, buckets and read-outs.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/Reset.h"
#include "stats/StatData.h"

namespace game {
namespace {

// Pins down the names by which a stat option can be looked up, and how StatData gathers
// contributions, sorts them into buckets and reads them back. A contribution names a stat or
// option, a target and perhaps an object key, which decide its bucket; there it is added or
// multiplied according to the stat's operation, and a log line is kept beside the value. The later
// tests merge whole accumulators with calculate, take them out again with neglect, or move them in
// with calculateNewObjects, and check values, bucket order and log lines.
struct StatDataTest : testing::Test {
    void SetUp() override { platform::resetAll(); }
};

// The tolerance is relative above 1 and fixed at 1e-6 below it: 30 may be off by 3e-5, and an
// expected 0 still has some room, which a purely relative tolerance would not give.
void expectNear(const BigDouble& v, double expected) {
    EXPECT_NEAR(static_cast<double>(v), expected, 1e-6 * std::max(1.0, std::abs(expected)));
}

TEST_F(StatDataTest, OptionNamesResolveExactly) {
    struct Case {
        const char* name;
        std::optional<Stat> stat;
    };
    // Names are matched character by character: the trailing space in the first entry belongs to
    // the name, and lower case does not resolve. Several names may lead to one stat, and similar
    // ones may part: "Physical Immune" is a reduction chance, "Physical Total Immune" is
    // phy_immune.
    const Case cases[] = {
        {"IncChestHarvesting ", Stat::inc_chest_harvesting},
        {"IncChestHarvesting", std::nullopt},
        {"Inc Damage", Stat::inc_damage},
        {"IncDamage", Stat::inc_damage},
        {"Inc All Damage", Stat::inc_damage},
        {"inc damage", std::nullopt},
        {"Inc Passive Level", Stat::passive_level_up},
        {"Passive Level Up", Stat::passive_level_up},
        {"Inc Passive Level Bonus", Stat::inc_passive_level_bonus},
        {"Game Speed Up", Stat::game_speed_up_chance},
        {"Absolute Evade", Stat::absolute_evade_chance},
        {"Attack Stun", Stat::attack_stun_chance},
        {"Attack Slow", Stat::attack_slow_chance},
        {"Attack KnockBack", Stat::attack_knockback_chance},
        {"Physical Immune", Stat::inc_phy_damage_reduce_chance},
        {"Ability Immune", Stat::inc_mag_damage_reduce_chance},
        {"Physical Total Immune", Stat::phy_immune},
        {"Ability Total Immune", Stat::mag_immune},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const StatInfo* si = StatData::optionInfo(c.name);
        if (!c.stat) {
            EXPECT_EQ(si, nullptr);
        } else {
            ASSERT_NE(si, nullptr);
            EXPECT_EQ(si->stat, *c.stat);
            EXPECT_EQ(si, &StatData::info(*c.stat));  // the one shared descriptor
        }
    }
    // The sizes are fixed here, so adding or removing an option name or a chance-based stat means
    // changing these numbers as well.
    EXPECT_EQ(StatData::option_to_stat_info_dict().size(), 89u);
    EXPECT_EQ(StatData::chance_based_stat().size(), 12u);
}

TEST_F(StatDataTest, DescriptorsFollowTheirFlags) {
    // The operation passed in is only a request: with the last flag false the descriptor becomes
    // an added stat with base 0, whereas with it true below, multiply is kept and the base is 1.
    const StatInfo plain(Stat::attack, OperationType::multiply, true, false);
    EXPECT_EQ(plain.op_type, OperationType::add);
    EXPECT_EQ(plain.base_value, BigDouble(0.0));
    const StatInfo pct(Stat::inc_damage, OperationType::multiply, true, true);
    EXPECT_EQ(pct.op_type, OperationType::multiply);
    EXPECT_EQ(pct.base_value, BigDouble(1.0));
    EXPECT_EQ(StatData::info(Stat::critical_damage).op_type, OperationType::add);
    EXPECT_TRUE(StatData::info(Stat::critical_damage).is_percent_inc_stat);
    EXPECT_EQ(StatData::info(Stat::inc_critical_damage).op_type, OperationType::multiply);
    EXPECT_FALSE(StatData::info(Stat::flask_increase).is_battle_stat);
    EXPECT_EQ(statName(Stat::absent_time_spd_inc), "absent_time_spd_inc");
    EXPECT_EQ(statFromName("inc_max_party"), Stat::inc_max_party);
}

TEST_F(StatDataTest, EmptyAccumulatorReadsBaseValues) {
    StatData sd;
    for (auto g : {UnitGroup::None, UnitGroup::Patch, UnitGroup::Publi, UnitGroup::Cheat})
        for (auto r : {StatData::RangeType::melee, StatData::RangeType::range}) {
            // Nothing was added, so each combination of group and range reads the neutral value: 1
            // for stats that multiply, 0 for stats that add.
            EXPECT_EQ(sd.getIncAttackStatistics(g, r), BigDouble(1.0));
            EXPECT_EQ(sd.getIncDefenseStatistics(g, r), BigDouble(0.0));
        }
    EXPECT_EQ(sd.getIncFlask(), BigDouble(0.0));
    EXPECT_EQ(sd.getIncMinerCollecting(), BigDouble(1.0));
}

TEST_F(StatDataTest, ContributionsCombineByOperationWithThePercentAdjustment) {
    StatDict d;
    // The flag true asks for the percent adjustment: 30 becomes 1.3 for a multiplied stat, and two
    // of them make 1.3 x 1.3 = 1.69. The added flask_increase takes 0.3 each time, 0.6 in all.
    StatData::calculate(&d, Stat::inc_damage, BigDouble(30.0), true, nullptr, "x");
    StatData::calculate(&d, Stat::inc_damage, BigDouble(30.0), true, nullptr, "x");
    expectNear(*d.find(Stat::inc_damage), 1.69);
    StatData::calculate(&d, Stat::flask_increase, BigDouble(30.0), true, nullptr, "x");
    StatData::calculate(&d, Stat::flask_increase, BigDouble(30.0), true, nullptr, "x");
    expectNear(*d.find(Stat::flask_increase), 0.6);
    StatDict raw;
    StatData::calculate(&raw, Stat::inc_damage, BigDouble(30.0), false, nullptr, std::nullopt);
    expectNear(*raw.find(Stat::inc_damage), 30);
}

TEST_F(StatDataTest, LogLinesRecordTheAdjustedAmount) {
    StatDict d;
    StatLogDict logs;
    StatData::calculate(&d, Stat::inc_damage, BigDouble(30.0), true, &logs, "r");
    ASSERT_EQ(logs.find(Stat::inc_damage)->size(), 1u);
    EXPECT_EQ((*logs.find(Stat::inc_damage))[0].ToString(), "r( 1.300000E+000 )");
    // A line whose amount changes nothing prints as empty text: 1 for a multiplied stat, 0 for an
    // added one.
    EXPECT_EQ((StatLog{Stat::inc_damage, "r", BigDouble(1.0)}).ToString(), "");
    EXPECT_EQ((StatLog{Stat::attack, "r", BigDouble(0.0)}).ToString(), "");
    // Both calls still change the value, but the first has no log to write to and the second has
    // no reason, so the log keeps its single line.
    StatData::calculate(&d, Stat::inc_damage, BigDouble(30.0), true, nullptr, "r");
    StatData::calculate(&d, Stat::inc_damage, BigDouble(30.0), true, &logs, std::nullopt);
    EXPECT_EQ(logs.find(Stat::inc_damage)->size(), 1u);
}

TEST_F(StatDataTest, FourLayerValueOfAGuardian) {
    StatData sd;
    const char* buckets[] = {"All", "Patch", "Range", "PatchRange"};
    // The four buckets a ranged Patch guardian draws from get 10 to 40 for damage and 1 to 4 for
    // defense. Damage multiplies, 1.1 x 1.2 x 1.3 x 1.4 = 2.4024, and defense adds, 1 + 2 + 3 + 4
    // = 10.
    for (int i = 0; i < 4; ++i) {
        sd.calculateStat(Stat::inc_damage, buckets[i], std::nullopt, BigDouble(10.0 * (i + 1)), true, "t");
        sd.calculateStat(Stat::inc_defense, buckets[i], std::nullopt, BigDouble(i + 1.0), true, "t");
    }
    for (const char* other : {"PatchMelee", "Publi", "Melee", "None"})
        sd.calculateStat(Stat::inc_damage, other, std::nullopt, BigDouble(50.0), true, "t");
    expectNear(sd.getBattleStatValue(Stat::inc_damage, UnitGroup::Patch, StatData::RangeType::range), 2.4024);
    expectNear(sd.getBattleStatValue(Stat::inc_defense, UnitGroup::Patch, StatData::RangeType::range), 10);
    // A unit without a group draws on "All" alone here: the 1.5 in "Melee" is not applied even
    // though the range is melee. The "None" bucket comes out through getNonBattleStatValue.
    expectNear(sd.getBattleStatValue(Stat::inc_damage, UnitGroup::None, StatData::RangeType::melee), 1.1);
    expectNear(sd.getNonBattleStatValue(Stat::inc_damage), 1.5);
}

TEST_F(StatDataTest, BucketSelection) {
    StatData sd;
    // Looking up values for an unknown object returns null and creates nothing, while the log
    // lookup creates the entry. So a "Me" contribution needs its object's value bucket made
    // beforehand.
    EXPECT_EQ(sd.getBattleStatEnumDict(Stat::attack, "Me", "Ghost"), nullptr);
    EXPECT_FALSE(sd.obj_stat_enum_dict.contains("Ghost"));
    EXPECT_NE(sd.getStatLogDict(Stat::attack, "Me", "Ghost"), nullptr);
    EXPECT_TRUE(sd.obj_stat_log_dict.contains("Ghost"));
    EXPECT_EQ(sd.getBattleStatEnumDict(Stat::attack, "all", std::nullopt), nullptr);
    EXPECT_EQ(sd.getBattleStatEnumDict(Stat::attack, std::nullopt, std::nullopt), nullptr);
    sd.calculateOption("Flask Increase", "Patch", std::nullopt, BigDouble(10.0), true, "x");
    expectNear(*sd.none_stat_enum_dict.find(Stat::flask_increase), 0.1);
    sd.calculateOption("IncChestHarvesting", "None", std::nullopt, BigDouble(1.0), true, "x");
    EXPECT_FALSE(sd.none_stat_enum_dict.contains(Stat::inc_chest_harvesting));
    sd.calculateOption("IncChestHarvesting ", "None", std::nullopt, BigDouble(1.0), true, "x");
    EXPECT_TRUE(sd.none_stat_enum_dict.contains(Stat::inc_chest_harvesting));
}

TEST_F(StatDataTest, MergeAndRemovalRestore) {
    StatData s;
    s.calculateStat(Stat::inc_damage, "All", std::nullopt, BigDouble(20.0), true, "a");
    s.calculateStat(Stat::attack, "Patch", std::nullopt, BigDouble(7.0), true, "b");
    StatData t;
    t.calculateStat(Stat::inc_damage, "All", std::nullopt, BigDouble(10.0), true, "t");
    // The source counts once per call, even when it is the same one, giving 1.1 x 1.2 x 1.2 for
    // damage and 7 + 7 for attack. Each neglect undoes one call by dividing or subtracting.
    t.calculate(&s);
    t.calculate(&s);
    expectNear(*t.all_stat_enum_dict.find(Stat::inc_damage), 1.1 * 1.2 * 1.2);
    expectNear(*t.patch_stat_enum_dict.find(Stat::attack), 14);
    t.neglect(&s);
    t.neglect(&s);
    expectNear(*t.all_stat_enum_dict.find(Stat::inc_damage), 1.1);
    expectNear(*t.patch_stat_enum_dict.find(Stat::attack), 0);
    EXPECT_EQ(t.all_stat_log_dict.find(Stat::inc_damage)->size(), 1u);
    // neglect also works on an accumulator that never held the source: the base 1 is divided by
    // 1.2 and 7 is taken from 0, with no lower limit at zero.
    StatData empty;
    empty.neglect(&s);
    expectNear(*empty.all_stat_enum_dict.find(Stat::inc_damage), 1 / 1.2);
    expectNear(*empty.patch_stat_enum_dict.find(Stat::attack), -7);
}

// A sum holds its sources' lines in merge order, each sharing its source's text and reading it still
// once the source is gone; taking a source out removes the first line of each of its texts.
TEST_F(StatDataTest, SummedLogLinesShareTheirTextsAndOutliveTheirSources) {
    StatData sum;
    const char* firstText;
    {
        auto first = std::make_unique<StatData>();
        first->calculateStat(Stat::inc_damage, "All", std::nullopt, BigDouble(20.0), true,
                             "수호대 Hero 3 승진 특수 효과 (보유효과)");
        (void)first->obj_stat_enum_dict["Hero"];
        first->calculateStat(Stat::attack, "Me", "Hero", BigDouble(7.0), true, "Hero 승진 공격력 보너스");
        auto second = std::make_unique<StatData>();
        second->calculateStat(Stat::inc_damage, "All", std::nullopt, BigDouble(10.0), true,
                              std::string(40, 'x'));
        sum.calculate(first.get());
        sum.calculate(second.get());
        sum.calculate(first.get());
        // The address is compared, not the text, since equal text would also pass if the merge had
        // copied the characters.
        firstText = first->all_stat_log_dict.find(Stat::inc_damage)->front().reason.data();
        EXPECT_EQ(sum.all_stat_log_dict.find(Stat::inc_damage)->front().reason.data(), firstText);
    }
    std::vector<std::string> texts;
    for (const StatLog& l : *sum.all_stat_log_dict.find(Stat::inc_damage)) texts.push_back(l.reason);
    EXPECT_EQ(texts, (std::vector<std::string>{"수호대 Hero 3 승진 특수 효과 (보유효과)", std::string(40, 'x'),
                                               "수호대 Hero 3 승진 특수 효과 (보유효과)"}));
    ASSERT_TRUE(sum.obj_stat_log_dict.contains("Hero"));
    const std::vector<StatLog>* own = sum.obj_stat_log_dict.find("Hero")->find(Stat::attack);
    ASSERT_NE(own, nullptr);
    ASSERT_EQ(own->size(), 2u);
    EXPECT_EQ((*own)[1].ToString(), "Hero 승진 공격력 보너스( 7.000000E+000 )");

    StatData second;
    // A newly built source with an equal text is enough: neglect finds the line by its text, as
    // the source merged above no longer exists.
    second.calculateStat(Stat::inc_damage, "All", std::nullopt, BigDouble(10.0), true, std::string(40, 'x'));
    sum.neglect(&second);
    texts.clear();
    for (const StatLog& l : *sum.all_stat_log_dict.find(Stat::inc_damage)) texts.push_back(l.reason);
    EXPECT_EQ(texts, (std::vector<std::string>{"수호대 Hero 3 승진 특수 효과 (보유효과)",
                                               "수호대 Hero 3 승진 특수 효과 (보유효과)"}));
    // A copy of a line reads the same text; an empty reason reads empty.
    const StatLog copy = sum.all_stat_log_dict.find(Stat::inc_damage)->back();
    EXPECT_EQ(copy.reason, "수호대 Hero 3 승진 특수 효과 (보유효과)");
    EXPECT_EQ(LogText("").size(), 0u);
    EXPECT_EQ(std::string(LogText()), "");
}

// Per-object buckets merge in the source's order after those already held, whether the sum held
// none (the source's buckets come out as they were, empty ones too) or some.
TEST_F(StatDataTest, PerObjectBucketsMergeInOrderIntoAnEmptyOrAHoldingSum) {
    // A "Me" contribution goes to a per-object bucket made before.
    auto buckets = [](StatData& sd, std::initializer_list<const char*> keys) {
        for (const char* key : keys) (void)sd.obj_stat_enum_dict[key];
    };
    StatData a;
    buckets(a, {"A", "B", "C"});
    (void)a.obj_stat_log_dict["B"];
    a.calculateStat(Stat::attack, "Me", "A", BigDouble(5.0), true, "a attack");
    a.calculateStat(Stat::inc_damage, "Me", "C", BigDouble(20.0), true, "a damage");
    StatData b;
    buckets(b, {"C", "D"});
    b.calculateStat(Stat::inc_damage, "Me", "C", BigDouble(10.0), true, "b damage");
    b.calculateStat(Stat::attack, "Me", "D", BigDouble(2.0), true, "b attack");

    auto keys = [](const StatData& sd) {
        std::string out;
        // Writes each key with the number of stats in its bucket, in stored order; "B0" is a
        // bucket that exists and is empty.
        for (const auto& [key, dict] : sd.obj_stat_enum_dict) out += key + std::to_string(dict.size()) + " ";
        return out;
    };
    StatData empty;
    empty.calculate(&a);
    EXPECT_EQ(keys(empty), "A1 B0 C1 ");
    // C is already there and keeps its place, so only D is appended; C's damage becomes 1.2 x 1.1
    // = 1.32.
    empty.calculate(&b);
    EXPECT_EQ(keys(empty), "A1 B0 C1 D1 ");
    expectNear(*empty.obj_stat_enum_dict.find("A")->find(Stat::attack), 5);
    expectNear(*empty.obj_stat_enum_dict.find("C")->find(Stat::inc_damage), 1.2 * 1.1);
    expectNear(*empty.obj_stat_enum_dict.find("D")->find(Stat::attack), 2);
    const std::vector<StatLog>* lines = empty.obj_stat_log_dict.find("C")->find(Stat::inc_damage);
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->size(), 2u);
    EXPECT_EQ((*lines)[0].reason, "a damage");
    EXPECT_EQ((*lines)[1].reason, "b damage");
    EXPECT_TRUE(empty.obj_stat_log_dict.contains("B"));

    StatData holding;
    buckets(holding, {"D"});
    holding.calculateStat(Stat::attack, "Me", "D", BigDouble(1.0), true, "own attack");
    holding.calculate(&a);
    holding.calculate(&b);
    // D was held first and stays first. The keys of a follow in their order, and b brings none
    // that are missing, only amounts for C and D, with D's attack at 1 + 2 = 3.
    EXPECT_EQ(keys(holding), "D1 A1 B0 C1 ");
    expectNear(*holding.obj_stat_enum_dict.find("D")->find(Stat::attack), 3);
    expectNear(*holding.obj_stat_enum_dict.find("C")->find(Stat::inc_damage), 1.2 * 1.1);
    // The source is left as it was.
    EXPECT_EQ(keys(a), "A1 B0 C1 ");
    expectNear(*a.obj_stat_enum_dict.find("C")->find(Stat::inc_damage), 1.2);
}

// Sources with per-object keys the sum does not hold, moved in: the same sum as calculate gives.
TEST_F(StatDataTest, SourcesOfNewObjectsMovedInSumAsMerged) {
    auto source = [](const char* key, double attack, double damage) {
        StatData s;
        (void)s.obj_stat_enum_dict[key];
        (void)s.obj_stat_log_dict[key];
        // With attack 0 the object gets its two buckets but nothing in them, so B stands for a new
        // object that is empty.
        if (attack != 0) s.calculateStat(Stat::attack, "Me", key, BigDouble(attack), true, "own");
        s.calculateStat(Stat::inc_damage, "All", std::nullopt, BigDouble(damage), true, "all");
        return s;
    };
    StatData merged, moved;
    for (StatData* sum : {&merged, &moved}) {
        (void)sum->obj_stat_enum_dict["H"];
        sum->calculateStat(Stat::attack, "Me", "H", BigDouble(1.0), true, "h");
    }
    const std::pair<const char*, double> parts[] = {{"A", 3.0}, {"B", 0.0}, {"C", 7.0}};
    for (const auto& [key, attack] : parts) {
        StatData s = source(key, attack, 10.0);
        // calculate has to come first, since calculateNewObjects takes s by move and its contents
        // cannot be relied on afterwards.
        merged.calculate(&s);
        moved.calculateNewObjects(std::move(s));
    }
    std::string keys;
    for (const auto& [key, dict] : moved.obj_stat_enum_dict) keys += key + std::to_string(dict.size()) + " ";
    EXPECT_EQ(keys, "H1 A1 B0 C1 ");
    EXPECT_TRUE(moved.sameValues(merged));
    expectNear(*moved.obj_stat_enum_dict.find("C")->find(Stat::attack), 7);
    expectNear(*moved.all_stat_enum_dict.find(Stat::inc_damage), 1.1 * 1.1 * 1.1);
    ASSERT_TRUE(moved.obj_stat_log_dict.contains("B"));
    EXPECT_EQ(moved.obj_stat_log_dict.find("A")->find(Stat::attack)->size(), 1u);
    EXPECT_EQ(moved.all_stat_log_dict.find(Stat::inc_damage)->size(), 3u);
}

TEST_F(StatDataTest, DungeonResourceAddsBothStats) {
    StatData sd;
    sd.calculateStat(Stat::inc_dungeon_material, "None", std::nullopt, BigDouble(20.0), true, "x");
    sd.calculateStat(Stat::inc_dungeon_resource, "None", std::nullopt, BigDouble(30.0), true, "x");
    // The two stats are added: 0.2 + 0.3 = 0.5, where multiplying would give 1.2 x 1.3 = 1.56.
    expectNear(sd.getIncDungeonResource(), 0.5);
}

}  // namespace
}  // namespace game
