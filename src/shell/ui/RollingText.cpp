// The typing routine of RollingText: one character per step, stopped when the object goes inactive.
#include "shell/ui/RollingText.h"

#include <algorithm>

#include "platform/Engine.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

// Frame times are sums of steps and speeds single-precision: a wait ends when its time is reached up
// to rounding.
constexpr double kTimeEpsilon = 1e-6;

// Length of the UTF-8 sequence starting with byte c (1 for a stray continuation byte).
size_t sequenceLength(unsigned char c) {
    if (c >= 0xF0) return 4;
    if (c >= 0xE0) return 3;
    if (c >= 0xC0) return 2;
    return 1;
}

}  // namespace

void RollingText::init() {
    if (isInit_) return;
    auto* go = gameObject();
    if (!go) return;
    isInit_ = true;
    textUI = go->getComponent<platform::ui::Text>();
    if (textUI) Locale::setFontByLocale(textUI);
}

void RollingText::start() {
    init();
}

bool RollingText::isActive() const {
    return gameObject() && gameObject()->activeInHierarchy() && enabled;
}

void RollingText::stopRolling() {
    if (routine_) routine_->stop();
    routine_.reset();
}

void RollingText::startRolling(const std::string& text, float secondsPerChar,
                               std::function<void()> callback) {
    init();
    stopRolling();
    content = text;
    speed = secondsPerChar;
    finishCb = std::move(callback);
    contentIdx = 0;
    if (textUI) textUI->text.clear();
    callRolling = false;
    if (isActive())
        routine_ = startRoutine(rolling());
    else
        callRolling = true;
}

void RollingText::completion() {
    init();
    stopRolling();
    callRolling = false;
    contentIdx = content.size();
    if (textUI) textUI->text = content;
}

void RollingText::setSpeed(float secondsPerChar) {
    speed = secondsPerChar;
}

void RollingText::update(double) {
    if (!callRolling) return;
    callRolling = false;
    stopRolling();
    routine_ = startRoutine(rolling());
}

platform::Routine RollingText::rolling() {
    while (contentIdx < content.size()) {
        size_t length = std::min(sequenceLength(static_cast<unsigned char>(content[contentIdx])),
                                 content.size() - contentIdx);
        if (textUI) textUI->text += content.substr(contentIdx, length);
        contentIdx += length;
        if (contentIdx >= content.size()) break;
        // Checked every frame: typing stops where it is when the object goes inactive.
        const double until = platform::FrameLoop::time() + speed;
        while (platform::FrameLoop::time() + kTimeEpsilon < until) {
            co_await platform::nextFrame();
            if (!isActive()) co_return;
        }
    }
    const double until = platform::FrameLoop::time() + 0.5;
    while (platform::FrameLoop::time() + kTimeEpsilon < until) {
        co_await platform::nextFrame();
        if (!isActive()) co_return;
    }
    if (finishCb) {
        auto callback = finishCb;
        callback();
    }
}

}  // namespace game
