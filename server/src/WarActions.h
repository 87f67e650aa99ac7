// The guild war of the login's guild and the tournament around it: "war/WarInfo", "WarData", "WarRequest",
// "WarRequestCancel", "WarJoin", "WarChangeMode", "WarDeploy", "WarResearch", "WarResearchRank",
// "WarRankingList", "WarRanking", "WarReorderFirst", "WarReorderLast", "WarReorderLastBattle",
// "WarReorderThird", "WarLog", "WarResultView", "WarHistoryView", "WarSeasonReward" and "tourny/WatchWarLog",
// "WarHallOfFamePage", "TournyInfoPage", "TournyWatchLive", "TournyRankingPage", over one war kept per
// server run; "war/UseSample" ("name") starts the war again from a named sample of war/War.sample.json:
// "requested", "matched", "battle", "ended", "no_ticket", "season_ended", "tournament", "not_available",
// "no_atk", "reward_taken".
#pragma once

namespace server {

class GameServer;
void registerWarActions(GameServer& server);

}  // namespace server
