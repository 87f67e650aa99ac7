// The hero's companion dmon on the lane: its two pictures and its place beside the hero.
#pragma once

#include <string>

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace platform {
class Animator;
}  // namespace platform

namespace game {

class HeroObject;

// A component of the layout "DmonObject", elements spr_01 and spr_02 (sprite renderers, required) and the
// root's animation controller (optional).
class StageDmonObject : public platform::Component {
  public:
    HeroObject* target = nullptr;
    platform::Animator* anim = nullptr;  // runs at the game speed
    platform::SpriteRenderer* spr_01 = nullptr;
    platform::SpriteRenderer* spr_02 = nullptr;

    // Adds the component to a copy of the layout and binds its pictures; a missing one is logged.
    static StageDmonObject* bind(platform::GameObject& go);
    // Shows the player's dmon of that type with its two pictures from "demon_atlas"; hidden without
    // such a dmon or when either picture is missing (logged).
    void init(const std::string& dmonType);
    // Follows the hero and runs at the game speed.
    void update(double dt) override;
};

}  // namespace game
