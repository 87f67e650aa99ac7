// Scene components of the battle's visual effects: particle systems (only their timing) and
// animation controllers driven by triggers. Nothing is drawn headless; the
// components keep what a renderer would read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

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

// One animation of a controller: its state name and length in seconds.
struct AnimationClip {
    std::string name;
    float length = 0;
};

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

    void setTrigger(const std::string& name) { triggers.push_back(name); }
    // Plays a state from normalizedTime (0 the start, 1 the end) on a layer.
    void play(const std::string& state, int layer = 0, float normalizedTime = 0) {
        currentState = state;
        currentLayer = layer;
        startNormalizedTime = normalizedTime;
        ++playCount;
    }
    // Back to the controller's entry: no state playing, no pending triggers.
    void rebind() {
        currentState.clear();
        triggers.clear();
    }
    // Length of the named clip, 0 when the controller has none of that name.
    float clipLength(const std::string& name) const {
        for (auto& c : clips)
            if (c.name == name) return c.length;
        return 0;
    }
    std::unique_ptr<Component> clone() const override {
        auto copy = std::make_unique<Animator>();
        copy->speed = speed;
        copy->clips = clips;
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
