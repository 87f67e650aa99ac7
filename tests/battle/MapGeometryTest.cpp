// The lane's heights, ends and start positions.
#include <gtest/gtest.h>

#include "battle/MapManager.h"
#include "battle/StageUtil.h"
#include "platform/Device.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Checks the map's random lanes, fixed heights, ends and start positions against worked numbers.
// SetUp pins down what they depend on, which is the seed, the screen size and the map limits, and
// TearDown releases the static seed.
struct MapGeometryTest : testing::Test {
    MapManager map;
    void SetUp() override {
        platform::resetAll();
        StageUtil::setSeed(5);
        // A battle view of 1000 x 500 pixels: half height 1.15, half width 2.3.
        platform::Device::info().screenWidth = 1000;
        // Integer division gives 1315, of which 38 % is 499.7 rather than 500, so the start
        // positions are compared within 1e-3.
        platform::Device::info().screenHeight = 500 * 100 / 38;
        map.left_limit = -3.2f;
        map.right_limit = 3.2f;
    }
    void TearDown() override { StageUtil::setSeed(std::nullopt); }
};

TEST_F(MapGeometryTest, GroundLanesStayInTheBand) {
    int top = 0, middle = 0, bottom = 0;
    for (int i = 0; i < 3000; ++i) {
        const float y = map.getRandomY();
        ASSERT_GE(y, -0.7f);
        ASSERT_LE(y, -0.45f);
        // The three narrow bands leave gaps between them. As their sum must be 3000, no lane may
        // fall into a gap, and each band gets about a third.
        if (y >= -0.475f) ++top;
        else if (y <= -0.675f) ++bottom;
        else if (y >= -0.6f && y <= -0.55f) ++middle;
    }
    EXPECT_GT(top, 800);
    EXPECT_GT(middle, 800);
    EXPECT_GT(bottom, 800);
    EXPECT_EQ(top + middle + bottom, 3000);
}

TEST_F(MapGeometryTest, FixedPlaces) {
    EXPECT_NEAR(map.getMiddlePosY(), -0.575f, 1e-6);
    EXPECT_NEAR(map.getSkyAdjust(), 0.75f, 1e-6);
    EXPECT_EQ(map.getMapEndX(1), 3.2f);
    EXPECT_EQ(map.getMapEndX(-1), -3.2f);
    // -3.2 + 0.575 = -2.625, a quarter of the half width inside the left end; the other side
    // mirrors it.
    EXPECT_NEAR(map.getPartyStartPos(1), -3.2f + 0.25f * 2.3f, 1e-3);
    EXPECT_NEAR(map.getPartyStartPos(-1), 3.2f - 0.25f * 2.3f, 1e-3);
    EXPECT_NEAR(MapManager::getForceFightPosY(3, 1, false), -0.6375f, 1e-6);
    // The ground height plus the sky adjustment: -0.6375 + 0.75 = 0.1125.
    EXPECT_NEAR(MapManager::getForceFightPosY(3, 1, true), 0.1125f, 1e-6);
}

TEST_F(MapGeometryTest, OneSeedRepeatsTheLanes) {
    std::vector<float> first;
    for (int i = 0; i < 20; ++i) first.push_back(map.getRandomY());
    // Setting the same seed again restarts the sequence from its first value.
    StageUtil::setSeed(5);
    std::vector<float> again;
    for (int i = 0; i < 20; ++i) again.push_back(map.getRandomY());
    EXPECT_EQ(first, again);
}

}  // namespace
}  // namespace game
