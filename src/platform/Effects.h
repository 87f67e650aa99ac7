// Scene components of the battle's visual effects: particle systems (only their timing), animation
// controllers with their states and triggers, and text meshes. Nothing is drawn headless; the
// components keep what a renderer would read.
#pragma once

#include <map>
#include <memory>
#include <string>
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
    // Emission started by play and ended by stop; a layout's system starts stopped.
    void play() {
        playing_ = true;
        sinceStop_ = -1;
    }
    void stop() {
        if (playing_) sinceStop_ = 0;
        playing_ = false;
    }
    bool isPlaying() const { return playing_; }
    // Live particles: one while emitting, and until the last one emitted has lived out its lifetime.
    int particleCount() const { return playing_ || (sinceStop_ >= 0 && sinceStop_ < startLifetimeMax) ? 1 : 0; }
    void update(double dt) override {
        if (!playing_ && sinceStop_ >= 0) sinceStop_ += static_cast<float>(dt) * simulationSpeed;
    }
    std::unique_ptr<Component> clone() const override {
        auto copy = std::make_unique<ParticleSystem>();
        copy->duration = duration;
        copy->startLifetimeMax = startLifetimeMax;
        copy->simulationSpeed = simulationSpeed;
        return copy;
    }

  private:
    bool playing_ = false;
    float sinceStop_ = -1;  // seconds since stop; below 0 when not stopped since the last play
};

// One animation of a controller: its state name, length in seconds and the trigger that starts it.
struct AnimationClip {
    std::string name;
    float length = 0;     // seconds at speed 1
    std::string trigger;  // a fired trigger of this name plays the state; empty: none
};

// An animation controller: its clips played as states by name or by trigger, advanced by the frame
// time times speed.
class Animator : public Component {
  public:
    float speed = 1;
    std::vector<std::string> triggers;  // fired triggers, oldest first
    // The controller's clips, in its order; layouts declare them.
    std::vector<AnimationClip> clips;
    // The state last asked of play (empty: none since the last rebind), its layer and start point.
    std::string currentState;
    int currentLayer = 0;
    float startNormalizedTime = 0;
    int playCount = 0;  // plays since the component was made

    // Records the trigger; the first clip that waits for it plays from its start.
    void setTrigger(const std::string& name);
    // Boolean parameters by name, read by the controller's transitions; an unset one is false.
    void setBool(const std::string& name, bool value) { bools_[name] = value; }
    bool getBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }
    // Plays a state from normalizedTime (0 the start, 1 the end) on a layer.
    void play(const std::string& state, int layer = 0, float normalizedTime = 0);
    // Back to the controller's entry: no state playing, no pending triggers.
    void rebind();
    // Length of the named clip, 0 when the controller has none of that name.
    float clipLength(const std::string& name) const;
    // Seconds played in the current state, scaled by speed (from the start point).
    double stateTime() const { return time_; }
    // The current state's clip has played to its end.
    bool isStateDone() const;

    void update(double dt) override;
    // The copy has the same speed and clips, and plays nothing yet.
    std::unique_ptr<Component> clone() const override;

  private:
    const AnimationClip* findClip(const std::string& name) const;
    std::map<std::string, bool> bools_;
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
