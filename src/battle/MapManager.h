// The battlefield map: the background object and row, the lane's ends, the camera's travel limits and
// the short darkening of the background.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/Routine.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Geometry.h"
#include "player/BattleBgModel.h"

namespace game {

class GameMain;

class MapManager {
  public:
    static constexpr float DEFAULT_WIDTH = 6.4f;
    static constexpr float DEFAULT_HEIGHT = 2.18f;
    static constexpr float DEFAULT_MAX_Y = -0.45f;
    static constexpr float DEFAULT_MIN_Y = -0.7f;
    static constexpr float DEFAULT_SKY_UNIT_Y = 0.75f;
    static constexpr float FORCEFIGHT_MAX_Y = -0.2f;
    static constexpr float FORCEFIGHT_MIN_Y = -0.7f;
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

    // The ground band: its top is higher in the guild war.
    float map_max_y() const;
    float map_min_y() const { return DEFAULT_MIN_Y; }
    float sky_unit_y() const { return DEFAULT_SKY_UNIT_Y; }
    // Height of an entering ground unit: one of three lanes (top, middle, bottom) with a small spread,
    // drawn from the battle generator so one seed repeats the lane.
    float getRandomY() const;
    // Middle of the ground band: where portals, heroes and drops stand.
    float getMiddlePosY() const;
    // Height added to a flying unit.
    float getSkyAdjust() const { return DEFAULT_SKY_UNIT_Y; }
    // The lane's end in the direction dir (1 right, else left).
    float getMapEndX(int dir) const { return dir == 1 ? right_limit : left_limit; }
    // Start x of a party on side (1 left, -1 right): a quarter of the half view inside the lane's end.
    float getPartyStartPos(int side) const;
    // Height of lane idx of max_count for the guild war's deployment, raised for flying units.
    static float getForceFightPosY(int max_count, int idx, bool sky);

    platform::GameObject* mapObject = nullptr;  // "bg", owned by the background layer
    platform::SpriteRenderer* mapSprite = nullptr;  // on mapObject; none without a background layer
    std::optional<BattleBgModel> bgModel;
    platform::ui::Vec2 min_cam_pos;
    platform::ui::Vec2 max_cam_pos;
    float left_limit = 0;
    float right_limit = 0;
    // The background's colour is (brightness, brightness, brightness); its alpha stays.
    float brightness = FADEOUT_VALUE;

  private:
    void setCamLimits();
    void showBrightness(float value);
    GameMain* main_ = nullptr;
};

}  // namespace game
