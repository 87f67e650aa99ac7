// Guardian records: device-held level and awaken level, the snapshot queue, and projectile lists.
#include "guardians/data/Guardian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/login/GameLogin.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// The clock is held at this value, so progress stamps can be compared exactly.
constexpr int64_t kNow = 1'700'000'000;

// Signs in player 1234, whose id starts the device store's keys. Records are built bare, without
// an intake from the server, so the tests see what the setters alone do.
class GuardianTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setFixed(kNow);
        PlayerDataSet::player = std::make_shared<Player>();
        PlayerDataSet::player->id = 1234;
    }

    static std::shared_ptr<Guardian> guardian(const std::string& type) {
        auto g = std::make_shared<Guardian>();
        g->guardian_type = type;
        return g;
    }

    static std::vector<std::string> queuedTypes() {
        std::vector<std::string> types;
        for (const auto& entry : ZUtil::level_up_guardian_dict.entries()) types.push_back(entry.first);
        return types;
    }
};

// Level and awaken are kept under player id and guardian type, not in the record object. With
// nothing stored they read as 1 and 0.
TEST_F(GuardianTest, LevelAndAwakenLiveInTheStoreOfTheSignedInPlayer) {
    const auto g = guardian("Mars");
    EXPECT_EQ(g->level(), 1);
    EXPECT_EQ(g->awaken(), 0);
    g->set_level(40);
    g->set_awaken(2);
    EXPECT_EQ(DataManager::GetInt("1234_Mars_glevel", 0), 40);
    EXPECT_EQ(DataManager::GetInt("1234_Mars_gawaken", 0), 2);
    // Another record object of the same type reads the same values.
    EXPECT_EQ(guardian("Mars")->level(), 40);
    EXPECT_EQ(guardian("Venus")->level(), 1);
}

// The queue is keyed by type. The second Mars write replaces the queued object with the newer one
// but keeps its place ahead of Venus, and the stamp follows the later writes, 30 after the first.
TEST_F(GuardianTest, WritesQueueTheRecordOnceAndStampTheProgressTime) {
    const auto mars = guardian("Mars");
    const auto venus = guardian("Venus");
    mars->set_level(2);
    platform::Clock::advance(30);
    venus->set_awaken(1);
    const auto newerMars = guardian("Mars");
    newerMars->set_level(3);
    EXPECT_EQ(queuedTypes(), (std::vector<std::string>{"Mars", "Venus"}));
    EXPECT_EQ(ZUtil::level_up_guardian_dict.find("Mars"), newerMars);
    EXPECT_EQ(PlayerDataSet::player->sfg_update_at(), kNow + 30);
}

TEST_F(GuardianTest, WithoutAPlayerNothingIsStoredOrQueued) {
    PlayerDataSet::player.reset();
    const auto g = guardian("Mars");
    // Has to exist before set_level, so that the message logged by the refused write is captured.
    platform::LogCapture log;
    g->set_level(9);
    EXPECT_EQ(g->level(), 1);
    EXPECT_TRUE(ZUtil::level_up_guardian_dict.empty());
    EXPECT_TRUE(log.contains("no signed-in player"));
    // With -1 as the default, an absent key can be told apart from a stored level. The id 0 stands
    // for what a key without a player might have been built from.
    EXPECT_EQ(DataManager::GetInt("0_Mars_glevel", -1), -1);
}

// A lone "0" means no projectile and gives an empty list, yet a 0 among several entries is kept.
// Empty text gives an empty list, and a part that is not a number is skipped, so "3,x,5" becomes 3
// and 5. Melee is simply an empty list.
TEST(GuardianModelTest, ProjectileListsDecideMelee) {
    struct Case {
        const char* shot_obj;
        std::vector<int32_t> shots;
    };
    const Case cases[] = {{"0", {}}, {"0,12", {0, 12}}, {"7", {7}}, {"", {}}, {"3,x,5", {3, 5}}};
    for (const auto& c : cases) {
        GuardianModel model;
        model.shot_obj = c.shot_obj;
        // Turns the text in shot_obj into shot_list, so it has to follow the assignment.
        model.setData();
        EXPECT_EQ(model.shot_list, c.shots) << c.shot_obj;
        EXPECT_EQ(model.isMeleeGuardian(), c.shots.empty()) << c.shot_obj;
    }
}

TEST(GuardianModelTest, ReadsItsFieldsFromTheTable) {
    const auto model = Bean::makeBean<GuardianModel>(
        Json{{"guardian_type", "Mars"}, {"grade", 4}, {"group", "Publi"}, {"attack_attribute", "A"}, {"shot_obj", "0,12"}});
    model->setData();
    EXPECT_EQ(model->guardian_type, "Mars");
    EXPECT_EQ(model->grade, 4);
    EXPECT_EQ(model->group, "Publi");
    EXPECT_EQ(model->attack_attribute, "A");
    EXPECT_FALSE(model->isMeleeGuardian());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The guardian record's fields, derived values and the reconciliation of its device-held levels.
class GuardianRecordTest : public testing::Test {
protected:
    // Also called directly inside test loops, so it has to restore everything a case may change.
    // It leaves player 7 with Mars at level 30 and awaken 0 on the device, and equal device and
    // server stamps.
    void SetUp() override {
        platform::resetAll();
        platform::Clock::setFixed(kNow);
        auto player = std::make_shared<Player>();
        player->id = 7;
        PlayerDataSet::player = player;
        Player::last_sfg_update_at[7] = 1000;  // the device's stamp
        Player::sfg_update_at_server[7] = 1000;
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = "Mars";
        m->grade = 4;
        m->shot_obj = "3,12";
        m->setData();
        GuardianDataSet::guardian_model_dict["Mars"] = m;
        DataManager::SetInt("7_Mars_glevel", 30);
        DataManager::SetInt("7_Mars_gawaken", 0);
        // The saved progress stamp starts at 0, apart from the device stamp above that is compared
        // with the server's. A 0 after a test therefore means that no write was stamped.
        DataManager::SetString("7_sfg_update_at", "0");
    }

    // Goes through setGuardianData, the intake that reconciles the server's levels with the
    // device's, unlike a record built field by field.
    static std::shared_ptr<Guardian> read(const Json& json) {
        auto g = std::make_shared<Guardian>();
        g->setGuardianData(json);
        return g;
    }
    // A null argument leaves the key out altogether, so the record arrives without that value
    // instead of with a JSON null.
    static Json mars(Json level, Json awaken) {
        Json j = {{"guardian_type", "Mars"}, {"is_has_ally", true}};
        if (!level.is_null()) j["level"] = level;
        if (!awaken.is_null()) j["awaken"] = awaken;
        return j;
    }
};

TEST_F(GuardianRecordTest, RegistersThirtyFiveKeysInFieldOrder) {
    const char* keys[] = {"player_id", "guardian_type", "grade", "rank", "reinforcement", "transcendence", "transforce",
                          "soul_stone", "party_one", "party_two", "party_three", "war_party", "arena_party",
                          "dmon_dungeon_party", "dmon_dungeon_party_2", "island_one", "island_two", "dungeon_one",
                          "dungeon_two", "tower_one", "tower_two", "guildboss_party", "guildboss_party_2",
                          "is_has_ally", "invention1", "invention2", "invention_party1", "invention_party2",
                          "limited_party1", "limited_party2", "limited_party3", "limited_party4", "limited_party5",
                          "limited_party6", "clothes_id"};
    Guardian g;
    const auto& fields = Bean::dict().at(typeid(Guardian));
    // Stops the test on a different count, because the loop below indexes keys by the number of
    // fields and would run past its end if there were more.
    ASSERT_EQ(fields.size(), 35u);
    for (size_t i = 0; i < fields.size(); ++i) EXPECT_EQ(fields[i].name, keys[i]) << i;
    // Spot checks that the keys reach their own fields. is_new is sent as well but is not
    // registered, so it stays false. Limited parties are numbered from 1 to 6; 0 and 7 answer
    // false.
    auto r = read(Json{{"guardian_type", "Mars"}, {"soul_stone", 12}, {"dungeon_two", true}, {"limited_party6", true},
                       {"guildboss_party_2", true}, {"invention_party1", true}, {"is_new", true}});
    EXPECT_EQ(r->soul_stone, 12);
    EXPECT_TRUE(r->dungeon_two);
    EXPECT_TRUE(r->guildboss_party_2);
    EXPECT_TRUE(r->invention_party1);
    EXPECT_FALSE(r->is_new) << "not a JSON field";
    EXPECT_TRUE(r->isLimitedDungeonParty(6));
    EXPECT_FALSE(r->isLimitedDungeonParty(0));
    EXPECT_FALSE(r->isLimitedDungeonParty(7));
}

// The awaken value is the record's grade minus the model's grade 4, and at least 0: grade 3 gives
// 0 and grade 7 gives 3. The shot comes from the list 3, 12. Clothes 0 take the first entry,
// 1000001 and 1000002 ask for entries 1 and 2, and other clothes use the awaken value; a place
// past the end falls back to the last entry, 12.
TEST_F(GuardianRecordTest, DerivedValuesFollowGradeRankAndClothes) {
    struct Case {
        int grade, rank, clothes;
        int awakenValue;
        const char* skin;
        int shot;
    } cases[] = {
        {3, 2, 0, 0, "normal", 3},          // below the model's grade
        {5, 1, 0, 1, "normal", 3},          // awaken value 1, rank 1
        {5, 2, 1000001, 1, "awaken_01", 12},
        {6, 2, 1000002, 2, "awaken_02", 12},  // entry 2 clamped to the last
        {7, 3, 55, 3, "normal", 12},        // other clothes: the entry at the awaken value, clamped
        {5, 2, 55, 1, "awaken_01", 12},
    };
    for (const auto& c : cases) {
        Guardian g;
        g.guardian_type = "Mars";
        g.grade = c.grade;
        g.rank = c.rank;
        g.clothes_id = c.clothes;
        EXPECT_EQ(g.getAwakenValue(), c.awakenValue) << c.grade;
        EXPECT_EQ(g.getSkinKey(), c.skin) << c.grade << " " << c.rank;
        EXPECT_EQ(g.getShotObjectId(), c.shot) << c.clothes;
    }
    Guardian melee;
    melee.guardian_type = "Nobody";  // no row: melee, no skin, no name
    melee.clothes_id = 1000002;
    // A type without a table row gives plain defaults instead of failing, and the key is just the
    // type in lower case.
    EXPECT_EQ(melee.getShotObjectId(), 0);
    EXPECT_EQ(melee.getAwakenValue(), 0);
    EXPECT_EQ(melee.getName(), "");
    EXPECT_EQ(melee.getSdKey(), "nobody");
    EXPECT_EQ(melee.getAtkPoint(), 100);
}

// The device keeps its level only when its stamp is strictly newer and it is the same device;
// equal stamps go to the server. A difference is queued in either case, but the progress stamp
// moves only when the server's values are taken.
TEST_F(GuardianRecordTest, TheFirstReadReconcilesByDeviceAndStamps) {
    struct Case {
        const char* what;
        bool differentDevice;
        int64_t serverStamp;
        int serverLevel;
        int level;
        bool queued;
        int64_t stamp;  // the player's progress stamp afterwards
    } cases[] = {
        {"equal stamps: the server's values, queued and stamped", false, 1000, 25, 25, true, kNow},
        {"server newer: the same", false, 1001, 25, 25, true, kNow},
        {"device newer, equal values: nothing queued", false, 999, 30, 30, false, 0},
        {"device newer, other level: queued, the device keeps", false, 999, 25, 30, true, 0},
        {"another device wins whatever the stamps", true, 1, 25, 25, true, kNow},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A read stores levels and marks the type as processed, so each case needs a new start.
        // The case's own settings have to come after it.
        SetUp();
        GameLogin::is_different_device = c.differentDevice;
        Player::sfg_update_at_server[7] = c.serverStamp;
        const auto g = read(mars(c.serverLevel, 0));
        EXPECT_EQ(g->level(), c.level);
        EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), c.queued ? 1u : 0u);
        EXPECT_EQ(PlayerDataSet::player->sfg_update_at(), c.stamp);
        EXPECT_TRUE(PlayerDataSet::player->guardianSfgProcessed("Mars"));
        // A second intake of the type changes nothing stored.
        ZUtil::level_up_guardian_dict.clear();
        // Would bring level 90 and awaken 3 if it were reconciled again. The type is already
        // marked as processed, so the stored values stand and nothing is queued.
        const auto again = read(mars(90, 3));
        EXPECT_EQ(again->level(), c.level);
        EXPECT_EQ(again->awaken(), 0);
        EXPECT_TRUE(ZUtil::level_up_guardian_dict.empty());
    }
}

// A list of the server's levels leaves the progress stamp as a stamp at every level write would: each
// save made while the list is read holds a stamp of the list, and the last one is the clock at its end.
TEST_F(GuardianRecordTest, AListOfServerLevelsStampsOnceForAllItsWrites) {
    std::vector<int64_t> stampsAtLevelWrites;
    const int listener = platform::Prefs::addWriteListener([&](const std::string& key) {
        // The listener hears other keys too, the awaken levels and the stamp among them; just the
        // level writes are recorded.
        if (!key.ends_with("_glevel")) return;
        stampsAtLevelWrites.push_back(PlayerDataSet::player->sfg_update_at());
        // Moves the clock in the middle of the list, so that the stamp at the first write and the
        // one at the end can differ.
        if (stampsAtLevelWrites.size() == 1) platform::Clock::advance(10);
    });
    Json list = Json::array();
    for (const char* type : {"Mars", "Venus", "Pluto"}) {
        Json g = mars(40, 2);
        g["guardian_type"] = type;
        list.push_back(g);
    }
    GuardianDataSet::setGuardianData(Json{{"guardian_list", list}}, false);
    // The listener refers to the local vector, so it is removed as soon as the list has been read.
    platform::Prefs::removeWriteListener(listener);
    ASSERT_EQ(stampsAtLevelWrites.size(), 3u);
    // The stamp was 0 before the list, so a level saved ahead of its stamp would show up here as
    // 0.
    for (const int64_t stamp : stampsAtLevelWrites) EXPECT_GE(stamp, kNow);
    EXPECT_EQ(PlayerDataSet::player->sfg_update_at(), kNow + 10);
    EXPECT_EQ(platform::Prefs::GetString("7_sfg_update_at"), "1700000010");
    for (const char* type : {"Mars", "Venus", "Pluto"}) {
        EXPECT_EQ(DataManager::GetInt(std::string("7_") + type + "_glevel", 0), 40) << type;
        EXPECT_EQ(DataManager::GetInt(std::string("7_") + type + "_gawaken", 0), 2) << type;
    }
    EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), 3u);
    // A record read on its own afterwards stamps its own write.
    platform::Clock::advance(5);
    Json saturn = mars(50, 3);
    saturn["guardian_type"] = "Saturn";
    read(saturn);
    EXPECT_EQ(PlayerDataSet::player->sfg_update_at(), kNow + 15);
}

// Text, fractions, booleans, arrays and objects are refused, and so is 25.0, which is a
// floating-point value despite being whole. With equal stamps the server would win, so a value
// that slipped through would replace the stored 30.
TEST_F(GuardianRecordTest, MissingOrNonIntegerLevelsKeepTheStoredValues) {
    const Json cases[] = {mars(nullptr, nullptr), mars("25", 1.5), mars(25.0, true), mars(Json::array(), Json::object())};
    for (const auto& c : cases) {
        SetUp();
        platform::LogCapture log;
        const auto g = read(c);
        EXPECT_EQ(g->level(), 30) << c.dump();
        EXPECT_EQ(g->awaken(), 0) << c.dump();
        EXPECT_TRUE(log.contains("no whole-number value, the held one kept")) << c.dump();
        EXPECT_TRUE(ZUtil::level_up_guardian_dict.empty()) << c.dump();
    }
    // Only the missing one is kept.
    SetUp();
    // The two values are judged separately: the missing level keeps 30 while awaken 100 is taken
    // over.
    const auto g = read(mars(nullptr, 100));
    EXPECT_EQ(g->level(), 30);
    EXPECT_EQ(g->awaken(), 100);
}

// A record counts as another player's through a foreign player_id or by being filled with
// setOtherPlayerData. Its levels then stay in the object: the signed-in player's own Mars keeps
// level 30, and nothing is queued, stamped or marked as processed, so the own record can still be
// reconciled later.
TEST_F(GuardianRecordTest, AnotherPlayersRecordHoldsItsLevelsInMemory) {
    StatManager::guardian_stat_data_dict.clear();
    Json other = mars(80, 100);
    other["player_id"] = 99;
    auto g = Bean::makeBean<Guardian>(other);
    auto view = std::make_shared<Guardian>();
    view->setOtherPlayerData(mars(60, 0));  // a view of another player: no player id needed
    for (const auto& r : {g, view}) {
        EXPECT_TRUE(r->isOtherPlayer());
        r->set_level(r->level() + 1);  // in memory too
    }
    EXPECT_EQ(g->level(), 81);
    EXPECT_EQ(g->awaken(), 100);
    EXPECT_EQ(view->level(), 61);
    EXPECT_EQ(DataManager::GetInt("7_Mars_glevel", 0), 30);
    EXPECT_TRUE(ZUtil::level_up_guardian_dict.empty());
    EXPECT_EQ(PlayerDataSet::player->sfg_update_at(), 0);
    EXPECT_FALSE(PlayerDataSet::player->guardianSfgProcessed("Mars"));
    EXPECT_TRUE(StatManager::guardian_stat_data_dict.empty());
    // The player's own id is the player's record.
    other["player_id"] = 7;
    EXPECT_FALSE(Bean::makeBean<Guardian>(other)->isOtherPlayer());
}

// Follows the inputs of getStatData: a level of 0 uses the stored level, a positive one is a fixed
// level, and a reinforcement of -1 uses the record's own. At fixed level 1 awaken counts as 0, at
// 101 as 100.
TEST_F(GuardianRecordTest, StatTablesTakeTheirLevelAwakenAndReinforcement) {
    GuardianDataSet::guardian_model_dict.clear();
    auto m = std::make_shared<GuardianModel>();
    m->guardian_type = "Mars";
    m->grade = 4;
    m->attack = 100;
    m->health = 1000;
    GuardianDataSet::guardian_model_dict["Mars"] = m;
    // With both values left out, the device's level 30 and awaken 0 stay in force for the
    // stored-level check at the end.
    auto g = read(mars(nullptr, nullptr));
    g->reinforcement = 2;
    const auto attack = [](const StatDict& d) { return static_cast<double>(*d.find(Stat::attack)); };
    const double r2 = std::pow(static_cast<double>(1.05f), 2) * 1.2;  // 1 + 0.1 r in single precision, rounded to 7 decimals
    const double r5 = std::pow(static_cast<double>(1.05f), 5) * 1.5;
    // getStatData(1, -1): level 1, awaken 0, own reinforcement.
    EXPECT_NEAR(attack(g->getStatData(1, -1)), 100 * r2, 1e-6);
    // getStatData(101, 5): n = 100, awaken 100: 123.8099 x 1.05 x 2, reinforcement 5.
    const double g101 = static_cast<double>(123.8099f) * static_cast<double>(1.05f) * 2;
    // Compares a ratio with 1, which makes the tolerance relative; the attack itself is close to
    // 50000.
    EXPECT_NEAR(attack(g->getStatData(101, 5)) / (100 * g101 * r5), 1.0, 1e-9);
    // The stored level 30 with no increment; level_plus_one_attack is level 31's attack.
    const double l30 = std::pow(static_cast<double>(1.05f), 29) * r2 * 100;
    EXPECT_NEAR(attack(g->getStatData(0)) / l30, 1.0, 1e-9);
    // Read after getStatData(0), which sets it for the next level: one more step of 1.05 on the
    // attack at level 30.
    EXPECT_NEAR(static_cast<double>(g->level_plus_one_attack) / (l30 * static_cast<double>(1.05f)), 1.0, 1e-9);
}

}  // namespace
}  // namespace game
