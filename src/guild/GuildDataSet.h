// What the client knows of guilds: the constants row and the player's own guild state.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "guild/GuildRecords.h"

namespace game {

class GuildDataSet {
public:
    static std::shared_ptr<GuildInfoModel> guild_info_model;  // none until the tables load
    static std::shared_ptr<PlayerGuild> curPlayerGuild;       // none when the player has no record
    static std::optional<std::string> chatUrl;                // base URL of the chat server

    static std::shared_ptr<PlayerGuild> getCurPlayerGuild() { return curPlayerGuild; }
    static void reset();
};

}  // namespace game
