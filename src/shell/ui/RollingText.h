// A text that types itself out one character at a time (tutorial messages, cut-scene captions).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/ui/Text.h"

namespace game {

// Sits on the object of the text element it types into.
class RollingText : public platform::Component {
  public:
    platform::ui::Text* textUI = nullptr;
    std::string content;
    // Seconds per character.
    float speed = 0.1f;
    // Byte offset in content of the next character to show (characters are UTF-8 sequences).
    size_t contentIdx = 0;
    // Run 0.5 seconds after the last character; may be absent.
    std::function<void()> finishCb;
    // Typing was asked for while the object was inactive; it starts when the object is next active.
    bool callRolling = false;

    // The first call finds the text element and applies the current language's font to it.
    void init();
    // Types content from an empty text at speed seconds per character.
    void startRolling(const std::string& content, float speed, std::function<void()> finishCb);
    // Shows the whole text at once and stops typing; the finish callback is not run.
    void completion();
    // Seconds per character for the characters still to come.
    void setSpeed(float speed);

    void start() override;
    void update(double dt) override;

  private:
    platform::Routine rolling();
    void stopRolling();
    bool isActive() const;

    bool isInit_ = false;
    std::shared_ptr<platform::RoutineState> routine_;
};

}  // namespace game
