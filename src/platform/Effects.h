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

class Animator : public Component {
  public:
    float speed = 1;
    std::vector<std::string> triggers;  // fired triggers, oldest first
    // The state last played, its layer and the normalized time it started at (0 its start, 1 its end
    // state); plays and rebinds count the calls.
    std::string state;
    int stateLayer = 0;
    float normalizedTime = 0;
    int plays = 0;
    int rebinds = 0;

    void setTrigger(const std::string& name) { triggers.push_back(name); }
    // Back to the controller's default state: fired triggers and the played state are dropped.
    void Rebind() {
        triggers.clear();
        state.clear();
        normalizedTime = 0;
        ++rebinds;
    }
    // Plays the state from normalized time t (0 .. 1, clamped) on layer (-1: the default layer, 0).
    void Play(const std::string& name, int layer = -1, float t = 0) {
        state = name;
        stateLayer = layer < 0 ? 0 : layer;
        normalizedTime = t < 0 ? 0 : t > 1 ? 1 : t;
        ++plays;
    }
    std::unique_ptr<Component> clone() const override {
        auto copy = std::make_unique<Animator>();
        copy->speed = speed;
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
