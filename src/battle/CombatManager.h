// The scene component on which the battle's skill sequences run, and the hero's stage skill.
#pragma once

#include <vector>

#include "platform/Engine.h"

namespace game {

class UnitObject;

class CombatManager : public platform::Component {
  public:
    static inline CombatManager* instance = nullptr;

    ~CombatManager() override;
    void start() override;

    // Stops every running skill sequence (each battle start).
    static void resetAllCoroutine();
    // Fires the hero's stage skill from the player party's front unit along the lane.
    static void doStageSkillExec();

    // One attack of attacker on target, or on each unit of targets (splash).
    static void doAttackTarget(UnitObject* attacker, UnitObject* target, bool is_skill);
    static void doAttackTarget(UnitObject* attacker, const std::vector<UnitObject*>& targets, bool is_skill);
    // Runs the caster's active skill.
    static void doActiveSkillExec(UnitObject* caster);
};

}  // namespace game
