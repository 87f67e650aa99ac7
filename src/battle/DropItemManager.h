// The flying drop icons as the game scene root drives them: made once, moved every frame and ended at
// battle starts and when the story stage state ends.
#pragma once

namespace game {

// The icons and their flights come with the battle engine; until then none is ever in flight.
class DropItemManager {
  public:
    static inline bool is_init = false;

    // Creates the pool of icons (25 per refill).
    static void init();
    // Moves every icon in flight and returns finished ones.
    static void update();
    // Ends every icon in flight (its end callback runs) and returns all to the pool.
    static void reset();
};

}  // namespace game
