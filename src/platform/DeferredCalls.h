// Calls held until a later frame: the stand-ins deliver their scripted answers through it.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace platform {

// A list of calls, each run at the first frame-loop pump on or after its due frame. The pump is
// registered with the first call and removed when none is left. Safe from any thread: due calls are
// taken out under the lock and run outside it, earliest due first, in the order they were added; a call
// may add new ones. The owner clears it in its reset and keeps it alive while calls are pending.
class DeferredCalls {
public:
    DeferredCalls() = default;
    DeferredCalls(const DeferredCalls&) = delete;
    DeferredCalls& operator=(const DeferredCalls&) = delete;

    // Runs fn at the pump of frame dueFrame (FrameLoop::frameCount() numbering) or later.
    void add(int64_t dueFrame, std::function<void()> fn);
    // Calls not run yet.
    int pending() const;
    // Drops every call not run yet and removes the pump.
    void clear();

private:
    struct Entry {
        int64_t dueFrame;
        std::function<void()> fn;
    };

    void pump();

    mutable std::mutex mutex_;
    std::vector<Entry> entries_;
    int pumpId_ = 0;
};

}  // namespace platform
