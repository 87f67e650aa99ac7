// The limited dungeon of the whole client against the local game server, on the fixed step: the entry's
// deck with its rules and moves, a floor fought in limited dungeon mode and won, the result's values,
// next, retry and confirm back to the floor list with the story stage restored, a sweep, giving up and a
// battle lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "battle/BattlePartyManager.h"
#include "core/foundation/Scene.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "dungeons/LimitedDungeonDeckPopup.h"
#include "dungeons/LimitedDungeonFloorSlot.h"
#include "dungeons/LimitedDungeonFloorUI.h"
#include "dungeons/LimitedDungeonSlot.h"
#include "dungeons/LimitedDungeonUI.h"
#include "guardians/data/Guardian.h"
#include "platform/Engine.h"
#include "shell/game/GameMain.h"
#include "shell/ui/UIManager.h"
#include "support/ClientTest.h"
#include "support/ScreenTest.h"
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

// Plays the limited dungeon from the world map to the result screen and back by pressing the
// client's own buttons, then compares the screens with the requests the server received and with
// the static LimitedDungeonDataSet. A test goes through openDeck, addByTap and confirmDeck to the
// floor list, then pressRow, battleOf and resultShown for a battle. That order matters, because
// each helper expects the screen the one before it left open. The numbers passed to the waiting
// helpers are totals for the whole test, refused requests included.
class LimitedDungeonTest : public testing_support::ClientTest {
  protected:
    // Adds the server's path prefix, so callers name the action alone. Requests answered with an
    // error are counted too, which the refused-start test relies on.
    size_t sent(const std::string& action) const { return server.receivedFor("limited_dungeon/" + action).size(); }
    std::string lastField(const std::string& action, const std::string& name) const {
        // A field that was not sent gives empty text, the same as a field sent empty, so callers
        // compare with a value that is not empty.
        for (const auto& [k, v] : server.lastFields("limited_dungeon/" + action))
            if (k == name) return v;
        return "";
    }

    // From the world map's limited dungeon button through the entry screen's card to the deck of one entry.
    void openDeck(int setIdx) {
        // A fatal assertion inside a called function ends just that function; this wrapper makes
        // openDeck stop as well instead of pressing on a screen that is not there.
        ASSERT_NO_FATAL_FAILURE(startToWorldMap());
        ASSERT_TRUE(press(view(Type::worldmap), "LimitedDungeon/icon"));
        // The page's reply, then the fade into the entry screen.
        ASSERT_TRUE(runUntil([this] { return sent("LimitedDungeonPage") == 1 && shown(Type::limited_dungeon); }, 10));
        ASSERT_TRUE(LimitedDungeonDataSet::onInit);
        closePopups();  // the login's notices, which would come back over the floor list
        auto* entries = testing_support::screenAs<LimitedDungeonUI>(Type::limited_dungeon);
        ASSERT_NE(entries, nullptr);
        LimitedDungeonSlot* card = nullptr;
        // Places without a card or without an entry are passed over. The card is found by its
        // set_idx, not by its position on the screen.
        for (auto* c : entries->slotArr)
            if (c && c->limitedDungeonInfo && c->limitedDungeonInfo->set_idx == setIdx) card = c;
        ASSERT_NE(card, nullptr) << "no card of entry " << setIdx;
        ASSERT_TRUE(press(card->gameObject(), "Frame_Slot"));
        ASSERT_TRUE(runUntil([] { return shown(Type::limited_dungeon_deck); }, 5));
    }
    static LimitedDungeonDeckPopup* deck() {
        return testing_support::screenAs<LimitedDungeonDeckPopup>(Type::limited_dungeon_deck);
    }
    // Taps the waiting guardian's tile and waits for the move's reply.
    bool addByTap(const std::string& type, size_t deploys) {
        // The list hands out slots of a general type, so the cast picks out the deck tiles, and
        // tiles without a guardian are skipped. If no tile holds the type, the result is false and
        // nothing is pressed.
        for (auto* s : deck()->scroll->getISlotList())
            if (auto* tile = dynamic_cast<BattleDeckSlot*>(s); tile && tile->guardianInfo &&
                                                               tile->guardianInfo->guardian_type == type) {
                if (!press(tile->gameObject(), "ButtonArea")) return false;
                return runUntil([this, deploys, type] {
                    // The count must match exactly: if one tap sent two requests, the total would
                    // pass the expected number and the wait would end in failure. The name must
                    // also be in the client's party, which shows that the move has taken effect
                    // there.
                    if (sent("LimitedDungeonDeploy") != deploys) return false;
                    for (const auto& t : LimitedDungeonDataSet::partyGTypeList)
                        if (t == type) return true;
                    return false;
                }, 10);
            }
        return false;
    }
    // Taps the party member's place and waits for the move's reply.
    bool removeByTap(const std::string& type, size_t deploys) {
        // Places that are switched off are ignored, even if they still hold a guardian.
        for (auto* place : deck()->partySlotArr)
            if (place && place->gameObject()->activeSelf() && place->guardianInfo &&
                place->guardianInfo->guardian_type == type) {
                if (!press(place->gameObject(), "ButtonArea")) return false;
                return runUntil([this, deploys, type] {
                    if (sent("LimitedDungeonDeploy") != deploys) return false;
                    // The reverse of the check in addByTap: the wait goes on as long as the name
                    // is still in the party.
                    for (const auto& t : LimitedDungeonDataSet::partyGTypeList)
                        if (t == type) return false;
                    return true;
                }, 10);
            }
        return false;
    }
    void confirmDeck() {
        // Works only for a party with an admitted member; with an empty party the same button
        // brings a toast and the deck stays, as the first test checks.
        ASSERT_TRUE(press(deck()->gameObject(), "PopUP/frame/BtnGrid/Btn_ok"));
        ASSERT_TRUE(runUntil([] { return shown(Type::limited_dungeon_floor); }, 5));
    }
    static LimitedDungeonFloorUI* floors() {
        return testing_support::screenAs<LimitedDungeonFloorUI>(Type::limited_dungeon_floor);
    }
    // Null when the list is not open, has no scroll yet or has no slot bound to that floor, so
    // callers test the result before using it.
    static LimitedDungeonFloorSlot* row(int floor) {
        auto* list = floors();
        if (!list || !list->scroll) return nullptr;
        for (auto* s : list->scroll->getISlotList())
            if (auto* r = dynamic_cast<LimitedDungeonFloorSlot*>(s);
                r && r->limitedDungeonFloor && r->limitedDungeonFloor->floor == floor)
                return r;
        return nullptr;
    }
    // Presses the row's button while the story battle runs (a stage change in progress refuses it), with
    // no notice of the story loop over the list.
    static bool pressRow(int floor, const char* path) {
        // Waiting runs frames, in which a notice may open, so the popups are closed after the wait
        // and right before the press.
        if (!runUntil([] { return GameMain::isRun; }, 20) || !row(floor)) return false;
        closePopups();
        return press(row(floor)->gameObject(), path);
    }
    // Frames until the limited dungeon battle of the floor runs under its title bar and HUD.
    bool battleOf(int floor, size_t starts) {
        return runUntil(
            [this, floor, starts] {
                // The title needs only to contain the floor's number, whatever words stand around
                // it. The count of starts separates a retry from the battle before it, as in
                // battleOf(2, 2) and then battleOf(2, 3).
                return sent("LimitedDungeonStart") == starts && GameMain::instance->game_mode == Mode::LIMITED_DUNGEON &&
                       shown(Type::battle_title) && shown(Type::battle) &&
                       textOf(view(Type::battle_title), "Bar/Text_Floor").find(std::to_string(floor)) != std::string::npos;
            },
            20);
    }
    // Frames until the end of the battle has been answered and its result is shown.
    bool resultShown(size_t ends) {
        // Both conditions are needed: the count rules out the result of an earlier battle, and the
        // screen shows that the client has handled the reply.
        return runUntil([this, ends] { return sent("LimitedDungeonEnd") == ends && shown(Type::limited_dungeon_result); },
                        300);
    }
    // Ends with a slash so that a button's name can be added directly. In spite of its name the
    // group also holds the retry button after a lost battle.
    static constexpr const char* kResultBtns = "Group/BtnSlide/Clear_BtnSlide/";
    static constexpr const char* kResultPoints = "Group/Resource/Clear_Resource/Frame/Reward_LimitedDungeon/";
};

TEST_F(LimitedDungeonTest, TheDeckRefusesAPartyWithoutAnAdmittedMemberThenAFloorIsWonNextRetriedConfirmedAndSwept) {
    openDeck(2);  // "Iron Halls": Patch and melee
    auto* root = deck()->gameObject();
    // The marks on the deck follow the entry's rules: Patch and melee are lit, and Cheat, which
    // this entry does not admit, is not.
    EXPECT_TRUE(isShown(root, "PopUP/frame/CanEnter/horizontalGroup/Group/Patch"));
    EXPECT_TRUE(isShown(root, "PopUP/frame/CanEnter/horizontalGroup/AtkPosition/melee"));
    EXPECT_FALSE(isShown(root, "PopUP/frame/CanEnter/horizontalGroup/Group/Cheat"));
    // The refusal below depends on an empty party, so this is made sure of first.
    ASSERT_TRUE(LimitedDungeonDataSet::partyGTypeList.empty());
    ASSERT_TRUE(press(root, "PopUP/frame/BtnGrid/Btn_ok"));
    // The toast is given two frames to appear; the newest is the last in the list.
    platform::FrameLoop::runFrames(2);
    const auto toasts = testing_support::toastTexts();
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back(), "No guardian of the party can enter.");
    EXPECT_TRUE(shown(Type::limited_dungeon_deck));

    // One request per tap, in and out.
    ASSERT_TRUE(addByTap("Goblet", 1));
    // A move always carries both names, and the side that does not apply is sent empty: joining
    // leaves the exit field empty, and leaving does the reverse.
    EXPECT_EQ(server.lastFields("limited_dungeon/LimitedDungeonDeploy"),
              (server::Fields{{"target_party", "2"}, {"join_guardian_type", "Goblet"}, {"exit_guardian_type", ""}}));
    ASSERT_TRUE(addByTap("Sasquatch", 2));
    ASSERT_TRUE(addByTap("Warden", 3));
    ASSERT_TRUE(removeByTap("Goblet", 4));
    EXPECT_EQ(server.lastFields("limited_dungeon/LimitedDungeonDeploy"),
              (server::Fields{{"target_party", "2"}, {"join_guardian_type", ""}, {"exit_guardian_type", "Goblet"}}));
    confirmDeck();
    // Goblet went in and out again, so two of the three remain. The names are sorted because their
    // order is not under test.
    Names fighting;
    for (const auto& g : BattlePartyManager::noBanGuardianList) fighting.push_back(g->guardian_type);
    std::sort(fighting.begin(), fighting.end());
    EXPECT_EQ(fighting, (Names{"Sasquatch", "Warden"}));
    EXPECT_EQ(sent("LimitedDungeonDeploy"), 4u) << "the confirm sends nothing";

    // Read before the start, since the result screen shows what is left: with 5 tickets here its
    // text must be "4/5".
    const int tickets = LimitedDungeonDataSet::playerLimitedDungeon->ticket_count;
    ASSERT_TRUE(pressRow(1, "FloorList/Btn_Enter"));
    ASSERT_TRUE(battleOf(1, 1));
    // Kept from the first battle and compared with the running stage after the confirm, two
    // battles later. A zero would mean that no stage was remembered.
    const int story = GameMain::backupStage;
    ASSERT_GT(story, 0);
    EXPECT_FALSE(shown(Type::main)) << "the main screen closes for the battle";
    EXPECT_EQ(server.lastFields("limited_dungeon/LimitedDungeonStart"),
              (server::Fields{{"idx", "2"}, {"floor", "1"}, {"is_cash", "False"}}));
    EXPECT_EQ(textOf(view(Type::battle_title), "Bar/Text_Name"), "Iron Halls");

    ASSERT_TRUE(resultShown(1));
    ASSERT_TRUE(LimitedDungeonDataSet::is_win) << "the first floor is easy";
    auto* result = view(Type::limited_dungeon_result);
    EXPECT_TRUE(isShown(result, "Group/Clear"));
    EXPECT_EQ(textOf(result, std::string(kResultPoints) + "Reward/Text"), "20");
    EXPECT_TRUE(isShown(result, std::string(kResultPoints) + "BonusReward")) << "the first clear's bonus";
    EXPECT_EQ(textOf(result, std::string(kResultPoints) + "BonusReward/Text"), "100");
    EXPECT_EQ(textOf(result, std::string(kResultBtns) + "Btn_green/Text_upper"), std::to_string(tickets - 1) + "/5");
    EXPECT_TRUE(isShown(result, "Group/Ranking/Grid/BattleGuardianSlot"));
    // The argument is the entry's set_idx, not a floor: entry 2 now has floor 1 as its best.
    EXPECT_EQ(LimitedDungeonDataSet::playerLimitedDungeon->getFloor(2), 1);

    // Next: the following floor; retry (shown after a clear or a failure): the floor the row moved on to.
    ASSERT_TRUE(press(result, std::string(kResultBtns) + "Btn_purple"));
    ASSERT_TRUE(battleOf(2, 2));
    EXPECT_FALSE(shown(Type::limited_dungeon_result));
    // No win is asserted for floor 2, because the retry button is there after a loss as well and
    // the test can go on either way.
    ASSERT_TRUE(resultShown(2));
    ASSERT_TRUE(press(view(Type::limited_dungeon_result), std::string(kResultBtns) + "Btn_green"));
    ASSERT_TRUE(battleOf(2, 3));
    EXPECT_EQ(lastField("LimitedDungeonStart", "floor"), "2");
    ASSERT_TRUE(resultShown(3));

    // Confirm: back to the main screen and this entry's list, the story stage running again.
    ASSERT_TRUE(press(view(Type::limited_dungeon_result), std::string(kResultBtns) + "Btn_yellow"));
    // The floor list, the main screen and the story mode are awaited together, as they need not
    // all be back on the same frame.
    ASSERT_TRUE(runUntil(
        [] { return shown(Type::limited_dungeon_floor) && shown(Type::main) && GameMain::instance->game_mode == Mode::STAGE; },
        10));
    EXPECT_FALSE(shown(Type::limited_dungeon_result));
    EXPECT_FALSE(shown(Type::battle_title));
    ASSERT_TRUE(floors() && floors()->limitedDungeonInfo);
    EXPECT_EQ(floors()->limitedDungeonInfo->set_idx, 2);
    EXPECT_EQ(GameMain::cur_stage_idx(), story);
    // Floor 2 is hard for two guardians: it may have been lost under load.
    const int best = LimitedDungeonDataSet::playerLimitedDungeon->getFloor(2);
    // 1 if both tries at floor 2 were lost, 2 if at least one was won. The checks below are
    // written in terms of this value so that they hold in both cases.
    ASSERT_TRUE(best == 1 || best == 2) << best;
    ASSERT_NE(row(best), nullptr) << "the list opens at the last cleared floor";
    ASSERT_NE(row(best + 1), nullptr);
    // The window's start counts from zero and floors from one, so a best floor of 2 stands at
    // index 1 and a best floor of 1 at index 0.
    EXPECT_EQ(floors()->scroll->windowStart(), best - 1);
    // A cleared floor offers a group of buttons with the sweep among them, while the floor after
    // it still has the enter button.
    EXPECT_TRUE(isShown(row(best)->gameObject(), "FloorList/Btns"));
    EXPECT_TRUE(isShown(row(best + 1)->gameObject(), "FloorList/Btn_Enter"));

    // A sweep of a cleared floor: its points (20 for floor 1, 35 for floor 2), no first-clear bonus.
    const int before = LimitedDungeonDataSet::playerLimitedDungeon->ticket_count;
    ASSERT_TRUE(pressRow(best, "FloorList/Btns/Btn_Green"));
    // The sweep asks first, and its request goes out after the yes.
    ASSERT_TRUE(runUntil([] { return shown(Type::yes_no_popup); }, 5));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(runUntil([] { return shown(Type::limited_dungeon_get_reward); }, 10));
    // A sweep is one request of its own, with the same three fields as a start and no battle
    // behind it.
    EXPECT_EQ(server.lastFields("limited_dungeon/LimitedDungeonClear"),
              (server::Fields{{"idx", "2"}, {"floor", std::to_string(best)}, {"is_cash", "False"}}));
    auto* reward = view(Type::limited_dungeon_get_reward);
    EXPECT_EQ(textOf(reward, "Clear_Resource/Frame/Reward_LimitedDungeon/Reward/Text"), best == 1 ? "20" : "35");
    EXPECT_FALSE(isShown(reward, "Clear_Resource/Frame/Reward_LimitedDungeon/BonusReward"));
    // The sweep takes one ticket, measured from the count read just before it because the battles
    // above have used some.
    EXPECT_EQ(LimitedDungeonDataSet::playerLimitedDungeon->ticket_count, before - 1);
    ASSERT_TRUE(press(reward, "PopUP/Btn_yellow"));
    EXPECT_FALSE(shown(Type::limited_dungeon_get_reward));
}

// Leaving has to be confirmed and goes to the floor list without a result screen, so the test
// waits for the list and then looks at what was sent.
TEST_F(LimitedDungeonTest, GivingUpSendsALossAndComesBackToTheSameEntrysList) {
    openDeck(2);
    ASSERT_TRUE(addByTap("Sasquatch", 1));
    confirmDeck();
    ASSERT_TRUE(pressRow(1, "FloorList/Btn_Enter"));
    ASSERT_TRUE(battleOf(1, 1));
    ASSERT_TRUE(press(view(Type::battle_title), "Bar/Btn_Back"));
    ASSERT_TRUE(runUntil([] { return shown(Type::yes_no_popup); }, 5));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(runUntil(
        [] { return shown(Type::limited_dungeon_floor) && shown(Type::main) && GameMain::instance->game_mode == Mode::STAGE; },
        10));
    // Exactly one end request: giving up must not be followed by a second one when the battle
    // closes.
    ASSERT_EQ(sent("LimitedDungeonEnd"), 1u);
    EXPECT_EQ(lastField("LimitedDungeonEnd", "is_win"), "False");
    ASSERT_TRUE(floors() && floors()->limitedDungeonInfo);
    EXPECT_EQ(floors()->limitedDungeonInfo->set_idx, 2);
    // Entry 2 again, not floor 2; 0 stands for no floor cleared.
    EXPECT_EQ(LimitedDungeonDataSet::playerLimitedDungeon->getFloor(2), 0) << "a loss clears nothing";
    EXPECT_FALSE(shown(Type::battle_title));
    EXPECT_FALSE(shown(Type::limited_dungeon_result));
    // The list's back button leads to the entry screen.
    closePopups();
    ASSERT_TRUE(press(floors()->gameObject(), "Floorlist/Top/Btn_Back"));
    ASSERT_TRUE(runUntil([] { return shown(Type::limited_dungeon); }, 5));
    EXPECT_FALSE(shown(Type::limited_dungeon_floor));
}

TEST_F(LimitedDungeonTest, ARefusedNextStartLeavesTheRowOnItsFloorSoASecondNextAsksForTheSameOne) {
    openDeck(2);
    ASSERT_TRUE(addByTap("Sasquatch", 1));
    confirmDeck();
    ASSERT_TRUE(pressRow(1, "FloorList/Btn_Enter"));
    ASSERT_TRUE(battleOf(1, 1));
    ASSERT_TRUE(resultShown(1));
    ASSERT_TRUE(LimitedDungeonDataSet::is_win);
    // Set after the first win, so the battle on floor 1 is started and ended normally and only the
    // later starts are refused.
    server.setStatus("limited_dungeon/LimitedDungeonStart", 500, R"({"message":"internal_server_error"})");
    // n is the total of starts after each press: 2 and 3, as the battle already fought was the
    // first. If a refused start moved the row on, the second press would ask for floor 3 instead
    // of 2.
    for (size_t n = 2; n <= 3; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(press(view(Type::limited_dungeon_result), std::string(kResultBtns) + "Btn_purple"));
        ASSERT_TRUE(runUntil([this, n] { return sent("LimitedDungeonStart") == n; }, 10));
        EXPECT_EQ(lastField("LimitedDungeonStart", "floor"), "2");
        // Gives the refusal time to reach the client before checking that the result is still open
        // and no alert has come up.
        platform::FrameLoop::runFrames(10);
        EXPECT_TRUE(shown(Type::limited_dungeon_result)) << "the result stays, with no alert";
        EXPECT_FALSE(shown(Type::alert));
    }
    // Retry after the refusals is still the floor fought.
    server.clearReply("limited_dungeon/LimitedDungeonStart");
    ASSERT_TRUE(press(view(Type::limited_dungeon_result), std::string(kResultBtns) + "Btn_green"));
    // The fourth start: one fought, two refused and this retry. It is on floor 1, since the row
    // did not move.
    ASSERT_TRUE(battleOf(1, 4));
    EXPECT_EQ(lastField("LimitedDungeonStart", "floor"), "1");
}

TEST_F(LimitedDungeonTest, ABattleLostShowsTheFailureWithRetryAndNoNextFloor) {
    openDeck(3);  // "Storm Spire": three-star guardians, strong floors
    ASSERT_TRUE(addByTap("Onyx", 1));
    confirmDeck();
    ASSERT_TRUE(pressRow(1, "FloorList/Btn_Enter"));
    ASSERT_TRUE(battleOf(1, 1));
    ASSERT_TRUE(resultShown(1));
    // The rest of the test reads the failure side of the result, so a win has to stop it here.
    ASSERT_FALSE(LimitedDungeonDataSet::is_win);
    EXPECT_EQ(lastField("LimitedDungeonEnd", "is_win"), "False");
    auto* result = view(Type::limited_dungeon_result);
    EXPECT_TRUE(isShown(result, "Group/Failed"));
    EXPECT_FALSE(isShown(result, "Group/Clear"));
    EXPECT_TRUE(isShown(result, "Group/Resource/Failed_Resource"));
    EXPECT_EQ(textOf(result, "Group/Resource/Failed_Resource/Frame/Resource/Text"), "No dungeon resources this time.");
    EXPECT_TRUE(isShown(result, std::string(kResultBtns) + "Btn_green"));
    // Retry is offered after a loss but next is not, as the floor was not cleared.
    EXPECT_FALSE(isShown(result, std::string(kResultBtns) + "Btn_purple"));
    // The argument is entry 3, the one opened above, and a lost battle leaves its best floor at 0.
    EXPECT_EQ(LimitedDungeonDataSet::playerLimitedDungeon->getFloor(3), 0);
}

}  // namespace
}  // namespace game
