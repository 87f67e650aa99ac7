// The story stage loop of the sample player against the local game server, on the fixed step: the
// offline grant, won stages that pay their flask budget and move on, a lost one that falls back two.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/UnitManager.h"
#include "battle/stage/ResqueJsgObject.h"
#include "battle/ui/GameSpeedUI.h"
#include "battle/units/BattleUnitManager.h"
#include "battle/units/HeroObject.h"
#include "battle/units/UnitObject.h"
#include "core/config/LaunchSettings.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Scene.h"
#include "platform/AssetCatalog.h"
#include "platform/Prefs.h"
#include "shell/assets/PrefabManager.h"
#include "player/PlayerDataSet.h"
#include "player/StoryLogic.h"
#include "shell/game/GameMain.h"
#include "shell/start/StartMain.h"
#include "shell/title/TitleMain.h"
#include "support/LaterStart.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

class StoryLoopTest : public testing::Test {
  protected:
    testing_support::TestServer server;

    // Frame-time bounds are generous and leave out the frames spent waiting for a reply (see
    // testing_support::runUntil), so a loaded machine only makes the test slower.
    static bool runUntil(const std::function<bool()>& pred, double frameSeconds) {
        return testing_support::runUntil(pred, frameSeconds, 120);
    }

    // A later start of the sample player on this device: the agreement is given and the player chosen,
    // so touch to start goes straight to the login and the game scene.
    void enterGame() {
        ASSERT_TRUE(testing_support::pressTouchToStart(server, 60, 120));
        ASSERT_TRUE(runUntil([] { return GameMain::instance && Scene::isExistGameScene(); }, 60));
    }
};

// The sample player stood at stage 74 when last seen, 500 s before the login; eight minutes away at the
// offline speed of 3.22 stages a minute bring it to 99, the last stage before the boss of 100, which the
// sample deck cannot beat.
TEST_F(StoryLoopTest, AWonStagePaysItsFlaskBudgetAndMovesOnALostOneFallsBackTwoStages) {
    enterGame();
    ASSERT_TRUE(runUntil([] { return GameMain::isRun && GameMain::instance->unitManager; }, 30));
    const auto player = PlayerDataSet::player;
    ASSERT_TRUE(player);
    EXPECT_EQ(StoryLogic::absentGrants, 1);
    ASSERT_EQ(player->stage(), 99);
    const double flaskBefore = static_cast<double>(player->flask());
    // The story stage shows the speed widget; the UI scene handed the drop icons to the sprite set.
    ASSERT_TRUE(GameSpeedUI::get());
    EXPECT_TRUE(GameSpeedUI::get()->gameObject()->activeSelf());
    for (const char* icon : {"ui_icon_flask_piece", "ui_icon_gold", "ui_icon_diamond", "ui_icon_dragon_stone"})
        EXPECT_TRUE(PrefabManager::getSprite(icon)) << icon;

    // Stage 99 is won: its monsters and its portal pay the whole budget, (99 / 25 + 30) x 1.19.
    ASSERT_TRUE(runUntil([] { return UnitManager::stagesCleared + UnitManager::stagesLost > 0; }, 90));
    ASSERT_EQ(UnitManager::stagesCleared, 1);
    EXPECT_NEAR(static_cast<double>(player->flask()) - flaskBefore, 40.4124, 1e-6);
    EXPECT_NEAR(static_cast<double>(UnitManager::flaskGained), 40.4124, 1e-6);
    ASSERT_TRUE(runUntil([&] { return player->stage() == 100 && GameMain::isRun; }, 30));

    // The boss of stage 100 wins well before the stage timer; nothing more is paid and the story goes
    // back to 98.
    const double bossStart = GameMain::abs_time;
    ASSERT_TRUE(runUntil([] { return UnitManager::stagesCleared + UnitManager::stagesLost > 1; }, 90));
    EXPECT_EQ(UnitManager::stagesLost, 1);
    EXPECT_EQ(UnitManager::stagesCleared, 1);
    EXPECT_LT(GameMain::abs_time - bossStart, 60.0) << "lost by falling, not by the timer";
    EXPECT_NEAR(static_cast<double>(player->flask()) - flaskBefore, 40.4124, 1e-6);
    EXPECT_EQ(UnitManager::highestStage, 100);
    // The rescue creature carries the hero off first; the stage two back starts when it has left.
    const auto& bird = *static_cast<const BattleUnitManager&>(*GameMain::instance->unitManager).resqueObj;
    EXPECT_EQ(bird.rescue_step, 1);
    EXPECT_TRUE(bird.gameObject()->activeSelf());
    EXPECT_EQ(player->stage(), 100);
    ASSERT_TRUE(runUntil([&] { return bird.rescue_step == 0; }, 30));
    ASSERT_TRUE(runUntil([&] { return player->stage() == 98 && GameMain::isRun; }, 30));
    EXPECT_EQ(GameMain::cur_stage_idx(), 98);
}

// With the sample tables the hero walks the lane with the guardians and strikes; every guardian walks on
// the ground; a guardian wears the skin of its worn clothes.
TEST_F(StoryLoopTest, TheHeroWalksTheLaneAndStrikesAndTheGuardiansWalkOnTheGround) {
    enterGame();
    ASSERT_TRUE(runUntil([] { return GameMain::isRun && GameMain::instance->unitManager; }, 30));
    auto& units = static_cast<BattleUnitManager&>(*GameMain::instance->unitManager);
    ASSERT_TRUE(units.heroObj);
    const HeroObject& hero = *units.heroObj;
    const float start = hero.pos_x;
    float farthest = 0;
    int guardiansSeen = 0;
    bool allOnTheGround = true;
    std::string sasquatchSkin;
    ASSERT_TRUE(runUntil(
        [&] {
            farthest = std::max(farthest, (hero.pos_x - start) * static_cast<float>(hero.dir));
            for (const UnitObject* u : units.allyParty.unitList) {
                if (!u || u->isHero()) continue;
                ++guardiansSeen;
                if (u->unit_type() == "Sasquatch") sasquatchSkin = u->skin_key;
                allOnTheGround = allOnTheGround && u->moveType == UnitMoveType::Ground;
            }
            // Replies arrive after a varying number of frames, so the guardians may clear the first
            // stage before the hero reaches a monster: watch until a stage has ended and the hero struck.
            return UnitManager::stagesCleared + UnitManager::stagesLost > 0 && UnitManager::heroHits > 0;
        },
        300));
    EXPECT_GT(farthest, 0.5f) << "the hero walked forward";
    EXPECT_GT(UnitManager::heroHits, 0);
    EXPECT_GT(guardiansSeen, 0);
    EXPECT_TRUE(allOnTheGround);
    EXPECT_EQ(sasquatchSkin, "skin_1") << "the sample Sasquatch wears its clothes 101";
}

}  // namespace
}  // namespace game
