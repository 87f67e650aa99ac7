// Equipment actions: the eight "equipment/..." requests over a player kept per server run.
#pragma once

namespace server {

class GameServer;
void registerEquipmentActions(GameServer& server);

}  // namespace server
