// Active-skill routines on the combat manager: instant hits, target shots, bombs, piercing shots and
// the hero's stage skill.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "battle/ActiveSkillDataSet.h"
#include "battle/CombatManager.h"
#include "battle/MapManager.h"
#include "battle/ObjectManager.h"
#include "battle/StageUtil.h"
#include "battle/UnitManager.h"
#include "battle/UnitParty.h"
#include "battle/devtools/TestRangeDrawer.h"
#include "battle/stage/StageShotBase.h"
#include "battle/units/UnitEffects.h"
#include "battle/units/UnitObject.h"
#include "core/config/Setting.h"
#include "core/foundation/Log.h"
#include "platform/Reset.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Runs a unit's active skill from trigger to damage, plus a stage skill that damages the enemy
// party. doActiveSkillExec checks the target, plays the cast sound and effect, then starts one of
// four routines chosen by exec_type. These pace themselves with waits divided by the game speed;
// instant hits and bombs deal their effect directly, while the shot routines launch projectiles
// whose callbacks deal it later. A projectile gets its start, destination and callbacks before
// play() is called. The caster and its active_skill are shared along the whole path, and a target
// shot's callback reads the skill at impact, not at launch.
platform::Vec3 add(const platform::Vec3& a, const platform::Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

void logHitSelectorMissing(const ActiveSkillModel& skill) {
    Log::e("[CombatManager]", "skill[" + skill.id + "] - hit target id " + std::to_string(skill.hitTargetId) +
                                  " is null. CHECK THIS OUT");
}

void logMainSelectorMissing(const ActiveSkillModel& skill) {
    Log::e("[CombatManager]", "skill[" + skill.id + "] - main target id " + std::to_string(skill.mainTargetId) +
                                  " is null. CHECK THIS OUT");
}

// An instant effect of row at the caster, as the cast and hit effects are shown.
void showAtCaster(const UnitObject& caster, const EffectObjectModel& row) {
    // The row gives a base position for the caster and a separate correction that depends on its
    // facing; the effect appears at their sum.
    const platform::Vec3 at = add(row.getStartPos(caster, caster.position()), row.getCorrectStartPos(caster.dir));
    unitInstantEff(row.res_key, at, row.scale, caster.dir, row.flip_type);
}

// The routine waits for the next frame at least.
platform::Routine waitAlways(double wait) {
    // A wait of zero still gives up the frame, so a loop of hits without an interval lands one hit
    // per frame instead of running them back to back in the same frame.
    if (wait > 0)
        co_await platform::waitSeconds(wait);
    else
        co_await platform::nextFrame();
}

// False when there is no GameMain, so the target checks in doActiveSkillExec then apply as in an
// ordinary battle.
bool contentBattle() { return GameMain::instance && GameMain::instance->isContentBattleMode(); }

// Impact of a target shot: the hit selector's units within half the skill's range of the projectile's x,
// or without a selector the unit it followed.
void doTargetShotAttack(UnitObject* caster, StageShotBase* shot) {
    // Runs when the projectile lands, which may be long after launch. A caster that has no
    // active_skill by then deals nothing.
    if (!caster || !caster->active_skill) return;
    const ActiveSkillModel& skill = *caster->active_skill;
    std::vector<UnitObject*> targets;
    // A skill range of 6 searches with 3 around the impact point. The position is the projectile's
    // own, so a shot that lands away from the unit it followed hits what stands at the landing
    // point.
    if (auto hit = ActiveSkillDataSet::getTargetModel(skill.hitTargetId)) {
        const platform::Vec3 at = shot->position();
        if (!Setting::isLive) TestRangeDrawer::draw(at, skill.range / 2, 0);
        targets = hit->getTargetInRange(caster, static_cast<float>(at.x), static_cast<float>(at.y), skill.range / 2);
    } else if (shot->targetUnit) {
        // Reached only when the hit target id has no row; the followed unit is then hit without
        // any range check.
        targets.push_back(shot->targetUnit);
    }
    CombatManager::doSkillEffectOnTarget(caster, targets);
}

// Piercing: every candidate not yet passed whose x lies within two steps of the projectile's x is hit
// once; the candidates are chosen afresh each frame.
void doNontargetShotAttack(UnitObject* caster, StageShotBase* shot, const ActiveSkillTargetModel& hit) {
    if (!caster) return;
    const double x = shot->position().x;
    // The reach grows with the projectile's step, so a fast shot does not jump over a unit between
    // two frames. With a step of 0.25, a unit at x 10.4 is hit from x 10.0, since 0.4 is within
    // 0.5. Height is not compared.
    const double reach = 2.0 * shot->getShotMovePerTick();
    std::vector<UnitObject*> hits;
    for (UnitObject* u : hit.getTargetList(caster)) {
        if (!u || !shot->checkPenetratable(u) || std::abs(u->position().x - x) > reach) continue;
        // Marking the unit as passed is what makes checkPenetratable turn it down on later frames;
        // without it the unit would be hit again on every frame it stays within reach.
        shot->addPenetratedUnit(u);
        hits.push_back(u);
    }
    CombatManager::doSkillEffectOnTarget(caster, hits);
}

// The hit action, the caster's picture on a special row, and the flight.
void launchTargetShot(UnitObject* caster, StageShotBase* shot, const EffectObjectModel& row) {
    // The action is registered before play() so that it is in place from the first moment of the
    // flight. Both applyTargetShot overloads end here, after init and after the target or
    // destination is set.
    shot->addHitAction([caster, shot] { doTargetShotAttack(caster, shot); });
    if (row.isSpecialObject())
        if (auto* fx = dynamic_cast<ShotEffectObject*>(shot)) fx->setSprite(caster->shotResourceKey);
    shot->play();
}

}  // namespace

// Turns a table time into real seconds at the current game speed: 0.5 at speed 2 gives 0.25. A
// time or speed of zero or less gives 0, which also avoids a division by zero. The speed is read
// at the call, so a routine that stores the result keeps its pace if the speed changes later.
double CombatManager::scaledWait(float t) {
    const float spd = GameMain::gameSpd();
    if (t <= 0 || spd <= 0) return 0;
    return static_cast<double>(t) / static_cast<double>(spd);
}

void CombatManager::doActiveSkillExec(UnitObject* caster) {
    if (!caster || !caster->active_skill) return;
    UnitObject* target = caster->nearestTarget;
    // A portal as nearest target stops the skill in every mode. Outside content battles a target
    // in valid range is required as well; in a content battle the skill may start with no target,
    // so the routines must cope with a null nearestTarget.
    if (target && target->isPortal()) return;
    if (!contentBattle() && (!target || !caster->checkTargetIsValidRange(target))) return;
    const ActiveSkillModel& skill = *caster->active_skill;
    skill.playSoundEff();
    if (skill.active_effect > 0)
        if (auto row = ActiveSkillDataSet::getEffectObjectModel(skill.active_effect)) showAtCaster(*caster, *row);
    // Checked only after the sound and the cast effect, which need no manager. Without an instance
    // those two are still played, but no routine can be started.
    if (!instance) {
        Log::w("[CombatManager]", "no combat manager to run skill", skill.id);
        return;
    }
    // exec_type is compared as exact text. A value outside these four starts nothing, though the
    // sound has already been played.
    if (skill.exec_type == "instant")
        instance->startRoutine(execInstant(caster));
    else if (skill.exec_type == "target_shot")
        instance->startRoutine(execTargetShot(caster));
    else if (skill.exec_type == "bomb")
        instance->startRoutine(execBomb(caster));
    else if (skill.exec_type == "nontarget_shot")
        instance->startRoutine(execNontargetShot(caster));
}

platform::Routine CombatManager::execInstant(UnitObject* caster) {
    auto skill = caster->active_skill;
    if (!skill) co_return;
    // Interval and count are taken once, before the first wait, so the rhythm of the hits is fixed
    // for this run.
    const double interval = scaledWait(skill->exec_interval);
    const int n = skill->exec_count;
    if (auto row = ActiveSkillDataSet::getEffectObjectModel(skill->effect_object)) showAtCaster(*caster, *row);
    auto hit = ActiveSkillDataSet::getTargetModel(skill->hitTargetId);
    if (!hit) {
        logHitSelectorMissing(*skill);
        co_return;
    }
    std::vector<UnitObject*> targets;
    // A positive range searches around the caster with the full range, whereas target shots and
    // bombs use half of it around their own point. With a range of zero or less the nearest target
    // is used, and its validity is checked again here because a content battle may start the skill
    // without one.
    if (skill->range > 0) {
        const platform::Vec3 p = caster->position();
        if (!Setting::isLive) TestRangeDrawer::draw({caster->pos_x, p.y, p.z}, skill->range, caster->dir);
        targets = hit->getTargetInRange(caster, caster->pos_x, static_cast<float>(p.y), skill->range);
    } else if (caster->nearestTarget && caster->checkTargetIsValidRange(caster->nearestTarget)) {
        targets.push_back(caster->nearestTarget);
    }
    if (targets.empty()) co_return;
    // The targets were chosen once above, so repeated hits go to the same list: with exec_count 3
    // a unit that arrives after the first hit takes none of the rest.
    for (int i = 0; i < n; ++i) {
        doSkillEffectOnTarget(caster, targets);
        auto wait = waitAlways(interval);
        co_await wait;
    }
}

platform::Routine CombatManager::execTargetShot(UnitObject* caster) {
    auto skill = caster->active_skill;
    if (!skill) co_return;
    const double interval = scaledWait(skill->exec_interval);
    const int n = skill->exec_count;
    auto main = ActiveSkillDataSet::getTargetModel(skill->mainTargetId);
    if (!main) {
        logMainSelectorMissing(*skill);
        co_return;
    }
    // Unit-based selectors fire exec_count shots over a list of units. Position-based ones fire
    // one shot per returned point, and exec_count plays no part.
    if (!main->is_pos_based) {
        const std::vector<UnitObject*> list = main->getTargetList(caster);
        if (list.empty()) {
            Log::d("[CombatManager]", "target list is 0");
            co_return;
        }
        // Shorter lists repeat in their order.
        for (int i = 0; i < n; ++i) {
            // With 3 units and 5 shots the order is 0, 1, 2, 0, 1. The empty list was ruled out
            // above, which the modulo relies on.
            UnitObject* target = list[static_cast<size_t>(i) % list.size()];
            // A unit that died during an earlier wait uses up its turn without a shot and without
            // a wait, so the next one in line is fired at in the same frame.
            if (target->is_dead) continue;
            applyTargetShot(caster, target);
            auto wait = waitAlways(interval);
            co_await wait;
        }
        co_return;
    }
    for (const platform::Vec3& point : main->getTargetPosList(caster)) {
        applyTargetShot(caster, point);
        // With no interval this loop does not yield, so the shots for the different points leave
        // in the same frame, unlike the unit loop above.
        if (interval > 0) co_await platform::waitSeconds(interval);
    }
}

void CombatManager::applyTargetShot(UnitObject* caster, UnitObject* target) {
    if (!caster || !caster->active_skill || !target) return;
    const ActiveSkillModel& skill = *caster->active_skill;
    // Only the existence of the selector is tested; the target has already been chosen by the
    // caller.
    if (!ActiveSkillDataSet::getTargetModel(skill.mainTargetId)) {
        const std::string name = caster->gameObject() ? caster->gameObject()->name() : caster->unit_type();
        Log::e("[CombatManager]", name + " :: " + skill.id + " main target id is null");
        return;
    }
    auto row = ActiveSkillDataSet::getEffectObjectModel(skill.effect_object);
    if (!row) return;
    StageShotBase* shot = ObjectManager::getEffectObject(*row);
    if (!shot) return;
    // init comes before setTarget, and the start is worked out from where the target stands at
    // launch. The shot then holds the unit itself, which doTargetShotAttack may fall back on.
    shot->init(row->getStartPos(*caster, target->position()), *row, caster->dir, caster->shotResourceKey);
    shot->setTarget(target);
    launchTargetShot(caster, shot, *row);
}

void CombatManager::applyTargetShot(UnitObject* caster, const platform::Vec3& point) {
    if (!caster || !caster->active_skill) return;
    auto row = ActiveSkillDataSet::getEffectObjectModel(caster->active_skill->effect_object);
    if (!row) return;
    StageShotBase* shot = ObjectManager::getEffectObject(*row);
    if (!shot) return;
    shot->init(row->getStartPos(*caster, point), *row, caster->dir, caster->shotResourceKey);
    // Here the shot flies to a fixed point and is given no unit, so its impact depends on the hit
    // selector alone: without one, the target list stays empty.
    shot->setTargetPos(point, row->getCorrectEndPos(caster->dir), row->move_limit);
    launchTargetShot(caster, shot, *row);
}

platform::Routine CombatManager::execBomb(UnitObject* caster) {
    auto skill = caster->active_skill;
    if (!skill) co_return;
    const double interval = scaledWait(skill->exec_interval);
    auto main = ActiveSkillDataSet::getTargetModel(skill->mainTargetId);
    if (!main) {
        logMainSelectorMissing(*skill);
        co_return;
    }
    for (const platform::Vec3& point : main->getTargetPosList(caster)) {
        // Each bomb runs as a routine of its own, so a long delay or many ticks on one point do
        // not hold up the next; bombs may overlap in time.
        if (instance) instance->startRoutine(doBombEffect(caster, point));
        if (interval > 0) co_await platform::waitSeconds(interval);
    }
}

// The point is taken by value because the routine lives on after execBomb has moved to its next
// point; a reference would outlive the value it refers to.
platform::Routine CombatManager::doBombEffect(UnitObject* caster, platform::Vec3 point) {
    auto skill = caster->active_skill;
    if (!skill) co_return;
    auto row = ActiveSkillDataSet::getEffectObjectModel(skill->effect_object);
    if (!row) co_return;
    unitInstantEff(row->res_key, add(point, row->getCorrectEndPos(caster->dir)), row->scale, caster->dir,
                   row->flip_type);
    // The effect is shown before this delay, while damage, critical roll and targets are worked
    // out after it, from the caster's stats at that time.
    if (row->delay > 0) co_await platform::waitSeconds(scaledWait(row->delay));
    const double tickWait = scaledWait(row->hit_interval);
    // A hit_count of 0 or less still gives one tick, which also keeps the division for perTick
    // valid.
    const int ticks = std::max(1, row->hit_count);

    // One critical roll for the whole bomb.
    BigDouble dmg = caster->getAtkDmg(true);
    const BigDouble critChance = caster->getStat(UnitStatInfo::ResultStat::critical_chance);
    const BigDouble critDmg = caster->getStat(UnitStatInfo::ResultStat::critical_damage);
    const bool crit = StageUtil::isHit(critChance);
    if (crit) dmg = dmg * (BigDouble::One + critDmg);
    // The total is split over the ticks, so more ticks do not mean more damage. With damage 100, a
    // critical bonus of 0.5 and 3 ticks, a critical bomb totals 150 and deals 50 per tick; the
    // crit flag goes along with every tick.
    const BigDouble perTick = dmg / BigDouble(static_cast<double>(ticks));

    auto hit = ActiveSkillDataSet::getTargetModel(skill->hitTargetId);
    if (!hit) {
        logHitSelectorMissing(*skill);
        co_return;
    }
    const float half = skill->range / 2;
    if (!Setting::isLive) TestRangeDrawer::draw(point, half, 0);
    for (int i = 0; i < ticks; ++i) {
        // Targets are selected anew for each tick: a unit that walks in is hit from then on, and
        // one that leaves escapes the remaining ticks.
        const std::vector<UnitObject*> targets =
            hit->getTargetInRange(caster, static_cast<float>(point.x), static_cast<float>(point.y), half);
        doBombSkillEffectOnTarget(caster, targets, perTick, crit);
        auto wait = waitAlways(tickWait);
        co_await wait;
    }
}

// Launches exec_count piercing shots. No target is chosen here; each projectile finds its own
// victims in flight through doNontargetShotAttack.
platform::Routine CombatManager::execNontargetShot(UnitObject* caster) {
    auto skill = caster->active_skill;
    if (!skill) co_return;
    const double interval = scaledWait(skill->exec_interval);
    for (int i = 0; i < skill->exec_count; ++i) {
        applyNontargetShot(caster);
        if (interval > 0) co_await platform::waitSeconds(interval);
    }
}

void CombatManager::applyNontargetShot(UnitObject* caster) {
    if (!caster || !caster->active_skill) return;
    const ActiveSkillModel& skill = *caster->active_skill;
    auto row = ActiveSkillDataSet::getEffectObjectModel(skill.effect_object);
    // Other resource types are turned down before a projectile is requested from ObjectManager.
    if (!row || (row->res_type != "fx" && row->res_type != "sprite" && row->res_type != "skeleton")) return;
    StageShotBase* shot = ObjectManager::getEffectObject(*row);
    const std::string name = caster->gameObject() ? caster->gameObject()->name() : caster->unit_type();
    if (!shot) {
        Log::e("[CombatManager]", name, "got no projectile for effect object", row->id, row->res_key, row->res_type);
        return;
    }
    auto hit = ActiveSkillDataSet::getTargetModel(skill.hitTargetId);
    if (!hit) {
        logHitSelectorMissing(skill);
        return;
    }
    const platform::Vec3 start = row->getStartPos(*caster, caster->position());
    const int dir = caster->dir;
    const float mapEnd = MapManager::instance ? MapManager::instance->getMapEndX(dir) : static_cast<float>(start.x);
    // A positive move_limit sets the destination relative to the start: from x 3 with limit 5 and
    // dir -1 it is -2. Skeleton rows, and rows without a limit, head for the map's end on the
    // facing side; with no map manager that end falls back to the start's x.
    const double destX = row->res_type != "skeleton" && row->move_limit > 0 ? start.x + row->move_limit * dir : mapEnd;
    shot->init(start, *row, dir, caster->shotResourceKey);
    shot->setTargetPos({destX, start.y, start.z}, row->getCorrectEndPos(dir), row->move_limit);
    // The callback holds shared ownership of the selector, so the row stays alive for the whole
    // flight even if the table entry is replaced meanwhile.
    std::shared_ptr<const ActiveSkillTargetModel> selector = hit;
    shot->addPenetrateAction([caster, shot, selector] { doNontargetShotAttack(caster, shot, *selector); },
                             hit->max_count);
    // The caster's picture is set only for special rows of type fx here, while launchTargetShot
    // does so for a special row of any type.
    if (row->res_type == "fx" && row->isSpecialObject())
        if (auto* fx = dynamic_cast<ShotEffectObject*>(shot)) fx->setSprite(caster->shotResourceKey);
    shot->play();
}

void CombatManager::doStageSkillExec() {
    auto row = ActiveSkillDataSet::getEffectObjectModel(STAGE_SKILL_EO_ID);
    if (!row) return;
    UnitManager* units = GameMain::instance ? GameMain::instance->unitManager.get() : nullptr;
    // The skill starts from the head of the ally party, so without a head there is no position to
    // use and nothing is launched.
    if (!units || !units->allyParty.partyHead) {
        Log::d("[CombatManager]", "----------Stage SKill - Invalid Target Position----------");
        return;
    }
    StageShotBase* shot = ObjectManager::getEffectObject(*row);
    if (!shot) {
        Log::e("[CombatManager]", "stage skill got no projectile for effect object", row->id, row->res_key,
               row->res_type);
        return;
    }
    const platform::Vec3 head = units->allyParty.partyHead->position();
    const float midY = MapManager::instance ? MapManager::instance->getMiddlePosY() : static_cast<float>(head.y);
    const platform::Vec3 start{head.x, midY, head.z};
    row->playStartSound();
    shot->init(start, *row, 1, "");
    // The destination is the start point itself, so any travel comes from the row's end
    // correction. No caster is involved: the direction is fixed at 1 and the resource key is
    // empty.
    shot->setTargetPos(start, row->getCorrectEndPos(1), row->move_limit);
    std::shared_ptr<const EffectObjectModel> stageRow = row;
    // The lambda captures the row but no units. The parties are looked up when the shot lands, so
    // the damage applies to the enemies present at that moment; the end sound follows the damage.
    shot->addHitAction([stageRow] {
        doStageSkillEffect();
        stageRow->playEndSound();
    });
    shot->play();
}

void CombatManager::doStageSkillEffect() {
    UnitManager* units = GameMain::instance ? GameMain::instance->unitManager.get() : nullptr;
    if (units) doStageSkillEffect(units->allyParty, units->enemyParty);
}

void CombatManager::doStageSkillEffect(const UnitParty& ally, const UnitParty& enemy) {
    if (!GameMain::isRun) return;
    // The ratio is measured against the highest enemy hp and shared by the whole party. With stage
    // damage 300 and a highest hp of 1000 it is 0.3, so a normal unit with 500 health takes 150,
    // provided 0.3 is not below the normal minimum.
    const float ratio = static_cast<float>(ally.stage_skill_dmg / enemy.highest_unit_hp);
    for (UnitObject* u : enemy.unitList) {
        if (!u || u->is_dead || u->isPortal() || u->isHero()) continue;
        // Bosses are held between their own two bounds, while normal units have a minimum and at
        // most lose their full health stat. std::clamp needs the lower bound not to exceed the
        // upper one, so keep the constants in that order.
        const float r = u->is_boss ? std::clamp(ratio, STAGE_SKILL_BOSS_MIN_RATIO, STAGE_SKILL_BOSS_MAX_RATIO)
                                   : std::clamp(ratio, STAGE_SKILL_NORMAL_MIN_RATIO, 1.0f);
        u->takeDmg(u->getStat(UnitStatInfo::ResultStat::health) * BigDouble::fromFloat(r));
    }
}

}  // namespace game
