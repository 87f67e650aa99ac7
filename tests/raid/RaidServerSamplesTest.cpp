// The local server's raid samples: each named sample starts the raid again in its state, as the page
// reply then shows it; an unknown name is refused.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/net/Comm.h"
#include "raid/GuildRaidLogic.h"
#include "raid/GuildbossDataSet.h"
#include "support/ScreenTest.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;

// Reads the table the local server itself uses, so client and samples agree on floors and HP.
// Parsing is told not to throw: an unreadable file gives a discarded value, which goes to
// initModel, whose result SetUp asserts.
json raidSampleTables() {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/guildboss.json");
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

class RaidServerSamplesTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        GuildbossDataSet::reset();
        ASSERT_TRUE(GuildbossDataSet::initModel(raidSampleTables()));
    }
    // Sends the sample choice; true when the server took it.
    bool use(const std::string& name) {
        // Only the reply callback sets the flag, so a refusal leaves it false. It is captured by
        // reference, which is why the requests are settled before it is returned.
        bool taken = false;
        Comm::send("guildboss/UseSample", "guildboss_use_sample_response", {"name", name},
                   [&](const platform::json::Value&) { taken = true; });
        EXPECT_TRUE(settle());
        return taken;
    }
    // Choosing a sample changes only the server's state. The page request brings that state into
    // GuildbossDataSet, so it must come before the checks.
    void page() {
        GuildRaidLogic::reqGuildbossPage(nullptr);
        ASSERT_TRUE(settle());
    }
};

TEST_F(RaidServerSamplesTest, EachSampleStartsTheRaidInItsState) {
    ASSERT_TRUE(use("above_last_floor"));
    page();
    ASSERT_TRUE(GuildbossDataSet::guildbossMain);
    EXPECT_EQ(GuildbossDataSet::guildbossMain->floor, 55);
    // Floor 55 has no row of its own, so its HP is taken from the last one in the table.
    EXPECT_EQ(GuildbossDataSet::guildbossMain->max_hp, 1000000) << "the last row's HP";
    ASSERT_TRUE(GuildbossDataSet::guildbossBattleList);
    EXPECT_EQ(GuildbossDataSet::guildbossBattleList->size(), 1u);

    ASSERT_TRUE(use("battle_running"));
    page();
    EXPECT_EQ(GuildbossDataSet::guildbossMain->floor, 12);
    EXPECT_EQ(GuildbossDataSet::guildbossMain->battle_player, 2002);
    EXPECT_TRUE(GuildbossDataSet::guildbossMain->isBattle());
    // Another player's battle is running, so the start is refused and no ticket may be used up.
    GuildRaidLogic::reqGuildbossBattleStart(nullptr);
    ASSERT_TRUE(settle());
    EXPECT_EQ(GuildbossDataSet::playerGuildBoss->ticket, 3) << "the server refuses the start";

    ASSERT_TRUE(use("no_ticket"));
    page();
    EXPECT_EQ(GuildbossDataSet::playerGuildBoss->ticket, 0);
    EXPECT_FALSE(GuildbossDataSet::guildbossMain->isBattle());

    ASSERT_TRUE(use("six_physical"));
    page();
    EXPECT_EQ(GuildbossDataSet::guildbossMain->floor, 13);
    EXPECT_EQ(GuildbossDataSet::guildbossMain->cur_hp, 260000);

    ASSERT_TRUE(use(""));
    page();
    // The sample before was on floor 13, so 12 shows that the raid was really started again.
    EXPECT_EQ(GuildbossDataSet::guildbossMain->floor, 12) << "the base sample";
    EXPECT_EQ(GuildbossDataSet::playerGuildBoss->ticket, 3);

    EXPECT_FALSE(use("no_such_sample"));
    EXPECT_EQ(alerts.size(), 1u) << "refused";
}

}  // namespace
}  // namespace game
