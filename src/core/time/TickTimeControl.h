// The per-frame beats: the five-second event-bus key and the one-minute retention report.
#pragma once

#include "platform/Engine.h"

namespace game {

class TickTimeControl : public platform::Component {
public:
    // Seconds gathered toward the next beat; process-wide.
    static inline float fiveSecTick = 0;
    static inline float retentionTick = 0;
    // Retention tracking armed.
    static inline bool checkRetention = false;

    // fiveSecTick for a count of 5, else 0.
    static float getCurTick(int count);
    // Arms retention tracking for the current player unless its stored minute count is past 59.
    static void initRetentionTracking();
    static void initRetentionTrackingFor(int playerId);
    // One minute of retention tracking for the current player (see retentionStepFor).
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
