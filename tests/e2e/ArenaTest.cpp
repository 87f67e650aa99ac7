// The arena through the whole client against the local game server, on the fixed step, from the world map:
// a country challenged by taps and fought by the engine to a win, the win popup a second after the end
// reply, confirm back to the arena screen with the country cleared over the story stage; then a battle
// given up from the title bar, which reports a loss and returns without a popup.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "arena/ArenaDataSet.h"
#include "arena/ArenaLogic.h"
#include "battle/StageUtil.h"
#include "core/foundation/Scene.h"
#include "platform/Http.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/ui/UIManager.h"
#include "support/ClientTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game::arena_test {
namespace {

using Mode = GameMain::GAME_MODE;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;

constexpr const char* kStart = "arena/ArenaStart";
constexpr const char* kEnd = "arena/ArenaEnd";

class ArenaTest : public testing_support::ClientTest {
  protected:
    void TearDown() override { StageUtil::setSeed(std::nullopt); }

    // The client started, the world map opened from the main screen and its arena button pressed.
    void enterArena() {
        ASSERT_NO_FATAL_FAILURE(startToStage());
        closePopups();
        // The sample player (level 12) raised to the arena's opening level, 20.
        PlayerDataSet::player->level = 20;
        ASSERT_TRUE(testing_support::clickToggle(view(Type::main), "Category/tab_worldmap"));
        ASSERT_TRUE(runUntil([] { return shown(Type::worldmap); }, 10));
        ASSERT_TRUE(press(view(Type::worldmap), "PvP/icon"));
        ASSERT_TRUE(runUntil([] { return shown(Type::pvp); }, 10));
        closePopups();
    }
    // The country's open slot tapped while the story runs; frames until its battle runs.
    bool challenge(const std::string& slot, size_t starts) {
        if (!runUntil([] { return GameMain::isRun; }, 20)) return false;
        // A battle between even parties is decided by its draws and the speed it runs at: the login's
        // speed-up ends now rather than at a frame that depends on how long the replies took, and the
        // draws start from a fixed seed (it outlives the process reset: TearDown gives it back).
        if (PlayerDataSet::max_game_spd_data) PlayerDataSet::max_game_spd_data->end_game_time = 0;
        StageUtil::setSeed(3);
        if (!press(view(Type::pvp), "EnemySelect/EnemySlot/" + slot + "/select")) return false;
        return runUntil(
            [this, starts] {
                return sent(kStart) == starts && GameMain::instance->game_mode == Mode::PVP &&
                       shown(Type::pvp_battle) && shown(Type::battle_title) && GameMain::isRun;
            },
            20);
    }
    static bool backAtTheArena() {
        return runUntil(
            [] {
                return shown(Type::main) && shown(Type::pvp) && !shown(Type::pvp_battle) &&
                       !shown(Type::battle_title) && GameMain::instance->game_mode == Mode::STAGE;
            },
            20);
    }
};

TEST_F(ArenaTest, ACountryIsWonByTapsThenABattleIsGivenUpBothBackToTheArenaOverTheStory) {
    ASSERT_NO_FATAL_FAILURE(enterArena());
    ASSERT_TRUE(challenge("Enemy6_korea", 1));
    EXPECT_EQ(lastField(kStart, "target_slot"), "Korea");
    EXPECT_FALSE(shown(Type::main));
    auto* b = view(Type::pvp_battle);
    EXPECT_EQ(textOf(b, "PvPBattle/Deck_right/Frame_name/text"), "Rival of Korea");

    // The engine fights to the 90 s limit or a side's fall; the end goes out with the result.
    ASSERT_TRUE(runUntil([this] { return sent(kEnd) == 1 && platform::Http::inFlight() == 0; }, 120));
    ASSERT_EQ(lastField(kEnd, "is_win"), "True") << "the mirror party holds to the limit";
    EXPECT_FALSE(runUntil([] { return shown(Type::pvp_win); }, 0.85)) << "a second after the end reply";
    ASSERT_TRUE(runUntil([] { return shown(Type::pvp_win); }, 0.5));
    EXPECT_EQ(textOf(view(Type::pvp_win), "Win/Frame_result/text_point"),
              "1030 pts <color=\"#15B4E8\">(+30)</color>");

    ASSERT_TRUE(press(view(Type::pvp_win), "Win/Btn_ok"));
    ASSERT_TRUE(backAtTheArena());
    EXPECT_FALSE(shown(Type::pvp_win));
    EXPECT_TRUE(isShown(view(Type::pvp), "EnemySelect/EnemySlot/Enemy6_korea/off")) << "cleared";
    EXPECT_TRUE(isShown(view(Type::pvp), "EnemySelect/EnemySlot/Enemy3_spain/select"));
    EXPECT_EQ(GameMain::backupStage, 0);
    EXPECT_TRUE(runUntil([] { return GameMain::isRun; }, 20)) << "the story runs again";

    // Given up from the title bar: a loss reported, no popup.
    ASSERT_TRUE(challenge("Enemy3_spain", 2));
    ASSERT_TRUE(press(view(Type::battle_title), "Bar/Btn_Back"));
    ASSERT_TRUE(runUntil([] { return shown(Type::yes_no_popup); }, 2));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(runUntil([this] { return sent(kEnd) == 2; }, 5));
    EXPECT_EQ(lastField(kEnd, "is_win"), "False");
    ASSERT_TRUE(backAtTheArena());
    EXPECT_FALSE(runUntil([] { return shown(Type::pvp_lose) || shown(Type::pvp_win); }, 3));
    EXPECT_TRUE(isShown(view(Type::pvp), "EnemySelect/EnemySlot/Enemy3_spain/select")) << "still open";
    EXPECT_EQ(ArenaDataSet::battle_id, 0);
}

}  // namespace
}  // namespace game::arena_test
