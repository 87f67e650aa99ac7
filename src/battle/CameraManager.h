// The battle camera, as far as battle starts move it: a jump to an x inside the map's camera limits.
#pragma once

#include "battle/StageUtil.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/ui/Geometry.h"

namespace game {

// A component on the battle camera's object; the following and dragging come with the battle engine.
class CameraManager : public platform::Component {
  public:
    static constexpr float DEFAULT_CAM_SIZE = 1.15f;      // orthographic half height
    // The battle view is the screen's top 38 %.
    static constexpr float STAGE_CAM_VIEWPORT_Y = StageVariable::STAGE_CAM_VIEWPORT_Y;

    static inline CameraManager* instance = nullptr;
    // The camera that draws the battle: the one on the live camera object; none without one.
    static inline platform::Camera* game_cam = nullptr;

    CameraManager();
    ~CameraManager() override;

    // (orthographic half height × the battle view's aspect, orthographic half height).
    static platform::ui::Vec2 getCamHalfSize();
    // Jumps to pos clamped to the map's camera limits; a pause left by a drag ends.
    void setCamPos(float pos);

    // Keeps the drawing camera on this object's position.
    void lateUpdate(double dt) override;

    platform::Vec3 dest_pos;
    float cam_move_end_at = 0;

  private:
    platform::Camera camera_;
    void syncCamera();
};

}  // namespace game
