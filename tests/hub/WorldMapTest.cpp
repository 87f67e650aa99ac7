// The world map on its real layout against the local server: marks from a real "quest/QuestRecvAvail",
// locked and unlocked content buttons, hero and ship placement, the scroll return and the clouds on
// the fixed-step loop, and the content-open popup.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "guardians/souldust/DelCorporationDataSet.h"
#include "hub/ContentOpenPopup.h"
#include "hub/MainContinuations.h"
#include "hub/QuestDataSet.h"
#include "hub/QuestLogic.h"
#include "hub/QuestUI.h"
#include "core/foundation/Updater.h"
#include "dungeons/DispatchDataSet.h"
#include "hub/WorldMapUI.h"
#include "platform/AssetCatalog.h"
#include "platform/Skeleton.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "player/PlayerDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "GameServer.h"
#include "platform/LogSink.h"
#include "platform/ui/Image.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::isShown;
using testing_support::press;
using Type = UI::Type;
using Vec2 = platform::ui::Vec2;
// Seconds per frame. Timing checks below count frames of this length, so they do not depend on how
// fast the machine runs.
constexpr double kStep = 1.0 / 60;

// Runs the real screens against the local server held by the base fixture. A test scripts a reply
// or a status, opens the map, presses a button by its object path, lets settle() deliver the
// traffic, and then compares the recorded requests with the screens shown. Where a screen opens
// behind a fade, frames have to run as well before the result can be judged.
class WorldMapTest : public testing_support::ScreenTest {
  protected:
    // An ASSERT inside openScreens returns from that helper alone, so its failure has to be passed
    // on by the wrapper. Level 12 with no rebirths is the baseline the lock tests build on; tests
    // that need other content raise the level themselves.
    void SetUp() override {
        platform::FrameLoop::setFixedStep(kStep);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"rebirth_count", 0}});
        // The unlock rows of the server's player table set.
        const auto text = server::readFile(server.server().dataDir() + "/model/tables/player.json");
        ASSERT_TRUE(text);
        // Using the server's own table keeps the unlock levels the client checks the same as those
        // the server works with.
        ASSERT_TRUE(PlayerDataSet::initModel(json::parse(*text)));
        ASSERT_TRUE(settle());
    }

    static platform::GameObject* view() { return testing_support::screenView(Type::worldmap); }
    static WorldMapUI* map() { return testing_support::screenAs<WorldMapUI>(Type::worldmap); }
    static bool shown(Type t) { return testing_support::screenShown(t); }
    // Loads the map directly with all six mark flags false, so these tests do not depend on the
    // mark request. Calling it while the map is already open builds the map again, which the
    // scroll test uses.
    void openMap() {
        UIManager::load(Type::worldmap, WorldMapUI::makeParam(false, false, false, false, false, false));
        platform::FrameLoop::runFrames(1);
    }
    // Rounds to the nearest frame: 2.9 seconds are 174 frames, and a plain cast could lose one
    // when the division lands just below the whole number.
    void runSeconds(double s) { platform::FrameLoop::runFrames(static_cast<int>(std::lround(s / kStep))); }

};

TEST_F(WorldMapTest, TheRecvAvailReplyShowsExactlyTheFlaggedMarks) {
    // The six flags travel by position, not by name, from the reply through the callback into
    // makeParam. The replies mix true and false, so swapping a true flag with a false one would
    // move a mark.
    QuestLogic::questRecvAvail([](bool a, bool b, bool c, bool d, bool e, bool f) {
        UIManager::load(Type::worldmap, WorldMapUI::makeParam(a, b, c, d, e, f));
    });
    ASSERT_TRUE(settle());
    // settle() has run by now, so the count is final: one request for one call.
    ASSERT_EQ(server.receivedFor("quest/QuestRecvAvail").size(), 1u);
    ASSERT_TRUE(shown(Type::worldmap));
    struct Mark {
        const char* path;
        bool shown;
    };
    for (auto m : {Mark{"Grid/Quest/icon/icon_new", true}, Mark{"Grid/EventBottom", false},
                   Mark{"Dungeon/EventUpper", true}, Mark{"Pyramid/EventUpper", false}, Mark{"PvP/EventUpper", false},
                   Mark{"LimitedDungeon", true}})
        EXPECT_EQ(isShown(view(), m.path), m.shown) << m.path;

    // Without "limited_dungeon_on" the sixth flag is false.
    server.setReply("quest/QuestRecvAvail", {{"quest_recv_avail_response", {{"quest_recv_avail", true}}}});
    std::vector<bool> got;
    // The callback writes to a local by reference, so settle() must run it before the test body
    // ends.
    QuestLogic::questRecvAvail([&](bool a, bool b, bool c, bool d, bool e, bool f) { got = {a, b, c, d, e, f}; });
    ASSERT_TRUE(settle());
    // The reply carries a single field; the five flags it leaves out all arrive as false, not as
    // values left from the earlier reply.
    EXPECT_EQ(got, (std::vector<bool>{true, false, false, false, false, false}));
}

// The main screen's map tab: the reply's flags (true, false, true, false, false, true) through its
// continuation.
TEST_F(WorldMapTest, TheMapTabsContinuationOpensTheMapWithTheFlagsInOrder) {
    QuestLogic::questRecvAvail(MainContinuations::worldMap());
    ASSERT_TRUE(settle());
    ASSERT_TRUE(shown(Type::worldmap));
    struct Mark {
        const char* path;
        bool shown;
    };
    for (auto m : {Mark{"Grid/Quest/icon/icon_new", true}, Mark{"Grid/EventBottom", false},
                   Mark{"Dungeon/EventUpper", true}, Mark{"Pyramid/EventUpper", false}, Mark{"PvP/EventUpper", false},
                   Mark{"LimitedDungeon", true}})
        EXPECT_EQ(isShown(view(), m.path), m.shown) << m.path;

    // A failed reply opens nothing.
    UIManager::unload(Type::worldmap);
    // The map was unloaded just before, so a map found open at the end could only come from this
    // failed reply.
    server.setStatus("quest/QuestRecvAvail", 500);
    QuestLogic::questRecvAvail(MainContinuations::worldMap());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown(Type::worldmap));
}

TEST_F(WorldMapTest, LocksFollowTheRowsAndALockedButtonToastsAndSendsNothing) {
    openMap();
    // Level 12: the dungeon, the arena and the tower (10) open, the research island (15) and the demon
    // world (30) locked.
    EXPECT_FALSE(isShown(view(), "Dungeon/lock"));
    EXPECT_FALSE(isShown(view(), "PvP/lock"));
    EXPECT_FALSE(isShown(view(), "Pyramid/lock"));
    // Level 12 is below the 30 this entry needs; the same comparison with 15 dims the research
    // island's button.
    EXPECT_TRUE(isShown(view(), "DemonWorld/lock"));
    EXPECT_TRUE(isShown(view(), "Continue/btn/dim"));
    EXPECT_FALSE(isShown(view(), "HueAgency/lock")) << "no lock object";

    // A locked button still takes the press, since it has to explain itself with a toast; the lock
    // is checked in its handler before any request goes out.
    ASSERT_TRUE(press(view(), "DemonWorld/btn"));
    ASSERT_TRUE(settle());
    // Checked after settle(), when a request sent by the press would already have been recorded.
    EXPECT_TRUE(server.receivedFor("dmon/DmonPage").empty());
    EXPECT_EQ(toasts(), (std::vector<std::string>{"CONTENT_OPEN_LIMIT_LEVEL"}));
}

TEST_F(WorldMapTest, AnUnlockedButtonSendsItsRequestFadesAndOpensItsScreen) {
    // An empty page object is enough for the dungeon screen to open; the test is about the request
    // and the transition, not the contents.
    server.setReply("dungeon/DungeonPage", json{{"dungeon_page_response", json::object()}});
    openMap();
    ASSERT_TRUE(press(view(), "Dungeon/icon"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("dungeon/DungeonPage").size(), 1u);
    // The screen appears after the fade and not with the reply, so frames run until it is shown,
    // for two seconds at most.
    ASSERT_TRUE(testing_support::runUntil([] { return shown(Type::dungeon_main); }, 2.0));

    // A failed request opens nothing.
    UIManager::unload(Type::dungeon_main);
    PlayerDataSet::player->level = 30;
    openMap();
    server.setStatus("tower/TowerPage", 500, R"({"message": "down"})");
    ASSERT_TRUE(press(view(), "Pyramid/icon"));
    ASSERT_TRUE(settle());
    // Long enough for a fade to play out, so the closed screen below means that none was started,
    // not that it was still running.
    runSeconds(1);
    EXPECT_EQ(server.receivedFor("tower/TowerPage").size(), 1u);
    EXPECT_FALSE(shown(Type::pyramid));
}

// The clothes agency button sends the clothes page itself and opens the agency on its reply only.
TEST_F(WorldMapTest, TheClothesAgencyButtonSendsTheClothesPageAndOpensTheAgencyOnItsReply) {
    PlayerDataSet::player->level = 50;
    openMap();
    // The failing status stays in force until clearReply below, after which the local server
    // answers with its own page.
    server.setStatus("guardian_clothes/GuardianClothesPage", 500);
    ASSERT_TRUE(press(view(), "HueAgency/btn"));
    ASSERT_TRUE(settle());
    runSeconds(1);
    EXPECT_EQ(server.receivedFor("guardian_clothes/GuardianClothesPage").size(), 1u);
    EXPECT_FALSE(shown(Type::hue_agency));

    server.clearReply("guardian_clothes/GuardianClothesPage");
    ASSERT_TRUE(press(view(), "HueAgency/btn"));
    ASSERT_TRUE(settle());
    // Requests are counted over the whole test, so this is the failed one plus the successful one.
    EXPECT_EQ(server.receivedFor("guardian_clothes/GuardianClothesPage").size(), 2u);
    ASSERT_TRUE(testing_support::runUntil([] { return shown(Type::hue_agency); }, 2.0));
    // Filled from the page reply, which shows that the data was taken in and not just that the
    // screen opened.
    EXPECT_EQ(GuardianClothesDataSet::gachaEventList.size(), 1u);
}

// The island's page takes the battlefield of the game scene (the whole flow: tests/e2e); without a
// scene the button sends nothing and the mode stays.
TEST_F(WorldMapTest, TheTreasureIslandButtonWithoutAGameSceneSendsNothing) {
    PlayerDataSet::player->level = 40;
    int entered = 0;
    // Replaces the static hook with a counter and keeps the linked function for the end of the
    // test. The lambda refers to a local, so the hook must not stay in place once the body has
    // returned.
    auto linked = std::exchange(WorldMapUI::enterCreed, [&] { ++entered; });
    openMap();
    // Has to exist before the press, because the message checked below is logged by the button's
    // handler.
    platform::LogCapture log;
    ASSERT_TRUE(press(view(), "TreasureIsland/icon"));
    ASSERT_TRUE(settle());
    runSeconds(2);
    EXPECT_TRUE(server.receivedFor("pirate/PiratePage").empty());
    EXPECT_EQ(entered, 0);
    EXPECT_TRUE(log.contains("no game scene"));
    WorldMapUI::enterCreed = std::move(linked);
}

TEST_F(WorldMapTest, TheResearchIslandOpensOnlyWhenThePageReplySaysItIsOpen) {
    // Level 20 passes the client's own check at 15, so the reply's is_content_open alone decides
    // here: the request goes out both times, but false keeps the screen closed.
    PlayerDataSet::player->level = 20;
    server.setReply("invention/InventionPage", json{{"invention_page_response", {{"is_content_open", false}}}});
    openMap();
    ASSERT_TRUE(press(view(), "Continue/btn"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor("invention/InventionPage").size(), 1u);
    runSeconds(1);
    EXPECT_FALSE(shown(Type::invention));
    server.clearReply("invention/InventionPage");  // the local server's page: open
    ASSERT_TRUE(press(view(), "Continue/btn"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::runUntil([] { return shown(Type::invention); }, 2.0));
}

// The quest button asks for the quest page itself; the quest screen opens on its reply only.
TEST_F(WorldMapTest, TheQuestButtonSendsTheQuestPageAndOpensTheQuestScreenOnItsReply) {
    openMap();
    server.setStatus("quest/QuestPage", 500);
    ASSERT_TRUE(press(view(), "Grid/Quest/icon"));
    ASSERT_TRUE(settle());
    runSeconds(1);
    EXPECT_FALSE(shown(Type::quest));
    // A failed page must leave the quest data untouched as well, not just the screen.
    EXPECT_TRUE(QuestDataSet::quest_dict.inOrder().empty());

    server.clearReply("quest/QuestPage");
    ASSERT_TRUE(press(view(), "Grid/Quest/icon"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("quest/QuestPage").size(), 2u);
    // On the reply itself, without a fade: the quest screen on its daily tab.
    EXPECT_TRUE(shown(Type::quest));
    // The quests of the local server's page, stored before the screen is checked; the slot looked
    // up below is built from one of them.
    EXPECT_EQ(QuestDataSet::quest_dict.size(), 8u);
    auto* quests = testing_support::screenAs<QuestUI>(Type::quest);
    ASSERT_TRUE(quests);
    EXPECT_EQ(quests->curCycleType, QuestDataSet::CycleType::daily);
    EXPECT_TRUE(isShown(testing_support::screenView(Type::quest),
                        "PopUP/frame/frame_Questlist/Scroll View/Viewport/Content/QuestSlot102"));
}

// The recycling button asks for the recycling page itself; the popup opens on its reply only.
TEST_F(WorldMapTest, TheRecyclingButtonSendsThePageAndOpensTheRecyclingPopupOnItsReply) {
    openMap();
    server.setStatus("del_corp/DelCorpPage", 500);
    ASSERT_TRUE(press(view(), "Grid/Del/icon"));
    ASSERT_TRUE(settle());
    runSeconds(1);
    EXPECT_FALSE(shown(Type::del_corporation));

    server.clearReply("del_corp/DelCorpPage");
    ASSERT_TRUE(press(view(), "Grid/Del/icon"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("del_corp/DelCorpPage").size(), 2u);
    ASSERT_TRUE(testing_support::runUntil([] { return shown(Type::del_corporation); }, 2.0));
    // Set by the page reply and null without it, so it is asserted before being read.
    ASSERT_TRUE(DelCorporationDataSet::playerDelCorporation);
    EXPECT_EQ(DelCorporationDataSet::playerDelCorporation->left_count, 3);
}

// Between two points of the layout the hero stands in proportion to the stage. Stage 349 is 49/50
// of the way from (300,-500) to (450,-400), which gives (447,-402); stage 999 is 99/100 of the way
// from (-600,300) to (-500,500), which gives (-501,498).
TEST_F(WorldMapTest, TheHeroOrTheShipStandsWhereTheStageIndexSays) {
    openMap();
    auto* m = map();
    struct Case {
        int stage;
        bool ship;
        Vec2 at;
        bool secondWorld;
        float turn;  // the ship's turn, or the hero's horizontal scale
    };
    // Points of the layout: 300 (300,-500), 350 (450,-400), 500 (500,-100), 900 (-600,300),
    // 1000 (-500,500), 1800 (100,700), 1900 (400,800), Mecha1000 (-700,-300), ship 350 (450,-400),
    // 470 (650,-200).
    for (auto c : {Case{1899, false, {397, 799}, false, 1}, Case{1900, false, {-600, -800}, false, 1},
                   Case{1000, false, {-700, -300}, true, 1}, Case{999, false, {-501, 498}, false, 1},
                   Case{350, true, {450, -400}, false, 180}, Case{470, true, {650, -200}, false, 0},
                   Case{500, false, {500, -100}, false, -1}, Case{349, false, {447, -402}, false, 1}}) {
        SCOPED_TRACE(c.stage);
        // The cases run on one map in mixed order, so each also checks that hero, ship, worlds and
        // turn left by the previous case are set anew.
        m->placeFor(c.stage);
        auto* obj = c.ship ? m->shipRect() : m->heroRect();
        EXPECT_EQ(m->currentMoveObj, obj);
        EXPECT_NEAR(obj->anchoredPosition.x, c.at.x, 0.01);
        EXPECT_NEAR(obj->anchoredPosition.y, c.at.y, 0.01);
        EXPECT_EQ(m->heroRect()->gameObject()->activeSelf(), !c.ship);
        EXPECT_EQ(isShown(view(), "WorldmapScroll/Viewport/Content/Worldmap/World2"), c.secondWorld);
        EXPECT_EQ(isShown(view(), "WorldmapScroll/Viewport/Content/Worldmap/Bridges"), !c.secondWorld);
        if (c.ship) {
            EXPECT_EQ(m->shipRotationY, c.turn);
        } else {
            EXPECT_EQ(m->heroSkeleton()->scaleX, c.turn);
            // The content moves by the opposite of the hero's position: with the hero at (397,799)
            // it sits at (-397,-799), which brings him to the middle of the view.
            EXPECT_NEAR(m->contentRect()->anchoredPosition.x, -c.at.x, 0.01) << "centred";
            EXPECT_NEAR(m->contentRect()->anchoredPosition.y, -c.at.y, 0.01);
        }
    }
}

TEST_F(WorldMapTest, TheMapGlidesBackThreeSecondsAfterTheLastDrag) {
    openMap();
    auto* m = map();
    auto* scroll = platform::ui::getScrollRect(view(), "WorldmapScroll");
    // The centred position set by opening the map; both the glide and the reopening must come back
    // to exactly this value.
    const Vec2 home = m->contentRect()->anchoredPosition;
    ASSERT_TRUE(scroll->beginDrag());
    scroll->drag({300, 0});
    scroll->endDrag();
    EXPECT_TRUE(m->waitingReturn());
    runSeconds(2);
    // Two seconds of the first wait have passed. Were it not cancelled, the map would start back
    // one second after the second drag, well inside the 2.9 seconds checked below.
    ASSERT_TRUE(scroll->beginDrag());  // a new drag within the wait cancels it
    EXPECT_FALSE(m->waitingReturn());
    scroll->drag({100, 0});
    scroll->endDrag();
    const float dragged = m->contentRect()->anchoredPosition.x;
    runSeconds(2.9);
    EXPECT_EQ(m->contentRect()->anchoredPosition.x, dragged) << "no return yet";
    // Now 3.1 seconds after the last drag, so the wait is over and the glide under way; 0.4
    // seconds later it has finished.
    runSeconds(0.2);
    EXPECT_TRUE(m->returning());
    runSeconds(0.4);
    EXPECT_FALSE(m->returning());
    // Compared without a tolerance: the glide has to end on the target itself, not merely close to
    // it.
    EXPECT_EQ(m->contentRect()->anchoredPosition, home);

    // Opening the map again during the wait centres at once.
    scroll->beginDrag();
    scroll->drag({50, 50});
    scroll->endDrag();
    openMap();
    EXPECT_FALSE(m->waitingReturn());
    EXPECT_EQ(m->contentRect()->anchoredPosition, home);
}

TEST_F(WorldMapTest, CloudsDriftAndComeBackOpaqueAfterHideAndShow) {
    // Seeded before the map opens, so the spawner makes the same clouds on every run.
    platform::Random::seed(7);
    openMap();
    auto* m = map();
    runSeconds(6.5);
    ASSERT_FALSE(m->cloudList.empty()) << "the spawner made clouds";
    // Kept across the unload below: hiding the map stops this cloud but does not destroy it.
    CloudUI* cloud = m->cloudList.front();
    const float x0 = cloud->localPosition().x;
    runSeconds(0.5);
    const float moved = cloud->localPosition().x - x0;
    // The direction is random, so only the distance is checked: half a second at 50 units a
    // second.
    EXPECT_NEAR(std::abs(moved), 25.0f, 1.0f) << "about 50 units a second";
    EXPECT_EQ(cloud->imageRotationY, cloud->direction ? 0.f : 180.f);

    UIManager::unload(Type::worldmap);
    const float hiddenAt = cloud->localPosition().x;
    runSeconds(1);
    EXPECT_EQ(cloud->localPosition().x, hiddenAt) << "stopped while hidden";
    openMap();
    EXPECT_EQ(cloud->alpha(), 1.f);
    runSeconds(0.5);
    // The same cloud moves on after the map is shown again, so its drift was restarted and not
    // left stopped.
    EXPECT_NE(cloud->localPosition().x, hiddenAt);
}

TEST_F(WorldMapTest, ACloudHiddenWhileFadingOutFadesOutAgainFromFullOpacity) {
    platform::Random::seed(7);
    openMap();
    auto* m = map();
    runSeconds(6.5);
    ASSERT_FALSE(m->cloudList.empty());
    CloudUI* cloud = m->cloudList.front();
    // Cuts the drift to three frames, so the fade-out begins almost at once instead of after the
    // cloud's own time.
    cloud->moveTime = 0.05f;
    ASSERT_TRUE(testing_support::runUntil([&] { return cloud->alpha() < 0.6f; }, 3.0)) << "fading out";
    UIManager::unload(Type::worldmap);
    runSeconds(0.5);
    openMap();
    // Without the reset the cloud would resume below 0.6, where it stood when the map was hidden.
    EXPECT_GT(cloud->alpha(), 0.9f) << "opaque again, a frame or two into the new fade-out";
    runSeconds(0.5);
    EXPECT_GT(cloud->alpha(), 0.3f);
    // The fade takes about a second, so halfway through alpha is near 0.5; the bounds leave room
    // for the short drift before it.
    EXPECT_LT(cloud->alpha(), 0.7f) << "half a second into a new fade-out";
    runSeconds(0.7);
    // 1.2 seconds have run since the reopening, enough for the drift and the whole fade. The
    // pointer is only compared, not followed.
    EXPECT_EQ(std::count(m->cloudList.begin(), m->cloudList.end(), cloud), 0) << "back in the pool";
}

TEST(CloudTest, ACloudOfOneSecondDriftsSixtyFramesThenFadesOutAndComesBack) {
    // This test has no fixture, so it sets the frame length itself.
    platform::FrameLoop::setFixedStep(kStep);
    auto obj = platform::GameObject::create("cloud");
    obj->addComponent<platform::ui::RectTransform>();
    obj->addComponent<platform::ui::Image>();
    auto* cloud = obj->addComponent<WorldmapCloudUI>();
    int finished = 0;
    platform::FrameLoop::runFrames(1);
    cloud->load([&](CloudUI*) { ++finished; }, {0, 0}, {0, 0});
    // Set after load and before afterActivate, so that the drift runs with these values: one
    // second, towards negative x.
    cloud->moveTime = 1;
    cloud->direction = false;
    cloud->afterActivate();
    platform::FrameLoop::runFrames(30);
    // 30 frames are half a second, or 25 units to the left. One frame moves the cloud about 0.83
    // units, so the tolerance allows for being one frame off.
    EXPECT_NEAR(cloud->localPosition().x, -25.0f, 0.9f);
    // 61 frames in all, one past the end of the drift, so the position read next is where the
    // cloud stopped.
    platform::FrameLoop::runFrames(31);
    const float stopped = cloud->localPosition().x;
    EXPECT_NEAR(stopped, -50.0f, 0.9f);
    platform::FrameLoop::runFrames(30);
    EXPECT_EQ(cloud->localPosition().x, stopped) << "fades in place";
    EXPECT_EQ(finished, 0);
    // With the 30 frames before it, this passes the 60 frames of the fade, and the callback has
    // run exactly once.
    platform::FrameLoop::runFrames(40);
    EXPECT_EQ(finished, 1);
}

// ---- content unlocks

TEST(ContentOpenModelTest, LockAndMessageByDateLevelAndRebirths) {
    PlayerDataSet::setPlayer(json{{"id", 1}, {"level", 9}, {"rebirth_count", 0}});
    struct Case {
        const char* name;
        json row;
        int level;
        bool locked;
        const char* msg;
    };
    const int64_t future = 4102444800;  // 2100-01-01
    // The date is checked before the limit: the first row's level is met, yet it is locked with
    // the date message. The level limit is inclusive, so 10 of 10 is open, and a row without a
    // date is not held back by one. limit_type is accepted by name or by number, with 0 for the
    // level and 1 for rebirths, where level 50 does not help.
    for (const auto& c : {Case{"future date, level met", {{"type", "DUNGEON"}, {"limit_type", "LEVEL"}, {"limit_value", 1}, {"new_update_at", future}}, 9, true, "CONTENT_OPEN_DATE_MESSAGE"},
                          Case{"level 9 of 10", {{"type", "DUNGEON"}, {"limit_type", "LEVEL"}, {"limit_value", 10}, {"new_update_at", 1}}, 9, true, "CONTENT_OPEN_LIMIT_LEVEL"},
                          Case{"level 10 of 10", {{"type", "DUNGEON"}, {"limit_type", 0}, {"limit_value", 10}}, 10, false, nullptr},
                          Case{"no rebirth yet", {{"type", "BROKEN_WORLD"}, {"limit_type", 1}, {"limit_value", 1}}, 50, true, "CONTENT_OPEN_LIMIT_REBIRTH_COUNT"}}) {
        SCOPED_TRACE(c.name);
        PlayerDataSet::player->level = c.level;
        auto row = Bean::makeBean<ContentOpenModel>(c.row);
        EXPECT_EQ(row->isLock(), c.locked);
        // An open row has no message to compare, so getMsg is called for locked rows alone.
        if (c.msg) {
            EXPECT_EQ(row->getMsg(), c.msg);
        }
    }
}

// Takes over the map's set-up unchanged and gives the popup tests a suite name of their own.
class ContentOpenPopupTest : public WorldMapTest {};

TEST_F(ContentOpenPopupTest, OneOkPerEntryTheLastEmptiesTheListAndBackKeepsIt) {
    const json fresh = json::array({{{"type", "DUNGEON"}, {"limit_value", 1}},
                                    {{"type", "HUE_AGENCY"}, {"limit_value", 1}},
                                    {{"type", "PVP"}, {"limit_value", 1}}});
    // Must come before the map opens, since building the map is what shows the popup for a list
    // that is not empty.
    PlayerDataSet::setContentOpenList(&fresh);
    openMap();
    ASSERT_TRUE(shown(Type::content_open));
    auto* popup = testing_support::screenView(Type::content_open);
    EXPECT_TRUE(isShown(popup, "PopUp/Icon/dungeon"));
    EXPECT_EQ(testing_support::textOf(popup, "PopUp/Text_name"), "CONTENT_OPEN_NAME_DUNGEON");

    // The back key closes it and keeps the list: the next map build opens it again.
    UIManager::onPressBackButon();
    EXPECT_FALSE(shown(Type::content_open));
    // All three entries remain: closing with the back key does not count as confirming the one on
    // display.
    ASSERT_TRUE(PlayerDataSet::contentOpenList && PlayerDataSet::contentOpenList->size() == 3u);
    openMap();
    ASSERT_TRUE(shown(Type::content_open));

    ASSERT_TRUE(press(popup, "PopUp/btn_ok"));
    // OK removes the entry shown and moves the same popup on to the next, so it stays open until
    // the list runs out.
    EXPECT_TRUE(shown(Type::content_open));
    EXPECT_EQ(testing_support::textOf(popup, "PopUp/Text_title"), "CONTENT_OPEN_TITLE_HUE_AGENCY");
    // This entry has no icon of its own, so the dungeon icon of the entry before it must have been
    // switched off.
    for (auto* icon : {"dungeon", "pvp", "guardian"}) EXPECT_FALSE(isShown(popup, std::string("PopUp/Icon/") + icon));
    ASSERT_TRUE(press(popup, "PopUp/btn_ok"));
    EXPECT_TRUE(isShown(popup, "PopUp/Icon/pvp"));
    ASSERT_TRUE(press(popup, "PopUp/btn_ok"));
    EXPECT_FALSE(shown(Type::content_open));
    // Either a null list or an empty one counts as done.
    EXPECT_FALSE(PlayerDataSet::contentOpenList && !PlayerDataSet::contentOpenList->empty());
    // The hero information tutorial is asked for; before the first rebirth it opens nothing.
    EXPECT_FALSE(shown(Type::tutorial));
    EXPECT_FALSE(shown(Type::hero));
}

// The research island's mark shows while a finished expedition waits, refreshed on the dispatch keys.
TEST_F(WorldMapTest, TheResearchIslandMarkFollowsAWaitingExpedition) {
    openMap();
    EXPECT_FALSE(isShown(view(), "Continue/icon_new"));
    // A reward_at of 1 is long past, so this expedition is finished and waiting. Storing the data
    // is followed by a callback each time, since the mark is refreshed on the key.
    DispatchDataSet::setLoginDispatchData(
        json{{"dispatch_list", json::array({{{"slot", 1}, {"state", 1}, {"dispatch_id", 1}, {"reward_at", 1}}})}});
    Updater::runCallback(Updater::CallbackKey::dispatch_new_finished);
    EXPECT_TRUE(isShown(view(), "Continue/icon_new"));
    DispatchDataSet::setLoginDispatchData(json{{"dispatch_list", json::array()}});
    // The other key has to refresh the mark too: with the list empty again it must go out.
    Updater::runCallback(Updater::CallbackKey::dispatch_changed);
    EXPECT_FALSE(isShown(view(), "Continue/icon_new"));
}

}  // namespace
}  // namespace game
