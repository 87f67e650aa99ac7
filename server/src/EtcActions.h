// The daily meta actions: attendance, banners and their pictures, the world-map marks and the
// login reply's banner address.
#pragma once

namespace server {

class GameServer;
void registerEtcActions(GameServer& server);

}  // namespace server
