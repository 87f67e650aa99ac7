// The set-up of the screen benchmarks: a data folder of the program's own, the screen manager on the
// test canvas with the real layouts, and a signed-in player.
#pragma once

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "guardians/data/GuardianDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Routine.h"
#include "platform/ui/Layout.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/UIManager.h"
#include "support/TempDataFolder.h"
#include "GamePaths.h"

namespace bench_screens {

// The log stays quiet unless BENCH_LOG is set.
inline void quietLog() { platform::setLogEcho(std::getenv("BENCH_LOG") != nullptr); }

// The screen manager on a canvas, on the fixed step of the tests: the small test canvas, or the
// client's own, whose widgets (the resource bar among them) have their real layouts. With every
// screen made, as the client has them after start-up; else each is made when first opened.
struct Canvas {
    enum class Made { onDemand, every };
    enum class Root { test, client };

    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> root;

    explicit Canvas(Made made = Made::onDemand, Root layout = Root::test) {
        quietLog();
        platform::FrameLoop::setFixedStep(1.0 / 60);
        if (layout == Root::test) {
            platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
            root = platform::ui::Layout::instantiate("ui/test/ui_canvas");
            platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        } else {
            platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
            root = platform::ui::Layout::instantiate("ui/UI/UICanvas");
        }
        game::UIManager::init(&host, root.get());
        if (made == Made::every) game::UIManager::initAllUI(&host);
    }
    // The screens go before the canvas and the routine host they live on.
    ~Canvas() { game::UIManager::reset(); }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
};

// The player of the screen benchmarks: id 1 at level 99, with the given fields on top.
inline void signIn(const nlohmann::json& fields = nlohmann::json::object()) {
    nlohmann::json player = {{"id", 1}, {"level", 99}};
    player.update(fields);
    game::PlayerDataSet::setPlayer(player);
}

// The large sample: its tables and the login's player with 300 owned guardians, as the server holds them.
inline bool loadLargeSample() {
    auto read = [](const std::string& path) {
        std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
        return nlohmann::json::parse(in, nullptr, false);
    };
    if (!game::GuardianDataSet::initModel(read("model/tables/guardian.large.json"))) return false;
    const auto doc = read("auth/Login.large.json");
    const auto& game = doc["login_data"]["game_data"];
    game::PlayerDataSet::setPlayer(game["player"]);
    game::GuardianDataSet::setGuardianData(game["guardian_data"], false);
    return game::GuardianDataSet::getGuardianList().size() == 300;
}

// A data folder named after the program (removed at the end) with the canvas on it; every
// process-wide state is cleared on the way in and out.
struct Screens {
    testing_support::TempDataFolder folder;
    Canvas canvas;

    explicit Screens(const std::string& name, Canvas::Made made = Canvas::Made::onDemand,
                     Canvas::Root layout = Canvas::Root::test)
        : folder(name), canvas(made, layout) {}
};

}  // namespace bench_screens
