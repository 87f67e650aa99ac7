// The battle camera's jump and its view size.
#include "battle/CameraManager.h"

#include "battle/MapManager.h"
#include "platform/Device.h"
#include "platform/Reset.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] {
    CameraManager::instance = nullptr;
    CameraManager::game_cam = nullptr;
});
}  // namespace

CameraManager::CameraManager() {
    instance = this;
    camera_.orthographicSize = DEFAULT_CAM_SIZE;
    camera_.viewport = {0, STAGE_CAM_VIEWPORT_Y, 1, 1 - STAGE_CAM_VIEWPORT_Y};
    game_cam = &camera_;
}

CameraManager::~CameraManager() {
    if (instance == this) instance = nullptr;
    if (game_cam == &camera_) game_cam = nullptr;
}

void CameraManager::lateUpdate(double) {
    syncCamera();
}

void CameraManager::syncCamera() {
    if (auto* obj = gameObject()) camera_.position = obj->worldPosition();
}

platform::ui::Vec2 CameraManager::getCamHalfSize() {
    const auto& device = platform::Device::info();
    const float viewHeight = static_cast<float>(device.screenHeight) * (1 - STAGE_CAM_VIEWPORT_Y);
    const float aspect = viewHeight > 0 ? static_cast<float>(device.screenWidth) / viewHeight : 1;
    return {DEFAULT_CAM_SIZE * aspect, DEFAULT_CAM_SIZE};
}

void CameraManager::setCamPos(float pos) {
    float x = pos;
    if (auto* map = MapManager::instance) {
        if (x < map->min_cam_pos.x)
            x = map->min_cam_pos.x;
        else if (x > map->max_cam_pos.x)
            x = map->max_cam_pos.x;
    }
    auto* obj = gameObject();
    dest_pos.x = x;
    dest_pos.z = obj ? obj->position.z : dest_pos.z;
    if (obj) obj->position = dest_pos;
    syncCamera();
    cam_move_end_at = 0;
}

}  // namespace game
