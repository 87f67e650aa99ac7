// The arena's party, the opponent of the running battle and its id.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "stats/TargetDataView.h"

namespace game {

class Guardian;

class ArenaDataSet {
  public:
    static inline std::vector<std::shared_ptr<Guardian>> partyList;  // the player's arena party
    static inline std::shared_ptr<TargetDataView> target_data_view;  // none before an arena start
    static inline int battle_id = 0;
    static inline bool is_win = false;  // the last end reply's verdict

    static void reset();
};

}  // namespace game
