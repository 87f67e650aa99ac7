// Canvas scaling from the device screen, and canvas groups.
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/Device.h"

namespace platform::ui {

// Derives the canvas scale from the device screen, and folds the settings of enabled canvas groups
// over a node and its ancestors. canvasSize divides the screen by scaleFactor, while the three
// group queries share the forGroups walk and differ in the field they combine.
float CanvasScaler::scaleFactor() const {
    const auto& info = Device::info();
    // Falling back to 1 avoids a division by zero and the logarithm of zero.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || info.screenWidth <= 0 ||
        info.screenHeight <= 0)
        return 1;
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    float logW = std::log2(static_cast<float>(info.screenWidth) / referenceResolution.x);
    float logH = std::log2(static_cast<float>(info.screenHeight) / referenceResolution.y);
    // Blending logarithms multiplies ratios: with ratios 2 for width and 1 for height, match 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(logW + (logH - logW) * m);
}

Vec2 CanvasScaler::canvasSize() const {
    const auto& info = Device::info();
    float s = scaleFactor();
    return {static_cast<float>(info.screenWidth) / s, static_cast<float>(info.screenHeight) / s};
}

namespace {

template <class F>
void forGroups(const GameObject* go, F f) {
    for (const GameObject* g = go; g; g = g->parent())
        if (auto* cg = g->getComponent<CanvasGroup>(); cg && cg->enabled) f(*cg);
}

}  // namespace

float CanvasGroup::effectiveAlpha(const GameObject* go) {
    float a = 1;
    forGroups(go, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::allowsInteraction(const GameObject* go) {
    bool ok = true;
    forGroups(go, [&](const CanvasGroup& g) { ok = ok && g.interactable; });
    return ok;
}

bool CanvasGroup::receivesPointer(const GameObject* go) {
    bool ok = true;
    forGroups(go, [&](const CanvasGroup& g) { ok = ok && g.blocksRaycasts; });
    return ok;
}

}  // namespace platform::ui
