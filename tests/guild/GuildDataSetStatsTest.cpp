// The guild level and welfare buffs reaching the stat model: from the login, the progress report and the
// guild information; leaving the guild empties the buffs, breaking it up keeps them.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/login/GameLogin.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "platform/Json.h"
#include "player/PlayerDataSet.h"
#include "player/StoryLogic.h"
#include "stats/StatManager.h"
#include "support/ScreenCanvas.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;

// Level 1 and 3 raise damage (25 % and 20 %), level 2 health (10 %). Welfare 1 is damage growth at 1.25 for
// all guardians; welfare 2 gives nothing (attack).
class GuildDataSetStatsTest : public testing::Test {
  protected:
    // Connects the canvas to the local test server and loads a small table whose numbers the
    // expected factors are worked out from.
    void SetUp() override {
        canvas = testing_support::openScreenCanvas(host, server.baseUrl());
        ASSERT_TRUE(canvas);
        // Alerts and toasts go into one list, so a single emptiness check covers both.
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        // Damage rows multiply rather than add: level 3 gives 1.25 x 1.2 = 1.5, not 1.45. A
        // welfare row starts at 100 % on level 1 and grows by effect_inc_rate per further level.
        ASSERT_TRUE(GuildDataSet::initModel(platform::Json::parse(R"({"guild_model_set": {
            "guildboss_level_model_list": [
                {"level": 1, "buf_type": "Inc Damage", "buf_value": 25},
                {"level": 2, "buf_type": "Inc Health", "buf_value": 10},
                {"level": 3, "buf_type": "Inc Damage", "buf_value": 20}],
            "guild_welfare_model_list": [
                {"id": 1, "max_level": 10, "target": "All", "effect_inc_rate": 1.25,
                 "effect_type": "inc_damage"},
                {"id": 2, "max_level": 10, "target": "All", "effect_inc_rate": 2,
                 "effect_type": "attack"}]}})")));
        // Counts refreshes; the callback holds this, so TearDown removes it under the same key,
        // owner and name.
        Updater::addCallbackNoParam(Updater::CallbackKey::guild_welfare_refresh, this, "t", [this] { ++refreshes; });
    }
    void TearDown() override { Updater::removeCallbackNoParam(Updater::CallbackKey::guild_welfare_refresh, this, "t"); }

    // Runs the host's routines until a request and its reply are through; replies must be set
    // before the request is made.
    bool settle() { return testing_support::settle(host); }

    // A stat of a guild source for all guardians as a factor; 0 when the source does not hold it.
    static double levelStat(Stat s) { return sourceStat(StatManager::guild_stat_data.get(), s); }
    static double welfareStat(Stat s) { return sourceStat(StatManager::guild_welfare_stat_data.get(), s); }
    // A missing source and a missing stat both read 0. A stat that is held without effect reads 1,
    // so the tests can tell an emptied source from a zero bonus.
    static double sourceStat(const StatData* sd, Stat s) {
        if (!sd) return 0;
        const BigDouble* v = sd->all_stat_enum_dict.find(s);
        return v ? static_cast<double>(*v) : 0;
    }

    // update() replaces whole top-level keys, so an extra "game_data" would drop the player given
    // here instead of merging with it.
    static json login(json extra) {
        json ld = {{"game_data", {{"player", {{"id", 7}, {"name", "Kim"}, {"level", 3}}}}}};
        ld.update(extra);
        return {{"login_data", ld}};
    }
    // Only the level of welfare 1 varies. Welfare 2 stays at level 4, so lists have two entries
    // while the damage comes from the first alone.
    static json welfare(int level1) {
        return json::array({{{"guild_id", 5}, {"welfare_id", 1}, {"level", level1}},
                            {{"guild_id", 5}, {"welfare_id", 2}, {"level", 4}}});
    }
    // guildId goes only into the player's record; the guild itself keeps id 5. That allows a reply
    // which describes a guild the player's record does not point to.
    static json info(int guildId, int level, bool withWelfare) {
        json r = {{"guild", {{"id", 5}, {"level", level}, {"master_id", 7}}},
                  {"player_guild", {{"guild_id", guildId}, {"player_id", 7}, {"grade", 3}}}};
        if (withWelfare) r["guild_welfare_list"] = welfare(3);
        return {{"guild_info_response", r}};
    }

    // Members are destroyed in reverse order, so the canvas handle is released before the host,
    // and the host before the server.
    testing_support::TestServer server;
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    std::vector<std::string> alerts;
    int refreshes = 0;
};

TEST_F(GuildDataSetStatsTest, TheLoginHandsOverLevelBuffsAndMembership) {
    GameLogin::gameLoginLoaded(login({{"guild_level", 3}, {"guild_welfare_list", welfare(2)}, {"is_in_guild", 1}}));
    // Every row up to the guild's level counts, so level 3 brings in the damage of rows 1 and 3
    // and the health of row 2.
    EXPECT_NEAR(levelStat(Stat::inc_damage), 1.25 * 1.2, 1e-6);
    EXPECT_NEAR(levelStat(Stat::inc_health), 1.1, 1e-6);
    EXPECT_NEAR(welfareStat(Stat::inc_damage), 2.25, 1e-9) << "1 + 125 %";
    EXPECT_EQ(GuildDataSet::getGuildWelfareList().size(), 2u);
    EXPECT_EQ(GuildDataSet::login_in_guild, 1);

    // A player in no guild: level 0 and no buffs leave both sources empty.
    GameLogin::gameLoginLoaded(login({{"guild_level", 0}, {"guild_welfare_list", json::array()}, {"is_in_guild", 0}}));
    EXPECT_EQ(levelStat(Stat::inc_damage), 0);
    EXPECT_EQ(levelStat(Stat::inc_health), 0);
    EXPECT_EQ(welfareStat(Stat::inc_damage), 0);
    EXPECT_EQ(GuildDataSet::login_in_guild, 0);
}

TEST_F(GuildDataSetStatsTest, TheProgressReportHandsOverLevelAndBuffsWhenSent) {
    // Level 2 takes rows 1 and 2: damage stays at 1.25 without row 3, and health is 1.1.
    StoryLogic::procStageUpdateResponse(platform::Json(json{{"guild_level", 2}, {"guild_welfare_list", welfare(1)}}));
    EXPECT_NEAR(levelStat(Stat::inc_damage), 1.25, 1e-6);
    EXPECT_NEAR(levelStat(Stat::inc_health), 1.1, 1e-6);
    EXPECT_NEAR(welfareStat(Stat::inc_damage), 2, 1e-9) << "1 + 100 %";
    EXPECT_EQ(refreshes, 1);

    // Without a welfare list the buffs stay; the level goes by the report.
    StoryLogic::procStageUpdateResponse(platform::Json(json{{"guild_level", 1}}));
    EXPECT_NEAR(levelStat(Stat::inc_damage), 1.25, 1e-6);
    EXPECT_EQ(levelStat(Stat::inc_health), 0);
    EXPECT_NEAR(welfareStat(Stat::inc_damage), 2, 1e-9);
    EXPECT_EQ(refreshes, 1);
}

TEST_F(GuildDataSetStatsTest, TheGuildInformationHandsOverTheGuildsLevelOnlyWithAGuildId) {
    struct Case {
        const char* name;
        int guildId, level;
        double damage;
    };
    // The cases share one data set, so order matters: the record without guild id comes after a
    // guild with damage 1.25 and must clear it. Level 40 takes all three rows and nothing more.
    const Case cases[] = {
        {"in the guild at level 3", 5, 3, 1.25 * 1.2},
        {"in the guild at level 1", 5, 1, 1.25},
        {"a record without guild id", 0, 3, 0},
        {"level past the table", 5, 40, 1.25 * 1.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        server.setReply("guild/GuildInfo", info(c.guildId, c.level, true));
        // The callback holds this local by reference, so settle has to finish the request within
        // the same pass of the loop.
        bool done = false;
        GuildLogic::reqGuildInfo([&done] { done = true; });
        ASSERT_TRUE(settle());
        EXPECT_TRUE(done);
        EXPECT_NEAR(levelStat(Stat::inc_damage), c.damage, 1e-6);
        // Welfare level 3 is 100 x 1.25 x 1.25 = 156.25 %. It applies in every case, even where
        // the missing guild id empties the level buffs.
        EXPECT_NEAR(welfareStat(Stat::inc_damage), 2.5625, 1e-9) << "1 + 156.25 %";
    }
}

TEST_F(GuildDataSetStatsTest, LeavingEmptiesTheBuffsBreakingUpKeepsThem) {
    server.setReply("guild/GuildInfo", info(5, 3, true));
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_NEAR(welfareStat(Stat::inc_damage), 2.5625, 1e-9);

    // This reply and the one for leaving carry the same player record, so the different outcome
    // for the buffs comes from the request made, not from the data received.
    server.setReply("guild/GuildBreak",
                    json{{"guild_break_response", {{"player_guild", {{"guild_id", 0}, {"player_id", 7}}}}}});
    GuildLogic::reqGuildBreak();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(GuildDataSet::getCurGuild());
    EXPECT_EQ(GuildDataSet::getGuildWelfareList().size(), 2u);
    EXPECT_NEAR(welfareStat(Stat::inc_damage), 2.5625, 1e-9) << "a break-up keeps the buffs";

    // The break-up left no current guild, so the information is fetched again to give the exit the
    // same starting point.
    server.setReply("guild/GuildInfo", info(5, 3, true));
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    server.setReply("guild/GuildExit",
                    json{{"guild_exit_response", {{"player_guild", {{"guild_id", 0}, {"player_id", 7}}}}}});
    GuildLogic::reqGuildExit();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(GuildDataSet::getCurGuild());
    EXPECT_TRUE(GuildDataSet::getGuildWelfareList().empty());
    EXPECT_EQ(welfareStat(Stat::inc_damage), 0) << "leaving empties the buffs";
    EXPECT_TRUE(alerts.empty());
}

// Levels of 2^31-1 from the login and the progress report count as the rows' highest level (10).
TEST_F(GuildDataSetStatsTest, WelfareLevelsPastTheRowsCountAsTheirHighest) {
    // The level is limited only when the factor is calculated: level 10 gives 100 x 1.25^9 =
    // 745.058 %, while the list keeps the number received.
    GameLogin::gameLoginLoaded(login({{"guild_welfare_list", welfare(2147483647)}}));
    EXPECT_NEAR(welfareStat(Stat::inc_damage), 8.450580596923828, 1e-9) << "1 + 100 x 1.25^9 %";
    EXPECT_EQ(GuildDataSet::getGuildWelfare(1)->level, 2147483647) << "the level is kept as sent";

    // A level below the first adds nothing, yet the stat is still held, so the factor is exactly 1
    // and not the 0 of an empty source.
    StoryLogic::procStageUpdateResponse(platform::Json(json{{"guild_welfare_list", welfare(-2147483647)}}));
    EXPECT_EQ(welfareStat(Stat::inc_damage), 1) << "1 + 0 %";
}

}  // namespace
}  // namespace game
