// The per-frame beats: the five-second event-bus key and the one-minute retention report.
#pragma once

#include <optional>

#include "platform/Engine.h"

namespace game {

class TickTimeControl : public platform::Component {
public:
    // Seconds gathered toward the next beat, on the frame loop's ticks; process-wide.
    static inline double fiveSecTick = 0;
    static inline double retentionTick = 0;
    // Retention tracking armed.
    static inline bool checkRetention = false;
    // The player whose minutes are counted: the one logged in when the title handed over.
    static inline std::optional<int> retentionPlayerId;

    // fiveSecTick for a count of 5, else 0.
    static float getCurTick(int count);
    // Makes playerId (the logged-in player, given by the title at its end) the counted player and arms
    // retention tracking unless its stored minute count is past 59.
    static void initRetentionTracking(int playerId);
    // One minute of retention tracking for the counted player (see retentionStepFor).
    static void retentionStep();
    // Counts one more played minute under the player's preference "<id>_retention" and reports minutes
    // 1, 3, 5, 10, 15, 30 and 60; disarms once 60 are stored. Does nothing unless armed.
    static void retentionStepFor(int playerId);

    // Adds the frame's duration to both counters; raises timer_5_sec every five seconds and runs a
    // retention step every minute, one beat of each at most per frame.
    void update(double dt) override;

    static void reset();
};

}  // namespace game
