// The main screen's two guild information requests: at its set-up, and on the guild tab, which opens the
// guild screen only on the reply.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "GameServer.h"
#include "guild/GuildDataSet.h"
#include "hub/MainUI.h"
#include "platform/Engine.h"
#include "platform/ui/Layout.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "player/StoryDataSet.h"
#include "shell/start/GameView.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;

// The guild screen, not built yet: a plain screen that counts its openings.
struct GuildTabOpened {
    // The count is static, so it outlives the screen object and also the test; the fixture's
    // set-up puts it back to 0.
    static inline int count = 0;
};
class RecordingGuildMain : public UI {
  public:
    // Building the substitute does no more than count, so the test can tell whether the screen was
    // opened without needing its real contents.
    void build(const UIParam&) override { ++GuildTabOpened::count; }
};

class GuildLogicMainTabTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // A fixed step of 1/60 second keeps the frames run here independent of the machine's
        // speed.
        platform::FrameLoop::setFixedStep(1.0 / 60);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // The substitute class and a layout holding just a name go in together: the first stands
        // for the screen's code, the second for its prefab under guild_main.
        UIRegistry::substitute<RecordingGuildMain>("DeptUI");
        UIManager::addPrefab(Type::guild_main, platform::ui::Layout::fromJson(R"({"name": "guild"})"));
        GuildTabOpened::count = 0;
        Reward::initType();
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}});
        const auto story = server::readFile(server.server().dataDir() + "/model/tables/story.json");
        ASSERT_TRUE(story);
        ASSERT_TRUE(StoryDataSet::initModel(json::parse(*story)));
        GameView::fixedCanvasWidth = 720;
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* view() { return testing_support::screenView(Type::main); }
    // Counts requests that reached the server, whatever the answer, so the failed one below counts
    // as well.
    size_t infos() const { return server.receivedFor("guild/GuildInfo").size(); }
};

TEST_F(GuildLogicMainTabTest, TheSetUpAndTheGuildTabAskForTheInformationAndTheTabOpensOnTheReply) {
    UIManager::load(Type::main);
    platform::FrameLoop::runFrames(1);
    ASSERT_TRUE(testing_support::screenAs<MainUI>(Type::main));
    ASSERT_TRUE(settle());
    EXPECT_EQ(infos(), 1u) << "the set-up's request";
    ASSERT_TRUE(GuildDataSet::getCurGuild());
    EXPECT_EQ(GuildDataSet::getCurGuild()->name, "Night Owls");
    EXPECT_EQ(GuildTabOpened::count, 0);

    // A failed information opens nothing.
    server.setStatus("guild/GuildInfo", 500, R"({"message":"boom"})");
    ASSERT_TRUE(testing_support::clickToggle(view(), "Category/tab_dept"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(infos(), 2u);
    EXPECT_EQ(GuildTabOpened::count, 0);
    EXPECT_FALSE(testing_support::screenShown(Type::guild_main));
    server.clearReply("guild/GuildInfo");

    // Another tab is chosen in between, so that the next click on the guild tab is again a change
    // of selection.
    ASSERT_TRUE(testing_support::clickToggle(view(), "Category/tab_guardians"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::clickToggle(view(), "Category/tab_dept"));
    // Nothing has settled since the click, so a count of 1 here would mean that the tab opened the
    // screen without waiting for its reply.
    EXPECT_EQ(GuildTabOpened::count, 0) << "opened on the reply";
    ASSERT_TRUE(settle());
    EXPECT_EQ(infos(), 3u);
    EXPECT_EQ(GuildTabOpened::count, 1);
    EXPECT_TRUE(testing_support::screenShown(Type::guild_main));
}

}  // namespace
}  // namespace game
