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
    void setTrigger(const std::string& name) { triggers.push_back(name); }

    // A state played on a layer from a normalised time (0 start, 1 end).
    struct Played {
        std::string state;
        int layer = 0;
        float normalizedTime = 0;
        bool operator==(const Played&) const = default;
    };
    std::vector<Played> played;  // oldest first
    int rebindCount = 0;
    // Binds the animated properties anew (after the object's parts changed).
    void rebind() { ++rebindCount; }
    void play(const std::string& state, int layer, float normalizedTime) {
        played.push_back({state, layer, normalizedTime});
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
