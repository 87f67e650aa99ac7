// Countdown registration on the one-second tick and its end.
#include "core/time/RemainTimer.h"

#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"

namespace game {

RemainTimer::~RemainTimer() { tickOff(); }

void RemainTimer::setTime(int64_t endTime) {
    if (endTime > 0) end_time = endTime;
    if (endTime > 0 && getRemainCount() > 0)
        tickOn();
    else
        tickOff();
}

void RemainTimer::setCount(float value) {
    if (value < 1) {
        tickOff();
        return;
    }
    setTime(TimeControl::getAfterTime(value));
}

void RemainTimer::tickOn() {
    if (is_tick) return;
    // A tick already under way still lists a countdown stopped or destroyed during it: skip it then.
    TickGenerator::register_(this, [this, alive = std::weak_ptr<char>(alive_)] {
        if (!alive.expired() && is_tick) onTick();
    });
    is_tick = true;
}

void RemainTimer::tickOff() {
    if (!is_tick) return;
    TickGenerator::unregister(this);
    is_tick = false;
}

int64_t RemainTimer::getRemainCount() const { return TimeControl::getRemainTime(end_time); }

void RemainTimer::onTick() {
    if (getRemainCount() < 1) {
        tickOff();
        if (completeCall) completeCall();
    }
    if (tickCall) tickCall();
}

}  // namespace game
