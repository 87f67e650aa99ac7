// The battle end reports of the contents whose battles the client fights.
#pragma once

namespace server {

class GameServer;

// "arena/ArenaEnd", "dungeon/DungeonEnd", "tower/TowerEnd", "dmon/DmonDungeonEnd": each checks its fields
// and answers with its "..._end_response" carrying the reported "is_win".
void registerBattleEndActions(GameServer& server);

}  // namespace server
