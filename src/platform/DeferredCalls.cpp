// Calls held until a later frame, run by a frame-loop pump.
#include "platform/DeferredCalls.h"

#include <algorithm>
#include <utility>

#include "platform/Engine.h"

namespace platform {

void DeferredCalls::add(int64_t dueFrame, std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    entries_.push_back({dueFrame, std::move(fn)});
    if (!pumpId_) pumpId_ = FrameLoop::addPump([this] { pump(); });
}

int DeferredCalls::pending() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(entries_.size());
}

void DeferredCalls::clear() {
    std::vector<Entry> dropped;
    {
        std::lock_guard lock(mutex_);
        if (pumpId_) FrameLoop::removePump(pumpId_);
        pumpId_ = 0;
        dropped.swap(entries_);
    }
    // The dropped calls are destroyed outside the lock: what they hold may add or clear again.
}

void DeferredCalls::pump() {
    std::vector<Entry> due;
    {
        std::lock_guard lock(mutex_);
        int64_t frame = FrameLoop::frameCount();
        for (auto it = entries_.begin(); it != entries_.end();) {
            if (it->dueFrame <= frame) {
                due.push_back(std::move(*it));
                it = entries_.erase(it);
            } else {
                ++it;
            }
        }
        if (entries_.empty() && pumpId_) {
            FrameLoop::removePump(pumpId_);
            pumpId_ = 0;
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) { return a.dueFrame < b.dueFrame; });
    for (auto& d : due) d.fn();
}

}  // namespace platform
