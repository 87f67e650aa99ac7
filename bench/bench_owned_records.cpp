// Heap bytes per owned record of each kind after a whole-client login: the bytes in use once the login
// reply has been handed over with 5,000 records of the kind, less those with none (the
// same table rows in both), divided by their count. What a record holds counts wherever it lies: the
// record, its keyed list's nodes, its stat sources and what the device stores for it (once its saves are
// made, so that no write on its way is counted by chance; the store's page cache, a few megabytes at
// most, is among it); no screen has been opened yet. The local server runs as a program of its own.
#include "LargeLogin.h"
#include "platform/Prefs.h"
#include "shell/data/DataManager.h"

namespace {

namespace large = bench_large_login;

// Records of a kind and rows of its table.
int recordsOf(const testing_support::OwnedKind&) { return 5'000; }

// Heap in use once a start over `owned` records of the kind has handed its login over.
double heapAfterLogin(const testing_support::OwnedKind& kind, int owned, bool& answered) {
    const auto root = large::runRoot("bench-owned-records");
    large::makeServerData(root / "server", kind, recordsOf(kind), owned);
    double bytes = 0;
    {
        large::ServerProcess server(root / "server");
        answered = server.listening() &&
                   large::runStart(root / "client", server, large::loginApplied);
        // The writes on their way to the device's files are not held: the saves they wait for are made.
        game::DataManager::waitForSave();
        platform::Prefs::Save();
        bytes = large::heapInUse();
        bench_support::stopClient();
    }
    testing_support::removeDataFolder(root);
    return bytes;
}

void BM_OwnedRecordBytes(benchmark::State& state, const testing_support::OwnedKind* kind) {
    // The first start of the process fills what every later start reuses (layouts, registries).
    static bool warmed = false;
    bool answered = true;
    if (!std::exchange(warmed, true)) heapAfterLogin(*kind, 0, answered);
    double perRecord = 0;
    for (auto _ : state) {
        bool none = false, full = false;
        const double without = heapAfterLogin(*kind, 0, none);
        const double with = heapAfterLogin(*kind, recordsOf(*kind), full);
        if (!none || !full) state.SkipWithError("the login was not handed over");
        perRecord = (with - without) / recordsOf(*kind);
    }
    state.counters["B_per_record"] = perRecord;
}

const bool kOwnedRecordBenchmarks = [] {
    for (const testing_support::OwnedKind* kind : testing_support::ownedKinds())
        benchmark::RegisterBenchmark((std::string("BM_OwnedRecordBytes/") + kind->name).c_str(), BM_OwnedRecordBytes,
                                     kind)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
