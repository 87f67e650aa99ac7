// The range tester of non-live builds: a pool of range bars, each shown for a while along the lane,
// and the empty hook the combat code calls where a skill applies its area.
#pragma once

#include <memory>

#include "core/foundation/RentalPool.h"
#include "platform/Engine.h"
#include "platform/SpriteRenderer.h"

namespace game {

// One range bar: a scene object with the sprites "pivot" (a bar reaching out from its start) and
// "center" (a bar around its middle).
class RangeDrawer {
  public:
    static constexpr float y_size = 0.25f;  // the bar's height

    // Keeps the object, finds its two sprites and leaves it hidden.
    explicit RangeDrawer(platform::GameObject* go);

    platform::GameObject* go = nullptr;
    platform::SpriteRenderer* pivot_spr = nullptr;
    platform::SpriteRenderer* center_spr = nullptr;
    float end_at = 0;  // game time
    bool is_active = false;

    // Shows the bar at pos (at the battlefield's middle height) for duration seconds of game time:
    // with dir not 0 the pivot sprite reaches dir x range, with dir 0 the centre sprite spans range.
    void play(const platform::Vec3& pos, float range, int dir, float duration);
    // Ends the bar once its time has passed.
    void update();
    void end();
    // The object still exists.
    bool alive() const { return !obj_.expired(); }

  private:
    std::weak_ptr<platform::GameObject> obj_;
};

class TestRangeDrawer : public platform::Component {
  public:
    using Pool = RentalPool<std::shared_ptr<RangeDrawer>>;
    static constexpr int kRefillCount = 3;

    // Made by the first tester that starts in a non-live build; none before.
    static inline std::unique_ptr<Pool> rvPool;

    // In a live build switches itself off and makes nothing; otherwise makes the pool.
    void start() override;
    // Updates every bar in use and gives back those that ended.
    void update(double dt) override;

    // Called by the combat code where a bomb, an instant area skill or a targeted shot applies its
    // area (its point, range and direction: the caster's for a skill reaching out from it, 0 around a
    // point). Draws nothing.
    static void draw(const platform::Vec3& start_pos, float range, int dir);

  private:
    static platform::GameObject* spawnBar(platform::GameObject* holder);
};

}  // namespace game
