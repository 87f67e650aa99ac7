// The whole client against a login reply whose holdings lie outside their tables, one spoil at a time:
// a new device stores no miner level out of its bounds, a refused research, piece or clothes counts as
// not owned (the stage, flask, attack and flask increase are those of a login without it), the gold,
// flask and stage it saves and sends stay sound, and an honest start after it finds nothing absurd.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/UnitStatInfo.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/Scene.h"
#include "player/PlayerDataSet.h"
#include "player/StoryLogic.h"
#include "shell/data/DataManager.h"
#include "shell/game/GameMain.h"
#include "stats/StatManager.h"
#include "support/SampleLogin.h"
#include "support/LaterStart.h"
#include "support/Settle.h"
#include "support/SnapshotRead.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::TestServer;

const char* const kHoldingsMiners[] = {"Coin", "Pick", "Drill", "Cart"};

// The sample login as the server sends it now; without the mine when withMine is false.
json holdingsLogin(bool withMine) {
    json login = testing_support::sampleLoginAsOfNow();
    if (!withMine) login["login_data"]["game_data"].erase("mine_data");
    return login;
}

json& holdingsGame(json& login) { return login["login_data"]["game_data"]; }

// The entry of a list of the login's game data whose key member has that value.
json& holdingsEntry(json& login, const char* object, const char* list, const char* key, const std::string& value) {
    for (auto& e : holdingsGame(login)[object][list])
        if (e[key] == value) return e;
    ADD_FAILURE() << list << " has no " << value;
    static json none;
    return none;
}

// What a start saves and sends. Without the mine the sample player, away 500 s at hero level 12,
// reaches stage 99 with 1.5M gold and 23,324 flask; with it the mine's income adds gold, so the gold
// only has to lie between the 1.5M it started with and 1e9.
struct HoldingsSeen {
    int stage = 99;
    std::string flaskSaved = "2.3324000000E+004";
    std::map<std::string, int> miners = {{"Coin", 8}, {"Pick", 12}, {"Drill", 5}, {"Cart", 0}};  // 0: not hired
    // What the holdings feed: the story party's highest attack and the flask increase.
    std::string attack = "1.707260E+005";
    std::string flaskIncrease = "1.900000E-001";
};

struct HoldingsCase {
    const char* name;
    bool withMine;
    std::function<void(json& login)> spoil;
    HoldingsSeen seen;   // after the spoiled start on a new device
    HoldingsSeen after;  // after an honest start that follows it
};

void PrintTo(const HoldingsCase& c, std::ostream* os) { *os << c.name; }

HoldingsSeen minersSaved(std::map<std::string, int> changed) {
    HoldingsSeen s;
    for (const auto& [type, level] : changed) s.miners[type] = level;
    return s;
}

HoldingsSeen holdingsFed(const char* attack, const char* flaskIncrease) {
    HoldingsSeen s;
    s.attack = attack;
    s.flaskIncrease = flaskIncrease;
    return s;
}

// Without the Helm its 11 % flask increase goes; without the Sword, worn in deck 1, its 21.6 % damage;
// without clothes 101 its grade options and the bonus of the collection it completes.
HoldingsSeen withoutHelm() { return holdingsFed("1.707260E+005", "8.000000E-002"); }
HoldingsSeen withoutSword() { return holdingsFed("1.403996E+005", "1.900000E-001"); }
HoldingsSeen withoutClothes101() { return holdingsFed("1.641596E+005", "1.600000E-001"); }

HoldingsSeen withoutOfflineResearch() {
    HoldingsSeen s;
    s.stage = 83;
    s.flaskSaved = "2.2793760010E+004";
    return s;
}

std::vector<HoldingsCase> holdingsCases() {
    auto miner = [](const char* type, json level) {
        return [type, level](json& login) { holdingsEntry(login, "mine_data", "mine_worker_list", "worker_type", type)["level"] = level; };
    };
    auto research = [](const char* type, json level) {
        return [type, level](json& login) {
            holdingsEntry(login, "research_data", "player_research_list", "research_type", type)["level"] = level;
        };
    };
    auto equipment = [](const char* name, const char* field, json value) {
        return [name, field, value](json& login) {
            holdingsEntry(login, "equipment_data", "equipment_list", "equipment_name", name)[field] = value;
        };
    };
    // Leaves out the entry of a list whose key member has that value.
    auto without = [](const char* object, const char* list, const char* key, json value) {
        return [object, list, key, value](json& login) {
            json& entries = holdingsGame(login)[object][list];
            const auto before = entries.size();
            entries.erase(std::remove_if(entries.begin(), entries.end(), [&](const json& e) { return e[key] == value; }),
                          entries.end());
            EXPECT_EQ(entries.size() + 1, before) << list << " has no " << value;
        };
    };
    // The device of the honest start holds what the spoiled one saved, and its progress is the newer:
    // it keeps its own miner levels.
    return {
        {"sound", true, [](json&) {}, HoldingsSeen{}, HoldingsSeen{}},
        {"miner_level_-1000", true, miner("Pick", -1000), minersSaved({{"Pick", 0}}), minersSaved({{"Pick", 0}})},
        {"miner_level_int_max", true, miner("Drill", 2147483647), minersSaved({{"Drill", 0}}),
         minersSaved({{"Drill", 0}})},
        {"miner_level_past_the_cap", true, miner("Coin", 1000000001), minersSaved({{"Coin", 1}}),
         minersSaved({{"Coin", 1}})},
        {"miner_level_text", true, miner("Pick", "12"), minersSaved({{"Pick", 0}}), minersSaved({{"Pick", 0}})},
        // Refused, the offline research counts as locked: eight minutes away reach stage 83 and 293.76
        // flask more, as with the research at level 0.
        {"research_locked", false, research("OfflineSpeed", 0), withoutOfflineResearch(), HoldingsSeen{}},
        {"research_level_int_max", false, research("OfflineSpeed", 2147483647), withoutOfflineResearch(),
         HoldingsSeen{}},
        {"research_level_past_its_row", false, research("OfflineSpeed", 21), withoutOfflineResearch(), HoldingsSeen{}},
        {"research_level_negative", false, research("MineBoost", -3), HoldingsSeen{}, HoldingsSeen{}},
        // A refused piece or clothes counts as not owned, as when the login lacks it.
        {"equipment_without_the_helm", false, without("equipment_data", "equipment_list", "equipment_name", "Helm"),
         withoutHelm(), HoldingsSeen{}},
        {"equipment_reinforcement_int_max", false, equipment("Helm", "equip_reinforcement", 2147483647),
         withoutHelm(), HoldingsSeen{}},
        {"equipment_without_the_sword", false, without("equipment_data", "equipment_list", "equipment_name", "Sword"),
         withoutSword(), HoldingsSeen{}},
        {"equipment_limitbreak_int_max", false, equipment("Sword", "equip_limitbreak", 2147483647),
         withoutSword(), HoldingsSeen{}},
        {"equipment_count_negative", false, equipment("Sword", "count", -1), withoutSword(),
         HoldingsSeen{}},
        {"clothes_without_101", false, without("guardian_clothes_data", "guardian_clothes_list", "clothes_id", 101),
         withoutClothes101(), HoldingsSeen{}},
        {"clothes_transcendence_int_max", false,
         [](json& login) {
             holdingsGame(login)["guardian_clothes_data"]["guardian_clothes_list"][0]["transcendence"] = 2147483647;
         },
         withoutClothes101(), HoldingsSeen{}},
    };
}

class HostileHoldingsTest : public testing::TestWithParam<HoldingsCase> {
  protected:
    TestServer server;

    // A later start of the sample player with this login reply, until its first progress report
    // ("story/AbsentTime") has reached the server.
    void startWith(const json& login) {
        server.clearReceived();
        server.setReply("auth/Login", login);
        ASSERT_TRUE(testing_support::pressTouchToStart(server, 60, 30));
        ASSERT_TRUE(testing_support::runUntil([] { return GameMain::instance && Scene::isExistGameScene(); }, 60, 30));
        ASSERT_TRUE(testing_support::runUntil(
            [&] { return GameMain::isRun && !server.receivedFor("story/AbsentTime").empty(); }, 30, 30))
            << "no first report";
        ASSERT_TRUE(PlayerDataSet::player);
    }

    json snapshot() const {
        for (const auto& [name, value] : server.lastFields("story/AbsentTime"))
            if (name == "sfggm") return json::parse(testing_support::readBack(value));
        ADD_FAILURE() << "no snapshot sent";
        return json::object();
    }

    static BigDouble savedAmount(const char* key) {
        return BigDouble::tryParse(DataManager::GetString(std::string("1001_") + key, "none")).value_or(BigDouble::MinusOne);
    }

    void expectSeen(const HoldingsSeen& e, bool withMine) {
        EXPECT_EQ(DataManager::GetInt("1001_player_stage", -1), e.stage);
        const BigDouble gold = savedAmount("player_gold");
        if (withMine) {
            EXPECT_GE(gold, BigDouble(1.5e6)) << gold.ToString();
            EXPECT_LT(gold, BigDouble(1e9)) << gold.ToString();
        } else {
            EXPECT_EQ(DataManager::GetString("1001_player_gold", "none"), "1.500000E+006");
            EXPECT_EQ(DataManager::GetString("1001_player_flask", "none"), e.flaskSaved);
        }
        std::map<std::string, int> miners;
        for (const char* type : kHoldingsMiners)
            miners[type] = DataManager::GetInt(std::string("1001_") + type + "_mlevel", -1);
        EXPECT_EQ(miners, withMine ? e.miners : (std::map<std::string, int>{
                                                    {"Coin", -1}, {"Pick", -1}, {"Drill", -1}, {"Cart", -1}}))
            << "without the mine no miner is read or stored";
        // What the holdings feed.
        BigDouble attack = BigDouble::Zero;
        if (auto list = StatManager::getGuardianStatDict(StatManager::storyParty(), StatManager::BattleMode::story))
            for (const auto& unit : *list) attack = BigDouble::Max(attack, unit->getResultAttack(0));
        EXPECT_EQ(attack.ToString(), e.attack);
        EXPECT_EQ(StatManager::getEndStat(Stat::flask_increase, StatManager::BattleMode::story).ToString(),
                  e.flaskIncrease);
        // Sent: the stage and every miner level the report carries lie within their bounds.
        const json sent = snapshot();
        EXPECT_EQ(sent.value("stage", -1), e.stage);
        for (const auto& m : sent.value("miner", json::array())) {
            EXPECT_GE(m["level"].get<int64_t>(), 0) << m;
            EXPECT_LE(m["level"].get<int64_t>(), 1000000000) << m;
        }
    }
};

TEST_P(HostileHoldingsTest, NothingOutOfItsTableIsSavedOrSentAndAnHonestStartAfterItIsSound) {
    const HoldingsCase& c = GetParam();
    json login = holdingsLogin(c.withMine);
    c.spoil(login);
    ASSERT_NO_FATAL_FAILURE(startWith(login));
    EXPECT_EQ(StoryLogic::absentGrants, 1);
    {
        SCOPED_TRACE("spoiled start");
        expectSeen(c.seen, c.withMine);
    }

    testing_support::restartProcess();
    ASSERT_NO_FATAL_FAILURE(startWith(holdingsLogin(c.withMine)));
    SCOPED_TRACE("honest start after it");
    expectSeen(c.after, c.withMine);
}

INSTANTIATE_TEST_SUITE_P(Holdings, HostileHoldingsTest, testing::ValuesIn(holdingsCases()),
                         [](const testing::TestParamInfo<HoldingsCase>& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (ch == '-') ch = 'm';
                             return name;
                         });

}  // namespace
}  // namespace game
