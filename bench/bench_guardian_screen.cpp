// The guardian screen over the large sample login (300 owned guardians): switching to the waiting
// tab with a search text that leaves 10 rows, and a level-up tap with its refresh of the shown rows.
#include <benchmark/benchmark.h>

#include <string>

#include "ScreenBench.h"

#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianUI.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"

namespace {

using bench_screens::Screens;
using game::UIManager;
using Type = game::UI::Type;

game::GuardianUI* openScreen() {
    UIManager::load(Type::guardian);
    return testing_support::screenAs<game::GuardianUI>(Type::guardian);
}

void BM_GuardianWaitingTabWithSearch(benchmark::State& state) {
    Screens screens("bench-guardian-screen");
    if (!bench_screens::loadLargeSample()) {
        state.SkipWithError("large sample not loaded");
        return;
    }
    auto* ui = openScreen();
    if (!ui || !ui->partyTabToggle || !ui->waitTabToggle) {
        state.SkipWithError("guardian screen not made");
        return;
    }
    ui->selectedSearchStr = "legion01";
    for (auto _ : state) {
        state.PauseTiming();
        ui->partyTabToggle->setIsOn(true);
        state.ResumeTiming();
        ui->waitTabToggle->setIsOn(true);
        benchmark::DoNotOptimize(ui->scrollRect->totalCount());
    }
    if (ui->scrollRect->totalCount() != 10) state.SkipWithError("the search does not leave 10 rows");
    state.counters["rows"] = ui->scrollRect->totalCount();
    state.counters["visible_rows"] = static_cast<double>(ui->shownSlots().size());
}
BENCHMARK(BM_GuardianWaitingTabWithSearch)->Unit(benchmark::kMicrosecond);

void BM_GuardianLevelupTap(benchmark::State& state) {
    Screens screens("bench-guardian-screen");
    if (!bench_screens::loadLargeSample()) {
        state.SkipWithError("large sample not loaded");
        return;
    }
    auto* ui = openScreen();
    if (!ui || ui->shownSlots().empty() || !ui->shownSlots().front()->guardianInfo) {
        state.SkipWithError("guardian screen or its rows not made");
        return;
    }
    // Each tap from level 30 with a billion gold: the row keeps a multi-level offer out.
    game::GuardianSlot* first = ui->shownSlots().front();
    for (auto _ : state) {
        state.PauseTiming();
        first->guardianInfo->set_level(30);
        game::PlayerDataSet::player->set_gold(game::BigDouble(1e9));
        state.ResumeTiming();
        first->procGuardianLevelup(1);
    }
    state.counters["visible_rows"] = static_cast<double>(ui->shownSlots().size());
    state.counters["level"] = first->guardianInfo->level();
    state.counters["multi_level"] = first->multLevel;
}
BENCHMARK(BM_GuardianLevelupTap)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
