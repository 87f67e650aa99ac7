// The service gateway's actions: gateway information, server texts and the user check.
#pragma once

namespace server {

class GameServer;

// "vexa/gate/info" (the data file with this server's own address filled in and the text checksums
// computed) and "vexa/gate/locale/get" (the text file of the asked language). "vexa/user/check" is
// a plain data file.
void registerVexaActions(GameServer& server);

}  // namespace server
