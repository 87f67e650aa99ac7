// The mine's rebirth reset: every miner above level 1 back to level 1, the workforce recounted on its next read.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "headquarters/CommandCenterDataSet.h"
#include "platform/Clock.h"
#include "player/PlayerDataSet.h"

namespace game {
namespace {

// The type must be set before set_level, because the level is stored under a key made of the
// player id and the type. PlayerDataSet::player must therefore exist before the first call too.
std::shared_ptr<MineWorker> rebirthMiner(const std::string& type, int index, int level) {
    auto row = std::make_shared<MineModel>();
    row->worker_type = type;
    row->init_collect_amount = BigDouble(1.0);
    CommandCenterDataSet::mine_model_dict[type] = row;
    auto m = std::make_shared<MineWorker>();
    m->worker_type = type;
    m->index = index;
    CommandCenterDataSet::setMineWorker(m);
    m->set_level(level);
    return m;
}

TEST(MineRebirthResetTest, MinersAboveLevelOneReturnToOneAndUnhiredOnesStay) {
    platform::Clock::setFixed(1'700'000'000);
    PlayerDataSet::player = std::make_shared<Player>();
    PlayerDataSet::player->id = 1234;
    const auto coin = rebirthMiner("Coin", 0, 30);
    const auto pick = rebirthMiner("Pick", 1, 1);
    const auto drill = rebirthMiner("Drill", 2, 0);
    CommandCenterDataSet::refreshWorkforceAll();
    // Each level yields 1, so the levels 30, 1 and 0 add up to 31.
    EXPECT_EQ(CommandCenterDataSet::curWorkforce, BigDouble(31.0));
    CommandCenterDataSet::resetMine();
    EXPECT_EQ(coin->level(), 1);
    EXPECT_EQ(pick->level(), 1);
    EXPECT_EQ(drill->level(), 0);
    // MinusOne marks the cached sum as out of date. The getWorkforce call below then counts 1 + 1
    // + 0 = 2 and writes it back to curWorkforce.
    EXPECT_EQ(CommandCenterDataSet::curWorkforce, BigDouble::MinusOne);
    EXPECT_EQ(CommandCenterDataSet::getWorkforce(), BigDouble(2.0));
    EXPECT_EQ(CommandCenterDataSet::curWorkforce, BigDouble(2.0));
}

}  // namespace
}  // namespace game
