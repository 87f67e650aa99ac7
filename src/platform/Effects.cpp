// Animation controllers: clips played as states by name or trigger, advanced by the frame time.
#include "platform/Effects.h"

namespace platform {

void Animator::setTrigger(const std::string& name) {
    triggers.push_back(name);
    for (const auto& c : clips)
        if (!c.trigger.empty() && c.trigger == name) {
            play(c.name);
            return;
        }
}

void Animator::play(const std::string& state, int layer, float normalizedTime) {
    currentState = state;
    currentLayer = layer;
    startNormalizedTime = normalizedTime;
    ++playCount;
    const AnimationClip* clip = findClip(state);
    time_ = clip ? static_cast<double>(normalizedTime) * clip->length : 0;
}

void Animator::rebind() {
    currentState.clear();
    triggers.clear();
    time_ = 0;
}

float Animator::clipLength(const std::string& name) const {
    const AnimationClip* clip = findClip(name);
    return clip ? clip->length : 0;
}

bool Animator::isStateDone() const {
    const AnimationClip* clip = currentState.empty() ? nullptr : findClip(currentState);
    return clip && time_ >= clip->length;
}

const AnimationClip* Animator::findClip(const std::string& name) const {
    for (const auto& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void Animator::update(double dt) {
    if (!currentState.empty()) time_ += dt * speed;
}

std::unique_ptr<Component> Animator::clone() const {
    auto copy = std::make_unique<Animator>();
    copy->speed = speed;
    copy->clips = clips;
    return copy;
}

}  // namespace platform
