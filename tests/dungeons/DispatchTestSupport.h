// Shared set-up of the dispatch tests: the local server's sample tables, guardians and dispatch data
// loaded into the client at the sample login's own time.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "EtcActions.h"
#include "GameServer.h"
#include "core/platform/PluginControl.h"
#include "core/time/TimeControl.h"
#include "dungeons/DispatchDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "GamePaths.h"

namespace game::dispatch_test {

using Names = std::vector<std::string>;
constexpr int64_t kDispatchLoginTime = 1'700'000'000;  // "server_time" of the sample login

inline nlohmann::json serverData(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

inline const nlohmann::json& sampleGame() {
    static const nlohmann::json game = serverData("auth/Login.json")["login_data"]["game_data"];
    return game;
}

// The analytics started on their own object, kept in holder, and their first answers waited for (call
// under ASSERT_NO_FATAL_FAILURE).
inline void startTracking(std::shared_ptr<platform::GameObject>& holder) {
    holder = platform::GameObject::create("StartMain");
    PluginControl::init(holder->addComponent<platform::Component>());
    ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
}

// The clocks at the sample login's time.
inline void atLoginTime() {
    platform::Clock::setFixed(static_cast<double>(kDispatchLoginTime));
    TimeControl::setServerTime(kDispatchLoginTime);
}

// The game data of the server's login reply, as of now.
inline nlohmann::json gameNow(const server::GameServer& gameServer) {
    const auto reply = server::loginReply(gameServer, "auth/Login.json");
    return nlohmann::json::parse(reply.body)["login_data"]["game_data"];
}

// Guardian and dispatch tables, the sample player and guardians; with login also its "dispatch_data"
// (of the given game data, else of the file at its own time).
inline void loadDispatchSample(bool login = true, const nlohmann::json* game = nullptr) {
    ASSERT_TRUE(GuardianDataSet::initModel(serverData("model/tables/guardian.json")));
    ASSERT_TRUE(DispatchDataSet::initModel(serverData("model/tables/dispatch.json")));
    PlayerDataSet::setPlayer(sampleGame()["player"]);
    GuardianDataSet::setGuardianList(sampleGame()["guardian_data"]["guardian_list"], false);
    if (login) DispatchDataSet::setLoginDispatchData((game ? *game : sampleGame())["dispatch_data"]);
}

inline Names types(const std::vector<std::shared_ptr<Guardian>>& list) {
    Names out;
    for (const auto& g : list) out.push_back(g->guardian_type);
    return out;
}

}  // namespace game::dispatch_test
