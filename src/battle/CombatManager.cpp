// Hit, heal, buff and crowd-control resolution and the host of the skill sequences.
#include "battle/CombatManager.h"

#include <utility>

#include "battle/ActiveSkillDataSet.h"
#include "battle/CombatLog.h"
#include "battle/StageUtil.h"
#include "battle/UnitManager.h"
#include "battle/units/UnitEffects.h"
#include "battle/units/UnitObject.h"
#include "core/foundation/Log.h"
#include "platform/Reset.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {
// Resolves hits, heals, buffs and crowd control between units and applies a skill's impact to a
// list of targets. A hit passes the evade checks, then mitigation and immunity, then takes hit
// points, and is finally logged and shown as floating texts. The impact entries first apply the
// attacker's buff and crowd-control rows and then either heal or deal damage. The static entries
// test whether a battle is running, so a call that arrives after its end changes nothing. The
// instance is used here only to stop routines.
const bool kCombatManagerReset = platform::onReset([] { CombatManager::instance = nullptr; });

using R = UnitStatInfo::ResultStat;
using TXT = StageImgText::TXT_TYPE;

const BigDouble kCombatManagerHundred(100.0);
// Protection, in percent, from which a resist text is shown.
const BigDouble kResistFrom(80.0);

bool running() {
    return GameMain::isRun;
}

bool raidBoss(const UnitObject& target) {
    return target.is_boss && GameMain::instance && GameMain::instance->game_mode == GameMain::GAME_MODE::RAID;
}

// The target's evade roll, then its absolute evade and its temporary immunity; true on a miss.
bool missed(UnitObject& target) {
    if (StageUtil::isHit(target.getStat(R::evade))) return true;
    if (!target.statInfo) return false;
    if (target.statInfo->checkHitAbsoluteEvade()) return true;
    // Callers raise hit_count before asking, so the count passed here already includes this hit,
    // and missed hits count as well.
    return target.statInfo->checkHitTemporaryImmune(target.hit_count);
}

// Defense or magic resist against the attacker's damage type; 0 when the attacker pierces armour.
BigDouble protectionAgainst(UnitObject& attacker, UnitObject& target) {
    BigDouble p = target.getDef(attacker.dmgType);
    // Piercing drops the protection to 0 unless the target's checkIgnoreDecResistance() holds; a
    // target without statInfo cannot refuse it.
    if (attacker.statInfo && attacker.statInfo->checkAbsoluteDamage() &&
        !(target.statInfo && target.statInfo->checkIgnoreDecResistance()))
        p = BigDouble::Zero;
    return p;
}

void showTexts(const UnitObject& target, const std::vector<TXT>& texts) {
    if (texts.empty()) return;
    const platform::Vec3 at = target.getUnitUiPos();
    for (TXT t : texts) unitStageImgTxt(t, at);
}

// The ranged cap, then the damage lands; a raid boss keeps its hit points.
BigDouble applyDamage(UnitObject& attacker, UnitObject& target, BigDouble dmg) {
    // The amount is replaced, not scaled: a ranged hit worked out at 5000 lands as 1.
    if (!attacker.isMelee && target.statInfo && target.statInfo->checkRangeDamageReduce())
        dmg = BigDouble::One;
    if (!raidBoss(target)) target.takeDmg(dmg);
    // Returned even when a raid boss lost nothing, so the damage log still counts hits on it.
    return dmg;
}

// The shared pointer keeps the skill alive for the caller even if the unit's active_skill is
// replaced meanwhile.
std::shared_ptr<const ActiveSkillModel> skillOf(const UnitObject* unit) {
    return unit ? unit->active_skill : nullptr;
}

}  // namespace

CombatManager::~CombatManager() {
    // Clears the pointer only if it is still this component's, so a newer one that has started
    // stays registered.
    if (instance == this) instance = nullptr;
}

void CombatManager::start() {
    instance = this;
}

void CombatManager::resetAllCoroutine() {
    if (instance) instance->stopAllRoutines();
}

// ---- one hit

CombatManager::HitResult CombatManager::doAttackTarget(UnitObject* attacker, UnitObject* target,
                                                       bool is_skill) {
    HitResult out;
    if (!running() || !attacker || !target || target->is_dead) return out;
    // A hero is only pushed back: no evade roll, no damage, no hit_count, and the result stays not
    // landed.
    if (target->isHero()) {
        target->setKnockback(DEFAULT_HERO_KNOCKBACK_DIST);
        return out;
    }
    // Skills pass a portal by, while normal attacks go on and can damage it.
    if (target->isPortal() && is_skill) return out;
    ++target->hit_count;
    if (missed(*target)) {
        out.texts.push_back(TXT::MISS);
        showTexts(*target, out.texts);
        return out;
    }
    out.landed = true;
    // Counted after the evade checks, so the hero's misses are left out.
    if (attacker->isHero()) ++UnitManager::heroHits;

    BigDouble raw = attacker->getAtkDmg(is_skill);
    const BigDouble critChance = attacker->getStat(R::critical_chance);
    const BigDouble critDamage = attacker->getStat(R::critical_damage);
    if (StageUtil::isHit(critChance)) {
        // critDamage is the extra share on top of the hit: raw 200 with 0.5 becomes 200 × 1.5 =
        // 300.
        raw = raw * (BigDouble::One + critDamage);
        out.is_crit = true;
    }

    const BigDouble reduce = target->getDmgReduce();
    const BigDouble protection = protectionAgainst(*attacker, *target);
    // Protection is a percentage: 25 leaves a factor of 0.75, and 100 leaves nothing.
    const BigDouble mult = BigDouble::One - protection / kCombatManagerHundred;
    const bool physical = attacker->dmgType == AttackDamageType::Physical;
    // The upper bound hands over to the immune text: protection 85 shows resist, 100 shows immune.
    const bool resist = protection >= kResistFrom && protection < kCombatManagerHundred;
    const BigDouble immune = target->getDmgImmune(attacker);
    const bool immuneText = immune >= BigDouble::One || protection >= kCombatManagerHundred;

    // Here reduce is a divisor. Raw 300 with reduce 2 gives base 150; immunity 0.2 and protection
    // 25 then make the damage 150 × 0.8 × 0.75 = 90.
    const BigDouble base = raw / reduce;
    out.damage = applyDamage(*attacker, *target, base * (BigDouble::One - immune) * mult);

    if (!is_skill && attacker->statInfo) {
        // Life steal is taken from base, before immunity and protection: with base 150 and a steal
        // of 0.1 the attacker heals 15, even if only 90 landed.
        const BigDouble steal = attacker->statInfo->getStat(Stat::life_steal);
        if (steal > BigDouble::Zero) attacker->takeHealFromLifeSteal(base * steal);
        // The three effects are asked for independently, so one normal attack can add stun, slow
        // and knockback together.
        if (auto cc = attacker->statInfo->checkNormalAttackStun()) target->addCC(attacker, *cc);
        if (auto cc = attacker->statInfo->checkNormalAttackSlow()) target->addCC(attacker, *cc);
        if (auto cc = attacker->statInfo->checkNormalAttackKnockback()) target->addCC(attacker, *cc);
    }

    // Must follow applyDamage(), because the log reads the target's is_dead to report a kill. A
    // hit of 0 is not logged.
    if (out.damage > BigDouble::Zero)
        CombatLog::doDamage(attacker, target, out.damage, is_skill, out.is_crit);

    // The order of the pushes is the order shown. Resist and immune can both appear, as with
    // protection 85 and an immunity of 1.
    if (out.is_crit) out.texts.push_back(TXT::CRITICAL);
    if (resist && !physical) out.texts.push_back(TXT::MAG_RESIST);
    if (immuneText && !physical) out.texts.push_back(TXT::MAG_IMMUNE);
    if (resist && physical) out.texts.push_back(TXT::PHY_RESIST);
    if (immuneText && physical) out.texts.push_back(TXT::PHY_IMMUNE);
    showTexts(*target, out.texts);
    return out;
}

void CombatManager::doAttackTarget(UnitObject* attacker, const std::vector<UnitObject*>& targets,
                                   bool is_skill) {
    if (!running()) return;
    for (UnitObject* t : targets) doAttackTarget(attacker, t, is_skill);
    // Played once for the whole list, whatever the single hits did, even if all missed.
    if (!targets.empty()) SoundControl::playStageEffect("battle_hit_1");
}

CombatManager::HitResult CombatManager::doSkillDmgToTarget(UnitObject* attacker, UnitObject* target,
                                                           const BigDouble& dmg, bool isCrit) {
    // Unlike doAttackTarget(), this path rolls no critical, steals no life and adds no on-hit
    // effects; isCrit only goes into the result and the log, without a critical text.
    HitResult out;
    if (!running() || !attacker || !target || target->is_dead) return out;
    if (target->isHero()) {
        target->setKnockback(DEFAULT_HERO_KNOCKBACK_DIST);
        return out;
    }
    if (target->isPortal()) return out;
    ++target->hit_count;
    if (missed(*target)) {
        out.texts.push_back(TXT::MISS);
        showTexts(*target, out.texts);
        return out;
    }
    out.landed = true;
    out.is_crit = isCrit;

    const BigDouble reduce = target->getDmgReduce();
    const BigDouble protection = protectionAgainst(*attacker, *target);
    const BigDouble mult = BigDouble::One - protection / kCombatManagerHundred;
    const bool physical = attacker->dmgType == AttackDamageType::Physical;
    // Has no upper bound here, so protection of 100 or more shows the resist text, and the immune
    // text depends on getDmgImmune() alone.
    const bool resist = protection >= kResistFrom;
    const BigDouble immune = target->getDmgImmune(attacker);
    const bool immuneText = immune >= BigDouble::One;

    out.damage = applyDamage(*attacker, *target, dmg / reduce * mult * (BigDouble::One - immune));
    if (out.damage > BigDouble::Zero) CombatLog::doDamage(attacker, target, out.damage, true, isCrit);

    if (resist && !physical) out.texts.push_back(TXT::MAG_RESIST);
    if (immuneText && !physical) out.texts.push_back(TXT::MAG_IMMUNE);
    if (resist && physical) out.texts.push_back(TXT::PHY_RESIST);
    if (immuneText && physical) out.texts.push_back(TXT::PHY_IMMUNE);
    showTexts(*target, out.texts);
    return out;
}

// ---- heals, buffs and crowd control

void CombatManager::doHealTarget(UnitObject* caster, UnitObject* target, bool is_skill) {
    if (!running() || !caster || !target || target->is_dead || target->isHero()) return;
    if (target->isPortal() && is_skill) return;
    // The heal amount is the caster's attack damage, with no critical roll and none of the
    // target's mitigation.
    target->takeHeal(caster->getAtkDmg(is_skill));
}

void CombatManager::doHealTarget(UnitObject* caster, const std::vector<UnitObject*>& targets, bool is_skill) {
    if (!running()) return;
    for (UnitObject* t : targets) doHealTarget(caster, t, is_skill);
}

void CombatManager::doCC(UnitObject* caster, const std::vector<UnitObject*>& targets) {
    if (!running()) return;
    auto skill = skillOf(caster);
    if (!skill) return;
    // The row is looked up once for all targets; a caster without a skill, or an id without a row,
    // ends the call quietly.
    auto row = ActiveSkillDataSet::getCCModel(skill->statusId);
    if (!row) return;
    for (UnitObject* t : targets)
        if (t && !t->isHero()) t->addCC(caster, *row);
}

void CombatManager::doBuff(UnitObject* caster, const std::vector<UnitObject*>& targets) {
    if (!running()) return;
    auto skill = skillOf(caster);
    if (!skill) return;
    auto row = ActiveSkillDataSet::getBuffModel(skill->buffId);
    if (!row) return;
    // Buffs are kept by statInfo, so a target without it is passed over.
    for (UnitObject* t : targets)
        if (t && !t->isHero() && t->statInfo) t->statInfo->addBuff(caster, *row);
}

// ---- skill impacts

namespace {
// The shared opening of an impact: buffs and crowd control land first. True when the skill heals
// (and has healed), so the caller deals no damage.
bool impactOpening(UnitObject* attacker, const std::vector<UnitObject*>& targets) {
    auto skill = skillOf(attacker);
    // An id of 0 or less means the skill has no such row. Both steps come before healing or
    // damage, so that part is worked out with the new effects already applied.
    if (skill && skill->buffId > 0) CombatManager::doBuff(attacker, targets);
    if (skill && skill->statusId > 0) CombatManager::doCC(attacker, targets);
    // The damage type "None" marks a healing skill. A unit without any skill falls through to
    // false, and the caller deals damage.
    if (skill && skill->dmg_type == "None") {
        CombatManager::doHealTarget(attacker, targets, true);
        return true;
    }
    return false;
}

bool impactSkipped(UnitObject* attacker, const std::vector<UnitObject*>& targets) {
    if (!running() || !attacker || !attacker->statInfo || targets.empty()) return true;
    // In content battle mode impacts do nothing at all: no buff, no crowd control, no heal, no
    // damage.
    return GameMain::instance && GameMain::instance->isContentBattleMode();
}
}  // namespace

// Damage is worked out per target at the moment of impact, so each target gets its own critical
// roll.
void CombatManager::doSkillEffectOnTarget(UnitObject* attacker, const std::vector<UnitObject*>& targets) {
    if (impactSkipped(attacker, targets)) return;
    if (impactOpening(attacker, targets)) return;
    doAttackTarget(attacker, targets, true);
}

// The amount and critical flag are fixed by the caller and shared by all targets; only evasion and
// mitigation differ between them. A healing skill ignores both and heals by attack damage.
void CombatManager::doBombSkillEffectOnTarget(UnitObject* attacker, const std::vector<UnitObject*>& targets,
                                              const BigDouble& dmg, bool is_crit) {
    if (impactSkipped(attacker, targets)) return;
    if (impactOpening(attacker, targets)) return;
    for (UnitObject* t : targets) doSkillDmgToTarget(attacker, t, dmg, is_crit);
}

}  // namespace game
