// The rescue creature: after a lost story stage or guild raid it swoops in on the player's hero, holds
// it for a moment while the stage cover starts to fade in, carries it off the top of the screen and
// then runs the caller's end action once.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/UnitSpineControl.h"
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace game {

class UnitObject;

class ResqueJsgObject : public UnitSpineControl {
  public:
    using Action = std::function<void()>;

    // One creature kind: its skeleton, speeds and path.
    struct RescueGuard {
        std::string sd_key;  // the skeleton asset is sd_key + "_SkeletonData"
        float sd_ratio = 1;
        std::vector<std::string> skin_list{SKIN_NORMAL};
        float start_move_spd = 2;  // world units per second of game time, approach
        float end_move_spd = 2;    // departure
        float start_anim_spd = 1;
        float end_anim_spd = 1;
        float curve_value = 0;     // swoop depth; 0 flies straight
        float wait_time = 0;       // seconds of the holding pause
        platform::Vec3 start_pos;  // approach start, relative to the target
        platform::Vec3 end_pos;    // departure end, relative to the pick-up point

        const std::string& getSd() const { return sd_key; }
        // A skin drawn uniformly from skin_list.
        std::string getSkin() const;
        // start_move_spd for phase 1, end_move_spd for any other.
        float getSpd(int phase) const { return phase == 1 ? start_move_spd : end_move_spd; }
    };

    UnitObject* targetUnit = nullptr;
    Action endAction;
    int rescue_step = 0;  // 0 idle, 1 approach, 2 holding, 3 departure
    platform::GameObject* shadow_obj = nullptr;
    platform::Vec3 start_pos;
    platform::Vec3 parabolic_pos;
    platform::Vec3 dest_pos;
    RescueGuard cur_rescue;
    std::vector<RescueGuard> rescue_list;

    // Once: hides the creature at the origin, gives it its shadow ("shadow_obj") and builds the five
    // creatures from the camera's half size. The key is not used.
    void init(const std::string& key);
    // Starts a rescue of targetUnit with a creature drawn at random; endAction runs when it has left.
    void readyJeonseogoo(UnitObject* target, Action action);
    void startResque();
    void nextStep();
    // Runs the end action, forgets the target and hides the creature.
    void endResque();

    void update(double dt) override;
    void updatePos();
    // The pick-up point on the target (x and y steer the flight).
    platform::Vec3 getDestPos() const;
    // This frame's flight distance.
    float getJsgSpd() const;
    // How far below the straight line the swoop runs cur_dist from the end of a leg target_dist long.
    float calcParabolicYpos(float cur_dist, float target_dist) const;
    platform::Vec3 calcVelocity(const platform::Vec3& prev_pos, const platform::Vec3& cur_pos) const;

  private:
    platform::Routine waitAndNext();
    // The target, or none once its scene object has been destroyed (then forgotten).
    UnitObject* liveTarget();
    std::shared_ptr<platform::GameObject> targetObj_;  // keeps a destroyed target's object readable
    void setAnimSpeed(float spd);
};

}  // namespace game
