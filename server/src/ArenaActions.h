// The arena: "arena/ArenaPage", "arena/ArenaStart", "arena/ArenaEnd", "arena/ArenaSeasonHistory",
// "arena/ArenaBattleHistory", "arena/GuardianArenaDeploy" and "arena/GetArenaSeasonBattleCountReward"
// over an arena record kept per server run.
#pragma once

namespace server {

class GameServer;
void registerArenaActions(GameServer& server);

}  // namespace server
