// An orthographic camera: the half-height it shows, the part of the screen it draws into, and the
// mapping from world units to screen pixels.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Engine.h"

namespace platform {

// A texture a camera renders into: its size and depth-buffer bits. Nothing is drawn headless.
struct RenderTexture {
    int width = 0, height = 0, depth = 0;
    bool released = false;
    RenderTexture(int w, int h, int d) : width(w), height(h), depth(d) {}
    void release() { released = true; }
};

// Render layers by name: the engine's own and those the scenes use. -1 for an unknown name.
class RenderLayers {
public:
    static int nameToLayer(std::string_view name);
    static std::string_view layerToName(int layer);
};

// Part of the screen as fractions of its width and height, from the bottom-left corner.
struct ViewportRect {
    double x = 0, y = 0, width = 1, height = 1;
};

class Camera {
public:
    Vec3 position;                // world point at the viewport's centre
    double orthographicSize = 5;  // half the world height the viewport shows
    ViewportRect viewport;
    // Where the camera renders; none: the screen.
    std::shared_ptr<RenderTexture> targetTexture;

    // Screen size in pixels; the device's screen when none is set.
    void setScreenSize(int width, int height);
    int screenWidth() const;
    int screenHeight() const;

    // Width over height of the viewport in pixels.
    double aspect() const;
    // Half the world width the viewport shows.
    double halfWidth() const { return orthographicSize * aspect(); }
    // Pixel position of a world point, from the screen's bottom-left corner.
    ScreenPoint worldToScreen(const Vec3& world) const;
    Vec3 screenToWorld(const ScreenPoint& screen) const;
    // A pixel position as fractions of the viewport, (0, 0) at its bottom-left corner and (1, 1) at its
    // top-right one; outside the viewport the values leave 0 .. 1.
    ScreenPoint screenToViewport(const ScreenPoint& screen) const;
    // The same conversions for points whose x and y are fractions of the viewport; z is carried over.
    Vec3 viewportToScreen(const Vec3& viewportPoint) const;
    Vec3 viewportToWorld(const Vec3& viewportPoint) const;
    Vec3 worldToViewport(const Vec3& world) const;

private:
    int width_ = 0, height_ = 0;
};

// A camera placed on a scene object.
class CameraComponent : public Component {
public:
    Camera camera;
};

}  // namespace platform
