// Orthographic projection between world units and screen pixels.
#include "platform/Camera.h"

#include "platform/Device.h"

namespace platform {

// Converts points between world units, screen pixels and viewport fractions, and looks up render
// layers by name or number. World points are taken relative to the camera and divided by the world
// extent shown, which puts the camera at 0.5, then scaled to the viewport's pixels. The
// viewport-to-world conversions chain the others through screen pixels. Sizes are read on every
// call, so a changed viewport or screen applies at once.
void Camera::setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
}

int Camera::screenWidth() const { return width_ > 0 ? width_ : Device::info().screenWidth; }
int Camera::screenHeight() const { return height_ > 0 ? height_ : Device::info().screenHeight; }

double Camera::aspect() const {
    const double h = viewport.height * screenHeight();
    // A 1920x1080 screen with a viewport of width 0.5 and height 1 gives 960 / 1080, about 0.89.
    return h > 0 ? viewport.width * screenWidth() / h : 1.0;
}

ScreenPoint Camera::worldToScreen(const Vec3& world) const {
    const double w = viewport.width * screenWidth(), h = viewport.height * screenHeight();
    const double hw = halfWidth();
    // With no world extent to divide by, every point lands on the viewport's centre.
    if (orthographicSize <= 0 || hw <= 0) return {viewport.x * screenWidth() + w / 2, viewport.y * screenHeight() + h / 2};
    // At size 5 on a full 1920x1080 viewport, half the width is about 8.89, so a point 4.44 right
    // of the camera gives 0.75, pixel 1440.
    const double nx = (world.x - position.x) / (2 * hw) + 0.5;
    const double ny = (world.y - position.y) / (2 * orthographicSize) + 0.5;
    return {viewport.x * screenWidth() + nx * w, viewport.y * screenHeight() + ny * h};
}

Vec3 Camera::screenToWorld(const ScreenPoint& screen) const {
    const double w = viewport.width * screenWidth(), h = viewport.height * screenHeight();
    // An empty viewport cannot be inverted, so the camera's own position is returned.
    if (w <= 0 || h <= 0) return position;
    const double nx = (screen.x - viewport.x * screenWidth()) / w - 0.5;
    const double ny = (screen.y - viewport.y * screenHeight()) / h - 0.5;
    return {position.x + nx * 2 * halfWidth(), position.y + ny * 2 * orthographicSize, position.z};
}

ScreenPoint Camera::screenToViewport(const ScreenPoint& screen) const {
    const int sw = screenWidth(), sh = screenHeight();
    const double w = viewport.width * sw, h = viewport.height * sh;
    if (w <= 0 || h <= 0) return {0, 0};
    return {(screen.x - viewport.x * sw) / w, (screen.y - viewport.y * sh) / h};
}

Vec3 Camera::viewportToScreen(const Vec3& v) const {
    const double w = viewport.width * screenWidth(), h = viewport.height * screenHeight();
    return {viewport.x * screenWidth() + v.x * w, viewport.y * screenHeight() + v.y * h, v.z};
}

Vec3 Camera::viewportToWorld(const Vec3& v) const {
    const Vec3 s = viewportToScreen(v);
    const Vec3 world = screenToWorld({s.x, s.y});
    // screenToWorld() fills in the camera's z; the caller's z replaces it here.
    return {world.x, world.y, v.z};
}

Vec3 Camera::worldToViewport(const Vec3& world) const {
    const ScreenPoint p = screenToViewport(worldToScreen(world));
    return {p.x, p.y, world.z};
}

namespace {

struct NamedLayer {
    int layer;
    std::string_view name;
};
// Numbers absent from this table, such as 3, have no name and come back as an empty view.
constexpr NamedLayer kRenderLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"},
    {5, "UI"},      {8, "stage"},         {9, "command_center"},
};

}  // namespace

int RenderLayers::nameToLayer(std::string_view name) {
    // Names must match exactly, including case: "ui" is not found.
    for (const auto& l : kRenderLayers)
        if (l.name == name) return l.layer;
    return -1;
}

std::string_view RenderLayers::layerToName(int layer) {
    for (const auto& l : kRenderLayers)
        if (l.layer == layer) return l.name;
    return {};
}

}  // namespace platform
