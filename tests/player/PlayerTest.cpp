// The player's client-held progress: defaults, stored forms, the progress stamp and saving.
#include "player/Player.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/time/TimeControl.h"
#include "platform/Clock.h"
#include "platform/DataDir.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

constexpr int64_t kPlayerNow = 1'700'000'000;

// Player 1234, the device clock fixed and the server 60 seconds behind it.
class PlayerTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setFixed(kPlayerNow);
        TimeControl::diffServerLocalSecondsVar = 60;
        player_.id = 1234;
    }

    bool saveFileWritten() {
        DataManager::waitForSave();
        return std::filesystem::exists(DataManager::file_setting().path());
    }

    Player player_;
};

TEST_F(PlayerTest, AFreshDeviceHoldsStageOneAndNothingElse) {
    EXPECT_EQ(player_.stage(), 1);
    EXPECT_EQ(player_.gold(), BigDouble::Zero);
    EXPECT_EQ(player_.flask(), BigDouble::Zero);
    EXPECT_EQ(player_.sfg_update_at(), 0);
}

TEST_F(PlayerTest, WritesStoreUnderThePlayerIdAndStampTheServerTime) {
    player_.set_gold(BigDouble(1500.0));
    EXPECT_EQ(DataManager::GetString("1234_player_gold", ""), "1.500000E+003");
    EXPECT_EQ(player_.sfg_update_at(), kPlayerNow - 60);
    EXPECT_EQ(DataManager::GetString("1234_sfg_update_at", ""), "1699999940");

    platform::Clock::advance(5);
    player_.set_flask(BigDouble(2.5, 40));
    EXPECT_EQ(DataManager::GetString("1234_player_flask", ""), "2.5000000000E+040");
    EXPECT_EQ(player_.flask(), BigDouble(2.5, 40));
    EXPECT_EQ(player_.sfg_update_at(), kPlayerNow - 55);

    platform::Clock::advance(5);
    player_.set_stage(480);
    EXPECT_EQ(DataManager::GetInt("1234_player_stage", 0), 480);
    EXPECT_EQ(player_.stage(), 480);
    EXPECT_EQ(player_.sfg_update_at(), kPlayerNow - 50);

    Player other;
    other.id = 99;
    EXPECT_EQ(other.stage(), 1);
    EXPECT_EQ(other.gold(), BigDouble::Zero);
}

TEST_F(PlayerTest, StoredStampTexts) {
    const std::pair<const char*, int64_t> cases[] = {
        {"", 0}, {"abc", 0}, {"12x", 0}, {" 12", 0}, {"1700000000", 1700000000}, {"-5", -5},
        {"9223372036854775807", INT64_MAX}, {"9223372036854775808", 0},
    };
    for (const auto& [text, value] : cases) {
        DataManager::SetString("1234_sfg_update_at", text);
        EXPECT_EQ(player_.sfg_update_at(), value) << text;
    }
}

TEST_F(PlayerTest, UnreadableAmountsReadAsZero) {
    DataManager::SetString("1234_player_gold", "lots");
    platform::LogCapture log;
    EXPECT_EQ(player_.gold(), BigDouble::Zero);
    EXPECT_TRUE(log.contains("unreadable stored amount"));
}

TEST_F(PlayerTest, AStageWriteSavesOnlyOnceTheIdIsReconciled) {
    player_.set_stage(5);
    EXPECT_FALSE(saveFileWritten());
    Player::sfg_processed[1234] = false;
    player_.set_stage(6);
    EXPECT_FALSE(saveFileWritten());
    player_.set_gold(BigDouble(1.0));
    Player::sfg_processed[1234] = true;
    player_.set_gold(BigDouble(2.0));
    EXPECT_FALSE(saveFileWritten());
    player_.set_stage(7);
    EXPECT_TRUE(saveFileWritten());
}

TEST(PlayerDataSetTest, NoPlayerBeforeLogin) {
    EXPECT_EQ(PlayerDataSet::getPlayer(), nullptr);
    PlayerDataSet::player = std::make_shared<Player>();
    EXPECT_EQ(PlayerDataSet::getPlayer(), PlayerDataSet::player);
}

}  // namespace
}  // namespace game

namespace game {

TEST(PlayerDataSetTest, SpeedGrantsAreReplacedOnlyByAList) {
    PlayerDataSet::setGameSpeedData(
        platform::Json::parse(R"({"game_speed_data_list":[{"time_scale":1.5,"end_time_tick":4102444800}]})"), false);
    ASSERT_EQ(PlayerDataSet::game_speed_list.size(), 1u);
    // A reply without the list, or no object at all, keeps the previous grants.
    PlayerDataSet::setGameSpeedData(platform::Json::parse(R"({"other":1})"), false);
    PlayerDataSet::setGameSpeedData(platform::Json(), false);
    ASSERT_EQ(PlayerDataSet::game_speed_list.size(), 1u);
    EXPECT_FLOAT_EQ(PlayerDataSet::game_speed_list[0]->time_scale, 1.5f);
    PlayerDataSet::setGameSpeedData(platform::Json::parse(R"({"game_speed_data_list":[]})"), false);
    EXPECT_TRUE(PlayerDataSet::game_speed_list.empty());
}

}  // namespace game
