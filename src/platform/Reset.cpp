// Registry of reset functions of the process-wide services.
#include "platform/Reset.h"

#include <malloc.h>

#include <mutex>
#include <vector>

namespace platform {
namespace {
struct Registry {
    std::mutex mutex;
    std::vector<std::function<void()>> resets;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

bool onReset(std::function<void()> fn) {
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    r.resets.push_back(std::move(fn));
    return true;
}

void resetAll() {
    std::vector<std::function<void()>> copy;
    {
        auto& r = registry();
        std::lock_guard lock(r.mutex);
        copy = r.resets;
    }
    for (auto& fn : copy) fn();
    // What the services held is freed: its pages go back to the system rather than stay resident
    // under the next start.
    malloc_trim(0);
}

}  // namespace platform
