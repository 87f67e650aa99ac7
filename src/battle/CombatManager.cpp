// Skill sequences host and the stage skill entry.
#include "battle/CombatManager.h"

#include <utility>

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] { CombatManager::instance = nullptr; });
}  // namespace

CombatManager::~CombatManager() {
    if (instance == this) instance = nullptr;
}

void CombatManager::start() {
    instance = this;
}

void CombatManager::resetAllCoroutine() {
    if (instance) instance->stopAllRoutines();
}

void CombatManager::doStageSkillExec() {
    Log::w("[CombatManager]", "stage skill not built yet");
}

// Each logged once per process run.
void CombatManager::doAttackTarget(UnitObject*, UnitObject*, bool) {
    static bool logged = false;
    if (!std::exchange(logged, true)) Log::w("[CombatManager]", "hit resolution not built yet");
}

void CombatManager::doAttackTarget(UnitObject*, const std::vector<UnitObject*>&, bool) {
    static bool logged = false;
    if (!std::exchange(logged, true)) Log::w("[CombatManager]", "splash hit resolution not built yet");
}

void CombatManager::doActiveSkillExec(UnitObject*) {
    static bool logged = false;
    if (!std::exchange(logged, true)) Log::w("[CombatManager]", "skill execution not built yet");
}

}  // namespace game
