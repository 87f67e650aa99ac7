// The battle unit's attacks and skills, their delivery by animation events, damage, crowd control,
// healing and death, and the variants of replayed battles.
#include <algorithm>
#include <cmath>

#include "battle/ActiveSkillDataSet.h"
#include "battle/CombatManager.h"
#include "battle/StageUtil.h"
#include "battle/UnitParty.h"
#include "battle/stage/StageObjectUI.h"
#include "battle/units/UnitEffects.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Decides when the unit strikes and carries the blow through to its effect. checkAttack, called
// from the state step, tests range and cooldown, rolls for a skill, stores the matching action in
// curHitAction and curFireAction and starts the animation. handle_atk_hit and handle_atk_fire
// later run the stored action, which leads to CombatManager or to projectiles. On the receiving
// side, damage, healing and crowd control change cur_hp and the state, and doDie ends the unit.
// Replayed battles enter through useContentBattleAttack, which skips the tests of checkAttack.
std::string nameOf(const UnitObject& u) {
    return u.gameObject() ? u.gameObject()->name() : u.unit_type();
}

bool inContentBattle() {
    return GameMain::instance && GameMain::instance->isContentBattleMode();
}

}  // namespace

// ---- attack decision

void UnitObject::checkAttack() {
    // Reached from the idle, move and attack states. changeState may refuse move or idle while an
    // animation runs, so these early returns can leave the unit in its attack.
    if (!nearestTarget || nearestTarget->is_dead || !checkTargetInRange()) {
        changeState(STATE::move);
        return;
    }
    if (next_atk_time > GameMain::game_time) {
        changeState(STATE::idle);
        return;
    }
    const bool skill = checkSkillUse();
    if (skill) {
        playCastEffect();
        // Both events get the skill, so it goes off whichever of the two the chosen animation
        // sends.
        curHitAction = [this] { doActiveSkillExec(); };
        curFireAction = [this] { doActiveSkillExec(); };
    } else {
        curHitAction = [this] { doAtkDmgToTarget(); };
        curFireAction = [this] { doShotToTarget(); };
    }
    SoundControl::playStageEffect("battle_hit_cast");
    changeState(STATE::attack);
    const bool sizeUp = skill && active_skill && active_skill->isSizeUp();
    // A skill without its own animation borrows the attack animation; the stored actions still
    // deliver the skill.
    if (skill && has_skill_anim)
        doSkill(sizeUp);
    else
        doAttack(sizeUp);
}

void UnitObject::playCastEffect() {
    const float scale = unit_scale_ratio * 0.75f;
    if (moveType == UnitMoveType::Sky) {
        const platform::Vec3 p = position();
        unitInstantEff("fx_cast_skill_air", {p.x, getBonePos(BONE_PART::CENTER).y, p.z}, scale, 1, 0);
    } else {
        unitInstantEff("fx_cast_skill", position(), scale, 1, 0);
    }
}

// Tests along x only, in the facing direction: from 2 with range 3, facing right, a target at 5 is
// in range and one at 5.1 is not.
bool UnitObject::checkTargetInRange() const {
    if (!nearestTarget) return false;
    const float r = static_cast<float>(getStat(UnitStatInfo::ResultStat::attack_range));
    if (dir == 1) return nearestTarget->pos_x <= pos_x + r;
    return nearestTarget->pos_x >= pos_x - r;
}

// The chance is rolled last, after portal, silence and target type have been ruled out, and anew
// for each attack.
bool UnitObject::checkSkillUse() {
    if (!active_skill || !nearestTarget || nearestTarget->isPortal() || !statInfo) return false;
    if (statInfo->isSilence()) return false;
    if (!checkSkillUsable(nearestTarget)) return false;
    return StageUtil::isHit(statInfo->getSkillCastChance(active_skill->act_prob_count));
}

bool UnitObject::checkSkillUsable(const UnitObject* target) const {
    if (!active_skill || !target) return false;
    using T = ActiveSkillTargetModel::ApplyTargetType;
    // Both selectors have to accept the target's kind of movement; id 0 means no selector. One for
    // ground targets rejects flyers, one for sky targets rejects ground units.
    for (int id : {active_skill->mainTargetId, active_skill->hitTargetId}) {
        if (id == 0) continue;
        auto row = ActiveSkillDataSet::getTargetModel(id);
        if (!row) {
            // A selector the table lacks cannot aim the skill: the unit attacks normally.
            Log::w("[UnitObject]", "skill", active_skill->id, "names a missing target selector", id);
            return false;
        }
        const T cond = row->applyCond;
        if ((cond == T::CloseGround || cond == T::Ground) && target->moveType == UnitMoveType::Sky)
            return false;
        if ((cond == T::CloseSky || cond == T::Sky) && target->moveType == UnitMoveType::Ground) return false;
    }
    return true;
}

// Turns attacks per second into the seconds between two attacks: 2 becomes 0.5. Zero or less
// returns zero rather than dividing.
BigDouble UnitObject::getAtkSpd() const {
    const BigDouble spd = getStat(UnitStatInfo::ResultStat::attack_speed);
    if (!(spd > BigDouble::Zero)) return BigDouble::Zero;
    return BigDouble::One / spd;
}

float UnitObject::getAtkSpdRatio() const {
    return statInfo ? statInfo->getAtkSpdRatio() : 1.0f;
}

namespace {
// Track 0's animation end, or 0 when nothing plays.
double currentAnimEnd(platform::AnimationState* state) {
    auto entry = state ? state->getCurrent(0) : nullptr;
    return entry ? entry->animationEnd() : 0.0;
}
}  // namespace

void UnitObject::doAttack(bool isSizeUp) {
    if (is_dead) return;
    if (isSizeUp) using_skill_scale = SKILL_USING_RATIO;
    const float s = getAtkSpdRatio();
    playAnim(AniType::attack, false, s);
    next_atk_time = GameMain::game_time + static_cast<double>(getAtkSpd());
    // Read after playAnim, so that track 0 holds the new animation. A faster one ends sooner: an
    // end of 1.0 at ratio 1.25, started at 10, finishes at 10.8.
    atk_end_time = GameMain::game_time + currentAnimEnd(animState) / s;
}

// Sets next_atk_time just as the normal attack does, so a skill uses up the same cooldown.
void UnitObject::doSkill(bool isSizeUp) {
    if (is_dead || !active_skill) return;
    if (isSizeUp) using_skill_scale = SKILL_USING_RATIO;
    const float s = getAtkSpdRatio();
    playAnim(AniType::skill, false, s);
    next_atk_time = GameMain::game_time + static_cast<double>(getAtkSpd());
    atk_end_time = GameMain::game_time + currentAnimEnd(animState) / s;
}

// ---- delivery

void UnitObject::handle_atk_hit() {
    if (curHitAction) curHitAction();
}

void UnitObject::handle_atk_fire() {
    if (curFireAction) curFireAction();
}

void UnitObject::doAtkDmgToTarget() {
    // Range is tested again because the target may have moved between the start of the animation
    // and this event; an attack dropped here does not raise atk_count.
    if (is_dead || !nearestTarget || !checkTargetInRange()) return;
    // Raised before the damage, since getStatAttack passes the count on to the attack value.
    ++atk_count;
    SoundControl::playStageEffect("battle_hit_1");
    if (!(splash_range > 0) || nearestTarget->isPortal())
        CombatManager::doAttackTarget(this, nearestTarget, false);
    else
        CombatManager::doAttackTarget(this, getSplashTargetInRange(), false);
}

bool UnitObject::isTargetByAtkType(const UnitObject* u) const {
    if (!u) return false;
    if (atkType == UnitAttackType::Ground && u->moveType != UnitMoveType::Ground) return false;
    if (atkType == UnitAttackType::Sky && u->moveType != UnitMoveType::Sky) return false;
    return true;
}

std::vector<UnitObject*> UnitObject::getTargetEntryByAtkType() const {
    std::vector<UnitObject*> out;
    if (!party || !party->oppoParty) return out;
    for (UnitObject* u : party->oppoParty->unitList)
        if (isTargetByAtkType(u)) out.push_back(u);
    return out;
}

// Measures from the attacker, not from nearestTarget, over x and y: dx 3 and dy 4 make 5, which a
// splash_range of 5 still covers. Portals are left out; doAtkDmgToTarget strikes them singly.
std::vector<UnitObject*> UnitObject::getSplashTargetInRange() const {
    std::vector<UnitObject*> out;
    if (!party || !party->oppoParty) return out;
    const platform::Vec3 me = position();
    for (UnitObject* u : party->oppoParty->unitList) {
        if (!isTargetByAtkType(u) || u->isPortal()) continue;
        const platform::Vec3 p = u->position();
        const double dx = p.x - me.x, dy = p.y - me.y;
        if (std::sqrt(dx * dx + dy * dy) <= splash_range) out.push_back(u);
    }
    return out;
}

// Candidates are taken in unitList order. A portal fills a place before it is dropped: with
// multi_shot_count 3, two units and the portal lead to two shots, while a portal alone is kept.
void UnitObject::collectShotTargets(std::vector<UnitObject*>& taken) const {
    taken.clear();
    if (!party || !party->oppoParty) return;
    for (UnitObject* u : party->oppoParty->unitList) {
        if (!isTargetByAtkType(u)) continue;
        if (static_cast<int>(taken.size()) >= multi_shot_count) break;
        if (u->is_dead || !checkTargetIsValidRange(u)) continue;
        taken.push_back(u);
    }
    if (taken.size() > 1)
        taken.erase(std::remove_if(taken.begin(), taken.end(), [](UnitObject* u) { return u->isPortal(); }),
                    taken.end());
}

std::vector<UnitObject*> UnitObject::getShotTargets() const {
    std::vector<UnitObject*> taken;
    collectShotTargets(taken);
    return taken;
}

void UnitObject::doShotToTarget() {
    if (is_dead || !nearestTarget) {
        Log::w("[UnitObject]", nameOf(*this), "fires without a target");
        return;
    }
    if (shot_obj_id == 0) {
        Log::w("[UnitObject]", nameOf(*this), "fires without a shot id");
        return;
    }
    auto row = ActiveSkillDataSet::getEffectObjectModel(shot_obj_id);
    if (!row) {
        Log::e("[UnitObject]", nameOf(*this), "has no effect object row", shot_obj_id);
        return;
    }
    ++atk_count;
    // The volley's targets in a list the unit keeps, so that a volley allocates no list of its own.
    auto targets = std::move(shot_targets_);
    // The list is out of the member while shots are fired, so a nested volley of this unit could
    // not alter it under the loop.
    collectShotTargets(targets);
    for (UnitObject* target : targets)
        if (!unitFireShot(*this, *row, *target, true)) break;
    // Drops the pointers so that none outlive the volley, while the capacity is kept for the next
    // one.
    targets.clear();
    shot_targets_ = std::move(targets);
}

// Allows 10 percent more than the attack range, so a target that has stepped back slightly can
// still be hit: from 0 with range 5, facing right, the limit is 5.5. Replays skip the test.
bool UnitObject::checkTargetIsValidRange(const UnitObject* target) const {
    if (inContentBattle()) return true;
    if (!target) return false;
    const float r = static_cast<float>(getStat(UnitStatInfo::ResultStat::attack_range));
    const float limit = pos_x + r * CORRECT_VALID_RANGE_RATIO * static_cast<float>(dir);
    return dir == 1 ? target->pos_x <= limit : target->pos_x >= limit;
}

void UnitObject::doActiveSkillExec() {
    CombatManager::doActiveSkillExec(this);
}

// ---- values read by the combat resolution

BigDouble UnitObject::getAtkDmg(bool is_skill) const {
    BigDouble atk = getStatAttack();
    // skill_value is a percentage: an attack of 200 with 150 gives 300.
    if (is_skill && active_skill) atk = atk * BigDouble(active_skill->skill_value) / BigDouble(100.0);
    return atk;
}

// Types other than Physical, None included, are met with magic resist.
BigDouble UnitObject::getDef(AttackDamageType type) const {
    return getStat(type == AttackDamageType::Physical ? UnitStatInfo::ResultStat::defense
                                                      : UnitStatInfo::ResultStat::magic_resist);
}

BigDouble UnitObject::getDmgReduce() const {
    return getStat(UnitStatInfo::ResultStat::damage_reduce);
}

BigDouble UnitObject::getDmgImmune(const UnitObject* attacker) const {
    if (!statInfo || !attacker) return BigDouble::Zero;
    return statInfo->checkDmgImmune(attacker->unit_type()) ? BigDouble::One : BigDouble::Zero;
}

// ---- being hit

void UnitObject::takeDmg(const BigDouble& dmg) {
    // The is_dead check keeps a later hit from running doDie again, which could also pay out the
    // coins twice.
    if (is_dead || isHero()) return;
    checkHitPassive();
    cur_hp = BigDouble::Max(cur_hp - dmg, BigDouble::Zero);
    if (ui_object) ui_object->showUI(true);
    if (cur_hp <= BigDouble::Zero)
        doDie();
    else if (!isPortal())
        setStiffen(DEFAULT_STIFFEN_TIME);
}

// Leaves out hit passives and stiffen: poison arrives frame after frame and would otherwise keep
// renewing the stiffen.
void UnitObject::takeDotDmg(const BigDouble& dmg) {
    if (is_dead || isHero()) return;
    cur_hp = BigDouble::Max(cur_hp - dmg, BigDouble::Zero);
    if (ui_object) ui_object->showUI(true);
    if (cur_hp <= BigDouble::Zero) doDie();
}

void UnitObject::checkHitPassive() {
    if (!statInfo) return;
    statInfo->checkHitPhyImmune();
    statInfo->checkHitMagImmune();
}

void UnitObject::addCC(UnitObject* caster, const ActiveSkillCCModel& cc_model) {
    if (is_boss || isHero() || !statInfo) return;
    const bool applied = statInfo->addCC(caster, cc_model);
    // Only a knockback that statInfo accepted moves the unit, with value as the distance.
    if (applied && cc_model.type == ActiveSkillCCModel::CCType::Knockback) setKnockback(cc_model.value);
}

void UnitObject::takeHeal(const BigDouble& heal) {
    if (isHero()) return;
    unitInstantEff("fx_awaken", position(), unit_scale_ratio * HEAL_EFF_SCALE, 1, 0);
    takeHealFromLifeSteal(heal);
}

// Healing stops at the current maximum health: 90 plus 20 with a maximum of 100 gives 100. Called
// directly, it shows no effect.
void UnitObject::takeHealFromLifeSteal(const BigDouble& heal) {
    if (isHero()) return;
    cur_hp = BigDouble::Min(cur_hp + heal, getStat(UnitStatInfo::ResultStat::health));
}

void UnitObject::doDie() {
    is_dead = true;
    if (ui_object) ui_object->showUI(false);
    const platform::Vec3 at = position();
    if (gameObject()) gameObject()->setActive(false);
    if (shadow_obj) shadow_obj->setActive(false);
    unitSpineFx(moveType == UnitMoveType::Sky ? "tombstone2_SkeletonData" : "tombstone_SkeletonData", at, dir,
                unit_scale_ratio * TOMBSTONE_EFF_SCALE);
    // Coins are spread only in STAGE mode, and only for monsters on the RIGHT side.
    if (GameMain::instance && GameMain::instance->game_mode == GameMain::GAME_MODE::STAGE && party &&
        party->party_side == UnitParty::PartySide::RIGHT &&
        party->party_type == UnitParty::PartyType::MONSTER)
        party->spreadStageCoin(this);
}

// ---- replayed battles

void UnitObject::useContentBattleAttack(int type) {
    // Type 1 is a normal attack, any other value the skill. Range, cooldown, silence and chance
    // are not tested here; the caller decides.
    if (type == 1) {
        curHitAction = [this] { doAtkDmgToTarget(); };
        curFireAction = [this] { doShotForContentBattle(); };
        changeState(STATE::attack);
        doAttackForContentBattle(false);
        return;
    }
    playCastEffect();
    curHitAction = [this] { doContentBattleActiveSkillExec(); };
    curFireAction = [this] { doContentBattleActiveSkillExec(); };
    changeState(STATE::attack);
    const bool sizeUp = active_skill && active_skill->isSizeUp();
    if (has_skill_anim)
        doSkillForContentBattle(sizeUp);
    else
        doAttackForContentBattle(sizeUp);
}

void UnitObject::doAttackForContentBattle(bool isSizeUp) {
    if (is_dead) return;
    if (isSizeUp) using_skill_scale = SKILL_USING_RATIO;
    // Loops at double speed and leaves next_atk_time and atk_end_time alone, so isAttacking does
    // not cover replayed attacks.
    playAnim(AniType::attack, true, 2.0f);
}

void UnitObject::doSkillForContentBattle(bool isSizeUp) {
    if (is_dead || !active_skill) return;
    if (isSizeUp) using_skill_scale = SKILL_USING_RATIO;
    playAnim(AniType::skill, false, 2.0f);
}

// Picks a random living enemy rather than nearestTarget, fires one shot whatever multi_shot_count
// says and leaves atk_count unchanged.
void UnitObject::doShotForContentBattle() {
    UnitObject* target = party && party->oppoParty ? party->oppoParty->getRandomAliveTarget() : nullptr;
    if (!target || target->is_dead) {
        Log::e("[UnitObject]", nameOf(*this), "replay shot without a living target");
        return;
    }
    auto row = ActiveSkillDataSet::getEffectObjectModel(shot_obj_id);
    if (!row) {
        Log::e("[UnitObject]", nameOf(*this), "has no effect object row", shot_obj_id);
        return;
    }
    unitFireShot(*this, *row, *target, false);
}

void UnitObject::doContentBattleActiveSkillExec() {
    CombatManager::doActiveSkillExec(this);
    // Returns to the normal actions, so that later animation events do not set the skill off
    // again.
    curHitAction = [this] { doAtkDmgToTarget(); };
    curFireAction = [this] { doShotForContentBattle(); };
}

}  // namespace game
