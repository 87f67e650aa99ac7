// The guardian catalogue tile's build.
#include "guardians/widgets/SettingCatalogueSlot.h"

namespace game {

// Carries a guardian, two display flags and a click action to build, which draws the tile and puts
// the lock cover on a guardian not owned.
UIParam SettingCatalogueSlot::makeParam(std::shared_ptr<Guardian> guardian, bool isSoulstone, ClickCb cb,
                                        bool showPromoted) {
    auto p = newParam();
    (*p)["guardian"] = std::move(guardian);
    (*p)["is_soulstone"] = isSoulstone;
    (*p)["cb"] = std::move(cb);
    (*p)["show_promoted"] = showPromoted;
    return p;
}

void SettingCatalogueSlot::build(const UIParam& param) {
    init();
    clear();
    guardianInfo = paramOr<std::shared_ptr<Guardian>>(param, "guardian", nullptr);
    const bool promoted = paramOr<bool>(param, "show_promoted", false);
    // One flag drives both figure and frame, so they do not mix promoted and plain looks.
    buildCommon(promoted, promoted);
    if (paramOr<bool>(param, "is_soulstone", false)) buildSouldustSlot();
    // Covers tiles without the soul-stone badge; with it, buildSouldustSlot has already locked the
    // tile, and doing so again changes nothing.
    if (guardianInfo && !guardianInfo->is_has_ally) buildLockObj();
    setClickCb(paramOr<ClickCb>(param, "cb", nullptr));
}

// buildCommon shows the image again, so this has to be called after each build.
void SettingCatalogueSlot::unloadGrade() {
    if (gradeImage) gradeImage->gameObject()->setActive(false);
}

}  // namespace game
