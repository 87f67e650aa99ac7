// The scene component on which the battle's skill sequences run, the hit entries and the hero's stage
// skill.
#pragma once

#include <vector>

#include "core/foundation/BigDouble.h"
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace game {

class UnitObject;
class UnitParty;

class CombatManager : public platform::Component {
  public:
    static inline CombatManager* instance = nullptr;

    static constexpr int STAGE_SKILL_EO_ID = 1;
    static constexpr float STAGE_SKILL_NORMAL_MIN_RATIO = 0.3f;
    static constexpr float STAGE_SKILL_BOSS_MIN_RATIO = 0.1f;
    static constexpr float STAGE_SKILL_BOSS_MAX_RATIO = 0.2f;

    ~CombatManager() override;
    void start() override;

    // Stops every running skill sequence (each battle start).
    static void resetAllCoroutine();
    // Fires the hero's stage skill from the player party's front unit along the lane.
    static void doStageSkillExec();
    // The stage skill's damage on every living enemy that is neither the portal nor a hero.
    static void doStageSkillEffect();
    static void doStageSkillEffect(const UnitParty& ally, const UnitParty& enemy);

    // One attack of attacker on target, or on each unit of targets (splash).
    static void doAttackTarget(UnitObject* attacker, UnitObject* target, bool is_skill);
    static void doAttackTarget(UnitObject* attacker, const std::vector<UnitObject*>& targets, bool is_skill);
    // The impact of an instant skill or a skill projectile on targets.
    static void doSkillEffectOnTarget(UnitObject* attacker, const std::vector<UnitObject*>& targets);
    // The impact of one tick of a bomb: dmg on each target, critical as rolled once for the bomb.
    static void doBombSkillEffectOnTarget(UnitObject* attacker, const std::vector<UnitObject*>& targets,
                                          const BigDouble& dmg, bool is_crit);

    // Fires the caster's active skill: its sound, cast effect and the routine of its execution type.
    static void doActiveSkillExec(UnitObject* caster);
    // The routines of the execution types, not started.
    static platform::Routine execInstant(UnitObject* caster);
    static platform::Routine execTargetShot(UnitObject* caster);
    static platform::Routine execBomb(UnitObject* caster);
    static platform::Routine execNontargetShot(UnitObject* caster);
    // One projectile following target, or flying to point.
    static void applyTargetShot(UnitObject* caster, UnitObject* target);
    static void applyTargetShot(UnitObject* caster, const platform::Vec3& point);
    // The routine of one bomb at point, not started.
    static platform::Routine doBombEffect(UnitObject* caster, platform::Vec3 point);
    // One piercing projectile along the lane.
    static void applyNontargetShot(UnitObject* caster);

    // A wait of t at game speed 1 at the current game speed; 0 for t of 0 or less.
    static double scaledWait(float t);
};

}  // namespace game
