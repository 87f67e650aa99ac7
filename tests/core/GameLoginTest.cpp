// The game-server login over HTTP and the hand-over of its reply: what reaches the data sets, what is
// kept for the data sets not built yet, and the replies that must change nothing.
#include "core/login/GameLogin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using nlohmann::json;
using platform::FrameLoop;

class GameLoginTest : public testing::Test {
protected:
    void SetUp() override {
        Comm::init(&host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        Lock::start("title");
    }

    bool settle() { return testing_support::settle(host); }

    // A reply as the server sends it: login_data with a player, plus extra login_data members.
    static json reply(json extra = json::object(), json gameData = json::object()) {
        json gd = {{"player", {{"id", 7}, {"name", "Kim"}, {"level", 3}, {"current_guardian_deck", 2}}}};
        gd.update(gameData);
        json ld = {{"game_data", gd}};
        ld.update(extra);
        return {{"login_data", ld}};
    }

    testing_support::TestServer server;
    platform::RoutineHost host;
    platform::LogCapture logs;
    std::vector<std::string> alerts;
};

TEST_F(GameLoginTest, SendsTheGameLoginParametersAndAppliesTheSampleReply) {
    Setting::uid = "device-1";
    Setting::player_id = 1001;
    GameLogin::gameServerLogin();
    ASSERT_TRUE(settle());

    const server::Fields fields = server.lastFields("auth/Login");
    const char* names[] = {"uid",    "version", "platform", "provider", "user_data", "extra1",   "extra2",
                           "extra3", "extra4",  "extra5",   "aid",      "build_type", "player_id"};
    ASSERT_EQ(fields.size(), std::size(names));
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].first, names[i]);
    EXPECT_EQ(fields[0].second, "device-1");
    EXPECT_EQ(fields[12].second, "1001");

    ASSERT_TRUE(PlayerDataSet::player);
    EXPECT_EQ(PlayerDataSet::player->id, 1001);
    EXPECT_EQ(PlayerDataSet::player->name, "Sample");
    EXPECT_EQ(PlayerDataSet::player->level, 12);
    EXPECT_EQ(PlayerDataSet::player->current_guardian_deck, 1);
    EXPECT_EQ(PlayerDataSet::goldBoxLeft, 5);
    EXPECT_EQ(PlayerDataSet::last_save_time, 1699999000);
    EXPECT_EQ(Setting::bannerUrl, "http://127.0.0.1/banner/");
    EXPECT_FALSE(Lock::onLock("title"));
    EXPECT_TRUE(alerts.empty());
    // A data set not built yet keeps its reply object.
    EXPECT_EQ(GameLogin::unhandled.at("MailDataSet.new_mail_exist"), json(true));
    EXPECT_TRUE(logs.contains("MailDataSet.new_mail_exist\tnot handled yet"));
}

TEST_F(GameLoginTest, RepliesThatApplyNothingLeaveTheTitleRaised) {
    const struct {
        const char* name;
        void (*arrange)(testing_support::TestServer&);
    } cases[] = {
        {"no login_data", [](testing_support::TestServer& s) { s.setReply("auth/Login", json{{"other", 1}}); }},
        {"login_data not an object",
         [](testing_support::TestServer& s) { s.setReply("auth/Login", json{{"login_data", 5}}); }},
        {"error status", [](testing_support::TestServer& s) { s.setStatus("auth/Login", 500, R"({"message":"x"})"); }},
        {"body not JSON", [](testing_support::TestServer& s) { s.setRawBody("auth/Login", "<html>"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lock::start("title");
        c.arrange(server);
        GameLogin::gameServerLogin();
        ASSERT_TRUE(settle());
        EXPECT_TRUE(Lock::onLock("title"));
        EXPECT_FALSE(PlayerDataSet::player);
        EXPECT_TRUE(GameLogin::unhandled.empty());
    }
}

TEST_F(GameLoginTest, MissingKeysKeepThePreviousValuesAndAbsentAlwaysStepsStillRun) {
    GameLogin::gameLoginLoaded(reply({{"did_inapp", true},
                                      {"gold_box_left", 9},
                                      {"banner_url", "http://a/"},
                                      {"open_coupon_versions", "1,2"},
                                      {"market_product_view", {{"id", 3}}}}));
    GameLogin::gameLoginLoaded(reply());

    EXPECT_TRUE(PlayerDataSet::didInapp);
    EXPECT_EQ(PlayerDataSet::goldBoxLeft, 9);
    EXPECT_EQ(Setting::bannerUrl, "http://a/");
    // The steps that run without their key are kept with no value; keyed steps are not.
    EXPECT_TRUE(GameLogin::unhandled.at("EtcDataSet.setIsOpenCoupon").is_null());
    EXPECT_TRUE(GameLogin::unhandled.at("MarketDataSet.setNewbieProductView").is_null());
    EXPECT_FALSE(GameLogin::unhandled.contains("StatManager.procAll"));
    EXPECT_TRUE(StatManager::all_processed);
    EXPECT_FALSE(GameLogin::unhandled.contains("MailDataSet.new_mail_exist"));
    EXPECT_FALSE(Lock::onLock("title"));
}

TEST_F(GameLoginTest, ASecondLoginRefillsThePlayerRecord) {
    GameLogin::gameLoginLoaded(reply());
    const auto first = PlayerDataSet::player;
    GameLogin::gameLoginLoaded(reply(json::object(), {{"player", {{"id", 7}, {"name", "Lee"}}}}));
    EXPECT_EQ(PlayerDataSet::player, first);
    EXPECT_EQ(PlayerDataSet::player->name, "Lee");
    EXPECT_EQ(PlayerDataSet::player->level, 3);
}

TEST_F(GameLoginTest, TheWithdrawnReportAndTheDeviceFlagDoNotCarryIntoTheNextLogin) {
    GameLogin::gameLoginLoaded(
        reply({{"deactivated_player", {{"deactivation_at_tick", 1700086400}}}}, {{"is_different_device", true}}));
    ASSERT_TRUE(GameLogin::deactivatedPlayer);
    EXPECT_EQ(GameLogin::deactivatedPlayer->deactivation_at_tick, 1700086400);
    EXPECT_TRUE(GameLogin::is_different_device);

    // After the restore the title logs in again; that reply no longer reports the withdrawal.
    GameLogin::gameLoginLoaded(reply());
    EXPECT_FALSE(GameLogin::deactivatedPlayer);
    EXPECT_FALSE(GameLogin::is_different_device);
}

TEST_F(GameLoginTest, AReplyLackingARecordSkipsTheStepsThatReadIt) {
    json noPlayer = {{"login_data", {{"gold_box_left", 2}, {"game_data", json::object()}}}};
    GameLogin::gameLoginLoaded(noPlayer);

    EXPECT_FALSE(PlayerDataSet::player);
    EXPECT_EQ(PlayerDataSet::goldBoxLeft, 2);
    EXPECT_TRUE(logs.contains("StageAbsentManager.chkLoginSfgUpdateAt\tskipped: no player record"));
    EXPECT_TRUE(logs.contains("GuardianDataSet.getPartyList\tskipped: no player record"));
    EXPECT_TRUE(logs.contains("player\tnull"));
    EXPECT_FALSE(Lock::onLock("title"));
}

TEST_F(GameLoginTest, AnUnreadableValueSkipsOnlyItsStep) {
    const struct {
        const char* name;
        json loginData;
        json gameData;
    } cases[] = {
        {"server_time text", {{"server_time", "soon"}}, json::object()},
        {"gold_box_left object", {{"gold_box_left", {{"n", 1}}}}, json::object()},
        {"player level text", json::object(), {{"player", {{"id", 7}, {"level", "high"}}}}},
        {"deactivated_player not an object", {{"deactivated_player", 3}}, json::object()},
        {"grant not an object", json::object(), {{"game_speed_data", {{"game_speed_data_list", {1}}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lock::start("title");
        PlayerDataSet::didInapp = false;
        json extra = c.loginData;
        extra["did_inapp"] = true;
        GameLogin::gameLoginLoaded(reply(extra, c.gameData));
        EXPECT_TRUE(PlayerDataSet::didInapp);
        EXPECT_FALSE(GameLogin::deactivatedPlayer);
        EXPECT_FALSE(Lock::onLock("title"));
    }
    EXPECT_TRUE(logs.contains("unreadable value, skipped"));
}

TEST_F(GameLoginTest, AStoredPlayerIsNotReplacedByANonObject) {
    GameLogin::gameLoginLoaded(reply());
    GameLogin::gameLoginLoaded(reply(json::object(), {{"player", "Kim"}}));
    ASSERT_TRUE(PlayerDataSet::player);
    EXPECT_EQ(PlayerDataSet::player->name, "Kim");
    EXPECT_EQ(PlayerDataSet::player->id, 7);
}

}  // namespace
}  // namespace game
