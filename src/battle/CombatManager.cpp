// The hit entries and the host of the skill sequences.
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

// Each logged once per process run.
void CombatManager::doAttackTarget(UnitObject*, UnitObject*, bool) {
    static bool logged = false;
    if (!std::exchange(logged, true)) Log::w("[CombatManager]", "hit resolution not built yet");
}

void CombatManager::doAttackTarget(UnitObject*, const std::vector<UnitObject*>&, bool) {
    static bool logged = false;
    if (!std::exchange(logged, true)) Log::w("[CombatManager]", "splash hit resolution not built yet");
}

// The skill impacts come with the hit resolution; until then each impact is logged.
void CombatManager::doSkillEffectOnTarget(UnitObject*, const std::vector<UnitObject*>& targets) {
    Log::i("[CombatManager]", "skill impact not built yet", static_cast<int>(targets.size()));
}

void CombatManager::doBombSkillEffectOnTarget(UnitObject*, const std::vector<UnitObject*>& targets,
                                              const BigDouble& dmg, bool is_crit) {
    Log::i("[CombatManager]", "bomb impact not built yet", static_cast<int>(targets.size()), static_cast<double>(dmg),
           is_crit);
}

}  // namespace game
