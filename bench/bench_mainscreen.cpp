// The main screen's per-frame work: the stage skill display while the skill cools down and the ticker
// while a text moves, with the heap allocations counted; and the resource bar's world-map layout that
// every tab change builds, kept and entered from another layout.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"

#include "hub/EtcDataSet.h"
#include "hub/MainUI.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceBarUI.h"
#include "shell/game/GameMain.h"
#include "shell/start/GameView.h"
#include "shell/ui/UIManager.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Every heap allocation of the process is counted. Kept out of line so that the compiler does not pair
// an inlined new with free.
[[gnu::noinline]] void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
[[gnu::noinline]] void operator delete(void* p) noexcept { std::free(p); }
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using game::UI;
using game::UIManager;

// Every screen made, the player signed in, on the reference canvas width.
struct MainScreenCanvas : bench_screens::Screens {
    MainScreenCanvas() : Screens("bench-mainscreen", bench_screens::Canvas::Made::every) {
        bench_screens::signIn();
        game::GameView::fixedCanvasWidth = 720;
    }
};

void BM_MainScreenFrameWhileATextMoves(benchmark::State& state) {
    MainScreenCanvas canvas;
    const nlohmann::json list = nlohmann::json::array(
        {{{"type", "Normal"}, {"body", "Maintenance on Thursday at 04:00, the servers stay closed for two hours."}}});
    game::EtcDataSet::setNoticeList(&list);
    UIManager::load(UI::Type::main);
    platform::FrameLoop::runFrames(1);
    auto* ui = dynamic_cast<game::MainUI*>(UIManager::getUI(UI::Type::main));
    if (!ui) {
        state.SkipWithError("no main screen");
        return;
    }
    // A scene root whose stage skill cools down for 20 more seconds.
    auto sceneObj = platform::GameObject::create("Game");
    game::GameMain::instance = sceneObj->addComponent<game::GameMain>();
    game::GameMain::abs_time = 0;
    game::GameMain::active_skill_enable_at = 20;
    // Past the request: the first text is on the ticker and measured.
    ui->isNoticeRequest = false;
    ui->noticeRequestEndCb();
    ui->updateNotice();
    const float start = ui->curNoticePos;

    long allocations = 0, frames = 0;
    for (auto _ : state) {
        if (ui->curNoticePos + game::MainUI::NOTICE_SCROLL_SPEED >= ui->maxNoticeScroll) {
            state.PauseTiming();
            ui->curNoticePos = start;
            state.ResumeTiming();
        }
        const long before = gAllocations.load(std::memory_order_relaxed);
        ui->updateStageSkill();
        ui->updateNotice();
        allocations += gAllocations.load(std::memory_order_relaxed) - before;
        ++frames;
    }
    state.counters["allocations_per_frame"] = frames ? static_cast<double>(allocations) / frames : 0;
    game::GameMain::instance = nullptr;
}
BENCHMARK(BM_MainScreenFrameWhileATextMoves)->Unit(benchmark::kNanosecond);

// The four amounts in the formats of the bar, none of them trivially short.
void fillAmounts() {
    auto& p = *game::PlayerDataSet::player;
    p.cash = 1234567;
    p.dragon_gem = game::BigDouble(9876543.0);
    p.set_flask(game::BigDouble(2.5e12));
    p.set_gold(game::BigDouble(7.25e21));
}

// On the client's canvas, whose resource bar has its slots: the bar already on the world-map layout
// (the four amounts rewritten), or back from a dungeon screen's layout (the slots switched too).
void buildBase(benchmark::State& state, bool fromAnotherLayout) {
    bench_screens::Screens screens("bench-mainscreen", bench_screens::Canvas::Made::every,
                                   bench_screens::Canvas::Root::client);
    bench_screens::signIn();
    UIManager::load(UI::Type::main);
    platform::FrameLoop::runFrames(1);
    auto* ui = dynamic_cast<game::MainUI*>(UIManager::getUI(UI::Type::main));
    auto* bar = game::ResourceBarUI::instance();
    if (!ui || !bar || !bar->isSlotShown(game::Reward::Type::gold)) {
        state.SkipWithError("no main screen or no resource bar with its slots");
        return;
    }
    fillAmounts();
    for (auto _ : state) {
        if (fromAnotherLayout) {
            state.PauseTiming();
            bar->buildDungeon();
            state.ResumeTiming();
        }
        ui->buildBase();
    }
    if (!bar->isSlotShown(game::Reward::Type::gold) || bar->isSlotShown(game::Reward::Type::feather))
        state.SkipWithError("the bar does not show the world-map slots");
    if (bar->amountText(game::Reward::Type::cash) != "1,234,567")
        state.SkipWithError("the amounts were not written");
}

void BM_MainScreenBuildBase(benchmark::State& state) { buildBase(state, false); }
BENCHMARK(BM_MainScreenBuildBase)->Unit(benchmark::kNanosecond);
void BM_MainScreenBuildBaseFromAnotherLayout(benchmark::State& state) { buildBase(state, true); }
BENCHMARK(BM_MainScreenBuildBaseFromAnotherLayout)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
