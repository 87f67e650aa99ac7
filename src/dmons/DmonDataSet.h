// The dmon records and the dmon dungeon state, as far as the clear-result popup reads them.
#pragma once

#include <memory>
#include <string>

#include "player/Reward.h"

namespace game {

// An owned dmon.
struct Dmon {
    std::string dmon_type;
};

// A dmon dungeon floor row.
struct DmonDungeonModel {
    int difficulty = 0;
    int stage = 0;
    Reward reward;
};

// The dmon dungeon's constant row.
struct DmonDungeonConstModel {
    int fragment_count_on_duplicate = 0;  // genome fragments given for an egg of a dmon owned already
};

class DmonDataSet {
public:
    // None until the dmon tables load.
    static inline std::shared_ptr<const DmonDungeonConstModel> dmonDungeonConstModel;
    // The last dungeon sweep gave a dmon not owned before.
    static inline bool dungeonClearNewDmon = false;

    static void reset();
};

}  // namespace game
