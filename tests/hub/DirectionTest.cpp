// Tutorials and cut-scenes: the "tutorial" table, the login state, and the tutorial and cut-scene
// screens on their real layouts, reporting to the local server.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "hub/EtcLogic.h"
#include "hub/direction/CutsceneUI.h"
#include "hub/direction/DirectionDataSet.h"
#include "hub/direction/TutorialUI.h"
#include "platform/Analytics.h"
#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/ui/Layout.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;

platform::Json sampleTable() {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/tutorial.json");
    std::stringstream text;
    text << in.rdbuf();
    auto doc = platform::json::parse(text.str());
    return doc ? *doc : platform::Json();
}

TEST(DirectionDataSetTest, ReadsTheTableInOrderAndTheLoginState) {
    ASSERT_TRUE(DirectionDataSet::initModel(sampleTable()));
    auto* steps = DirectionDataSet::getScriptList(TutorialType::WORLD_MAP);
    ASSERT_TRUE(steps);
    ASSERT_EQ(steps->size(), 3u);
    EXPECT_EQ((*steps)[0]->id, 100);
    EXPECT_EQ((*steps)[2]->script_type, TutorialScriptType::MESSAGE);
    EXPECT_EQ(DirectionDataSet::getTutorialModel(TutorialType::WORLD_MAP)->next_tutorial, TutorialType::GUILD);
    EXPECT_EQ(DirectionDataSet::getCutsceneTypeList(),
              (std::vector<CutsceneType>{CutsceneType::Intro, CutsceneType::HerbVillage1, CutsceneType::HerbVillage2}));
    EXPECT_EQ(DirectionDataSet::getCutsceneFloor(CutsceneType::HerbVillage2), 5);
    EXPECT_EQ(DirectionDataSet::getCutsceneFloor(CutsceneType::Lift4), 0);
    EXPECT_EQ(DirectionDataSet::getScriptList(TutorialType::PVP), nullptr);

    // A second reading does not double the steps.
    ASSERT_TRUE(DirectionDataSet::initModel(sampleTable()));
    EXPECT_EQ(DirectionDataSet::getScriptList(TutorialType::WORLD_MAP)->size(), 3u);

    // A missing member leaves a type unseen; a member for a type without a row is ignored.
    platform::Json few = sampleTable();
    auto& rows = few["direction_model_set"]["tutorial_model_list"];
    rows.erase(rows.begin() + 3, rows.end());  // world map, guild and mine only
    ASSERT_TRUE(DirectionDataSet::initModel(few));
    DirectionDataSet::setTutorialData(platform::Json{{"1", true}, {"7", true}});
    EXPECT_TRUE(DirectionDataSet::getPlayerTutorial(TutorialType::WORLD_MAP));
    EXPECT_FALSE(DirectionDataSet::getPlayerTutorial(TutorialType::GUILD));
    EXPECT_FALSE(DirectionDataSet::getPlayerTutorial(TutorialType::REINFORCEMENT));
    EXPECT_FALSE(DirectionDataSet::playerTutorialDic.contains(TutorialType::REINFORCEMENT));

    DirectionDataSet::setPlayerCutScene(nullptr);
    EXPECT_EQ(DirectionDataSet::playerCutscene, nullptr);
    platform::Json progress{{"cut_scene_progress", 7}};
    DirectionDataSet::setPlayerCutScene(&progress);
    EXPECT_EQ(DirectionDataSet::getPlayerCutscene(), 7);
}

// The screens on their real layouts, with the sample table, against the local server.
class DirectionScreensTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        platform::FrameLoop::setFixedStep(1.0 / 60);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        ASSERT_TRUE(settle());
        ASSERT_TRUE(DirectionDataSet::initModel(sampleTable()));
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
    }

    static platform::GameObject* view(Type t) { return testing_support::screenView(t); }
    static bool shown(Type t) { return testing_support::screenShown(t); }
    static TutorialUI* tutorial() { return testing_support::screenAs<TutorialUI>(Type::tutorial); }
    static void frames(double seconds) { platform::FrameLoop::runFrames(static_cast<int>(seconds * 60)); }
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // A new player: nothing seen, progress 0.
    static void newPlayer() {
        DirectionDataSet::playerCutscene = std::make_shared<PlayerCutScene>();
        DirectionDataSet::setTutorialData(platform::Json::object());
    }
    // Taps the tutorial's script panel through its spoken lines: the first tap completes the line,
    // the next one advances.
    void tapLine() {
        ASSERT_TRUE(press(view(Type::tutorial), "Tutorial1/dim"));
        ASSERT_TRUE(press(view(Type::tutorial), "Tutorial1/dim"));
    }
    std::vector<std::string> sent(const std::string& action, const std::string& name) const {
        std::vector<std::string> out;
        for (auto& r : server.receivedFor(action))
            for (auto& [n, v] : r.fields)
                if (n == name) out.push_back(v);
        return out;
    }

    std::shared_ptr<platform::GameObject> trackingObject;
};

TEST_F(DirectionScreensTest, ANewPlayerSeesTheIntroThenTheChainedWorldMapTutorialAndItsReward) {
    newPlayer();
    ASSERT_TRUE(DirectionDataSet::onStageEnter());
    ASSERT_TRUE(shown(Type::cutscene));
    auto* cut = testing_support::screenAs<CutsceneUI>(Type::cutscene);
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->isRolling);

    // A tap completes the typing line; the next shows the next line.
    ASSERT_TRUE(press(view(Type::cutscene), "dim"));
    EXPECT_FALSE(cut->isRolling);
    EXPECT_EQ(textOf(view(Type::cutscene), "Intro/image/text"), "INTRO_1");
    EXPECT_EQ(cut->currentIdx, 1u);
    ASSERT_TRUE(press(view(Type::cutscene), "dim"));
    EXPECT_EQ(cut->currentIdx, 2u);
    frames(1);
    ASSERT_TRUE(press(view(Type::cutscene), "dim"));  // the last line ends the cut-scene
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown(Type::cutscene));
    EXPECT_EQ(sent("etc/ProcCutScene", "cut_scene"), (Names{"1"}));
    EXPECT_EQ(DirectionDataSet::getPlayerCutscene(), 1);

    // The world map tutorial: two spoken lines, then a message step.
    ASSERT_TRUE(shown(Type::tutorial));
    EXPECT_EQ(tutorial()->tutorialType, TutorialType::WORLD_MAP);
    EXPECT_TRUE(isShown(view(Type::tutorial), "btn_skip"));
    tapLine();
    EXPECT_TRUE(tutorial()->frameMirrored);  // the right speaker
    tapLine();
    EXPECT_FALSE(isShown(view(Type::tutorial), "btn_skip"));
    EXPECT_FALSE(isShown(view(Type::tutorial), "Tutorial1"));
    EXPECT_TRUE(isShown(view(Type::tutorial), "Tutorial3"));
    EXPECT_EQ(textOf(view(Type::tutorial), "Tutorial3/text"), "TUTORIAL_WORLD_3");
    EXPECT_TRUE(server.receivedFor("etc/ProcTutorial").empty());

    // The host's highlight raises tutorial_message after its action: the report goes out and the
    // chained tutorial starts in place.
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("etc/ProcTutorial", "tutorial_id"), (Names{"1"}));
    ASSERT_TRUE(shown(Type::tutorial));
    EXPECT_EQ(tutorial()->tutorialType, TutorialType::GUILD);
    EXPECT_FALSE(shown(Type::get_reward));

    tapLine();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("etc/ProcTutorial", "tutorial_id"), (Names{"1", "12"}));
    EXPECT_FALSE(shown(Type::tutorial));
    EXPECT_TRUE(shown(Type::get_reward));
    EXPECT_TRUE(DirectionDataSet::getPlayerTutorial(TutorialType::WORLD_MAP));
    EXPECT_TRUE(DirectionDataSet::getPlayerTutorial(TutorialType::GUILD));

    auto count = [](const std::string& name) {
        int n = 0;
        for (auto& e : platform::Analytics::events()) n += e.name == name;
        return n;
    };
    EXPECT_EQ(count("tutorial_world_scene_start"), 1);
    EXPECT_EQ(count("tutorial_complete"), 1);
    EXPECT_EQ(count("first_tutorial_complete"), 1);
    // The reward step refreshes the event pages and opens the event screen beside the reward.
    EXPECT_EQ(server.receivedFor("quest/EventPopupPage").size(), 1u);
    EXPECT_TRUE(shown(Type::event_page));
    EXPECT_EQ(count("event_enter"), 1);

    // A second completed chain is not the first any more.
    DirectionDataSet::addPlayerTutorial(TutorialType::WORLD_MAP, false);
    DirectionDataSet::addPlayerTutorial(TutorialType::GUILD, false);
    UIManager::unload(Type::get_reward, false);
    DirectionDataSet::loadStartTutorial();
    tapLine();
    tapLine();
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
    ASSERT_TRUE(settle());
    tapLine();
    ASSERT_TRUE(settle());
    EXPECT_EQ(count("tutorial_complete"), 2);
    EXPECT_EQ(count("first_tutorial_complete"), 1);
}

// A step's report holds the network-wait overlay from its send to its end, whatever the reply: a
// reply that chains the next tutorial, the last report with its reward, a reply without its object
// (the tutorial still ends) and a failure.
TEST_F(DirectionScreensTest, TheLoadingOverlayEndsAfterEachStepsReport) {
    newPlayer();
    DirectionDataSet::loadTutorial(TutorialType::WORLD_MAP);
    tapLine();
    tapLine();
    EXPECT_FALSE(overlayShown());
    Updater::runCallback(Updater::CallbackKey::tutorial_message);
    EXPECT_TRUE(overlayShown()) << "while the report is on its way";
    ASSERT_TRUE(settle());
    EXPECT_EQ(tutorial()->tutorialType, TutorialType::GUILD);
    EXPECT_FALSE(overlayShown()) << "the chained tutorial starts without it";
    tapLine();
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown(Type::get_reward));
    EXPECT_FALSE(overlayShown()) << "after the last report";
    UIManager::unload(Type::get_reward, false);
    UIManager::unload(Type::event_page, false);

    const struct {
        const char* name;
        std::function<void()> reply;
        bool closes;  // else the tap area stays to send the report again
    } ends[] = {
        {"a reply without its object",
         [this] {
             server.setReply("etc/ProcTutorial", platform::Json{{"other", 1}});
         },
         true},
        {"a failed report", [this] { server.setStatus("etc/ProcTutorial", 500); }, false},
    };
    for (const auto& c : ends) {
        SCOPED_TRACE(c.name);
        newPlayer();
        DirectionDataSet::playerTutorialDic.erase(TutorialType::MINE);  // seen in the case before
        c.reply();
        DirectionDataSet::loadTutorial(TutorialType::MINE);
        ASSERT_TRUE(shown(Type::tutorial));
        tapLine();
        EXPECT_TRUE(overlayShown());
        ASSERT_TRUE(settle());
        EXPECT_FALSE(overlayShown());
        EXPECT_EQ(shown(Type::tutorial), !c.closes);
        server.clearReply("etc/ProcTutorial");
        UIManager::unload(Type::tutorial, true);
    }
    EXPECT_EQ(sent("etc/ProcTutorial", "tutorial_id"), (Names{"1", "12", "2", "2"}));

    // The report's own continuation still runs under the overlay, which ends after it.
    bool covered = false;
    EtcLogic::procTutorial(TutorialType::MINE, [&covered] { covered = overlayShown(); });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(covered);
    EXPECT_FALSE(overlayShown());
}

TEST_F(DirectionScreensTest, SkipReportsAsFinishingDoes) {
    newPlayer();
    DirectionDataSet::loadTutorial(TutorialType::MINE);
    ASSERT_TRUE(shown(Type::tutorial));
    ASSERT_TRUE(press(view(Type::tutorial), "btn_skip"));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("etc/ProcTutorial", "tutorial_id"), (Names{"2"}));
    EXPECT_FALSE(shown(Type::tutorial));
    EXPECT_TRUE(DirectionDataSet::getPlayerTutorial(TutorialType::MINE));
}

// Whatever the last step (a spoken line or a message), the tap area shows after a failed report and
// a tap sends it again.
TEST_F(DirectionScreensTest, AFailedReportIsSentAgainByATap) {
    for (bool messageLast : {false, true}) {
        SCOPED_TRACE(messageLast ? "message last" : "spoken line last");
        newPlayer();
        server.clearReceived();
        server.setStatus("etc/ProcTutorial", 500);
        if (messageLast) {
            DirectionDataSet::loadTutorial(TutorialType::WORLD_MAP);
            tapLine();
            tapLine();
            Updater::runCallback(Updater::CallbackKey::tutorial_message);
        } else {
            DirectionDataSet::loadTutorial(TutorialType::MINE);
            tapLine();
        }
        ASSERT_TRUE(settle());
        EXPECT_EQ(server.receivedFor("etc/ProcTutorial").size(), 1u);
        ASSERT_TRUE(shown(Type::tutorial));
        EXPECT_TRUE(isShown(view(Type::tutorial), "Tutorial1/dim"));

        server.clearReply("etc/ProcTutorial");
        ASSERT_TRUE(press(view(Type::tutorial), "Tutorial1/dim"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(server.receivedFor("etc/ProcTutorial").size(), 2u);
        UIManager::unload(Type::tutorial, true);
        UIManager::unload(Type::get_reward, false);
        alerts.clear();
    }
}

TEST_F(DirectionScreensTest, ReplaysAndFullProgressSendNothingAndAShowingTutorialBlocksOthers) {
    newPlayer();
    UIManager::load(Type::cutscene, CutsceneUI::makeParam(CutsceneType::HerbVillage1, true));
    ASSERT_TRUE(shown(Type::cutscene));
    ASSERT_TRUE(press(view(Type::cutscene), "btn_skip"));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(DirectionDataSet::getPlayerCutscene(), 0);

    UIManager::unload(Type::tutorial, true);
    DirectionDataSet::playerCutscene->cut_scene_progress = 38;
    DirectionDataSet::addPlayerCutscene();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("etc/ProcCutScene").empty());
    EXPECT_EQ(DirectionDataSet::getPlayerCutscene(), 38);

    // The end of the replay opened the world map tutorial (unseen): nothing else opens meanwhile.
    DirectionDataSet::playerCutscene->cut_scene_progress = 0;
    DirectionDataSet::loadStartTutorial();
    ASSERT_TRUE(shown(Type::tutorial));
    DirectionDataSet::loadTutorial(TutorialType::MINE);
    Updater::runCallback(Updater::CallbackKey::stage_change);
    EXPECT_EQ(tutorial()->tutorialType, TutorialType::WORLD_MAP);
    EXPECT_FALSE(shown(Type::cutscene));
}

TEST_F(DirectionScreensTest, ACutsceneWithoutLinesEndsAtOnceAsFinished) {
    newPlayer();
    DirectionDataSet::addPlayerTutorial(TutorialType::WORLD_MAP, true);
    platform::LogCapture log;
    UIManager::load(Type::cutscene, CutsceneUI::makeParam(CutsceneType::Lift1, false));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown(Type::cutscene));
    EXPECT_EQ(sent("etc/ProcCutScene", "cut_scene"), (Names{"1"}));
    EXPECT_TRUE(log.contains("has no lines"));
}

TEST_F(DirectionScreensTest, ALiftedHighlightMovesAboveTheOverlayInPlace) {
    newPlayer();
    DirectionDataSet::loadTutorial(TutorialType::MINE);
    ASSERT_TRUE(shown(Type::tutorial));
    // A highlight on a panel placed off the centre of the canvas.
    auto panel = platform::ui::Layout::fromJson(
        R"({"children": [{"name": "panel", "rect": {"position": [100, 200], "size": [300, 300]},
             "children": [{"name": "highlight", "active": false, "rect": {"position": [-30, 40], "size": [80, 80]}}]}]})",
        "ui/test/highlight")->instantiate(canvas.get());
    auto highlight = panel->find("panel/highlight");
    ASSERT_TRUE(highlight);
    auto onCanvas = [](platform::GameObject* o) {
        platform::ui::Vec2 p;
        for (auto* r = platform::ui::rectOf(o); r; r = r->parentRect()) p = p + r->localPosition();
        return p;
    };
    const auto before = onCanvas(highlight.get());

    TutorialHost::activeTutorialObj(highlight.get());
    EXPECT_EQ(highlight->parent(), view(Type::tutorial));
    EXPECT_TRUE(highlight->activeInHierarchy());
    EXPECT_EQ(onCanvas(highlight.get()), before);
}

// A table of spoken tutorial lines and intro narration, keyed "<prefix>_<n>", for the tutorial types and
// cut-scenes from 1 to kinds (one type more than the world map and the intro alone makes the tables grow).
platform::Json directionTableOf(const std::string& prefix, int kinds) {
    platform::Json tutorials = platform::Json::array(), scripts = platform::Json::array(),
                   lines = platform::Json::array(), titles = platform::Json::array();
    for (int kind = 1; kind <= kinds; ++kind) {
        tutorials.push_back({{"tutorial_id", std::to_string(kind)}, {"next_tutorial", "0"}});
        titles.push_back({{"id", kind - 1}, {"name", "t"}, {"stage", kind}});
        for (int n = 1; n <= 6; ++n) {
            const std::string key = prefix + "_" + std::to_string(kind) + "_" + std::to_string(n);
            scripts.push_back({{"id", kind * 100 + n},
                               {"tutorial_type", std::to_string(kind)},
                               {"speaker", "ALLY_NAME_2"},
                               {"script_key", key},
                               {"image", "patch_smile"},
                               {"react", false},
                               {"script_type", "1"}});
            lines.push_back({{"episode_id", kind - 1}, {"script_id", key}, {"speaker", "Narration"}, {"bg", "intro_1"},
                             {"speaker_image", ""}, {"anim", "None"}});
        }
    }
    return {{"direction_model_set",
             {{"tutorial_model_list", tutorials}, {"tutorial_script_model_list", scripts},
              {"cutscene_model_list", lines}, {"cutscene_title_model_list", titles}}}};
}

// A table read while a tutorial or a cut-scene shows: the screen goes on with the lines it opened with, to the
// end.
TEST_F(DirectionScreensTest, ATableReadWhileAScreenShowsLeavesItItsLines) {
    newPlayer();
    DirectionDataSet::addPlayerTutorial(TutorialType::WORLD_MAP, true);  // the cut-scene's end opens nothing
    const struct {
        const char* name;
        Type type;
        UIParam param;
        const char* dim;
        const char* text;
    } screens[] = {
        {"tutorial", Type::tutorial, TutorialUI::makeParam(TutorialType::WORLD_MAP, true), "Tutorial1/dim",
         "Tutorial1/dialogue/text"},
        {"cut-scene", Type::cutscene, CutsceneUI::makeParam(CutsceneType::Intro, true), "dim", "Intro/image/text"},
    };
    for (const auto& c : screens) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(DirectionDataSet::initModel(directionTableOf("OLD", 1)));
        UIManager::load(c.type, c.param);
        ASSERT_TRUE(shown(c.type));
        Names lines;
        for (int n = 1; n <= 6; ++n) {
            if (n > 1) {
                // Each read replaces the tables, with more rows than before.
                ASSERT_TRUE(DirectionDataSet::initModel(directionTableOf("NEW" + std::to_string(n), 4 * n)));
                ASSERT_TRUE(press(view(c.type), c.dim));  // the next line
            }
            ASSERT_TRUE(press(view(c.type), c.dim));  // completes the typing line
            lines.push_back(textOf(view(c.type), c.text));
        }
        EXPECT_EQ(lines, (Names{"OLD_1_1", "OLD_1_2", "OLD_1_3", "OLD_1_4", "OLD_1_5", "OLD_1_6"}));
        ASSERT_TRUE(press(view(c.type), c.dim));  // after the last line a tap closes the replay
        ASSERT_TRUE(settle());
        EXPECT_FALSE(shown(c.type));
    }
    EXPECT_TRUE(server.receivedFor("etc/ProcTutorial").empty());
    EXPECT_TRUE(server.receivedFor("etc/ProcCutScene").empty());
}

TEST(TutorialHostTest, OnlyTheThirteenRoutineNamesAreHostRoutines) {
    for (const char* name : {"DIM1", "DIM9", "DIM12", "DIM_DEFAULT"}) EXPECT_TRUE(TutorialUI::isHostRoutine(name)) << name;
    for (const char* name : {"DIM0", "DIM13", "dim1", "", "DIM1;rm", "../DIM1"})
        EXPECT_FALSE(TutorialUI::isHostRoutine(name)) << name;
    EXPECT_EQ(TutorialUI::hostOf(DirectionDataSet::DIM3_LAB_TAB), Type::hq);
    EXPECT_EQ(TutorialUI::hostOf(DirectionDataSet::DIM_DEFAULT_INVENTION_INVENTION), Type::invention_list);
    EXPECT_EQ(TutorialUI::hostOf(999), std::nullopt);
}

}  // namespace
}  // namespace game
