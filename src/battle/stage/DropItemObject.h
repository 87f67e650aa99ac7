// One flying drop icon: a scatter flight on an arc to its landing point, a short wait there, then a
// straight flight to the resource bar, where it plays its arrival sound and ends.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "player/Reward.h"

namespace platform::ui {
class Image;
}

namespace game {

class DropItemObject {
  public:
    using Action = std::function<void()>;

    static constexpr float DROP_SPD = 3;       // scatter flight, units per second of game time
    static constexpr float RETURN_SPD = 5;     // flight to the resource bar
    static constexpr float WAIT_TIME = 0.75f;  // seconds of game time on the lane
    static constexpr float CURVE_FACTOR = 0.15f;
    // The only types that can be dropped, with their icon sprites.
    static const std::map<Reward::Type, std::string>& iconKeyDict();
    // The icon key of a type; null for a type without an icon.
    static const std::string* iconKey(Reward::Type type);

    // go is a copy of the stage layout "DropItemObject"; its child "Image" shows the icon (optional).
    explicit DropItemObject(std::shared_ptr<platform::GameObject> go);

    Reward::Type type = Reward::Type::none;
    bool is_active = false;
    std::shared_ptr<platform::GameObject> go;
    platform::ui::Image* spr = nullptr;
    platform::Vec3 start_pos, dest_pos, curve_pos;
    float curve_value = 0.5f;
    float default_spd = DROP_SPD;
    int play_phase = 0;  // 1 scatter flight, 2 waiting, 3 flight to the bar, 4 arrived
    double next_time = 0;
    Action endCallback;

    void setEndCallback(Action action) { endCallback = std::move(action); }
    // The scatter flight from start to dest with arc strength value; with effects off the icon lies on
    // dest at once and waits.
    void startFirstMove(Reward::Type type, const platform::Vec3& start, const platform::Vec3& dest,
                        float value);
    // The straight flight from the landing point to dest.
    void startSecondMove(const platform::Vec3& dest);
    void update();
    // Hides the icon and runs its end callback once.
    void setEnd();

    // This frame's flight distance: default_spd times the game tick.
    float moveSpd() const;
    // The arc height at cur_dist from the destination of a flight target_dist long; 0 when not a number.
    float calcCurvePosY(float cur_dist, float target_dist) const;
    platform::Vec3 position() const;

  private:
    void setPosition(const platform::Vec3& p);
    platform::Vec3 drawn_;  // where the icon was last put (its world position)
    void updatePos();
};

}  // namespace game
