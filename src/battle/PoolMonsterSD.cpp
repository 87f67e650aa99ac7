// The boss figure of a monster pool entry.
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "player/MonsterPoolModel.h"
#include "shell/assets/SDManager.h"

namespace game {

// Puts the idle figure of a pool entry's monster on a skeleton widget, doing nothing when
// hasWidget rejects the widget.
void SDManager::buildPoolMonsterBossGuardianSD(platform::SkeletonAnimation* guardianSD, const PoolMonsterInfo& pmi) {
    if (!hasWidget(guardianSD, "buildPoolMonsterBossGuardianSD")) return;
    const auto model = GuardianDataSet::getGuardianModel(pmi.monster_type);
    // A missing model counts as not large, so the figure keeps scale 1.0 instead of 0.9.
    const bool large = model && model->is_large_unit;
    buildGuardianTypeSD(guardianSD, pmi.monster_type, pmi.getSkinKey(), large ? 0.9f : 1.0f, ANIM_IDLE, true, true,
                        true);
}

}  // namespace game
