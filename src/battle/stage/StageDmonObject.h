// The hero's companion dmon on the lane: its two pictures and its place beside the hero. The dmons'
// content registers what the pictures of a type are (`addLook`).
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // The two sprite names in "demon_atlas" of the player's companion of a type; none when the player
    // has none of that type.
    using Look = std::function<std::optional<std::array<std::string, 2>>(const std::string& type)>;

    // The stage objects whose pictures a content gives, by name.
    static const std::vector<std::string_view>& lookNames();
    // True, for use as an initialiser; a second registration is kept as an error and ignored.
    static bool addLook(std::string_view name, Look look);
    // The registration errors, each logged: a look registered twice or not on the list; a name on the
    // list without a registration is logged as a warning.
    static std::vector<std::string> checkLooks();

    HeroObject* target = nullptr;
    platform::Animator* anim = nullptr;  // runs at the game speed
    platform::SpriteRenderer* spr_01 = nullptr;
    platform::SpriteRenderer* spr_02 = nullptr;

    // Adds the component to a copy of the layout and binds its pictures; a missing one is logged.
    static StageDmonObject* bind(platform::GameObject& go);
    // Shows the player's dmon of that type with its two pictures from "demon_atlas"; hidden without
    // such a dmon (or without the dmons' look, logged) or when either picture is missing (logged).
    void init(const std::string& dmonType);
    // Follows the hero and runs at the game speed.
    void update(double dt) override;
};

}  // namespace game
