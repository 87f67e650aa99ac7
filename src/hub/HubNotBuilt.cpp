// Once-per-name notices of missing call sites.
#include "hub/HubNotBuilt.h"

#include <set>
#include <string>

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {

// A static inside the function is made on first use, so it is ready even during the initialization
// of other statics.
std::set<std::string>& noticed() {
    static std::set<std::string> names;
    return names;
}

const bool kReset = platform::onReset([] { noticed().clear(); });

}  // namespace

void hubNotBuilt(const char* name) {
    // The insertion reports true only for a new name.
    if (noticed().insert(name).second) Log::w("[Hub]", name, "not built yet");
}

}  // namespace game
