// The local server's tournament brackets over real HTTP: leagues 1 and 2 hold their 64 places in place
// order, the listed guilds on their own places and plain guilds on the others, a guild outside the places
// after them; league 1's top 8 and final as listed; league 3 without any list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/net/Comm.h"
#include "support/ScreenTest.h"

namespace game {
namespace {

using nlohmann::json;
using V = std::vector<std::string>;

class WarServerBracketTest : public testing_support::ScreenTest {
  protected:
    json infoPage() {
        json body;
        int status = 0;
        auto take = [&](const Response& res) {
            status = res.statusCode;
            if (const platform::Json* p = Comm::responseOf(res, "tourny_info_page_response")) body = *p;
        };
        Comm::request(Comm::Type::main, "tourny/TournyInfoPage", take, take, Params{});
        EXPECT_TRUE(settle());
        EXPECT_EQ(status, 200);
        return body;
    }
    static V field(const json& guilds, const char* key) {
        V out;
        for (const json& g : guilds) out.push_back(g.contains(key) ? g[key].dump() : "-");
        return out;
    }
};

TEST_F(WarServerBracketTest, LeaguesHoldTheirPlacesInOrderWithTheListedGuildsOnTheirOwn) {
    const json match = infoPage()["match"];
    ASSERT_TRUE(match.is_array());
    ASSERT_EQ(match.size(), 3u);
    EXPECT_EQ(field(match, "league"), (V{"1", "2", "3"}));

    struct Case {
        int league;
        size_t size;
        int ownPlace;           // a listed guild's place
        std::string ownName;
        std::string lastName;   // the last entry
        int lastPlace;
    };
    const Case cases[] = {
        {1, 65, 13, "Titan", "Stray", 70},
        {2, 64, 17, "Night Owls", "L2 Guild 64", 63},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("league " + std::to_string(c.league));
        const json& league = match[static_cast<size_t>(c.league - 1)];
        EXPECT_FALSE(league.contains("places"));
        const json& guilds = league["guild"];
        ASSERT_EQ(guilds.size(), c.size);
        for (int p = 0; p < 64; ++p) EXPECT_EQ(guilds[static_cast<size_t>(p)]["placementId1"], p);
        EXPECT_EQ(guilds[static_cast<size_t>(c.ownPlace)]["name"], c.ownName);
        EXPECT_EQ(guilds.back()["name"], c.lastName);
        EXPECT_EQ(guilds.back()["placementId1"], c.lastPlace);
    }
    // Plain guilds: named by league and place from 1, legions in turn, the group of their place, no results.
    const json& plain = match[0]["guild"][3];
    EXPECT_EQ(plain, (json{{"name", "L1 Guild 4"}, {"legion", "Magi"}, {"emblem", 4}, {"league", 1}, {"level", 4},
                           {"group", "A"}, {"placementId1", 3}, {"record1", ""}}));
    EXPECT_EQ(match[1]["guild"][40]["group"], "C");
    EXPECT_EQ(match[1]["guild"][40]["legion"], "Meca");
    EXPECT_EQ(field(match[0]["guild"], "record1"),
              ([] {
                  V r(64, "\"\"");
                  const std::pair<int, const char*> set[] = {{0, "W"},  {1, "WLW"}, {2, "WL"},  {4, "WW"},
                                                             {6, "LW"}, {8, "WWL"}, {9, "LL"},  {13, "WWW"},
                                                             {16, "WW"}, {25, "LW"}, {48, "W"}};
                  for (const auto& [p, rec] : set) r[static_cast<size_t>(p)] = std::string("\"") + rec + "\"";
                  r.push_back("\"WWW\"");
                  return r;
              })());

    EXPECT_EQ(field(match[0]["top_8"], "placementId2"), (V{"0", "1", "2", "3", "4", "5", "6", "7", "9"}));
    EXPECT_EQ(field(match[0]["top_2"], "name"), (V{"\"Titan\"", "\"Harbor\""}));
    EXPECT_EQ(field(match[0]["top_2"], "group_winner2"), (V{"-", "true"}));
    EXPECT_FALSE(match[1].contains("top_8"));
    EXPECT_FALSE(match[1].contains("top_2"));
    EXPECT_EQ(match[2], (json{{"league", 3}}));
}

}  // namespace
}  // namespace game
