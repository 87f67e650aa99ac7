// The guild war of the login's guild and the tournament around it: "war/WarInfo", "WarData", "WarRequest",
// "WarRequestCancel", "WarJoin", "WarChangeMode", "WarDeploy", "WarResearch", "WarResearchRank",
// "WarRankingList", "WarRanking", "WarReorderFirst", "WarReorderLast", "WarReorderLastBattle",
// "WarReorderThird", "WarLog", "WarResultView", "WarHistoryView", "WarSeasonReward" and "tourny/WatchWarLog",
// "WarHallOfFamePage", "TournyInfoPage", "TournyWatchLive", "TournyRankingPage", over one war kept per
// server run; "war/UseSample" ("name") starts the war again from a named sample of war/War.sample.json:
// "requested", "matched", "battle", "ended", "no_ticket", "season_ended", "tournament", "not_available",
// "no_atk", "reward_taken", "tournament_live" (round 5 of the tournament, watching open), "schedule_moved"
// (the calendar without round 5 and with a round 8, at other times). In the sample "battle" the war is
// under way: two queues of 30, the player 12th; each "war/WarLog" answers the sample's next battle with a
// new "battle_at" (the loser leaves the head of its queue), then the war is over (state 10); the watched
// war answers its first two battles, then fails.
#pragma once

#include <string>

namespace server {

class GameServer;
void registerWarActions(GameServer& server);
// The sample every run starts from (game-server --war-sample); set before the server is made. Empty: the
// base sample.
void setDefaultWarSample(const std::string& name);

}  // namespace server
