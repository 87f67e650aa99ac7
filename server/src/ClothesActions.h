// Clothes: the agency page, wearing, chances, transcendence, composition, both draws and the ticket
// purchase over a player kept per server run.
#pragma once

namespace server {

class GameServer;
void registerClothesActions(GameServer& server);

}  // namespace server
