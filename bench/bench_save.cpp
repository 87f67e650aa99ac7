// Local save of 1,000 entries: the writer's sealed atomic write, the caller's share of Save, the open.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "core/config/SettingInfo.h"
#include "platform/DataDir.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/SaveFile.h"
#include "shell/data/DataManager.h"

using game::DataManager;
using platform::SaveFile;
namespace fs = std::filesystem;

namespace {

constexpr int kEntries = 1000;

// A fresh data folder for one benchmark, removed at the end.
struct Folder {
    fs::path dir = fs::temp_directory_path() / ("bench-save-" + std::to_string(getpid()));
    Folder() {
        fs::remove_all(dir);
        platform::DataDir::set(dir);
    }
    ~Folder() {
        DataManager::reset();
        platform::Prefs::close();
        fs::remove_all(dir);
    }
    fs::path savePath() const { return platform::DataDir::get() / "0.es3"; }
};

// Keys and values shaped like the client's: levels, big-number texts, a few floats.
std::string key(int i) {
    return "1234_" + std::to_string(i) + (i % 2 ? "_glevel" : "_player_gold");
}

void fill(SaveFile& f) {
    for (int i = 0; i < kEntries; i++) {
        if (i % 10 == 0)
            f.set(key(i), 0.5f * static_cast<float>(i));
        else if (i % 2)
            f.set(key(i), int32_t{i});
        else
            f.set(key(i), "1.2345678901234e" + std::to_string(i % 300));
    }
}

void fillDataManager() {
    for (int i = 0; i < kEntries; i++) {
        if (i % 10 == 0)
            DataManager::SetFloat(key(i), 0.5f * static_cast<float>(i));
        else if (i % 2)
            DataManager::SetInt(key(i), i);
        else
            DataManager::SetString(key(i), "1.2345678901234e" + std::to_string(i % 300));
    }
    DataManager::Save();
    DataManager::waitForSave();
}

// What the writer thread does: seal, write, sync and rename.
void BM_WriterSave(benchmark::State& state) {
    Folder folder;
    SaveFile f;
    f.open(folder.savePath(), game::SettingInfo::savePassword);
    fill(f);
    SaveFile::Image image = f.image();
    std::string error;
    for (auto _ : state)
        if (!SaveFile::write(image, folder.savePath(), error)) state.SkipWithError(error.c_str());
}
BENCHMARK(BM_WriterSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The copy Save takes under the lock: the entries serialised.
void BM_TakeCopy(benchmark::State& state) {
    Folder folder;
    SaveFile f;
    f.open(folder.savePath(), game::SettingInfo::savePassword);
    fill(f);
    for (auto _ : state) {
        SaveFile::Image image = f.image();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_TakeCopy)->Unit(benchmark::kMicrosecond);

// DataManager::Save on the calling thread: the copy, the writer's start and the preference flush,
// with range(0) preference changes to flush. The writer's own work is not counted.
void BM_DataManagerSave(benchmark::State& state) {
    Folder folder;
    fillDataManager();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < state.range(0); i++) DataManager::SetInt(key(2 * i + 1), n++);
        state.ResumeTiming();
        DataManager::Save();
        state.PauseTiming();
        DataManager::waitForSave();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DataManagerSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Save until the file is on disk.
void BM_DataManagerSaveAndWait(benchmark::State& state) {
    Folder folder;
    fillDataManager();
    for (auto _ : state) {
        DataManager::Save();
        DataManager::waitForSave();
    }
}
BENCHMARK(BM_DataManagerSaveAndWait)->Unit(benchmark::kMillisecond)->UseRealTime();

// The writes of a login's hand-over of range(0) guardians into fresh stores, as the calling thread
// sees them: each guardian's level and awaken set to both copies, each write stamped, and a save every
// eighth of the list, with the background writer running beside it. The keys are made beforehand. With
// range(1), room for the keys is reserved first, as the login does; with range(2), each guardian's three
// writes go as one batch, as the login's do.
void BM_LoginWrites(benchmark::State& state) {
    const int guardians = static_cast<int>(state.range(0));
    const bool reserved = state.range(1) != 0;
    const bool batched = state.range(2) != 0;
    std::vector<std::string> levels, awakens;
    for (int i = 0; i < guardians; i++) {
        const std::string type = "1001_Bulk" + std::to_string(100000 + i);
        levels.push_back(type + "_glevel");
        awakens.push_back(type + "_gawaken");
    }
    const std::string stamp = "1001_sfg_update_at";
    Folder folder;
    for (auto _ : state) {
        state.PauseTiming();
        DataManager::reset();
        platform::Prefs::close();
        fs::remove_all(folder.dir);
        DataManager::initDataManager();
        state.ResumeTiming();
        if (reserved) DataManager::reserve(2 * static_cast<size_t>(guardians));
        for (int i = 0; i < guardians; i++) {
            if (batched) {
                const DataManager::Write writes[] = {{levels[i], 1 + i % 200, false, {}},
                                                     {stamp, 0, true, "1700000000"},
                                                     {awakens[i], 0, false, {}}};
                DataManager::SetAll(writes);
            } else {
                DataManager::SetInt(levels[i], 1 + i % 200);
                DataManager::SetString(stamp, "1700000000");
                DataManager::SetInt(awakens[i], 0);
                DataManager::SetString(stamp, "1700000000");
            }
            if ((i + 1) % (guardians / 8) == 0) DataManager::Save();
        }
        state.PauseTiming();
        DataManager::waitForSave();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * guardians);
}
BENCHMARK(BM_LoginWrites)
    ->Args({50000, 0, 0})
    ->Args({50000, 1, 0})
    ->Args({50000, 1, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Reads on the main thread while the preference store's own thread saves range(0) changes left by a
// login: the longest single read (longest_read_ms) over the first half second after the save was asked.
void BM_ReadsWhileALoginsChangesAreSaved(benchmark::State& state) {
    const int changes = static_cast<int>(state.range(0));
    std::vector<std::string> keys;
    for (int i = 0; i < changes; i++) keys.push_back("1001_Bulk" + std::to_string(100000 + i) + "_glevel");
    Folder folder;
    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::Prefs::close();
        fs::remove_all(folder.dir);
        for (int i = 0; i < changes; i++) platform::Prefs::SetInt(keys[i], i);
        state.ResumeTiming();
        platform::Prefs::saveSoon();
        const auto start = std::chrono::steady_clock::now();
        for (auto now = start; now - start < std::chrono::milliseconds(500);) {
            benchmark::DoNotOptimize(platform::Prefs::HasKey(keys[0]));
            const auto after = std::chrono::steady_clock::now();
            longest = std::max(longest, std::chrono::duration<double, std::milli>(after - now).count());
            now = after;
        }
        state.PauseTiming();
        platform::Prefs::close();
        state.ResumeTiming();
    }
    state.counters["longest_read_ms"] = longest;
}
BENCHMARK(BM_ReadsWhileALoginsChangesAreSaved)->Arg(100000)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// An image of range(0) entries with one value changed since the last one: what a save takes under
// the lock once the store is large.
void BM_ImageAfterOneChange(benchmark::State& state) {
    Folder folder;
    const int entries = static_cast<int>(state.range(0));
    for (int i = 0; i < entries; i++) DataManager::SetInt(key(i), i);
    DataManager::Save();
    DataManager::waitForSave();
    SaveFile f;
    f.open(folder.savePath(), game::SettingInfo::savePassword);
    (void)f.image();
    int n = 0;
    for (auto _ : state) {
        f.set(key(1), int32_t{n++});
        SaveFile::Image image = f.image();
        benchmark::DoNotOptimize(image);
    }
}
BENCHMARK(BM_ImageAfterOneChange)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// Opening: the key derivation and the unsealing, once per process.
void BM_Open(benchmark::State& state) {
    Folder folder;
    {
        SaveFile f;
        f.open(folder.savePath(), game::SettingInfo::savePassword);
        fill(f);
        f.writeAtomically(folder.savePath());
    }
    for (auto _ : state) {
        SaveFile f;
        if (!f.open(folder.savePath(), game::SettingInfo::savePassword))
            state.SkipWithError(f.error().c_str());
        benchmark::DoNotOptimize(f);
    }
}
BENCHMARK(BM_Open)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    platform::setLogEcho(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
