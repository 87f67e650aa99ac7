// The animated figure shared by battle units, the rescue bird and the mine and lab workers: a unit
// skeleton with a skin, its named animations, mixing and speed, facing and scale, named bones, and the
// animation events "hit" and "fire" turned into virtual calls.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "battle/stage/SpineObject.h"

namespace game {

class UnitSpineControl : public SpineObject {
  public:
    // The battle unit's states.
    enum class STATE { idle = 0, move = 1, attack = 2, die = 3, stiffen = 4, knockback = 5 };
    enum class AniType { idle = 0, move = 1, attack = 2, stiffen = 3, skill = 4 };
    enum class BONE_PART {
        ROOT = 0,
        CENTER = 1,
        HEAD = 2,
        BODY = 3,
        ARM_LEFT = 4,
        ARM_LEFT_HAND = 5,
        ARM_RIGHT = 6,
        ARM_RIGHT_HAND = 7,
        WEAPON = 8,
        FIRE = 9,
    };

    static inline const std::string SKIN_NORMAL = "normal";
    static inline const std::string SKIN_AWAKEN_01 = "awaken_01";
    static inline const std::string SKIN_AWAKEN_02 = "awaken_02";
    static constexpr float MIN_ATK_SPD = 1.0f;  // the lowest track speed
    static inline const std::string ROOT_BONE = "root";
    static inline const std::string CENTER_BONE = "center";
    static inline const std::string HEAD_BONE = "head";
    static inline const std::string FIRE_BONE = "fire";
    static inline const std::string BODY_BONE = "body";
    static inline const std::string WEAPON_BONE = "weapon";
    static inline const std::string ARM_LEFT_BONE = "arm_left";
    static inline const std::string ARM_RIGHT_BONE = "arm_right";
    static inline const std::string ARM_LEFT_HAND_BONE = "arm_left_hand";
    static inline const std::string ARM_RIGHT_HAND_BONE = "arm_right_hand";

    UnitSpineControl();

    std::map<AniType, std::string> aniDict;
    bool has_skill_anim = false;
    bool is_loaded = false;  // load has run: shown and animating
    std::string sd_key;
    std::string skin_key;
    std::pair<float, float> cur_unit_scale{1.0f, 1.0f};
    float using_skill_scale = 1.0f;  // extra enlargement while a skill plays
    // The skeleton's set-up bounds at its current scale, in world units.
    float bound_x = 0, bound_y = 0, bound_width = 0, bound_height = 0;
    std::vector<float> vertex_buffer;
    static const std::map<BONE_PART, std::string>& boneKeyDict();
    std::map<BONE_PART, std::string> boneDict;  // the parts whose bone this skeleton has
    // A figure without a skeleton (the portal) answers every bone with its position plus this offset.
    std::optional<platform::Vec3> fixed_bone_offset;

    // Loads the unit skeleton key + "_SkeletonData" wearing skin_name (with the awaken fallbacks); the
    // figure is hidden until load. Repeating the current key and skin does nothing.
    void setSkeleton(const std::string& key, const std::string& skin_name);
    void setSpineSize(float ratio);
    // Shows the figure, starts its animation state with "idle" looping and listens to its events.
    void load();
    // Plays on track 0 at track speed max(1, anim_spd); a one-shot returns to what played before it.
    void playAnim(AniType type, bool loop, float anim_spd);
    bool hasAnimation(const std::string& key) const;
    void initAnimMix();
    void initBone();
    void initTrigger() override;
    // Runs the actions registered for the event's name: plain, then integer, then string.
    void triggerHandler(platform::TrackEntry& entry, const platform::SkeletonEventData& e);
    // World position of a bone; the figure's own position for a bone it lacks.
    platform::Vec3 getBonePos(BONE_PART part) const;
    void setDir(int dir);
    // Keeps the skeleton's time scale equal to the game speed.
    void adjustGameSpd();

    virtual void handle_atk_hit() {}
    virtual void handle_atk_fire() {}
    virtual void doDie() {}

  private:
    int listener_id_ = 0;
};

}  // namespace game
