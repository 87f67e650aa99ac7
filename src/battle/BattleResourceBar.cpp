// The resource bar's icon points are read through the camera that draws the battle.
#include "battle/CameraManager.h"
#include "player/ResourceBarUI.h"

namespace game {
namespace {

const bool kBattleResourceBarCamera =
    ResourceBarUI::worldCamera.provide([]() -> const platform::Camera* { return CameraManager::game_cam; });

}  // namespace
}  // namespace game
