// The battle's own random generator and its chance rolls, and a second generator for visual effects.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "core/foundation/BigDouble.h"

namespace game {

class StageUtil {
  public:
    // The seed of every battle of the run (the --seed setting); without one, the clock seeds the
    // generators. Setting it reseeds both generators at once; the process-wide reset reseeds them
    // from the same seed, so one seed repeats a battle.
    static void setSeed(std::optional<uint64_t> seed);
    static std::optional<uint64_t> seed();

    // True when a draw from 0 to 99 is below prob (percent points): 0 or less never hits, 100 or more
    // always does.
    static bool isHit(int prob);
    // True when prob (percent points, may be fractional) is above a draw from 0 to 99.
    static bool isHit(const BigDouble& prob);
    // True when a draw in [0, 1) is below prob (a fraction): 0 never hits.
    static bool isHit(float prob);
    // A draw in [0, 1).
    static float getNextRand();
    // min + (max - min) * a draw in [0, 1).
    static float getRange(float min, float max);
    // The lane's own draws: a float in [min, max], both ends included.
    static float rangeInclusive(float min, float max);
    // A uniform integer in [a, b); a when b <= a.
    static int range(int a, int b);
    // A uniform draw from 0 to count - 1; 0 when count is below 1.
    static int range(int count) { return range(0, count); }

    // A new list with the elements of list in a random order (Fisher-Yates from the end).
    template <typename T>
    static std::vector<T> shuffleList(const std::vector<T>& list) {
        std::vector<T> out = list;
        size_t n = out.size();
        while (n > 1) {
            const size_t k = static_cast<size_t>(range(static_cast<int>(n)));
            --n;
            std::swap(out[k], out[n]);
        }
        return out;
    }

    // Visual effects only (camera shake, shot arcs, drop scatter): their own generator, so the battle
    // draws the same with effects on or off.
    static float effectValue();                      // [0, 1]
    static float effectRange(float min, float max);  // [min, max]
    static int effectRange(int min, int max);        // [min, max)
};

// Shared layering constants of the battle scene.
struct StageVariable {
    static constexpr int MAP_SORTING_ORDER = -1;
    static constexpr float STAGE_CAM_VIEWPORT_Y = 0.62f;
    static constexpr int BG_ORDER = 10;
    static constexpr int BACK_EFF_ORDER = 5;
    static constexpr int UNIT_ORDER = 0;
    static constexpr int FRONT_EFF_ORDER = -5;
};

}  // namespace game
