// The client's run: settings, scenes, the frame loop and the summary.
#include "Client.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <thread>

#include "AutoPlayer.h"
#include "GamePaths.h"
#include "battle/StageUtil.h"
#include "core/config/LaunchSettings.h"
#include "core/foundation/Log.h"
#include "platform/AssetCatalog.h"
#include "platform/DataDir.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/TextEscape.h"
#include "shell/data/DataManager.h"
#include "shell/start/StartMain.h"

namespace game {
namespace {

constexpr double kFps = 60.0;

// Frames of the fixed step for the given game time; a frame that starts with a request in flight takes no
// time and does not count, so what follows a reply does not depend on how long the reply took. Between
// such frames the thread gives way to the server's.
void runFixedStep(double seconds, const std::function<bool()>& stop) {
    const auto frames = static_cast<int64_t>(std::llround(seconds * kFps));
    for (int64_t counted = 0; counted < frames;) {
        if (stop()) return;
        const bool waiting = platform::Http::inFlight() > 0;
        platform::FrameLoop::step(waiting ? 0.0 : 1.0 / kFps);
        if (waiting)
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        else
            ++counted;
    }
}

}  // namespace

int runClient(const std::vector<std::string>& args, std::ostream& out) {
    std::vector<std::string> errors;
    auto launch = LaunchSettings::parse(args, errors);
    if (launch.help) {
        out << LaunchSettings::usage();
        return 0;
    }
    if (!errors.empty()) {
        for (auto& e : errors) std::fprintf(stderr, "client: %s\n", e.c_str());
        std::fputs(LaunchSettings::usage(), stderr);
        return 2;
    }
    if (launch.dataDir) platform::DataDir::set(*launch.dataDir);
    if (launch.seed) platform::Random::seed(*launch.seed);
    StageUtil::setSeed(launch.seed);
    if (launch.screenWidth) platform::Device::info().screenWidth = *launch.screenWidth;
    if (launch.screenHeight) platform::Device::info().screenHeight = *launch.screenHeight;
    if (launch.safeArea) {
        auto& a = *launch.safeArea;
        platform::Device::info().safeArea = platform::ScreenRect{a[0], a[1], a[2], a[3]};
    }
    for (auto& c : launch.cutouts) platform::Device::info().cutouts.push_back({c[0], c[1], c[2], c[3]});
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);

    StartMain::registerScenes();
    platform::Scenes::loadSingle("Start");
    AutoPlayer player;
    const auto stop = [&] {
        if (launch.autoPlay) player.step();
        return platform::Device::quitRequested();
    };
    if (launch.fixedStep)
        runFixedStep(launch.runSeconds, stop);
    else
        platform::FrameLoop::runWallClock(launch.runSeconds, kFps, stop);

    platform::FrameLoop::quit();
    Log::i("[Client]", "frames", platform::FrameLoop::frameCount(), "seconds",
           platform::FrameLoop::unscaledTime());
    if (launch.autoPlay) {
        // Server texts may hold any byte: the summary is written whole, every control character but its
        // line breaks escaped.
        const auto summary = player.inGame() ? platform::escapeControlChars(player.summary(), true)
                                             : std::string("the game scene was not reached\n");
        out.write(summary.data(), static_cast<std::streamsize>(summary.size()));
        out.flush();
    }
    platform::FrameLoop::reset();
    DataManager::saveAtExit();
    return 0;
}

}  // namespace game
