// The set-up the arena's and the tower's request tests share: the booted game scene against the local
// server, the sample login's player and guardians, the request layer's screens recorded, the server's
// clock, and the waits.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/AnalyticsMessagingService.h"
#include "core/time/TimeControl.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Analytics.h"
#include "platform/Http.h"
#include "player/PlayerDataSet.h"
#include "support/GameSceneDriver.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "GamePaths.h"

namespace game {

// A file of the local server's data folder, empty when it cannot be read.
inline nlohmann::json serverDataJson(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? nlohmann::json::parse(*text) : nlohmann::json();
}

// The guardian types of a party list, in its order.
inline std::vector<std::string> guardianTypesOf(const std::vector<std::shared_ptr<Guardian>>& list) {
    std::vector<std::string> out;
    for (const auto& g : list) out.push_back(g->guardian_type);
    return out;
}

class ArenaLogicTestBase : public testing::Test {
  protected:
    using Names = std::vector<std::string>;

    // Boots the scene and sets the player and guardians of the sample login; login is its game data.
    void bootWithSampleLogin() {
        platform::FrameLoop::setFixedStep(0.25);
        scene = std::make_unique<testing_support::GameSceneDriver>(7);
        ASSERT_TRUE(scene->boot());
        Comm::init(&scene->host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        AnalyticsMessagingService::isServiceInit = true;
        CommUi::toast = [this](const std::string& text) { shown.push_back("toast " + text); };
        CommUi::alert = [this](const std::string& text, bool) { shown.push_back("alert " + text); };
        CommUi::startCommLoading = [this](bool delayed) {
            spinner.push_back(delayed ? "delayed" : "at once");
        };
        CommUi::endCommLoading = [this] { spinner.push_back("end"); };
        login = serverDataJson("auth/Login.json")["login_data"]["game_data"];
        PlayerDataSet::setPlayer(login["player"]);
        GuardianDataSet::setGuardianData(login["guardian_data"], false);
    }
    // The server's clock, held still.
    static void holdServerTime() {
        TimeControl::updateVar = false;
        TimeControl::setServerTime(server::nowSeconds());
    }

    // Until the server has count requests of action and nothing is in flight (60 s at most), then three
    // frames more.
    bool settle(const std::string& action, size_t count) {
        const bool done = testing_support::runUntil(
            [&] { return server.receivedFor(action).size() >= count && platform::Http::inFlight() == 0; },
            60.0);
        platform::FrameLoop::runFrames(3);
        return done;
    }
    static Names events() {
        Names out;
        for (const auto& e : platform::Analytics::events()) out.push_back(e.name);
        return out;
    }

    testing_support::TestServer server;
    std::unique_ptr<testing_support::GameSceneDriver> scene;
    nlohmann::json login;
    Names shown, spinner;
};

}  // namespace game
