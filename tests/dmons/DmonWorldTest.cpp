// The dmon world on its layout, against the local server: the idle dmons drawn, their spots, the
// arrangement kept behind popups and new on reopening, the five buttons, back, the tutorial highlights and
// the tooltip.
#include "dmons/DmonWorldUI.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonIdle.h"
#include "platform/Engine.h"
#include "platform/ui/RectTransform.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Drives the real world screen with the dmons of the login data. Since the arrangement is drawn at
// random, the tests compare counts, sets and sorted lists and do not expect a given dmon on a
// given spot.
class DmonWorldTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        const std::string dir = server.server().dataDir();
        const auto tables = server::readFile(dir + "/model/tables/dmon.json");
        const auto login = server::readFile(dir + "/auth/Login.json");
        ASSERT_TRUE(tables && login);
        ASSERT_TRUE(DmonDataSet::initModel(json::parse(*tables)));
        const json game = json::parse(*login)["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        // The catalogue is loaded before the player's dmons. The tests count on what this data
        // holds: six owned dmons, with Fatality and Thorn at phase 0.
        DmonDataSet::setLoginDmonData(game["dmon_data"]);
        // Both callbacks capture this, so TearDown has to remove them; otherwise a later event
        // would reach a destroyed fixture. Removal needs the same key, owner and name as given
        // here.
        Updater::addCallbackNoParam(Updater::CallbackKey::load_dmon_world, this, "load", [this] { ++loads; });
        Updater::addCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "message", [this] { ++messages; });
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        Updater::removeCallbackNoParam(Updater::CallbackKey::load_dmon_world, this, "load");
        Updater::removeCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "message");
    }
    static platform::GameObject* world() { return screenView(Type::dmon_world); }
    static DmonWorldUI* ui() { return testing_support::screenAs<DmonWorldUI>(Type::dmon_world); }
    // The dmons standing, as "sprite@x,y", sorted.
    static Names standing() {
        // Each entry joins the sprite name and the spot, and sorting takes away the dependence on
        // which numbered picture a dmon was given. The sprite name includes the frame, so two
        // lists compare equal only when the dmons are on the same frame as well.
        Names out;
        for (int i = 1; i <= DmonWorldUI::kPictures; ++i) {
            auto o = world()->find("Background/Dmons/Idle" + std::to_string(i));
            if (!o || !o->activeSelf()) continue;
            auto* rect = platform::ui::rectOf(o.get());
            auto* idle = o->getComponent<DmonIdle>();
            // Adds a marker instead of skipping, so an active object lacking its parts still
            // counts and fails the comparisons.
            if (!rect || !idle) {
                out.push_back("<no picture>");
                continue;
            }
            const auto pos = rect->anchoredPosition;
            std::ostringstream s;
            s << idle->spriteName() << "@" << pos.x << "," << pos.y;
            out.push_back(s.str());
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    // Phase 0 means not owned, so the other records stay in the dictionary but cannot stand. The
    // named types are not raised, so they must already be owned.
    static void keepOnly(std::initializer_list<std::string> types) {
        for (auto& [type, d] : DmonDataSet::dmon_dict)
            if (std::find(types.begin(), types.end(), type) == types.end()) d->phase = 0;
    }
    int loads = 0;
    int messages = 0;
};

TEST_F(DmonWorldTest, ThreeToFiveOwnedDmonsStandOnDistinctListedSpots) {
    std::set<std::string> spots;
    // Written through the same kind of stream as in standing(), so a listed spot and the text
    // after the @ match character for character.
    for (const auto& p : DmonWorldUI::placePositions()) {
        std::ostringstream s;
        s << p.x << "," << p.y;
        spots.insert(s.str());
    }
    std::set<size_t> counts;
    for (uint64_t seed = 1; seed <= 30; ++seed) {
        SCOPED_TRACE(seed);
        // Seeded before the load because opening the world draws the arrangement.
        platform::Random::seed(seed);
        UIManager::load(Type::dmon_world);
        const Names now = standing();
        counts.insert(now.size());
        EXPECT_GE(now.size(), 3u);
        EXPECT_LE(now.size(), 5u);
        std::set<std::string> used;
        for (const auto& s : now) {
            EXPECT_FALSE(s.starts_with("Fatality")) << "phase 0 never stands";
            const std::string spot = s.substr(s.find('@') + 1);
            EXPECT_TRUE(spots.contains(spot)) << spot;
            // insert() reports false for a spot already taken in this arrangement; the set starts
            // empty for each seed.
            EXPECT_TRUE(used.insert(spot).second) << "two on " << spot;
        }
        // Closing the world makes the next seed start from a fresh opening.
        UIManager::unload(Type::dmon_world);
    }
    // Bounds alone would pass if every seed gave four dmons. Comparing the whole set demands that
    // 3, 4 and 5 each come up among the thirty seeds.
    EXPECT_EQ(counts, (std::set<size_t>{3, 4, 5})) << "six owned: every count drawn";
    EXPECT_EQ(loads, 30);
}

TEST_F(DmonWorldTest, TwoOwnedDmonsBothStandAndTheArrangementHoldsBehindPopupsUntilReopened) {
    keepOnly({"Mars", "Gale"});
    UIManager::load(Type::dmon_world);
    const Names first = standing();
    // With fewer owned than the usual minimum of three, everyone owned stands and no place is
    // filled twice. The check is fatal because both entries are indexed next.
    ASSERT_EQ(first.size(), 2u);
    // Sorting puts Gale before Mars, and the A in Gale's frame reflects a higher phase than that
    // of Mars.
    EXPECT_TRUE(first[0].starts_with("GaleADemon-Idle_1@"));
    EXPECT_TRUE(first[1].starts_with("MarsDemon-Idle_1@"));
    // A dmon hatched above the world does not stand until the world opens again.
    ASSERT_TRUE(press(world(), "Buttons/btn_hatchery"));
    ASSERT_TRUE(screenShown(Type::dmon_hatchery));
    // Changes the record directly while the hatchery covers the world. Closing the hatchery must
    // not draw again, but loading the world must, and then the three owned dmons all stand.
    DmonDataSet::getDmon("Thorn")->phase = 3;
    UIManager::unload(Type::dmon_hatchery, true);
    EXPECT_EQ(standing(), first);
    UIManager::load(Type::dmon_world);
    EXPECT_EQ(standing().size(), 3u);
}

TEST_F(DmonWorldTest, TheButtonsOpenTheirContents) {
    UIManager::load(Type::dmon_world);
    // No text is set for these keys in the test, and the labels are expected to show the key
    // itself.
    EXPECT_EQ(textOf(world(), "Top/Title"), "DEMONWORLD_TITLE");
    EXPECT_EQ(textOf(world(), "Buttons/btn_farm/Text"), "DEMONWORLD_FARM");
    ASSERT_TRUE(press(world(), "Buttons/btn_farm"));
    EXPECT_TRUE(screenShown(Type::dmon_aqua_farm));
    UIManager::unload(Type::dmon_aqua_farm);

    ASSERT_TRUE(press(world(), "Buttons/btn_ranking"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("dmon/DmonRanking").size(), 1u);
    EXPECT_TRUE(screenShown(Type::dmon_ranking));
    UIManager::unload(Type::dmon_ranking);

    // The failing reply comes first: the dungeon must not open within the wait, and the button
    // must remain usable for the second press.
    server.setStatus("dmon/DmonDungeonPage", 500, R"({"message":"internal_server_error"})");
    ASSERT_TRUE(press(world(), "Buttons/btn_dungeon"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::runUntil([] { return screenShown(Type::dmon_dungeon); }, 1.0));
    server.clearReply("dmon/DmonDungeonPage");
    ASSERT_TRUE(press(world(), "Buttons/btn_dungeon"));
    ASSERT_TRUE(settle());
    // Counts the refused request along with the successful one, which shows that the second press
    // asked the server again.
    EXPECT_EQ(server.receivedFor("dmon/DmonDungeonPage").size(), 2u);
    // The dungeon need not be up the moment the reply is in, so frames are run until it shows or
    // the limit is reached.
    EXPECT_TRUE(testing_support::runUntil([] { return screenShown(Type::dmon_dungeon); }, 2.0));
}

TEST_F(DmonWorldTest, BackAndOnBackAskForTheQuestFlagsThenOpenTheWorldMap) {
    UIManager::load(Type::dmon_world);
    ASSERT_TRUE(press(world(), "Top/btn_back"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("quest/QuestRecvAvail").size(), 1u);
    ASSERT_TRUE(testing_support::runUntil([] { return screenShown(Type::worldmap); }, 2.0));
    UIManager::load(Type::dmon_world);
    // The screen's own back (the screen table marks the world a last screen, whose back key the screen
    // manager answers with its quit question instead).
    EXPECT_TRUE(ui()->onBack());
    ASSERT_TRUE(settle());
    // The count runs over the whole test, so 2 means that onBack() sent exactly one request of its
    // own after the one from the button.
    EXPECT_EQ(server.receivedFor("quest/QuestRecvAvail").size(), 2u);
    EXPECT_TRUE(testing_support::runUntil([] { return screenShown(Type::worldmap); }, 2.0));
}

TEST_F(DmonWorldTest, TheTutorialRoutinesLiftTheirHighlightsAndTheHatcheryOneMovesTheTutorialOn) {
    UIManager::load(Type::dmon_world);
    ASSERT_TRUE(UIManager::getUI(Type::tutorial));
    auto highlight = [](const char* button) { return world()->find(std::string("Buttons/") + button + "/tutorial"); };
    const auto hatchery = highlight("btn_hatchery"), farm = highlight("btn_farm"), dungeon = highlight("btn_dungeon");
    ASSERT_TRUE(hatchery && farm && dungeon);
    struct Case {
        const char* routine;
        int script;
        platform::GameObject* lifted;  // none: nothing
    };
    // The routine name and the script number decide together: DIM9 lifts the farm at 1410 and the
    // hatchery at 1406, and DIM10 the dungeon at 1408. At 1407 the routine is still accepted but
    // lifts nothing.
    for (const Case c : {Case{"DIM9", 1407, nullptr}, Case{"DIM9", 1410, farm.get()}, Case{"DIM9", 1406, hatchery.get()},
                         Case{"DIM10", 1408, dungeon.get()}}) {
        SCOPED_TRACE(std::string(c.routine) + " " + std::to_string(c.script));
        // All three go off before each case, so a highlight lifted by the previous one cannot pass
        // for a result of this one.
        for (auto* o : {hatchery.get(), farm.get(), dungeon.get()}) o->setActive(false);
        ASSERT_TRUE(ui()->startTutorialRoutine(c.routine, c.script));
        // The highlights are checked after two frames, which gives a routine that spreads over
        // frames time to act.
        platform::FrameLoop::runFrames(2);
        for (auto* o : {hatchery.get(), farm.get(), dungeon.get()}) EXPECT_EQ(o->activeSelf(), o == c.lifted);
    }
    // Script 1406 works with DIM9, so the refusal here is due to the routine name.
    EXPECT_FALSE(ui()->startTutorialRoutine("DIM4", 1406));
    ui()->onClickHatcheryTutorial();
    EXPECT_TRUE(screenShown(Type::dmon_hatchery));
    EXPECT_FALSE(hatchery->activeSelf());
    // The tutorial message is counted after these frames, and exactly one is allowed for the tap.
    platform::FrameLoop::runFrames(2);
    EXPECT_EQ(messages, 1);
}

TEST_F(DmonWorldTest, TheTooltipShowsItsThreeSectionsAndItsDimCloses) {
    // Opened on its own without the world underneath, so the tooltip must not depend on it.
    UIManager::load(Type::dmon_tooltip);
    auto* tip = screenView(Type::dmon_tooltip);
    ASSERT_TRUE(screenShown(Type::dmon_tooltip));
    EXPECT_EQ(textOf(tip, "Popup/Type/Title"), "DMON_DETAIL_INFO_TITLE_1");
    EXPECT_EQ(textOf(tip, "Popup/Evolution/Body"), "DMON_DETAIL_INFO_2");
    EXPECT_EQ(textOf(tip, "Popup/Representative/Title"), "DMON_DETAIL_INFO_TITLE_3");
    ASSERT_TRUE(press(tip, "dim"));
    EXPECT_FALSE(screenShown(Type::dmon_tooltip));
}

}  // namespace
}  // namespace game
