// The weekday dungeons: "dungeon/DungeonPage", "dungeon/DungeonStart", "dungeon/DungeonEnd",
// "dungeon/DungeonClear", "dungeon/GuardianDungeonDeploy", "dungeon/ChangeParty" and
// "dungeon/DungeonRewardAd" over a dungeon record kept per server run.
#pragma once

namespace server {

class GameServer;
void registerDungeonActions(GameServer& server);

}  // namespace server
