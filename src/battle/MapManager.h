// The battlefield map: the background object and row, the lane's ends, the camera's travel limits and
// the short darkening of the background.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "battle/BattleBgModel.h"
#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/ui/Geometry.h"

namespace game {

class GameMain;

class MapManager {
  public:
    static constexpr float DEFAULT_WIDTH = 6.4f;
    static constexpr float DEFAULT_HEIGHT = 2.18f;
    static constexpr float MAP_OBJ_SCALE = 1.2f;
    static constexpr float MAP_OBJ_Y_POS = 0.2f;
    static constexpr float FADEIN_VALUE = 0.5f;   // brightness while dimmed
    static constexpr float FADEOUT_VALUE = 1.0f;  // normal brightness
    static constexpr float FADE_TIME = 0.25f;     // seconds of game time for each way
    static constexpr float FADE_DELAY = 0.5f;     // seconds of game time held dimmed

    static inline MapManager* instance = nullptr;

    ~MapManager();

    // Makes the background object "bg" under the root's background layer and sets the limits.
    void init(GameMain& main);
    // Keeps the row and shows its picture (a night variant rolled anew each time).
    void setBgModel(const BattleBgModel& model);
    // Shows the picture of key and sets the lane ends and camera limits (the dmon dungeon's lane is
    // twice as wide).
    void setBg(const std::string& key);
    // Dims the background to half brightness, holds 0.5 s at game speed and lights it again.
    platform::Routine blackOut();

    platform::GameObject* mapObject = nullptr;  // "bg", owned by the background layer
    std::optional<BattleBgModel> bgModel;
    platform::ui::Vec2 min_cam_pos;
    platform::ui::Vec2 max_cam_pos;
    float left_limit = 0;
    float right_limit = 0;
    // The background's colour is (brightness, brightness, brightness).
    float brightness = FADEOUT_VALUE;

  private:
    void setCamLimits();
    GameMain* main_ = nullptr;
};

}  // namespace game
