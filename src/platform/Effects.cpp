// Animation controllers: states played by name or trigger, advanced by the frame time.
#include "platform/Effects.h"

#include "platform/LogSink.h"

namespace platform {

void Animator::setTrigger(const std::string& name) {
    triggers.push_back(name);
    for (const auto& s : states)
        if (!s.trigger.empty() && s.trigger == name) {
            play(s.name);
            return;
        }
}

bool Animator::play(std::string_view state) {
    if (!findState(state)) {
        const std::string owner = gameObject() ? gameObject()->name() : std::string("?");
        writeLog(LogKind::Warning, "[Animator] " + owner + " has no state \"" + std::string(state) + "\"");
        return false;
    }
    current_ = std::string(state);
    time_ = 0;
    return true;
}

bool Animator::isStateDone() const {
    const AnimatorState* s = findState(current_);
    return s && time_ >= s->length;
}

float Animator::clipLength(std::string_view state) const {
    const AnimatorState* s = findState(state);
    return s ? s->length : 0;
}

const AnimatorState* Animator::findState(std::string_view state) const {
    for (const auto& s : states)
        if (s.name == state) return &s;
    return nullptr;
}

void Animator::update(double dt) {
    if (!current_.empty()) time_ += dt * speed;
}

std::unique_ptr<Component> Animator::clone() const {
    auto copy = std::make_unique<Animator>();
    copy->speed = speed;
    copy->states = states;
    return copy;
}

}  // namespace platform
