// The sample dmon world for screen tests: the dmon and guardian tables and the sample login's player,
// guardians and dmons, read from the local server's data.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "dmons/DmonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerDataSet.h"

namespace testing_support {

inline void loadSampleDmonPlayer(const std::string& dataDir) {
    using nlohmann::json;
    const auto tables = server::readFile(dataDir + "/model/tables/dmon.json");
    const auto guardians = server::readFile(dataDir + "/model/tables/guardian.json");
    const auto login = server::readFile(dataDir + "/auth/Login.json");
    ASSERT_TRUE(tables && guardians && login);
    ASSERT_TRUE(game::DmonDataSet::initModel(json::parse(*tables)));
    ASSERT_TRUE(game::GuardianDataSet::initModel(json::parse(*guardians)));
    const json gameData = json::parse(*login)["login_data"]["game_data"];
    game::PlayerDataSet::setPlayer(gameData["player"]);
    game::GuardianDataSet::setGuardianData(gameData["guardian_data"], false);
    game::DmonDataSet::setLoginDmonData(gameData["dmon_data"]);
}

}  // namespace testing_support
