// The client's work for one progress report, without the network: the snapshot with 20 queued
// guardians and 10 queued miners, the request with its form body, and the reply applied with the
// hand-off of the save to its writer. Between two reports the save writer of the previous one runs
// to its end, as it does in the client, so every report hands its save to an idle writer.
//
// While the writer runs, the measuring thread either stays on its core (BM_ProgressReport and the
// parts), as a client's main thread busy with its frames does, or sleeps until the writer is done
// (BM_ProgressReportAfterSleep). A thread that slept starts with cold caches: on a virtual machine
// that alone makes the same work several times slower.
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/RequestBuilder.h"
#include "core/util/ZUtil.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/MineWorker.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "player/StoryLogic.h"
#include "shell/data/DataManager.h"
#include "shell/ui/UIManager.h"
#include "stats/StatManager.h"
#include "support/ScreenCanvas.h"
#include "support/TempDataFolder.h"

namespace {

using platform::Json;

// The writer of the last report ends before the folder goes.
struct StoryFolder : testing_support::TempDataFolder {
    StoryFolder() : TempDataFolder("bench-story") {}
    ~StoryFolder() { game::DataManager::waitForSave(); }
};

// The player, 20 guardians and 10 miners of one progress report.
struct Report {
    std::vector<std::shared_ptr<game::Guardian>> guardians;
    std::vector<std::shared_ptr<game::MineWorker>> miners;
    int level = 50;

    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;

    // With the screen manager up, as in the client: the reply looks up the main screen.
    Report() {
        canvas = testing_support::openScreenCanvas(host, "http://127.0.0.1:1/game/");
        game::PlayerDataSet::setPlayer(Json{{"id", 1001}, {"name", "Sample"}, {"level", 40}, {"stage", 480}});
        // The guardians have their table rows, so the stat model counts them as the client's does.
        Json list = Json::array();
        for (int i = 0; i < 20; ++i) {
            auto row = std::make_shared<game::GuardianModel>();
            row->guardian_type = "Guardian" + std::to_string(i);
            row->group = i % 3 == 0 ? "Patch" : i % 3 == 1 ? "Publi" : "Cheat";
            row->attack_attribute = "P";
            row->attack = 10 + i;
            row->health = 100 + i;
            row->shot_obj = "0";
            row->setData();
            game::GuardianDataSet::guardian_model_dict[row->guardian_type] = row;
            list.push_back({{"guardian_type", row->guardian_type},
                            {"player_id", 1001},
                            {"grade", 1},
                            {"rank", 1},
                            {"level", 10 + i},
                            {"is_has_ally", true}});
        }
        game::GuardianDataSet::setGuardianData(Json{{"guardian_list", list}}, false);
        for (auto& [type, g] : game::GuardianDataSet::guardian_dict) {
            guardians.push_back(g);
            game::StatManager::updateGuardian(g);
        }
        for (int i = 0; i < 10; ++i) {
            auto m = std::make_shared<game::MineWorker>();
            m->index = i;
            m->worker_type = "Miner" + std::to_string(i);
            auto row = std::make_shared<game::MineModel>();
            row->worker_type = m->worker_type;
            row->init_collect_amount = game::BigDouble(5.0 * (i + 1));
            game::CommandCenterDataSet::mine_model_dict[m->worker_type] = row;
            game::CommandCenterDataSet::setMineWorker(m);
            miners.push_back(m);
        }
        game::StatManager::procAll();
        game::UIManager::getUI(game::UI::Type::main);  // up, as in the client
    }
    // Every guardian and miner to another level, so that all 30 are queued again.
    void levelUp() {
        level = level == 50 ? 51 : 50;  // the same text length in every report
        for (auto& g : guardians) g->set_level(level);
        for (auto& m : miners) m->set_level(level);
    }
};

const std::string kReply =
    R"({"stage_update_response":{"new_mail":false,"urgent_notice":"","current_tick":1800000000,)"
    R"("guild_level":3,"guild_welfare_list":[]}})";

enum class Part { all, snapshot, request, reply };
enum class Wait { running, sleeping };

// Waits for the save writer while the measuring thread keeps running: another thread sleeps on the
// writer and the measuring one spins until it is told, without a system call of its own but the
// wake-up.
class WriterWatch {
public:
    WriterWatch()
        : thread_([this] {
              std::unique_lock lock(mutex_);
              for (;;) {
                  asked_.wait(lock, [this] { return asks_ > 0 || stop_; });
                  if (stop_) return;
                  asks_ = 0;
                  lock.unlock();
                  game::DataManager::waitForSave();
                  done_.store(true, std::memory_order_release);
                  lock.lock();
              }
          }) {}
    ~WriterWatch() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        asked_.notify_one();
        thread_.join();
    }
    // Until the writer has written all it was given.
    void wait() {
        done_.store(false, std::memory_order_relaxed);
        {
            std::lock_guard lock(mutex_);
            ++asks_;
        }
        asked_.notify_one();
        while (!done_.load(std::memory_order_acquire)) {
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable asked_;
    int asks_ = 0;
    bool stop_ = false;
    std::atomic<bool> done_{false};
    std::thread thread_;
};

void runReport(benchmark::State& state, Part part, Wait wait = Wait::running) {
    StoryFolder folder;
    platform::setLogEcho(false);
    Report report;
    WriterWatch watch;
    for (auto _ : state) {
        state.PauseTiming();
        report.levelUp();
        if (wait == Wait::sleeping)
            game::DataManager::waitForSave();
        else
            watch.wait();
        std::string sfggm;
        if (part == Part::request || part == Part::reply) sfggm = game::ZUtil::getSfggmParam();
        state.ResumeTiming();

        if (part == Part::all || part == Part::snapshot) sfggm = game::ZUtil::getSfggmParam();
        if (part == Part::all || part == Part::request) {
            game::RequestBuilder builder("http://127.0.0.1:1/game/");
            builder.setAction("story/Stage")
                .setSuccessCallback([](const game::Response&) {})
                .addParams({"sfggm", sfggm, "is_sync", false});
            const auto request = builder.build();
            benchmark::DoNotOptimize(platform::Http::formBody(*request->paramList));
        }
        if (part == Part::all || part == Part::reply) {
            const auto json = platform::json::parse(kReply);
            game::StoryLogic::procStageUpdateResponse(
                json ? platform::json::find(*json, "stage_update_response") : nullptr);
        }
    }
    if (part != Part::snapshot && part != Part::request && !game::ZUtil::level_up_guardian_dict.empty())
        state.SkipWithError("the queues were not emptied");
}

// The whole report.
void BM_ProgressReport(benchmark::State& state) { runReport(state, Part::all); }
BENCHMARK(BM_ProgressReport)->Unit(benchmark::kMicrosecond);
// The whole report after a sleep through the writer.
void BM_ProgressReportAfterSleep(benchmark::State& state) { runReport(state, Part::all, Wait::sleeping); }
BENCHMARK(BM_ProgressReportAfterSleep)->Unit(benchmark::kMicrosecond);
// Its parts: the snapshot; the request and its form body; the reply with the save hand-off.
void BM_ProgressReportSnapshot(benchmark::State& state) { runReport(state, Part::snapshot); }
BENCHMARK(BM_ProgressReportSnapshot)->Unit(benchmark::kMicrosecond);
void BM_ProgressReportRequest(benchmark::State& state) { runReport(state, Part::request); }
BENCHMARK(BM_ProgressReportRequest)->Unit(benchmark::kMicrosecond);
void BM_ProgressReportReply(benchmark::State& state) { runReport(state, Part::reply); }
BENCHMARK(BM_ProgressReportReply)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
