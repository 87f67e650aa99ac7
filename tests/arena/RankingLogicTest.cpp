// The team look-up of the rankings over the local server: the field sent, the team stored before the
// continuation runs, no cover, a reply without a list, the continuation kept until the next look-up, and a
// failure that runs nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "arena/RankingDataSet.h"
#include "arena/RankingLogic.h"
#include "core/net/CommUi.h"
#include "guardians/data/Guardian.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"

namespace game {
namespace {

using V = std::vector<std::string>;

class RankingLogicTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        CommUi::toast = [this](const std::string& text) { refusals.push_back(text); };
    }
    static V teamTypes() {
        V out;
        for (const auto& g : RankingDataSet::teamGuardianList) out.push_back(g->guardian_type);
        return out;
    }
    static bool covered() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    V refusals;
};

TEST_F(RankingLogicTest, ATeamLookUpStoresTheTeamThenRunsItsContinuation) {
    server.setReply("ranking/RankingTeam",
                    {{"ranking_team_response",
                      {{"guardian_list",
                        {{{"guardian_type", "Goblet"}, {"player_id", 2001}, {"rank", 2}},
                         {{"guardian_type", "Mars"}, {"player_id", 2001}, {"rank", 1}}}}}}});
    V seen;
    RankingLogic::rankingTeam("Rin <b>", [&] { seen = teamTypes(); });
    EXPECT_FALSE(covered()) << "no cover, no spinner";
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("ranking/RankingTeam"), (server::Fields{{"player_name", "Rin <b>"}}));
    EXPECT_EQ(seen, (V{"Goblet", "Mars"})) << "stored before the continuation";

    // A reply without a list empties the team; the kept continuation runs for it again.
    int runs = 0;
    server.setReply("ranking/RankingTeam", {{"ranking_team_response", nlohmann::json::object()}});
    RankingLogic::rankingTeam("Rin", [&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(RankingDataSet::teamGuardianList.empty());
    EXPECT_TRUE(RankingLogic::teamCb) << "kept until the next look-up";
}

TEST_F(RankingLogicTest, ARefusedLookUpRunsNothingAndKeepsTheLastTeam) {
    server.setReply("ranking/RankingTeam",
                    {{"ranking_team_response", {{"guardian_list", {{{"guardian_type", "Goblet"}}}}}}});
    RankingLogic::rankingTeam("Rin", nullptr);
    ASSERT_TRUE(settle());
    ASSERT_EQ(teamTypes(), (V{"Goblet"}));
    server.setStatus("ranking/RankingTeam", 403, R"({"message":"not_found_player"})");
    int runs = 0;
    RankingLogic::rankingTeam("Nobody", [&] { ++runs; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(refusals, (V{"SERVER_not_found_player"}));
    EXPECT_EQ(teamTypes(), (V{"Goblet"}));
}

}  // namespace
}  // namespace game
