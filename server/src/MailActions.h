// The mail actions over a mailbox kept per server run, and the tutorial and cut-scene reports.
#pragma once

namespace server {

class GameServer;

void registerMailActions(GameServer& server);

}  // namespace server
