// The scene component on which the battle's skill sequences run, the hit entries and the hero's stage
// skill.
#pragma once

#include <vector>

#include "battle/stage/StageImgText.h"
#include "core/foundation/BigDouble.h"
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace game {

class UnitObject;
class UnitParty;

// Hit, heal, buff and crowd-control resolution; every operation does nothing while no battle runs.
class CombatManager : public platform::Component {
  public:
    static inline CombatManager* instance = nullptr;
    static constexpr float DEFAULT_HERO_KNOCKBACK_DIST = 0.2f;

    // What one hit did: whether it landed (not missed, not skipped), the damage applied (before the
    // raid boss exemption), whether it was critical and the floating texts it showed, in order.
    struct HitResult {
        bool landed = false;
        BigDouble damage;
        bool is_crit = false;
        std::vector<StageImgText::TXT_TYPE> texts;
    };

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

    // One attack of attacker on target, or on each unit of targets (splash, then the hit sound).
    static HitResult doAttackTarget(UnitObject* attacker, UnitObject* target, bool is_skill);
    static void doAttackTarget(UnitObject* attacker, const std::vector<UnitObject*>& targets, bool is_skill);
    // One skill hit whose damage and critical flag are already fixed (a bomb tick).
    static HitResult doSkillDmgToTarget(UnitObject* attacker, UnitObject* target, const BigDouble& dmg,
                                        bool isCrit);
    static void doHealTarget(UnitObject* caster, UnitObject* target, bool is_skill);
    static void doHealTarget(UnitObject* caster, const std::vector<UnitObject*>& targets, bool is_skill);
    // The caster's skill's crowd-control row, or its buff row, on each target but the hero.
    static void doCC(UnitObject* caster, const std::vector<UnitObject*>& targets);
    static void doBuff(UnitObject* caster, const std::vector<UnitObject*>& targets);
    // The impact of an instant skill or skill projectile: buff, crowd control, then heal or damage.
    static void doSkillEffectOnTarget(UnitObject* attacker, const std::vector<UnitObject*>& targets);
    // One tick of a bomb: buff, crowd control, then heal or dmg on each target.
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
