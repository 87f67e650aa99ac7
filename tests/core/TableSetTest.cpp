// Placing table rows under their keys in the order they come.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<int, std::shared_ptr<const std::string>> dict;
        std::vector<bool> placed;
        for (const auto& [key, row] : c.rows) {
            const auto record = std::make_shared<const std::string>(row);
            placed.push_back(placeInOrder(dict, key, record));
        }
        EXPECT_EQ(placed, c.placed);
        std::vector<std::pair<int, std::string>> held;
        for (const auto& [key, row] : dict) held.emplace_back(key, *row);
        EXPECT_EQ(held, c.held);
    }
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
