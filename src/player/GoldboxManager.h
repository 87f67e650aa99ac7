// The gold box cycle: a box shows up 90 to 119 seconds after the last one ended and stays 23 seconds.
#pragma once

#include <cstdint>
#include <memory>

#include "core/foundation/BigDouble.h"
#include "core/time/RemainTimer.h"

namespace game {

class GoldboxManager {
public:
    static constexpr int ON_TERM_MIN = 90;
    static constexpr int ON_TERM_MAX = 120;  // exclusive
    static constexpr int OFF_TERM = 23;

    static inline bool isOn = false;
    // Owned here and freed by reset only: a countdown must not outlive the tick at process exit.
    static inline RemainTimer* boxOnTimer = nullptr;
    static inline RemainTimer* boxOffTimer = nullptr;
    static inline int64_t nextBoxEndTime = 0;
    static inline int boxesShown = 0;  // this run, for the run summary

    // Once, from the title sequence: creates the countdowns and starts the wait for the first box.
    static void init();
    static void setBoxOn();
    // The window ran out untouched.
    static void setBoxOff();
    // The box was taken or declined.
    static void setBoxOpen();
    // (23 - whole seconds left of the window) / 23.
    static float getBoxAnimNormalizedTime();

    // What an opened box gave: the cash shown (the refilled player record holds it already) or the
    // gold added to the client-held gold; both zero when it gave neither.
    struct Prize {
        int cash = 0;
        BigDouble gold = BigDouble::Zero;
    };
    // The state part of the box request's continuation (cash, gold multiplier): closes the box; cash
    // of at least 1 raises resource_change_cash and, above 10, uses up one ad box of goldBoxLeft;
    // otherwise a multiplier of at least 1 adds that many five-second ticks of mine gold to the
    // client-held gold, saves at once and raises resource_change_gold. Run by the main screen's box
    // continuation (MainUI::onAfterGoldBox), which shows the prize.
    static Prize receivePrize(int cash, int gold_multiply);
    static inline int prizesReceived = 0;  // this run, for the run summary

    static void reset();

private:
    static void startWait();
};

}  // namespace game
