// The invention dungeon in the whole client against the local game server, on the fixed step: a floor
// prepared and won, the result's next, retry and confirm back to the floor list with the story stage
// restored, a lost floor, a battle left through the title bar, and a failed end request.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/foundation/Scene.h"
#include "inventions/InventionDungeonDataSet.h"
#include "inventions/InventionDungeonLogic.h"
#include "inventions/InventionDungeonPreparationPopup.h"
#include "inventions/InventionDungeonSlot.h"
#include "inventions/InventionDungeonUI.h"
#include "platform/Engine.h"
#include "shell/game/GameMain.h"
#include "shell/ui/UIManager.h"
#include "support/ClientTest.h"
#include "support/Rows.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using Mode = GameMain::GAME_MODE;
using Type = UI::Type;
using testing_support::press;
using testing_support::textOf;

// Plays dungeon floors as a player would, by pressing buttons in the running client, and checks
// the requests sent, the screens shown and the stage that runs afterwards. openFloors starts the
// story battle and fills the deck, enterFloor presses through to a start request, and battleOf,
// resultShown and backOnTheList wait for the steps that follow. The counts given to the waiting
// helpers are totals of requests since the test began, so they go up by one with each battle. The
// static data set and GameMain hold the state that is read beside the screens.
class InventionDungeonRoadTest : public testing_support::ClientTest {
  protected:
    // The story battle running, then the page and the floor list as the island's button opens them, with
    // the given party on deck 1.
    void openFloors(const std::vector<std::string>& party, const std::function<void()>& beforeList = nullptr) {
        ASSERT_NO_FATAL_FAILURE(startToStage());
        closePopups();
        // The hook runs after the start, because the lost-floor test copies floor 1's model and
        // needs it to be there, and before the page and the list are opened on that data.
        if (beforeList) beforeList();
        InventionDungeonLogic::startPage([] { UIManager::load(Type::invention_dungeon); });
        ASSERT_TRUE(runUntil([] { return shown(Type::invention_dungeon); }, 10));
        for (size_t i = 0; i < party.size(); ++i) {
            // Members go in one at a time: the next deploy waits until the server has counted this
            // one, so a party of five takes the count from 1 to 5.
            InventionDungeonLogic::deploy(1, party[i], "", nullptr);
            ASSERT_TRUE(runUntil([this, i] { return sent("invention/InventionDungeonDeploy") == i + 1; }, 10));
        }
        // The request count shows only that the server was asked; the party list reaching the same
        // size shows that the client has the members too.
        ASSERT_TRUE(runUntil([n = party.size()] { return InventionDungeonDataSet::partyList().size() == n; }, 10));
    }
    static InventionDungeonUI* floors() { return testing_support::screenAs<InventionDungeonUI>(Type::invention_dungeon); }
    // Gives null while the list screen is not there, and passes over rows that hold no model.
    static InventionDungeonSlot* row(int floor) {
        auto* list = floors();
        return list ? testing_support::listRow<InventionDungeonSlot>(
                          list->scrollRect, [floor](const InventionDungeonSlot& r) { return r.idm && r.idm->id == floor; })
                    : nullptr;
    }
    static InventionDungeonPreparationPopup* preparation() {
        return testing_support::screenAs<InventionDungeonPreparationPopup>(Type::invention_dungeon_preperation);
    }
    // The row's enter button, then the popup's enter, while the story battle runs.
    static bool enterFloor(int floor) {
        if (!runUntil([] { return GameMain::isRun; }, 20) || !row(floor)) return false;
        if (!press(row(floor)->gameObject(), "FloorList/Btn_Enter")) return false;
        if (!runUntil([] { return shown(Type::invention_dungeon_preperation); }, 5)) return false;
        // True means only that the button was pressed. Whether the start succeeded is left to
        // battleOf, which lets the failed-start test use this helper too.
        return press(view(Type::invention_dungeon_preperation), "PopUP/frame/Btn_Enter");
    }
    bool battleOf(int floor, size_t starts) {
        return runUntil(
            [this, floor, starts] {
                // The count tells a retry from the battle before it on the same floor: battleOf(2,
                // 2) and battleOf(2, 3) differ in nothing else. The title is compared in full,
                // "Basement 2" for floor 2.
                return sent("invention/InventionDungeonStart") == starts &&
                       GameMain::instance->game_mode == Mode::INVENTION_DUNGEON && shown(Type::battle_title) &&
                       shown(Type::battle) &&
                       textOf(view(Type::battle_title), "Bar/Text_Floor") == "Basement " + std::to_string(floor);
            },
            20);
    }
    bool resultShown(size_t ends) {
        // The limit is long because the battle is fought to its end. The count keeps the result of
        // an earlier battle from passing for this one.
        return runUntil([this, ends] { return sent("invention/InventionDungeonEnd") == ends && shown(Type::battle_result); },
                        300);
    }
    static bool backOnTheList(int floor) {
        return runUntil(
            [floor] {
                // The floor is read from the popup's model, since the popup is expected to be open
                // again over the list. The null checks come first because the popup may not be
                // there on the early frames.
                return shown(Type::invention_dungeon) && shown(Type::main) && shown(Type::invention_dungeon_preperation) &&
                       GameMain::instance->game_mode == Mode::STAGE && preparation() && preparation()->idm &&
                       preparation()->idm->id == floor;
            },
            10);
    }
};

TEST_F(InventionDungeonRoadTest, AFloorIsWonThenNextRetryAndConfirmLeadBackToTheListWithTheStoryStage) {
    // No Patch guardian: floor 2 bars them.
    openFloors({"Fatality", "Mars", "Vale", "Onyx", "Frost"});
    ASSERT_TRUE(enterFloor(1));
    ASSERT_TRUE(battleOf(1, 1));
    // Read while the dungeon battle runs and compared with the current stage at the end of the
    // test. Zero is the value before a start has succeeded, so it would mean that no stage was
    // remembered.
    const int story = GameMain::backupStage;
    ASSERT_GT(story, 0);
    EXPECT_FALSE(shown(Type::main)) << "the main screen closes for the battle";
    EXPECT_FALSE(shown(Type::invention_dungeon_preperation));
    // The whole set of fields is compared, so an extra or missing field fails as a wrong value
    // does.
    EXPECT_EQ(server.lastFields("invention/InventionDungeonStart"),
              (server::Fields{{"stage", "1"}, {"is_dia", "False"}}));
    EXPECT_EQ(textOf(view(Type::battle_title), "Bar/Text_Name"), "Invention Dungeon");

    ASSERT_TRUE(resultShown(1));
    ASSERT_TRUE(InventionDungeonDataSet::is_win) << "the first floor is easy for this party";
    EXPECT_EQ(lastField("invention/InventionDungeonEnd", "is_win"), "True");
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->current_stage, 1);

    ASSERT_TRUE(press(view(Type::battle_result), "Clear/Btns/Btn_Next"));
    ASSERT_TRUE(battleOf(2, 2));
    EXPECT_EQ(lastField("invention/InventionDungeonStart", "stage"), "2");
    ASSERT_TRUE(resultShown(2));
    ASSERT_TRUE(InventionDungeonDataSet::is_win);

    ASSERT_TRUE(press(view(Type::battle_result), "Clear/Btns/Btn_Retry"));
    ASSERT_TRUE(battleOf(2, 3)) << "retry fights the floor the popup moved on to";
    ASSERT_TRUE(resultShown(3));

    ASSERT_TRUE(press(view(Type::battle_result), "Clear/Btns/Btn_Confirm"));
    ASSERT_TRUE(backOnTheList(2));
    EXPECT_FALSE(shown(Type::battle_result));
    EXPECT_FALSE(shown(Type::battle_title));
    EXPECT_EQ(floors()->currentFloor, 2);
    EXPECT_EQ(GameMain::cur_stage_idx(), story);
}

TEST_F(InventionDungeonRoadTest, ALostFloorOffersRetryAndConfirm) {
    // Floor 1's monsters made overwhelming on this device.
    openFloors({"Goblet"}, [] {
        // A reference into the dictionary, so assigning to it below replaces the entry. The model
        // is copied first, which leaves the object that others may share unchanged.
        auto& slot = InventionDungeonDataSet::dungeon_model_dict[1];
        auto strong = std::make_shared<InventionDungeonModel>(*slot);
        // High attack fells the lone guardian, and high health keeps it from winning first.
        strong->monster_attack = BigDouble(1e6);
        strong->monster_health = BigDouble(1e6);
        slot = strong;
    });
    ASSERT_TRUE(enterFloor(1));
    ASSERT_TRUE(battleOf(1, 1));
    const int story = GameMain::backupStage;
    ASSERT_TRUE(resultShown(1));
    ASSERT_FALSE(InventionDungeonDataSet::is_win) << "no guardian stands against them";
    EXPECT_EQ(lastField("invention/InventionDungeonEnd", "is_win"), "False");
    EXPECT_TRUE(testing_support::isShown(view(Type::battle_result), "Failed"));
    ASSERT_TRUE(press(view(Type::battle_result), "Failed/Btns/Btn_Confirm"));
    ASSERT_TRUE(backOnTheList(1));
    // The popup comes back on floor 1, the one fought, but the list's own floor is 0 as nothing
    // was won; after the wins of the first test it is 2.
    EXPECT_EQ(floors()->currentFloor, 0);
    EXPECT_EQ(GameMain::cur_stage_idx(), story);
}

TEST_F(InventionDungeonRoadTest, LeavingThroughTheTitleBarSendsALossAndReopensTheListWithThePopup) {
    openFloors({"Sasquatch", "Fatality"});
    ASSERT_TRUE(enterFloor(1));
    ASSERT_TRUE(battleOf(1, 1));
    const int story = GameMain::backupStage;
    // The button only asks; the end request follows the yes. No result screen comes in between, so
    // the test waits for the list directly.
    ASSERT_TRUE(press(view(Type::battle_title), "Bar/Btn_Back"));
    ASSERT_TRUE(runUntil([] { return shown(Type::yes_no_popup); }, 5));
    EXPECT_EQ(textOf(view(Type::yes_no_popup), "PopUp/Text"), "Leave the invention dungeon? The battle counts as lost.");
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(backOnTheList(1));
    ASSERT_EQ(sent("invention/InventionDungeonEnd"), 1u);
    EXPECT_EQ(lastField("invention/InventionDungeonEnd", "is_win"), "False");
    EXPECT_FALSE(shown(Type::battle_title));
    EXPECT_EQ(GameMain::cur_stage_idx(), story);
}

TEST_F(InventionDungeonRoadTest, AFailedEndClosesTheBattleAndReopensTheListWithThePopup) {
    openFloors({"Sasquatch", "Fatality", "Mars", "Vale", "Onyx"});
    ASSERT_TRUE(enterFloor(1));
    ASSERT_TRUE(battleOf(1, 1));
    const int story = GameMain::backupStage;
    // Set once the battle runs, so the start was answered normally and just the end request fails.
    server.setStatus("invention/InventionDungeonEnd", 500, R"({"message":"internal_server_error"})");
    // resultShown would not do here, since it also waits for a result screen that a failed end
    // does not bring.
    ASSERT_TRUE(runUntil([this] { return sent("invention/InventionDungeonEnd") == 1; }, 300));
    ASSERT_TRUE(backOnTheList(1));
    EXPECT_FALSE(shown(Type::battle_result));
    EXPECT_FALSE(shown(Type::battle_title));
    EXPECT_FALSE(shown(Type::battle));
    EXPECT_EQ(GameMain::cur_stage_idx(), story);
    // Without a good reply the client counts no floor as won, however the battle went.
    EXPECT_EQ(InventionDungeonDataSet::pInventionDungeon->current_stage, 0);
}

TEST_F(InventionDungeonRoadTest, TheStoryStageIsRememberedByTheStartReplyNotByAFailedStart) {
    openFloors({"Sasquatch", "Fatality"});
    ASSERT_EQ(GameMain::backupStage, 0);
    server.setStatus("invention/InventionDungeonStart", 500, R"({"message":"internal_server_error"})");
    ASSERT_TRUE(enterFloor(1));
    // The request has gone out and the story battle is running, so the refused start has not left
    // the game stopped.
    ASSERT_TRUE(runUntil([this] { return sent("invention/InventionDungeonStart") == 1 && GameMain::isRun; }, 10));
    // Some more frames give a late effect of the failed reply time to show before the checks that
    // nothing changed.
    platform::FrameLoop::runFrames(10);
    EXPECT_EQ(GameMain::backupStage, 0) << "nothing to restore after a failed start";
    EXPECT_EQ(GameMain::instance->game_mode, Mode::STAGE);
    EXPECT_TRUE(shown(Type::invention_dungeon));
    closePopups();
    server.clearReply("invention/InventionDungeonStart");
    const int story = GameMain::cur_stage_idx();
    ASSERT_TRUE(enterFloor(1));
    // The refused start counts as well, so the one that succeeds is the second.
    ASSERT_TRUE(battleOf(1, 2));
    // The story goes on while the start is in flight and may win a stage before the reply takes it.
    EXPECT_GE(GameMain::backupStage, story);
    // With a story stage of 5 before the press, 5 and 6 are accepted and 7 is not.
    EXPECT_LE(GameMain::backupStage, story + 1);
}

}  // namespace
}  // namespace game
