// Five-second beat and retention minutes.
#include "core/time/TickTimeControl.h"

#include <string>

#include "core/foundation/Updater.h"
#include "core/platform/PluginControl.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Adds up frame time in two static counters and fires the five-second callback and the one-minute
// retention step from them. The retention step does nothing until initRetentionTracking has stored
// a player and armed it. The minute count lives in the preferences and so continues in the next
// run, while a minute only partly played is lost.
const bool kTickTimeControlReset = platform::onReset([] { TickTimeControl::reset(); });

constexpr int kRetentionMinutes = 60;

std::string retentionKey(int playerId) { return std::to_string(playerId) + "_retention"; }

bool isReportedMinute(int minute) {
    switch (minute) {
        case 1: case 3: case 5: case 10: case 15: case 30: case 60: return true;
        default: return false;
    }
}

}  // namespace

float TickTimeControl::getCurTick(int count) { return count == 5 ? static_cast<float>(fiveSecTick) : 0.0f; }

void TickTimeControl::initRetentionTracking(int playerId) {
    retentionPlayerId = playerId;
    if (platform::Prefs::GetInt(retentionKey(playerId), 0) < kRetentionMinutes) {
        // Time gathered before arming is not credited; the first minute starts here.
        retentionTick = 0;
        checkRetention = true;
    }
}

void TickTimeControl::retentionStep() {
    if (!checkRetention) return;
    if (retentionPlayerId) retentionStepFor(*retentionPlayerId);
}

void TickTimeControl::retentionStepFor(int playerId) {
    if (!checkRetention) return;
    auto key = retentionKey(playerId);
    int played = platform::Prefs::GetInt(key, 0);
    if (played >= kRetentionMinutes) {
        checkRetention = false;
        return;
    }
    // With 4 stored, this step reports minute 5 and stores 5. With 59 stored it reports and stores
    // 60, and the step after that disarms.
    int minute = played + 1;
    if (isReportedMinute(minute)) PluginControl::tracking("retention_min_" + std::to_string(minute));
    platform::Prefs::SetInt(key, minute);
}

void TickTimeControl::update(double dt) {
    fiveSecTick = platform::addFrameTime(fiveSecTick, dt);
    retentionTick = platform::addFrameTime(retentionTick, dt);
    if (fiveSecTick >= 5.0) {
        // Set to zero, not reduced by 5, so any surplus is dropped: a counter at 12 raises one
        // beat, not two.
        fiveSecTick = 0;
        Updater::runCallback(Updater::CallbackKey::timer_5_sec);
    }
    if (retentionTick >= 60.0) {
        retentionTick = 0;
        retentionStep();
    }
}

void TickTimeControl::reset() {
    fiveSecTick = 0;
    retentionTick = 0;
    checkRetention = false;
    retentionPlayerId.reset();
}

}  // namespace game
