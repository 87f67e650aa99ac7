// The start-up check of what the contents that fight register with the battle engine: the battle
// modes' set-ups and end reports, the result pages, the replay managers and the stage objects' looks.
#pragma once

#include <string>
#include <vector>

namespace game {

struct BattleRegistrations {
    // Every registration error, each logged: a name registered twice or off its list. A name on a
    // list without a registration is logged as a warning.
    static std::vector<std::string> check();
};

}  // namespace game
