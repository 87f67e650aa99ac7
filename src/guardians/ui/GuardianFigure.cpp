// The animated guardian figure of the growth screens.
#include "guardians/ui/GuardianFigure.h"

namespace game {

// Binds, empties and shows a skeleton view through its layout node. Callers keep the pointer from
// bindFigure, which may be null, and the other two functions accept that null.
platform::SkeletonAnimation* bindFigure(platform::ui::Root root, std::string_view path) {
    auto* rect = platform::ui::requireElement<platform::ui::RectTransform>(root, path);
    if (!rect) return nullptr;
    auto* go = rect->gameObject();
    auto* sd = go->getComponent<platform::SkeletonAnimation>();
    return sd ? sd : go->addComponent<platform::SkeletonAnimation>();
}

void clearFigure(platform::SkeletonAnimation* sd) {
    if (!sd) return;
    sd->gameObject()->setActive(false);
    sd->skeletonDataAsset = nullptr;
    // Runs after the asset is nulled, so the view is set up again without a skeleton.
    sd->initialize();
}

void showFigure(platform::SkeletonAnimation* sd) {
    if (sd) sd->gameObject()->setActive(true);
}

}  // namespace game
