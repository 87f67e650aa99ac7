// Shared set-up of the guardian screen tests: the local server's sample tables and login guardians
// loaded into the client, the toasts shown, and the request fields of an action.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "guardians/data/GuardianDataSet.h"
#include "player/ContentOpenModel.h"
#include "inventions/InventionDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/TestServer.h"
#include "GamePaths.h"

namespace game::guardian_screens {

using Names = std::vector<std::string>;

inline nlohmann::json readServerData(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// The sample tables and the login's player and guardians, as the server holds them; editTables may
// change the tables before the client reads them.
inline void loadSample(const std::function<void(nlohmann::json&)>& editTables = {}) {
    auto tables = readServerData("model/tables/guardian.json");
    if (editTables) editTables(tables);
    ASSERT_TRUE(GuardianDataSet::initModel(tables));
    const auto login = readServerData("auth/Login.json");
    const auto& game = login["login_data"]["game_data"];
    PlayerDataSet::setPlayer(game["player"]);
    GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
}

// The invention slots' two checks: the continue content locked below player level 99, slot 1 open from
// rank 2 and slot 2 from rank 5. Returns the content rule (its limit_value 0 lifts the lock).
inline std::shared_ptr<ContentOpenModel> lockedInventionSlots() {
    auto rule = std::make_shared<ContentOpenModel>();
    rule->limit_type = ContentOpenModel::LimitType::LEVEL;
    rule->limit_value = 99;
    PlayerDataSet::contentOpenModelDic[ContentOpenModel::ContentType::CONTINUE] = rule;
    auto constants = std::make_shared<InventionConstModel>();
    constants->unlock_rank1 = 2;
    constants->unlock_rank2 = 5;
    InventionDataSet::invention_const_model = constants;
    return rule;
}

// The texts of the toasts on screen, oldest first, each with its wrapped lines joined again.
inline Names toasts() { return testing_support::toastTexts(); }

inline Names fields(const testing_support::TestServer& server, const std::string& action) {
    Names out;
    for (const auto& [n, v] : server.lastFields(action)) out.push_back(n + "=" + v);
    return out;
}

}  // namespace game::guardian_screens
