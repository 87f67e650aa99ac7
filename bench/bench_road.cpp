// The whole client from start-up to the game scene against the in-process local game server, on the
// fixed-step frame loop, so that the title's own timed waits cost no wall time: the first start of an
// installation (agreement, account choice, table download) and a later start from the saved tables.
// Each runs twice side by side: with every content's start-up work (contents 1), and with the guild,
// raid, guild war and arena contents' left out (contents 0): their table sets are cached but not
// applied and their login hand-over objects kept unapplied, as for a program made without them,
// through the same registries (a swapped loader, a substituted step), so the rest of the start is
// the client's own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <thread>

#include "ClientStart.h"
#include "core/login/GameLogin.h"
#include "shell/data/ModelControl.h"
#include "support/TestServer.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::temp_directory_path() / ("bench-road-" + std::to_string(getpid()));

// The table sets and the login hand-over steps of the guild, raid, guild war and arena contents.
constexpr std::string_view kLaterSets[] = {"guild", "guildboss", "tourny", "tower", "arena"};
constexpr std::string_view kLaterStepOwners[] = {"GuildDataSet.", "GuildbossDataSet.", "WarDataSet.",
                                                 "TournyDataSet.", "TowerDataSet.", "ArenaDataSet.",
                                                 "RankingDataSet."};

// Until the next reset, the later contents' tables and login steps stand unregistered.
void leaveOutLaterContents() {
    for (std::string_view set : kLaterSets) game::ModelControl::modelInitializer().at(std::string(set)) = {};
    for (std::string_view step : game::GameLogin::stepNames(true))
        for (std::string_view owner : kLaterStepOwners)
            if (step.starts_with(owner)) game::GameLogin::substituteStep(step, {});
}

// One start of the client over kDataDir; returns false when the game scene was not reached.
bool runToGame(testing_support::TestServer& server, bool everyContent) {
    bench_support::startClient(kDataDir, server.baseUrl(), server.serviceUrl());
    if (!everyContent) leaveOutLaterContents();
    game::AutoPlayer player;
    return bench_support::stepUntil(player, [&player] { return player.inGame(); }, std::chrono::seconds(30));
}

// What the last start applied: the table sets handed to a loader, the login objects kept unapplied.
void countApplied(benchmark::State& state) {
    state.counters["sets_applied"] = static_cast<double>(game::ModelControl::appliedSets);
    state.counters["login_unapplied"] = static_cast<double>(game::GameLogin::unhandled.size());
}

// The client of the last start stopped first: its save writer must not write into a folder being removed.
void freshDataDir() {
    bench_support::stopClient();
    fs::remove_all(kDataDir);
    fs::create_directories(kDataDir);
}

void BM_FirstStartToGameScene(benchmark::State& state) {
    const bool everyContent = state.range(0) != 0;
    testing_support::TestServer server;
    for (auto _ : state) {
        state.PauseTiming();
        freshDataDir();
        state.ResumeTiming();
        if (!runToGame(server, everyContent)) state.SkipWithError("the game scene was not reached");
    }
    countApplied(state);
    bench_support::stopClient();
    fs::remove_all(kDataDir);
}
BENCHMARK(BM_FirstStartToGameScene)
    ->ArgName("contents")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// Each start follows the exit of the one before, outside the timing, as a new process would.
void BM_LaterStartToGameScene(benchmark::State& state) {
    const bool everyContent = state.range(0) != 0;
    testing_support::TestServer server;
    freshDataDir();
    if (!runToGame(server, everyContent)) state.SkipWithError("the first start did not reach the game scene");
    for (auto _ : state) {
        state.PauseTiming();
        bench_support::stopClient();
        state.ResumeTiming();
        if (!runToGame(server, everyContent)) state.SkipWithError("the game scene was not reached");
    }
    countApplied(state);
    bench_support::stopClient();
    fs::remove_all(kDataDir);
}
BENCHMARK(BM_LaterStartToGameScene)
    ->ArgName("contents")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
