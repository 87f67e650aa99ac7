// A countdown to a server time, ticking on the one-second tick while it runs.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

namespace game {

// Owned by the screen or data set that made it; it registers itself, so it is neither copied nor moved.
// Destroying a running countdown stops it.
class RemainTimer {
public:
    using Callback = std::function<void()>;

    RemainTimer() = default;
    ~RemainTimer();
    RemainTimer(const RemainTimer&) = delete;
    RemainTimer& operator=(const RemainTimer&) = delete;

    // Called on every tick while running; may be empty.
    void setTickCallback(Callback callback) { tickCall = std::move(callback); }
    // Called once when the end is reached; may be empty.
    void setCompleteCallback(Callback callback) { completeCall = std::move(callback); }
    // Runs toward a server time; a past end stops it, a non-positive one also keeps the stored end.
    void setTime(int64_t end_time);
    // Runs for that many seconds from now; below 1 stops it.
    void setCount(float value);
    void tickOn();
    void tickOff();
    // Seconds left (TimeControl::getRemainTime of end_time); negative once past.
    int64_t getRemainCount() const;
    int64_t count() const { return getRemainCount(); }
    // The tick listener.
    void onTick();

    int64_t end_time = 0;
    bool is_tick = false;
    Callback tickCall;
    Callback completeCall;

private:
    // Lets a tick that already listed this countdown skip it once it is destroyed.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
