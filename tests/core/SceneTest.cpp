// Scene slots and serialised scene switches.
#include <gtest/gtest.h>

#include "core/foundation/Scene.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"

using game::Scene;
using namespace platform;

namespace {

// Gives each test registered scenes that count how often they were built, a host for the switches
// and a log that catches from the start.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder captures the name pointer by value; it points to a string literal and so
        // stays valid after the loop.
        for (const char* name : {"Title", "UI", "Game", "Start"})
            Scenes::registerScene(name, [this, name](GameObject&) { built[name]++; });
        Scene::init(&host);
    }

    // The scene lines logged so far.
    std::vector<std::string> sceneLines() const {
        // Keeps only lines that begin with "[SC ", in logging order, so other output cannot
        // disturb the exact comparisons.
        std::vector<std::string> out;
        for (auto& l : log.lines())
            if (l.rfind("[SC ", 0) == 0) out.push_back(l);
        return out;
    }

    RoutineHost host;
    LogCapture log;
    std::map<std::string, int> built;
};

}  // namespace

TEST(SceneTableTest, TypesMapToScenesAndSlots) {
    struct Case {
        Scene::Type type;
        std::string filename;
        int level;
    };
    // Title and game share level 1, which is why loading one replaces the other, while the UI sits
    // in level 2 and stays.
    for (auto& c : {Case{Scene::Type::title, "Title", 1}, Case{Scene::Type::ui, "UI", 2},
                    Case{Scene::Type::game, "Game", 1}}) {
        auto it = Scene::dict.find(c.type);
        ASSERT_NE(it, Scene::dict.end());
        EXPECT_EQ(it->second.filename, c.filename);
        EXPECT_EQ(it->second.level, c.level);
    }
    // This type has a number but no table entry, so a request for it finds no scene to load.
    EXPECT_EQ(Scene::dict.count(Scene::Type::content_battle), 0u);
    EXPECT_EQ(static_cast<int>(Scene::Type::content_battle), 3);
}

TEST_F(SceneTest, GameReplacesTitleAndLeavesUI) {
    Scene::load(Scene::Type::title);
    Scene::load(Scene::Type::ui);
    FrameLoop::runFrames(3);
    ASSERT_EQ(Scenes::loadedNames(), (std::vector<std::string>{"Title", "UI"}));
    // Drops the lines of the first two loads, so the list below holds this switch alone.
    log.clear();

    Scene::load(Scene::Type::game);
    EXPECT_TRUE(Scene::isExistGameScene());  // answers for the request before it completes
    // The old scene stays loaded until frames run; the request alone removes nothing.
    EXPECT_TRUE(Scenes::isLoaded("Title"));
    FrameLoop::runFrames(3);

    // The old scene must be completely unloaded before the new one begins to load.
    EXPECT_EQ(sceneLines(), (std::vector<std::string>{
                                "[SC coroutine] \tTitle\tGame",
                                "[SC unload begin] \tTitle",
                                "[SC unload end] \tTitle",
                                "[SC load begin] \tGame",
                                "[SC load end] \tGame",
                            }));
    EXPECT_EQ(Scenes::loadedNames(), (std::vector<std::string>{"UI", "Game"}));
    EXPECT_EQ(built["UI"], 1);
    // One release for the one switch that unloaded something; loads into empty slots cause none.
    EXPECT_EQ(Scenes::unusedAssetReleases(), 1);
    EXPECT_FALSE(Scene::onAction);
    // The table names the current holder of each slot.
    EXPECT_EQ(Scene::levelDict.at(1).filename, "Game");
    EXPECT_EQ(Scene::levelDict.at(2).filename, "UI");
}

TEST_F(SceneTest, SwitchesRequestedInOneFrameRunOneAfterTheOther) {
    Scene::load(Scene::Type::title);
    Scene::load(Scene::Type::ui);
    // True from the request onwards, before the first frame.
    EXPECT_TRUE(Scene::onAction);
    FrameLoop::runFrames(1);
    // The first has finished; the second starts loading only now.
    EXPECT_TRUE(Scenes::isLoaded("Title"));
    EXPECT_FALSE(Scenes::isLoaded("UI"));
    FrameLoop::runFrames(1);
    EXPECT_TRUE(Scenes::isLoaded("UI"));
    // NULL stands for an empty slot. The second "coroutine" line comes before the first "load end"
    // because the second switch starts at its request and then waits for its turn.
    EXPECT_EQ(sceneLines(), (std::vector<std::string>{
                                "[SC coroutine] \tNULL\tTitle",
                                "[SC load begin] \tTitle",
                                "[SC coroutine] \tNULL\tUI",
                                "[SC load end] \tTitle",
                                "[SC load begin] \tUI",
                                "[SC load end] \tUI",
                            }));
    EXPECT_FALSE(Scene::onAction);
    EXPECT_EQ(Scenes::unusedAssetReleases(), 0);
}

TEST_F(SceneTest, ThreeQueuedSwitchesKeepTheirOrderAndSlots) {
    Scene::load(Scene::Type::title);
    Scene::load(Scene::Type::game);
    Scene::load(Scene::Type::title);
    // The answer follows the latest request, which put the title back into slot 1, although the
    // game scene has yet to load and go.
    EXPECT_FALSE(Scene::isExistGameScene());
    FrameLoop::runFrames(10);
    EXPECT_EQ(Scenes::loadedNames(), (std::vector<std::string>{"Title"}));
    // Two builds of the title and one of the game show that queued switches are all carried out,
    // not merged into the last one.
    EXPECT_EQ(built["Title"], 2);
    EXPECT_EQ(built["Game"], 1);
}

TEST_F(SceneTest, LoadingTheHolderAgainReloadsIt) {
    Scene::load(Scene::Type::title);
    FrameLoop::runFrames(2);
    Scene::load(Scene::Type::title);
    FrameLoop::runFrames(3);
    EXPECT_EQ(Scenes::loadedNames(), (std::vector<std::string>{"Title"}));
    // Asking for the scene that already holds the slot is no no-op: it is unloaded and built a
    // second time.
    EXPECT_EQ(built["Title"], 2);
    EXPECT_TRUE(log.contains("[SC unload end] \tTitle"));
}

TEST_F(SceneTest, SceneWithoutBuilderStillCompletes) {
    FrameLoop::reset();  // forget the builders
    Scene::load(Scene::Type::game);
    FrameLoop::runFrames(2);
    EXPECT_TRUE(log.contains("[SC load end] \tGame"));
    EXPECT_FALSE(Scene::onAction);
    // A second switch goes through only if the first, without a builder, released its turn.
    Scene::load(Scene::Type::ui);
    FrameLoop::runFrames(2);
    EXPECT_TRUE(log.contains("[SC load end] \tUI"));
}

TEST_F(SceneTest, StoppedSwitchFreesTheNextOne) {
    auto other = std::make_unique<RoutineHost>();
    Scene::init(other.get());
    Scene::load(Scene::Type::title);
    // Destroying the host ends its switch before a frame could complete it. The flag must fall all
    // the same, or later switches would wait forever.
    other.reset();
    EXPECT_FALSE(Scene::onAction);
    // A living host has to be set before the next load, as the previous one is gone.
    Scene::init(&host);
    Scene::load(Scene::Type::ui);
    FrameLoop::runFrames(2);
    EXPECT_TRUE(Scenes::isLoaded("UI"));
}

TEST_F(SceneTest, UnusableRequestsChangeNothing) {
    // Refused for lack of a table entry, so no slot may be claimed.
    Scene::load(Scene::Type::content_battle);
    EXPECT_TRUE(Scene::levelDict.empty());
    Scene::reset();  // no host
    Scene::load(Scene::Type::game);
    EXPECT_TRUE(Scene::levelDict.empty());
    EXPECT_FALSE(Scene::isExistGameScene());
    FrameLoop::runFrames(2);
    EXPECT_TRUE(Scenes::loadedNames().empty());
    // The refused requests must not leave a routine waiting on the fixture's host.
    EXPECT_EQ(host.runningRoutines(), 0);
}

TEST_F(SceneTest, CheckInitStartsOverOnlyWithoutInit) {
    // Loaded past Scene, so the check has a scene that it could wrongly replace.
    Scenes::loadSingle("Title");
    Scene::checkInit();
    EXPECT_EQ(Scenes::loadedNames(), (std::vector<std::string>{"Title"}));
    Scene::reset();
    // Without a host the check starts over from "Start", which replaces the loaded scene.
    Scene::checkInit();
    EXPECT_EQ(Scenes::loadedNames(), (std::vector<std::string>{"Start"}));
    EXPECT_EQ(built["Start"], 1);
}
