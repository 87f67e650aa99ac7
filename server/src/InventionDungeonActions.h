// The invention dungeon: "invention/InventionDungeonPage", "...ChangeParty", "...Deploy", "...Start",
// "...End" and "...Clear" over the sample player's dungeon record and guardians, kept per server run.
#pragma once

namespace server {

class GameServer;
void registerInventionDungeonActions(GameServer& server);

}  // namespace server
