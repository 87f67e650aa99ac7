// The scene component on which the battle's skill sequences run, and the hero's stage skill.
#pragma once

#include <vector>

#include "battle/stage/StageImgText.h"
#include "core/foundation/BigDouble.h"
#include "platform/Engine.h"

namespace game {

class UnitObject;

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

    ~CombatManager() override;
    void start() override;

    // Stops every running skill sequence (each battle start).
    static void resetAllCoroutine();
    // Fires the hero's stage skill from the player party's front unit along the lane.
    static void doStageSkillExec();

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
    // Runs the caster's active skill.
    static void doActiveSkillExec(UnitObject* caster);
};

}  // namespace game
