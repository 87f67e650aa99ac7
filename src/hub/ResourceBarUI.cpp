// The resource bar's icon look-up.
#include "hub/ResourceBarUI.h"

#include "core/foundation/Log.h"
#include "platform/Reset.h"

namespace game {
namespace {
// Answers each icon look-up with the world origin and logs that only once; the flag stays set
// until a platform reset clears it.
bool told = false;
const bool kReset = platform::onReset([] { told = false; });
}  // namespace

platform::Vec3 ResourceBarUI::getResIconPos(Reward::Type type) {
    if (!told)
        Log::i("[ResourceBarUI]", "resource bar not built yet: its icons are at the origin",
               Reward::typeName(type));
    told = true;
    return {};
}

}  // namespace game
