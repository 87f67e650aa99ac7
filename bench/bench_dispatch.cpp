// Dispatch over the large sample login (300 owned guardians): the automatic party selection for a quest
// of three conditions, the expedition board built with 20 slots, and the deck popup's standby tab.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "ScreenBench.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DispatchDeckPopup.h"
#include "dungeons/DispatchPopup.h"
#include "platform/Json.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"
#include "GamePaths.h"

namespace {

using bench_screens::Screens;
using game::DispatchDataSet;
using game::UIManager;
using platform::Json;
using Type = game::UI::Type;

// Gives the parsed dispatch tables to all three benchmarks, which pass them to initModel and skip
// their run if it returns false.
Json dispatchTables() {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/dispatch.json");
    // With exceptions switched off, a missing file or broken JSON gives a discarded value instead
    // of a throw.
    return Json::parse(in, nullptr, false);
}

// A quest of three conditions: two Patch guardians, one of promotion rank 2, two of four stars or more.
std::shared_ptr<game::DispatchModel> threeConditionQuest() {
    // Raised before each use, so the conditions get ids 901, 902 and 903 while the quest itself
    // keeps 900.
    int id = 900;
    auto dm = std::make_shared<game::DispatchModel>();
    dm->id = 900;
    for (auto [type, value, count] : {std::tuple{"group", 1, 2}, {"rank", 2, 1}, {"grade", 4, 2}}) {
        ++id;
        // The quest stores only condition ids, so the models behind them have to be in this shared
        // dictionary before the party selection runs.
        DispatchDataSet::restrictionModelDic[id] = game::Bean::makeBean<game::DispatchRestrictionModel>(
            Json{{"id", id}, {"type", type}, {"value", value}, {"count", count}});
        dm->restrictionArr.push_back(id);
    }
    return dm;
}

// 20 slots over the sample quests: open, running, finished and collected in turn.
void twentySlots(int64_t now) {
    Json list = Json::array();
    for (int s = 1; s <= 20; ++s) {
        // The test for four comes first, so slot 12 gets 2 and not 0. Over 20 slots this gives
        // five of state 2, five of state 0 and ten of state 1.
        const int state = s % 4 == 0 ? 2 : s % 3 == 0 ? 0 : 1;
        // Odd slots end in the future and even ones a minute ago: slot 3 at now + 1800, slot 4 at
        // now - 60. Every fifth slot has its refresh locked.
        list.push_back({{"slot", s},
                        {"state", state},
                        {"dispatch_id", 100 + s},
                        {"cur_guardian", ""},
                        {"reward_at", s % 2 ? now + 600 * s : now - 60},
                        {"lock_refresh", s % 5 == 0}});
    }
    DispatchDataSet::setDispatch(list);
    DispatchDataSet::setPlayerDispatch(Json{{"level", 3}, {"exp", 400}, {"refresh_at", now + 3600}});
}

void BM_AutoSelectOver300Guardians(benchmark::State& state) {
    Screens screens("bench-dispatch-auto");
    if (!bench_screens::loadLargeSample() || !DispatchDataSet::initModel(dispatchTables())) {
        // SkipWithError only marks the run as failed and does not leave the function, hence the
        // return.
        state.SkipWithError("large sample not loaded");
        return;
    }
    // Set up once, outside the timing. Each pass of autoSelect therefore starts from whatever the
    // pass before it left in the party data.
    DispatchDataSet::initPartyData(threeConditionQuest());
    for (auto _ : state) benchmark::DoNotOptimize(DispatchDataSet::autoSelect());
    state.counters["party"] = static_cast<double>(DispatchDataSet::partyGList.size());
}
BENCHMARK(BM_AutoSelectOver300Guardians)->Unit(benchmark::kMicrosecond);

void BM_BoardWith20Slots(benchmark::State& state) {
    Screens screens("bench-dispatch-board");
    bench_screens::signIn(Json{{"cash", 3000}});
    if (!DispatchDataSet::initModel(dispatchTables())) {
        state.SkipWithError("dispatch tables not loaded");
        return;
    }
    // A fixed time instead of the clock gives the slots the same data in every run. They are
    // filled before the board is loaded.
    twentySlots(1'700'000'000);
    UIManager::load(Type::dispatch);  // makes the board and its rows
    auto* board = testing_support::screenAs<game::DispatchPopup>(Type::dispatch);
    if (!board) {
        state.SkipWithError("board not made");
        return;
    }
    // Only the rebuild of a board that already exists is timed, not its loading.
    for (auto _ : state) board->build(nullptr);
    state.counters["rows"] = static_cast<double>(board->shownRows().size());
}
BENCHMARK(BM_BoardWith20Slots)->Unit(benchmark::kMicrosecond);

void BM_DeckStandbyTabOver300Guardians(benchmark::State& state) {
    Screens screens("bench-dispatch-deck");
    if (!bench_screens::loadLargeSample() || !DispatchDataSet::initModel(dispatchTables())) {
        state.SkipWithError("large sample not loaded");
        return;
    }
    twentySlots(1'700'000'000);
    // Slot 3 has state 0 and quest 103, so the dispatch tables must contain that quest.
    auto slot = DispatchDataSet::getDispatch(3);
    // The party data is prepared for the slot's quest before the popup opens on the same slot.
    DispatchDataSet::initPartyData(DispatchDataSet::getDispatchModel(slot->dispatch_id));
    UIManager::load(Type::dispatch_deck, game::DispatchDeckPopup::makeParam(slot));
    auto* deck = testing_support::screenAs<game::DispatchDeckPopup>(Type::dispatch_deck);
    if (!deck) {
        state.SkipWithError("deck not made");
        return;
    }
    // The same argument each time, so every pass refills one tab and never switches between two.
    for (auto _ : state) deck->changeParty(false);
    state.counters["standby"] = static_cast<double>(deck->standbyList.size());
}
BENCHMARK(BM_DeckStandbyTabOver300Guardians)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
