// The keyed tables of the stats: entries found by key and yielded in the order they were first added,
// below and past the size from which they keep an index, in copies too.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/Stat.h"

namespace game {
namespace {

class StatTableSizes : public testing::TestWithParam<int> {};

TEST_P(StatTableSizes, EveryEntryIsFoundInItsOrderAndACopyKeepsItsOwn) {
    const int n = GetParam();
    StatDict table;
    // Stats from the last one down, so that the order of addition is not the stats' order.
    for (int i = 0; i < n; ++i) table[static_cast<Stat>(kStatCount - 1 - i)] = BigDouble(i + 1);
    // Added again: found, not added.
    for (int i = 0; i < n; ++i) table[static_cast<Stat>(kStatCount - 1 - i)] += BigDouble(1);
    ASSERT_EQ(table.size(), static_cast<size_t>(n));
    int at = 0;
    for (const auto& [stat, value] : table) {
        EXPECT_EQ(static_cast<int>(stat), kStatCount - 1 - at);
        EXPECT_EQ(value, BigDouble(at + 2));
        ++at;
    }
    for (int s = 0; s < kStatCount; ++s) {
        const bool held = s >= kStatCount - n;
        EXPECT_EQ(table.contains(static_cast<Stat>(s)), held) << s;
        EXPECT_EQ(table.find(static_cast<Stat>(s)) != nullptr, held) << s;
    }

    StatDict copy = table;
    copy[Stat::attack] = BigDouble(500);
    EXPECT_EQ(copy.find(Stat::attack) ? *copy.find(Stat::attack) : BigDouble(), BigDouble(500));
    EXPECT_EQ(table.contains(Stat::attack), n == kStatCount);
    EXPECT_EQ(copy.size(), static_cast<size_t>(n == kStatCount ? n : n + 1));
    StatDict moved = std::move(copy);
    EXPECT_TRUE(moved.contains(Stat::attack));
    for (int i = 0; i < n; ++i) EXPECT_TRUE(moved.contains(static_cast<Stat>(kStatCount - 1 - i))) << i;
}

INSTANTIATE_TEST_SUITE_P(Sizes, StatTableSizes,
                         testing::Values(0, 1, static_cast<int>(StatDict::kIndexFrom) - 1,
                                         static_cast<int>(StatDict::kIndexFrom),
                                         static_cast<int>(StatDict::kIndexFrom) + 1, kStatCount));

class OrderedMapSizes : public testing::TestWithParam<int> {};

TEST_P(OrderedMapSizes, EveryKeyIsFoundInItsOrderAndAbsentKeysAreNot) {
    const int n = GetParam();
    OrderedMap<std::string, int> byName;
    OrderedMap<int, int> byNumber;
    // Numbers in steps of 64, which share their low bits.
    for (int i = 0; i < n; ++i) {
        byName["g" + std::to_string(n - i)] = i;
        byNumber[i * 64] = i;
    }
    for (int i = 0; i < n; ++i) ++byNumber[i * 64];
    ASSERT_EQ(byName.size(), static_cast<size_t>(n));
    ASSERT_EQ(byNumber.size(), static_cast<size_t>(n));
    int at = 0;
    for (const auto& [key, value] : byName) {
        EXPECT_EQ(key, "g" + std::to_string(n - at));
        EXPECT_EQ(value, at);
        ++at;
    }
    for (int i = 0; i < n; ++i) {
        const int* found = byNumber.find(i * 64);
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i + 1);
        EXPECT_TRUE(byName.contains("g" + std::to_string(i + 1))) << i;
        EXPECT_FALSE(byNumber.contains(i * 64 + 1)) << i;
    }
    EXPECT_FALSE(byName.contains("g0"));
    EXPECT_FALSE(byName.contains("g" + std::to_string(n + 1)));

    const OrderedMap<int, int> copy = byNumber;
    byNumber.clear();
    EXPECT_TRUE(byNumber.empty());
    EXPECT_FALSE(byNumber.contains(0));
    byNumber[7] = 1;
    EXPECT_EQ(byNumber.size(), 1u);
    EXPECT_EQ(copy.size(), static_cast<size_t>(n));
    if (n > 0) {
        EXPECT_TRUE(copy.contains((n - 1) * 64));
    }
}

// A copy holds its own table of places: each map finds its keys after the other has grown or been
// emptied; a moved map keeps its keys.
TEST_P(OrderedMapSizes, CopiesAndMovedMapsFindTheirOwnKeys) {
    const int n = GetParam();
    OrderedMap<std::string, int> original;
    for (int i = 0; i < n; ++i) original["k" + std::to_string(i)] = i;
    OrderedMap<std::string, int> copy = original;
    for (int i = n; i < n + 20; ++i) copy["k" + std::to_string(i)] = i;
    OrderedMap<std::string, int> assigned;
    assigned["other"] = -1;
    assigned = copy;
    ASSERT_EQ(original.size(), static_cast<size_t>(n));
    ASSERT_EQ(copy.size(), static_cast<size_t>(n + 20));
    for (int i = 0; i < n + 20; ++i) {
        const std::string key = "k" + std::to_string(i);
        EXPECT_EQ(original.contains(key), i < n) << key;
        ASSERT_NE(copy.find(key), nullptr) << key;
        EXPECT_EQ(*copy.find(key), i);
        ASSERT_NE(assigned.find(key), nullptr) << key;
    }
    EXPECT_FALSE(assigned.contains("other"));
    OrderedMap<std::string, int> moved = std::move(copy);
    assigned.clear();
    EXPECT_FALSE(assigned.contains("k0"));
    for (int i = 0; i < n + 20; ++i) {
        const int* found = moved.find("k" + std::to_string(i));
        ASSERT_NE(found, nullptr) << i;
        EXPECT_EQ(*found, i);
    }
}

// Room asked for before, between and past the keys added: every key is found and kept in its order.
TEST_P(OrderedMapSizes, AMapGivenRoomFindsEveryKey) {
    const int n = GetParam();
    for (const int room : {0, 1, static_cast<int>(OrderedMap<int, int>::kIndexFrom), n / 2, n, 2 * n + 40}) {
        OrderedMap<std::string, int> map;
        map.reserve(static_cast<size_t>(room));
        for (int i = 0; i < n / 2; ++i) map["r" + std::to_string(i)] = i;
        map.reserve(static_cast<size_t>(room));
        for (int i = n / 2; i < n; ++i) map["r" + std::to_string(i)] = i;
        ASSERT_EQ(map.size(), static_cast<size_t>(n)) << room;
        int at = 0;
        for (const auto& [key, value] : map) {
            EXPECT_EQ(key, "r" + std::to_string(at)) << room;
            EXPECT_EQ(value, at) << room;
            ++at;
        }
        for (int i = 0; i < n; ++i) {
            const int* found = map.find("r" + std::to_string(i));
            ASSERT_NE(found, nullptr) << room << " " << i;
            EXPECT_EQ(*found, i);
        }
        EXPECT_FALSE(map.contains("r" + std::to_string(n))) << room;
        EXPECT_FALSE(map.contains("x")) << room;
    }
}

// Entries appended without a search are found, in their order, like those added by key: a later
// look-up of one finds it instead of adding it again.
TEST_P(OrderedMapSizes, AppendedKeysAreFoundLikeAddedOnes) {
    const int n = GetParam();
    OrderedMap<int64_t, int> map;
    for (int i = 0; i < n; ++i) {
        if (i % 3 == 2)
            map[int64_t{i} * 64] = i;
        else
            map.addNew(int64_t{i} * 64, i);
    }
    for (int i = 0; i < n; ++i) ++map[int64_t{i} * 64];
    ASSERT_EQ(map.size(), static_cast<size_t>(n));
    int at = 0;
    for (const auto& [key, value] : map) {
        EXPECT_EQ(key, int64_t{at} * 64);
        EXPECT_EQ(value, at + 1);
        ++at;
    }
    for (int i = 0; i < n; ++i) EXPECT_FALSE(map.contains(int64_t{i} * 64 + 1)) << i;
}

INSTANTIATE_TEST_SUITE_P(Sizes, OrderedMapSizes,
                         testing::Values(0, 1, static_cast<int>(OrderedMap<int, int>::kIndexFrom) - 1,
                                         static_cast<int>(OrderedMap<int, int>::kIndexFrom), 17, 5'000));

}  // namespace
}  // namespace game
