// One request of a screen at a time: further presses are ignored until its reply, or until the
// request layer reports that request failed.
#pragma once

#include <string>

namespace game {

class SendOnce {
public:
    SendOnce() = default;
    SendOnce(const SendOnce&) = delete;
    SendOnce& operator=(const SendOnce&) = delete;
    ~SendOnce() { end(); }

    // False while a request of this gate is in flight; otherwise marks action ("guardian/...") as sent.
    bool begin(const std::string& action);
    // The reply arrived (or the screen was rebuilt): presses count again.
    void end();
    bool busy() const { return busy_; }

private:
    void onCommFail();
    bool busy_ = false;
    std::string action_;
};

}  // namespace game
