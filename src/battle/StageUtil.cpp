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

int StageUtil::range(int count) {
    if (count < 1) return 0;
    std::uniform_int_distribution<int> draw(0, count - 1);
    return draw(generator());
}

float StageUtil::value() {
    std::uniform_real_distribution<float> draw(0.0f, 1.0f);
    return draw(generator());
}

}  // namespace game
