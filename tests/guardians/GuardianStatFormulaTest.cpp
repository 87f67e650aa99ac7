// The guardian stat formula: growth by level, awakening, reinforcement and transcendence.
#include <gtest/gtest.h>

#include <cmath>

#include "guardians/data/GuardianDataSet.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Sets up one guardian whose base attack is 1, so an attack result can be read directly as the
// growth factor. The tests call the formula with raw inputs through attack(), or with a level
// through getStatData().
struct GuardianStatFormulaTest : testing::Test {
    std::shared_ptr<Guardian> g;

    void SetUp() override {
        // Comes before the row is added, so that the reset cannot take it away again.
        platform::resetAll();
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = "Oak";
        m->grade = 3;
        m->attack = 1;
        m->health = 10;
        m->defense = 7;
        m->critical_rate = 5;
        GuardianDataSet::guardian_model_dict["Oak"] = m;
        g = std::make_shared<Guardian>();
        g->guardian_type = "Oak";
    }

    // Here n counts the levels above level 1, a is the awaken level and r the reinforcement. The
    // call also updates g->level_plus_one_attack, which the first test reads afterwards.
    double attack(int n, int a, int r) {
        const StatDict d = g->calcStatData(n, a, r);
        return static_cast<double>(*d.find(Stat::attack));
    }
};

TEST_F(GuardianStatFormulaTest, GrowthByLevelAwakeningAndReinforcement) {
    // The formula's factor is the single-precision 1.05f, slightly below 1.05. Over 98 levels the
    // difference grows to about 4 parts in a million, far outside the tolerance of 1e-9, so a
    // plain 1.05 would fail here.
    const double step = static_cast<double>(1.05f);
    // Stands for a full block of 99 levels. It is not 1.05 to the power of 99, which would be
    // about 125.2.
    const double hundred = static_cast<double>(123.8099f);
    struct Case {
        int n, a, r;
        double growth;
    };
    // At n = 98 growth is still a power of the step; at 99 the fixed factor takes over, and 198
    // uses it twice. Awaken 100 doubles the value. Reinforcement 3 gives 1.05 cubed times 1.3,
    // about 1.505.
    const Case cases[] = {
        {0, 0, 0, 1},        {98, 0, 0, std::pow(step, 98)},
        {99, 0, 0, hundred}, {198, 0, 0, hundred * hundred},
        {0, 100, 0, 2},      {0, 0, 3, std::pow(step, 3) * 1.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.n);
        // The tolerance scales with the expected value, which reaches about 15329 at n = 198.
        EXPECT_NEAR(attack(c.n, c.a, c.r), c.growth, 1e-9 * c.growth);
    }
    // Left behind by the last case of the loop, n = 0 with reinforcement 3, and so worked out for
    // n = 1. A case added after that one changes the value expected here.
    EXPECT_NEAR(static_cast<double>(g->level_plus_one_attack), std::pow(step, 1) * std::pow(step, 3) * 1.3,
                1e-9);
}

TEST_F(GuardianStatFormulaTest, FixedLevelFormAndTranscendence) {
    g->reinforcement = 2;
    auto t = std::make_shared<TranscendenceModel>();
    t->guardian_grade = 3;
    t->transcendence = 1;
    t->attack_bonus = 50;
    t->health_bonus = 10;
    // Filed under grade 3 and transcendence 1, matching the guardian's model and the step set on
    // the record below.
    GuardianDataSet::transcendence_model_dict[3][1] = t;
    g->transcendence = 1;
    const StatDict own = g->getStatData(1, -1);  // level 1, own reinforcement
    // The attack bonus 50 is a percentage and gives 1.5; reinforcement 2 gives 1.05 squared times
    // 1.2. Together that is about 1.98. Health works the same way, from 10 plus 10 percent = 11.
    EXPECT_NEAR(static_cast<double>(*own.find(Stat::attack)),
                1.5 * std::pow(static_cast<double>(1.05f), 2) * 1.2, 1e-6);
    EXPECT_NEAR(static_cast<double>(*own.find(Stat::health)),
                11 * std::pow(static_cast<double>(1.05f), 2) * 1.2, 1e-5);
    const StatDict fixed = g->getStatData(101, 0);  // awaken 100 at level 101
    // Level 101 is 100 levels above the first: one block of 99 and a single step, doubled by
    // awaken 100. Dividing by 1.5 takes the transcendence bonus out again.
    EXPECT_NEAR(static_cast<double>(*fixed.find(Stat::attack)) / 1.5,
                2 * static_cast<double>(123.8099f) * static_cast<double>(1.05f), 1e-6);
    // Defense and critical chance come out as the table gives them, even at level 101.
    EXPECT_EQ(static_cast<double>(*fixed.find(Stat::defense)), 7);
    EXPECT_EQ(static_cast<double>(*fixed.find(Stat::critical_chance)), 5);
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Loads a small set through the real loader and then a broken one, to show both what is read and
// that a failed load leaves the old tables in place.
TEST(GuardianTablesTest, LoaderReadsTheRowsTheStatSourcesUse) {
    platform::resetAll();
    const Json set = {{"guardian_model_set",
                       {{"guardian_model_list",
                         {{{"guardian_type", "Oak"}, {"grade", 2}, {"shot_obj", "0"}, {"attack", 5}, {"health", 50}}}},
                        {"promotion_effect_model_list",
                         {{{"id", 4}, {"invoke_condition", "3"}, {"effect_type", "Skill Power Per1"}},
                          {{"id", 5}, {"invoke_condition", "Stage Start"}, {"effect_type", "Inc Damage"}}}},
                        {"promotion_model_list", {{{"guardian_type", "Oak"}, {"rank", 2}, {"effect_id", 5}}}},
                        {"transforce_model_list", {{{"guardian_grade", 2}, {"transforce_grade", 0}}}},
                        {"passive_skill_model_list",
                         {{{"guardian_type", "Oak"}, {"passive_seq", 1}, {"passive_type", "Inc Damage"}}}},
                        {"guardian_id_model",
                         {{{"guardian_type", "Oak"}, {"idx", 3}}, {{"guardian_type", "Oak"}, {"idx", 9}}}}}}};
    GuardianDataSet::initModel(set);
    // The rank is the number in invoke_condition of the skill power effect. The other effect,
    // whose condition is a phrase, gets 0.
    EXPECT_EQ(GuardianDataSet::getPromotionEffectModel(4)->skill_power_rank, 3);
    EXPECT_EQ(GuardianDataSet::getPromotionEffectModel(5)->skill_power_rank, 0);
    EXPECT_EQ(GuardianDataSet::getPromotionModel("Oak", 2)->effect_id, 5);
    EXPECT_TRUE(GuardianDataSet::GetTransforceModel(2, 0));
    EXPECT_EQ(GuardianDataSet::getPassiveModel("Oak", 1)->passive_type, "Inc Damage");
    // Oak is listed with idx 3 and again with 9; the first entry wins.
    EXPECT_EQ(GuardianDataSet::guardianIdDict.at("Oak"), 3);

    Json broken = set;
    broken["guardian_model_set"]["passive_skill_model_list"] = {1};  // not a row
    // Emptied on purpose: had the loader replaced the guardian table before it met the bad row,
    // Oak would be gone and the last check would fail.
    broken["guardian_model_set"]["guardian_model_list"] = Json::array();
    EXPECT_THROW(GuardianDataSet::initModel(broken), platform::JsonError);  // the table loader logs it
    EXPECT_TRUE(GuardianDataSet::getModel("Oak"));                          // nothing replaced
}

}  // namespace
}  // namespace game
