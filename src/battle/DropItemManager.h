// The flying drop icons as the game scene root drives them: made once, launched by payouts, moved every
// frame and ended at battle starts and when the story stage state ends.
#pragma once

#include <functional>
#include <memory>

#include "core/foundation/RentalPool.h"
#include "platform/Engine.h"
#include "player/Reward.h"

namespace game {

class DropItemObject;

// Presentation only: whoever launches icons has granted the resource already.
class DropItemManager {
  public:
    using Action = std::function<void()>;

    static constexpr int POOL_MAKE_COUNT = 25;
    static constexpr float X_RANGE = 0.5f;  // landing spread: spread x 0.5 to either side
    static constexpr float Y_RANGE = 0.1f;  // random height of a landing on the middle line, either side
    static constexpr float MIN_CURVE_VALUE = 1;
    static constexpr float MAX_CURVE_VALUE = 1.5f;

    static inline bool is_init = false;
    static inline RentalPool<std::shared_ptr<DropItemObject>> dropObjPool{"drop_pool", POOL_MAKE_COUNT};

    // Creates the pool: an icon is a copy of the stage layout "DropItemObject" under the instant layer.
    static void init();
    // Launches count icons of type from start (its z unused) to landing points spread x 0.5 to either
    // side, on the map's lowest line (is_bottom) or around its middle line; every icon runs endCallback
    // when it ends. A type without an icon is logged and launches nothing.
    static void setDropItem(Reward::Type type, const platform::Vec3& start, int count, Action endCallback,
                            bool is_bottom, float spread);
    // Moves every icon in flight in launch order and returns finished ones after the pass.
    static void update();
    // Ends every icon in flight (its end callback runs) and returns all to the pool.
    static void reset();
    // Destroys every icon of the pool.
    static void truncateDropObjPool();
};

}  // namespace game
