// The battle camera: follows the player party's front unit, lets the player drag the view sideways,
// keeps it inside the map's camera limits and shakes it on request.
#pragma once

#include <memory>

#include "battle/StageUtil.h"
#include "platform/Camera.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/ui/Geometry.h"

namespace game {

// A component on the battle camera's object.
class CameraManager : public platform::Component {
  public:
    static constexpr float DEFAULT_CAM_SIZE = 1.15f;  // orthographic half height
    static constexpr float CAM_MOVE_EXPIRE = 3.0f;    // seconds of game time following waits after a drag
    static constexpr float MIN_MOVE_FACTOR = 0.1f;    // world units a touch moves before it drags
    // The battle view is the screen's top 38 %.
    static constexpr float STAGE_CAM_VIEWPORT_Y = StageVariable::STAGE_CAM_VIEWPORT_Y;

    static inline float shake_power = 0.1f;
    static inline CameraManager* instance = nullptr;
    // The scene's main camera, through which touches are read.
    static inline platform::Camera* main_cam = nullptr;
    // The camera that draws the battle: the one on the live camera object; none without one.
    static inline platform::Camera* game_cam = nullptr;
    static inline bool is_shake = false;
    static inline float shake_factor = 0.05f;
    // The running shake counted in unscaled time; none when none runs.
    static inline std::shared_ptr<platform::RoutineState> shakeIenumerator;

    CameraManager();
    ~CameraManager() override;

    // (orthographic half height × the battle view's aspect, orthographic half height).
    static platform::ui::Vec2 getCamHalfSize();
    // True while following waits after a drag.
    bool isCamDrag() const;
    // Jumps to pos clamped to the map's camera limits; a pause left by a drag ends.
    void setCamPos(float pos);
    // A shake of 0.05 × power for time seconds of engine time while the battle is followed; nothing
    // with effects switched off or while a shake runs.
    static void playShakeCamera(float power, float time);
    // A shake of power counted in unscaled time, for replays; a new one replaces the running one.
    static void playShakeAbsTime(float power, float time);
    // Developer hook; does nothing.
    void testCheckPointToViewport() {}

    // The following and drag step, then keeps the drawing camera on this object's position.
    void lateUpdate(double dt) override;
    void onDestroy() override;

    platform::Vec3 dest_pos;
    int move_type = 1;
    int last_dir = 0;
    float move_spd = 3;
    float start_move_pos_x = 0;
    float start_cam_x = 0;
    float cam_move_end_at = 0;
    platform::Vec3 last_mouse_pos;
    platform::ui::Vec2 viewport_rect_size;
    float diff_view = 0;
    bool valid_cam_touch = false;
    bool check_move_flag = false;

  private:
    void release();
    platform::Camera camera_;
    // Full screen, fixed at the origin, with the battle view's world units per pixel across: a drag
    // moves the view as far as the finger.
    platform::Camera touchCamera_;

    void UpdateCamDest();
    void moveCam();
    float clampCamX(float x) const;
    float touchWorldX(const platform::ScreenPoint& p) const;
    void syncCamera();
    static platform::Routine shakeFor(float time);
    static platform::Routine shakeAbs(float power, float time, double baseY);
};

}  // namespace game
