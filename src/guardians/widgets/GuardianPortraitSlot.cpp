// The stand-alone guardian portrait's set-up and its differences from the list tile.
#include "guardians/widgets/GuardianPortraitSlot.h"

#include "shell/assets/SDManager.h"

namespace game {

// Sets up the stand-alone portrait once, sending taps straight to onClickThis, and overrides how
// GuardianTile writes numbers and builds the promoted figure.
void GuardianPortraitSlot::init() {
    if (onInit) return;
    auto* root = gameObject();
    bindParts(root);
    tap_.bind(root, "Portrait/ButtonArea", [this] { onClickThis(); });
    thisBtn = tap_.button;
    onInit = true;
    initLocale();
}

void GuardianPortraitSlot::reloadLocale() {
    if (onInit)
        initLocale();
    else
        init();
}

void GuardianPortraitSlot::onDestroy() { tap_.release(); }

std::string GuardianPortraitSlot::number(int value) const { return std::to_string(value); }

// The model goes unused because the figure is built from the guardian itself; guardianInfo is
// dereferenced, so it must be set before this runs.
void GuardianPortraitSlot::buildPromotedFigure(const GuardianModel&) {
    SDManager::buildGuardianSD(guardianSd, *guardianInfo, SDManager::ANIM_IDLE, true, true, true);
}

}  // namespace game
