// The whole client against story tables a hostile server spoils one way at a time, through the local
// server's own table actions: a set that cannot be read stops the title at its retry and is not kept;
// a set that reads but leaves the stages without monsters never wins a stage, pays no flask and
// reports no stage past the one the player stood at; a monster count of 2e9 fields a bounded stage; a
// set spoiled on its way is not kept under the sound set's checksum.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "ModelActions.h"
#include "battle/UnitManager.h"
#include "core/config/LaunchSettings.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Scene.h"
#include "core/net/LocalSave.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/MainUI.h"
#include "platform/AssetCatalog.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "player/StoryLogic.h"
#include "shell/data/DataManager.h"
#include "shell/data/ModelControl.h"
#include "shell/game/GameMain.h"
#include "shell/start/StartMain.h"
#include "shell/title/TitleMain.h"
#include "shell/title/TitleYesNoPopupUI.h"
#include "stats/StatManager.h"
#include "support/SampleLogin.h"
#include "support/LaterStart.h"
#include "support/Settle.h"
#include "support/SnapshotRead.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing_support::press;
using testing_support::textOf;

// The sample player stands at 99 once the offline grant of its login is in (see the story loop test).
constexpr int kStartStage = 99;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const fs::path& sampleModelDir() {
    static const fs::path dir = fs::path(server::GameServer::defaultDataDir()) / "model";
    return dir;
}

json soundStory() { return json::parse(readFile(sampleModelDir() / "tables" / "story.json")); }

// Every row of a list of the story set, changed by f.
void eachRow(json& story, const char* list, const std::function<void(json&)>& f) {
    for (auto& row : story["story_model_set"][list]) f(row);
}

// What the player meets once the spoiled set has been handled.
enum class TableSeen {
    retry,       // the title's retry, and no game
    neverWon,    // the game, whose story stages are never won
    boundedCount,  // the game, whose story stage fields at most the bound of monsters
};

struct TableCase {
    const char* name;
    std::function<std::string()> storyText;  // the spoiled "story" table file
    TableSeen seen;
    bool cached;  // the spoiled set is kept on the device
};

void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

std::string spoiled(const std::function<void(json&)>& f) {
    json story = soundStory();
    f(story);
    return story.dump();
}

std::vector<TableCase> tableCases() {
    return {
        // Sets that cannot be read.
        {"count_as_text",
         [] { return spoiled([](json& s) { s["story_model_set"]["stage_info_model_list"][3]["total_monster_count"] = "many"; }); },
         TableSeen::retry, false},
        {"health_1e308",
         [] { return spoiled([](json& s) { s["story_model_set"]["story_enemy_stat_data_model_list"][0]["health"] = 1e308; }); },
         TableSeen::retry, false},
        {"repeated_key_unreadable",
         [] {
             std::string text = soundStory().dump();
             const std::string key = "\"total_monster_count\":5";
             text.replace(text.find(key), key.size(), key + ",\"total_monster_count\":\"x\"");
             return text;
         },
         TableSeen::retry, false},
        {"set_not_an_object", [] { return json{{"story_model_set", 5}}.dump(); }, TableSeen::retry, false},
        // Sets that read, with stages left without monsters.
        {"pools_empty",
         [] { return spoiled([](json& s) { eachRow(s, "monster_pool_model_list", [](json& r) { r["pool_monster_info_list"] = json::array(); }); }); },
         TableSeen::neverWon, true},
        {"monster_types_unknown",
         [] {
             return spoiled([](json& s) {
                 eachRow(s, "monster_pool_model_list", [](json& r) {
                     for (auto& e : r["pool_monster_info_list"]) e["monster_type"] = "Nobody";
                 });
             });
         },
         TableSeen::neverWon, true},
        {"no_stage_rows", [] { return spoiled([](json& s) { s["story_model_set"]["stage_info_model_list"] = json::array(); }); },
         TableSeen::neverWon, true},
        {"stage_rows_inverted",
         [] {
             return spoiled([](json& s) {
                 eachRow(s, "stage_info_model_list", [](json& r) { std::swap(r["start_stage"], r["end_stage"]); });
             });
         },
         TableSeen::neverWon, true},
        {"counts_0",
         [] { return spoiled([](json& s) { eachRow(s, "stage_info_model_list", [](json& r) { r["total_monster_count"] = 0; }); }); },
         TableSeen::neverWon, true},
        {"pool_ids_unknown",
         [] { return spoiled([](json& s) { eachRow(s, "stage_info_model_list", [](json& r) { r["monster_pool_id"] = "nowhere"; }); }); },
         TableSeen::neverWon, true},
        // Rows without what their records need are refused: the set plays as far as it reads and is
        // not kept.
        {"monsters_without_health",
         [] { return spoiled([](json& s) { eachRow(s, "story_enemy_stat_data_model_list", [](json& r) { r.erase("health"); }); }); },
         TableSeen::neverWon, false},
        {"entries_without_monster",
         [] {
             return spoiled([](json& s) {
                 eachRow(s, "monster_pool_model_list", [](json& r) {
                     for (auto& e : r["pool_monster_info_list"]) e.erase("monster_type");
                 });
             });
         },
         TableSeen::neverWon, false},
        {"stage_rows_without_pool",
         [] { return spoiled([](json& s) { eachRow(s, "stage_info_model_list", [](json& r) { r.erase("monster_pool_id"); }); }); },
         TableSeen::neverWon, false},
        // A count no stage can field.
        {"counts_2e9",
         [] { return spoiled([](json& s) { eachRow(s, "stage_info_model_list", [](json& r) { r["total_monster_count"] = 2000000000; }); }); },
         TableSeen::boundedCount, true},
    };
}

// The local server with a table folder of the test's own, the sample's copied.
class TablesTest : public testing::Test {
  protected:
    testing_support::TestServer server;
    fs::path modelDir = fs::temp_directory_path() / ("hostile-tables-" + std::to_string(getpid()));

    void SetUp() override {
        fs::remove_all(modelDir);
        fs::create_directories(modelDir / "tables");
        fs::copy_file(sampleModelDir() / "List.json", modelDir / "List.json");
        for (const auto& entry : fs::directory_iterator(sampleModelDir() / "tables"))
            fs::copy_file(entry.path(), modelDir / "tables" / entry.path().filename());
        server::registerModelActions(server.server(), modelDir.string());
    }
    void TearDown() override { fs::remove_all(modelDir); }

    void writeStory(const std::string& text) { std::ofstream(modelDir / "tables" / "story.json") << text; }

    // A later start of the sample player on this device, up to touch to start, which is pressed.
    void boot() {
        ASSERT_TRUE(testing_support::pressTouchToStart(server, 60, 60));
    }

    static bool runUntil(const std::function<bool()>& pred, double frameSeconds = 60) {
        return testing_support::runUntil(pred, frameSeconds, 60);
    }
    static bool inGame() { return GameMain::instance && Scene::isExistGameScene(); }
    static bool retryShown() {
        auto* t = TitleMain::instance();
        auto* popup = t ? t->yesnoPopup : nullptr;
        return popup && popup->gameObject()->activeInHierarchy() && popup->curType == TitleMain::RETRY_POPUP_TYPE;
    }
    static bool running() { return GameMain::isRun && GameMain::instance && GameMain::instance->unitManager; }
    static std::string stageShown() {
        return textOf(GameMain::mainUI->gameObject(), "PlayWorldmap/Stage_Info/Text");
    }

    static size_t enemiesFielded() {
        const auto& enemy = GameMain::instance->unitManager->enemyParty;
        return enemy.unitEntry.size() + enemy.unitList.size() - (enemy.portalObj ? 1 : 0);
    }

    // The stages of every progress report sent so far.
    std::vector<int> reportedStages() const {
        std::vector<int> out;
        for (const char* action : {"story/Stage", "story/AbsentTime"})
            for (const auto& request : server.receivedFor(action))
                for (const auto& [name, value] : request.fields)
                    if (name == "sfggm") out.push_back(json::parse(testing_support::readBack(value))["stage"].get<int>());
        return out;
    }
};

class HostileTablesTest : public TablesTest, public testing::WithParamInterface<TableCase> {};

TEST_P(HostileTablesTest, NoStageIsWonWithoutMonstersAndNothingSpoiledIsKept) {
    const TableCase& c = GetParam();
    writeStory(c.storyText());
    platform::LogCapture log;
    boot();

    if (c.seen == TableSeen::retry) {
        ASSERT_TRUE(runUntil(retryShown)) << "no retry offered";
        const std::string message = textOf(TitleMain::instance()->yesnoPopup->gameObject(), "Popup/Text");
        EXPECT_TRUE(message.ends_with("(1)")) << message;
        EXPECT_EQ(ModelControl::failedSet, "story");
        // Well past the title's timed waits: it does not go on into the game.
        runUntil([] { return false; }, 20);
        EXPECT_FALSE(inGame());
        EXPECT_TRUE(server.receivedFor("auth/Login").empty());
        EXPECT_FALSE(LocalSave::getModelData("story").has_value());
        EXPECT_EQ(LocalSave::getModelChecksum("story"), 0);

        // With the server's table mended the retry goes into the game on the sound set, which is kept.
        writeStory(readFile(sampleModelDir() / "tables" / "story.json"));
        ASSERT_TRUE(press(TitleMain::instance()->yesnoPopup->gameObject(), "Popup/btn_yes"));
        ASSERT_TRUE(runUntil(inGame));
        EXPECT_EQ(StoryDataSet::max_end_stage, 600);
        EXPECT_EQ(LocalSave::getModelChecksum("story"), server::modelChecksum(readFile(modelDir / "tables" / "story.json")));
        ASSERT_TRUE(runUntil(running, 30));
        ASSERT_TRUE(PlayerDataSet::player);
        EXPECT_EQ(PlayerDataSet::player->stage(), kStartStage);
        EXPECT_GT(enemiesFielded(), 0u);
        return;
    }

    ASSERT_TRUE(runUntil(inGame));
    ASSERT_TRUE(runUntil(running, 30));
    const auto player = PlayerDataSet::player;
    ASSERT_TRUE(player);
    ASSERT_EQ(player->stage(), kStartStage);
    EXPECT_EQ(LocalSave::getModelData("story").has_value(), c.cached);
    EXPECT_EQ(LocalSave::getModelChecksum("story") != 0, c.cached);

    if (c.seen == TableSeen::boundedCount) {
        EXPECT_EQ(enemiesFielded(), 225u);
        EXPECT_TRUE(log.contains("cut to\t225"));
        // The stage is fought to its end, won or lost.
        ASSERT_TRUE(runUntil([] { return UnitManager::stagesCleared + UnitManager::stagesLost > 0; }, 100));
        return;
    }

    // Past the stage timer, and what the player sees and what is saved stay at the stage stood at.
    int highest = player->stage();
    runUntil(
        [&] {
            highest = std::max(highest, player->stage());
            return false;
        },
        100);
    EXPECT_TRUE(log.contains("has no monsters, it cannot be won"));
    EXPECT_EQ(UnitManager::stagesCleared, 0);
    EXPECT_GE(UnitManager::stagesLost, 1) << "lost to its timer";
    EXPECT_EQ(highest, kStartStage);
    EXPECT_LE(player->stage(), kStartStage);
    EXPECT_EQ(UnitManager::flaskGained, BigDouble::Zero);
    EXPECT_EQ(stageShown(), "Stage " + std::to_string(player->stage()));
    EXPECT_LE(DataManager::GetInt("1001_player_stage", 0), kStartStage);
    const auto reported = reportedStages();
    EXPECT_FALSE(reported.empty());
    for (int stage : reported) EXPECT_LE(stage, kStartStage);
}

INSTANTIATE_TEST_SUITE_P(Tables, HostileTablesTest, testing::ValuesIn(tableCases()),
                         [](const testing::TestParamInfo<TableCase>& info) { return std::string(info.param.name); });

// The set spoiled on its way, under the checksum of the sound one: the rows it refuses keep it off the
// device, so a clean restart fetches the sound set again and the story is won as before.
TEST_F(TablesTest, ASetSpoiledOnItsWayIsNotKeptUnderTheServersChecksum) {
    const std::string sound = readFile(modelDir / "tables" / "story.json");
    json list = json::parse(readFile(modelDir / "List.json"));
    for (auto& entry : list["model"]) {
        const std::string key = entry["key"].get<std::string>();
        entry["checksum"] = server::modelChecksum(readFile(modelDir / "tables" / (key + ".json")));
    }
    server.setReply("model/List", list);
    writeStory(spoiled([](json& s) { eachRow(s, "story_enemy_stat_data_model_list", [](json& r) { r.erase("health"); }); }));
    boot();
    ASSERT_TRUE(runUntil(inGame));
    ASSERT_TRUE(runUntil(running, 30));
    EXPECT_FALSE(LocalSave::getModelData("story").has_value());
    EXPECT_EQ(LocalSave::getModelChecksum("story"), 0);
    ASSERT_TRUE(runUntil([] { return UnitManager::stagesLost > 0; }, 100));
    EXPECT_EQ(UnitManager::stagesCleared, 0);

    testing_support::restartProcess();
    server.clearReceived();
    writeStory(sound);
    boot();
    ASSERT_TRUE(runUntil(inGame));
    bool storyFetched = false;
    for (const auto& request : server.receivedFor("model/Detail"))
        for (const auto& [name, value] : request.fields) storyFetched = storyFetched || (name == "key" && value == "story");
    EXPECT_TRUE(storyFetched);
    EXPECT_EQ(LocalSave::getModelChecksum("story"), server::modelChecksum(sound));
    ASSERT_TRUE(runUntil(running, 30));
    EXPECT_EQ(StoryDataSet::max_end_stage, 600);
    EXPECT_GT(enemiesFielded(), 0u) << "the stage has its monsters again";
}

// Ranks and levels far past their tables walk the rows there are: the login with every guardian at
// rank 2^31-1 and the guild at level 2^31-1 reaches the stage loop as quickly as the sample's, with the
// stats of the highest rows.
TEST_F(TablesTest, ALoginWithARankAndAGuildLevelFarPastTheTablesCompletes) {
    json login = json::parse(readFile(fs::path(server::GameServer::defaultDataDir()) / "auth" / "Login.json"));
    for (auto& g : login["login_data"]["game_data"]["guardian_data"]["guardian_list"]) g["rank"] = 2147483647;
    login["login_data"]["guild_level"] = 2147483647;
    server.setReply("auth/Login", login);
    const auto started = std::chrono::steady_clock::now();
    boot();
    ASSERT_TRUE(runUntil(inGame));
    ASSERT_TRUE(runUntil(running, 30));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    const auto* sasquatch = GuardianDataSet::guardian_dict.find("Sasquatch");
    ASSERT_TRUE(sasquatch && *sasquatch);
    EXPECT_EQ((*sasquatch)->rank, 2147483647);
    EXPECT_GT(enemiesFielded(), 0u);
}

// Stat values of 3e38 in the tables that raise the flask and the gold: each row is refused, so the
// stage won pays its flask budget without them, the mine pays its gold, and what is saved and sent
// stays a plain amount; an honest start after it takes the sound rows again and keeps the amounts.
class HostileStatTablesTest;

struct StatTableCase {
    const char* name;
    std::function<void(HostileStatTablesTest&)> spoil;  // spoils the server's table files
    std::vector<const char*> sets;                      // the sets spoiled
    double flaskGained;  // the flask stage 99 pays: (99 / 25 + 30) x the flask increase left
};

void PrintTo(const StatTableCase& c, std::ostream* os) {
    *os << c.name;
}

class HostileStatTablesTest : public TablesTest, public testing::WithParamInterface<StatTableCase> {
  protected:
    json table(const std::string& set) const {
        return json::parse(readFile(modelDir / "tables" / (set + ".json")));
    }
    void writeTable(const std::string& set, const json& t) {
        std::ofstream(modelDir / "tables" / (set + ".json")) << t.dump();
    }
    void restoreTable(const std::string& set) {
        fs::copy_file(sampleModelDir() / "tables" / (set + ".json"), modelDir / "tables" / (set + ".json"),
                      fs::copy_options::overwrite_existing);
    }

  public:
    // Every row of a list of a set whose field `key` holds `is` gets `value` in `field`.
    void spoilRows(const std::string& set, const char* object, const char* list, const char* key,
                   const json& is, const char* field, const json& value) {
        json t = table(set);
        int spoiled = 0;
        for (auto& row : t[object][list])
            if (row[key] == is) row[field] = value, ++spoiled;
        ASSERT_GT(spoiled, 0) << set << " " << list;
        writeTable(set, t);
    }
};

// A saved or sent amount: its text read back, which must be a finite number within [low, high].
testing::AssertionResult plainAmount(const std::string& text, double low, double high) {
    const auto v = BigDouble::tryParse(text);
    if (!v || BigDouble::IsNaN(*v) || BigDouble::IsInfinity(*v))
        return testing::AssertionFailure() << "not a number: " << text;
    const double d = static_cast<double>(*v);
    if (d < low || d > high)
        return testing::AssertionFailure() << text << " outside " << low << " .. " << high;
    return testing::AssertionSuccess();
}

std::vector<StatTableCase> statTableCases() {
    const json huge = 3e38;
    return {
        {"flask_increase_options_3e38",
         [huge](HostileStatTablesTest& h) {
             h.spoilRows("guardian_clothes", "guardian_clothes_model_set",
                         "guardian_clothes_collection_option_model_list", "option_type", "flask_increase",
                         "option_value", huge);
             h.spoilRows("dmon", "dmon_model_set", "dmon_basic_option_model_list", "option_type",
                         "Flask Increase", "option_value", huge);
             h.spoilRows("equipment", "equipment_model_set", "equipment_effect_model_list", "effect_type",
                         "Flask Increase", "effect_value", huge);
             h.spoilRows("command_center", "command_center_model_set", "research_model_list", "effect_type",
                         "flask_increase", "init_effect_value", huge);
         },
         {"guardian_clothes", "dmon", "equipment", "command_center"},
         35.658},  // 1.05: the sound 1.19 without the four spoiled rows
        {"mine_research_effect_3e38",
         [huge](HostileStatTablesTest& h) {
             h.spoilRows("command_center", "command_center_model_set", "research_model_list", "research_type",
                         "MineBoost", "init_effect_value", huge);
         },
         {"command_center"},
         40.4124},
        {"guild_flask_bonus_and_welfare_rate_3e38",
         [huge](HostileStatTablesTest& h) {
             h.spoilRows("guild", "guild_model_set", "guildboss_level_model_list", "buf_type", "Flask Increase",
                         "buf_value", huge);
             h.spoilRows("guild", "guild_model_set", "guild_welfare_model_list", "effect_type", "inc_damage",
                         "effect_inc_rate", huge);
         },
         {"guild"},
         38.7144},  // 1.14: the sound 1.19 without the guild level's 5 %
        {"collect_amount_exponent_400",
         [](HostileStatTablesTest& h) {
             h.spoilRows("command_center", "command_center_model_set", "mine_model_list", "worker_type",
                         "Coin", "init_collect_amount", json{{"significand", 1}, {"exponent", 400}});
         },
         {"command_center"},
         40.4124},
    };
}

TEST_P(HostileStatTablesTest, ARowPastItsBoundIsRefusedAndTheAmountsStayPlain) {
    const StatTableCase& c = GetParam();
    c.spoil(*this);
    platform::LogCapture log;
    boot();
    ASSERT_TRUE(runUntil(inGame));
    ASSERT_TRUE(runUntil(running, 30));
    const auto player = PlayerDataSet::player;
    ASSERT_TRUE(player);
    EXPECT_TRUE(log.contains("row refused"));
    for (const char* set : c.sets) EXPECT_FALSE(LocalSave::getModelData(set).has_value()) << set << " kept";

    // Stage 99 is won and the mine pays for a while.
    const double flaskBefore = static_cast<double>(player->flask());
    ASSERT_TRUE(runUntil([] { return UnitManager::stagesCleared + UnitManager::stagesLost > 0; }, 100));
    ASSERT_EQ(UnitManager::stagesCleared, 1);
    EXPECT_NEAR(static_cast<double>(player->flask()) - flaskBefore, c.flaskGained, 1e-6);
    EXPECT_TRUE(plainAmount(DataManager::GetString("1001_player_flask", ""), 2.3e4, 1e5));
    EXPECT_TRUE(plainAmount(DataManager::GetString("1001_player_gold", ""), 1.5e6, 1e8));
    // ... and so does what the next report sends.
    server.clearReceived();
    StoryLogic::stage();
    ASSERT_TRUE(runUntil([this] { return !server.receivedFor("story/Stage").empty(); }, 10));
    json sent;
    for (const auto& [name, value] : server.lastFields("story/Stage"))
        if (name == "sfggm") sent = json::parse(testing_support::readBack(value));
    EXPECT_TRUE(plainAmount(sent.value("flask", ""), 2.3e4, 1e5));
    EXPECT_TRUE(plainAmount(sent.value("gold", ""), 1.5e6, 1e8));

    // An honest start: the sound tables again, the amounts kept.
    const std::string flaskSaved = DataManager::GetString("1001_player_flask", "");
    const std::string goldSaved = DataManager::GetString("1001_player_gold", "");
    testing_support::restartProcess();
    for (const char* set : c.sets) restoreTable(set);
    log.clear();
    boot();
    ASSERT_TRUE(runUntil(inGame));
    ASSERT_TRUE(runUntil(running, 30));
    EXPECT_FALSE(log.contains("row refused"));
    for (const char* set : c.sets)
        EXPECT_TRUE(LocalSave::getModelData(set).has_value()) << set << " not kept";
    // The start reconciles the device's amounts with the login's by their time stamps, in whole seconds: on
    // a slow run the login's figures (the sample's amounts with the offline grant) may be the later ones.
    const double flaskKept = std::min(static_cast<double>(BigDouble(flaskSaved)), 2.3e4);
    const double goldKept = std::min(static_cast<double>(BigDouble(goldSaved)), 1.5e6);
    EXPECT_TRUE(plainAmount(DataManager::GetString("1001_player_flask", ""), flaskKept, 1e5));
    EXPECT_TRUE(plainAmount(DataManager::GetString("1001_player_gold", ""), goldKept, 1e8));
}

INSTANTIATE_TEST_SUITE_P(Tables, HostileStatTablesTest, testing::ValuesIn(statTableCases()),
                         [](const testing::TestParamInfo<StatTableCase>& info) {
                             return std::string(info.param.name);
                         });

// The highest attack of the story deck, as the run's summary gives it.
BigDouble storyDeckHighestAttack() {
    BigDouble best = BigDouble::Zero;
    if (const auto list = StatManager::getGuardianStatDict(StatManager::storyParty(), StatManager::BattleMode::story))
        for (const auto& unit : *list) best = BigDouble::Max(best, unit->getResultAttack(0));
    return best;
}

// Welfare buffs past their bounds: a welfare table whose damage rate is 3e38 is refused (and not kept),
// and levels of 2^31-1 in the login count as each row's highest level: the story deck keeps a plain attack.
class HostileWelfareTest : public HostileStatTablesTest {};

TEST_F(HostileWelfareTest, RatesAndLevelsPastTheirBoundsLeaveTheStoryDeckAPlainAttack) {
    struct Case {
        const char* name;
        std::function<void()> spoil;
        double damage;  // the welfare source's damage factor
        bool kept;      // the guild set is kept on the device
    };
    const Case cases[] = {
        {"rates_3e38",
         [this] {
             spoilRows("guild", "guild_model_set", "guild_welfare_model_list", "effect_type", "inc_damage",
                       "effect_inc_rate", 3e38);
         },
         0, false},
        // Welfare 1, damage growth at 1.1 to level 10: 1 + 100 x 1.1^9 %.
        {"levels_2^31-1",
         [this] {
             json login = testing_support::sampleLoginAsOfNow();
             for (auto& w : login["login_data"]["guild_welfare_list"]) w["level"] = 2147483647;
             server.setReply("auth/Login", login);
         },
         3.3579481509642983, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::restartProcess();
        restoreTable("guild");
        c.spoil();
        boot();
        ASSERT_TRUE(runUntil(inGame));
        ASSERT_TRUE(runUntil(running, 30));
        const BigDouble attack = storyDeckHighestAttack();
        EXPECT_FALSE(BigDouble::IsNaN(attack) || BigDouble::IsInfinity(attack));
        EXPECT_GT(static_cast<double>(attack), 0);
        EXPECT_LT(static_cast<double>(attack), 1e9);
        const StatData* welfare = StatManager::guild_welfare_stat_data.get();
        const BigDouble* damage = welfare ? welfare->all_stat_enum_dict.find(Stat::inc_damage) : nullptr;
        EXPECT_NEAR(damage ? static_cast<double>(*damage) : 0, c.damage, 1e-9);
        EXPECT_EQ(LocalSave::getModelData("guild").has_value(), c.kept);
    }
}

// The sample login as the server sends it now, its clock fields moved as the server moves them.
json loginAsOfNow() { return testing_support::sampleLoginAsOfNow(); }

// A login whose gold and flask lie just under the amount bound of the reply: the device holds them at
// its own bound, every gain on top (the offline grant, the mine, a won stage) stays there, logged once,
// and what is saved and sent is that bound; an honest start after it keeps it.
TEST_F(TablesTest, GainsPastTheAmountBoundAreCappedAndLoggedOnce) {
    json login = loginAsOfNow();
    const json nearBound = {{"significand", 9.9999999}, {"exponent", 308}};
    login["login_data"]["game_data"]["player"]["gold"] = nearBound;
    login["login_data"]["game_data"]["player"]["flask"] = nearBound;
    server.setReply("auth/Login", login);
    platform::LogCapture log;
    boot();
    ASSERT_TRUE(runUntil(inGame));
    ASSERT_TRUE(runUntil(running, 30));
    ASSERT_TRUE(runUntil([] { return UnitManager::stagesCleared > 0; }, 100));
    EXPECT_EQ(DataManager::GetString("1001_player_gold", ""), "9.999999E+308");
    EXPECT_EQ(DataManager::GetString("1001_player_flask", ""), "9.9999990000E+308");
    auto count = [&log](const std::string& text) {
        size_t n = 0;
        for (const auto& line : log.lines()) n += line.find(text) != std::string::npos;
        return n;
    };
    EXPECT_EQ(count("gold\tpast its bound, capped"), 1u);
    EXPECT_EQ(count("flask\tpast its bound, capped"), 1u);

    server.clearReceived();
    StoryLogic::stage();
    ASSERT_TRUE(runUntil([this] { return !server.receivedFor("story/Stage").empty(); }, 10));
    json sent;
    for (const auto& [name, value] : server.lastFields("story/Stage"))
        if (name == "sfggm") sent = json::parse(testing_support::readBack(value));
    ASSERT_TRUE(sent.is_object());
    EXPECT_EQ(sent.value("gold", ""), "9.999999E+308");
    EXPECT_EQ(sent.value("flask", ""), "9.999999E+308");
    // The reply stamps the progress as sent on the device; the next start compares with that stamp.
    ASSERT_TRUE(runUntil([] { return PlayerDataSet::player && PlayerDataSet::player->last_sent_time() > 0; }, 10));

    // The next start's login carries the first one's progress stamp (never later than the device's), so the
    // device's capped amounts are kept whatever the clock did meanwhile; its own small amounts would show if not.
    json again = login;
    again["login_data"]["game_data"]["player"]["gold"] = {{"significand", 1.0}, {"exponent", 2}};
    again["login_data"]["game_data"]["player"]["flask"] = {{"significand", 1.0}, {"exponent", 2}};
    testing_support::restartProcess();
    server.setReply("auth/Login", again);
    boot();
    ASSERT_TRUE(runUntil(inGame));
    ASSERT_TRUE(runUntil(running, 30));
    EXPECT_EQ(DataManager::GetString("1001_player_gold", ""), "9.999999E+308");
    EXPECT_EQ(DataManager::GetString("1001_player_flask", ""), "9.9999990000E+308");
}

}  // namespace
}  // namespace game
