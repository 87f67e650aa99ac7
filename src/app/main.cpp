// The client executable: reads its settings, opens the first scene and runs the frame loop headless
// on the wall clock for a bounded time; with --auto-play a headless player enters the game and the run
// ends with a short summary.
#include <cstdio>
#include <string>
#include <vector>

#include "AutoPlayer.h"
#include "battle/StageUtil.h"
#include "core/config/LaunchSettings.h"
#include "core/foundation/Log.h"
#include "platform/AssetCatalog.h"
#include "platform/DataDir.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/HeapPages.h"
#include "shell/data/DataManager.h"
#include "shell/start/StartMain.h"
#include "GamePaths.h"

int main(int argc, char** argv) {
    platform::useLargeHeapPages(argv);
    std::vector<std::string> args(argv + 1, argv + argc);
    std::vector<std::string> errors;
    auto launch = game::LaunchSettings::parse(args, errors);
    if (launch.help) {
        std::fputs(game::LaunchSettings::usage(), stdout);
        return 0;
    }
    if (!errors.empty()) {
        for (auto& e : errors) std::fprintf(stderr, "client: %s\n", e.c_str());
        std::fputs(game::LaunchSettings::usage(), stderr);
        return 2;
    }
    if (launch.dataDir) platform::DataDir::set(*launch.dataDir);
    if (launch.seed) platform::Random::seed(*launch.seed);
    game::StageUtil::setSeed(launch.seed);
    if (launch.screenWidth) platform::Device::info().screenWidth = *launch.screenWidth;
    if (launch.screenHeight) platform::Device::info().screenHeight = *launch.screenHeight;
    if (launch.safeArea) {
        auto& a = *launch.safeArea;
        platform::Device::info().safeArea = platform::ScreenRect{a[0], a[1], a[2], a[3]};
    }
    for (auto& c : launch.cutouts) platform::Device::info().cutouts.push_back({c[0], c[1], c[2], c[3]});
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);

    game::StartMain::registerScenes();
    platform::Scenes::loadSingle("Start");
    game::AutoPlayer player;
    platform::FrameLoop::runWallClock(launch.runSeconds, 60.0, [&] {
        if (launch.autoPlay) player.step();
        return platform::Device::quitRequested();
    });

    platform::FrameLoop::quit();
    game::Log::i("[Client]", "frames", platform::FrameLoop::frameCount(), "seconds",
                 platform::FrameLoop::unscaledTime());
    if (launch.autoPlay) {
        if (player.inGame())
            std::fputs(player.summary().c_str(), stdout);
        else
            std::fputs("the game scene was not reached\n", stdout);
    }
    platform::FrameLoop::reset();
    game::DataManager::saveAtExit();
    return 0;
}
