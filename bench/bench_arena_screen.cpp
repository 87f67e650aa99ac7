// The arena screen built from a page with 300 owned guardians: season, credits with a countdown, the eight
// slots and my info, as each load builds it.
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"
#include "arena/ArenaDataSet.h"
#include "arena/PvPUI.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "support/Screens.h"
#include "GamePaths.h"

namespace {

using game::ArenaDataSet;
using nlohmann::json;

// Prepares a running arena season in the shared data sets, then times PvPUI::build on it. The
// sample function gives up with false as soon as a load fails, and the benchmark then skips
// instead of timing an empty screen. UIManager loads the screen once, before the loop, so the
// passes rebuild one and the same instance.
bool arenaScreenSample() {
    if (!bench_screens::loadLargeSample()) return false;
    int n = 0;
    // Flags positions 0, 60, 120, 180 and 240, which makes five of 300 guardians; the return value
    // below checks for exactly five. The flags are set before setPartyList is called.
    for (const auto& g : game::GuardianDataSet::getGuardianList()) g->arena_party = n++ % 60 == 0;
    ArenaDataSet::setPartyList();
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/arena.json");
    // With false as its third argument, parse returns a discarded value on bad text instead of
    // throwing.
    if (!ArenaDataSet::initModel(json::parse(in, nullptr, false))) return false;
    const int64_t now = game::TimeControl::getServerConvertedTime2();
    json slots = json::object();
    int i = 0;
    // True for indices 0, 3 and 6, so US, Russia and Japan are set and the other five are not.
    for (const char* c : {"US", "UK", "Spain", "Russia", "China", "Korea", "Japan", "Mexico"}) slots[c] = i++ % 3 == 0;
    // Times are relative to the current server time, so the season is under way whenever this
    // runs.
    ArenaDataSet::setArenaSeason(
        json{{"id", 3}, {"start_at", now - 100}, {"end_at", now + 86400 * 5}, {"finish_at", now + 86400 * 6}, {"state", "running"}});
    ArenaDataSet::setPlayerArena(json{{"season_id", 3}, {"score", 12345}, {"credit_count", 3}, {"cash_start_count", 10},
                                      {"credit_update_at", now + 900}, {"league_id", 4}, {"arena_slot", slots}});
    return ArenaDataSet::partyList().size() == 5;
}

void BM_ArenaScreenBuild(benchmark::State& state) {
    bench_screens::Screens screens("bench-arena-screen");
    if (!arenaScreenSample()) {
        state.SkipWithError("sample not loaded");
        return;
    }
    game::UIManager::load(game::UI::Type::pvp);
    auto* ui = testing_support::screenAs<game::PvPUI>(game::UI::Type::pvp);
    if (!ui) {
        state.SkipWithError("arena screen not shown");
        return;
    }
    for (auto _ : state) ui->build(nullptr);
    state.counters["slots"] = static_cast<double>(ui->enemySlotDic.size());
}
BENCHMARK(BM_ArenaScreenBuild)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
