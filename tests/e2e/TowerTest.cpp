// The tower through the whole client against the local game server, on the fixed step, from the world map:
// a floor tried by taps and fought by the engine to a win, the result's next to the following floor, confirm
// back to the tower screen with the floor's reward shown once and the story stage running again; a lost
// floor retried; a failed start; a battle given up from the title bar; the previous season's popup at the
// build after back and after confirm; the deck's party switch and the ad reward.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "arena/PyramidUI.h"
#include "arena/TowerDataSet.h"
#include "core/foundation/Scene.h"
#include "core/net/Comm.h"
#include "guardians/data/Guardian.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/ui/UIManager.h"
#include "support/ClientTest.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game::tower_test {
namespace {

using Mode = GameMain::GAME_MODE;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;

constexpr const char* kStart = "tower/TowerStart";
constexpr const char* kEnd = "tower/TowerEnd";
constexpr const char* kTry = "FloorInfo/BtnGrid/Btn_Yellow";

class TowerTest : public testing_support::ClientTest {
  protected:

    // The client started on the main screen, the server's tower set to the named state.
    void startClient(const std::string& sample) {
        ASSERT_NO_FATAL_FAILURE(startToStage());
        closePopups();
        bool used = false;
        Comm::send("tower/UseSample", "tower_use_sample_response", {"name", sample},
                   [&used](const auto&) { used = true; });
        ASSERT_TRUE(runUntil([&used] { return used; }, 5)) << sample;
    }
    // The world map from the main screen's tab, then its tower button.
    void enterTower() {
        ASSERT_TRUE(testing_support::clickToggle(view(Type::main), "Category/tab_worldmap"));
        ASSERT_TRUE(runUntil([] { return shown(Type::worldmap); }, 10));
        closePopups();  // the content opening and package offers over the map
        ASSERT_TRUE(press(view(Type::worldmap), "Pyramid/icon"));
        ASSERT_TRUE(runUntil([] { return shown(Type::pyramid); }, 10));
    }
    // Frames until the tower battle of the floor runs under its title bar.
    bool battleOf(int floor, size_t starts) {
        return runUntil(
            [this, floor, starts] {
                return sent(kStart) == starts && GameMain::instance->game_mode == Mode::PYRAMID &&
                       shown(Type::battle) && shown(Type::battle_title) &&
                       textOf(view(Type::battle_title), "Bar/Text_Floor").find(std::to_string(floor)) !=
                           std::string::npos;
            },
            20);
    }
    bool tryFloor(int floor, size_t starts) {
        if (!runUntil([] { return GameMain::isRun; }, 20)) return false;
        return press(view(Type::pyramid), kTry) && battleOf(floor, starts);
    }
    bool resultShown(size_t ends) {
        return runUntil(
            [this, ends] { return sent(kEnd) == ends && shown(Type::battle_result) && platform::Http::inFlight() == 0; },
            300);
    }
    // The floor tried, the battle given up from its title bar, back at the tower screen.
    void giveUpOnce(size_t starts) {
        const int floor = TowerDataSet::player_tower->floor;
        ASSERT_TRUE(tryFloor(floor, starts));
        ASSERT_TRUE(press(view(Type::battle_title), "Bar/Btn_Back"));
        ASSERT_TRUE(runUntil([] { return shown(Type::yes_no_popup); }, 2));
        ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
        ASSERT_TRUE(runUntil([this, starts] { return sent(kEnd) == starts; }, 5));
        ASSERT_TRUE(backAtTheTower());
    }
    static bool backAtTheTower() {
        return runUntil(
            [] {
                return shown(Type::main) && shown(Type::pyramid) && !shown(Type::battle_title) &&
                       !shown(Type::battle_result) && GameMain::instance->game_mode == Mode::STAGE;
            },
            20);
    }
};

TEST_F(TowerTest, AFloorIsWonByTapsNextStartsTheFollowingOneAndConfirmShowsTheRewardOnce) {
    ASSERT_NO_FATAL_FAILURE(startClient("floor1_best0"));
    ASSERT_NO_FATAL_FAILURE(enterTower());
    EXPECT_TRUE(isShown(view(Type::pyramid), kTry));
    EXPECT_FALSE(isShown(view(Type::pyramid), "FloorInfo/BtnGrid/Btn_Clear"));

    ASSERT_TRUE(tryFloor(1, 1));
    const int story = GameMain::backupStage;
    EXPECT_GT(story, 0);
    EXPECT_FALSE(shown(Type::main)) << "the main screen closes for the battle";
    EXPECT_EQ(lastField(kStart, "diamond_start"), "False");
    EXPECT_EQ(TowerDataSet::player_tower->ticket_count, 4);

    ASSERT_TRUE(resultShown(1));
    ASSERT_TRUE(TowerDataSet::is_win) << "floor 1 is easy";
    EXPECT_EQ(lastField(kEnd, "is_win"), "True");
    EXPECT_TRUE(isShown(view(Type::battle_result), "Clear/Btns_Pyramid"));
    EXPECT_EQ(TowerDataSet::player_tower->floor, 2);
    EXPECT_EQ(TowerDataSet::player_tower->best_floor, 1);
    EXPECT_FALSE(shown(Type::get_reward)) << "the reward waits for the tower screen";

    // Next: floor 2 at once, on a ticket.
    ASSERT_TRUE(press(view(Type::battle_result), "Clear/Btns_Pyramid/Btn_Next"));
    ASSERT_TRUE(battleOf(2, 2));
    EXPECT_FALSE(shown(Type::battle_result));
    ASSERT_TRUE(resultShown(2));
    const bool secondWon = TowerDataSet::is_win;

    // Confirm: back to the tower screen over the story stage; the reward popup once.
    ASSERT_TRUE(press(view(Type::battle_result),
                      secondWon ? "Clear/Btns_Pyramid/Btn_Confirm" : "Failed/Btns/Btn_Confirm"));
    ASSERT_TRUE(backAtTheTower());
    EXPECT_TRUE(shown(Type::get_reward));
    EXPECT_FALSE(TowerDataSet::reward.has_value());
    const int floor = secondWon ? 3 : 2;
    EXPECT_EQ(textOf(view(Type::pyramid), "FloorInfo/Title/Text").find(std::to_string(floor)) != std::string::npos,
              true)
        << textOf(view(Type::pyramid), "FloorInfo/Title/Text");
    EXPECT_EQ(GameMain::backupStage, 0);
    EXPECT_EQ(GameMain::cur_stage_idx(), story);
    EXPECT_TRUE(runUntil([] { return GameMain::isRun; }, 20)) << "the story runs again";
    UIManager::unload(Type::get_reward);
    UIManager::load(Type::pyramid);
    EXPECT_FALSE(shown(Type::get_reward)) << "shown once";
}

TEST_F(TowerTest, ABattleGivenUpFromTheTitleBarReportsALossAndReturnsWithoutAResult) {
    ASSERT_NO_FATAL_FAILURE(startClient("floor5_best8"));
    ASSERT_NO_FATAL_FAILURE(enterTower());
    ASSERT_EQ(TowerDataSet::player_tower->floor, 5);
    ASSERT_NO_FATAL_FAILURE(giveUpOnce(1));
    EXPECT_EQ(lastField(kEnd, "is_win"), "False");
    EXPECT_FALSE(runUntil([] { return shown(Type::battle_result); }, 2));
    EXPECT_EQ(TowerDataSet::player_tower->floor, 5);
    EXPECT_TRUE(runUntil([] { return GameMain::isRun; }, 20)) << "the story runs again";
}

TEST_F(TowerTest, ThePreviousSeasonPopupComesBackAfterBackAndNotAfterConfirm) {
    ASSERT_NO_FATAL_FAILURE(startClient("prev_season"));
    ASSERT_NO_FATAL_FAILURE(enterTower());
    ASSERT_TRUE(runUntil([] { return shown(Type::pyramid_season); }, 2));

    // The back key keeps the result: the tower screen built again after a battle shows it again.
    UIManager::onPressBackButon();
    ASSERT_TRUE(runUntil([] { return !shown(Type::pyramid_season); }, 2));
    ASSERT_TRUE(shown(Type::pyramid));
    EXPECT_NE(TowerDataSet::prevSeasonResult, nullptr);
    ASSERT_NO_FATAL_FAILURE(giveUpOnce(1));
    ASSERT_TRUE(runUntil([] { return shown(Type::pyramid_season); }, 2)) << "kept by back";

    // Confirm clears it: the next build shows no popup.
    ASSERT_TRUE(press(view(Type::pyramid_season), "PopUP/Frame/Btn_Yellow"));
    ASSERT_TRUE(runUntil([] { return !shown(Type::pyramid_season); }, 2));
    EXPECT_EQ(TowerDataSet::prevSeasonResult, nullptr);
    ASSERT_NO_FATAL_FAILURE(giveUpOnce(2));
    EXPECT_FALSE(runUntil([] { return shown(Type::pyramid_season); }, 1)) << "cleared by confirm";
}

TEST_F(TowerTest, TheDeckSwitchesPartiesAndTheAdButtonBringsTwoTickets) {
    ASSERT_NO_FATAL_FAILURE(startClient("floor5_best8"));
    ASSERT_NO_FATAL_FAILURE(enterTower());
    ASSERT_TRUE(press(view(Type::pyramid), "Btn_Deck"));
    ASSERT_TRUE(runUntil([] { return shown(Type::battle_deck); }, 5));
    platform::FrameLoop::runFrames(10);
    EXPECT_EQ(sent("tower/ChangeParty"), 0u) << "the popup's fill with the current party sends nothing";
    ASSERT_TRUE(testing_support::clickToggle(view(Type::battle_deck), "PopUp/DeckBtns/Toggle_Deck2"));
    ASSERT_TRUE(runUntil([this] { return sent("tower/ChangeParty") == 1; }, 5));
    ASSERT_TRUE(runUntil([] { return TowerDataSet::player_tower->current_party == 2; }, 5));
    std::vector<std::string> party;
    for (const auto& g : TowerDataSet::partyList()) party.push_back(g->guardian_type);
    std::sort(party.begin(), party.end());
    EXPECT_EQ(party, (std::vector<std::string>{"Ember", "Frost", "Pebble", "Sasquatch"}));
    closePopups();

    ASSERT_TRUE(press(view(Type::pyramid), "Btn_ad"));
    ASSERT_TRUE(runUntil([this] { return sent("tower/TowerRewardAd") == 1; }, 30));
    ASSERT_TRUE(runUntil([] { return TowerDataSet::player_tower->adv_remain_count == 2; }, 5));
    EXPECT_EQ(TowerDataSet::player_tower->ticket_count, 7);
    EXPECT_EQ(textOf(view(Type::pyramid), "Top/Pyramid_Ticket/Text_upper"), "7/5");
}

// The top floor: a loss (the usual outcome for the sample party) offers retry, which fights it again; a
// win offers next, whose start is refused past the top with its toast. Confirm returns to the tower screen.
TEST_F(TowerTest, TheTopFloorsResultRetriesALossAndRefusesNextAfterAWin) {
    ASSERT_NO_FATAL_FAILURE(startClient("top_floor"));
    ASSERT_NO_FATAL_FAILURE(enterTower());
    ASSERT_TRUE(tryFloor(60, 1));
    ASSERT_TRUE(resultShown(1));
    auto* result = view(Type::battle_result);
    if (!TowerDataSet::is_win) {
        EXPECT_EQ(lastField(kEnd, "is_win"), "False");
        EXPECT_TRUE(isShown(result, "Failed/Btns/Btn_Retry"));
        EXPECT_FALSE(isShown(result, "Clear"));
        ASSERT_TRUE(press(result, "Failed/Btns/Btn_Retry"));
        ASSERT_TRUE(battleOf(60, 2));
        EXPECT_FALSE(shown(Type::battle_result));
        ASSERT_TRUE(resultShown(2));
    } else {
        EXPECT_EQ(TowerDataSet::player_tower->floor, 61);
        ASSERT_TRUE(press(result, "Clear/Btns_Pyramid/Btn_Next"));
        EXPECT_THAT(testing_support::toastTexts(), testing::Contains("This is the last floor."));
        EXPECT_FALSE(runUntil([this] { return sent(kStart) == 2; }, 2));
        EXPECT_TRUE(shown(Type::battle_result));
    }
    const int floor = TowerDataSet::player_tower->floor;
    ASSERT_TRUE(press(view(Type::battle_result),
                      TowerDataSet::is_win ? "Clear/Btns_Pyramid/Btn_Confirm" : "Failed/Btns/Btn_Confirm"));
    ASSERT_TRUE(backAtTheTower());
    EXPECT_EQ(TowerDataSet::player_tower->floor, floor);
    EXPECT_EQ(textOf(view(Type::pyramid), "FloorInfo/Title/Text").find("60") != std::string::npos, true)
        << "the top floor is shown also once passed";
}

// A failed start leaves the tower screen with the story running, and a later try starts.
TEST_F(TowerTest, AFailedStartReturnsSilentlyToTheTowerScreen) {
    ASSERT_NO_FATAL_FAILURE(startClient("floor1_best0"));
    ASSERT_NO_FATAL_FAILURE(enterTower());
    server.setStatus(kStart, 500, R"({"message": "no"})");
    ASSERT_TRUE(runUntil([] { return GameMain::isRun; }, 20));
    ASSERT_TRUE(press(view(Type::pyramid), kTry));
    ASSERT_TRUE(runUntil([this] { return sent(kStart) == 1 && platform::Http::inFlight() == 0; }, 10));
    ASSERT_TRUE(runUntil([] { return GameMain::isRun; }, 5)) << "the story runs again";
    EXPECT_TRUE(shown(Type::pyramid));
    EXPECT_TRUE(shown(Type::main));
    EXPECT_FALSE(shown(Type::battle_title));
    EXPECT_EQ(GameMain::instance->game_mode, Mode::STAGE);
    EXPECT_EQ(TowerDataSet::player_tower->ticket_count, 5);
    server.clearReply(kStart);
    ASSERT_TRUE(tryFloor(1, 2));
}

}  // namespace
}  // namespace game::tower_test
