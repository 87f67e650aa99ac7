// The guardian screen over the large sample login (300 owned guardians): switching to the waiting
// tab with a search text that leaves 10 rows, and a level-up tap with its refresh of the shown rows.
// Over 50,000 owned guardians: the party tab built as the game scene builds it after a login.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"

#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianUI.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/UIManager.h"
#include "support/LargeLogin.h"
#include "support/Screens.h"
#include "GamePaths.h"

namespace {

using bench_screens::Screens;
using game::UIManager;
using Type = game::UI::Type;

// The guardian screen opened over the guardians `load` holds; ui stays null, and the benchmark is
// skipped, when they are not loaded or the screen is made without its tabs.
struct OpenScreen {
    Screens screens{"bench-guardian-screen"};
    game::GuardianUI* ui = nullptr;

    template <class Load>
    OpenScreen(benchmark::State& state, Load load, const char* notLoaded) {
        if (!load()) {
            state.SkipWithError(notLoaded);
            return;
        }
        UIManager::load(Type::guardian);
        auto* screen = testing_support::screenAs<game::GuardianUI>(Type::guardian);
        if (!screen || !screen->partyTabToggle || !screen->waitTabToggle) {
            state.SkipWithError("guardian screen not made");
            return;
        }
        ui = screen;
    }
};

void BM_GuardianWaitingTabWithSearch(benchmark::State& state) {
    OpenScreen open(state, bench_screens::loadLargeSample, "large sample not loaded");
    auto* ui = open.ui;
    if (!ui) return;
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
    OpenScreen open(state, bench_screens::loadLargeSample, "large sample not loaded");
    auto* ui = open.ui;
    if (!ui) return;
    if (ui->shownSlots().empty() || !ui->shownSlots().front()->guardianInfo) {
        state.SkipWithError("guardian screen's rows not made");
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

// The sample login's player with `owned` guardians, each with a table row of its own (as the large
// login benchmark makes them: the first five in the first party).
bool loadBulkGuardians(int owned) {
    auto read = [](const std::string& path) {
        std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
        return nlohmann::json::parse(in, nullptr, false);
    };
    const auto& kind = testing_support::guardianKind();
    auto tables = read("model/tables/guardian.json");
    auto login = read("auth/Login.json");
    if (tables.is_discarded() || login.is_discarded()) return false;
    testing_support::addOwnedRows(tables, kind, owned);
    testing_support::setOwnedRecords(login, kind, owned);
    if (!game::GuardianDataSet::initModel(tables)) return false;
    const auto& game = login["login_data"]["game_data"];
    game::PlayerDataSet::setPlayer(game["player"]);
    game::GuardianDataSet::setGuardianData(game["guardian_data"], false);
    return game::GuardianDataSet::getGuardianList().size() == static_cast<size_t>(owned);
}

void BM_GuardianPartyTabOver50000Guardians(benchmark::State& state) {
    OpenScreen open(state, [] { return loadBulkGuardians(50'000); }, "50,000 guardians not loaded");
    auto* ui = open.ui;
    if (!ui) return;
    if (ui->shownSlots().empty()) {
        state.SkipWithError("guardian screen's rows not made");
        return;
    }
    ui->selectedSearchStr = "no such guardian";  // the waiting tab between two builds stays short
    for (auto _ : state) {
        state.PauseTiming();
        ui->waitTabToggle->setIsOn(true);
        state.ResumeTiming();
        ui->partyTabToggle->setIsOn(true);
        benchmark::DoNotOptimize(ui->scrollRect->totalCount());
    }
    state.counters["rows"] = ui->scrollRect->totalCount();
    state.counters["visible_rows"] = static_cast<double>(ui->shownSlots().size());
}
BENCHMARK(BM_GuardianPartyTabOver50000Guardians)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
