// The sample player's guardians and clothes as the login leaves them, read from the local server's
// data files: for the clothes tests of this folder.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "GameServer.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerDataSet.h"
#include "recruit/GuardianClothesDataSet.h"

namespace game::clothes_sample {

inline nlohmann::json readSample(const std::string& path) {
    auto text = server::readFile(server::GameServer::defaultDataDir() + "/" + path);
    return text ? nlohmann::json::parse(*text) : nlohmann::json::object();
}

// The player, the guardian and clothes tables, the guardians and the owned clothes; false when a
// table did not load.
inline bool loadSample() {
    const auto game = readSample("auth/Login.json")["login_data"]["game_data"];
    PlayerDataSet::setPlayer(game["player"]);
    if (!GuardianDataSet::initModel(readSample("model/tables/guardian.json"))) return false;
    if (!GuardianClothesDataSet::initModel(readSample("model/tables/guardian_clothes.json"))) return false;
    GuardianDataSet::setGuardianData(game["guardian_data"], false);
    GuardianClothesDataSet::setLoginData(game["guardian_clothes_data"]);
    return true;
}

}  // namespace game::clothes_sample
