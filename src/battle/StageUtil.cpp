// The battle generator: seeded from the clock once, on first use, and never reseeded.
#include "battle/StageUtil.h"

#include <chrono>
#include <random>

namespace game {
namespace {

std::mt19937& generator() {
    static std::mt19937 random(
        static_cast<std::mt19937::result_type>(std::chrono::steady_clock::now().time_since_epoch().count()));
    return random;
}

}  // namespace

bool StageUtil::isHit(int prob) {
    std::uniform_int_distribution<int> draw(0, 99);
    return draw(generator()) < prob;
}

}  // namespace game
