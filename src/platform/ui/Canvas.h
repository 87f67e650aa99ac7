// The UI canvas, its scaler to the reference resolution, and canvas groups (alpha and input of a subtree).
#pragma once

#include "platform/Engine.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

inline constexpr float kReferenceWidth = 720;
inline constexpr float kReferenceHeight = 1280;

// Marks the root of a UI tree.
class Canvas : public Component {};

// Scales the device screen to the reference resolution. With match 0 the canvas width follows the reference
// width, with 1 the height follows the reference height, in between a blend (in log space).
class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{kReferenceWidth, kReferenceHeight};
    float matchWidthOrHeight = 0;  // 0 .. 1

    // Screen pixels per canvas unit, from the device's screen size.
    float scaleFactor() const;
    // The canvas rectangle's size in canvas units.
    Vec2 canvasSize() const;
};

// Alpha and input switches for a node and everything below it. Groups above combine: alpha multiplies,
// any group that is not interactable or does not block raycasts decides for the whole subtree.
class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The product of the alphas of the enabled groups on go and above it.
    static float effectiveAlpha(const GameObject* go);
    // False when an enabled group on go or above it is not interactable.
    static bool allowsInteraction(const GameObject* go);
    // False when an enabled group on go or above it does not block raycasts (pointer input passes through).
    static bool receivesPointer(const GameObject* go);
};

}  // namespace platform::ui
