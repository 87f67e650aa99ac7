// The ring queue under the pools: order through wrap-around and growth, released slots, kept room.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/foundation/RingQueue.h"

namespace game {
namespace {

std::vector<int> items(const RingQueue<int>& q) { return {q.begin(), q.end()}; }

TEST(RingQueueTest, KeepsOrderThroughWrapAroundAndGrowth) {
    RingQueue<int> q;
    for (int i = 1; i <= 6; ++i) q.push_back(i);
    for (int i = 0; i < 4; ++i) q.pop_front();  // the head is now inside the ring
    for (int i = 7; i <= 10; ++i) q.push_back(i);  // wraps past the end of the 8 slots
    EXPECT_EQ(items(q), (std::vector<int>{5, 6, 7, 8, 9, 10}));
    for (int i = 11; i <= 14; ++i) q.push_back(i);  // grows while wrapped
    EXPECT_EQ(items(q), (std::vector<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
    EXPECT_EQ(q.front(), 5);
    EXPECT_EQ(q.back(), 14);
    EXPECT_EQ(q[3], 8);
    q.clear();
    EXPECT_TRUE(q.empty());
    q.push_back(99);
    EXPECT_EQ(items(q), (std::vector<int>{99}));
}

TEST(RingQueueTest, APoppedOrClearedSlotLetsGoOfItsObject) {
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
    RingQueue<std::shared_ptr<int>> q;
    q.push_back(a);
    q.push_back(b);
    q.pop_front();
    EXPECT_EQ(a.use_count(), 1);
    q.clear();
    EXPECT_EQ(b.use_count(), 1);
    auto moved = std::move(q);
    EXPECT_TRUE(q.empty());
    EXPECT_TRUE(moved.empty());
}

}  // namespace
}  // namespace game
