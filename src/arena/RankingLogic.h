// The rankings' requests to the game server; for now the look-up of another player's team.
#pragma once

#include <functional>
#include <string>

namespace game {

class RankingLogic {
  public:
    using Callback = std::function<void()>;

    // The continuation of the last team look-up, kept until the next one replaces it.
    static inline Callback teamCb;

    // "ranking/RankingTeam" with "player_name", without the spinner; the reply's team becomes
    // RankingDataSet::teamGuardianList (empty when it has none), then teamCb runs. A failure runs nothing.
    static void rankingTeam(const std::string& playerName, Callback cb);
    static void reset();
};

}  // namespace game
