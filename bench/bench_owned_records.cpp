// Heap bytes per owned record of each kind after a whole-client login: the bytes in use at the first
// answered progress report with 5,000 records of the kind, less those with none (the same table rows
// in both), divided by 5,000. What a record holds counts wherever it lies: the record, its keyed list's
// nodes, its stat sources and what the device stores for it. The local server runs as a program of its own.
#include "LargeLogin.h"

namespace {

namespace large = bench_large_login;

constexpr int kRecords = 5'000;

// Heap in use at the first report of a start over `owned` records of the kind.
double heapAtFirstReport(const large::OwnedKind& kind, int owned, bool& answered) {
    const auto root = large::runRoot("bench-owned-records");
    large::makeServerData(root / "server", kind, kRecords, owned);
    double bytes = 0;
    {
        large::ServerProcess server(root / "server");
        answered = server.listening() && large::runToFirstReport(root / "client", server).answered;
        bytes = large::heapInUse();
        bench_support::stopClient();
    }
    testing_support::removeDataFolder(root);
    return bytes;
}

void BM_OwnedRecordBytes(benchmark::State& state, const large::OwnedKind* kind) {
    // The first start of the process fills what every later start reuses (layouts, registries).
    static bool warmed = false;
    bool answered = true;
    if (!std::exchange(warmed, true)) heapAtFirstReport(*kind, 0, answered);
    double perRecord = 0;
    for (auto _ : state) {
        bool none = false, full = false;
        const double without = heapAtFirstReport(*kind, 0, none);
        const double with = heapAtFirstReport(*kind, kRecords, full);
        if (!none || !full) state.SkipWithError("no progress report was answered");
        perRecord = (with - without) / kRecords;
    }
    state.counters["B_per_record"] = perRecord;
}

const bool kOwnedRecordBenchmarks = [] {
    for (const large::OwnedKind* kind : large::allKinds())
        benchmark::RegisterBenchmark((std::string("BM_OwnedRecordBytes/") + kind->name).c_str(), BM_OwnedRecordBytes,
                                     kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
