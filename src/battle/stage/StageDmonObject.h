// The hero's companion dmon on the lane: its two pictures and its place beside the hero.
#pragma once

#include <string>

#include "platform/Engine.h"

namespace platform::ui {
class Image;
}

namespace game {

class HeroObject;

// A component of the layout "DmonObject", elements spr_01 and spr_02 (images, required).
class StageDmonObject : public platform::Component {
  public:
    HeroObject* target = nullptr;
    float anim_speed = 1;  // speed of the idle animation: the game speed
    platform::ui::Image* spr_01 = nullptr;
    platform::ui::Image* spr_02 = nullptr;

    // Adds the component to a copy of the layout and binds its pictures; a missing one is logged.
    static StageDmonObject* bind(platform::GameObject& go);
    // Shows the player's dmon of that type with its two pictures from "demon_atlas"; hidden without
    // such a dmon or when either picture is missing (logged).
    void init(const std::string& dmonType);
    // Follows the hero and runs at the game speed.
    void update(double dt) override;
};

}  // namespace game
