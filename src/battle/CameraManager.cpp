// The battle camera's following, drag, limits and shakes.
#include "battle/CameraManager.h"

#include <cmath>

#include "battle/MapManager.h"
#include "battle/UnitManager.h"
#include "battle/units/UnitObject.h"
#include "platform/Device.h"
#include "platform/Reset.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

// Camera y the running unscaled-time shake returns to.
double absShakeBaseY = 0;

// Puts the static camera and shake state back to its starting values, including the file-local
// rest height, which would otherwise outlive the camera it was read from.
const bool kCameraManagerReset = platform::onReset([] {
    CameraManager::shake_power = 0.1f;
    CameraManager::instance = nullptr;
    CameraManager::main_cam = nullptr;
    CameraManager::game_cam = nullptr;
    CameraManager::is_shake = false;
    CameraManager::shake_factor = 0.05f;
    CameraManager::shakeIenumerator.reset();
    absShakeBaseY = 0;
});

// A null handle counts as not running.
bool running(const std::shared_ptr<platform::RoutineState>& st) { return st && st->alive && !st->finished; }

}  // namespace

CameraManager::CameraManager() {
    instance = this;
    camera_.orthographicSize = DEFAULT_CAM_SIZE;
    camera_.viewport = {0, STAGE_CAM_VIEWPORT_Y, 1, 1 - STAGE_CAM_VIEWPORT_Y};
    game_cam = &camera_;
    viewport_rect_size = {static_cast<float>(camera_.viewport.x), static_cast<float>(camera_.viewport.y)};
    // The touch camera covers the full screen at the battle view's scale, so its size grows by the
    // share the viewport leaves out: a viewport of width 1 and height 0.5 doubles it.
    touchCamera_.orthographicSize = camera_.orthographicSize * camera_.viewport.width / camera_.viewport.height;
    main_cam = &touchCamera_;
}

CameraManager::~CameraManager() { release(); }

void CameraManager::onDestroy() { release(); }

// Reached from both onDestroy and the destructor, so it must bear a second call. Each pointer is
// cleared only if it still refers to this object; otherwise destroying an old camera would unhook
// a newer one.
void CameraManager::release() {
    if (instance == this) {
        instance = nullptr;
        // The shakes run on this object and stop with it: a later camera must be able to shake.
        is_shake = false;
        shakeIenumerator.reset();
    }
    if (game_cam == &camera_) game_cam = nullptr;
    if (main_cam == &touchCamera_) main_cam = nullptr;
}

// Without a battle camera the size is worked out from the screen as the constructor would set it
// up: a visible part 1000 wide and 500 high has aspect 2, so the half width is twice the half
// height.
platform::ui::Vec2 CameraManager::getCamHalfSize() {
    if (game_cam)
        return {static_cast<float>(game_cam->halfWidth()), static_cast<float>(game_cam->orthographicSize)};
    const auto& device = platform::Device::info();
    const float viewHeight = static_cast<float>(device.screenHeight) * (1 - STAGE_CAM_VIEWPORT_Y);
    const float aspect = viewHeight > 0 ? static_cast<float>(device.screenWidth) / viewHeight : 1;
    return {DEFAULT_CAM_SIZE * aspect, DEFAULT_CAM_SIZE};
}

// The hold outlasts the touch: each drag step moves its end to CAM_MOVE_EXPIRE after the current
// game time, and following resumes once that has passed.
bool CameraManager::isCamDrag() const { return cam_move_end_at > GameMain::game_time; }

// Without a map x is returned unchanged.
float CameraManager::clampCamX(float x) const {
    if (auto* map = MapManager::instance) {
        if (x < map->min_cam_pos.x)
            return map->min_cam_pos.x;
        if (x > map->max_cam_pos.x) return map->max_cam_pos.x;
    }
    return x;
}

// Jumps without easing, syncs the camera at once and ends a drag hold, so the next lateUpdate may
// follow the party head again.
void CameraManager::setCamPos(float pos) {
    auto* obj = gameObject();
    dest_pos.x = clampCamX(pos);
    dest_pos.z = obj ? obj->position.z : dest_pos.z;
    if (obj) obj->position = dest_pos;
    syncCamera();
    cam_move_end_at = 0;
}

// Touch input is read first, so that a drag begun this frame already suppresses following; then
// the object moves, and the camera copies it last. Replays skip the first two steps but still
// sync, so whatever else moves the object is shown.
void CameraManager::lateUpdate(double) {
    auto* main = GameMain::instance;
    const bool replay = main && main->isContentBattleMode();
    UnitManager* units = main ? main->unitManager.get() : nullptr;
    if (!replay && MapManager::instance && units && gameObject()) {
        UpdateCamDest();
        if (!isCamDrag()) {
            // With no head to follow, the target is the present position and the camera rests.
            dest_pos = gameObject()->position;
            const UnitObject* head = units->allyParty.partyHead;
            // A unit not yet placed has no x to follow.
            if (head && !std::isnan(head->pos_x)) dest_pos.x = clampCamX(head->pos_x);
        }
        moveCam();
    }
    syncCamera();
}

float CameraManager::touchWorldX(const platform::ScreenPoint& p) const {
    return main_cam ? static_cast<float>(main_cam->screenToWorld(p).x) : 0.0f;
}

void CameraManager::UpdateCamDest() {
    if (!main_cam) return;
    const platform::ScreenPoint touch = platform::Input::pointerPosition();
    // Touches below the battle view belong to the screens there.
    if (main_cam->screenToViewport(touch).y <= viewport_rect_size.y) {
        // Drops the press as well: a touch that slides out of the view must be pressed anew inside
        // it to drag.
        valid_cam_touch = check_move_flag = false;
        return;
    }
    auto* obj = gameObject();
    if (platform::Input::pointerDown()) {
        start_move_pos_x = touchWorldX(touch);
        start_cam_x = static_cast<float>(obj->position.x);
        valid_cam_touch = true;
        check_move_flag = false;
    }
    // Compared with the last point handled below, so a finger held still does not prolong the drag
    // hold.
    const bool moved = touch.x != last_mouse_pos.x || touch.y != last_mouse_pos.y;
    if (!platform::Input::pointerHeld() || !moved || !valid_cam_touch) return;
    last_mouse_pos = {touch.x, touch.y, 0};
    const float a = touchWorldX(touch);
    const float diff = start_move_pos_x - a;
    diff_view = diff;
    // A press becomes a drag only after moving MIN_MOVE_FACTOR. The start point is then reset,
    // which keeps that first distance out of the drag.
    if (check_move_flag) {
        cam_move_end_at = static_cast<float>(GameMain::game_time) + CAM_MOVE_EXPIRE;
        const int dir = diff > 0 ? -1 : diff < 0 ? 1 : last_dir;
        if (dir != last_dir) {
            last_dir = dir;
            start_move_pos_x = a;
            start_cam_x = static_cast<float>(obj->position.x);
        }
        // The camera moves against the finger: with the start at 4 and the touch at 3, diff is 1
        // and the target lies one unit right of start_cam_x.
        dest_pos.x = clampCamX(diff + start_cam_x);
        dest_pos.y = 0;
    } else if (std::abs(diff) >= MIN_MOVE_FACTOR) {
        check_move_flag = true;
        start_move_pos_x = a;
    }
}

void CameraManager::moveCam() {
    auto* obj = gameObject();
    // A fresh random height each frame. It replaces y instead of adding to it, so the first move
    // after is_shake clears puts y back to 0.
    const float offset = is_shake ? StageUtil::effectRange(-shake_power, shake_power) : 0.0f;
    double x = obj->position.x;
    if (isCamDrag()) {
        x = dest_pos.x;
    } else {
        double t = move_spd * GameMain::tick();
        // Capped at 1 so that a long frame cannot overshoot the target. With a gap of 10 and t at
        // 0.25 the camera moves 2.5.
        t = t < 0 ? 0 : t > 1 ? 1 : t;
        x += (dest_pos.x - x) * t;
    }
    obj->position = {x, offset, obj->position.z};
}

void CameraManager::syncCamera() {
    if (auto* obj = gameObject()) camera_.position = obj->worldPosition();
}

// A request made while such a shake runs is ignored, neither queued nor merged. The routine only
// times the end; moveCam does the shaking.
void CameraManager::playShakeCamera(float power, float time) {
    auto* main = GameMain::instance;
    if (!main || !main->is_effect_on || is_shake || !instance) return;
    is_shake = true;
    shake_power = shake_factor * power;
    instance->startRoutine(shakeFor(time));
}

platform::Routine CameraManager::shakeFor(float time) {
    co_await platform::waitSeconds(time);
    is_shake = false;
    shake_power = 0;
}

void CameraManager::playShakeAbsTime(float power, float time) {
    if (!instance || !instance->gameObject()) return;
    // A replaced shake's camera y is not its rest: the new one returns to where the first began.
    double baseY = instance->gameObject()->position.y;
    if (running(shakeIenumerator)) {
        baseY = absShakeBaseY;
        shakeIenumerator->stop();
    }
    shakeIenumerator.reset();
    absShakeBaseY = baseY;
    auto state = instance->startRoutine(shakeAbs(power, time, baseY));
    // A routine that has already ended is not stored, since shakeAbs has by then cleared the
    // handle itself.
    if (running(state)) shakeIenumerator = state;
}

// Each offset is taken from the fixed baseY, so offsets do not add up, and the last step restores
// it. Unscaled time keeps the length independent of the game speed. The object is looked up again
// each frame because it may be gone after the wait.
platform::Routine CameraManager::shakeAbs(float power, float time, double baseY) {
    double t = 0;
    while (t < time) {
        if (auto* obj = instance ? instance->gameObject() : nullptr)
            obj->position.y = baseY + StageUtil::effectRange(-power, power);
        t += platform::FrameLoop::unscaledDeltaTime();
        co_await platform::nextFrame();
    }
    if (auto* obj = instance ? instance->gameObject() : nullptr) obj->position.y = baseY;
    shakeIenumerator.reset();
}

}  // namespace game
