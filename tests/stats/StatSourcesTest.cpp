// Each stat source: gates, values, buckets and reasons.
#include <gtest/gtest.h>

#include <limits>

#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "stats/StatData.h"

namespace game {
namespace {

// Reads a stat from a bucket; the key names the object for a "Me" bucket. A missing bucket or stat
// reads as the stat's base value, 1 for inc_damage and 0 for inc_dragon_gem, so a result at the
// base does not prove that nothing was written. Tests that need that look at the dictionaries
// themselves.
double get(StatData& sd, Stat s, const char* bucket, std::optional<std::string_view> key = std::nullopt) {
    StatDict* d = sd.getBattleStatEnumDict(s, bucket, key);
    const BigDouble* v = d ? d->find(s) : nullptr;
    return static_cast<double>(v ? *v : StatData::info(s).base_value);
}

// The reason texts logged for a stat, in their stored order; a missing bucket or stat gives an
// empty list. Its size tells how many contributions were made, which the value alone cannot.
std::vector<std::string> reasons(StatData& sd, Stat s, const char* bucket,
                                 std::optional<std::string_view> key = {}) {
    std::vector<std::string> out;
    StatLogDict* d = sd.getStatLogDict(s, bucket, key);
    if (auto* lines = d ? d->find(s) : nullptr)
        for (auto& l : *lines) out.push_back(l.reason);
    return out;
}

struct StatSourcesTest : testing::Test {
    void SetUp() override {
        // The model tables are static and outlast a test, so each test starts by clearing them
        // before the common player and model go in.
        platform::resetAll();
        auto player = std::make_shared<Player>();
        player->id = 1;
        // Deck 2 is the current one, so in the equipment test deck_two decides whether the item
        // counts as equipped.
        player->current_equipment_deck = 2;
        PlayerDataSet::player = player;
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = "Hero";
        m->grade = 2;
        m->group = "Patch";
        m->shot_obj = "0";
        m->setData();
        GuardianDataSet::guardian_model_dict["Hero"] = m;
    }

    // A guardian of player 1 that matches the "Hero" model. It is not put in any list: the tests
    // hand it straight to StatData, and rank decides which promotion rows it reaches.
    static std::shared_ptr<Guardian> hero(int rank) {
        auto g = std::make_shared<Guardian>();
        g->player_id = 1;
        g->guardian_type = "Hero";
        g->grade = 2;
        g->rank = rank;
        return g;
    }
    // Adds the promotion row of one rank, or replaces it if the rank has one. A possession_id of 0
    // leads to no effect, as no test stores a row under 0.
    static void promotion(int rank, int effect_id, int possession_id = 0) {
        auto p = std::make_shared<PromotionModel>();
        p->guardian_type = "Hero";
        p->rank = rank;
        p->effect_id = effect_id;
        p->possession_effect_id = possession_id;
        GuardianDataSet::promotion_model_dict["Hero"][rank] = p;
    }
    // Goes through setdata with the table's own key names, so the texts for type, condition and
    // target are read as they would be from JSON. A second call with the same id replaces the row.
    static void effect(int id, const char* type, const char* cond, int chance, float value,
                       const char* target = "All") {
        auto e = std::make_shared<PromotionEffectModel>();
        e->setdata(Json{{"id", id},
                        {"effect_type", type},
                        {"invoke_condition", cond},
                        {"invoke_chance", chance},
                        {"effect_value", value},
                        {"target", target}});
        GuardianDataSet::promotion_effect_model_dict[id] = e;
    }
};

TEST_F(StatSourcesTest, HeroLevel) {
    struct Case {
        int level;
        double miner, gem, story;
    };
    // The factor is held in single precision. 1.3f differs from 1.3 by about 5e-8, more than the
    // 1e-9 allowed below, so the expected value has to start from the float too.
    const double f13 = static_cast<double>(1.3f);
    // Only levels above 1 count. Level 3 has two of them: 1.3 x 1.3 for the miner, 2 x 0.1 = 0.2
    // for the gem and 1.5 x 1.5 = 2.25 for the story stats. Level 0 gives the same as level 1 and
    // does not go below the base.
    for (const Case& c : {Case{0, 1, 0, 1}, Case{1, 1, 0, 1}, Case{3, f13 * f13, 0.2, 2.25}}) {
        SCOPED_TRACE(c.level);
        Player p;
        p.level = c.level;
        StatData sd(p);
        EXPECT_NEAR(get(sd, Stat::inc_miner_collecting_value, "None"), c.miner, 1e-9);
        EXPECT_NEAR(get(sd, Stat::inc_dragon_gem, "None"), c.gem, 1e-6);
        EXPECT_NEAR(get(sd, Stat::inc_story_damage, "All"), c.story, 1e-9);
        EXPECT_NEAR(get(sd, Stat::inc_story_health, "All"), c.story, 1e-9);
        // One reason is logged at every level tried, also at 0 and 1 where the factor stays 1.
        EXPECT_EQ(reasons(sd, Stat::inc_story_damage, "All"), std::vector<std::string>{"용사 레벨"});
    }
}

TEST_F(StatSourcesTest, GuildLevelsAccumulateAndSkipMissingRows) {
    // Level 2 is left out on purpose to make a gap in the table.
    for (int level : {1, 3}) {
        auto row = std::make_shared<GuildLevelModel>();
        row->level = level;
        row->buf_type = "Inc Damage";
        row->buf_value = 10;
        GuildDataSet::guild_level_model_dict[level] = row;
    }
    EXPECT_TRUE(StatData(0).all_stat_enum_dict.empty());
    StatData sd(3);
    // The rows of levels 1 and 3 multiply, 1.1 x 1.1 = 1.21; the gap at 2 neither ends the walk
    // nor leaves a reason.
    EXPECT_NEAR(get(sd, Stat::inc_damage, "All"), 1.21, 1e-9);
    EXPECT_EQ(reasons(sd, Stat::inc_damage, "All").size(), 2u);
    // A level far past the table adds the rows there are, at once.
    StatData far(std::numeric_limits<int32_t>::max());
    EXPECT_NEAR(get(far, Stat::inc_damage, "All"), 1.21, 1e-9);
    EXPECT_EQ(reasons(far, Stat::inc_damage, "All").size(), 2u);
    // A negative level adds nothing, like level 0.
    EXPECT_TRUE(StatData(-5).all_stat_enum_dict.empty());
}

TEST_F(StatSourcesTest, EquipmentEffectsByCondition) {
    auto model = std::make_shared<EquipmentModel>();
    model->equipment_name = "Axe";
    model->effect_one_id = "a1";
    model->effect_two_id = "a2";
    EquipmentDataSet::equipment_model_dict["Axe"] = model;
    auto e1 = std::make_shared<EquipmentEffectModel>();
    e1->invoke_condition = "Equip";
    e1->effect_type = "Inc Damage";
    e1->target_type = "All";
    e1->effect_value = 10;
    e1->incre_per_levelup = 1;
    EquipmentDataSet::equipment_effect_model_dict["a1"] = e1;
    // A copy of the first effect, so it keeps the value 10, the 1 per level and the target "All";
    // only the condition and the stat differ. That makes the two results below comparable.
    auto e2 = std::make_shared<EquipmentEffectModel>(*e1);
    e2->invoke_condition = "Possession";
    e2->effect_type = "Flask Increase";
    EquipmentDataSet::equipment_effect_model_dict["a2"] = e2;
    auto item = std::make_shared<Equipment>();
    item->equipment_name = "Axe";
    item->equip_reinforcement = 2;
    item->equip_limitbreak = 1;
    {
        StatData sd(item);  // in deck 2 it is not equipped
        EXPECT_EQ(get(sd, Stat::inc_damage, "All"), 1);
        // Owning the item is enough for this effect: 10 + 1 x 2 = 12 %, so 0.12. It is read under
        // "None" although the row's target says "All".
        EXPECT_NEAR(get(sd, Stat::flask_increase, "None"), 0.12, 1e-6);  // no limit-break factor
        EXPECT_EQ(reasons(sd, Stat::flask_increase, "None"),
                  std::vector<std::string>{"Axe 장비 효과2 (보유효과)"});
    }
    item->deck_two = 1;
    // The stats are worked out in the constructor, so moving the item into the deck needs a new
    // StatData.
    StatData sd(item);
    // Now equipped, the first effect counts with the limit break on top: 12 x 1.2 = 14.4 %, a
    // factor of 1.144.
    EXPECT_NEAR(get(sd, Stat::inc_damage, "All"), 1 + 12 * 1.2 / 100, 1e-6);
    EXPECT_EQ(reasons(sd, Stat::inc_damage, "All"), std::vector<std::string>{"Axe 장비 효과1"});
    auto stray = std::make_shared<Equipment>();
    stray->equipment_name = "Nothing";
    // An item whose name has no model is turned away, and the source's equipment stays null.
    EXPECT_EQ(StatData(stray).equipment, nullptr);
}

TEST_F(StatSourcesTest, InventionWithAMissingOptionRow) {
    auto model = std::make_shared<InventionModel>();
    model->id = 4;
    model->option_stat = "Inc Damage";
    model->option_target = "Me";
    model->option_value = 5;
    model->incre_per_level_up = 1;
    InventionDataSet::invention_model_dict[4] = model;
    // Rows 1 and 3 only: the invention's second option points at id 2, which has no row.
    for (int id : {1, 3}) {
        auto o = std::make_shared<InventionOptionModel>();
        o->id = id;
        o->stat = "Inc Health";
        o->target = "All";
        o->value = 10;
        InventionDataSet::invention_option_model_dict[id] = o;
    }
    auto inv = std::make_shared<Invention>();
    inv->model_id = 4;
    inv->guardian = "Hero";
    inv->inven_reinforcement = 3;
    inv->option1 = 1;
    inv->option2 = 2;
    inv->option3 = 3;
    StatData sd(inv);
    // The base option goes to the carrier alone and grows with reinforcement: 5 + 1 x 3 = 8 %.
    EXPECT_NEAR(get(sd, Stat::inc_damage, "Me", "Hero"), 1.08, 1e-9);
    // The two options found multiply, 1.1 x 1.1 = 1.21. They stay at 10 % each, as reinforcement 3
    // does not raise them.
    EXPECT_NEAR(get(sd, Stat::inc_health, "All"), 1.21, 1e-9);
    // The third option keeps its own number in the reason; the missing second one does not shift
    // it.
    EXPECT_EQ(reasons(sd, Stat::inc_health, "All"),
              (std::vector<std::string>{"1 발명품 선택 효과1", "3 발명품 선택 효과3"}));
}

TEST_F(StatSourcesTest, ClothesGradesRiseByTheTranscendenceOfTheirGrade) {
    auto model = std::make_shared<GuardianClothesModel>();
    model->id = 9;
    model->grade = 3;
    GuardianClothesDataSet::_clothesModelDic[9] = model;
    // Four grade rows for clothes of grade 3: the fourth is there to show that rows above the
    // grade are not counted.
    for (int g = 1; g <= 4; ++g) {
        auto row = std::make_shared<GuardianClothesGradeModel>();
        row->grade = g;
        row->optionType = Stat::flask_increase;
        row->option_target = "None";
        row->option_value = 10;
        GuardianClothesDataSet::_clothesGradeModelDic[g] = row;
    }
    // Only grade 3 has a cost row, and its effect is applied to the rows of grades 1 and 2 as
    // well.
    auto cost = std::make_shared<GuardianClothesCostValueModel>();
    cost->clothes_grade = 3;
    cost->transcendence_effect = 2;
    GuardianClothesDataSet::_clothes_cost_value_model_dict[3] = cost;
    GuardianClothes c;
    c.clothes_id = 9;
    c.transcendence = 2;
    StatData sd(c);
    // Each of the rows 1 to 3 gives 10 + 2 x 2 = 14 %, so the sum is 3 x 0.14 = 0.42.
    EXPECT_NEAR(get(sd, Stat::flask_increase, "None"), 3 * 0.14, 1e-6);
}

TEST_F(StatSourcesTest, GuardianGateLeavesEverySourceEmpty) {
    auto noGrade = hero(1);
    noGrade->grade = 0;
    auto noModel = hero(1);
    noModel->guardian_type = "Ghost";
    // Either fault alone, a grade of 0 or a type without a model, must stop all three ways of
    // building a guardian's stats.
    for (const auto& g : {noGrade, noModel}) {
        // Empty means that not even the guardian's own bucket was made; an accepted guardian has
        // one under "Hero", as the tests below rely on.
        EXPECT_TRUE(StatData(g).obj_stat_enum_dict.empty());
        EXPECT_TRUE(StatData(g, true).obj_stat_enum_dict.empty());
        EXPECT_EQ(StatData(g, false).guardian, nullptr);
    }
}

TEST_F(StatSourcesTest, EnhancerRaisesTheChanceOfTheRankItNames) {
    promotion(3, 30);
    promotion(2, 20);
    // For this effect type the condition "2" is a rank, not an event: the row of rank 3 adds its
    // 10 to the chance of the effect at rank 2.
    effect(30, "Skill Power Per1", "2", 10, 0);
    effect(20, "Attack Stun", "Normal Attack", 20, 1.5f, "Me");
    StatData in(hero(3), true);
    // 20 + 10 = 30 %, stored as 0.3. The stun amount itself stays at 1.5, since only the chance is
    // raised.
    EXPECT_NEAR(get(in, Stat::attack_stun_chance, "Me", "Hero"), 0.3, 1e-9);
    EXPECT_NEAR(get(in, Stat::attack_stun, "Me", "Hero"), 1.5, 1e-9);
    // The reason names the rank of the raised effect, 2, and the id of the row that raised it, 30.
    EXPECT_EQ(reasons(in, Stat::attack_stun, "Me", "Hero"),
              std::vector<std::string>{"Hero 2 승진 특수 효과 (효과 강화 ID: 30)"});
    StatData standby(hero(3), false);
    // The effect belongs to the source built with true. This asks contains() because get() would
    // return the base value for a missing stat.
    EXPECT_FALSE(standby.obj_stat_enum_dict.find("Hero")->contains(Stat::attack_stun_chance));
}

// A rank far past the promotion rows walks the rows there are: the same stats as the highest row's
// rank, with a rank of 2^31-1 as with 3.
TEST_F(StatSourcesTest, ARankPastThePromotionRowsCountsTheRowsThereAre) {
    promotion(3, 30);
    promotion(2, 20, 7);
    effect(30, "Skill Power Per1", "2", 10, 0);
    effect(20, "Attack Stun", "Normal Attack", 20, 1.5f, "Me");
    auto own = std::make_shared<PromotionEffectModel>();
    // This row has no condition and no chance: it is the effect for owning the guardian, reached
    // through possession id 7 of rank 2.
    own->setdata(Json{{"id", 7}, {"effect_type", "Inc Damage"}, {"effect_value", 4}, {"target", "All"}});
    GuardianDataSet::promotion_possession_effect_model_dict[7] = own;
    // The largest int is the hard case: a signed counter running while it is <= rank would
    // overflow there, and even a correct count would take two thousand million steps. Rank 3, the
    // highest row, sets the result the others must equal.
    for (int rank : {3, 1000, std::numeric_limits<int32_t>::max()}) {
        SCOPED_TRACE(rank);
        StatData in(hero(rank), true);
        EXPECT_NEAR(get(in, Stat::attack_stun_chance, "Me", "Hero"), 0.3, 1e-9);
        EXPECT_NEAR(get(in, Stat::attack_stun, "Me", "Hero"), 1.5, 1e-9);
        StatData standby(hero(rank), false);
        // The owned effect shows up in the source built with false: 4 % gives the factor 1.04.
        EXPECT_NEAR(get(standby, Stat::inc_damage, "All"), 1.04, 1e-6);
        EXPECT_EQ(reasons(standby, Stat::inc_damage, "All"), std::vector<std::string>{"Hero 2 승진 보유 효과"});
    }
    // Rank 1 lies below both rows, so neither the stun nor its enhancer is reached.
    StatData none(hero(1), true);
    EXPECT_FALSE(none.obj_stat_enum_dict.find("Hero")->contains(Stat::attack_stun_chance));
}

TEST_F(StatSourcesTest, StageStartChanceSplitsBetweenTheTwoSources) {
    struct Case {
        const char* type;
        Stat chance;
        // Empty for an effect that has only a chance; the amount checks are then skipped.
        std::optional<Stat> amount;
    };
    for (const Case& c : {Case{"Game Speed Up", Stat::game_speed_up_chance, Stat::game_speed_up},
                          Case{"Stage Skip", Stat::stage_skip_chance, std::nullopt}}) {
        SCOPED_TRACE(c.type);
        // Both cases use rank 1 and id 1, so the second replaces the first and only one effect is
        // in the tables at a time.
        promotion(1, 1);
        effect(1, c.type, "Stage Start", 25, 2);
        StatData in(hero(1), true);
        StatData standby(hero(1), false);
        // The chance goes to the source built with true and the amount to the one built with
        // false, so that adding both sources counts each once. Here 25 stays 25, unlike the stun
        // chance, which is stored as a fraction.
        EXPECT_EQ(get(in, c.chance, "None"), 25);
        EXPECT_EQ(get(standby, c.chance, "None"), 0);
        if (c.amount) {
            EXPECT_EQ(get(in, *c.amount, "None"), 0);
            EXPECT_EQ(get(standby, *c.amount, "None"), 2);
        }
    }
}

TEST_F(StatSourcesTest, GroupStatsGoToTheGuardianWhateverTheTarget) {
    promotion(1, 1);
    effect(1, "Group Only Speed", "Passive", 100, 7, "Patch");
    StatData in(hero(1), true);
    // The row's target is the group "Patch", yet the 7 lands in the guardian's own bucket and the
    // group's bucket stays at 0.
    EXPECT_EQ(get(in, Stat::group_only_move_speed, "Me", "Hero"), 7);
    EXPECT_EQ(get(in, Stat::group_only_move_speed, "Patch"), 0);
}

TEST_F(StatSourcesTest, DmonOptionsOpenWithThePhase) {
    auto model = std::make_shared<DmonModel>();
    model->dmon_type = "Hero";
    model->basic_option_1 = 1;
    model->basic_option_2 = 2;
    model->basic_option_3 = 3;
    model->special_option = 5;
    DmonDataSet::dmon_model_dict["Hero"] = model;
    // The two arrays run in parallel: names[i] is the option text that must end up in stats[i].
    // Three different stats let each basic option be read on its own.
    const Stat stats[] = {Stat::flask_increase, Stat::inc_dragon_gem, Stat::inc_rebirth_stage};
    const char* names[] = {"Flask Increase", "Inc Dragon Gem", "Inc Rebirth Stage"};
    for (int id = 1; id <= 3; ++id) {
        auto b = std::make_shared<DmonBasicOptionModel>();
        b->id = id;
        b->condition = "Possession";
        b->option_type = names[id - 1];
        b->option_value = 10;
        b->option_incre_rate = 5;
        b->target = "None";
        DmonDataSet::dmon_basic_option_model_dict[id] = b;
    }
    auto special = std::make_shared<DmonSpecialOptionModel>();
    special->condition = "Passive";
    special->option_type_1 = "Inc Damage";
    special->option_value_1 = 10;
    special->target_1 = "All";
    // "None" leaves the second slot of the special option without a stat.
    special->option_type_2 = "None";
    // Keyed by option id and then rank: special option 5 at rank 1, the row used when no guardian
    // is given.
    DmonDataSet::dmon_special_option_model_dict[5][1] = special;
    struct Case {
        int phase;
        double basic1, basic2, basic3, in_deck_damage;
    };
    // An option opens at 10 % and a later phase adds its 5 once: the first is 0.10 at phase 1 and
    // 0.15 from phase 2 on. The second is at 0.15 by phase 4, and at phase 6 the third stands at
    // 0.10 while the special option gives 1.1.
    for (const Case& c : {Case{1, 0.10, 0, 0, 1}, Case{2, 0.15, 0, 0, 1}, Case{4, 0.15, 0.15, 0, 1},
                          Case{6, 0.15, 0.15, 0.10, 1.1}}) {
        SCOPED_TRACE(c.phase);
        auto d = std::make_shared<Dmon>("Hero");
        d->phase = c.phase;
        // With false the basic options, whose condition is "Possession", are counted; the
        // "Passive" special option is read from the source built with true.
        StatData standby(d, false, nullptr);
        EXPECT_NEAR(get(standby, stats[0], "None"), c.basic1, 1e-6);
        EXPECT_NEAR(get(standby, stats[1], "None"), c.basic2, 1e-6);
        EXPECT_NEAR(get(standby, stats[2], "None"), c.basic3, 1e-6);
        StatData in(d, true, nullptr);  // no guardian: the rank-1 special row
        EXPECT_NEAR(get(in, Stat::inc_damage, "All"), c.in_deck_damage, 1e-9);
    }
}

}  // namespace
}  // namespace game
