// Process-wide player state: the current player's record.
#pragma once

#include <memory>

#include "player/Player.h"

namespace game {

class PlayerDataSet {
public:
    // The current player; none until the game-server login reply has been applied.
    static std::shared_ptr<Player> player;

    static std::shared_ptr<Player> getPlayer() { return player; }

    static void reset();
};

}  // namespace game
