// The main screen's per-frame work: the stage skill display while the skill cools down and the ticker
// while a text moves, with the heap allocations counted.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

#include <nlohmann/json.hpp>

#include "hub/EtcDataSet.h"
#include "hub/MainUI.h"
#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "platform/ui/Layout.h"
#include "player/PlayerDataSet.h"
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

struct Canvas {
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> root;
    Canvas() {
        platform::setLogEcho(false);
        platform::FrameLoop::setFixedStep(1.0 / 60);
        platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
        root = platform::ui::Layout::instantiate("ui/test/ui_canvas");
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        UIManager::init(&host, root.get());
        UIManager::initAllUI(&host);
        game::PlayerDataSet::setPlayer(nlohmann::json{{"id", 1}, {"level", 99}});
        game::GameView::fixedCanvasWidth = 720;
    }
    ~Canvas() {
        UIManager::reset();
        platform::resetAll();
    }
};

void BM_MainScreenFrameWhileATextMoves(benchmark::State& state) {
    Canvas canvas;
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

}  // namespace

BENCHMARK_MAIN();
