// The actions the server answers with code rather than a data file.
#pragma once

namespace server {

class GameServer;

// Registers every built-in handler on the server.
void registerActions(GameServer& server);

}  // namespace server
