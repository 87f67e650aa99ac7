// Process-wide player state.
#include "player/PlayerDataSet.h"

#include "platform/Reset.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { PlayerDataSet::reset(); });

}  // namespace

std::shared_ptr<Player> PlayerDataSet::player;

void PlayerDataSet::reset() {
    player.reset();
}

}  // namespace game
