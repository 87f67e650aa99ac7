// The global ranking board's requests to the game server: a board and another player's team.
#pragma once

#include <functional>
#include <string>

#include "platform/Json.h"

namespace game {

class RankingLogic {
  public:
    using Callback = std::function<void()>;

    // The continuations of the last request of each kind; each reply runs its own request's.
    static inline Callback rankingCb;
    static inline Callback teamCb;

    // "ranking/RankingPage" with "tab" as an integer (1 hero level, 2 guardian count, 3 arena, 4 tower),
    // under the delayed spinner; the reply replaces every board field, then cb runs, then the spinner ends.
    // A failure runs nothing and changes nothing.
    static void rankingPage(int tab, Callback cb);
    // The twelve keys of a board reply's "ranking_page_response" into RankingDataSet::setRanking.
    static void afterRankingPage(const platform::json::Value& body);
    // "ranking/RankingTeam" with "player_name", without the spinner; the reply's team becomes
    // RankingDataSet::teamGuardianList (empty when it has none), then cb runs. A failure runs nothing;
    // an empty name sends nothing (logged).
    static void rankingTeam(const std::string& playerName, Callback cb);
    static void afterRankingTeam(const platform::json::Value& body);
    static void reset();
};

}  // namespace game
