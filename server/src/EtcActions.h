// The daily meta actions: attendance, banners and their pictures, the world-map marks and the
// login reply's banner address.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace server {

class FileContent;
class GameServer;
struct Reply;
void registerEtcActions(GameServer& server);
// The "auth/Login" reply from a login file under the data folder ("auth/Login.json" by default), with
// this server's banner address and its clock fields as of now.
Reply loginReply(const GameServer& server, const std::string& file);

// The members of a login file's content at loginKeys of its "login_data" and gameKeys of that one's "game_data",
// as the whole parse holds them, shaped as readPartial gives them, taken from the texts a login reply kept of
// that content in its dumped form; none when no reply kept such texts (or "game_data" is no object, or a key
// is one the reply makes anew: "banner_url", "server_time", "game_data").
std::optional<nlohmann::json> keptLoginMembers(const std::shared_ptr<const FileContent>& content,
                                               const std::vector<std::string>& loginKeys,
                                               const std::vector<std::string>& gameKeys);

}  // namespace server
