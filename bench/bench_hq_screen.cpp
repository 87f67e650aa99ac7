// The headquarters screen with 30 miners: opening on the mine tab, a level-up tap with the refresh of the
// shown rows, the level-up-all total, and the per-frame gauge and drag check.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ScreenBench.h"

#include "core/foundation/BigDouble.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/HqUI.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"

namespace {

using bench_screens::Screens;
using game::BigDouble;
using game::CommandCenterDataSet;
using game::UIManager;
using Type = game::UI::Type;
constexpr int kHqBenchMiners = 30;

// 30 miner types, every one hired at level 100, and gold for plenty of levels.
void hqBenchSample() {
    // Signing in comes first because the gold at the end is set on the current player.
    bench_screens::signIn();
    for (int i = 0; i < kHqBenchMiners; ++i) {
        const std::string type = "Miner" + std::to_string(i);
        auto row = std::make_shared<game::MineModel>();
        row->worker_type = type;
        // Every cost and yield except the honor costs grows with the index. Miner 4 has a hire
        // cost of 50, collects 5, and has transcend gold costs of 5e6 and then 5e9.
        row->init_hire_cost = BigDouble(10.0 * (i + 1));
        row->init_collect_amount = BigDouble(1.0 + i);
        row->transcend_gold_cost = BigDouble(1e6 * (i + 1));
        row->transcend_honor_cost = 50;
        row->transcend_collect_amount = BigDouble(20.0 * (i + 1));
        row->transcend_gold_cost_2 = BigDouble(1e9 * (i + 1));
        row->transcend_honor_cost_2 = 100;
        row->transcend_collect_amount_2 = BigDouble(500.0 * (i + 1));
        CommandCenterDataSet::mine_model_dict[type] = row;
        auto m = std::make_shared<game::MineWorker>();
        m->worker_type = type;
        m->index = i;
        CommandCenterDataSet::setMineWorker(m);
        m->set_level(100);
    }
    // Called after the loop, so the totals take in all 30 miners at level 100.
    CommandCenterDataSet::refreshWorkforceAll();
    game::PlayerDataSet::player->set_gold(BigDouble(1e40));
}

// Gives null when the shown screen is not an HqUI, so callers check the result before using it.
game::HqUI* openHq() {
    UIManager::load(Type::hq, game::HqUI::makeParam(1));
    return testing_support::screenAs<game::HqUI>(Type::hq);
}

void BM_HqOpenMineTab30Miners(benchmark::State& state) {
    Screens screens("bench-hq-screen");
    hqBenchSample();
    auto* ui = openHq();
    if (!ui || ui->mineRows().empty()) {
        state.SkipWithError("headquarters screen or its rows not made");
        return;
    }
    // There is no unload between passes: each one loads the screen again while it is already open,
    // then fetches the pointer anew.
    for (auto _ : state) {
        ui = openHq();
        benchmark::DoNotOptimize(ui->mineRows().size());
    }
    // Total entries and row objects are reported separately, since the list can hold more items
    // than it has rows for.
    state.counters["items"] = ui->list()->totalCount();
    state.counters["visible_rows"] = static_cast<double>(ui->mineRows().size());
}
BENCHMARK(BM_HqOpenMineTab30Miners)->Unit(benchmark::kMicrosecond);

void BM_HqLevelupTap(benchmark::State& state) {
    Screens screens("bench-hq-screen");
    hqBenchSample();
    auto* ui = openHq();
    game::MineSlot* target = nullptr;
    // Rows without minerInfo are passed over, because the level-up-all row is in the same
    // collection and has no miner. If the screen is missing, target stays null and the check below
    // ends the run.
    if (ui)
        for (auto* row : ui->mineRows())
            if (row->minerInfo) {
                target = row;
                break;
            }
    if (!target) {
        state.SkipWithError("no miner row shown");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Puts the level back with the clock stopped, so each tap starts from level 100 and not
        // from an ever higher one. The gold is not restored, so the 1e40 from the sample has to
        // last the whole run.
        target->minerInfo->set_level(100);
        state.ResumeTiming();
        target->onClickLevelup();
    }
    state.counters["visible_rows"] = static_cast<double>(ui->mineRows().size());
}
BENCHMARK(BM_HqLevelupTap)->Unit(benchmark::kMicrosecond);

void BM_HqLevelUpAllTotal30Miners(benchmark::State& state) {
    Screens screens("bench-hq-screen");
    hqBenchSample();
    auto* ui = openHq();
    if (!ui) {
        state.SkipWithError("headquarters screen not made");
        return;
    }
    // Comes before the search because only rows now in mineRows() can be found there.
    ui->onClickArrowUp();
    game::MineLevelUpAllSlot* all = nullptr;
    for (auto* row : ui->mineRows())
        if (!row->minerInfo) all = row;
    if (!all) {
        state.SkipWithError("no level-up-all row");
        return;
    }
    // Only the calculation is timed; nothing is bought, so each pass totals the same miners.
    for (auto _ : state) benchmark::DoNotOptimize(all->circulateCost());
}
BENCHMARK(BM_HqLevelUpAllTotal30Miners)->Unit(benchmark::kMicrosecond);

void BM_HqFrameGaugeAndDrag(benchmark::State& state) {
    Screens screens("bench-hq-screen");
    hqBenchSample();
    auto* ui = openHq();
    if (!ui) {
        state.SkipWithError("headquarters screen not made");
        return;
    }
    // Each pass advances 1/60 second, so 300 passes make five seconds and work done at longer
    // intervals is averaged into the frame time.
    for (auto _ : state) {
        ui->update(1.0 / 60);
        benchmark::DoNotOptimize(ui->fiveSecTick);
    }
}
BENCHMARK(BM_HqFrameGaugeAndDrag)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
