// The invention dungeon's state.
#include "inventions/InventionDungeonDataSet.h"

#include "platform/Reset.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { InventionDungeonDataSet::reset(); });

}  // namespace

void InventionDungeonDataSet::reset() {
    reward_invention = 0;
    reward_material = 0;
}

}  // namespace game
