/*
 * Keeps the names already warned about, so a repeated name stays silent, even under another tag,
 * until a platform reset clears the set.
 */
#include "core/foundation/NotBuilt.h"

#include <set>
#include <string>

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Built on first call, so it is ready even during static initialisation.
std::set<std::string, std::less<>>& notBuiltNames() {
    static std::set<std::string, std::less<>> names;
    return names;
}

const bool kNotBuiltReset = platform::onReset([] { notBuiltNames().clear(); });

}  // namespace

void logNotBuilt(const char* tag, std::string_view name) {
    auto& names = notBuiltNames();
    if (names.find(name) != names.end()) return;
    names.emplace(name);
    Log::w(tag, std::string(name), "not built yet");
}

}  // namespace game
