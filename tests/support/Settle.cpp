// Frame stepping until a host's routines end.
#include "support/Settle.h"

#include <chrono>
#include <thread>

#include "platform/Engine.h"

namespace testing_support {

bool settle(platform::RoutineHost& host, double limitSeconds) {
    auto end = std::chrono::steady_clock::now() +
               std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                   std::chrono::duration<double>(limitSeconds));
    while (host.runningRoutines() > 0) {
        if (std::chrono::steady_clock::now() > end) return false;
        platform::FrameLoop::step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    return true;
}

}  // namespace testing_support
