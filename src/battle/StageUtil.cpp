// The battle generator and the visual-effect generator, both seeded from the run's seed setting.
#include "battle/StageUtil.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "platform/Reset.h"

namespace game {
namespace {

// Keeps the effect stream apart from the battle stream under one seed.
constexpr uint64_t kEffectSalt = 0x9E3779B97F4A7C15ull;

struct Generators {
    std::optional<uint64_t> seed;
    std::mt19937_64 battle;
    std::mt19937_64 effect;

    Generators() { reseed(); }
    void reseed() {
        const uint64_t s =
            seed ? *seed : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        battle.seed(s);
        effect.seed(s ^ kEffectSalt);
    }
};

Generators& G() {
    static Generators g;
    return g;
}

// The seed is a launch setting and outlives the reset; the streams start over.
const bool kStageUtilReset = platform::onReset([] { G().reseed(); });

double draw01(std::mt19937_64& rng) { return std::uniform_real_distribution<double>(0.0, 1.0)(rng); }

}  // namespace

void StageUtil::setSeed(std::optional<uint64_t> seed) {
    G().seed = seed;
    G().reseed();
}

std::optional<uint64_t> StageUtil::seed() { return G().seed; }

bool StageUtil::isHit(int prob) { return range(0, 100) < prob; }

bool StageUtil::isHit(const BigDouble& prob) { return prob > BigDouble(static_cast<double>(range(0, 100))); }

bool StageUtil::isHit(float prob) { return draw01(G().battle) < static_cast<double>(prob); }

float StageUtil::getNextRand() {
    // uniform_real_distribution may round up to 1 in float; the draw is taken in double and kept below 1.
    const float v = static_cast<float>(draw01(G().battle));
    return v < 1.0f ? v : std::nextafter(1.0f, 0.0f);
}

float StageUtil::getRange(float min, float max) { return min + (max - min) * getNextRand(); }

float StageUtil::rangeInclusive(float min, float max) {
    if (max <= min) return min;
    const float v = std::uniform_real_distribution<float>(min, std::nextafter(max, max + 1.0f))(G().battle);
    return std::min(max, v);
}

int StageUtil::range(int a, int b) {
    if (b <= a) return a;
    return std::uniform_int_distribution<int>(a, b - 1)(G().battle);
}

float StageUtil::effectValue() {
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(1.0f, 2.0f))(G().effect);
}

float StageUtil::effectRange(float min, float max) {
    if (max <= min) return min;
    return std::min(max, min + (max - min) * effectValue());
}

int StageUtil::effectRange(int min, int max) {
    if (max <= min) return min;
    return std::uniform_int_distribution<int>(min, max - 1)(G().effect);
}

}  // namespace game
