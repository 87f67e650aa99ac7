// Scene components of the battle's visual effects: particle systems (only their timing), animation
// controllers with their states and triggers, and text meshes. Nothing is drawn headless; the
// components keep what a renderer would read.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Engine.h"
#include "platform/Font.h"
#include "platform/SpriteRenderer.h"
#include "platform/ui/Geometry.h"

namespace platform {

class ParticleSystem : public Component {
  public:
    float duration = 0;          // main duration of one emission, seconds
    float startLifetimeMax = 0;  // upper bound of a particle's start lifetime, seconds
    float simulationSpeed = 1;

    // Seconds until the last particle of one emission has died.
    float playLength() const { return duration + startLifetimeMax; }
    std::unique_ptr<Component> clone() const override {
        auto copy = std::make_unique<ParticleSystem>();
        copy->duration = duration;
        copy->startLifetimeMax = startLifetimeMax;
        copy->simulationSpeed = simulationSpeed;
        return copy;
    }
};

// One state of an animation controller: its clip's length and the trigger that starts it, if any.
struct AnimatorState {
    std::string name;
    float length = 0;     // seconds of the clip at speed 1
    std::string trigger;  // a fired trigger of this name plays the state; empty: none
};

// An animation controller: named states with their clip lengths, played by name or by trigger, advanced
// by the frame time times speed.
class Animator : public Component {
  public:
    float speed = 1;
    std::vector<AnimatorState> states;  // in the controller's order
    std::vector<std::string> triggers;  // fired triggers, oldest first

    // Records the trigger; the first state that waits for it plays from its start.
    void setTrigger(const std::string& name);
    // Plays the state from its start. False, with a warning and nothing changed, for an unknown state.
    bool play(std::string_view state);
    // The state played last; empty before any.
    const std::string& currentState() const { return current_; }
    // Seconds played in the current state, scaled by speed.
    double stateTime() const { return time_; }
    // The current state has played its whole clip.
    bool isStateDone() const;
    // The length of the state's clip; 0 for an unknown state.
    float clipLength(std::string_view state) const;
    const AnimatorState* findState(std::string_view state) const;

    void update(double dt) override;
    // The copy has the same speed and states, and plays nothing yet.
    std::unique_ptr<Component> clone() const override;

  private:
    std::string current_;
    double time_ = 0;
};

// Text drawn in the world (floating battle texts), in world units.
class TextMesh : public Component {
  public:
    std::string text;
    Font font;
    float fontSize = 0;  // 0: the font's own size
    ui::Color color;
    int sortingOrder = 0;  // lower orders are drawn first
    std::unique_ptr<Component> clone() const override {
        auto copy = std::make_unique<TextMesh>();
        copy->text = text;
        copy->font = font;
        copy->fontSize = fontSize;
        copy->color = color;
        copy->sortingOrder = sortingOrder;
        return copy;
    }
};

// Every component T on obj and its descendants (inactive ones included), depth first.
template <class T>
void componentsInChildren(const GameObject& obj, std::vector<T*>& out) {
    if (auto* c = obj.getComponent<T>()) out.push_back(c);
    for (auto& child : obj.children()) componentsInChildren(*child, out);
}

}  // namespace platform
