// The daily meta actions: attendance, banners and their pictures, the world-map marks and the
// login reply's banner address.
#pragma once

#include <string>

namespace server {

class GameServer;
struct Reply;
void registerEtcActions(GameServer& server);
// The "auth/Login" reply from a login file under the data folder ("auth/Login.json" by default), with
// this server's banner address and its clock fields as of now.
Reply loginReply(const GameServer& server, const std::string& file);

}  // namespace server
