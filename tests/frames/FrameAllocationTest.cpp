// Heap allocations of steady frames, counted by this program's operator new on the main thread: an idle
// game scene with its play-time stores, and battle frames that start nothing.
#include <gtest/gtest.h>

#include <cstddef>

#include "platform/Engine.h"
#include "shell/data/DataManager.h"
#include "shell/game/GameMain.h"
#include "support/BattleLane.h"
#include "support/CountingNew.h"
#include "support/GameSceneDriver.h"

namespace game {
namespace {

constexpr double kFrameAllocationStep = 1.0 / 60.0;

class FrameAllocationTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!testing_support::kAllocationsCounted)
            GTEST_SKIP() << "the sanitizer's allocator stands in place of the counting one";
    }
};

TEST_F(FrameAllocationTest, IdleGameSceneFramesAllocateNothingWithTheirPlayTimeStores) {
    testing_support::GameSceneDriver scene(5);
    ASSERT_TRUE(scene.boot());
    GameMain::isRun = false;
    // Warm: the first store of the play time and the first ticks.
    for (int i = 0; i < 660; ++i) platform::FrameLoop::step(kFrameAllocationStep);
    const int storedBefore = DataManager::GetInt("42_play_time", -1);

    const std::size_t before = testing_support::threadAllocationCount();
    for (int i = 0; i < 10000; ++i) platform::FrameLoop::step(kFrameAllocationStep);
    EXPECT_EQ(testing_support::threadAllocationCount() - before, 0u);

    // The stores ran: sixteen of ten seconds each in 10,000 frames.
    EXPECT_EQ(DataManager::GetInt("42_play_time", -1) - storedBefore, 160);
    EXPECT_EQ(DataManager::GetString("42_play_time_update_at", ""), "1804993200");
}

TEST_F(FrameAllocationTest, BattleFramesThatStartNothingAllocateNothing) {
    bench_lane::Scene lane;
    ASSERT_STREQ(lane.error(), "");
    // One warm battle: every pool, cache and list has grown to what a battle needs.
    ASSERT_TRUE(bench_lane::startStage(false));
    for (int i = 0; i < 30 * 60; ++i) platform::FrameLoop::step(bench_lane::kStep);

    std::size_t quietFrames = 0, quietAllocations = 0, allAllocations = 0;
    bench_lane::Starts starts;
    for (int battle = 0; battle < 3; ++battle) {
        ASSERT_TRUE(bench_lane::startStage(false));
        for (int i = 0; i < 30 * 60; ++i) {
            starts.take();
            const std::size_t before = testing_support::threadAllocationCount();
            platform::FrameLoop::step(bench_lane::kStep);
            const std::size_t made = testing_support::threadAllocationCount() - before;
            allAllocations += made;
            if (starts.started()) continue;
            ++quietFrames;
            quietAllocations += made;
        }
    }
    EXPECT_EQ(quietAllocations, 0u);
    EXPECT_GE(quietFrames, 3000u);
    // The battles did start things, and those frames did allocate: the count sees them.
    EXPECT_GT(allAllocations, 0u);
}

}  // namespace
}  // namespace game
