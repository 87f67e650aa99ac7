// Miners: device-held level, the snapshot queue, and the mine's workforce.
#include "headquarters/MineWorker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/login/GameLogin.h"
#include "core/util/ZUtil.h"
#include "headquarters/CommandCenterDataSet.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

// The clock stands still at this second until a test advances it, so time stamps can be compared
// exactly.
constexpr int64_t kNow = 1'700'000'000;

// The player id 1234 is the prefix of the stored level keys, such as "1234_Pick_mlevel", which the
// tests read and write directly.
class MineWorkerTest : public testing::Test {
protected:
    void SetUp() override {
        platform::Clock::setFixed(kNow);
        PlayerDataSet::player = std::make_shared<Player>();
        PlayerDataSet::player->id = 1234;
    }

    // A miner type with workforce per level 1, 10 and 100 for its three tiers.
    static std::shared_ptr<MineWorker> miner(const std::string& type, int index) {
        auto row = std::make_shared<MineModel>();
        row->worker_type = type;
        row->init_collect_amount = BigDouble(1.0);
        row->transcend_collect_amount = BigDouble(10.0);
        row->transcend_collect_amount_2 = BigDouble(100.0);
        CommandCenterDataSet::mine_model_dict[type] = row;
        auto m = std::make_shared<MineWorker>();
        m->worker_type = type;
        m->index = index;
        CommandCenterDataSet::setMineWorker(m);
        return m;
    }
};

// Shows that level() follows the stored value, even one written past set_level, with one
// exception: the Coin type reads as 1 when 0 or nothing is stored.
TEST_F(MineWorkerTest, TheCoinMinerIsAlwaysHired) {
    const auto coin = miner("Coin", 0);
    const auto pick = miner("Pick", 1);
    EXPECT_EQ(coin->level(), 1);
    EXPECT_EQ(pick->level(), 0);
    DataManager::SetInt("1234_Coin_mlevel", 0);
    EXPECT_EQ(coin->level(), 1);
    DataManager::SetInt("1234_Pick_mlevel", 7);
    EXPECT_EQ(pick->level(), 7);
}

TEST_F(MineWorkerTest, LevelWritesQueueTheMinerAndStampTheProgressTime) {
    const auto pick = miner("Pick", 1);
    const auto coin = miner("Coin", 0);
    pick->set_level(4);
    platform::Clock::advance(12);
    coin->set_level(9);
    pick->set_level(5);
    EXPECT_EQ(DataManager::GetInt("1234_Pick_mlevel", 0), 5);
    // Pick was written twice but is queued once and keeps its first position, ahead of Coin.
    ASSERT_EQ(ZUtil::level_up_miner_dict.size(), 2u);
    EXPECT_EQ(ZUtil::level_up_miner_dict.entries()[0].first, "Pick");
    EXPECT_EQ(ZUtil::level_up_miner_dict.entries()[1].first, "Coin");
    // The stamp is that of the latest writes, made after the clock moved 12 s, not that of the
    // first one.
    EXPECT_EQ(PlayerDataSet::player->sfg_update_at(), kNow + 12);
}

TEST_F(MineWorkerTest, WorkforceByTierAndLevel) {
    struct Case {
        int transcendence, transcendence_2, level;
        double plain, shown;
    };
    // The plain value is the tier's rate times the level, so 10 * 3 = 30. The shown value counts
    // an unhired miner as level 1, hence 0 and 10 in the last row. The second tier needs the
    // first: with only transcendence_2 set, the rate stays 1 and the result is 3.
    const Case cases[] = {
        {0, 0, 3, 3, 3}, {1, 0, 3, 30, 30}, {1, 1, 3, 300, 300}, {0, 1, 3, 3, 3}, {0, 0, 0, 0, 1}, {1, 0, 0, 0, 10},
    };
    const auto pick = miner("Pick", 1);
    for (const auto& c : cases) {
        pick->transcendence = c.transcendence;
        pick->transcendence_2 = c.transcendence_2;
        pick->set_level(c.level);
        EXPECT_EQ(CommandCenterDataSet::getMinerWorkforce(*pick, false), BigDouble(c.plain)) << c.transcendence;
        EXPECT_EQ(CommandCenterDataSet::getMinerWorkforce(*pick, true), BigDouble(c.shown)) << c.transcendence;
    }
}

TEST_F(MineWorkerTest, TheMineAddsTheSumOfItsMiners) {
    EXPECT_EQ(CommandCenterDataSet::getWorkforce(), BigDouble::Zero);
    const auto coin = miner("Coin", 0);
    const auto pick = miner("Pick", 1);
    const auto drill = miner("Drill", 2);
    coin->set_level(4);
    pick->transcendence = 1;
    pick->set_level(2);
    // The sum is cached, and the read at the top was made with no miners. MinusOne forces a new
    // count.
    CommandCenterDataSet::curWorkforce = BigDouble::MinusOne;
    EXPECT_EQ(CommandCenterDataSet::getWorkforce(), BigDouble(24.0));  // 4 + 20 + 0 (not hired)
    // The recount also records each type's share, with a zero entry for a miner that is not hired.
    EXPECT_EQ(CommandCenterDataSet::workforceMap.at("Pick"), BigDouble(20.0));
    EXPECT_EQ(CommandCenterDataSet::workforceMap.at("Drill"), BigDouble::Zero);
}

TEST_F(MineWorkerTest, UnlockingTheFirstMinerHiresOnlyIndexZero) {
    CommandCenterDataSet::unlockFirstMiner();  // no miners yet: nothing to hire
    // The default of -1 tells "nothing stored" apart from a stored 0.
    EXPECT_EQ(DataManager::GetInt("1234_Pick_mlevel", -1), -1);

    // Index 0 goes to a type other than Coin, so the miner is chosen by its index, and a level of
    // 1 can come only from the store.
    const auto pick = miner("Pick", 0);
    const auto drill = miner("Drill", 1);
    CommandCenterDataSet::unlockFirstMiner();
    EXPECT_EQ(pick->level(), 1);
    EXPECT_EQ(DataManager::GetInt("1234_Pick_mlevel", 0), 1);
    EXPECT_EQ(drill->level(), 0);
}

// The server's level of a miner record is stored from 1 to the level cap only: 0 (not hired) is
// never stored, and anything else is logged while the device keeps its level and queues the miner
// for the next snapshot.
TEST_F(MineWorkerTest, AServerLevelOutsideOneToTheCapKeepsTheDevicesLevel) {
    // The last two flags are separate because queuing and logging differ. A server level of 0 over
    // a held 9 is queued without a log line, and 0 on an empty device does neither. One past the
    // cap, 1'000'000'001, leaves 9 in place and does both. A valid 4 against the device's newer 9
    // is queued only.
    const struct Case {
        const char* what;
        nlohmann::json level;
        int held;             // the device's stored level; -1: nothing stored
        bool takesServer;     // another device: the server's level is taken when it may be stored
        int stored;           // the level the device reads afterwards
        bool queued, logged;
    } cases[] = {
        {"1 is taken", 1, 9, true, 1, false, false},
        {"the cap is taken", 1'000'000'000, 9, true, 1'000'000'000, false, false},
        {"past the cap", 1'000'000'001, 9, true, 9, true, true},
        {"the int maximum", 2147483647, 9, true, 9, true, true},
        {"past the int range", 4'000'000'000LL, 9, true, 9, true, true},
        {"past the signed 64-bit range", 18446744073709551615ULL, 9, true, 9, true, true},
        {"-1000", -1000, 9, true, 9, true, true},
        {"-1000 on a device holding nothing", -1000, -1, true, 0, true, true},
        {"0 is not stored", 0, 9, true, 9, true, false},
        {"0 on a device holding nothing", 0, -1, true, 0, false, false},
        {"a fraction", 2.5, 9, true, 9, true, true},
        {"a text", "12", 9, true, 9, true, true},
        {"null", nullptr, 9, true, 9, true, true},
        {"the device's own progress: a sound level differing", 4, 9, false, 9, true, false},
        {"the device's own progress: -1000", -1000, 9, false, 9, true, true},
    };
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A type of its own for each case: a store and a reconciliation of its own.
        const std::string type = "Miner" + std::to_string(++index);
        const std::string key = "1234_" + type + "_mlevel";
        // The queue is shared between cases, so it is emptied for the size check to count this
        // case alone.
        ZUtil::level_up_miner_dict.clear();
        GameLogin::is_different_device = c.takesServer;
        Player::last_sfg_update_at[1234] = c.takesServer ? 0 : 50;  // newer than the server's stamp 0
        // A held value of -1 leaves the key absent, and level() then reads 0.
        if (c.held >= 0) DataManager::SetInt(key, c.held);
        // Created anew in each round, so a message from an earlier case cannot satisfy the check.
        platform::LogCapture logs;
        // The level goes in as JSON with its own type, so fractions, texts, null and numbers
        // beyond the int range reach the reader unconverted.
        CommandCenterDataSet::setMineWorker(nlohmann::json{{"worker_type", type}, {"index", index}, {"level", c.level}});
        ASSERT_TRUE(CommandCenterDataSet::getMineWorkerByType(type)) << "the record is read whatever its level";
        EXPECT_EQ(CommandCenterDataSet::getMineWorkerByType(type)->level(), c.stored);
        EXPECT_EQ(ZUtil::level_up_miner_dict.size(), c.queued ? 1u : 0u);
        EXPECT_EQ(logs.contains("the device's level kept"), c.logged);
        // A refused level still counts as reconciled for its type.
        EXPECT_TRUE(PlayerDataSet::player->mineWorkerSfgProcessed(type));
    }
}

}  // namespace
}  // namespace game
