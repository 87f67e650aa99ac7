// The character model builders of SDManager that read a guardian or its definition: the skin by grade
// and rank, the large-unit scale and the player's own guardian of a definition.
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "shell/assets/SDManager.h"

namespace game {
namespace {

// A guardian's skin by its definition's grade and its rank.
const std::string& ownedSkin(const Guardian& guardian) {
    auto model = guardian.model();
    // Below grade 4 the rank does not matter: a grade 3 guardian at rank 7 still wears the normal
    // skin. A guardian whose definition is not found gets it too.
    if (!model || model->grade < 4) return SDManager::SKIN_GUARDIAN_NORMAL;
    // The higher threshold has to be tested first, because rank 7 also passes the second test.
    // Ranks 2 to 6 get the first awakened skin, rank 1 the normal one.
    if (guardian.rank >= 7) return SDManager::SKIN_GUARDIAN_AWAKEN2;
    if (guardian.rank >= 2) return SDManager::SKIN_GUARDIAN_AWAKEN1;
    return SDManager::SKIN_GUARDIAN_NORMAL;
}

}  // namespace

void SDManager::buildGuardianSD(platform::SkeletonAnimation* guardianSD, const Guardian& guardian,
                                const std::string& animName, bool forcedPos, bool isMove, bool isLoop) {
    if (!hasWidget(guardianSD, "buildGuardianSD")) return;
    auto model = guardian.model();
    // The 0.9 scale needs both a forced position and a large unit. Without a definition the size
    // stays 1.0, and the figure is still built from the guardian's own type.
    const bool large = forcedPos && model && model->is_large_unit;
    buildGuardianTypeSD(guardianSD, guardian.guardian_type, ownedSkin(guardian), large ? 0.9f : 1.0f,
                        animName, forcedPos, isMove, isLoop);
}

// Has no rank to read, so the skin is the normal one for each grade; the scale rule is that of
// buildGuardianSD.
void SDManager::buildGuardianModelSD(platform::SkeletonAnimation* guardianSD,
                                     const GuardianModel& guardianModel, const std::string& animName,
                                     bool forcedPos, bool isMove, bool isLoop) {
    if (!hasWidget(guardianSD, "buildGuardianModelSD")) return;
    const bool large = forcedPos && guardianModel.is_large_unit;
    buildGuardianTypeSD(guardianSD, guardianModel.guardian_type, SKIN_GUARDIAN_NORMAL, large ? 0.9f : 1.0f,
                        animName, forcedPos, isMove, isLoop);
}

// A definition the player has a guardian of is drawn with that guardian's rank skin, otherwise
// with the normal skin. The widget check is left to the two builders called here.
void SDManager::buildGuardianModelPromotionSD(platform::SkeletonAnimation* guardianSD,
                                              const GuardianModel& guardianModel, const std::string& animName,
                                              bool forcedPos, bool isMove, bool isLoop) {
    if (auto owned = GuardianDataSet::getGuardian(guardianModel.guardian_type))
        buildGuardianSD(guardianSD, *owned, animName, forcedPos, isMove, isLoop);
    else
        buildGuardianModelSD(guardianSD, guardianModel, animName, forcedPos, isMove, isLoop);
}

// The caller picks the skin. The scale stays 1.0 even for a large unit with a forced position,
// unlike in the two builders above.
void SDManager::buildSkinGuardianSD(platform::SkeletonAnimation* guardianSD,
                                    const GuardianModel& guardianModel, const std::string& skinName,
                                    const std::string& animName, bool forcedPos, bool isMove, bool isLoop) {
    if (!hasWidget(guardianSD, "buildSkinGuardianSD")) return;
    buildGuardianTypeSD(guardianSD, guardianModel.guardian_type, skinName, 1.0f, animName, forcedPos, isMove,
                        isLoop);
}

void SDManager::buildBannerGuardianModelSD(platform::SkeletonAnimation* guardianSD,
                                           const GuardianModel& guardianModel, float repositionOffset) {
    if (!hasWidget(guardianSD, "buildBannerGuardianModelSD")) return;
    buildGuardianSDSkin(guardianSD, guardianModel.guardian_type, SKIN_GUARDIAN_NORMAL);
    // No forced position is asked for here: a large unit on a banner gets 0.9 in each case.
    buildGuardianSDScale(guardianSD, guardianModel.is_large_unit ? 0.9f : 1.0f);
    buildGuardianSDAnim(guardianSD, ANIM_IDLE, true);
    buildGuardianSDTimeScale(guardianSD, true);
    GuardianSDforceRepositionBanner(guardianSD, guardianModel.guardian_type, repositionOffset);
}

}  // namespace game
