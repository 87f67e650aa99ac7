// Guide quests: the count a quest starts from, the advance rules, the stored quest across restarts,
// the login's quest, and the claim over real HTTP moving on to the next quest.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Updater.h"
#include "core/login/GameLogin.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "equipment/EquipmentDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "hub/QuestDataSet.h"
#include "hub/QuestLogic.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "player/PlayerDataSet.h"
#include "player/PlayerGuideQuest.h"
#include "player/StoryDataSet.h"
#include "platform/Json.h"
#include "shell/locale/Locale.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/ScreenTest.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using T = GuideQuestType;

json quest(int id, const char* condition, const char* sub, int value) {
    return {{"id", id}, {"condition", condition}, {"sub_condition", sub}, {"value", value},
            {"reward", "DIA_" + std::to_string(id)}};
}

json storyTables(const json& quests) {
    const json none = json::array();
    return {{"story_model_set",
             {{"gold_box_model_list", none},
              {"story_enemy_stat_data_model_list", none},
              {"stage_info_model_list", none},
              {"monster_pool_model_list", none},
              {"battle_bg_model_list", none},
              {"guide_quest_model_list", quests}}}};
}

// One quest per condition that reads a content's state, and a few that count from 0.
json sampleQuests() {
    return json::array({quest(1, "hero_level", "", 10),        quest(2, "miner_level", "Coin", 50),
                        quest(3, "harvest", "", 3),             quest(4, "stage_deploy", "", 5),
                        quest(5, "research_level", "Speed", 9), quest(6, "guardian_count", "", 10),
                        quest(7, "rebirth_count", "", 3),       quest(8, "guardian_reinforce", "", 9),
                        quest(9, "guardian_level", "", 100),    quest(10, "equipment_reinforce", "", 20),
                        quest(11, "tower_floor", "", 40),       quest(12, "guild_join", "", 1),
                        quest(13, "dungeon_deploy", "", 5),     quest(14, "daily_quest", "3", 1),
                        quest(15, "miner_level", "", 50),       quest(16, "research_level", "Power", 9),
                        quest(41, "arena_deploy", "", 5),       quest(42, "tower_deploy", "", 5)});
}

class GuideQuestTest : public testing::Test {
protected:
    void SetUp() override {
        Comm::init(&host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        Updater::addCallbackNoParam(Updater::CallbackKey::update_guide_quest, this, "count", [this] { ++raised; });
        Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_cash, this, "cash", [this] { ++cash; });
        player();
        StoryDataSet::initModel(storyTables(sampleQuests()));
    }
    void TearDown() override {
        Updater::removeCallbackNoParam(Updater::CallbackKey::update_guide_quest, this, "count");
        Updater::removeCallbackNoParam(Updater::CallbackKey::resource_change_cash, this, "cash");
    }

    // Hero level 12, rebirth 2, story deck 1 with 3 of 5 owned guardians (levels up to 44,
    // reinforcement up to 6), the Coin miner at level 7, research Speed at level 4, equipment
    // reinforced up to 11.
    static void player() {
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"rebirth_count", 2},
                                      {"current_guardian_deck", 1}});
        json guardians = json::array();
        const struct {
            const char* type;
            int level, reinforcement;
            bool owned, inDeck;
        } rows[] = {{"A", 44, 2, true, true},  {"B", 30, 6, true, true}, {"C", 12, 0, true, true},
                    {"D", 5, 1, true, false},  {"E", 9, 0, true, false}, {"F", 1, 0, false, false}};
        for (const auto& r : rows)
            guardians.push_back({{"guardian_type", r.type}, {"level", r.level}, {"reinforcement", r.reinforcement},
                                 {"is_has_ally", r.owned}, {"party_one", r.inDeck}});
        GuardianDataSet::setGuardianData(json{{"guardian_list", guardians}}, false);
        auto coin = std::make_shared<MineWorker>();
        coin->worker_type = "Coin";
        CommandCenterDataSet::setMineWorker(coin);
        coin->set_level(7);
        const json research = json::array({{{"research_type", "Speed"}, {"level", 4}}});
        CommandCenterDataSet::setPlayerResearchList(&research);
        EquipmentDataSet::setEquipmentData(
            json{{"equipment_list",
                  {{{"equipment_name", "Helm1"}, {"count", 1}, {"equip_reinforcement", 11}},
                   {{"equipment_name", "Boots1"}, {"count", 1}, {"equip_reinforcement", 3}}}}},
            false);
    }

    static std::vector<std::string> toasts() { return testing_support::toastLines(); }
    static int stored(const char* suffix) { return platform::Prefs::GetInt(std::string("1001") + suffix, -1); }

    testing_support::TestServer server;
    platform::RoutineHost host;
    std::vector<std::string> alerts;
    int raised = 0;
    int cash = 0;
};

TEST_F(GuideQuestTest, ANewQuestStartsFromThePresentStateCappedAtItsGoal) {
    TowerDataSet::login_best_floor = 23;
    GuildDataSet::login_in_guild = true;
    // F is not owned: the dungeon deck counts the owned members only.
    DungeonDataSet::partyGuardianTypeList = {"B", "D", "F"};
    ArenaDataSet::partyGuardianTypeList = {"D", "F"};
    TowerDataSet::partyGuardianTypeList = {"B", "D", "F"};
    platform::LogCapture log;
    const struct {
        int id;
        int count;
    } cases[] = {
        {1, 10},   // hero level 12, goal 10: claimable at once
        {2, 7},    // the Coin miner
        {3, 0},    // harvests count from 0
        {4, 3},    // story deck
        {5, 4},    // research Speed
        {6, 5},    // deck and waiting guardians; the one not owned is left out
        {7, 2},    // rebirths
        {8, 6},    // highest guardian reinforcement
        {9, 44},   // highest guardian level
        {10, 12},  // highest equipment reinforcement plus 1
        {11, 23},  // the login's best floor
        {12, 1},   // the login's in-guild flag
        {13, 2},   // dungeon deck
        {14, 0},   // daily quest 3: not cleared
        {15, 0},   // no worker named
        {16, 0},   // no such research
        {41, 1},   // arena party: the owned members only
        {42, 2},   // tower party
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        StoryDataSet::setGuideQuestInfo(c.id);
        ASSERT_TRUE(StoryDataSet::curGuideQuest);
        EXPECT_EQ(StoryDataSet::curGuideQuest->id, c.id);
        EXPECT_EQ(stored("_guide_id"), c.id);
        EXPECT_EQ(stored("_guide_count"), c.count);
    }
    EXPECT_FALSE(log.contains("DungeonDataSet.partyList"));

    // A live membership wins over the login's flag.
    GuildDataSet::curPlayerGuild = std::make_shared<PlayerGuild>();
    StoryDataSet::setGuideQuestInfo(11);
    StoryDataSet::setGuideQuestInfo(12);
    EXPECT_EQ(stored("_guide_count"), 0);
    GuildDataSet::curPlayerGuild->guild_id = 77;
    StoryDataSet::setGuideQuestInfo(11);
    StoryDataSet::setGuideQuestInfo(12);
    EXPECT_EQ(stored("_guide_count"), 1);

    // Once a tower record is held, its best floor.
    TowerDataSet::player_tower = std::make_shared<PlayerTower>();
    TowerDataSet::player_tower->best_floor = 37;
    StoryDataSet::setGuideQuestInfo(11);
    EXPECT_EQ(stored("_guide_count"), 37);

    // The later contents' guide quests log nothing.
    log.clear();
    StoryDataSet::setGuideQuestInfo(14);
    StoryDataSet::setGuideQuestInfo(13);
    StoryDataSet::setGuideQuestInfo(14);
    EXPECT_FALSE(log.contains("not built yet"));
    EXPECT_EQ(raised, 0);  // becoming current raises nothing
}

// A daily-quest guide quest starts at 1 when its quest is done in the quest map, or, when the map
// lacks it, listed as cleared by the login.
TEST_F(GuideQuestTest, ADailyQuestGuideQuestStartsFromTheQuestMapOrTheLoginsClearedList) {
    auto rows = sampleQuests();
    rows.push_back(quest(17, "daily_quest", "three", 1));
    StoryDataSet::initModel(storyTables(rows));
    struct Case {
        const char* name;
        json map, cleared;
        int count;
    };
    const Case cases[] = {
        {"nothing known", json::array(), json::array(), 0},
        {"not in the map, cleared at login", json::array(), json::array({3}), 1},
        {"in the map and not done: the login's list does not count",
         json::array({{{"quest_id", 3}, {"is_done", false}}}), json::array({3}), 0},
        {"done in the map", json::array({{{"quest_id", 3}, {"is_done", true}}}), json::array(), 1},
        {"another quest done", json::array({{{"quest_id", 8}, {"is_done", true}}}), json::array({8}), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuestDataSet::setQuestList(&c.map);
        QuestDataSet::setClearedQuestList(&c.cleared);
        StoryDataSet::setGuideQuestInfo(1);
        StoryDataSet::setGuideQuestInfo(14);
        EXPECT_EQ(stored("_guide_count"), c.count);
    }
    platform::LogCapture log;
    StoryDataSet::setGuideQuestInfo(17);
    EXPECT_EQ(stored("_guide_count"), 0);
    EXPECT_TRUE(log.contains("daily quest guide quest names no quest id:\tthree"));
}

TEST_F(GuideQuestTest, AdvancesFollowConditionSubConditionAndGoal) {
    StoryDataSet::setGuideQuestInfo(2);  // miner_level "Coin", goal 50, from 7
    StoryDataSet::updateGuideQuestCount(T::miner_level, "Pick", false, 30);
    StoryDataSet::updateGuideQuestCount(T::guardian_level, "", false, 30);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 7);
    EXPECT_EQ(raised, 0);
    StoryDataSet::updateGuideQuestCount(T::miner_level, "Coin", false, 8);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 8);
    StoryDataSet::updateGuideQuestCount(T::miner_level, "", false, 20);  // no sub-condition: counts
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 20);
    EXPECT_EQ(raised, 2);

    // A quest without sub-condition takes any.
    StoryDataSet::setGuideQuestInfo(15);
    StoryDataSet::updateGuideQuestCount(T::miner_level, "Pick", false, 5);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 5);

    // A set can lower the count.
    StoryDataSet::setGuideQuestInfo(4);  // stage_deploy, goal 5, from 3
    StoryDataSet::updateGuideQuestCount(T::stage_deploy, "", false, 2);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 2);
    EXPECT_FALSE(StoryDataSet::isGuideQuestRecvAval());

    // Adds stop at the goal; once there, nothing more counts or is raised.
    StoryDataSet::setGuideQuestInfo(3);  // harvest, goal 3
    raised = 0;
    StoryDataSet::updateGuideQuestCount(T::harvest, "", true, 1);
    StoryDataSet::updateGuideQuestCount(T::harvest, "", true, 5);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 3);
    EXPECT_TRUE(StoryDataSet::isGuideQuestRecvAval());
    StoryDataSet::updateGuideQuestCount(T::harvest, "", true, 1);
    StoryDataSet::updateGuideQuestCount(T::harvest, "", false, 0);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 3);
    EXPECT_EQ(raised, 2);

    // A huge add stays at the goal.
    StoryDataSet::setGuideQuestInfo(9);
    StoryDataSet::updateGuideQuestCount(T::guardian_level, "", true, 2147483647);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 100);

    // PlayerGuideQuest reads and writes the same count.
    PlayerGuideQuest holder(9);
    EXPECT_EQ(holder.curQuest, 9);
    EXPECT_EQ(holder.curCount(), 100);
    holder.setCurCount(4);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 4);
}

TEST_F(GuideQuestTest, EarnedGuardiansSetTheGuardianCount) {
    StoryDataSet::setGuideQuestInfo(6);  // guardian_count, goal 10, from 5
    GuardianDataSet::setGuardianData(
        json{{"guardian_list",
              {{{"guardian_type", "G"}, {"level", 1}, {"is_has_ally", true}},
               {{"guardian_type", "H"}, {"level", 1}, {"is_has_ally", true}, {"party_one", true}}}}},
        true);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 7);
    EXPECT_EQ(raised, 2);  // each earned guardian sets the count
}

TEST_F(GuideQuestTest, TheStoredQuestKeepsItsCountAcrossARestartAndANewQuestReseeds) {
    StoryDataSet::setGuideQuestInfo(3);
    StoryDataSet::updateGuideQuestCount(T::harvest, "", true, 2);
    platform::Prefs::Save();

    testing_support::restartProcess();
    EXPECT_FALSE(StoryDataSet::curGuideQuest);
    Updater::addCallbackNoParam(Updater::CallbackKey::update_guide_quest, this, "count", [this] { ++raised; });
    raised = 0;
    player();
    StoryDataSet::initModel(storyTables(sampleQuests()));
    EXPECT_EQ(StoryDataSet::curGuideQuestId(), 3);
    StoryDataSet::setGuideQuestInfo(3);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 2);
    StoryDataSet::setGuideQuestInfo(1);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 10);

    // Without a guide-quest table the stored quest is kept for a later login.
    StoryDataSet::initModel(storyTables(json::array()));
    StoryDataSet::setGuideQuestInfo(1);
    EXPECT_FALSE(StoryDataSet::curGuideQuest);
    EXPECT_EQ(stored("_guide_id"), 1);
    EXPECT_EQ(stored("_guide_count"), 10);

    // An id without a row ends the guide quests.
    StoryDataSet::initModel(storyTables(sampleQuests()));
    StoryDataSet::setGuideQuestInfo(999);
    EXPECT_FALSE(StoryDataSet::curGuideQuest);
    EXPECT_EQ(stored("_guide_id"), 0);
    StoryDataSet::updateGuideQuestCount(T::hero_level, "", false, 1);
    EXPECT_FALSE(StoryDataSet::isGuideQuestRecvAval());
    EXPECT_EQ(raised, 0);
}

// The login names the quest after its tower, guild and deck values are in.
TEST_F(GuideQuestTest, TheLoginMakesItsQuestCurrentFromItsOwnValues) {
    const auto login = [this](int questId) {
        Lock::start("title");
        json player = {{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"current_guardian_deck", 1}};
        server.setReply("auth/Login", {{"login_data",
                                        {{"game_data", {{"player", player}}},
                                         {"guide_quest_id", questId},
                                         {"tower_floor", 31},
                                         {"is_in_guild", 1}}}});
        GameLogin::gameServerLogin();
        return testing_support::settle(host);
    };
    ASSERT_TRUE(login(11));
    EXPECT_EQ(TowerDataSet::login_best_floor, 31);
    EXPECT_TRUE(GuildDataSet::login_in_guild);
    ASSERT_TRUE(StoryDataSet::curGuideQuest);
    EXPECT_EQ(StoryDataSet::curGuideQuest->id, 11);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 31);
    EXPECT_FALSE(GameLogin::unhandled.contains("StoryDataSet.setGuideQuestInfo"));

    StoryDataSet::updateGuideQuestCount(T::tower_floor, "", false, 35);
    ASSERT_TRUE(login(11));  // the same quest keeps its count
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 35);
}

// The local server answers from the story table set of its data folder, which the client loads too.
TEST_F(GuideQuestTest, AClaimOverHttpPaysTheRewardAndMovesToTheNextQuest) {
    const auto canvas = testing_support::openScreenCanvas(host, server.baseUrl());
    ASSERT_TRUE(canvas);
    CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
    CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
    Locale::codeDict["OBTAINED_BY_POST"] = "Got {0}";
    Locale::codeDict["ITEM_DIAMOND"] = "Diamond x{0}";
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/story.json");
    ASSERT_TRUE(text);
    const auto tables = platform::json::parse(*text);
    ASSERT_TRUE(tables);
    ASSERT_TRUE(StoryDataSet::initModel(*tables));
    StoryDataSet::setGuideQuestInfo(1);  // hero_level, goal 5: level 12 reaches it
    ASSERT_TRUE(StoryDataSet::isGuideQuestRecvAval());

    int done = 0;
    EXPECT_TRUE(QuestLogic::guideQuestReceive(1, [&] { ++done; }));
    EXPECT_FALSE(QuestLogic::guideQuestReceive(1, [&] { done += 10; }));  // one claim at a time
    ASSERT_TRUE(testing_support::settle(host));
    EXPECT_EQ(server.receivedFor("quest/GuideQuestReceive").size(), 1u);
    EXPECT_EQ(server.lastFields("quest/GuideQuestReceive"), (server::Fields{{"quest_id", "1"}}));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(cash, 1);
    EXPECT_EQ(PlayerDataSet::player->cash, 3050);
    ASSERT_TRUE(StoryDataSet::curGuideQuest);
    EXPECT_EQ(StoryDataSet::curGuideQuest->id, 2);  // guardian_level, goal 10, highest level 44
    EXPECT_EQ(stored("_guide_id"), 2);
    EXPECT_EQ(stored("_guide_count"), 10);
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Got Diamond x50"}));
    EXPECT_TRUE(alerts.empty());

    // A refused claim runs nothing and leaves the quest; the next claim may go.
    server.setStatus("quest/GuideQuestReceive", 403, R"({"message":"not_found_quest"})");
    EXPECT_TRUE(QuestLogic::guideQuestReceive(2, [&] { ++done; }));
    ASSERT_TRUE(testing_support::settle(host));
    EXPECT_EQ(done, 1);
    EXPECT_EQ(StoryDataSet::curGuideQuest->id, 2);
    EXPECT_EQ(alerts, (std::vector<std::string>{"SERVER_not_found_quest"}));
    server.clearReply("quest/GuideQuestReceive");

    // The last quest of the table names no next one: the guide quests end.
    StoryDataSet::setGuideQuestInfo(8);
    EXPECT_TRUE(QuestLogic::guideQuestReceive(8, [&] { ++done; }));
    ASSERT_TRUE(testing_support::settle(host));
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(StoryDataSet::curGuideQuest);
    EXPECT_EQ(stored("_guide_id"), 0);
}

TEST_F(GuideQuestTest, TheServerRefusesAClaimItCannotName) {
    for (const char* id : {"abc", "", "99"}) {
        SCOPED_TRACE(id);
        server.clearReceived();
        Comm::request(Comm::Type::main, "quest/GuideQuestReceive", [](const Response&) { FAIL(); },
                      {"quest_id", std::string(id)});
        ASSERT_TRUE(testing_support::settle(host));
    }
    EXPECT_EQ(alerts.size(), 3u);
}

}  // namespace
}  // namespace game
