// The guild raid of the login's guild: "guildboss/GuildbossPage", "GuildbossDeploy", "GuildbossChangeParty",
// "GuildbossRankingPage", "GuildbossRankingPagePrev", "GuildbossMemberRanking", "GuildbossRefresh",
// "GuildbossBattleStart", "GuildbossBattleEnd", "GuildbossFloorInfo", "GuildbossReceiveSeasonReward" and
// "GuildbossReceiveDailyReward", over one raid kept per server run; "guildboss/UseSample" ("name") starts
// the raid again from a named sample: "above_last_floor" (the boss above the floor table's last floor),
// "battle_running" (another member's battle on the boss), "no_ticket", "six_physical" (six physical-damage
// guardians in raid party 1 on a floor that bans none of them).
#pragma once

namespace server {

class GameServer;
void registerGuildbossActions(GameServer& server);

}  // namespace server
