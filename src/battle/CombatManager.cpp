// Skill sequences host and the stage skill entry.
#include "battle/CombatManager.h"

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

}  // namespace game
