// The dmon dungeon state.
#include "dmons/DmonDataSet.h"

#include "platform/Reset.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { DmonDataSet::reset(); });

}  // namespace

void DmonDataSet::reset() {
    dmonDungeonConstModel.reset();
    dungeonClearNewDmon = false;
}

}  // namespace game
