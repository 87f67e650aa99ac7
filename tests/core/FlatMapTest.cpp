// The map kept as one sorted array, against std::map.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/foundation/FlatMap.h"

namespace {

using game::FlatMap;

template <class Map>
std::vector<std::pair<int, std::string>> entriesOf(const Map& map) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& [key, value] : map) out.emplace_back(key, value);
    return out;
}

// A long run of puts, hinted puts, look-ups and erases, drawn at random over few keys so that keys meet
// again: after each step both maps hold the same entries in the same order and answered alike.
TEST(FlatMapTest, AnswersAndHoldsAsAStdMapThroughMixedPutsAndErases) {
    std::mt19937 draw(7);
    std::map<int, std::string> expected;
    FlatMap<int, std::string> map;
    for (int step = 0; step < 4000; ++step) {
        SCOPED_TRACE(step);
        const int key = static_cast<int>(draw() % 40) - 10;
        const std::string value = "v" + std::to_string(step);
        switch (draw() % 9) {
            case 0: {
                const auto a = expected.emplace(key, value);
                const auto b = map.emplace(key, value);
                EXPECT_EQ(a.second, b.second);
                EXPECT_EQ(b.first->first, key);
                EXPECT_EQ(b.first->second, a.first->second);
                break;
            }
            case 1: {
                if (draw() % 2 == 0) {
                    EXPECT_EQ(expected.try_emplace(key, value).second, map.try_emplace(key, value).second);
                } else {
                    const size_t place = map.empty() ? 0 : draw() % (map.size() + 1);
                    const auto it =
                        map.try_emplace(map.cbegin() + static_cast<std::ptrdiff_t>(place), key, value);
                    const auto e = expected.try_emplace(key, value).first;
                    EXPECT_EQ(it->first, key);
                    EXPECT_EQ(it->second, e->second);
                }
                break;
            }
            case 2:
                expected[key] += value;
                map[key] += value;
                break;
            case 3:
                EXPECT_EQ(expected.erase(key), map.erase(key));
                break;
            case 4: {
                // A hint anywhere: right, wrong, or the end.
                const size_t place = map.empty() ? 0 : draw() % (map.size() + 1);
                const auto it =
                    map.emplace_hint(map.cbegin() + static_cast<std::ptrdiff_t>(place), key, value);
                const auto e = expected.emplace(key, value).first;
                EXPECT_EQ(it->first, key);
                EXPECT_EQ(it->second, e->second);
                break;
            }
            case 5:
                EXPECT_EQ(expected.insert_or_assign(key, value).second,
                          map.insert_or_assign(key, value).second);
                break;
            case 6: {
                const auto e = expected.lower_bound(key);
                const auto m = map.lower_bound(key);
                ASSERT_EQ(e == expected.end(), m == map.end());
                if (m != map.end()) {
                    EXPECT_EQ(m->first, e->first);
                }
                const auto eu = expected.upper_bound(key);
                const auto mu = map.upper_bound(key);
                ASSERT_EQ(eu == expected.end(), mu == map.end());
                if (mu != map.end()) {
                    EXPECT_EQ(mu->first, eu->first);
                }
                break;
            }
            case 7:
                if (!map.empty() && draw() % 4 == 0) {
                    const auto first = map.begin();
                    const int gone = first->first;
                    map.erase(first);
                    expected.erase(gone);
                }
                break;
            default: {
                const auto e = expected.find(key);
                const auto m = map.find(key);
                ASSERT_EQ(e == expected.end(), m == map.end());
                if (m != map.end()) {
                    EXPECT_EQ(m->second, e->second);
                }
                EXPECT_EQ(map.contains(key), expected.contains(key));
                EXPECT_EQ(map.count(key), expected.count(key));
            }
        }
        ASSERT_EQ(entriesOf(map), entriesOf(expected));
    }
}

// Entries placed all at once: those after every key held are taken as they stand, any others sorted in;
// of a key met twice the first entry stays and each later one is handed to the callback, in the order given.
TEST(FlatMapTest, PlaceAllSortsInOnceAndKeepsTheFirstEntryOfAKey) {
    using Entries = std::vector<std::pair<int, std::string>>;
    struct Case {
        const char* name;
        Entries held;
        Entries given;
        Entries after;
        Entries dropped;
    };
    const Case cases[] = {
        {"into nothing, in order", {}, {{1, "a"}, {2, "b"}}, {{1, "a"}, {2, "b"}}, {}},
        {"into nothing, reversed", {}, {{3, "c"}, {2, "b"}, {1, "a"}}, {{1, "a"}, {2, "b"}, {3, "c"}}, {}},
        {"nothing given", {{1, "a"}}, {}, {{1, "a"}}, {}},
        {"after the held keys", {{1, "a"}}, {{4, "d"}, {5, "e"}}, {{1, "a"}, {4, "d"}, {5, "e"}}, {}},
        {"among the held keys",
         {{1, "a"}, {9, "z"}},
         {{5, "e"}, {0, "o"}},
         {{0, "o"}, {1, "a"}, {5, "e"}, {9, "z"}},
         {}},
        {"a held key given again",
         {{1, "a"}, {2, "b"}},
         {{2, "x"}, {3, "c"}},
         {{1, "a"}, {2, "b"}, {3, "c"}},
         {{2, "x"}}},
        {"one key three times",
         {},
         {{4, "p"}, {1, "a"}, {4, "q"}, {4, "r"}},
         {{1, "a"}, {4, "p"}},
         {{4, "q"}, {4, "r"}}},
        {"the last held key at once", {{7, "g"}}, {{7, "x"}}, {{7, "g"}}, {{7, "x"}}},
        {"later entries handed over as given",
         {},
         {{5, "a"}, {3, "b"}, {5, "x"}, {3, "y"}, {1, "c"}},
         {{1, "c"}, {3, "b"}, {5, "a"}},
         {{5, "x"}, {3, "y"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FlatMap<int, std::string> map;
        for (const auto& [key, value] : c.held) map.emplace(key, value);
        FlatMap<int, std::string>::Slots given(c.given.begin(), c.given.end());
        Entries dropped;
        map.placeAll(std::move(given),
                     [&](const auto& entry) { dropped.emplace_back(entry.first, entry.second); });
        EXPECT_EQ(entriesOf(map), c.after);
        EXPECT_EQ(dropped, c.dropped);
    }
}

// The same with text keys, which a move empties: a key met again is still told apart after the first
// entry of it has moved.
TEST(FlatMapTest, PlaceAllTellsRepeatedTextKeysApart) {
    FlatMap<std::string, std::string> map;
    FlatMap<std::string, std::string>::Slots given{
        {"Mars", "first"}, {"Imp", "imp"}, {"Mars", "again"}, {"Ash", "ash"}, {"Mars", "third"}};
    std::vector<std::string> dropped;
    map.placeAll(std::move(given),
                 [&](const auto& entry) { dropped.push_back(entry.first + "=" + entry.second); });
    std::vector<std::pair<std::string, std::string>> held(map.begin(), map.end());
    EXPECT_EQ(held, (std::vector<std::pair<std::string, std::string>>{
                        {"Ash", "ash"}, {"Imp", "imp"}, {"Mars", "first"}}));
    EXPECT_EQ(dropped, (std::vector<std::string>{"Mars=again", "Mars=third"}));
}

// Text keys are found by a view without a string made, and a missing key is told apart.
TEST(FlatMapTest, TextKeysAreFoundByViewsAndAMissingKeyIsNoEntry) {
    FlatMap<std::string, int> map{{"G2", 2}, {"G10", 10}, {"G1", 1}};
    EXPECT_EQ(map.begin()->first, "G1");
    EXPECT_EQ(std::prev(map.end())->first, "G2");
    const std::string_view key = "G10";
    ASSERT_NE(map.find(key), map.end());
    EXPECT_EQ(map.find(key)->second, 10);
    EXPECT_EQ(map.find(std::string_view("G3")), map.end());
    EXPECT_EQ(map.at("G2"), 2);
    EXPECT_THROW((void)map.at("G0"), std::out_of_range);
    const auto& constMap = map;
    EXPECT_THROW((void)constMap.at("G3"), std::out_of_range);
}

// Values that can only move stay whole through puts before, between and after them and erases.
TEST(FlatMapTest, MoveOnlyValuesStayWholeAsEntriesMove) {
    FlatMap<int, std::unique_ptr<int>> map;
    for (const int key : {5, 1, 9, 3, 7}) map.emplace(key, std::make_unique<int>(key * 10));
    EXPECT_EQ(map.erase(9), 1u);
    EXPECT_EQ(map.erase(4), 0u);
    map.try_emplace(0, std::make_unique<int>(0));
    std::vector<std::pair<int, int>> held;
    for (const auto& [key, value] : map) held.emplace_back(key, *value);
    EXPECT_EQ(held, (std::vector<std::pair<int, int>>{{0, 0}, {1, 10}, {3, 30}, {5, 50}, {7, 70}}));
}

}  // namespace
