// The player-area actions whose reply depends on the name sent.
#pragma once

namespace server {

class GameServer;

// "player/ChangeName", "player/CheckDuplicateName" and "player/ChangeNameCash".
void registerPlayerActions(GameServer& server);

}  // namespace server
