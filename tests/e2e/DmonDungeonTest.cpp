// The dmon dungeon's preparation, battle, result and deck through the whole client against the local game
// server, on the fixed step, from the dmon world: a floor prepared and won with its missions judged and
// stars animated, next floor, retry, a lost verdict, confirm and back-out back to the dungeon with the story
// stage restored, a failed end report, and the party editor.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/foundation/Scene.h"
#include "dmons/DMonLogic.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonDeckPopup.h"
#include "dmons/DmonDungeonPreparationPopup.h"
#include "guardians/data/Guardian.h"
#include "guardians/widgets/GuardianListSlot.h"
#include "platform/Audio.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/Http.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/ui/UIManager.h"
#include "support/ClientTest.h"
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

class DmonDungeonTest : public testing_support::ClientTest {
  protected:
    static DmonDungeonPreparationPopup* prep() {
        return testing_support::screenAs<DmonDungeonPreparationPopup>(Type::dmon_dungeon_preparation);
    }

    // The client started, the dmon world opened on its page reply, its dungeon button pressed (the page
    // answered), then the preparation popup of a floor opened.
    void enterDmonWorld() {
        ASSERT_NO_FATAL_FAILURE(startToWorldMap());
        // The sample player is below the dmon world's level: the world map's continuation, past its lock.
        DMonLogic::dmonPage([] { UIManager::load(Type::dmon_world); });
        ASSERT_TRUE(runUntil([] { return shown(Type::dmon_world); }, 10));
        closePopups();
        ASSERT_TRUE(press(view(Type::dmon_world), "Buttons/btn_dungeon"));
        ASSERT_TRUE(runUntil(
            [this] { return sent("dmon/DmonDungeonPage") == 1 && DmonDataSet::player_dmon_dungeon; }, 10));
        platform::FrameLoop::runFrames(10);
    }
    static void openFloor(int stage) {
        UIManager::load(Type::dmon_dungeon_preparation,
                        DmonDungeonPreparationPopup::makeParam(DmonDataSet::getDmonDungeonModel(1, stage)));
    }
    // Presses enter while the story battle runs (a stage change in progress refuses the start).
    static bool enter() {
        if (!runUntil([] { return GameMain::isRun; }, 20)) return false;
        return press(view(Type::dmon_dungeon_preparation), "Popup/Btn_enter");
    }
    // Frames until the started battle of the stage runs (the result popup of the last one closed).
    bool battleOf(int stage, size_t starts) {
        return runUntil(
            [this, stage, starts] {
                return sent("dmon/DmonDungeonStart") == starts &&
                       GameMain::instance->game_mode == Mode::DMON_DUNGEON && shown(Type::battle_title) &&
                       shown(Type::battle) && !shown(Type::dmon_dungeon_result) &&
                       lastField("dmon/DmonDungeonStart", "stage") == std::to_string(stage);
            },
            20);
    }
    bool resultShown(size_t ends) {
        return runUntil(
            [this, ends] { return sent("dmon/DmonDungeonEnd") == ends && shown(Type::dmon_dungeon_result); },
            300);
    }
    // Frames until the battle screens have given way to the main screen and the preparation popup, the
    // story stage running again.
    static bool backAtTheDungeon() {
        return runUntil(
            [] {
                return shown(Type::main) && shown(Type::dmon_dungeon_preparation) &&
                       !shown(Type::battle_title) && GameMain::instance->game_mode == Mode::STAGE;
            },
            20);
    }
    static std::string aniOf(const std::string& path) {
        auto o = platform::ui::findElement(view(Type::dmon_dungeon_result), path);
        auto* a = o ? o->getComponent<platform::Animator>() : nullptr;
        return a ? a->currentState : "<none>";
    }
    // The guardians drawn in the preparation popup's slots, "+lock" where the lock cover shows.
    static Names drawnParty() {
        Names out;
        for (int i = 1; i <= 10; ++i) {
            auto o = platform::ui::findElement(view(Type::dmon_dungeon_preparation),
                                               "Popup/Party/Grid/Slot" + std::to_string(i));
            auto* slot = o ? o->getComponent<GuardianListSlot>() : nullptr;
            if (!slot || !slot->guardianInfo) continue;
            out.push_back(slot->guardianInfo->guardian_type +
                          (slot->lockObj && slot->lockObj->activeSelf() ? "+lock" : ""));
        }
        return out;
    }
};

TEST_F(DmonDungeonTest, AFloorIsPreparedWonThenNextRetryALostVerdictAndConfirmBackWithTheStoryStage) {
    ASSERT_NO_FATAL_FAILURE(enterDmonWorld());
    openFloor(3);
    ASSERT_TRUE(shown(Type::dmon_dungeon_preparation));
    auto* v = view(Type::dmon_dungeon_preparation);
    EXPECT_EQ(textOf(v, "Popup/Title/Text"), "Floor 3");
    EXPECT_TRUE(isShown(v, "Popup/Reward/Genome"));
    EXPECT_FALSE(isShown(v, "Popup/Reward/Egg"));
    EXPECT_EQ(textOf(v, "Popup/Reward/Count"), "15");
    EXPECT_TRUE(isShown(v, "Popup/Party/Ban/Grid/publi"));
    EXPECT_FALSE(isShown(v, "Popup/Party/Ban/Grid/patch"));
    EXPECT_EQ(drawnParty().back(), "Fatality+lock") << "the banned Publi guardian is drawn last, locked";
    EXPECT_EQ(drawnParty().size(), 3u);
    EXPECT_EQ(textOf(v, "Popup/Btn_enter/Ticket"), "3/5");
    EXPECT_EQ(textOf(v, "Popup/Entries"), "Entries left 3/3");
    EXPECT_EQ(textOf(v, "Popup/Mission/Mission1/Text"), "Clear within 60 seconds");
    EXPECT_TRUE(isShown(v, "Popup/Mission/Mission1/Star_on")) << "won earlier";
    EXPECT_TRUE(isShown(v, "Popup/Mission/Mission2/Star_off"));

    // Prepared and started with a ticket.
    ASSERT_TRUE(enter());
    ASSERT_TRUE(battleOf(3, 1));
    const int story = GameMain::backupStage;
    ASSERT_GT(story, 0);
    EXPECT_EQ(lastField("dmon/DmonDungeonStart", "diamond_start"), "False");
    EXPECT_FALSE(shown(Type::main));
    EXPECT_FALSE(shown(Type::dmon_dungeon_preparation));

    // Won: the missions judged by the engine, the stars won now animated in order.
    ASSERT_TRUE(resultShown(1));
    ASSERT_TRUE(DmonDataSet::is_win) << "the first floors are easy";
    EXPECT_EQ(lastField("dmon/DmonDungeonEnd", "is_win"), "True");
    EXPECT_EQ(lastField("dmon/DmonDungeonEnd", "mission2"), "True") << "two guardians fought, at most three";
    EXPECT_EQ(lastField("dmon/DmonDungeonEnd", "mission3"), "False") << "fewer than five guardians";
    auto* r = view(Type::dmon_dungeon_result);
    EXPECT_TRUE(isShown(r, "Result/Win"));
    EXPECT_FALSE(isShown(r, "Result/Lose"));
    EXPECT_TRUE(isShown(r, "Btn_next"));
    EXPECT_EQ(aniOf("Result"), "DmonClearAni");
    EXPECT_EQ(aniOf("Result/Win/Mission1"), "Text1Ani_get");
    EXPECT_EQ(aniOf("Result/Win/Mission2"), "Text2Ani_1");
    EXPECT_EQ(aniOf("Result/Win/Mission3"), "Text3Ani");
    EXPECT_TRUE(isShown(r, "Result/Win/Genome"));
    EXPECT_EQ(textOf(r, "Result/Win/Genome/Count"), "15");
    EXPECT_EQ(textOf(r, "Btn_retry/Ticket"), "2/5");
    // The music waits for the result sound (3.5 s), then goes on.
    platform::AudioSource* bgm = SoundControl::instance->asBgm;
    EXPECT_FALSE(bgm->isPlaying());
    EXPECT_EQ(SoundControl::instance->lastBgm, "Dungeon");
    ASSERT_TRUE(runUntil([bgm] { return bgm->isPlaying(); }, 5));

    // Next floor: floor 4, where the Patch and three-star guardian stays out.
    ASSERT_TRUE(press(r, "Btn_next"));
    ASSERT_TRUE(battleOf(4, 2));
    EXPECT_FALSE(shown(Type::dmon_dungeon_result));
    ASSERT_TRUE(resultShown(2));
    ASSERT_TRUE(DmonDataSet::is_win);
    EXPECT_EQ(aniOf("Result/Win/Mission1"), "Text1Ani_1");
    EXPECT_EQ(aniOf("Result/Win/Mission2"), "Text2Ani_2");
    EXPECT_EQ(textOf(view(Type::dmon_dungeon_result), "Result/Win/EggCount"), "30")
        << "Goblet is owned already";

    // Retry the same floor; the server's verdict is a loss although the battle was won.
    server.setReply("dmon/DmonDungeonEnd",
                    {{"dmon_dungeon_end_response", {{"is_win", false}, {"reward_dmon_type", ""}}}});
    ASSERT_TRUE(press(view(Type::dmon_dungeon_result), "Btn_retry"));
    ASSERT_TRUE(battleOf(4, 3));
    ASSERT_TRUE(resultShown(3));
    EXPECT_FALSE(DmonDataSet::is_win);
    r = view(Type::dmon_dungeon_result);
    EXPECT_TRUE(isShown(r, "Result/Lose"));
    EXPECT_FALSE(isShown(r, "Result/Win"));
    EXPECT_FALSE(isShown(r, "Btn_next"));
    EXPECT_EQ(aniOf("Result"), "DmonFailedAni");
    EXPECT_TRUE(isShown(r, "Result/Lose/Mission1/Star_on")) << "the stars as they stand";
    EXPECT_TRUE(isShown(r, "Result/Lose/Mission3/Star_off"));
    server.clearReply("dmon/DmonDungeonEnd");

    // Confirm: the main screen and the preparation popup of the played floor, the story stage again.
    ASSERT_TRUE(press(r, "Btn_ok"));
    ASSERT_TRUE(backAtTheDungeon());
    EXPECT_FALSE(shown(Type::dmon_dungeon_result));
    EXPECT_FALSE(shown(Type::battle));
    EXPECT_EQ(textOf(view(Type::dmon_dungeon_preparation), "Popup/Title/Text"), "Floor 4");
    EXPECT_EQ(GameMain::cur_stage_idx(), story);
}

TEST_F(DmonDungeonTest, BackingOutAndAFailedEndReportBothReturnToTheDungeonWithTheStoryStage) {
    ASSERT_NO_FATAL_FAILURE(enterDmonWorld());
    openFloor(2);
    ASSERT_TRUE(enter());
    ASSERT_TRUE(battleOf(2, 1));
    const int story = GameMain::backupStage;
    ASSERT_TRUE(press(view(Type::battle_title), "Bar/Btn_Back"));
    ASSERT_TRUE(runUntil([] { return shown(Type::yes_no_popup); }, 5));
    EXPECT_EQ(textOf(view(Type::yes_no_popup), "PopUp/Text"),
              "Leave the dmon dungeon? The battle counts as lost.");
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(backAtTheDungeon());
    ASSERT_EQ(sent("dmon/DmonDungeonEnd"), 1u);
    EXPECT_EQ(lastField("dmon/DmonDungeonEnd", "is_win"), "False");
    EXPECT_EQ(lastField("dmon/DmonDungeonEnd", "mission1"), "False");
    EXPECT_FALSE(shown(Type::dmon_dungeon_result)) << "no result after a back-out";
    EXPECT_EQ(textOf(view(Type::dmon_dungeon_preparation), "Popup/Title/Text"), "Floor 2");
    EXPECT_EQ(GameMain::cur_stage_idx(), story);

    // The battle's own end report fails: the battle screens close all the same.
    server.setStatus("dmon/DmonDungeonEnd", 500, R"({"message":"internal_server_error"})");
    ASSERT_TRUE(enter());
    ASSERT_TRUE(battleOf(2, 2));
    ASSERT_TRUE(runUntil([this] { return sent("dmon/DmonDungeonEnd") == 2; }, 300));
    ASSERT_TRUE(backAtTheDungeon());
    EXPECT_FALSE(shown(Type::dmon_dungeon_result));
    EXPECT_EQ(GameMain::cur_stage_idx(), story);

    // A back-out whose report fails comes back the same way.
    closePopups();
    openFloor(2);
    ASSERT_TRUE(enter());
    ASSERT_TRUE(battleOf(2, 3));
    ASSERT_TRUE(press(view(Type::battle_title), "Bar/Btn_Back"));
    ASSERT_TRUE(runUntil([] { return shown(Type::yes_no_popup); }, 5));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(runUntil([this] { return sent("dmon/DmonDungeonEnd") == 3; }, 5));
    ASSERT_TRUE(backAtTheDungeon());
    EXPECT_EQ(lastField("dmon/DmonDungeonEnd", "is_win"), "False");
    EXPECT_EQ(GameMain::cur_stage_idx(), story);
}

TEST_F(DmonDungeonTest, TheDeckSendsOneChangeOnOpeningSwapsDecksLetsABannedGuardianJoinAndRedrawsOnClose) {
    ASSERT_NO_FATAL_FAILURE(enterDmonWorld());
    openFloor(4);
    ASSERT_EQ(drawnParty(), (Names{"Mars", "Fatality", "Sasquatch+lock"}));
    ASSERT_TRUE(press(view(Type::dmon_dungeon_preparation), "Popup/Btn_deck"));
    ASSERT_TRUE(runUntil(
        [this] { return shown(Type::dmon_dungeon_deck) && sent("dmon/DmonDungeonChangeParty") == 1; }, 5));
    platform::FrameLoop::runFrames(10);
    EXPECT_EQ(sent("dmon/DmonDungeonChangeParty"), 1u) << "one change-party on opening";
    EXPECT_EQ(lastField("dmon/DmonDungeonChangeParty", "party"), "1");
    // Its reply redraws the deck toggles; a tap before it would be answered by a stale redraw.
    ASSERT_TRUE(runUntil([] { return platform::Http::inFlight() == 0; }, 5));
    auto* d = view(Type::dmon_dungeon_deck);
    EXPECT_TRUE(isShown(d, "Deck/PopUP/frame/Ban/Grid/patch"));
    EXPECT_TRUE(isShown(d, "Deck/PopUP/frame/Ban/Grid/3star"));
    EXPECT_FALSE(isShown(d, "Deck/PopUP/frame/Ban/Grid/publi"));

    // Deck 2: Goblet and Thorn, both Patch; the preparation popup keeps deck 1 until the close.
    ASSERT_TRUE(testing_support::clickToggle(d, "Deck/PopUP/frame/Btn/Btn_Group/Group_2"));
    ASSERT_TRUE(runUntil([] { return DmonDataSet::player_dmon_dungeon->current_party == 2; }, 5));
    EXPECT_EQ(sent("dmon/DmonDungeonChangeParty"), 2u);
    EXPECT_EQ(drawnParty(), (Names{"Mars", "Fatality", "Sasquatch+lock"}));

    // A banned standby guardian joins (no entry check): Quill, Patch.
    auto* deck = testing_support::screenAs<DmonDungeonDeckPopup>(Type::dmon_dungeon_deck);
    ASSERT_NE(deck, nullptr);
    deck->addParty("Quill");
    ASSERT_TRUE(runUntil(
        [this] { return sent("dmon/GuardianDeploy") == 1 && DmonDataSet::partyList().size() == 3; }, 5));
    EXPECT_EQ(
        server.lastFields("dmon/GuardianDeploy"),
        (server::Fields{{"target_party", "2"}, {"join_guardian_type", "Quill"}, {"exit_guardian_type", ""}}));
    ASSERT_EQ(deck->partyList.size(), 3u);

    // Leaving down to one guardian, then the last one is refused without a request.
    deck->removeParty("Goblet");
    ASSERT_TRUE(runUntil(
        [this] { return sent("dmon/GuardianDeploy") == 2 && DmonDataSet::partyList().size() == 2; }, 5));
    deck->removeParty("Thorn");
    ASSERT_TRUE(runUntil(
        [this] { return sent("dmon/GuardianDeploy") == 3 && DmonDataSet::partyList().size() == 1; }, 5));
    deck->removeParty("Quill");
    platform::FrameLoop::runFrames(10);
    EXPECT_EQ(sent("dmon/GuardianDeploy"), 3u) << "the last guardian cannot leave";

    ASSERT_TRUE(press(d, "Deck/PopUP/close_icon"));
    ASSERT_TRUE(runUntil([] { return !shown(Type::dmon_dungeon_deck); }, 5));
    EXPECT_EQ(drawnParty(), (Names{"Quill+lock"})) << "redrawn on close";
    ASSERT_TRUE(press(view(Type::dmon_dungeon_preparation), "Popup/Btn_enter"));
    ASSERT_TRUE(runUntil([] { return shown(Type::alert); }, 5));
    EXPECT_EQ(textOf(view(Type::alert), "PopUp/Text"), "No guardian of the party can enter.");
    EXPECT_EQ(sent("dmon/DmonDungeonStart"), 0u);
}

}  // namespace
}  // namespace game
