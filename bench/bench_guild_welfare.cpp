// Cost of the guild welfare rules the welfare tab asks for on every row: the next level's price and the effects.
#include <benchmark/benchmark.h>

#include "guild/GuildDataSet.h"
#include "guild/GuildRecords.h"
#include "platform/Json.h"

namespace {

using game::GuildDataSet;
using game::GuildWelfare;

// Six welfare rows as the sample table holds them, and one buff per row.
void loadWelfareRows() {
    static const bool kLoaded = GuildDataSet::initModel(game::Json::parse(R"({"guild_model_set": {
        "guild_welfare_model_list": [
            {"id": 1, "init_cost": 100, "cost_inc": 20, "max_level": 10, "effect_inc_rate": 1.1, "effect_type": "inc_damage"},
            {"id": 2, "init_cost": 80, "cost_inc": 10, "max_level": 10, "effect_inc_rate": 0.05, "effect_type": "inc_dragon_gem"},
            {"id": 3, "init_cost": 150, "cost_inc": 30, "max_level": 20, "effect_inc_rate": 1.05, "effect_type": "inc_health"},
            {"id": 4, "init_cost": 120, "cost_inc": 25, "max_level": 15, "effect_inc_rate": 0.02, "effect_type": "inc_dungeon_resource"},
            {"id": 5, "init_cost": 200, "cost_inc": 40, "max_level": 10, "effect_inc_rate": 1.2, "effect_type": "attack"},
            {"id": 6, "init_cost": 100, "cost_inc": 10, "max_level": 5, "effect_inc_rate": 1.1, "effect_type": "inc_lucky"}]}})"));
    (void)kLoaded;
}

// One buff's next-level price, its row found by id; the level rises so no two calls are alike.
void BM_GuildWelfareUpgradeCost(benchmark::State& state) {
    loadWelfareRows();
    GuildWelfare w;
    w.welfare_id = static_cast<int32_t>(state.range(0));
    int32_t level = 0;
    for (auto _ : state) {
        w.level = level;
        benchmark::DoNotOptimize(w.getUpgradeCost());
        level = (level + 7) & 0xFFFFF;
    }
}
BENCHMARK(BM_GuildWelfareUpgradeCost)->Arg(1)->Arg(4);

// The rule alone, on a held row.
void BM_GuildWelfareUpgradeCostOfRow(benchmark::State& state) {
    loadWelfareRows();
    const auto row = GuildDataSet::getGuildWelfareModel(1);
    int32_t level = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GuildWelfare::upgradeCost(*row, level));
        level = (level + 7) & 0xFFFFF;
    }
}
BENCHMARK(BM_GuildWelfareUpgradeCostOfRow);

// A welfare tab row's figures: price, current effect and the next level's difference.
void BM_GuildWelfareRowFigures(benchmark::State& state) {
    loadWelfareRows();
    GuildWelfare w;
    w.welfare_id = 3;
    int32_t level = 0;
    for (auto _ : state) {
        w.level = level;
        benchmark::DoNotOptimize(w.getUpgradeCost());
        benchmark::DoNotOptimize(w.getCurrentEffectValue());
        benchmark::DoNotOptimize(w.getDifferentEffectValue());
        level = (level + 1) % 20;
    }
}
BENCHMARK(BM_GuildWelfareRowFigures);

}  // namespace

BENCHMARK_MAIN();
