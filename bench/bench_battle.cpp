// Battle hot paths: a unit's cached stat read and the battle generator's rolls.
#include <benchmark/benchmark.h>

#include "battle/StageUtil.h"
#include "battle/UnitStatInfo.h"
#include "platform/Reset.h"

namespace {

using game::BigDouble;
using game::Stat;

// A read that hits the per-stat cache, as every read after the first of a frame does.
void BM_CachedGetStat(benchmark::State& state) {
    platform::resetAll();
    game::StatDict d;
    d.set(Stat::attack, BigDouble(1250.0));
    d.set(Stat::attack_speed, BigDouble(1.2));
    game::UnitStatInfo unit("Knight", d, true);
    unit.getStat(Stat::attack);
    for (auto _ : state) benchmark::DoNotOptimize(unit.getStat(Stat::attack));
}
BENCHMARK(BM_CachedGetStat);

void BM_PercentRoll(benchmark::State& state) {
    game::StageUtil::setSeed(1);
    for (auto _ : state) benchmark::DoNotOptimize(game::StageUtil::isHit(35));
}
BENCHMARK(BM_PercentRoll);

}  // namespace

BENCHMARK_MAIN();
