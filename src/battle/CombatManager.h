// The scene component on which the battle's skill sequences run, and the hero's stage skill.
#pragma once

#include "platform/Engine.h"

namespace game {

class CombatManager : public platform::Component {
  public:
    static inline CombatManager* instance = nullptr;

    ~CombatManager() override;
    void start() override;

    // Stops every running skill sequence (each battle start).
    static void resetAllCoroutine();
    // Fires the hero's stage skill from the player party's front unit along the lane.
    static void doStageSkillExec();
};

}  // namespace game
