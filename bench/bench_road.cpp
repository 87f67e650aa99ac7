// The whole client from start-up to the game scene against the in-process local game server, on the
// fixed-step frame loop, so that the title's own timed waits cost no wall time: the first start of an
// installation (agreement, account choice, table download) and a later start from the saved tables.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "ClientStart.h"
#include "support/TestServer.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDataDir = fs::temp_directory_path() / ("bench-road-" + std::to_string(getpid()));

// One start of the client over kDataDir; returns false when the game scene was not reached.
bool runToGame(testing_support::TestServer& server) {
    bench_support::startClient(kDataDir, server.baseUrl(), server.serviceUrl());
    game::AutoPlayer player;
    return bench_support::stepUntil(player, [&player] { return player.inGame(); }, std::chrono::seconds(30));
}

// The client of the last start stopped first: its save writer must not write into a folder being removed.
void freshDataDir() {
    bench_support::stopClient();
    fs::remove_all(kDataDir);
    fs::create_directories(kDataDir);
}

void BM_FirstStartToGameScene(benchmark::State& state) {
    testing_support::TestServer server;
    for (auto _ : state) {
        state.PauseTiming();
        freshDataDir();
        state.ResumeTiming();
        if (!runToGame(server)) state.SkipWithError("the game scene was not reached");
    }
    bench_support::stopClient();
    fs::remove_all(kDataDir);
}
BENCHMARK(BM_FirstStartToGameScene)->Unit(benchmark::kMillisecond)->Iterations(5);

// Each start follows the exit of the one before, outside the timing, as a new process would.
void BM_LaterStartToGameScene(benchmark::State& state) {
    testing_support::TestServer server;
    freshDataDir();
    if (!runToGame(server)) state.SkipWithError("the first start did not reach the game scene");
    for (auto _ : state) {
        state.PauseTiming();
        bench_support::stopClient();
        state.ResumeTiming();
        if (!runToGame(server)) state.SkipWithError("the game scene was not reached");
    }
    bench_support::stopClient();
    fs::remove_all(kDataDir);
}
BENCHMARK(BM_LaterStartToGameScene)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
