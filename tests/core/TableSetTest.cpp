// Placing table rows under their keys in the order they come.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/foundation/FlatMap.h"
#include "core/foundation/TableSet.h"

namespace {

using game::placeInOrder;

// Rows in key order, out of order, and repeated: each key holds the first row that named it, and the
// map holds its keys in order whatever order they came in.
TEST(TableSetTest, PlaceInOrderKeepsTheFirstRowOfEachKeyInAnyOrder) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::string>> rows;  // key, row
        std::vector<bool> placed;
        std::vector<std::pair<int, std::string>> held;
    };
    const Case cases[] = {
        {"in order", {{1, "a"}, {2, "b"}, {5, "c"}}, {true, true, true}, {{1, "a"}, {2, "b"}, {5, "c"}}},
        {"reversed", {{5, "c"}, {2, "b"}, {1, "a"}}, {true, true, true}, {{1, "a"}, {2, "b"}, {5, "c"}}},
        {"one out of place", {{1, "a"}, {7, "b"}, {3, "c"}, {9, "d"}}, {true, true, true, true},
         {{1, "a"}, {3, "c"}, {7, "b"}, {9, "d"}}},
        {"the last key again", {{1, "a"}, {2, "b"}, {2, "x"}}, {true, true, false}, {{1, "a"}, {2, "b"}}},
        {"an earlier key again", {{1, "a"}, {2, "b"}, {1, "x"}, {3, "c"}}, {true, true, false, true},
         {{1, "a"}, {2, "b"}, {3, "c"}}},
        {"negative keys", {{-3, "a"}, {-1, "b"}, {-2, "c"}}, {true, true, true}, {{-3, "a"}, {-2, "c"}, {-1, "b"}}},
        {"a run before the last key", {{9, "z"}, {1, "a"}, {2, "b"}, {3, "c"}}, {true, true, true, true},
         {{1, "a"}, {2, "b"}, {3, "c"}, {9, "z"}}},
        {"a run between held keys, then past them", {{1, "a"}, {9, "z"}, {4, "d"}, {5, "e"}, {6, "f"}, {10, "y"}},
         {true, true, true, true, true, true}, {{1, "a"}, {4, "d"}, {5, "e"}, {6, "f"}, {9, "z"}, {10, "y"}}},
        {"a run meeting a held key", {{5, "x"}, {3, "c"}, {4, "d"}, {5, "e"}, {6, "f"}}, {true, true, true, false, true},
         {{3, "c"}, {4, "d"}, {5, "x"}, {6, "f"}}},
        {"a run that turns back", {{1, "a"}, {7, "g"}, {8, "h"}, {2, "b"}, {3, "c"}, {8, "x"}, {0, "o"}},
         {true, true, true, true, true, false, true},
         {{0, "o"}, {1, "a"}, {2, "b"}, {3, "c"}, {7, "g"}, {8, "h"}}},
    };
    // Each case one row at a time, and through a placer that tries each row after the one before it, into
    // a std::map and into a FlatMap (whose entries move as it grows).
    const auto run = [&]<class Map>(const char* kind) {
        for (const bool withPlacer : {false, true}) {
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (withPlacer ? ", placer, " : ", ") + kind);
                Map dict;
                game::InOrderPlacer placer(dict);
                std::vector<bool> placed;
                for (const auto& [key, row] : c.rows) {
                    const auto record = std::make_shared<const std::string>(row);
                    placed.push_back(withPlacer ? placer.place(key, record)
                                                : placeInOrder(dict, key, record));
                }
                EXPECT_EQ(placed, c.placed);
                std::vector<std::pair<int, std::string>> held;
                for (const auto& [key, row] : dict) held.emplace_back(key, *row);
                EXPECT_EQ(held, c.held);
            }
        }
    };
    run.operator()<std::map<int, std::shared_ptr<const std::string>>>("std::map");
    run.operator()<game::FlatMap<int, std::shared_ptr<const std::string>>>("FlatMap");
}

// A row given as a temporary and refused for its key leaves the first row whole.
TEST(TableSetTest, PlaceInOrderTakesTextKeysAndMovedRows) {
    std::map<std::string, std::shared_ptr<const std::string>> dict;
    EXPECT_TRUE(placeInOrder(dict, std::string("G10"), std::make_shared<const std::string>("ten")));
    EXPECT_TRUE(placeInOrder(dict, std::string("G2"), std::make_shared<const std::string>("two")));
    EXPECT_TRUE(placeInOrder(dict, std::string("G1"), std::make_shared<const std::string>("one")));
    EXPECT_FALSE(placeInOrder(dict, std::string("G2"), std::make_shared<const std::string>("again")));
    ASSERT_EQ(dict.size(), 3u);
    EXPECT_EQ(*dict.at("G1"), "one");
    EXPECT_EQ(*dict.at("G2"), "two");
    EXPECT_EQ(*dict.at("G10"), "ten");
    EXPECT_EQ(dict.begin()->first, "G1");
}

}  // namespace
