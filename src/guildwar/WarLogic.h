// The guild war and tournament requests ("war/...", "tourny/...") and their replies.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/net/Request.h"
#include "platform/Json.h"

namespace game {

class WarLogic {
  public:
    using Callback = std::function<void()>;
    using LeagueCallback = std::function<void(int league)>;
    // The payload object of a reply handed to the caller.
    using PayloadHandler = std::function<void(const platform::json::Value& body)>;

    // Each request keeps its own continuation (and league), which its reply runs once, with or without
    // the reply's payload. A failed request runs nothing and changes nothing (the central failure
    // handling ends the spinner). All but the refresh start the delayed spinner, which the reply ends
    // before the continuation.

    // "war/WarInfo": WarDataSet::setWarInfo. failCallback runs on a failure, before the central handling.
    static void reqWarInfo(Callback callback);
    static void reqWarInfo(Callback callback, Callback failCallback);
    // "war/WarData": the player, both guild war records, the war, the player's war record, the join flags
    // and the tournament state.
    static void reqWarData(Callback callback);
    // "war/WarData" without the spinner, for polling; failCallback runs on a failure, before the central
    // handling.
    static void reqWarDataRefresh(Callback callback);
    static void reqWarDataRefresh(Callback callback, Callback failCallback);
    // "war/WarDeploy" with "join_guardian_type", "exit_guardian_type" (each empty when none): the changed
    // guardians of "ally_list" and the attack figures present into WarDataSet::warInfo (ignored, logged,
    // while no war information is held).
    static void reqWarDeploy(const std::string& joinType, const std::string& removeType, Callback callback);
    // "war/WarResearchRank": the guild war record, the player's war record, the research ranking.
    static void reqWarResearchRank(Callback callback);
    // "war/WarResearch" with "type" (1 to 4): as the research ranking.
    static void reqWarResearch(int type, Callback callback);
    // "war/WarRankingList" with "league": the league's list; the continuation gets that league.
    static void reqWarRankingList(int league, LeagueCallback callback);
    // "war/WarRanking" with "league": the league's list and the own guild's row; the continuation gets
    // that league.
    static void reqWarRanking(int league, LeagueCallback callback);
    // "war/WarRequest": matching; the guild war record and the war.
    static void reqWarRequest(Callback callback);
    // "war/WarRequestCancel": the guild war record.
    static void reqWarRequestCancel(Callback callback);
    // "war/WarJoin": the guild war record, the war and the player's war record.
    static void reqWarJoin(Callback callback);
    // "war/WarReorderFirst" / "war/WarReorderLast" with "user_id": the guild war record and the war.
    static void reqWarReorderFirst(int64_t playerId, Callback callback);
    static void reqWarReorderLast(int64_t playerId, Callback callback);
    // "war/WarReorderLastBattle" / "war/WarReorderThird": the guild war record and the war.
    static void reqWarReorderLastBattle(Callback callback);
    static void reqWarReorderThird(Callback callback);
    // "war/WarLog" / "tourny/WatchWarLog" with "war_id": the whole reply goes to the caller's handlers,
    // a failure to failCallback alone; the spinner is up when they run and they end it.
    static void reqWarLog(ResponseCallback successCallback, ResponseCallback failCallback);
    static void reqWatchWarLog(int warId, ResponseCallback successCallback, ResponseCallback failCallback);
    // "tourny/WatchWarLog" with "war_id" to start watching: both guilds' war records and the war, then
    // the continuation; a reply without its payload runs nothing. A failure shows
    // "FORCEFIGHT_TOUR_WATCH_NOT_START" and runs nothing.
    static void reqWatchWarLogFirst(int warId, Callback callback);
    // "war/WarResultView" with "war_id": the result (and the player's war record it carries), the
    // continuation, then the result popup.
    static void reqWarResultView(int warId, Callback callback);
    // "war/WarChangeMode" with "flag" (2 turns automatic joining on, 1 off): the player record.
    static void reqWarChangeMode(int flag, Callback callback);
    // "war/WarHistoryView", "tourny/WarHallOfFamePage", "tourny/TournyWatchLive": the payload
    // ("war_history_response", "war_hall_of_fame_page_response", "tourny_watch_live_response") goes to
    // the caller's handler, which ends the spinner; a reply without it ends the spinner, then runs
    // onMissing when given.
    static void reqWarHistoryView(PayloadHandler handler);
    static void reqWarHistoryView(PayloadHandler handler, Callback onMissing);
    static void reqWarHallOfFamePage(PayloadHandler handler);
    static void reqWarHallOfFamePage(PayloadHandler handler, Callback onMissing);
    static void reqTournyWatchLive(PayloadHandler handler);
    // "tourny/TournyInfoPage": the round schedule, the brackets and the next match's guilds.
    static void reqTournyInfoPage(Callback callback);
    // "war/WarSeasonReward": the guild war record, the player's war record, the player record and the
    // reward result; raises resource_change_cash.
    static void reqWarSeasonReward(Callback callback);
    // "tourny/TournyRankingPage": the own guild's entry and the league rankings.
    static void reqTournyRankingPage(Callback callback);

    // Reply handlers, given the payload object.
    static void afterWarInfo(const platform::json::Value& body);
    static void afterWarData(const platform::json::Value& body);
    static void afterWarDeploy(const platform::json::Value& body);
    static void afterResearch(const platform::json::Value& body);
    static void afterWarRankingList(int league, const platform::json::Value& body);
    static void afterWarRanking(int league, const platform::json::Value& body);
    static void afterWarMatch(const platform::json::Value& body);  // request, reorders
    static void afterWarRequestCancel(const platform::json::Value& body);
    static void afterWarJoin(const platform::json::Value& body);
    static void afterWatchFirst(const platform::json::Value& body);
    static void afterWarChangeMode(const platform::json::Value& body);
    static void afterTournyInfoPage(const platform::json::Value& body);
    static void afterWarSeasonReward(const platform::json::Value& body);
    static void afterTournyRankingPage(const platform::json::Value& body);
};

}  // namespace game
