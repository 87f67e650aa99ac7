// Miners: device-held level, the snapshot queue, and the mine's workforce.
#include "headquarters/MineWorker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/util/ZUtil.h"
#include "headquarters/CommandCenterDataSet.h"
#include "platform/Clock.h"
#include "player/PlayerDataSet.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

constexpr int64_t kNow = 1'700'000'000;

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
    ASSERT_EQ(ZUtil::level_up_miner_dict.size(), 2u);
    EXPECT_EQ(ZUtil::level_up_miner_dict.entries()[0].first, "Pick");
    EXPECT_EQ(ZUtil::level_up_miner_dict.entries()[1].first, "Coin");
    EXPECT_EQ(PlayerDataSet::player->sfg_update_at(), kNow + 12);
}

TEST_F(MineWorkerTest, WorkforceByTierAndLevel) {
    struct Case {
        int transcendence, transcendence_2, level;
        double plain, shown;
    };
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
    CommandCenterDataSet::curWorkforce = BigDouble::MinusOne;
    EXPECT_EQ(CommandCenterDataSet::getWorkforce(), BigDouble(24.0));  // 4 + 20 + 0 (not hired)
    EXPECT_EQ(CommandCenterDataSet::workforceMap.at("Pick"), BigDouble(20.0));
    EXPECT_EQ(CommandCenterDataSet::workforceMap.at("Drill"), BigDouble::Zero);
}

TEST_F(MineWorkerTest, UnlockingTheFirstMinerHiresOnlyIndexZero) {
    CommandCenterDataSet::unlockFirstMiner();  // no miners yet: nothing to hire
    EXPECT_EQ(DataManager::GetInt("1234_Pick_mlevel", -1), -1);

    const auto pick = miner("Pick", 0);
    const auto drill = miner("Drill", 1);
    CommandCenterDataSet::unlockFirstMiner();
    EXPECT_EQ(pick->level(), 1);
    EXPECT_EQ(DataManager::GetInt("1234_Pick_mlevel", 0), 1);
    EXPECT_EQ(drill->level(), 0);
}

}  // namespace
}  // namespace game
