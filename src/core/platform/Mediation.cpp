// The base show routines of the ad network wrappers.
#include "core/platform/Mediation.h"

#include "core/foundation/Log.h"

namespace game {

platform::Routine Mediation::show(AdsInfo::AdType) {
    Log::i("R");
    co_await platform::nextFrame();
}

platform::Routine Mediation::show() {
    Log::i("L");
    co_await platform::nextFrame();
}

}  // namespace game
