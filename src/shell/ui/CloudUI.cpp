// The clouds of the map screens.
#include "shell/ui/CloudUI.h"

#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace game {

// Places a cloud at random in a box, drifts and fades it, and hands it back through a callback.
// load looks up the image and the rect, stores the settings and shows the object; afterActivate
// starts the routines that change position and colour frame by frame, so load has to come first.
// The base drift only waits a frame, while the world map's version counts moveTime down and then
// starts the fade-out, whose end calls finishCb.
void CloudUI::init() {
    if (onInit) return;
    cloudImage = gameObject()->getComponent<platform::ui::Image>();
    rect = gameObject()->getComponent<platform::ui::RectTransform>();
    onInit = true;
}

platform::ui::Vec2 CloudUI::localPosition() const { return rect ? rect->anchoredPosition : platform::ui::Vec2{}; }

void CloudUI::setLocalPosition(platform::ui::Vec2 p) {
    if (rect) rect->anchoredPosition = p;
}

float CloudUI::alpha() const { return cloudImage ? cloudImage->color.a : 0; }

void CloudUI::load(FinishCallback cb, platform::ui::Vec2 leftDownPos, platform::ui::Vec2 rightUpPos) {
    init();
    // Each axis is drawn on its own, with leftDownPos as the lower end and rightUpPos as the
    // upper, so any spot in the box can come up.
    const float x = static_cast<float>(platform::Random::range(static_cast<double>(leftDownPos.x), rightUpPos.x));
    const float y = static_cast<float>(platform::Random::range(static_cast<double>(leftDownPos.y), rightUpPos.y));
    setLocalPosition({x, y});
    finishCb = std::move(cb);
    gameObject()->setActive(true);
}

void CloudUI::afterActivate() { startRoutine(moveCloud()); }

void CloudUI::restartMove() {
    // moveCloud is virtual, so this starts the derived cloud's drift. Call it once the earlier
    // drift has ended: two at once would both move the cloud and both use up moveTime.
    startRoutine(moveCloud());
    if (cloudImage) cloudImage->color = {1, 1, 1, 1};
}

platform::Routine CloudUI::moveCloud() { co_await platform::nextFrame(); }

platform::Routine CloudUI::changeAlphaOne(float speed) {
    if (!cloudImage) co_return;
    // The colour is copied once and written back each frame, so a tint set by other code during
    // the fade is overwritten. At speed 1 the fade takes about a second, at speed 2 half of that.
    auto c = cloudImage->color;
    c.a = 0;
    while (true) {
        c.a += static_cast<float>(platform::FrameLoop::deltaTime()) * speed;
        cloudImage->color = c;
        if (c.a >= 1) co_return;
        co_await platform::nextFrame();
    }
}

platform::Routine CloudUI::changeAlphaZero(float speed) {
    // Without an image there is nothing to fade, but finishCb still runs, so the owner gets the
    // cloud back either way.
    if (cloudImage) {
        auto c = cloudImage->color;
        c.a = 1;
        while (true) {
            c.a -= static_cast<float>(platform::FrameLoop::deltaTime()) * speed;
            cloudImage->color = c;
            if (c.a <= 0) break;
            co_await platform::nextFrame();
        }
    }
    if (finishCb) finishCb(this);
}

void WorldmapCloudUI::load(FinishCallback cb, platform::ui::Vec2 leftDownPos, platform::ui::Vec2 rightUpPos) {
    CloudUI::load(std::move(cb), leftDownPos, rightUpPos);
    // At least 1 second of drift gives the fade-in, about a second long, time to run before the
    // fade-out writes the same colour.
    moveTime = static_cast<float>(platform::Random::range(1.0, 15.0));
    direction = platform::Random::range(0, 2) == 0;
    if (cloudImage) cloudImage->color = {1, 1, 1, 0};
    // With mirroredWhenRight false, a cloud drifting right compares true with false and stays at
    // 0, and one drifting left compares false with false and turns to 180.
    imageRotationY = direction == mirroredWhenRight ? 180.f : 0.f;
}

void WorldmapCloudUI::afterActivate() {
    CloudUI::afterActivate();
    startRoutine(changeAlphaOne(1));
}

platform::Routine WorldmapCloudUI::moveCloud() {
    const float step = SPEED * static_cast<float>(platform::FrameLoop::deltaTime());
    while (true) {
        if (moveTime <= 0) {
            // The fade-out runs as its own routine while this one ends, so the cloud stands still
            // during its last second.
            startRoutine(changeAlphaZero(1));
            co_return;
        }
        auto p = localPosition();
        p.x += direction ? step : -step;
        setLocalPosition(p);
        moveTime -= static_cast<float>(platform::FrameLoop::deltaTime());
        co_await platform::nextFrame();
    }
}

}  // namespace game
