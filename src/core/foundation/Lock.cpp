// Start-up flags kept as a set of raised names.
#include "core/foundation/Lock.h"

#include "platform/Reset.h"

namespace game {

namespace {
const bool kLockReset = platform::onReset([] { Lock::reset(); });
}  // namespace

void Lock::start(std::string_view key) { dict.emplace(key); }

void Lock::end(std::string_view key) {
    if (auto it = dict.find(key); it != dict.end()) dict.erase(it);
}

bool Lock::onLock(std::string_view key) { return dict.contains(key); }

void Lock::reset() { dict.clear(); }

}  // namespace game
