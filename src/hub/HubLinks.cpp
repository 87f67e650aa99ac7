// The once-per-name notice of call sites waiting for their content.
#include "hub/HubLinks.h"

#include "core/foundation/NotBuilt.h"

namespace game {

void HubLinks::missing(const std::string& name) { logNotBuilt("[hub]", name); }

}  // namespace game
