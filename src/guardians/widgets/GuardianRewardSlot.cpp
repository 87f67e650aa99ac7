// The reward portrait's guardian builds: a guardian's figure and a soul stone's, with the grade.
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "player/RewardSlot.h"
#include "shell/assets/SDManager.h"

namespace game {

// Registers builders for the reward kinds "guardian" and "soul_stone"; each looks up the
// definition by the reward's guardian type, draws it and returns false when there is none. The
// soul-stone build adds its badge and count, then goes through the same figure build as a
// guardian.
void RewardSlot::buildSoulStoneSlot(const GuardianModel& model, bool isMail) {
    showPart(soulstoneObj, true);
    buildCountText(isMail);
    buildCommonGuardianModel(model);
}

void RewardSlot::buildCommonGuardianModel(const GuardianModel& model) {
    // Drawn before the figure check, so a slot without a skeleton view still shows its grade.
    buildGrade(model.grade);
    if (!guardianSd) return;
    SDManager::buildGuardianModelPromotionSD(guardianSd, model, SDManager::ANIM_IDLE, true, false, true);
    showPart(guardianSd, true);
}

namespace {

// Initialised at program start for its side effect, the registration.
const bool kGuardianRewardSlotBuilders =
    RewardSlot::addBuilder("guardian",
                           [](RewardSlot& slot, const Reward& r) {
                               const auto model = GuardianDataSet::getGuardianModel(r.guardian_type);
                               if (model) slot.buildCommonGuardianModel(*model);
                               return model != nullptr;
                           }) &&
    RewardSlot::addBuilder("soul_stone", [](RewardSlot& slot, const Reward& r) {
        const auto model = GuardianDataSet::getGuardianModel(r.guardian_type);
        if (model) slot.buildSoulStoneSlot(*model, true);
        return model != nullptr;
    });

}  // namespace
}  // namespace game
