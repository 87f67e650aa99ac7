// The candidate figure shared by the recruit screens.
#include "recruit/RecruitFigure.h"

#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianFigure.h"
#include "shell/assets/SDManager.h"

namespace game {

// Clears the figure first, so nothing of the previous candidate remains when the type is known to
// neither source. The held record wins over the model, which is used only when no record is found.
void buildRecruitFigure(platform::SkeletonAnimation* sd, const std::string& type, const GuardianModel* model,
                        const std::string& anim, bool loop) {
    if (!sd) return;
    clearFigure(sd);
    if (const auto g = GuardianDataSet::getGuardian(type)) {
        showFigure(sd);
        SDManager::buildGuardianSD(sd, *g, anim, false, true, loop);
    } else if (model) {
        showFigure(sd);
        SDManager::buildGuardianModelSD(sd, *model, anim, false, true, loop);
    }
}

}  // namespace game
