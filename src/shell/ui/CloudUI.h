// Decorative clouds over the map screens: placed in a box, faded in, drifted by the derived cloud,
// faded out and handed back through the finish callback.
#pragma once

#include <functional>

#include "platform/Routine.h"
#include "platform/ui/Geometry.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Image;
class RectTransform;
}  // namespace platform::ui

namespace game {

class CloudUI : public UI {
public:
    using FinishCallback = std::function<void(CloudUI* cloud)>;
    static constexpr float SPEED = 50.0f;  // canvas units per second

    platform::ui::Image* cloudImage = nullptr;
    float moveTime = 0;  // seconds of drift left
    bool onInit = false;
    FinishCallback finishCb;
    bool direction = true;  // true drifts towards increasing x
    // The image's turn about the vertical axis, in degrees (180: mirrored).
    float imageRotationY = 0;

    void init();
    // A random place in the box (local position, z 0), keeps finishCb and shows the cloud.
    virtual void load(FinishCallback cb, platform::ui::Vec2 leftDownPos, platform::ui::Vec2 rightUpPos);
    void afterActivate() override;
    // Starts the drift again with the time left and makes the image opaque white.
    void restartMove();
    virtual platform::Routine moveCloud();
    platform::Routine changeAlphaOne(float speed);
    // Ends by calling finishCb with the cloud.
    platform::Routine changeAlphaZero(float speed);

    platform::ui::Vec2 localPosition() const;
    void setLocalPosition(platform::ui::Vec2 p);
    float alpha() const;

protected:
    platform::ui::RectTransform* rect = nullptr;
};

// The world map's cloud: 1 to 15 seconds of drift at SPEED, either way, faded in and out.
class WorldmapCloudUI : public CloudUI {
public:
    void load(FinishCallback cb, platform::ui::Vec2 leftDownPos, platform::ui::Vec2 rightUpPos) override;
    void afterActivate() override;
    platform::Routine moveCloud() override;

protected:
    // The picture is mirrored (turned 180 degrees) while drifting right, or else while drifting left.
    bool mirroredWhenRight = false;
};

}  // namespace game
