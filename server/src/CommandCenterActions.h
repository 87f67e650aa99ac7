// Headquarters actions: the vault harvests, research unlock and level-up, miner transcendence.
#pragma once

namespace server {

class GameServer;
void registerCommandCenterActions(GameServer& server);

}  // namespace server
