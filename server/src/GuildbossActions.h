// The guild raid of the login's guild: "guildboss/GuildbossPage", "GuildbossDeploy", "GuildbossChangeParty",
// "GuildbossRankingPage", "GuildbossRankingPagePrev", "GuildbossMemberRanking", "GuildbossRefresh",
// "GuildbossBattleStart", "GuildbossBattleEnd", "GuildbossFloorInfo", "GuildbossReceiveSeasonReward" and
// "GuildbossReceiveDailyReward", over one raid kept per server run.
#pragma once

namespace server {

class GameServer;
void registerGuildbossActions(GameServer& server);

}  // namespace server
