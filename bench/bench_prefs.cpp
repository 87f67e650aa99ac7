// Preference store: reads and writes from memory, saves of many small values and of one large one.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/DataDir.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"

using platform::Prefs;
namespace fs = std::filesystem;

namespace {
// A fresh data folder for one benchmark, removed at the end.
struct Folder {
    // The process id keeps two runs at the same time apart, but the benchmarks of one process
    // share this path, which is why the constructor clears it before use.
    fs::path dir = fs::temp_directory_path() / ("bench-prefs-" + std::to_string(getpid()));
    Folder() {
        fs::remove_all(dir);
        platform::DataDir::set(dir);
    }
    ~Folder() {
        // The store is closed while its folder still exists; the next benchmark of the process
        // sets up the same path again.
        Prefs::close();
        fs::remove_all(dir);
    }
};

void BM_GetInt(benchmark::State& state) {
    Folder folder;
    Prefs::SetInt("BGM", 80);
    for (auto _ : state) benchmark::DoNotOptimize(Prefs::GetInt("BGM"));
}
BENCHMARK(BM_GetInt);

void BM_SetInt(benchmark::State& state) {
    Folder folder;
    int i = 0;
    // The value goes up with each pass, so a write does not repeat the number already stored.
    for (auto _ : state) Prefs::SetInt("BGM", i++);
}
BENCHMARK(BM_SetInt);

// range(0) values set, then one Save.
void BM_SetAndSave(benchmark::State& state) {
    Folder folder;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); i++) Prefs::SetInt("k" + std::to_string(i), i);
        Prefs::Save();
    }
    // Counted per value and not per save: with 100 values, 10 passes make 1,000 items.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SetAndSave)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SaveLargeString(benchmark::State& state) {
    Folder folder;
    // Five MiB (5,242,880 bytes), built before the loop so that filling the string is not timed.
    std::string big(5 * 1024 * 1024, 'x');
    for (auto _ : state) {
        Prefs::SetString("modelguardian", big);
        Prefs::Save();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(big.size()));
}
BENCHMARK(BM_SaveLargeString)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv) {
    // Set before the benchmarks run, which is why main is written out here in place of
    // BENCHMARK_MAIN.
    platform::setLogEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
