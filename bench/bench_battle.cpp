// Battle hot paths: a unit's cached stat read and the battle generator's rolls.
#include <benchmark/benchmark.h>

#include "battle/StageUtil.h"
#include "battle/UnitStatInfo.h"
#include "platform/Reset.h"
#include "shell/game/GameMain.h"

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

// The same read on a unit carrying buffs, with the clock moving every read: each read runs the expiry
// scan once for the new game time before it hits the cache.
void BM_CachedGetStatWithBuffs(benchmark::State& state) {
    platform::resetAll();
    game::StatDict d;
    d.set(Stat::attack, BigDouble(1250.0));
    game::UnitStatInfo unit("Knight", d, true);
    game::GameMain::game_time = 1;
    unit.addBuff(nullptr, 1, -1, 1, Stat::inc_damage, BigDouble(120.0));
    unit.addBuff(nullptr, 2, 1e9f, 1, Stat::inc_evade, BigDouble(10.0));
    unit.getStat(Stat::attack);
    for (auto _ : state) {
        game::GameMain::game_time += 1e-6;
        benchmark::DoNotOptimize(unit.getStat(Stat::attack));
    }
    game::GameMain::game_time = 0;
}
BENCHMARK(BM_CachedGetStatWithBuffs);

void BM_PercentRoll(benchmark::State& state) {
    game::StageUtil::setSeed(1);
    for (auto _ : state) benchmark::DoNotOptimize(game::StageUtil::isHit(35));
}
BENCHMARK(BM_PercentRoll);

}  // namespace

BENCHMARK_MAIN();
