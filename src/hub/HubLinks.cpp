// The once-per-name notice of call sites waiting for their content.
#include "hub/HubLinks.h"

#include <set>

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {

std::set<std::string>& noticed() {
    static std::set<std::string> names;
    return names;
}
const bool kHubLinksReset = platform::onReset([] { HubLinks::reset(); });

}  // namespace

void HubLinks::missing(const std::string& name) {
    if (noticed().insert(name).second) Log::w("[hub]", name, "is not built yet");
}

void HubLinks::reset() { noticed().clear(); }

}  // namespace game
