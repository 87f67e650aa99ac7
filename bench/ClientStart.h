// Starts the whole client over a data folder against a server and steps it on the fixed-step frame loop.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "AutoPlayer.h"
#include "support/DataFolder.h"
#include "core/config/LaunchSettings.h"
#include "platform/AssetCatalog.h"
#include "platform/DataDir.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "shell/data/DataManager.h"
#include "shell/start/StartMain.h"
#include "GamePaths.h"

namespace bench_support {

// Whether a client was started since the last stopClient.
inline bool& clientRunning() {
    static bool running = false;
    return running;
}

// A fresh process state over dataDir, the start scene loaded; the player drives it from here.
inline void startClient(const std::filesystem::path& dataDir, const std::string& gameUrl,
                        const std::string& serviceUrl) {
    platform::resetAll();
    platform::setLogEcho(false);
    platform::DataDir::set(dataDir);
    std::vector<std::string> errors;
    game::LaunchSettings::parse({"--game-url", gameUrl, "--gateway-url", serviceUrl}, errors);
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    game::StartMain::registerScenes();
    platform::Scenes::loadSingle("Start");
    clientRunning() = true;
}

// Ends the client as the end of the process does (the exit save), then stops the writers: nothing
// writes into the data folder afterwards, so it may be removed.
inline void stopClient() {
    // Without a client there is no exit save: it would write into the default data folder.
    if (std::exchange(clientRunning(), false)) game::DataManager::saveAtExit();
    testing_support::stopWriters();
}

// Steps player and frame loop until done holds; false when wallLimit passes first.
inline bool stepUntil(game::AutoPlayer& player, const std::function<bool()>& done,
                      std::chrono::steady_clock::duration wallLimit) {
    const auto wallEnd = std::chrono::steady_clock::now() + wallLimit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > wallEnd) return false;
        player.step();
        platform::FrameLoop::step(1.0 / 60.0);
        std::this_thread::yield();
    }
    return true;
}

}  // namespace bench_support
