// The research island hub on its real layout against the local server, entered from the world map's
// research-island button: the closed island, texts, island animation and entry event, both badges, the
// clouds on the fixed step (interval, drift, resumed after a return), every button's road with its
// failures, the back road and the tutorial highlights.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DispatchTestSupport.h"
#include "hub/WorldMapUI.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionUI.h"
#include "platform/Analytics.h"
#include "platform/LogSink.h"
#include "platform/Skeleton.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/HeldClockScreenTest.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/ServerFaults.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using namespace dispatch_test;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Key = Updater::CallbackKey;
// Sixty equal frames make one second, so a wait in seconds turns into a frame count by one
// division: 0.5 s is 30 frames and 8 s is 480.
constexpr double kHubStep = 1.0 / 60;

// SetUp fills the static data sets and opens the screens, then each test walks in through
// enterFromWorldMap and works on the live hub that hub() and hubView() return. The two counters
// record the updater keys the hub raises. The data sets are static, so what a test writes to
// pieces, dispatches or texts is seen by the hub at once, but drawn only when the hub redraws.
class InventionHubTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // Set ahead of opening the screens, so the waits below, counted in frames, advance by a
        // known time.
        platform::FrameLoop::setFixedStep(kHubStep);
        // A fatal assertion inside a helper only returns from that helper. Without this wrapper
        // SetUp would go on without its screens.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        testing_support::loadEnglishTexts();
        ASSERT_NO_FATAL_FAILURE(startTracking(trackingObject));
        ASSERT_TRUE(InventionDataSet::initModel(serverData("model/tables/invention.json")));
        loadDispatchSample(true);
        ASSERT_TRUE(PlayerDataSet::initModel(serverData("model/tables/player.json")));
        // Writes through the player pointer, so the steps above must already have set it.
        PlayerDataSet::player->level = 20;
        // The island's skeleton is put in the unit cache under its own name, where the hub can
        // find it when it builds islandSD. A file that cannot be opened raises no error here, the
        // text merely stays empty, so the result is asserted before its name is read.
        std::ifstream spine(std::string(GAME_ASSETS_DIR) + "/sd/continue_island_SkeletonData.json");
        std::stringstream spineText;
        spineText << spine.rdbuf();
        auto island = platform::SkeletonData::fromJson(spineText.str(), "continue_island_SkeletonData");
        ASSERT_TRUE(island);
        ResourceManager::loadedUnitSpine.put(island->name, island);
        // Both listeners are registered under this fixture and a name, the same pair that TearDown
        // needs to take them out again.
        Updater::addCallbackNoParam(Key::load_invention, this, "load", [this] { ++loads; });
        Updater::addCallbackNoParam(Key::tutorial_message, this, "message", [this] { ++messages; });
        // Forgets whatever was tracked while setting up, so events() counts from the start of the
        // test body.
        platform::Analytics::clearCalls();
        ASSERT_TRUE(settle());
    }
    // The updater outlives the fixture and both lambdas hold its pointer, so a listener left
    // behind would write into a destroyed object when a later test raises the key.
    void TearDown() override {
        Updater::removeCallbackNoParam(Key::load_invention, this, "load");
        Updater::removeCallbackNoParam(Key::tutorial_message, this, "message");
    }

    static platform::GameObject* hubView() { return testing_support::screenView(Type::invention); }
    static InventionUI* hub() { return testing_support::screenAs<InventionUI>(Type::invention); }
    static bool shown(Type t) { return testing_support::screenShown(t); }
    // Rounds instead of cutting off: a quotient such as 11.999999 for 0.2 s has to give 12 frames,
    // not 11.
    static void runSeconds(double s) { platform::FrameLoop::runFrames(static_cast<int>(std::lround(s / kHubStep))); }
    // The world map's research-island button, up to the hub after its fade.
    void enterFromWorldMap() {
        // Holds fatal assertions, so callers wrap it in ASSERT_NO_FATAL_FAILURE, otherwise a
        // failed entry would leave them using a null hub.
        UIManager::load(Type::worldmap, WorldMapUI::makeParam(false, false, false, false, false, false));
        platform::FrameLoop::runFrames(1);
        ASSERT_TRUE(press(testing_support::screenView(Type::worldmap), "Continue/btn"));
        ASSERT_TRUE(settle());
        // Settling covers the request alone. The hub appears later, after the fade, so it is
        // polled for with a limit of 2 seconds.
        ASSERT_TRUE(testing_support::runUntil([] { return shown(Type::invention); }, 2.0));
    }
    // Counts by exact name. The comparison adds 1 for a match and 0 otherwise.
    static int events(const std::string& name) {
        int n = 0;
        for (auto& e : platform::Analytics::events()) n += e.name == name;
        return n;
    }

    // Times load_invention was raised since SetUp.
    int loads = 0;
    // Times tutorial_message was raised since SetUp. Tests compare it with a value taken just
    // before a press.
    int messages = 0;
    // Filled by startTracking and held here so that the object lives as long as the test.
    std::shared_ptr<platform::GameObject> trackingObject;
};

// The same button is pressed twice, first with a reply that calls the content closed, then with
// the server's own reply, so the only difference between staying on the map and reaching the hub
// is is_content_open.
TEST_F(InventionHubTest, AClosedIslandOpensNothingAndAnOpenOneShowsTheHub) {
    server.setReply("invention/InventionPage", json{{"invention_page_response", {{"is_content_open", false}}}});
    UIManager::load(Type::worldmap, WorldMapUI::makeParam(false, false, false, false, false, false));
    platform::FrameLoop::runFrames(1);
    ASSERT_TRUE(press(testing_support::screenView(Type::worldmap), "Continue/btn"));
    ASSERT_TRUE(settle());
    // The request did go out, so the hub stays shut because of the reply and not because the press
    // was lost.
    ASSERT_EQ(server.receivedFor("invention/InventionPage").size(), 1u);
    // Leaves time for a fade, so a hub that opened late would still be caught.
    runSeconds(1);
    EXPECT_FALSE(shown(Type::invention));
    EXPECT_EQ(loads, 0);

    // Drops the canned reply, and the local server answers for itself again.
    server.clearReply("invention/InventionPage");
    ASSERT_NO_FATAL_FAILURE(enterFromWorldMap());
    EXPECT_FALSE(shown(Type::worldmap));
    struct Label {
        const char* path;
        const char* text;
    };
    for (auto l : {Label{"Title/Text", "Secret Research Island"}, Label{"Buttons/Btn_soulstation/Text", "Soul Station"},
                   Label{"Buttons/Btn_dispatch/Text", "Dispatch"}, Label{"Buttons/Btn_invention/Text", "Invention Lab"},
                   Label{"Buttons/Btn_basement/Text", "Basement"}, Label{"Buttons/Btn_piece/Text", "Piece Bag"}})
        EXPECT_EQ(textOf(hubView(), l.path), l.text) << l.path;
    // One event over both attempts: the closed one must not have added its own.
    EXPECT_EQ(events("island_enter"), 1);
    EXPECT_EQ(loads, 1);
    for (const char* t : {"Tutorial/SoulStation", "Tutorial/Invention", "Tutorial/Basement", "Tutorial/Dispatch"})
        EXPECT_FALSE(isShown(hubView(), t)) << t;
    // The pointer and its skeleton are asserted first, because the checks below go through both.
    auto* island = hub()->islandSD;
    ASSERT_TRUE(island && island->skeleton());
    EXPECT_EQ(island->skeleton()->skinName(), "normal");
    EXPECT_EQ(island->scaleX, 2.5f);
    EXPECT_EQ(island->scaleY, 2.5f);
    // Track 0 has no entry when nothing plays on it, hence the assertion before the entry is read.
    auto track = island->animationState()->getCurrent(0);
    ASSERT_TRUE(track);
    EXPECT_EQ(track->animation->name, "idle");
    EXPECT_TRUE(track->loop);

    // A language change sets the texts again.
    Locale::codeDict["PIECE_BAG"] = "Pieces";
    // The dictionary was changed after the labels were drawn, so the new word can only show if
    // this call looks the codes up again.
    hub()->reloadLocale();
    EXPECT_EQ(textOf(hubView(), "Buttons/Btn_piece/Text"), "Pieces");
}

// The counts are written straight into the data set, which raises no key. Each change is therefore
// followed by piece_changed by hand, and the gap between the two shows that the badge is not drawn
// every frame.
TEST_F(InventionHubTest, ThePieceBadgeShowsWhileSomePieceReachesItsCountAndRedrawsOnPieceChanged) {
    ASSERT_NO_FATAL_FAILURE(enterFromWorldMap());
    EXPECT_TRUE(isShown(hubView(), "Buttons/Btn_piece/icon_new")) << "several pieces at or above their count";
    // Every piece one short of its count, except one exactly at it.
    for (const auto& p : DispatchDataSet::getPlayerPieceList()) {
        const auto* pm = DispatchDataSet::getPieceModel(p->piece_id);
        ASSERT_TRUE(pm);
        // Only piece 4 can light the badge now. It sits exactly at its count, so a comparison by
        // "greater than" instead of "at least" would hide the badge and fail the next check.
        p->count = pm->id == 4 ? pm->piece_count : pm->piece_count - 1;
    }
    Updater::runCallback(Key::piece_changed);
    EXPECT_TRUE(isShown(hubView(), "Buttons/Btn_piece/icon_new")) << "piece 4 at exactly its count";
    // Takes the last ready piece below its count. The badge stays as drawn until the key is raised
    // two lines on.
    DispatchDataSet::getPlayerPiece(4)->count = 9;
    EXPECT_TRUE(isShown(hubView(), "Buttons/Btn_piece/icon_new")) << "drawn again only on piece_changed";
    Updater::runCallback(Key::piece_changed);
    EXPECT_FALSE(isShown(hubView(), "Buttons/Btn_piece/icon_new")) << "every piece one short";

    // A row needing no pieces never counts as ready.
    DispatchDataSet::pieceModelDic[20] = PieceModel{20, 0, Reward(Reward::Type::cash, 5)};
    // Holding 3 where 0 are needed would pass a plain "count at least needed" test, so the hub has
    // to leave out rows whose needed count is zero.
    DispatchDataSet::setPlayerPiece(json{{"piece_id", 20}, {"count", 3}});
    Updater::runCallback(Key::piece_changed);
    EXPECT_FALSE(isShown(hubView(), "Buttons/Btn_piece/icon_new"));
}

// The badge is driven through two keys, dispatch_new_finished to light it and dispatch_changed to
// put it out, so both have to lead to a redraw.
TEST_F(InventionHubTest, TheDispatchBadgeFollowsTheFinishedDispatch) {
    // Empties the sample's dispatches before the hub is entered, so the badge starts hidden.
    DispatchDataSet::setLoginDispatchData(json{{"dispatch_list", json::array()}});
    ASSERT_NO_FATAL_FAILURE(enterFromWorldMap());
    EXPECT_FALSE(isShown(hubView(), "Buttons/Btn_dispatch/icon_new"));
    // Replaces the empty list with a single dispatch in slot 1. The key below then makes the hub
    // look at it.
    DispatchDataSet::setLoginDispatchData(
        json{{"dispatch_list", json::array({{{"slot", 1}, {"state", 1}, {"dispatch_id", 101}, {"reward_at", 1}}})}});
    Updater::runCallback(Key::dispatch_new_finished);
    EXPECT_TRUE(isShown(hubView(), "Buttons/Btn_dispatch/icon_new"));
    DispatchDataSet::setLoginDispatchData(json{{"dispatch_list", json::array()}});
    Updater::runCallback(Key::dispatch_changed);
    EXPECT_FALSE(isShown(hubView(), "Buttons/Btn_dispatch/icon_new"));
}

// Runs the hub frame by frame and compares each frame's cloud list with the one before to find
// newcomers, then follows one cloud through its drift and fade by setting its moveTime by hand.
TEST_F(InventionHubTest, CloudsSpawnEveryTwoToFiveSecondsDriftAndFade) {
    // A fixed seed makes the same intervals, places and directions come up on each run.
    platform::Random::seed(11);
    ASSERT_NO_FATAL_FAILURE(enterFromWorldMap());
    auto* h = hub();
    // Spawn times: a cloud entering the list.
    std::vector<double> spawns;
    // Clouds already out at this point are not counted as spawns, since their time of arrival is
    // unknown.
    std::vector<CloudUI*> before = h->cloudList;
    double t = 0;
    // About 2400 frames, stepped singly so that a spawn time is known to one frame.
    for (int frame = 0; frame < static_cast<int>(40 / kHubStep); ++frame) {
        platform::FrameLoop::step(kHubStep);
        t += kHubStep;
        // Clouds are told apart by pointer against the previous frame only, so a reused cloud
        // counts as new again once it has been out of the list for a frame.
        for (auto* c : h->cloudList)
            if (std::find(before.begin(), before.end(), c) == before.end()) {
                spawns.push_back(t);
                // The box is checked just on the frame of arrival. Later a cloud may leave it: 15
                // s at 50 units a second is 750 units of drift.
                EXPECT_GE(c->localPosition().x, -750.f);
                EXPECT_LE(c->localPosition().x, 750.f);
                EXPECT_GE(c->localPosition().y, -400.f);
                EXPECT_LE(c->localPosition().y, 400.f);
                // A true direction means moving toward larger x, and the image is turned round for
                // it.
                EXPECT_EQ(c->imageRotationY, c->direction ? 180.f : 0.f);
                EXPECT_GE(c->moveTime, 0.9f);
                EXPECT_LE(c->moveTime, 15.f);
            }
        before = h->cloudList;
    }
    // The limits follow from the interval: 40 / 5 gives 8 spawns and 40 / 2 gives 20, with one
    // more for a cloud that arrives right at the start of the window.
    ASSERT_GE(spawns.size(), 8u) << "40 s at one cloud per 2 to 5 s";
    ASSERT_LE(spawns.size(), 21u);
    for (size_t i = 1; i < spawns.size(); ++i) {
        const double gap = spawns[i] - spawns[i - 1];
        EXPECT_GE(gap, 2.0 - 1e-6) << i;
        // A wait ends on a frame, so a gap may run up to two frames past 5 s. It may not end
        // early, so the lower limit allows for rounding only.
        EXPECT_LE(gap, 5.0 + 2 * kHubStep) << i;
    }
    // A cloud drifts 50 units a second in its direction once faded in.
    ASSERT_FALSE(h->cloudList.empty());
    CloudUI* cloud = h->cloudList.back();
    // Long enough that the drift cannot run out during the second being measured, which a short
    // drawn time such as 0.9 s would.
    cloud->moveTime = 10;
    const float x0 = cloud->localPosition().x;
    runSeconds(1);
    // One frame moves a cloud 50 / 60, about 0.83 units, so the tolerance of 1 forgives a single
    // frame more or less.
    EXPECT_NEAR(cloud->localPosition().x - x0, cloud->direction ? 50.f : -50.f, 1.0f);
    EXPECT_GE(cloud->alpha(), 1.f) << "faded in";
    // Its drift over, it fades out in place within a second and goes back to the pool.
    cloud->moveTime = 0;
    // Twelve frames land inside the fade: the cloud has stopped and is partly transparent, which
    // gives the place it must still hold at the end.
    runSeconds(0.2);
    const float stopped = cloud->localPosition().x;
    EXPECT_LT(cloud->alpha(), 1.f);
    runSeconds(1);
    EXPECT_EQ(std::count(h->cloudList.begin(), h->cloudList.end(), cloud), 0) << "returned";
    // The cloud is read after it has left the list, so giving it back must keep the object alive.
    EXPECT_EQ(cloud->localPosition().x, stopped);
}

TEST_F(InventionHubTest, CloudsStopWhileTheHubIsHiddenAndResumeOpaqueOnReturn) {
    platform::Random::seed(5);
    ASSERT_NO_FATAL_FAILURE(enterFromWorldMap());
    auto* h = hub();
    // Shorter than the smallest interval of 2 s, so a second cloud cannot have come yet.
    runSeconds(0.5);
    ASSERT_EQ(h->cloudList.size(), 1u) << "the first cloud at the end of the first frame";
    CloudUI* cloud = h->cloudList.front();
    // Outlasts the fades, the 8 hidden seconds and the measured second, so the cloud stands still
    // only because the hub is hidden, not because its drift ended.
    cloud->moveTime = 30;
    // Back to the world map: the hub is hidden.
    ASSERT_TRUE(press(hubView(), "btn_back"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor("quest/QuestRecvAvail").size(), 1u);
    ASSERT_TRUE(testing_support::runUntil([] { return shown(Type::worldmap); }, 2.0));
    EXPECT_FALSE(shown(Type::invention));
    // Place and list size are noted only now, with the map up, because the clouds may go on moving
    // until the hub is really hidden.
    const float hiddenAt = cloud->localPosition().x;
    const size_t onScreen = h->cloudList.size();
    // Longer than the largest interval of 5 s, so a spawner still running would add at least one
    // cloud.
    runSeconds(8);
    EXPECT_EQ(cloud->localPosition().x, hiddenAt) << "stopped while hidden";
    EXPECT_EQ(h->cloudList.size(), onScreen) << "no cloud spawned while hidden";

    ASSERT_NO_FATAL_FAILURE(enterFromWorldMap());
    // Checked right on return: the cloud is opaque at once and does not fade in a second time.
    EXPECT_EQ(cloud->alpha(), 1.f);
    const float resumedAt = cloud->localPosition().x;
    runSeconds(1);
    // The sign is dropped because the direction was drawn at random and either one is right.
    EXPECT_NEAR(std::abs(cloud->localPosition().x - resumedAt), 50.f, 1.0f) << "drifting again";
    // Exactly one more after a single second, though intervals last at least 2 s: the spawner
    // starts afresh on return and its first cloud does not wait for an interval.
    EXPECT_EQ(h->cloudList.size(), onScreen + 1) << "spawning again";
}

// The roads are taken one after another from one hub, and each popup is unloaded before the next
// press so that it does not cover the buttons.
TEST_F(InventionHubTest, EveryButtonTakesItsRoad) {
    ASSERT_NO_FATAL_FAILURE(enterFromWorldMap());
    ASSERT_TRUE(press(hubView(), "Buttons/Btn_dispatch"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("dispatch/DispatchPage").size(), 1u);
    EXPECT_TRUE(shown(Type::dispatch));
    UIManager::unload(Type::dispatch, false);

    ASSERT_TRUE(press(hubView(), "Buttons/Btn_invention"));
    // Checked straight after the press without settling, since this list opens without waiting for
    // a reply. The piece inventory below does the same.
    EXPECT_TRUE(shown(Type::invention_list));
    UIManager::unload(Type::invention_list, false);

    ASSERT_TRUE(press(hubView(), "Buttons/Btn_piece"));
    EXPECT_TRUE(shown(Type::piece_inven));
    UIManager::unload(Type::piece_inven, false);

    ASSERT_TRUE(press(hubView(), "Buttons/Btn_soulstation"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("invention/InventionShopPage").size(), 1u);
    EXPECT_TRUE(shown(Type::soul_station));
    UIManager::unload(Type::soul_station, false);

    ASSERT_TRUE(press(hubView(), "Buttons/Btn_basement"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("invention/InventionDungeonPage").size(), 1u);
    // Unlike the popups above, the basement does not have to be up when its reply is in, so it is
    // polled for.
    ASSERT_TRUE(testing_support::runUntil([] { return shown(Type::invention_dungeon); }, 2.0));
    UIManager::unload(Type::invention_dungeon, false);

    // The back key takes the back road.
    UIManager::load(Type::invention);
    // Must return true and send the same request as btn_back.
    ASSERT_TRUE(hub()->onBack());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("quest/QuestRecvAvail").size(), 1u);
    ASSERT_TRUE(testing_support::runUntil([] { return shown(Type::worldmap); }, 2.0));
}

// Runs every road with every fault on one and the same hub. A failure that left the hub blocked
// would therefore show up as a failed press in the next round.
TEST_F(InventionHubTest, AFailedRequestLeavesTheHubAsItWas) {
    ASSERT_NO_FATAL_FAILURE(enterFromWorldMap());
    struct Road {
        const char* button;
        const char* action;
        Type target;
    };
    const Road roads[] = {{"Buttons/Btn_soulstation", "invention/InventionShopPage", Type::soul_station},
                          {"Buttons/Btn_dispatch", "dispatch/DispatchPage", Type::dispatch},
                          {"Buttons/Btn_basement", "invention/InventionDungeonPage", Type::invention_dungeon},
                          {"btn_back", "quest/QuestRecvAvail", Type::worldmap}};
    for (const auto& road : roads)
        for (const auto& fault : testing_support::serverFaults()) {
            SCOPED_TRACE(std::string(road.action) + " " + fault.name);
            // Earlier faults have already sent this action, so the check compares with the count
            // before the press. Exactly one more also rules out a silent repeat of the request.
            const size_t sent = server.receivedFor(road.action).size();
            fault.set(server, road.action);
            ASSERT_TRUE(press(hubView(), road.button));
            ASSERT_TRUE(settle());
            // Leaves time for a target that would open late, after a fade.
            runSeconds(1);
            EXPECT_EQ(server.receivedFor(road.action).size(), sent + 1);
            EXPECT_FALSE(shown(road.target));
            EXPECT_TRUE(shown(Type::invention));
            // Removes this fault, so that the next round meets its own alone.
            server.clearReply(road.action);
        }
}

TEST_F(InventionHubTest, TutorialRoutinesLiftTheirHighlightAndTheHighlightButtonsReport) {
    ASSERT_NO_FATAL_FAILURE(enterFromWorldMap());
    auto* h = hub();
    ASSERT_TRUE(UIManager::getUI(Type::tutorial));
    auto* tutorialRoot = UIManager::getUI(Type::tutorial)->gameObject();
    // A null lifted marks a step that the routine accepts without raising any highlight.
    struct Step {
        const char* routine;
        int step;
        platform::GameObject* lifted;
    };
    // DIM10 appears three times with different steps, so the step number picks the highlight
    // within a routine.
    const Step steps[] = {{"DIM2", 1810, h->soulStationTutorialObj},
                          {"DIM4", 1815, h->dispatchTutorialObj},
                          {"DIM10", 1814, h->basementTutorialObj},
                          {"DIM10", 1812, h->inventionTutorialObj},
                          {"DIM10", 1813, nullptr}};
    for (const auto& s : steps) {
        SCOPED_TRACE(std::to_string(s.step));
        // Hides all four again, so a highlight left from the previous round cannot pass for this
        // one's.
        for (auto* o : {h->soulStationTutorialObj, h->dispatchTutorialObj, h->basementTutorialObj,
                        h->inventionTutorialObj})
            o->setActive(false);
        ASSERT_TRUE(h->startTutorialRoutine(s.routine, s.step));
        // The routine only starts here and lifts its highlight on the next frame. The null test
        // comes first because step 1813 has nothing to look at.
        EXPECT_FALSE(s.lifted && s.lifted->activeSelf()) << "one frame later";
        platform::FrameLoop::runFrames(1);
        for (auto* o : {h->soulStationTutorialObj, h->dispatchTutorialObj, h->basementTutorialObj,
                        h->inventionTutorialObj}) {
            // For the null row no object equals lifted, so all four must stay hidden.
            EXPECT_EQ(o->activeSelf(), o == s.lifted);
            if (o == s.lifted) {
                // Lifting also moves the highlight out of the hub and under the tutorial screen's
                // root.
                EXPECT_EQ(o->parent(), tutorialRoot);
            }
        }
    }
    // 1810 was accepted with DIM2, so an unfamiliar routine name is refused even with a familiar
    // step.
    EXPECT_FALSE(h->startTutorialRoutine("DIM5", 1810));
}

TEST_F(InventionHubTest, TheHighlightButtonsHideThemselvesAndReport) {
    ASSERT_NO_FATAL_FAILURE(enterFromWorldMap());
    auto* h = hub();
    // Basement and dispatch report at once and open nothing.
    for (const char* path : {"Tutorial/Basement", "Tutorial/Dispatch"}) {
        SCOPED_TRACE(path);
        auto highlight = platform::ui::findElement(hubView(), path);
        ASSERT_TRUE(highlight);
        // The highlights are hidden on entry, so each is switched on by hand before it is pressed.
        highlight->setActive(true);
        const int before = messages;
        ASSERT_TRUE(press(hubView(), path));
        EXPECT_FALSE(isShown(hubView(), path));
        // Read with no frame in between, so the report has to be made within the press itself.
        EXPECT_EQ(messages, before + 1);
    }
    EXPECT_TRUE(server.receivedFor("dispatch/DispatchPage").empty());
    EXPECT_TRUE(server.receivedFor("invention/InventionDungeonPage").empty());
    // The soul-station highlight takes the button's road and reports once the popup is up.
    h->soulStationTutorialObj->setActive(true);
    int before = messages;
    ASSERT_TRUE(press(hubView(), "Tutorial/SoulStation"));
    // Hidden by the press already, before the reply is in.
    EXPECT_FALSE(h->soulStationTutorialObj->activeSelf());
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("invention/InventionShopPage").size(), 1u);
    ASSERT_TRUE(shown(Type::soul_station));
    // The report may come one frame after the popup, hence the extra frame before counting.
    platform::FrameLoop::runFrames(1);
    EXPECT_EQ(messages, before + 1);
    UIManager::unload(Type::soul_station, false);
    // The invention highlight opens the inventory, then reports once it is up.
    h->inventionTutorialObj->setActive(true);
    before = messages;
    ASSERT_TRUE(press(hubView(), "Tutorial/Invention"));
    EXPECT_FALSE(h->inventionTutorialObj->activeSelf());
    // No request lies on this road, so the list is up as soon as the press returns.
    EXPECT_TRUE(shown(Type::invention_list));
    platform::FrameLoop::runFrames(1);
    EXPECT_EQ(messages, before + 1);
}

}  // namespace
}  // namespace game
