// The arena's party, the opponent of the running battle and its id.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

class Guardian;

// Another player's build for an arena battle, as far as the battle set-up reads it.
struct TargetDataView {
    std::string target_name;
    std::string skin;       // the opponent's hero skin
    std::string main_dmon;  // the dmon shown beside the opponent's hero; "None" for none
    std::vector<std::shared_ptr<Guardian>> arena_party;

    // The opponent's arena party.
    const std::vector<std::shared_ptr<Guardian>>& getArenaPartyList() const { return arena_party; }
};

class ArenaDataSet {
  public:
    static inline std::vector<std::shared_ptr<Guardian>> partyList;  // the player's arena party
    static inline std::shared_ptr<TargetDataView> target_data_view;  // none before an arena start
    static inline int battle_id = 0;
    static inline bool is_win = false;  // the last end reply's verdict

    static void reset();
};

}  // namespace game
