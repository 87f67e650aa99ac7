// Per-battle stats, end stats and queries, unit result stats and the monster line-ups of each mode.
#include <gtest/gtest.h>

#include <functional>

#include "player/MonsterPoolModel.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "stats/StatManager.h"
#include "StoryDeckFixture.h"

namespace game {
namespace {

using Mode = StatManager::BattleMode;

// Checks StatManager's results by battle mode, the figures a UnitStatInfo derives from its stats,
// and the monsters that several modes put up. A test adds guardians with member from the base
// fixture, changes rows or fields, lets StatManager take them in through procAll or an update
// method, and then reads units through compute and stat. That order matters, because compute works
// from totals StatManager keeps in static members. MonsterModesTest adds the monster, pool and
// stage tables on top and asks for line-ups instead of parties.
struct StatBattleTest : StoryDeckTest {
    static StatManager::ResultList compute(Mode mode) {
        auto list = StatManager::getGuardianStatDict(StatManager::storyParty(), mode);
        EXPECT_TRUE(list);
        return list ? *list : StatManager::ResultList();
    }

    // Returns nullopt for an absent stat because both cases occur below: inc_defense is present
    // with the value 0 when no passive is open, while a weaker unit has no attack_range_damage at
    // all.
    static std::optional<double> stat(const GuardianStatInfo& u, Stat s) {
        const BigDouble* v = u.stat_dict.find(s);
        return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt;
    }
};

TEST_F(StatBattleTest, BaseStatsOutsideStoryAreAtLevelOne) {
    auto a = member("A", "Patch", "0");
    auto b = member("B", "Patch", "0");
    a->reinforcement = 3;
    b->reinforcement = 3;
    StatManager::procAll();
    auto story = compute(Mode::story);
    auto tower = compute(Mode::tower);
    auto dungeon = compute(Mode::dungeon);
    ASSERT_EQ(story.size(), 2u);
    // Reinforcement 3: 1.05^3 x 1.3; the tower takes reinforcement 1: 1.05 x 1.1 (1.05 in single precision).
    EXPECT_NEAR(*stat(*dungeon[0], Stat::attack), 100 * std::pow(static_cast<double>(1.05f), 3) * 1.3, 1e-6);
    // The float constant has to be widened as it is: 1.05f is about 1.04999995, and over the
    // factor 110 the gap to 1.05 grows to roughly 5e-6, more than the 1e-6 allowed here.
    EXPECT_NEAR(*stat(*tower[0], Stat::attack), 100 * static_cast<double>(1.05f) * 1.1, 1e-6);
    EXPECT_NEAR(*stat(*dungeon[1], Stat::attack), *stat(*dungeon[0], Stat::attack), 1e-9);
}

TEST_F(StatBattleTest, StoryPassivesOpenByLevelAndPassiveLevels) {
    member("A", "Patch", "0");
    // Five passives with base 1 and step 10 let one sum show both facts: the units digit counts
    // the open passives and the tens count the steps. A sum of 15 means five open and one step
    // among them.
    for (int seq = 1; seq <= 5; ++seq)
        GuardianDataSet::passive_skill_model_dict["A"][seq] =
            std::make_shared<PassiveSkillModel>("A", seq, "Inc P_Armor", 1, 10, "Me");
    StatManager::procAll();
    // Level 1 and no passive levels: no passive applies in story; every one at its base value elsewhere.
    EXPECT_NEAR(*stat(*compute(Mode::story)[0], Stat::inc_defense), 0, 1e-9);
    EXPECT_NEAR(*stat(*compute(Mode::arena)[0], Stat::inc_defense), 5, 1e-9);

    // In story, passive seq s opens at level 20 s (or at once with passive levels) and counts
    // n = levels + (level - 20 s + 100) div 100 - 1 steps of 10 above its base 1. Elsewhere every
    // passive stays at its base, whatever the level and the passive levels.
    const struct {
        int level;
        int passiveLevels;  // from the transforce row
        double story;       // the sum of the five passives
    } cases[] = {
        {19, 0, 0},                  // one level below the first passive
        {20, 0, 1},                  // seq 1 at its base
        {39, 0, 1},   {40, 0, 2},    // seq 2 one level below and at its level
        {99, 0, 4},   {100, 0, 5},   // seq 5 likewise
        {119, 0, 5},  {120, 0, 15},  // seq 1 counts one step from 120
        {125, 0, 15}, {220, 0, 65},  // at 220 seq 1 counts two steps, seq 2 to 5 one each
        {1, 1, 5},                   // one passive level opens all five at once, each at its base
        {10, 2, 55},                 // two passive levels: one step each
    };
    auto& g = *GuardianDataSet::getGuardian("A");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        auto row = std::make_shared<TransforceModel>();
        row->guardian_grade = 1;
        row->passive_level_incre = c.passiveLevels;
        GuardianDataSet::transforce_model_dict[1][0] = row;
        g.set_level(c.level);
        // Runs once the row and the level are both set, so the guardian's stats are built from
        // this case. No procAll follows; the update alone has to carry the change into the
        // results.
        StatManager::updateGuardian(GuardianDataSet::getGuardian("A"));
        EXPECT_NEAR(*stat(*compute(Mode::story)[0], Stat::inc_defense), c.story, 1e-9);
        EXPECT_NEAR(*stat(*compute(Mode::arena)[0], Stat::inc_defense), 5, 1e-9);
    }
}

TEST_F(StatBattleTest, GroupDamageBuffCountsTheGuardiansOfItsGroup) {
    member("P1", "Patch", "0");
    member("P2", "Patch", "0");
    member("U1", "Publi", "0");
    member("U2", "Publi", "0");
    auto row = std::make_shared<PromotionModel>();
    row->guardian_type = "P1";
    row->rank = 1;
    row->effect_id = 1;
    GuardianDataSet::promotion_model_dict["P1"][1] = row;
    GuardianDataSet::promotion_effect_model_dict[1] =
        std::make_shared<PromotionEffectModel>(1, "GroupDamageBuff", "Passive", 100, 10, "All");
    // member ran before the promotion rows existed, so P1 is updated again to pick them up.
    StatManager::updateGuardian(GuardianDataSet::getGuardian("P1"));
    StatManager::procAll();
    // Both groups are checked, since the target is "All". The buff counts the two Patch guardians:
    // 1 + 2 x 10 / 100 = 1.2. Counting all four would give 1.4, and multiplying per guardian 1.21.
    for (const auto& unit : compute(Mode::arena))
        EXPECT_NEAR(*stat(*unit, Stat::group_damage_buff), 1.2, 1e-9);
}

TEST_F(StatBattleTest, AttackRangeDamageGoesToTheStrongestOfEachCategory) {
    member("Weak", "Patch", "0", 100);
    member("Strong", "Patch", "0", 200);
    member("Archer", "Publi", "1", 50);
    StatManager::procAll();
    // Writes straight into the overall total, without a guardian or item as the source. With
    // amounts of 1, 10, 100 and 1000, the digits of a unit's sum show which buckets it received.
    auto add = [](const char* bucket, double v) {
        StatManager::summarize_stat_data->calculateStat(Stat::attack_range_damage, bucket, std::nullopt,
                                                        BigDouble(v), true, "t");
    };
    add("All", 1);
    add("Patch", 10);
    add("PatchMelee", 100);
    add("Melee", 1000);
    add("Range", 5);
    StatManager::resetEndResult("test");
    auto list = compute(Mode::arena);
    ASSERT_EQ(list.size(), 3u);
    // The party in the order the guardians were added: Weak, Strong, Archer.
    EXPECT_EQ(stat(*list[0], Stat::attack_range_damage), std::nullopt);
    // Strong is the strongest overall, in Patch, among the Patch melee units and among melee
    // units, so it gets 1 + 10 + 100 + 1000 = 1111. Archer gets just the 5 for range: 6 would mean
    // that the "All" amount was shared out.
    EXPECT_NEAR(stat(*list[1], Stat::attack_range_damage).value_or(-1), 1111, 1e-9);
    EXPECT_NEAR(stat(*list[2], Stat::attack_range_damage).value_or(-1), 5, 1e-9);
}

TEST_F(StatBattleTest, EndStatsAndTypeTexts) {
    member("A", "Patch", "0");
    StatManager::procAll();
    EXPECT_EQ(StatManager::getEndStat(Stat::inc_damage, Mode::story), BigDouble(1.0));
    EXPECT_EQ(StatManager::getEndStat(Stat::inc_power_pirate, Mode::island), BigDouble(0.0));
    auto r = std::make_shared<ResearchModel>("Mine", 1);
    r->stat = Stat::inc_miner_collecting_value;
    r->target = "None";
    r->init_effect_value = 50;
    CommandCenterDataSet::research_model_dict["Mine"] = r;
    auto research = std::make_shared<PlayerResearch>();
    research->player_id = 1;
    research->research_type = "Mine";
    research->level = 1;
    // The model row has to be there first, because the player's research names it only by type. At
    // level 1 the initial value 50 gives 1 + 50 / 100 = 1.5.
    StatManager::updatePlayerResearch(research);
    EXPECT_NEAR(static_cast<double>(CommandCenterDataSet::incMinerCollectingValue()), 1.5, 1e-9);
    EXPECT_EQ(StatManager::getMoveType("G"), UnitMoveType::Ground);
    // Matching is case-sensitive: "g" is not "G" and ends up as Sky, while an unknown attack text
    // such as "x" ends up as Ground.
    EXPECT_EQ(StatManager::getMoveType("g"), UnitMoveType::Sky);
    EXPECT_EQ(StatManager::getAttackType("G/S"), UnitAttackType::GroundAndSky);
    EXPECT_EQ(StatManager::getAttackType("S"), UnitAttackType::Sky);
    EXPECT_EQ(StatManager::getAttackType("x"), UnitAttackType::Ground);
}

TEST_F(StatBattleTest, UnitResultStats) {
    struct Case {
        const char* name;
        bool guardian;
        std::vector<std::pair<Stat, double>> stats;
        std::function<BigDouble(UnitStatInfo&)> read;
        double expected;
    };
    // Worked figures: stacked attack is 100 x 1.1^3 = 133.1. Defense is capped before the
    // reduction, at 99 for a guardian and 100 for a monster, so 150 with 10 off gives 89 and 90.
    // Evade would pass 70 and stops there. Attack speed is 1.5 / 2 = 0.75, while attack_speed_fix
    // is returned as given.
    const std::vector<Case> cases = {
        {"stacked attack",
         false,
         {{Stat::attack, 100}, {Stat::attack_stack, 3}},
         [](UnitStatInfo& u) { return u.getResultAttack(5); },
         133.1},
        {"guardian defense cap",
         true,
         {{Stat::defense, 150}, {Stat::dec_defense, 10}},
         [](UnitStatInfo& u) { return u.getResultDefense(); },
         89},
        {"monster defense cap",
         false,
         {{Stat::defense, 150}, {Stat::dec_defense, 10}},
         [](UnitStatInfo& u) { return u.getResultDefense(); },
         90},
        {"evade cap",
         false,
         {{Stat::evade, 60}, {Stat::inc_evade, 25}},
         [](UnitStatInfo& u) { return u.getResultEvade(); },
         70},
        {"attack speed",
         false,
         {{Stat::attack_speed, 2}, {Stat::inc_attack_speed, 50}},
         [](UnitStatInfo& u) { return u.getResultAttackSpeed(); },
         0.75},
        {"attack speed fix",
         false,
         {{Stat::attack_speed, 2}, {Stat::attack_speed_fix, 2}},
         [](UnitStatInfo& u) { return u.getResultAttackSpeed(); },
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StatDict d;
        for (auto [s, v] : c.stats) d.set(s, BigDouble(v));
        UnitStatInfo u("x", d, c.guardian);
        EXPECT_NEAR(static_cast<double>(c.read(u)), c.expected, 1e-9);
    }
}

// Keeps the story tables as JSON that pool and stage add to. Nothing reaches StoryDataSet until
// initModel loads the whole set, so an addition needs a load after it.
struct MonsterModesTest : StatBattleTest {
    // The story table set the stage, pool and monster rows below go into; loaded after each stage.
    Json story = {{"story_model_set",
                   {{"story_enemy_stat_data_model_list", Json::array()},
                    {"monster_pool_model_list", Json::array()},
                    {"stage_info_model_list", Json::array()}}}};

    void SetUp() override {
        StatBattleTest::SetUp();
        for (const char* t : {"Slime", "Bat"}) {
            story["story_model_set"]["story_enemy_stat_data_model_list"].push_back(
                {{"guardian_type", t}, {"attack", 10}, {"health", 100}});
            auto row = std::make_shared<EnemyStatDataModel>();
            row->guardian_type = t;
            row->attack = 10;
            row->health = 100;
            DungeonDataSet::dungeon_enemy_stat_data_model_dict[t] = row;
        }
        // Ghost has no stat row in either table, which lets the tests see entries being dropped.
        pool("normal", false, {"Slime", "Bat", "Ghost"});
        pool("boss", true, {"Bat", "Slime"});
        pool("empty", false, {});
        ASSERT_TRUE(StoryDataSet::initModel(story));
    }
    void pool(const char* id, bool boss, std::vector<const char*> types) {
        Json entries = Json::array();
        for (const char* t : types) entries.push_back({{"monster_type", t}, {"is_boss", boss}, {"skin_type", 0}});
        story["story_model_set"]["monster_pool_model_list"].push_back(
            {{"id", id}, {"is_boss_pool", boss}, {"pool_monster_info_list", entries}});
    }
    // A row covers ten stages, so start 11 means 11 to 20. The table set is loaded again in full
    // with the new row in it.
    void stage(int start, const char* pool_id, int count) {
        story["story_model_set"]["stage_info_model_list"].push_back({{"start_stage", start},
                                                                     {"end_stage", start + 9},
                                                                     {"monster_pool_id", pool_id},
                                                                     {"total_monster_count", count}});
        ASSERT_TRUE(StoryDataSet::initModel(story));
    }
};

TEST_F(MonsterModesTest, StoryPicks) {
    stage(1, "normal", 5);
    stage(11, "boss", 5);
    stage(21, "empty", 5);
    stage(31, "missing", 5);
    stage(51, "normal", 5);  // stages 41 to 50 have no row
    const auto drawn = StatManager::getStoryMonsterStatInfoList(1);
    EXPECT_LE(drawn.size(), 5u);  // entries without a row are dropped
    for (const auto& m : drawn) EXPECT_TRUE(m->unit_type == "Slime" || m->unit_type == "Bat");
    const auto boss = StatManager::getStoryMonsterStatInfoList(11);
    ASSERT_EQ(boss.size(), 2u);
    EXPECT_EQ(boss[0]->unit_type, "Bat");
    // Boss on stage 11: 1.07^10 x 5 (construction) x 5 (story).
    EXPECT_NEAR(static_cast<double>(*boss[0]->stat_dict.find(Stat::attack)),
                10 * 25 * std::pow(static_cast<double>(1.07f), 10), 1e-6);
    // Three ways to have no monsters: a pool without entries, a pool id that matches no pool, and
    // a stage no row covers. Each gives an empty list.
    EXPECT_TRUE(StatManager::getStoryMonsterStatInfoList(21).empty());
    EXPECT_TRUE(StatManager::getStoryMonsterStatInfoList(31).empty());
    EXPECT_TRUE(StatManager::getStoryMonsterStatInfoList(45).empty());
}

TEST_F(MonsterModesTest, RaidBossWorksOnACopyOfItsRow) {
    GuildbossFloorModel floor;
    floor.boss_type = "Bat";
    floor.floor = 3;
    floor.attack = "500";
    floor.max_hp = 9000;
    const auto list = StatManager::getRaidMonsterStatInfoList(floor);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_NEAR(static_cast<double>(*list[0]->stat_dict.find(Stat::health)), 9000, 1e-9);
    // The unit's model is given a move type while the shared row keeps its empty one; writing to
    // the row itself would carry the change into later line-ups.
    EXPECT_EQ(list[0]->enemy_stat_data_model->move_type, "G");
    EXPECT_EQ(DungeonDataSet::dungeon_enemy_stat_data_model_dict["Bat"]->move_type, "");
    floor.boss_type = "Ghost";
    EXPECT_TRUE(StatManager::getRaidMonsterStatInfoList(floor).empty());
}

TEST_F(MonsterModesTest, InventionPenaltiesApplyEvenWhenEveryMonsterWasDropped) {
    member("A", "Patch", "0");
    StatManager::procAll();
    auto party = compute(Mode::invention_dungeon);
    auto penalty = std::make_shared<InventionDungeonPenaltyModel>();
    penalty->id = 1;
    penalty->condition_target = "None";
    penalty->effect_target = "Ally";
    penalty->effect_type = "Remove";
    penalty->stat_target = "Patch";
    InventionDungeonDataSet::penalty_model_dict[1] = penalty;
    InventionDungeonModel idm;
    idm.monster_pool_id = "boss";  // no invention-dungeon rows: every monster is dropped
    idm.penalty1 = 1;
    // The party is passed by reference and changed in place: the "Remove" penalty takes out its
    // Patch ally A, although no monster comes back.
    EXPECT_TRUE(StatManager::getInventionDungeonMonsterStatInfo(&idm, party).empty());
    EXPECT_TRUE(party.empty());
    // The first party was emptied, so a new one is computed. With an unknown pool the penalty is
    // not applied and A stays.
    auto again = compute(Mode::invention_dungeon);
    idm.monster_pool_id = "missing";
    StatManager::getInventionDungeonMonsterStatInfo(&idm, again);
    EXPECT_EQ(again.size(), 1u);
    LimitedDungeonFloor floor;
    floor.monster_pool_id = "boss";
    floor.boss_immune_type = "P";
    floor.boss_immune_value = BigDouble(60.0);
    const auto limited = StatManager::getLimitedDungeonMonsterStatInfo(floor, again);
    ASSERT_EQ(limited.size(), 2u);
    EXPECT_EQ(static_cast<double>(*limited[0]->stat_dict.find(Stat::inc_phy_damage_reduce)), 60);
    EXPECT_EQ(again.size(), 1u);
}

}  // namespace
}  // namespace game
