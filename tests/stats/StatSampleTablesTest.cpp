// Stats at their boundaries through the local server's sample tables and login records: a passive at
// its opening level, the guild welfare in story battles only, an equipment set at its piece count and
// each option name of the invention tables on its own stat.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "battle/UnitStatInfo.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/Json.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "stats/StatManager.h"
#include "GamePaths.h"

namespace game {
namespace {

using Mode = StatManager::BattleMode;

platform::Json sample(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    auto doc = platform::json::parse(text.str());
    return doc ? *doc : platform::Json();
}

// The sample guardian, equipment, invention and guild tables with the login's player and guardians;
// the story deck 1 is Sasquatch, Fatality and Mars. Each test adds the login records it needs.
struct StatSampleTablesTest : testing::Test {
    void SetUp() override {
        platform::resetAll();
        ASSERT_TRUE(GuardianDataSet::initModel(sample("model/tables/guardian.json")));
        ASSERT_TRUE(EquipmentDataSet::initModel(sample("model/tables/equipment.json")));
        ASSERT_TRUE(InventionDataSet::initModel(sample("model/tables/invention.json")));
        ASSERT_TRUE(GuildDataSet::initModel(sample("model/tables/guild.json")));
        login = sample("auth/Login.json")["login_data"];
        PlayerDataSet::setPlayer(game()["player"]);
        GuardianDataSet::setGuardianList(game()["guardian_data"]["guardian_list"], false);
        StatManager::procAll();
    }
    void TearDown() override { platform::resetAll(); }

    const platform::Json& game() const { return login["game_data"]; }

    // One battle stat of a story-deck guardian in a mode.
    static double unit(const std::string& type, Stat s, Mode mode = Mode::story) {
        const auto list = StatManager::getGuardianStatDict(StatManager::storyParty(), mode);
        EXPECT_TRUE(list);
        if (!list) return -1;
        for (const auto& u : *list)
            if (u->unit_type == type) {
                const BigDouble* v = u->stat_dict.find(s);
                return v ? static_cast<double>(*v) : 0;
            }
        ADD_FAILURE() << type << " is not in the story deck";
        return -1;
    }

    platform::Json login;
};

TEST_F(StatSampleTablesTest, MarsPassivesOpenAtTheirLevels) {
    // Mars has no passive levels (transforce 0). Seq 1 is "Inc Damage" 3 + 0.5 a step from level 20,
    // seq 2 "Inc Health" 3 + 0.5 a step from level 40; at level 7 neither counts.
    const double damage = unit("Mars", Stat::inc_damage);
    const double health = unit("Mars", Stat::inc_health);
    const struct {
        int level;
        double damage, health;  // factors over level 7
    } cases[] = {
        {19, 1, 1},        {20, 1.03, 1},      {39, 1.03, 1},      {40, 1.03, 1.03},
        {119, 1.03, 1.03}, {120, 1.035, 1.03}, {139, 1.035, 1.03}, {140, 1.035, 1.035},
    };
    auto mars = GuardianDataSet::getGuardian("Mars");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        mars->set_level(c.level);
        StatManager::updateGuardian(mars);
        EXPECT_NEAR(unit("Mars", Stat::inc_damage) / damage, c.damage, 1e-9);
        EXPECT_NEAR(unit("Mars", Stat::inc_health) / health, c.health, 1e-9);
    }
}

TEST_F(StatSampleTablesTest, GuildWelfareCountsInStoryOnly) {
    const double story = unit("Mars", Stat::inc_damage);
    const double arena = unit("Mars", Stat::inc_damage, Mode::arena);
    EXPECT_NEAR(static_cast<double>(StatManager::getEndStat(Stat::inc_dragon_gem, Mode::story)), 1.1, 1e-6)
        << "the hero's 10 % per level above 1";
    // Welfare 1 at level 3: "inc_damage" to all, 1.1^2 x 100 % (1.1 in single precision); welfare 2 at
    // level 2: "inc_dragon_gem", 0.05 x 2 x 100 %.
    GuildDataSet::setGuildWelfareList(login["guild_welfare_list"]);
    EXPECT_NEAR(unit("Mars", Stat::inc_damage) / story, 2.2100000524520874, 1e-9);
    EXPECT_NEAR(unit("Mars", Stat::inc_damage, Mode::arena) / arena, 1, 1e-12);
    EXPECT_NEAR(unit("Mars", Stat::inc_damage, Mode::tower), unit("Mars", Stat::inc_damage, Mode::arena),
                1e-12);
    EXPECT_NEAR(static_cast<double>(StatManager::getEndStat(Stat::inc_dragon_gem, Mode::story)), 1.2, 1e-6);
}

TEST_F(StatSampleTablesTest, TheSwordAndHelmSetCountsFromTwoEquippedPieces) {
    // Set 1 pays "Inc Critical Damage" 10 % to all from two equipped pieces; it has no four or six.
    platform::Json data = game()["equipment_data"];
    const struct {
        const char* name;
        int helmDeck;  // the Sword sits in deck 1
        double critical;
    } cases[] = {
        {"both pieces in deck 1", 1, 1.1},
        {"one piece short", 0, 1},
        {"the helm in another deck", 2, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        data["equipment_list"][1]["deck_one"] = c.helmDeck == 1 ? 1 : 0;
        data["equipment_list"][1]["deck_two"] = c.helmDeck == 2 ? 1 : 0;
        EquipmentDataSet::setEquipmentData(data, false);
        for (const char* type : {"Sasquatch", "Fatality", "Mars"})
            EXPECT_NEAR(unit(type, Stat::inc_critical_damage), c.critical, 1e-9) << type;
    }
}

TEST_F(StatSampleTablesTest, EveryInventionOptionReachesItsOwnStat) {
    struct Seen {
        double damage, health, move, attackSpeed;
    };
    auto seen = [](const char* type) {
        return Seen{unit(type, Stat::inc_damage), unit(type, Stat::inc_health),
                    unit(type, Stat::inc_move_speed), unit(type, Stat::inc_attack_speed)};
    };
    const Seen sasquatch = seen("Sasquatch"), fatality = seen("Fatality"), mars = seen("Mars");
    // Sasquatch carries invention 11 (reinforcement 2; options 1 and 2), Fatality invention 12
    // (reinforcement 0; option 1). The base "Inc Damage" 5 + 1 a level goes to its carrier, option 1
    // "Inc Health" 3 % to all, option 2 "Inc Speed" 10 to its carrier's move speed.
    InventionDataSet::setInventionData(game()["invention_data"]);
    const Seen s = seen("Sasquatch"), f = seen("Fatality"), m = seen("Mars");
    EXPECT_NEAR(s.damage / sasquatch.damage, 1.07, 1e-9);
    EXPECT_NEAR(f.damage / fatality.damage, 1.05, 1e-9);
    EXPECT_NEAR(m.damage / mars.damage, 1, 1e-9);
    for (const auto& [after, before] : {std::pair{s, sasquatch}, std::pair{f, fatality}, std::pair{m, mars}})
        EXPECT_NEAR(after.health / before.health, 1.0609, 1e-9);
    EXPECT_NEAR(s.move - sasquatch.move, 10, 1e-9);
    EXPECT_NEAR(f.move - fatality.move, 0, 1e-9);
    EXPECT_NEAR(m.move - mars.move, 0, 1e-9);
    for (const auto& [after, before] : {std::pair{s, sasquatch}, std::pair{f, fatality}, std::pair{m, mars}})
        EXPECT_NEAR(after.attackSpeed - before.attackSpeed, 0, 1e-9) << "move speed is not attack speed";
}

}  // namespace
}  // namespace game
