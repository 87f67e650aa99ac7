// Skill tables: the loader's row checks, target selectors and point lists; the skill routines that need
// no projectile, and the stage skill's damage.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "battle/ActiveSkillDataSet.h"
#include "battle/CombatManager.h"
#include "battle/ObjectManager.h"
#include "battle/StageUtil.h"
#include "shell/game/GameMain.h"
#include "battle/units/HeroObject.h"
#include "core/config/Setting.h"
#include "guardians/data/GuardianDataSet.h"
#include "LaneFixture.h"
#include "platform/LogSink.h"

namespace game {
namespace {

using lane::LaneTest;
using T = ActiveSkillTargetModel::ApplyTargetType;

// ---- the loader

TEST(ActiveSkillDataSetTest, BadOrRepeatedRowsAreLoggedAndSkippedTheRestLoads) {
    platform::resetAll();
    platform::LogCapture log;
    // Each list mixes usable rows with rows that fail for a particular reason: a name in the wrong
    // case, a repeated id, text where a number belongs, or an incomplete value. The checks below
    // can then tie each skipped row to its log entry.
    auto json = platform::json::parse(R"({"active_skill_data_set": {
        "active_skill_cc_model_list": [
            {"id": 1, "type": "Stun", "duration": 1.5, "value": 0, "prob": 30},
            {"id": 2, "type": "stun", "duration": 1, "value": 0, "prob": 30},
            {"id": 1, "type": "Slow", "duration": 1, "value": 20, "prob": 30},
            {"id": 3, "type": "Slow", "duration": "long", "value": 20, "prob": 30}],
        "active_skill_buff_model_list": [
            {"id": 4, "buff_type": "Inc Attack", "max_stack": 2, "duration": 5,
             "value": {"significand": 1.5, "exponent": 1}},
            {"id": 5, "buff_type": "Inc Attack", "value": {"significand": 1.5}}],
        "active_skill_target_model_list": [
            {"id": 6, "target_party": "Enemy", "max_count": 2, "condition": "CloseAll"},
            {"id": 7, "target_party": "Enemy", "max_count": 2, "condition": "closeall"},
            {"id": 8, "target_party": "Foes", "max_count": 2, "condition": "All"},
            {"id": 9, "target_party": "Ally", "max_count": 0, "condition": "TargetGround"}],
        "effect_object_model_list": [
            {"id": 10, "obj_type": "shot", "res_type": "fx", "res_key": "fx_bolt", "start_x": "0.2,0.6"},
            {"id": 11, "obj_type": "shot", "res_type": "fx", "res_key": "fx_bolt", "start_x": "0.5"},
            {"id": 12, "obj_type": "bomb", "res_type": "fx", "res_key": "fx_boom", "move_limit": 0},
            {"id": 13, "obj_type": "bomb", "res_type": "fx", "res_key": "fx_x", "end_x": "a,b"},
            {"id": 14, "obj_type": "bomb", "res_type": "fx", "res_key": "../../etc/x"}]}})");
    ASSERT_TRUE(json);
    // Bad rows do not fail the load: the result is still true, and only the rows concerned are
    // missing.
    ASSERT_TRUE(ActiveSkillDataSet::initModel(*json));

    auto stun = ActiveSkillDataSet::getCCModel(1);
    ASSERT_TRUE(stun);
    EXPECT_EQ(stun->type, ActiveSkillCCModel::CCType::Stun);  // the first row of a repeated id stays
    EXPECT_FLOAT_EQ(stun->duration, 1.5f);
    EXPECT_FALSE(ActiveSkillDataSet::getCCModel(2));
    EXPECT_FALSE(ActiveSkillDataSet::getCCModel(3));
    // A log entry names the list, the row's id and the field, separated by tabs, so a bad row can
    // be found in the table.
    EXPECT_TRUE(log.contains("active_skill_cc_model_list\t2\ttype"));
    EXPECT_TRUE(log.contains("active_skill_cc_model_list\t1\tid\trepeats an id"));
    EXPECT_TRUE(log.contains("active_skill_cc_model_list\t3\tduration"));

    auto buff = ActiveSkillDataSet::getBuffModel(4);
    ASSERT_TRUE(buff);
    // The value is significand times ten to the exponent: 1.5 x 10 = 15.
    EXPECT_EQ(buff->value, BigDouble(15.0));
    EXPECT_EQ(buff->max_stack, 2);
    // A significand without its exponent is not read as a plain number; the whole row is dropped.
    EXPECT_FALSE(ActiveSkillDataSet::getBuffModel(5));
    EXPECT_TRUE(log.contains("active_skill_buff_model_list\t5\tvalue"));

    auto close = ActiveSkillDataSet::getTargetModel(6);
    ASSERT_TRUE(close);
    EXPECT_EQ(close->applyCond, T::CloseAll);
    EXPECT_EQ(close->targetParty, ActiveSkillTargetModel::TargetPartyType::Enemy);
    // Whether a selector works on points or on units follows from its condition: CloseAll picks
    // units, TargetGround gives points.
    EXPECT_FALSE(close->is_pos_based);
    EXPECT_TRUE(ActiveSkillDataSet::getTargetModel(9)->is_pos_based);
    EXPECT_FALSE(ActiveSkillDataSet::getTargetModel(7));  // names are case-sensitive
    EXPECT_FALSE(ActiveSkillDataSet::getTargetModel(8));
    EXPECT_TRUE(log.contains("active_skill_target_model_list\t7\tcondition"));
    EXPECT_TRUE(log.contains("active_skill_target_model_list\t8\ttarget_party"));

    auto ranged = ActiveSkillDataSet::getEffectObjectModel(10);
    ASSERT_TRUE(ranged);
    // The text "0.2,0.6" is split at the comma into the lower and upper end of the start range.
    EXPECT_FLOAT_EQ(ranged->start_min_x, 0.2f);
    EXPECT_FLOAT_EQ(ranged->start_max_x, 0.6f);
    EXPECT_FLOAT_EQ(ranged->move_limit, 2.0f);  // the row lacks the key
    // Direction -1 mirrors the range 0.2 to 0.6 into -0.6 to -0.2. Twenty draws probe the bounds,
    // and the small margin absorbs the widening of floats such as 0.6f to double.
    for (int i = 0; i < 20; ++i) {
        const double x = ranged->getCorrectStartPos(-1).x;
        EXPECT_GE(x, -0.6 - 1e-6);
        EXPECT_LE(x, -0.2 + 1e-6);
    }
    // A single number sets both ends of the range, so the draw has no spread and gives exactly
    // 0.5.
    EXPECT_DOUBLE_EQ(ActiveSkillDataSet::getEffectObjectModel(11)->getCorrectStartPos(1).x, 0.5);
    // An explicit 0 is kept and is not taken for a missing key, which would give 2.
    EXPECT_FLOAT_EQ(ActiveSkillDataSet::getEffectObjectModel(12)->move_limit, 0.0f);
    EXPECT_FALSE(ActiveSkillDataSet::getEffectObjectModel(13));
    EXPECT_TRUE(log.contains("effect_object_model_list\t13\tend_x"));
    // An unsafe key is logged and not used; the row stays.
    ASSERT_TRUE(ActiveSkillDataSet::getEffectObjectModel(14));
    EXPECT_EQ(ActiveSkillDataSet::getEffectObjectModel(14)->res_key, "");
    EXPECT_TRUE(log.contains("res_key not used"));

    // Rows 10 and 11 share fx_bolt, yet the key is listed once. Shots and bombs go to separate
    // lists, and neither the skipped row 13 nor row 14 with its emptied key adds an entry.
    EXPECT_EQ(ObjectManager::shot_eff_keys, (std::vector<std::string>{"fx_bolt"}));
    EXPECT_EQ(ObjectManager::instant_eff_keys, (std::vector<std::string>{"fx_boom"}));
}

// Where a projectile starts decides when it hits: its offsets come from the battle's seeded stream,
// whatever the engine's general stream does.
TEST(ActiveSkillDataSetTest, StartAndEndOffsetsAreDrawnFromTheBattleStreamAlone) {
    // Three of the four ranges have some width. The end y has equal bounds, so it must come out as
    // exactly 0.5 and needs no place in the compared sequence.
    EffectObjectModel row;
    row.start_min_x = 0.2f;
    row.start_max_x = 0.6f;
    row.start_min_y = -0.1f;
    row.start_max_y = 0.1f;
    row.end_min_x = 1.0f;
    row.end_max_x = 2.0f;
    row.end_min_y = 0.5f;
    row.end_max_y = 0.5f;
    // Returns 18 numbers, three for each of six rounds, for a given pair of seeds. Both streams
    // are seeded at the start, so a difference between two calls can come only from the seeds
    // passed in.
    auto offsets = [&](uint64_t battleSeed, uint64_t generalSeed) {
        StageUtil::setSeed(battleSeed);
        platform::Random::seed(generalSeed);
        std::vector<double> out;
        for (int i = 0; i < 6; ++i) {
            // Moves the general stream on between draws, so an offset taken from it would change
            // with the general seed.
            platform::Random::value();
            const auto a = row.getCorrectStartPos(-1);
            const auto b = row.getCorrectEndPos(1);
            EXPECT_GE(a.x, -0.6 - 1e-6);
            EXPECT_LE(a.x, -0.2 + 1e-6);
            EXPECT_GE(a.y, -0.1 - 1e-6);
            EXPECT_LE(a.y, 0.1 + 1e-6);
            EXPECT_GE(b.x, 1.0);
            EXPECT_LE(b.x, 2.0);
            EXPECT_DOUBLE_EQ(b.y, 0.5);
            out.insert(out.end(), {a.x, a.y, b.x});
        }
        return out;
    };
    const auto first = offsets(4, 1);
    // With battle seed 4 the sequence stays the same for general seeds 1, 2 and 77. Battle seed 5
    // must change it, which rules out offsets that ignore the seed altogether.
    EXPECT_EQ(offsets(4, 2), first);
    EXPECT_EQ(offsets(4, 77), first);
    EXPECT_NE(offsets(5, 1), first);
    // The seed is shared static state; without this call the last one used, 5, would carry over
    // into later tests.
    StageUtil::setSeed(std::nullopt);
}

TEST(ActiveSkillDataSetTest, SetWithoutItsObjectIsRefusedAndKeepsTheRows) {
    platform::resetAll();
    auto row = std::make_shared<ActiveSkillCCModel>();
    // Placed straight into the dictionary, so the check below can compare pointers: the very same
    // row must remain, not a reloaded copy.
    ActiveSkillDataSet::cc_model_dict[1] = row;
    EXPECT_FALSE(ActiveSkillDataSet::initModel(platform::Json::object()));
    EXPECT_EQ(ActiveSkillDataSet::getCCModel(1), row);
}

TEST(ActiveSkillDataSetTest, GuardianTableSkillRowsDeriveIdsAndSkipBadRows) {
    platform::resetAll();
    platform::LogCapture log;
    // The status, target and buff ids arrive as text and must be whole numbers: "3" becomes 3,
    // while "x3" drops its row. The second skill_a has another damage type, so a later row
    // overwriting the first would show.
    auto json = platform::json::parse(R"({"guardian_model_set": {"guardian_model_list": [],
        "active_skill_model_list": [
            {"id": "skill_a", "exec_type": "bomb", "exec_count": 2, "dmg_type": "A", "status_id": "3",
             "main_target_id": "4", "hit_target_id": "5", "buff_id": "0", "is_size_up": 1},
            {"id": "skill_b", "status_id": "x3"},
            {"id": "skill_a", "dmg_type": "P"},
            {"id": "skill_c", "exec_count": "many"},
            {"id": "skill_d", "dmg_type": "None"}]}})");
    ASSERT_TRUE(json);
    ASSERT_TRUE(GuardianDataSet::initModel(*json));
    auto a = GuardianDataSet::getActiveModel("skill_a");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->dmgType, AttackDamageType::AbilityPower);
    EXPECT_EQ(a->statusId, 3);
    EXPECT_EQ(a->mainTargetId, 4);
    EXPECT_EQ(a->hitTargetId, 5);
    // The text "0" is a valid number and gives buff id 0; the row is kept.
    EXPECT_EQ(a->buffId, 0);
    EXPECT_TRUE(a->isSizeUp());
    EXPECT_EQ(GuardianDataSet::getActiveModel("skill_d")->dmgType, AttackDamageType::None);
    EXPECT_FALSE(GuardianDataSet::getActiveModel("skill_b"));
    EXPECT_FALSE(GuardianDataSet::getActiveModel("skill_c"));
    // This table's ids are strings, and the log shows them in quotes, unlike the numeric ids of
    // the skill tables.
    EXPECT_TRUE(log.contains("active_skill_model_list\t\"skill_b\"\tstatus_id"));
    EXPECT_TRUE(log.contains("active_skill_model_list\t\"skill_a\"\tid\trepeats an id"));
    EXPECT_TRUE(log.contains("active_skill_model_list\t\"skill_c\"\texec_count"));
}

TEST(PassiveSkillModelTest, IconKeysFollowTheTypeAndTheGroup) {
    PassiveSkillModel crit("Mars", 1, "Inc Critical Damage", 1, 0.5f, "Publi");
    // The key is the passive type in lower case with underscores for spaces, behind a fixed
    // prefix.
    EXPECT_EQ(crit.icon_key(), "ui_icon_skill_passive_inc_critical_damage");
    EXPECT_EQ(crit.target_icon_key(), "ui_icon_skill_passive_group_publi");
    // The key is built on the first call and held from then on, so the type has to be final before
    // anyone asks for the icon.
    crit.passive_type = "Inc Health";  // kept from the first read
    EXPECT_EQ(crit.icon_key(), "ui_icon_skill_passive_inc_critical_damage");
    // A skill aimed at its owner has no group icon; the empty key stands for none, as it does for
    // a default-built model.
    PassiveSkillModel me("Mars", 2, "Inc Health", 1, 0.5f, "Me");
    EXPECT_EQ(me.target_icon_key(), "");
    EXPECT_EQ(PassiveSkillModel().target_icon_key(), "");
}

// ---- selectors and point lists

struct SelectorTest : LaneTest {
    std::shared_ptr<ActiveSkillModel> skill = std::make_shared<ActiveSkillModel>();

    // Builds a row from the same text fields the loader reads. init() turns them into the enum
    // values and gives a false result on success, so a mistyped condition fails here and not later
    // as an empty target list.
    static ActiveSkillTargetModel selector(const char* party, int max_count, const char* condition) {
        ActiveSkillTargetModel row;
        row.target_party = party;
        row.max_count = max_count;
        row.condition = condition;
        EXPECT_FALSE(row.init()) << condition;
        return row;
    }
    // Sets the health directly, without a damage step, so a unit given 0 health is not marked dead
    // by this; the caller sets is_dead itself.
    UnitObject* member(UnitParty& party, float x, UnitGroup group, double hp) {
        UnitObject* u = unit(party, x);
        u->unitGroup = group;
        u->cur_hp = BigDouble(hp);
        return u;
    }
};

TEST_F(SelectorTest, ConditionsChooseTheirUnitsUpToTheCap) {
    // The caster stands at -1, which puts b at distance 1.5, c at 2 and a at 3. The distance
    // conditions below rest on this order.
    UnitObject* me = unit(left, -1.0f);
    me->unitGroup = UnitGroup::Patch;
    UnitObject* a = member(right, 2.0f, UnitGroup::Publi, 50);
    UnitObject* b = member(right, 0.5f, UnitGroup::Cheat, 20);
    UnitObject* dead = member(right, 0.0f, UnitGroup::Cheat, 0);
    // The dead unit is the nearest foe and has the lowest health, so it would head the CloseAll
    // and LowHp lists if the dead were not left out.
    dead->is_dead = true;
    UnitObject* c = member(right, 1.0f, UnitGroup::Patch, 80);
    c->moveType = UnitMoveType::Sky;
    c->dmgType = AttackDamageType::AbilityPower;
    a->dmgType = AttackDamageType::Physical;
    UnitObject* gate = member(right, 3.0f, UnitGroup::None, 500);
    // The portal is the farthest foe and has the most health, 500, so Far and HighHp would pick it
    // if portals counted.
    gate->unit_kind = UnitObject::UnitKind::portal;
    UnitObject* ally = member(left, -2.0f, UnitGroup::Publi, 10);
    // The Target condition reads this field and does no search of its own.
    me->nearestTarget = b;

    using L = std::vector<UnitObject*>;
    struct Case {
        const char* party;
        int max;
        const char* cond;
        L want;
    };
    // A cap of 0 or -1 means no limit. All keeps the party's order, while the distance and health
    // conditions sort before the cap applies: HighHp with cap 2 orders 80, 50, 20 and keeps c and
    // a. Head and Hero give nothing while the enemy side has no hero.
    const Case cases[] = {
        {"Enemy", 0, "All", {a, b, c}},
        {"Enemy", -1, "All", {a, b, c}},
        {"Enemy", 2, "All", {a, b}},
        {"Enemy", 0, "Patch", {c}},
        {"Enemy", 0, "Publi", {b}},  // the Cheat group
        {"Enemy", 0, "Cheat", {a}},  // the Publi group
        {"Enemy", 0, "Ground", {a, b}},
        {"Enemy", 0, "Sky", {c}},
        {"Enemy", 0, "Ability", {c}},
        {"Enemy", 0, "Physical", {a}},
        {"Enemy", 2, "CloseAll", {b, c}},
        {"Enemy", 0, "CloseGround", {b, a}},
        {"Enemy", 0, "CloseSky", {c}},
        {"Enemy", 1, "Far", {a}},
        {"Enemy", 0, "LowHp", {b, a, c}},
        {"Enemy", 2, "HighHp", {c, a}},
        {"Enemy", 1, "Random", {a}},
        {"Ally", 0, "Random", {ally}},  // never the caster
        {"Ally", 0, "All", {me, ally}},
        {"Ally", 0, "Self", {me}},
        {"Enemy", 0, "Target", {b}},
        {"Enemy", 0, "Hero", {}},
        {"Enemy", 0, "Head", {}},
        {"Enemy", 0, "TargetPos", {}},
        {"Enemy", 0, "None", {}},
    };
    for (const Case& tc : cases)
        EXPECT_EQ(selector(tc.party, tc.max, tc.cond).getTargetList(me), tc.want)
            << tc.party << " " << tc.max << " " << tc.cond;

    // The hero is added only after the loop, because the Hero case there expects an empty list.
    auto* hero = root->addChild("hero")->addComponent<HeroObject>();
    right.heroObj = hero;
    EXPECT_EQ(selector("Enemy", 0, "Hero").getTargetList(me), (L{hero}));
    // Around x = 1.0 with reach 0.5, b at 0.5 lies exactly on the edge and still counts, c is at
    // the centre, and a at 2.0 is too far away.
    EXPECT_EQ(selector("Enemy", 0, "All").getTargetInRange(me, 1.0f, 0, 0.5f), (L{b, c}));
}

TEST_F(SelectorTest, WithoutACasterNobodyIsChosenAndAWarningIsLogged) {
    platform::LogCapture log;
    EXPECT_TRUE(selector("Enemy", 0, "All").getTargetList(nullptr).empty());
    EXPECT_TRUE(log.contains("ActiveSkillTargetModel:: caster is null"));
    // The point list also copes with a missing caster and comes back empty.
    EXPECT_TRUE(selector("Enemy", 0, "TargetPos").getTargetPosList(nullptr).empty());
}

TEST_F(SelectorTest, PointListsStepFromTheirBasePointInTheCastersDirection) {
    UnitObject* me = unit(right, 5.0f);  // faces left
    UnitObject* target = unit(left, 4.0f);
    platform::Vec3 tp = target->position();
    // Raises the target off the middle of the lane, since otherwise TargetGround and TargetPos
    // would give the same points.
    tp.y = 0.4;
    target->setPosition(tp);
    me->nearestTarget = target;
    me->active_skill = skill;
    skill->exec_count = 3;
    skill->exec_dist = 1.5f;

    // One point per execution, exec_dist apart. The caster faces left, so the points run from the
    // target at 4.0 down to 2.5 and 1.0. TargetGround takes only x from the target and puts y on
    // the middle line.
    auto ground = selector("Enemy", 0, "TargetGround").getTargetPosList(me);
    ASSERT_EQ(ground.size(), 3u);
    const double xs[] = {4.0, 2.5, 1.0};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(ground[i].x, xs[i]);
        EXPECT_FLOAT_EQ(static_cast<float>(ground[i].y), map.getMiddlePosY());
    }
    auto atTarget = selector("Enemy", 0, "TargetPos").getTargetPosList(me);
    ASSERT_EQ(atTarget.size(), 3u);
    // TargetPos keeps the target's own height, here 0.4.
    EXPECT_DOUBLE_EQ(atTarget[0].y, 0.4);
    // Another condition starts at the caster itself; HeadPos at the side's front unit.
    EXPECT_DOUBLE_EQ(selector("Enemy", 0, "All").getTargetPosList(me)[1].x, 3.5);
    EXPECT_DOUBLE_EQ(selector("Enemy", 0, "HeadPos").getTargetPosList(me)[0].x, 4.0);

    me->nearestTarget = nullptr;
    EXPECT_TRUE(selector("Enemy", 0, "TargetPos").getTargetPosList(me).empty());
    // The target is put back first, so that the empty list that follows can only be due to the
    // zero count.
    me->nearestTarget = target;
    skill->exec_count = 0;
    EXPECT_TRUE(selector("Enemy", 0, "TargetPos").getTargetPosList(me).empty());
}

// ---- routines (game speed 2)

struct SkillRoutineTest : SelectorTest {
    CombatManager* combat = nullptr;
    UnitObject* me = nullptr;
    UnitObject* foe = nullptr;

    // Prepares one caster and one foe at distance 1, with a skill of 200 % that points at rows 5,
    // 6 and 20. The rows go straight into the dictionaries without the loader, and a test changes
    // only the fields it is about.
    void SetUp() override {
        SelectorTest::SetUp();
        Setting::logLevel = Log::Level::INFO;
        // At 0.125 s a frame and game speed 2, an interval of 0.5 lasts 0.25 s, which is two
        // frames. The frame counts in the tests below are built on this.
        platform::FrameLoop::setFixedStep(0.125);
        GameMain::game_spd_ratio = 2;
        combat = root->addChild("combat")->addComponent<CombatManager>();
        platform::FrameLoop::runFrames(1);  // start() stores the instance
        me = unit(left, 0.0f, 0, 2.0);  // nobody walks
        foe = unit(right, 1.0f, 0);
        me->nearestTarget = foe;
        me->active_skill = skill;
        skill->id = "s";
        skill->skill_value = 200;
        auto hit = std::make_shared<ActiveSkillTargetModel>(selector("Enemy", 0, "All"));
        ActiveSkillDataSet::target_model_dict[5] = hit;
        // Row 6 yields points instead of units and serves as the main target, the place where a
        // bomb or shot is aimed; row 5 then chooses who is hit there.
        auto at = std::make_shared<ActiveSkillTargetModel>(selector("Enemy", 0, "TargetPos"));
        ActiveSkillDataSet::target_model_dict[6] = at;
        auto fx = std::make_shared<EffectObjectModel>();
        fx->id = 20;
        fx->res_key = "fx_boom";
        ActiveSkillDataSet::effect_object_model_dict[20] = fx;
        skill->hitTargetId = 5;
        skill->mainTargetId = 6;
        skill->effect_object = 20;
        GameMain::isRun = true;  // impacts land only in a running battle
        // Neither unit acts on its own: only the skill routines hit.
        me->gameObject()->setActive(false);
        foe->gameObject()->setActive(false);
    }
    // The running flag and the speed are static, so they are put back for the tests that follow,
    // before the base fixture takes down its own part.
    void TearDown() override {
        GameMain::isRun = false;
        GameMain::game_spd_ratio = 1;
        SelectorTest::TearDown();
    }
    static double hp(const UnitObject* u) { return static_cast<double>(u->cur_hp); }
    // The dictionary hands out rows as const, but SetUp created this one as a non-const object, so
    // writing through the cast is allowed. The row is shared: a change made before a cast is what
    // that cast reads.
    std::shared_ptr<EffectObjectModel> bombRow() {
        return std::const_pointer_cast<EffectObjectModel>(ActiveSkillDataSet::effect_object_model_dict[20]);
    }
};

TEST_F(SkillRoutineTest, InstantHitsTheSameTargetsExecCountTimesAtTheScaledInterval) {
    ASSERT_EQ(CombatManager::instance, combat);
    skill->exec_type = "instant";
    skill->exec_count = 3;
    skill->exec_interval = 0.5f;  // 0.25 s at speed 2
    skill->range = 3;
    // Attack 10 x 200 % = 20 a hit on health 100.
    CombatManager::doActiveSkillExec(me);
    EXPECT_NEAR(hp(foe), 80, 1e-9);  // at once
    // One frame is 0.125 s, half the scaled interval, so the second hit is not yet due; it lands
    // on the next frame.
    platform::FrameLoop::runFrames(1);
    EXPECT_NEAR(hp(foe), 80, 1e-9);
    platform::FrameLoop::runFrames(1);
    EXPECT_NEAR(hp(foe), 60, 1e-9);
    UnitObject* late = unit(right, 1.5f);  // joins later: the targets were chosen once
    platform::FrameLoop::runFrames(2);
    EXPECT_NEAR(hp(foe), 40, 1e-9);
    // The three executions are used up: 100 - 3 x 20 = 40, and further frames must not add a
    // fourth.
    platform::FrameLoop::runFrames(4);
    EXPECT_NEAR(hp(foe), 40, 1e-9);
    EXPECT_NEAR(hp(late), 100, 1e-9);
}

TEST_F(SkillRoutineTest, InstantWithoutHitSelectorLogsAndWithoutTargetsEndsSilently) {
    skill->exec_type = "instant";
    skill->exec_count = 2;
    // No row is stored under 77, so the lookup fails and the log names both the skill and the
    // missing id.
    skill->hitTargetId = 77;
    platform::LogCapture log;
    CombatManager::doActiveSkillExec(me);
    EXPECT_TRUE(log.contains("skill[s] - hit target id 77 is null. CHECK THIS OUT"));
    skill->hitTargetId = 5;
    // The foe is 1.0 away, so the selector exists but finds nobody, and the cast ends without a
    // hit.
    skill->range = 0.1f;  // nobody within 0.1 of the caster
    CombatManager::doActiveSkillExec(me);
    platform::FrameLoop::runFrames(3);
    EXPECT_NEAR(hp(foe), 100, 1e-9);
}

TEST_F(SkillRoutineTest, BombSplitsOneRolledDamageOverItsTicks) {
    skill->exec_type = "bomb";
    skill->exec_count = 1;
    skill->range = 1.0f;  // half range 0.5 around the point at the target
    auto row = bombRow();
    // The row's hit_count divides the damage instead of multiplying it: four ticks of 5 make the
    // 20 of one hit.
    row->hit_count = 4;
    row->hit_interval = 0.5f;  // 0.25 s at speed 2
    CombatManager::doActiveSkillExec(me);
    // Attack 10 x 200 % = 20, no critical chance: 5 per tick.
    EXPECT_NEAR(hp(foe), 95, 1e-9);
    platform::FrameLoop::runFrames(1);
    EXPECT_NEAR(hp(foe), 95, 1e-9);
    UnitObject* far = unit(right, 2.0f, 0);  // outside the bomb's half range
    platform::FrameLoop::runFrames(1);
    EXPECT_NEAR(hp(foe), 90, 1e-9);
    // The last two ticks fall on the fourth and sixth frame after the cast. Ten more frames cover
    // them and show that the total stops at 20.
    platform::FrameLoop::runFrames(10);
    EXPECT_NEAR(hp(foe), 80, 1e-9);
    EXPECT_NEAR(hp(far), 100, 1e-9);
}

TEST_F(SkillRoutineTest, BombCriticalIsRolledOnceAndZeroTicksMeansOneFullTick) {
    skill->exec_type = "bomb";
    skill->exec_count = 1;
    skill->range = 1.0f;
    auto row = bombRow();
    // Zero ticks must neither divide by zero nor drop the damage: the full 20 lands at once, and
    // later frames add nothing.
    row->hit_count = 0;
    CombatManager::doActiveSkillExec(me);
    EXPECT_NEAR(hp(foe), 80, 1e-9);
    platform::FrameLoop::runFrames(3);
    EXPECT_NEAR(hp(foe), 80, 1e-9);

    // Critical chance 50 with 8 ticks: every tick carries the one roll.
    StatDict stats;
    stats.set(Stat::health, BigDouble(100.0));
    stats.set(Stat::attack, BigDouble(10.0));
    stats.set(Stat::attack_range, BigDouble(2.0));
    stats.set(Stat::attack_speed, BigDouble(2.0));
    stats.set(Stat::critical_chance, BigDouble(50.0));
    // The critical bonus is added to 1, so a critical hit carries 20 x (1 + 1.5) = 50 and leaves
    // 50 of the foe's 100 health.
    stats.set(Stat::critical_damage, BigDouble(1.5));
    row->hit_count = 8;
    // If each tick rolled for itself, all eight would agree in only 2 of 256 casts, so six casts
    // would almost surely show a mixed total.
    for (int cast = 0; cast < 6; ++cast) {
        me->statInfo = std::make_shared<UnitStatInfo>("knight", stats, false);
        // Health is refilled so that each cast is measured from 100 and the foe survives all six.
        foe->cur_hp = BigDouble(100.0);
        CombatManager::doActiveSkillExec(me);
        platform::FrameLoop::runFrames(10);
        // Eight ticks of 2.5, or eight critical ticks of 20 x 2.5 / 8 = 6.25: never a mix.
        EXPECT_TRUE(std::abs(hp(foe) - 80) < 1e-9 || std::abs(hp(foe) - 50) < 1e-9) << hp(foe);
    }
}

// Runs the pool pass once per frame.
struct ShotPoolDriver : platform::Component {
    // Not owned: it points into a ShotPools, so frames may run only while that object lives.
    ObjectManager* om = nullptr;
    void update(double) override { om->update(); }
};

// The projectile pools of a game scene, ticked once per frame.
struct ShotPools {
    std::shared_ptr<platform::GameObject> game = platform::GameObject::create("Game");
    ObjectManager om;
    // The layer for instant effects is set before the pools are initialised from this GameMain,
    // and the driver gets its pointer only after that, so no frame ticks pools that are not ready.
    explicit ShotPools(platform::GameObject& root) {
        auto* main = game->addChild("GameMain")->addComponent<GameMain>();
        main->instant_transform = game->addChild("instant_layer").get();
        GameMain::instance = main;
        om.init(*main);
        root.addChild("pools")->addComponent<ShotPoolDriver>()->om = &om;
    }
    // The static pointer refers to a component under game, which goes away with this object, so it
    // is cleared here and cannot dangle into the next test.
    ~ShotPools() { GameMain::instance = nullptr; }
};

TEST_F(SkillRoutineTest, PositionBasedTargetShotFliesToThePointAndHitsThere) {
    // Shots are taken from the projectile pools, which the base fixture does not set up.
    ShotPools pools(*root);
    auto row = bombRow();
    row->obj_type = "shot";
    row->res_type = "sprite";
    // Covering the distance of 1 at speed 4 takes a quarter of a second, well inside the ten
    // frames run below.
    row->move_spd = 4;
    row->move_limit = 0;
    skill->exec_type = "target_shot";
    skill->exec_count = 1;
    skill->range = 3;
    platform::LogCapture log;
    CombatManager::doActiveSkillExec(me);
    EXPECT_NEAR(hp(foe), 100, 1e-9);  // in flight
    platform::FrameLoop::runFrames(10);
    EXPECT_LT(hp(foe), 100);
    EXPECT_FALSE(log.contains("not built yet"));
    // No row is stored under 99. The skill needs its main target row to know where to aim, so the
    // cast logs the id.
    skill->mainTargetId = 99;
    CombatManager::doActiveSkillExec(me);
    EXPECT_TRUE(log.contains("skill[s] - main target id 99 is null. CHECK THIS OUT"));
}

TEST_F(SkillRoutineTest, PiercingShotHitsEachUnitInItsPathOnce) {
    ShotPools pools(*root);
    UnitObject* far = unit(right, 2.0f, 0);
    far->gameObject()->setActive(false);
    // Stored under an id of its own with a max_count of -1, so row 5 keeps its settings.
    ActiveSkillDataSet::target_model_dict[7] =
        std::make_shared<ActiveSkillTargetModel>(selector("Enemy", -1, "All"));
    skill->hitTargetId = 7;
    auto row = bombRow();
    row->obj_type = "shot";
    row->res_type = "sprite";
    row->move_spd = 4;
    row->move_limit = 0;  // to the map's end
    skill->exec_type = "nontarget_shot";
    skill->exec_count = 1;
    CombatManager::doActiveSkillExec(me);
    // Twelve frames are 1.5 s; at speed 4 the shot has long passed both units, at 1.0 and 2.0.
    platform::FrameLoop::runFrames(12);
    // The first unit's loss is the yardstick for the second, so the test does not depend on the
    // exact damage.
    const double once = 100 - hp(foe);
    EXPECT_GT(once, 0);
    EXPECT_NEAR(100 - hp(far), once, 1e-9);  // the same skill hit, once each
}

TEST_F(SkillRoutineTest, NothingFiresWithoutATargetInReachOrAtThePortal) {
    skill->exec_type = "instant";
    skill->exec_count = 1;
    skill->range = 3;
    // A portal as nearest target holds the skill back, although the foe is well within range.
    foe->unit_kind = UnitObject::UnitKind::portal;
    CombatManager::doActiveSkillExec(me);
    // Turned back into a normal unit, so that in the second cast the missing target is the only
    // reason left. The single health check at the end covers both casts.
    foe->unit_kind = UnitObject::UnitKind::unit;
    me->nearestTarget = nullptr;
    CombatManager::doActiveSkillExec(me);
    platform::FrameLoop::runFrames(3);
    EXPECT_NEAR(hp(foe), 100, 1e-9);
}

TEST_F(SkillRoutineTest, ResetStopsRunningRoutines) {
    skill->exec_type = "instant";
    skill->exec_count = 5;
    skill->exec_interval = 0.5f;
    skill->range = 3;
    CombatManager::doActiveSkillExec(me);
    CombatManager::resetAllCoroutine();
    // Ten frames would be enough for the remaining four hits, due every second frame, which would
    // bring the foe to 0.
    platform::FrameLoop::runFrames(10);
    EXPECT_NEAR(hp(foe), 80, 1e-9);  // the first hit only
}

// ---- the stage skill

TEST_F(SelectorTest, StageSkillTakesAClampedShareOfEachEnemysHealth) {
    struct Case {
        double dmg;
        double normalLeft;
        double bossLeft;
    };
    // Health 100: ratio 0.05 clamps to 0.3 and 0.1; 0.15 to 0.3 and 0.15; 2.0 to 1.0 and 0.2.
    const Case cases[] = {{50, 70, 90}, {150, 70, 85}, {2000, 0, 80}};
    // Each case builds its own parties, so damage and death from one do not reach the next.
    for (const Case& tc : cases) {
        UnitParty ally, enemy;
        ally.stage_skill_dmg = BigDouble(tc.dmg);
        // The ratio is the skill's damage over this highest health, 50 / 1000 = 0.05 in the first
        // case. After clamping it is applied to each unit's own health of 100, with a lower and
        // narrower band for bosses.
        enemy.highest_unit_hp = BigDouble(1000.0);
        UnitObject* normal = unit(enemy, 1.0f);
        UnitObject* boss = unit(enemy, 1.5f);
        boss->is_boss = true;
        UnitObject* gate = unit(enemy, 2.0f);
        gate->unit_kind = UnitObject::UnitKind::portal;
        UnitObject* dead = unit(enemy, 2.5f);
        dead->is_dead = true;
        CombatManager::doStageSkillEffect(ally, enemy);
        EXPECT_NEAR(static_cast<double>(normal->cur_hp), tc.normalLeft, 1e-6) << tc.dmg;
        EXPECT_NEAR(static_cast<double>(boss->cur_hp), tc.bossLeft, 1e-6) << tc.dmg;
        // Portals and dead units keep their health whatever the ratio, even at 2.0.
        EXPECT_NEAR(static_cast<double>(gate->cur_hp), 100, 1e-6);
        EXPECT_NEAR(static_cast<double>(dead->cur_hp), 100, 1e-6);
    }
    UnitParty ally, enemy;
    UnitObject* u = unit(enemy, 1.0f);
    // The same numbers took 30 from a normal unit in the first case; with the battle stopped the
    // skill must take nothing.
    GameMain::isRun = false;
    ally.stage_skill_dmg = BigDouble(50.0);
    enemy.highest_unit_hp = BigDouble(1000.0);
    CombatManager::doStageSkillEffect(ally, enemy);
    EXPECT_NEAR(static_cast<double>(u->cur_hp), 100, 1e-6);
}

}  // namespace
}  // namespace game
