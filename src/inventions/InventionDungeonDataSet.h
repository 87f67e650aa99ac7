// The invention dungeon's state, as far as the clear-result popup reads it.
#pragma once

namespace game {

class InventionDungeonDataSet {
public:
    // What the last clear gave: an invention id (0 for none) and a material amount.
    static inline int reward_invention = 0;
    static inline int reward_material = 0;

    static void reset();
};

}  // namespace game
