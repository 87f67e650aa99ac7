// Frame stepping until a host's routines end.
#include "support/Settle.h"

#include <chrono>
#include <thread>

#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/Reset.h"
#include "shell/data/DataManager.h"

namespace testing_support {
namespace {

// Between two frames: while a transfer is in flight the server thread gets the CPU for a while; with none,
// the next frame follows at once (frame time is the fixed step either way).
void yieldToServer(int microseconds) {
    if (platform::Http::inFlight() > 0) std::this_thread::sleep_for(std::chrono::microseconds(microseconds));
}

}  // namespace

bool settle(platform::RoutineHost& host, double limitSeconds) {
    auto end = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(limitSeconds));
    while (host.runningRoutines() > 0) {
        if (std::chrono::steady_clock::now() > end) return false;
        platform::FrameLoop::step(1.0 / 60.0);
        yieldToServer(200);
    }
    return true;
}

bool settleStill(platform::RoutineHost& host, double limitSeconds) {
    auto end = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(limitSeconds));
    while (host.runningRoutines() > 0) {
        if (std::chrono::steady_clock::now() > end) return false;
        platform::FrameLoop::step(platform::Http::inFlight() > 0 ? 0.0 : 1.0 / 60.0);
        yieldToServer(200);
    }
    return true;
}

namespace {

bool stepUntil(const std::function<bool()>& pred, double frameSeconds, double wallSeconds, bool stillWhileWaiting) {
    const auto wallEnd = std::chrono::steady_clock::now() +
                         std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                             std::chrono::duration<double>(wallSeconds));
    constexpr double kStep = 1.0 / 60.0;
    double counted = 0;
    while (!pred()) {
        if (counted > frameSeconds || std::chrono::steady_clock::now() > wallEnd) return false;
        const bool waiting = platform::Http::inFlight() > 0;
        platform::FrameLoop::step(waiting && stillWhileWaiting ? 0.0 : kStep);
        if (!waiting) counted += kStep;
        yieldToServer(50);
    }
    return true;
}

}  // namespace

bool runUntil(const std::function<bool()>& pred, double frameSeconds, double wallSeconds) {
    return stepUntil(pred, frameSeconds, wallSeconds, false);
}

bool runUntilStill(const std::function<bool()>& pred, double frameSeconds, double wallSeconds) {
    return stepUntil(pred, frameSeconds, wallSeconds, true);
}

void restartProcess() {
    const auto dir = platform::DataDir::get();
    // As at a process end, a save in flight (an error line starts one) finishes before the services go.
    game::DataManager::waitForSave();
    platform::resetAll();
    platform::DataDir::set(dir);
}

}  // namespace testing_support
