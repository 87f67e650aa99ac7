// The tower end reply: the verdict and the honor coins, read from the reply in place.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "arena/TowerDataSet.h"
#include "arena/TowerLogic.h"
#include "platform/Json.h"

namespace game {
namespace {

TEST(TowerEndTest, TheReplyGivesTheVerdictAndAWholeCoinCount) {
    struct Case {
        const char* reply;
        bool isWin;
        int coins;
    };
    for (const Case& c : {Case{R"({"is_win": true, "honor_coin_earned": 12})", true, 12},
                          Case{R"({"is_win": false, "honor_coin_earned": 0})", false, 0},
                          Case{R"({"is_win": "yes", "honor_coin_earned": 12.0})", false, 7},
                          Case{R"({"honor_coin_earned": "12"})", false, 7}, Case{R"({})", false, 7},
                          // Past the int range the count narrows as the tree's conversion does, on
                          // both sides of the signed 64-bit end.
                          Case{R"({"honor_coin_earned": 3000000000})", false, -1294967296},
                          Case{R"({"honor_coin_earned": 9223372036854775807})", false, -1},
                          Case{R"({"honor_coin_earned": 9223372036854775813})", false, 5},
                          Case{R"({"honor_coin_earned": 18446744073709551615})", false, -1}}) {
        SCOPED_TRACE(c.reply);
        for (const bool inPlace : {true, false}) {
            TowerDataSet::is_win = false;
            TowerDataSet::earn_honor_coin = 7;
            const platform::json::Document doc(c.reply);
            const nlohmann::json tree = nlohmann::json::parse(c.reply);
            if (inPlace)
                TowerLogic::afterTowerEnd(doc.root());
            else
                TowerLogic::afterTowerEnd(tree);
            EXPECT_EQ(TowerDataSet::is_win, c.isWin);
            EXPECT_EQ(TowerDataSet::earn_honor_coin, c.coins);
        }
    }
}

}  // namespace
}  // namespace game
