// The quest screen opened on 120 quests (40 daily, 30 weekly, 20 monthly, 30 event): the first opening,
// which makes the rows of the daily tab, and a reopening that reuses them.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"

#include "hub/QuestDataSet.h"
#include "hub/QuestUI.h"
#include "shell/ui/UIManager.h"

namespace {

using game::UI;
using game::UIManager;
using nlohmann::json;

// Every screen made, the player signed in and the quest list stored.
struct QuestCanvas : bench_screens::Screens {
    // The base class is constructed first, so the screens exist before the sign-in and the quest
    // list.
    QuestCanvas() : Screens("bench-quest", bench_screens::Canvas::Made::every) {
        bench_screens::signIn({{"cash", 12345}});
        json list = json::array();
        // Adds n quests with ids from `from` up to from + n - 1. The four calls use 1-40, 101-130,
        // 201-220 and 301-330, so no id occurs twice.
        auto add = [&](int from, int n, const char* cycle, bool event) {
            // The ids spread the quests over different states: quest 1 stands at 1 of 2, quest 2
            // has reached 2 of 2 without being marked done, and quest 5 is marked done.
            for (int id = from; id < from + n; ++id)
                list.push_back({{"quest_id", id}, {"body", "quest " + std::to_string(id)}, {"count", id % 3},
                                {"max_count", 2}, {"is_done", id % 5 == 0}, {"is_event", event}, {"cycle_type", cycle},
                                {"reward", {{"reward_type", "cash"}, {"count", 10}, {"piece_id", 0}}}});
        };
        add(1, 40, "daily", false);
        add(101, 30, "weekly", false);
        add(201, 20, "monthly", false);
        // Event quests have the daily cycle as well; is_event is what tells them from the first
        // 40.
        add(301, 30, "daily", true);
        game::QuestDataSet::setQuestList(&list);
    }
};

// Gives null when the screen is missing or of another type, so callers test the result.
game::QuestUI* questScreen() { return dynamic_cast<game::QuestUI*>(UIManager::getUI(UI::Type::quest)); }

void BM_OpenQuestScreenFirstTime(benchmark::State& state) {
    QuestCanvas canvas;
    auto* ui = questScreen();
    if (!ui) {
        state.SkipWithError("no quest screen");
        return;
    }
    for (auto _ : state) {
        UIManager::load(UI::Type::quest);
        state.PauseTiming();
        // Puts back the state before a first opening, outside the measured time: the screen is
        // closed, the row objects are destroyed, and the dictionary is emptied so that it keeps no
        // pointers to them. Without this the next load would find rows to reuse.
        UIManager::unload(UI::Type::quest);
        for (auto& [id, slot] : ui->curSlotDict) slot->gameObject()->destroy();
        ui->curSlotDict.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenQuestScreenFirstTime)->Unit(benchmark::kMillisecond);

void BM_ReopenQuestScreen(benchmark::State& state) {
    QuestCanvas canvas;
    // This untimed opening makes the rows, so even the first timed load is a reopening.
    UIManager::load(UI::Type::quest);
    UIManager::unload(UI::Type::quest);
    for (auto _ : state) {
        UIManager::load(UI::Type::quest);
        state.PauseTiming();
        // Only the load is timed; closing the screen again falls in the pause.
        UIManager::unload(UI::Type::quest);
        state.ResumeTiming();
    }
    // Read after the last unload, as the rows stay in the dictionary while the screen is closed.
    if (auto* ui = questScreen()) state.counters["rows"] = static_cast<double>(ui->curSlotDict.size());
}
BENCHMARK(BM_ReopenQuestScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
