// The daily dungeons from the world map of the whole client against the local game server, on the fixed
// step: the cards, a floor entered and fought in dungeon mode, the result's next, retry and confirm back
// to the list with the story stage restored, a sweep, giving up, the deck and the ad reward.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/foundation/Scene.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/DungeonFloorSlot.h"
#include "dungeons/DungeonFloorUI.h"
#include "dungeons/DungeonMainUI.h"
#include "guardians/data/Guardian.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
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
using Names = std::vector<std::string>;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;

// The first card of each server weekday (0 Sunday): the first open dungeon of the sample table.
std::string firstOpenToday() {
    // Indexed by weekday with 0 for Sunday, so the order of the entries matters: index 3,
    // Wednesday, gives "GuardiansGameRoom", the card expected under the clock the fixture holds.
    const char* byDay[] = {"DragonGuest", "HungryBird", "FightersFury", "GuardiansGameRoom",
                           "HungryBird",  "FightersFury", "GuardiansGameRoom"};
    // Whole days since the Unix epoch, shifted by 4 because 1 January 1970 was a Thursday: day 0
    // gives 4 (Thursday), day 3 gives 7 % 7 = 0 (Sunday). The day changes at midnight UTC, not at
    // local midnight.
    return byDay[(server::nowSeconds() / 86400 + 4) % 7];
}

// The server's clock held on the last Wednesday at this time of day: the walks below fight the first
// floors past the sample player's best of Wednesday's first card, which its party wins; another day's
// first card can be one whose next floors it loses.
long long lastWednesday() {
    const long long now = server::nowSeconds();
    const int weekday = static_cast<int>((now / 86400 + 4) % 7);
    // Goes back whole days, so the time of day is kept. Wednesday goes back 0 days, Thursday 1,
    // and Tuesday (2 - 3 + 7) % 7 = 6. Without the + 7, Sunday would give -3, since % keeps the
    // sign in C++, and the result would lie three days ahead.
    return now - static_cast<long long>((weekday - 3 + 7) % 7) * 86400;
}

// Runs each walk on a Wednesday clock and holds its shared steps. The steps build on each other:
// enterDungeons opens the card screen, openFirstCard the floor list, enterFloor starts a battle,
// and battleOf and resultShown wait for its two ends. Screens are looked up afresh by type at each
// call, because a battle closes and reopens them.
class DungeonTest : public testing_support::ClientTest {
  protected:
    // lastWednesday() reads the clock before the fixed time is set, and the time is held before
    // the test body starts the client, so the page is built for Wednesday from its first request.
    void SetUp() override { server::setFixedNowSeconds(lastWednesday()); }
    // The held time is set through a free function and not on the fixture, so it has to be given
    // back here; googletest runs TearDown even after a fatal assertion has ended the body.
    void TearDown() override { server::setFixedNowSeconds(0); }

    void enterDungeons() {
        ASSERT_NO_FATAL_FAILURE(startToWorldMap());
        ASSERT_TRUE(press(view(Type::worldmap), "Dungeon/icon"));
        // Waits for the page request as well as the screen; a second page request would fail the
        // count.
        ASSERT_TRUE(runUntil([this] { return sent("dungeon/DungeonPage") == 1 && shown(Type::dungeon_main); }, 10));
        closePopups();
    }
    static DungeonMainUI* mainScreen() { return testing_support::screenAs<DungeonMainUI>(Type::dungeon_main); }
    static DungeonFloorUI* floors() { return testing_support::screenAs<DungeonFloorUI>(Type::dungeon_floorlist); }
    // Gives null when the floor list is not open or no row holds the stage, so callers check
    // before using it. Rows without a stage are passed over.
    static DungeonFloorSlot* row(int stage) {
        auto* list = floors();
        return list ? testing_support::listRow<DungeonFloorSlot>(list->scrollRect,
                                                                 [stage](const DungeonFloorSlot& r) {
                                                                     return r.dungeonStage && r.dungeonStage->stage == stage;
                                                                 })
                    : nullptr;
    }
    void openFirstCard() {
        auto* main = mainScreen();
        ASSERT_NE(main, nullptr);
        // Both pointers are checked before the next line reads through them; the name check then
        // ties the first card to the weekday table.
        ASSERT_TRUE(main->dungeonSlotArr[0] && main->dungeonSlotArr[0]->dungeonSetting);
        ASSERT_EQ(main->dungeonSlotArr[0]->dungeonSetting->dungeon_name, firstOpenToday());
        ASSERT_TRUE(press(main->dungeonSlotArr[0]->gameObject(), "Frame_Slot"));
        ASSERT_TRUE(runUntil([] { return shown(Type::dungeon_floorlist); }, 5));
    }
    // Presses the row's enter button while the story battle runs (a stage change in progress refuses it).
    static bool enterFloor(int stage) {
        // The row is looked up after the wait, and a missing one returns false here instead of
        // being dereferenced below.
        if (!runUntil([] { return GameMain::isRun; }, 20) || !row(stage)) return false;
        return press(row(stage)->gameObject(), "FloorList/Btn_Enter");
    }
    // Frames until the dungeon battle of the stage runs under its title bar and HUD.
    bool battleOf(int stage, size_t starts) {
        // The starts count covers the whole test, refused starts included. It tells a retry from
        // the battle before it, where mode and floor are the same; the floor number in the title
        // bar tells a next floor from the last one.
        return runUntil(
            [this, stage, starts] {
                return sent("dungeon/DungeonStart") == starts && GameMain::instance->game_mode == Mode::DUNGEON &&
                       shown(Type::battle_title) && shown(Type::battle) &&
                       textOf(view(Type::battle_title), "Bar/Text_Floor").find(std::to_string(stage)) !=
                           std::string::npos;
            },
            20);
    }
    // Frames until the end of the battle has been answered and its result is shown.
    bool resultShown(size_t ends) {
        // The limit is long because the battle is played out by the engine, not cut short.
        return runUntil([this, ends] { return sent("dungeon/DungeonEnd") == ends && shown(Type::battle_result); }, 300);
    }
};

// With a best floor of 4, the walk fights 5, goes on to 6, retries 6 and finds 6 as the best on
// its return.
TEST_F(DungeonTest, AFloorIsFoughtAndWonThenNextRetryAndConfirmLeadBackToTheListWithTheStoryStage) {
    enterDungeons();
    openFirstCard();
    // Name and best floor are copied before the battle, as the win moves the dungeon's last stage
    // on and the later checks count from the old value.
    const std::string dungeon = floors()->dungeonSetting->dungeon_name;
    const int best = floors()->currentFloor;
    ASSERT_TRUE(enterFloor(best + 1));
    ASSERT_TRUE(battleOf(best + 1, 1));
    const int story = GameMain::backupStage;  // the story stage saved by the start
    ASSERT_GT(story, 0);
    EXPECT_FALSE(shown(Type::main)) << "the main screen closes for the battle";
    // Compares names, values and order of all the fields; the checks below that read index 1 rely
    // on the stage being second.
    EXPECT_EQ(server.lastFields("dungeon/DungeonStart"),
              (server::Fields{{"dungeon", dungeon}, {"stage", std::to_string(best + 1)}, {"diamond_start", "False"}}));

    ASSERT_TRUE(resultShown(1));
    ASSERT_TRUE(DungeonDataSet::is_win) << "the first floors are easy";
    // The client's own record has already moved on by the time the result is shown.
    EXPECT_EQ(DungeonDataSet::getDungeonLastStage(dungeon), best + 1);
    EXPECT_TRUE(isShown(view(Type::battle_result), "Clear"));

    // Next: the following floor.
    ASSERT_TRUE(press(view(Type::battle_result), "Clear/Btns/Btn_Next"));
    ASSERT_TRUE(battleOf(best + 2, 2));
    EXPECT_FALSE(shown(Type::battle_result));
    ASSERT_TRUE(resultShown(2));
    ASSERT_TRUE(DungeonDataSet::is_win);

    // Retry: the floor the row moved on to.
    ASSERT_TRUE(press(view(Type::battle_result), "Clear/Btns/Btn_Retry"));
    ASSERT_TRUE(battleOf(best + 2, 3));
    EXPECT_EQ(server.lastFields("dungeon/DungeonStart")[1].second, std::to_string(best + 2));
    ASSERT_TRUE(resultShown(3));

    // Confirm: back to the main screen and this dungeon's list, the story stage running again.
    ASSERT_TRUE(press(view(Type::battle_result), "Clear/Btns/Btn_Confirm"));
    ASSERT_TRUE(runUntil(
        [] { return shown(Type::dungeon_floorlist) && shown(Type::main) && GameMain::instance->game_mode == Mode::STAGE; },
        10));
    EXPECT_FALSE(shown(Type::battle_result));
    EXPECT_FALSE(shown(Type::battle_title));
    EXPECT_EQ(floors()->dungeonSetting->dungeon_name, dungeon);
    // The retried floor counts once: two floors above the old best after three battles.
    EXPECT_EQ(floors()->currentFloor, best + 2);
    EXPECT_EQ(GameMain::cur_stage_idx(), story);

    // A sweep of a cleared floor spends the tickets in whole entries.
    const int tickets = DungeonDataSet::player_dungeon->ticket_count;
    // Without a ticket to spend, the comparison after the sweep would prove nothing.
    ASSERT_GT(tickets, 0);
    ASSERT_NE(row(best + 2), nullptr);
    ASSERT_TRUE(press(row(best + 2)->gameObject(), "FloorList/Btn_Clear"));
    ASSERT_TRUE(runUntil([] { return shown(Type::yes_no_popup); }, 5));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(runUntil([] { return shown(Type::clear_result); }, 10));
    EXPECT_EQ(server.lastFields("dungeon/DungeonClear"),
              (server::Fields{{"dungeon", dungeon}, {"stage", std::to_string(best + 2)}, {"diamond_start", "False"}}));
    EXPECT_LT(DungeonDataSet::player_dungeon->ticket_count, tickets);
}

// The floor may move on only with an accepted start. If the press itself moved it, the second
// refused try would ask for best + 3.
TEST_F(DungeonTest, ARefusedNextStartLeavesTheRowOnItsFloorSoASecondNextAsksForTheSameOne) {
    enterDungeons();
    openFirstCard();
    const int best = floors()->currentFloor;
    ASSERT_TRUE(enterFloor(best + 1));
    ASSERT_TRUE(battleOf(best + 1, 1));
    ASSERT_TRUE(resultShown(1));
    ASSERT_TRUE(DungeonDataSet::is_win);
    // Set after the first battle has started; the failure stays in force for both tries until it
    // is cleared.
    server.setStatus("dungeon/DungeonStart", 500, R"({"message":"internal_server_error"})");
    // n is the running count of starts: the battle already fought was 1, the refused tries are 2
    // and 3.
    for (size_t n = 2; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(press(view(Type::battle_result), "Clear/Btns/Btn_Next"));
        ASSERT_TRUE(runUntil([this, n] { return sent("dungeon/DungeonStart") == n; }, 10));
        EXPECT_EQ(server.lastFields("dungeon/DungeonStart")[1].second, std::to_string(best + 2));
        // The count rises when the request goes out, so some frames are run for the refusal to
        // take effect before its consequences are checked.
        platform::FrameLoop::runFrames(10);
        EXPECT_TRUE(shown(Type::battle_result)) << "the result stays, with no alert";
        EXPECT_FALSE(shown(Type::alert));
        EXPECT_FALSE(GameMain::isRun) << "the finished dungeon battle does not run again";
    }
    EXPECT_EQ(sent("dungeon/DungeonEnd"), 1u);
    server.clearReply("dungeon/DungeonStart");
    ASSERT_TRUE(press(view(Type::battle_result), "Clear/Btns/Btn_Next"));
    // The fourth start: one fought, two refused, and this one, still for the same floor.
    ASSERT_TRUE(battleOf(best + 2, 4));
}

// Leaving by the title bar must report the loss itself, as the battle has not ended.
TEST_F(DungeonTest, GivingUpSendsALossAndComesBackToTheListOfTheSameDungeon) {
    enterDungeons();
    openFirstCard();
    const std::string dungeon = floors()->dungeonSetting->dungeon_name;
    const int best = floors()->currentFloor;
    ASSERT_TRUE(enterFloor(best + 1));
    ASSERT_TRUE(battleOf(best + 1, 1));
    ASSERT_TRUE(press(view(Type::battle_title), "Bar/Btn_Back"));
    ASSERT_TRUE(runUntil([] { return shown(Type::yes_no_popup); }, 5));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(runUntil(
        [] { return shown(Type::dungeon_floorlist) && shown(Type::main) && GameMain::instance->game_mode == Mode::STAGE; },
        10));
    ASSERT_EQ(sent("dungeon/DungeonEnd"), 1u);
    EXPECT_EQ(server.lastFields("dungeon/DungeonEnd")[1], (std::pair<std::string, std::string>{"is_win", "False"}));
    EXPECT_EQ(floors()->dungeonSetting->dungeon_name, dungeon);
    EXPECT_EQ(floors()->currentFloor, best) << "a loss clears nothing";
    EXPECT_FALSE(shown(Type::battle_title));
}

// After a failed end report the battle screens stay open, so the title bar is the way out, and it
// sends a report of its own.
TEST_F(DungeonTest, AFailedEndStillLetsTheTitleBarsExitSendALossAndBringThePlayerBack) {
    enterDungeons();
    openFirstCard();
    const int best = floors()->currentFloor;
    ASSERT_TRUE(enterFloor(best + 1));
    ASSERT_TRUE(battleOf(best + 1, 1));
    server.setStatus("dungeon/DungeonEnd", 500, R"({"message":"internal_server_error"})");
    // Waits for the request alone, since resultShown would also want a result screen that does not
    // come.
    ASSERT_TRUE(runUntil([this] { return sent("dungeon/DungeonEnd") == 1; }, 300));
    EXPECT_FALSE(shown(Type::battle_result)) << "no result without the end reply";
    closePopups();
    // The failure is lifted before the exit, so that the second report is answered.
    server.clearReply("dungeon/DungeonEnd");
    ASSERT_TRUE(press(view(Type::battle_title), "Bar/Btn_Back"));
    ASSERT_TRUE(runUntil([] { return shown(Type::yes_no_popup); }, 5));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(runUntil([] { return shown(Type::dungeon_floorlist) && GameMain::instance->game_mode == Mode::STAGE; }, 10));
    // The battle's failed report and the exit's make two.
    EXPECT_EQ(sent("dungeon/DungeonEnd"), 2u);
    EXPECT_EQ(server.lastFields("dungeon/DungeonEnd")[1].second, "False");
}

TEST_F(DungeonTest, TheDeckSwitchesPartiesAndTheAdButtonBringsItsReward) {
    enterDungeons();
    auto* main = mainScreen();
    ASSERT_TRUE(press(main->gameObject(), "Main/Bottom/Btn_Deck"));
    ASSERT_TRUE(runUntil([] { return shown(Type::battle_deck); }, 5));
    // Frames for a stray request to go out; checked at once, the zero count would hold without
    // proving anything.
    platform::FrameLoop::runFrames(10);
    EXPECT_EQ(sent("dungeon/ChangeParty"), 0u) << "the popup's fill with the current party sends nothing";
    ASSERT_TRUE(testing_support::clickToggle(view(Type::battle_deck), "PopUp/DeckBtns/Toggle_Deck2"));
    ASSERT_TRUE(runUntil([this] { return sent("dungeon/ChangeParty") == 1; }, 5));
    // A sent request is not yet an applied one: the party list is read after the reply has changed
    // the current party.
    ASSERT_TRUE(runUntil([] { return DungeonDataSet::player_dungeon->current_party == 2; }, 5));
    Names party;
    for (const auto& g : DungeonDataSet::partyList()) party.push_back(g->guardian_type);
    // Sorted so that the comparison does not depend on the order of the slots.
    std::sort(party.begin(), party.end());
    EXPECT_EQ(party, (Names{"Gale", "Quill", "Sasquatch", "Thorn"}));
    closePopups();

    const int tickets = DungeonDataSet::player_dungeon->ticket_count;
    ASSERT_TRUE(press(main->gameObject(), "Main/Bottom/Btn_ad"));
    ASSERT_TRUE(runUntil([this] { return sent("dungeon/DungeonRewardAd") == 1; }, 30));
    // Waits for the reply to be applied, which the sent count alone does not show; then 3 tickets,
    // for instance, have become 5 and the header reads "5 / 10".
    ASSERT_TRUE(runUntil([] { return DungeonDataSet::player_dungeon->adv_remain_count == 1; }, 5));
    EXPECT_EQ(DungeonDataSet::player_dungeon->ticket_count, tickets + 2);
    EXPECT_EQ(textOf(main->gameObject(), "Main/Top/Dungeon_Ticket/Text_upper"),
              std::to_string(tickets + 2) + " / 10");
}

}  // namespace
}  // namespace game
