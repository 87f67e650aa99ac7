// Guild records: the player's own membership and the guild constants row.
#pragma once

#include <cstdint>

namespace game {

// One member's membership (times are server unix seconds).
struct PlayerGuild {
    int32_t guild_id = 0;
    int64_t research_join_at = 0;  // from this moment the member may join a research again
    int64_t exit_at = 0;           // the member's last leaving of a guild
};

// The guild constants row of the static tables.
struct GuildInfoModel {
    int rejoin_delay = 0;  // seconds after exit_at before joining or founding another guild
};

}  // namespace game
