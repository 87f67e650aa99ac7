// The once-per-run reconciliation of the client-held progress, guardian and miner levels with the
// server's copy, per player id.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/login/GameLogin.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "platform/Clock.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

using nlohmann::json;

constexpr int64_t kNow = 1'700'000'000;

json big(double significand, int exponent) { return {{"significand", significand}, {"exponent", exponent}}; }

class ReconcileTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setFixed(kNow);
        TimeControl::diffServerLocalSecondsVar = 0;
    }

    // The device of player 7: stage 500, gold 9000, flask 700, stored stamp and last sent stamp.
    static void device(int64_t stored, int64_t lastSent, int id = 7) {
        const std::string p = std::to_string(id);
        DataManager::SetInt(p + "_player_stage", 500);
        DataManager::SetString(p + "_player_gold", "9.000000E+003");
        DataManager::SetString(p + "_player_flask", "7.000000E+002");
        DataManager::SetString(p + "_sfg_update_at", std::to_string(stored));
        DataManager::SetString(p + "_last_sent_time", std::to_string(lastSent));
    }

    static json serverPlayer(int64_t stamp, int id = 7) {
        return {{"id", id},          {"name", "P"},          {"cash", 10},
                {"stage", 480},      {"gold", big(1.5, 3)},  {"flask", big(2.0, 2)},
                {"sfg_update_at", stamp}};
    }
};

TEST_F(ReconcileTest, FirstFillKeepsOrTakesByDeviceAndStamps) {
    struct Case {
        const char* what;
        bool differentDevice;
        int64_t stored, lastSent, server;
        bool keeps;
    } cases[] = {
        {"same device, server not newer", false, 1005, 1000, 1000, true},
        {"server newer than the stored stamp", false, 1005, 1000, 1006, false},
        {"all three equal", false, 1000, 1000, 1000, true},
        {"last sent below the server stamp", false, 1005, 999, 1000, false},
        {"another device", true, 1005, 1000, 1000, false},
        {"no server stamp", false, 1005, 1000, 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Player::reset();
        PlayerDataSet::player.reset();
        device(c.stored, c.lastSent);
        GameLogin::is_different_device = c.differentDevice;
        json obj = serverPlayer(c.server);
        if (c.server == 0) obj.erase("sfg_update_at");
        PlayerDataSet::setPlayer(obj);
        const auto& p = *PlayerDataSet::player;
        EXPECT_EQ(p.stage(), c.keeps ? 500 : 480);
        EXPECT_EQ(p.gold(), BigDouble(c.keeps ? 9000.0 : 1500.0));
        EXPECT_EQ(p.flask(), BigDouble(c.keeps ? 700.0 : 200.0));
        EXPECT_EQ(p.sfg_update_at(), c.keeps ? c.stored : c.server);
        EXPECT_EQ(Player::last_sfg_update_at[7], c.stored);
        EXPECT_EQ(Player::sfg_update_at_server[7], c.server);
        EXPECT_TRUE(Player::sfg_processed[7]);
    }
}

}  // namespace
}  // namespace game
