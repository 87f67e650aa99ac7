// The invention actions ("invention/...") over a player kept per server run.
#pragma once

namespace server {

class GameServer;
void registerInventionActions(GameServer& server);

}  // namespace server
