// The start-up step of the asset catalog.
#include "shell/assets/AssetControl.h"

#include "platform/AssetCatalog.h"
#include "platform/Reset.h"

namespace game {
namespace {
const bool kAssetControlReset = platform::onReset([] { AssetControl::isInit = false; });
}

void AssetControl::init(platform::RoutineHost* /*mb*/) {
    if (isInit) return;
    isInit = true;
    platform::AssetCatalog::open();
}

}  // namespace game
