// The screen base's parameter reading.
#include "shell/ui/UI.h"

#include "core/foundation/Log.h"

namespace game {

void UI::logWrongType(const std::string& key) {
    Log::w("[UI] param of another type", key);
}

}  // namespace game
