// The game-server login over HTTP and the hand-over of its reply: what reaches the data sets, what is
// kept for a step without a hand-over function, and the replies that must change nothing.
#include "core/login/GameLogin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <thread>

#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/foundation/NameRegistry.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "hub/EtcDataSet.h"
#include "hub/QuestDataSet.h"
#include "hub/direction/DirectionDataSet.h"
#include "hub/mail/MailDataSet.h"
#include "market/MarketDataSet.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "recruit/HeroDataSet.h"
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
        // Comm gets the same host that settle() is given, so requests started by a login are
        // carried on there.
        Comm::init(&host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        // Each test starts with the title raised. A login that succeeds ends this lock, so its
        // state at the end tells success from failure.
        Lock::start("title");
    }

    // The reply to gameServerLogin() arrives later, so its results may be read only after this has
    // returned true. Tests that call gameLoginLoaded() directly need no settling, as the hand-over
    // is done when that call returns.
    bool settle() { return testing_support::settle(host); }

    // A reply as the server sends it: login_data with a player, plus extra login_data members.
    static json reply(json extra = json::object(), json gameData = json::object()) {
        // The default player, id 7 and level 3, is what lets a bare reply() count as a successful
        // login.
        json gd = {{"player", {{"id", 7}, {"name", "Kim"}, {"level", 3}, {"current_guardian_deck", 2}}}};
        // update() replaces whole members and does not merge inside them. A player given as {"id":
        // 7, "name": "Lee"} therefore takes the place of the default one, and the reply then
        // carries no level at all.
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
    const auto wallNow = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    // The clock is read on both sides of the login because the exact second of the reply is not
    // known. If the readings were 5000 and 5002, a last save time from 4000 to 4002 would pass.
    const long long before = wallNow();
    GameLogin::gameServerLogin();
    ASSERT_TRUE(settle());
    const long long after = wallNow();

    const server::Fields fields = server.lastFields("auth/Login");
    const char* names[] = {"uid",    "version", "platform", "provider", "user_data", "extra1",   "extra2",
                           "extra3", "extra4",  "extra5",   "aid",      "build_type", "player_id"};
    // This has to stop the test on a mismatch: the loop below runs over the fields and indexes
    // names with the same counter, so an extra field would read past the array.
    ASSERT_EQ(fields.size(), std::size(names));
    // Names are compared by position, so the order of the parameters is checked as well as their
    // presence. Positions 0 and 12, read below, are uid and player_id.
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].first, names[i]);
    EXPECT_EQ(fields[0].second, "device-1");
    EXPECT_EQ(fields[12].second, "1001");

    ASSERT_TRUE(PlayerDataSet::player);
    EXPECT_EQ(PlayerDataSet::player->id, 1001);
    EXPECT_EQ(PlayerDataSet::player->name, "Sample");
    EXPECT_EQ(PlayerDataSet::player->level, 12);
    EXPECT_EQ(PlayerDataSet::player->current_guardian_deck, 1);
    EXPECT_EQ(PlayerDataSet::goldBoxLeft, 5);
    // The sample reply is answered as of now: the last save 1,000 s before the login.
    EXPECT_GE(PlayerDataSet::last_save_time, before - 1000);
    EXPECT_LE(PlayerDataSet::last_save_time, after - 1000);
    EXPECT_TRUE(EtcDataSet::isDailyRewardAvailable);
    EXPECT_EQ(Setting::bannerUrl, server.serviceUrl() + "banner/");
    // The lock raised in SetUp is gone, which shows that the hand-over ran to its last step.
    EXPECT_FALSE(Lock::onLock("title"));
    EXPECT_TRUE(alerts.empty());
    // The dragon gem event reaches the hero's data set.
    EXPECT_FALSE(GameLogin::unhandled.contains("HeroDataSet.gemEventLevel/gemEventMultiplier"));
    EXPECT_EQ(HeroDataSet::gemEventLevel, 15);
    EXPECT_EQ(HeroDataSet::gemEventMultiplier, 2);
    // The mail flag, the seen tutorials and the cut-scene progress are stored.
    EXPECT_TRUE(MailDataSet::new_mail_exist());
    EXPECT_FALSE(GameLogin::unhandled.contains("MailDataSet.new_mail_exist"));
    EXPECT_EQ(DirectionDataSet::getPlayerCutscene(), 38);
    // The quest flags and the quests cleared before this login.
    EXPECT_TRUE(QuestMarks::questAval);
    EXPECT_TRUE(QuestMarks::eventQuestAval);
    EXPECT_EQ(QuestDataSet::login_cleared_quest_list, (std::vector<int32_t>{101}));
    for (const char* step : {"QuestDataSet.questAval", "QuestDataSet.eventQuestAval", "QuestDataSet.setClearedQuestList"})
        EXPECT_FALSE(GameLogin::unhandled.contains(step)) << step;
}

TEST_F(GameLoginTest, RepliesThatApplyNothingLeaveTheTitleRaised) {
    const struct {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and receive the server as
        // an argument.
        void (*arrange)(testing_support::TestServer&);
    } cases[] = {
        {"no login_data", [](testing_support::TestServer& s) { s.setReply("auth/Login", json{{"other", 1}}); }},
        {"login_data not an object",
         [](testing_support::TestServer& s) { s.setReply("auth/Login", json{{"login_data", 5}}); }},
        {"error status", [](testing_support::TestServer& s) { s.setStatus("auth/Login", 500, R"({"message":"x"})"); }},
        {"body not JSON", [](testing_support::TestServer& s) { s.setRawBody("auth/Login", "<html>"); }},
        {"empty body", [](testing_support::TestServer& s) { s.setRawBody("auth/Login", ""); }},
    };
    // The replies that reach the hand-over tell the waiting step; failed requests reach it through
    // the central handling instead.
    const std::map<std::string, int> unusable = {{"no login_data", 1}, {"login_data not an object", 1},
                                                 {"empty body", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The title is raised again for each case, so the check after the login speaks for this
        // reply alone.
        Lock::start("title");
        int told = 0;
        GameLogin::unusableReply = [&told] { ++told; };
        c.arrange(server);
        GameLogin::gameServerLogin();
        ASSERT_TRUE(settle());
        EXPECT_TRUE(Lock::onLock("title"));
        EXPECT_FALSE(PlayerDataSet::player);
        EXPECT_TRUE(GameLogin::unhandled.empty());
        // "error status" and "body not JSON" are not in the map and must give 0 calls; the other
        // three must give exactly 1. An empty body thus counts as a reply that was handed over,
        // not as a failed request.
        EXPECT_EQ(told, unusable.contains(c.name) ? 1 : 0);
    }
}

// Without a readable player the login has failed: the title stays and the waiting step is told.
TEST_F(GameLoginTest, AReplyWithoutAReadablePlayerFailsTheLogin) {
    // The cases fail at two depths: the player itself is not an object, or it is an object in
    // which one member, such as the id or the level, has the wrong type. Both must fail the login
    // as a whole.
    const struct {
        const char* name;
        json gameData;
    } cases[] = {
        {"player text", {{"player", "Kim"}}},
        {"player number", {{"player", 5}}},
        {"player array", {{"player", json::array({1, 2})}}},
        {"player id an object", {{"player", {{"id", {{"n", 1}}}, {"name", "Kim"}}}}},
        {"player name an array", {{"player", {{"id", 7}, {"name", json::array()}}}}},
        {"player level text", {{"player", {{"id", 7}, {"level", "high"}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A player that is already held survives an unreadable one and keeps the login valid, so
        // each case has to begin without a record.
        PlayerDataSet::player.reset();
        Lock::start("title");
        int told = 0;
        GameLogin::unusableReply = [&told] { ++told; };
        // The member gold_box_left is readable here, yet a good value beside the player does not
        // rescue the login.
        json reply = {{"login_data", {{"gold_box_left", 2}, {"game_data", c.gameData}}}};
        GameLogin::gameLoginLoaded(reply);
        EXPECT_FALSE(PlayerDataSet::player);
        EXPECT_TRUE(Lock::onLock("title"));
        EXPECT_EQ(told, 1);
    }
    EXPECT_TRUE(logs.contains("the login reply gave no readable player, login failed"));
}

TEST_F(GameLoginTest, MissingKeysKeepThePreviousValuesAndAbsentAlwaysStepsStillRun) {
    GameLogin::gameLoginLoaded(reply({{"did_inapp", true},
                                      {"gold_box_left", 9},
                                      {"banner_url", "http://a/"},
                                      {"open_coupon_versions", "1,2"},
                                      {"market_product_view", {{"id", 3}}}}));
    // The second reply carries just the default player. Whatever is still set afterwards comes
    // from the first reply, and whatever changed was changed by a step that runs without its key.
    GameLogin::gameLoginLoaded(reply());

    EXPECT_TRUE(PlayerDataSet::didInapp);
    EXPECT_EQ(PlayerDataSet::goldBoxLeft, 9);
    EXPECT_EQ(Setting::bannerUrl, "http://a/");
    // The steps that run without their key are kept with no value; keyed steps are not.
    // The coupon step runs without its key too: one empty version.
    EXPECT_FALSE(GameLogin::unhandled.contains("EtcDataSet.setIsOpenCoupon"));
    // The first reply gave the versions "1,2". Without the key the step works on an empty text,
    // which yields one empty entry and not an empty list, so the old versions do not stay.
    EXPECT_EQ(EtcDataSet::couponOpenVersionList, (std::vector<std::string>{""}));
    EXPECT_FALSE(GameLogin::unhandled.contains("MarketDataSet.setNewbieProductView"));
    EXPECT_FALSE(MarketDataSet::newbiePackageView) << "the reply without an offer cleared it";
    EXPECT_FALSE(GameLogin::unhandled.contains("StatManager.procAll"));
    // This step belongs to the game data and has no member of its own in the reply; it runs
    // because the reply has game data.
    EXPECT_TRUE(StatManager::all_processed);
    EXPECT_FALSE(GameLogin::unhandled.contains("MailDataSet.new_mail_exist"));
    EXPECT_FALSE(GameLogin::unhandled.contains("HeroDataSet.gemEventLevel/gemEventMultiplier"));
    EXPECT_FALSE(Lock::onLock("title"));
}

// A reply with every member: the steps run in the order the hand-over is written down in, the game
// data's own steps inside its place in the login data.
TEST_F(GameLoginTest, AFullReplyRunsEveryStepInTheHandOverOrder) {
    // The order of the members written here has no influence on the result, since nlohmann::json
    // keeps the keys of an object sorted. The order of the steps must come from the hand-over
    // itself.
    GameLogin::gameLoginLoaded(
        reply({{"server_time", 1700000000},
               {"new_mail", true},
               {"daily_reward_available", true},
               {"did_inapp", false},
               {"gold_box_left", 1},
               {"dragon_gem_event", {{"dragon_gem_event_level", 1}, {"dragon_gem_event_multiplier", 2}}},
               {"deactivated_player", {{"deactivation_at_tick", 1700086400}}},
               {"quest_aval", true},
               {"event_quest_aval", false},
               {"banner_url", "http://b/"},
               {"open_coupon_versions", "1"},
               {"sfggm_tick", 60},
               {"guild_level", 2},
               {"guild_welfare_list", json::array()},
               {"guide_quest_id", 3},
               {"cleared_quest_list", json::array()},
               {"tower_floor", 4},
               {"tower_deck", 1},
               {"is_in_guild", 0},
               {"player_pass_contents", json::array()},
               {"player_pass_season", json::array()},
               {"market_product_view", json::object()}},
              {{"is_different_device", false},
               {"recruit", json::object()},
               {"guardian_data", json::object()},
               {"research_data", json::object()},
               {"mine_data", json::object()},
               {"equipment_data", json::object()},
               {"dungeon_data", json::object()},
               {"tower_data", json::object()},
               {"equipment_store_data", json::object()},
               {"honor_store_data", json::object()},
               {"treasure_store_data", json::object()},
               {"tutorial_data", json::object()},
               {"game_speed_data", json::array()},
               {"save_data", json::object()},
               {"player_cut_scene", 1},
               {"dmon_data", json::object()},
               {"invention_data", json::object()},
               {"dispatch_data", json::object()},
               {"player_stamp", json::object()},
               {"content_open_data", json::object()},
               {"guardian_clothes_data", json::object()}}));

    // The game data's steps stand between "GameLogin.procGameData" and "StatManager.procAll",
    // after which the login data goes on with the withdrawn player. The party lists come after the
    // arrival of every data set above them, and the title is ended last, so nothing is left to run
    // once it drops.
    const std::vector<std::string> expected = {
        "TimeControl.setServerTime",
        "MailDataSet.new_mail_exist",
        "EtcDataSet.setDailyRewardAvailable",
        "PlayerDataSet.didInapp",
        "PlayerDataSet.goldBoxLeft",
        "HeroDataSet.gemEventLevel/gemEventMultiplier",
        "GameLogin.procGameData",
        "GameLogin.is_different_device",
        "PlayerDataSet.setPlayer",
        "log player",
        "RecruitDataSet.setRecruit",
        "GuardianDataSet.setGuardianData",
        "CommandCenterDataSet.setResearchData",
        "CommandCenterDataSet.setMineData",
        "EquipmentDataSet.setEquipmentData",
        "DungeonDataSet.setDungeonData",
        "TowerDataSet.setTowerData",
        "ShopDataSet.setPlayerShop[equipment_store_data]",
        "ShopDataSet.setPlayerShop[honor_store_data]",
        "ShopDataSet.setPlayerShop[treasure_store_data]",
        "DirectionDataSet.setTutorialData",
        "PlayerDataSet.setGameSpeedData",
        "PlayerDataSet.setSaveData",
        "DirectionDataSet.setPlayerCutScene",
        "DmonDataSet.setDmonData",
        "InventionDataSet.setInventionData",
        "DispatchDataSet.setLoginDispatchData",
        "PlayerDataSet.setPlayerStamp",
        "PlayerDataSet.setContentOpenList",
        "GuardianClothesDataSet.setGuardianClothesDic/setPlayerGuardianClothes, StatManager.updateGuardianClothes",
        "StatManager.procAll",
        "GameLogin.deactivatedPlayer",
        "StageAbsentManager.chkLoginSfgUpdateAt",
        "QuestDataSet.questAval",
        "QuestDataSet.eventQuestAval",
        "Setting.bannerUrl",
        "EtcDataSet.setIsOpenCoupon",
        "StageAbsentManager.setSfggTick",
        "StatManager.updateGuild",
        "GuildDataSet.setGuildWelfareList",
        "QuestDataSet.setClearedQuestList",
        "TowerDataSet.login_best_floor",
        "TowerDataSet.login_deck",
        "GuildDataSet.login_in_guild",
        "PassDataSet.SetPlayerPassContents",
        "PassDataSet.SetPlayerPassSeason",
        "ArenaDataSet.setPartyList",
        "DungeonDataSet.setCurrentParty",
        "TowerDataSet.setCurrentParty",
        "GuardianDataSet.getPartyList",
        "StoryDataSet.setGuideQuestInfo",
        "MarketDataSet.setNewbieProductView",
        "AnalyticsMessagingService.UpdateFCMToken",
        "Lock.end(title)",
    };
    EXPECT_EQ(GameLogin::stepsRun, expected);
    EXPECT_FALSE(Lock::onLock("title"));

    // A second reply starts its own record; absent members leave their steps out.
    GameLogin::gameLoginLoaded(json{{"login_data", {{"gold_box_left", 2}}}});
    // Without game_data neither "GameLogin.procGameData" nor its inner steps appear. The title
    // still ends, because the player from the first reply is held. Of the steps listed, only the
    // gold box has its member in this reply; the others run without one.
    EXPECT_EQ(GameLogin::stepsRun,
              (std::vector<std::string>{"PlayerDataSet.goldBoxLeft", "StageAbsentManager.chkLoginSfgUpdateAt",
                                        "EtcDataSet.setIsOpenCoupon",
                                        "ArenaDataSet.setPartyList", "DungeonDataSet.setCurrentParty",
                                        "TowerDataSet.setCurrentParty", "GuardianDataSet.getPartyList",
                                        "MarketDataSet.setNewbieProductView",
                                        "AnalyticsMessagingService.UpdateFCMToken", "Lock.end(title)"}));
}

TEST_F(GameLoginTest, ASecondLoginRefillsThePlayerRecord) {
    GameLogin::gameLoginLoaded(reply());
    // Keeps the pointer, not a copy of the contents, so the comparison below shows whether the
    // record was refilled in place or exchanged.
    const auto first = PlayerDataSet::player;
    GameLogin::gameLoginLoaded(reply(json::object(), {{"player", {{"id", 7}, {"name", "Lee"}}}}));
    EXPECT_EQ(PlayerDataSet::player, first);
    EXPECT_EQ(PlayerDataSet::player->name, "Lee");
    // The second reply has no level, so the 3 from the first stays. Code that kept the pointer
    // sees the new name together with members the reply left out.
    EXPECT_EQ(PlayerDataSet::player->level, 3);
}

TEST_F(GameLoginTest, TheWithdrawnReportAndTheDeviceFlagDoNotCarryIntoTheNextLogin) {
    GameLogin::gameLoginLoaded(
        reply({{"deactivated_player", {{"deactivation_at_tick", 1700086400}}}}, {{"is_different_device", true}}));
    // The test must stop here if there is no report, since the next line reads through it.
    ASSERT_TRUE(GameLogin::deactivatedPlayer);
    EXPECT_EQ(GameLogin::deactivatedPlayer->deactivation_at_tick, 1700086400);
    EXPECT_TRUE(GameLogin::is_different_device);

    // After the restore the title logs in again; that reply no longer reports the withdrawal.
    GameLogin::gameLoginLoaded(reply());
    // These two differ from values such as the gold box count, which keep their last value when
    // the key is missing. Here a missing key has to mean "no", or a restored player would be
    // reported as withdrawn again.
    EXPECT_FALSE(GameLogin::deactivatedPlayer);
    EXPECT_FALSE(GameLogin::is_different_device);
}

TEST_F(GameLoginTest, AReplyLackingARecordSkipsTheStepsThatReadIt) {
    // The game data is present but empty, so no player is ever stored. This differs from a reply
    // without game data that follows a good login, where the earlier record still serves.
    json noPlayer = {{"login_data", {{"gold_box_left", 2}, {"game_data", json::object()}}}};
    GameLogin::gameLoginLoaded(noPlayer);

    EXPECT_FALSE(PlayerDataSet::player);
    // Values that do not depend on the player are stored even though the login fails; failing does
    // not undo the steps that ran before.
    EXPECT_EQ(PlayerDataSet::goldBoxLeft, 2);
    // A step that needs the record is skipped with a log line naming it, and the hand-over goes
    // on: the later party list step reports its own skip too.
    EXPECT_TRUE(logs.contains("StageAbsentManager.chkLoginSfgUpdateAt\tskipped: no player record"));
    EXPECT_TRUE(logs.contains("GuardianDataSet.getPartyList\tskipped: no player record"));
    EXPECT_TRUE(logs.contains("player\tnull"));
    EXPECT_TRUE(Lock::onLock("title"));
}

TEST_F(GameLoginTest, AnUnreadableValueSkipsOnlyItsStep) {
    const struct {
        const char* name;
        // Members for login_data itself; gameData below goes one level deeper, into game_data.
        // Each case spoils one of the two and leaves the other empty.
        json loginData;
        json gameData;
    } cases[] = {
        {"server_time text", {{"server_time", "soon"}}, json::object()},
        {"gold_box_left object", {{"gold_box_left", {{"n", 1}}}}, json::object()},
        {"deactivated_player not an object", {{"deactivated_player", 3}}, json::object()},
        {"grant not an object", json::object(), {{"game_speed_data", {{"game_speed_data_list", {1}}}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Lock::start("title");
        // Set back in each round, so a true value afterwards must come from this reply.
        PlayerDataSet::didInapp = false;
        json extra = c.loginData;
        // For the server_time case this step lies after the bad one and shows that the hand-over
        // went on. In the other cases it runs before the bad step, and there the ended title is
        // the proof, as that is the last step.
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
    // The text takes the place of the whole default player. With a record from the first reply in
    // hand this is not a failed login of an empty client: the held id 7 and name must both stay as
    // they were.
    GameLogin::gameLoginLoaded(reply(json::object(), {{"player", "Kim"}}));
    ASSERT_TRUE(PlayerDataSet::player);
    EXPECT_EQ(PlayerDataSet::player->name, "Kim");
    EXPECT_EQ(PlayerDataSet::player->id, 7);
}

TEST_F(GameLoginTest, AStepOfAContentRunsInItsPlaceInTheOrder) {
    // A stand-in for a content's step runs between its neighbours.
    std::vector<std::string> seen;
    // The replacement goes by the exact step name, and it receives the member's value as the reply
    // gave it: {"level":5} arrives with a key the content's own step is not shown to need.
    GameLogin::substituteStep(
        "HeroDataSet.gemEventLevel/gemEventMultiplier", [&](const platform::json::Value& v) {
            seen.push_back("hero " + v.toJson().dump());
            // A step's name is recorded before the step runs. The count seen from inside is
            // therefore 2: the gold box step and this one.
            seen.push_back("player steps so far " + std::to_string(GameLogin::stepsRun.size()));
        });
    GameLogin::gameLoginLoaded(reply({{"gold_box_left", 2}, {"dragon_gem_event", {{"level", 5}}}}));
    EXPECT_EQ(seen, (std::vector<std::string>{R"(hero {"level":5})", "player steps so far 2"}));
    // Guards the three reads by index that follow.
    ASSERT_GE(GameLogin::stepsRun.size(), 3u);
    EXPECT_EQ(GameLogin::stepsRun[0], "PlayerDataSet.goldBoxLeft");
    EXPECT_EQ(GameLogin::stepsRun[1], "HeroDataSet.gemEventLevel/gemEventMultiplier");
    EXPECT_EQ(GameLogin::stepsRun[2], "GameLogin.procGameData");
    EXPECT_FALSE(GameLogin::unhandled.contains("HeroDataSet.gemEventLevel/gemEventMultiplier"));

    // The stand-in ends with the reset: the content's own step runs again.
    GameLogin::reset();
    GameLogin::gameLoginLoaded(reply({{"dragon_gem_event", {{"dragon_gem_event_level", 6}}}}));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_FALSE(GameLogin::unhandled.contains("HeroDataSet.gemEventLevel/gemEventMultiplier"));
    EXPECT_EQ(HeroDataSet::gemEventLevel, 6);
}

TEST_F(GameLoginTest, EveryRegisteredStepIsOnTheTablesOnce) {
    // The check returns its complaints as text, so an empty list means that no step was registered
    // twice or under a name missing from the tables.
    EXPECT_EQ(GameLogin::checkSteps(), std::vector<std::string>{});
    const auto names = GameLogin::stepNames();
    EXPECT_EQ(names.front(), "TimeControl.setServerTime");
    // The list is not in running order. In a run "StatManager.procAll" closes the game data and
    // further login steps follow up to "Lock.end(title)", yet here it is the last name.
    EXPECT_EQ(names.back(), "StatManager.procAll");
    // The login's own steps are not for contents to register.
    const auto contents = GameLogin::stepNames(true);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), "Lock.end(title)"), 0);
    EXPECT_EQ(std::count(contents.begin(), contents.end(), "PlayerDataSet.setPlayer"), 1);
}

TEST(NameRegistryTest, ANameRegisteredTwiceOrOffTheListIsAnError) {
    // This test has no fixture, so it opens its own capture, before the registry can log anything.
    platform::LogCapture logs;
    NameRegistry<int> registry("login step");
    EXPECT_TRUE(registry.add("A.one", 1));
    // add() returns true for a repeated name and for a stray one too, so its result does not tell
    // an error. Those show up in check() and, for the repeated name, in the log.
    EXPECT_TRUE(registry.add("A.one", 2));
    EXPECT_TRUE(registry.add("B.stray", 3));
    ASSERT_NE(registry.find("A.one"), nullptr);
    EXPECT_EQ(*registry.find("A.one"), 1);  // the first registration stands
    EXPECT_EQ(registry.find("C.none"), nullptr);

    // "C.none" is on the list but was never registered, and check() does not complain about it.
    // Only the opposite case, a registered name that the list lacks, is an error.
    const std::string_view known[] = {"A.one", "C.none"};
    EXPECT_EQ(registry.check(known),
              (std::vector<std::string>{"login step registered twice: A.one",
                                        "login step registered but not on the list: B.stray"}));
    EXPECT_TRUE(logs.contains("login step registered twice: A.one"));
}

}  // namespace
}  // namespace game
