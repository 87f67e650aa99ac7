// Local save of 1,000 entries: the writer's sealed atomic write, the caller's share of Save, the open.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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
