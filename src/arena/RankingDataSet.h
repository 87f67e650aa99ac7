// Another player's team as the last team look-up of the rankings brought it.
#pragma once

#include <memory>
#include <vector>

#include "platform/Json.h"

namespace game {

class Guardian;

class RankingDataSet {
  public:
    // The guardian records of the looked-up team (another player's, held in memory only).
    static inline std::vector<std::shared_ptr<Guardian>> teamGuardianList;

    // Takes the "guardian_list" of a team look-up reply's "ranking_team_response": the list is
    // replaced, and is empty when the reply has none. Unreadable entries are skipped, logged.
    static void setTeamGuardianList(const platform::Json* reply);
    static void reset();
};

}  // namespace game
