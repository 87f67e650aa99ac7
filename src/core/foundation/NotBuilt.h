#pragma once
// The once-per-name notice of a call site whose content is not built yet.
#include <string_view>

namespace game {

// Logs "<tag> <name> not built yet" as a warning the first time a name is seen after a reset.
void logNotBuilt(const char* tag, std::string_view name);

}  // namespace game
