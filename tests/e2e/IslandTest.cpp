// The treasure island from the world map of the whole client against the local game server, on the fixed
// step: the page, the fade into the island mode, the island scene with its waiting party, and the back
// key to the stage loop, the main screen and the world map.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "EtcActions.h"
#include "GameServer.h"
#include "battle/replay/ContentBattleMain.h"
#include "battle/replay/ContentBattleUnitObject.h"
#include "battle/units/UnitObject.h"
#include "core/config/LaunchSettings.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Scene.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "island/CreedBattleManager.h"
#include "island/PirateDataSet.h"
#include "platform/AssetCatalog.h"
#include "platform/Effects.h"
#include "platform/Prefs.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/start/StartMain.h"
#include "shell/title/TitleMain.h"
#include "shell/ui/UIManager.h"
#include "support/LaterStart.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using Mode = GameMain::GAME_MODE;
using Type = UI::Type;
using Names = std::vector<std::string>;

class IslandTest : public testing::Test {
  protected:
    testing_support::TestServer server;

    static bool runUntil(const std::function<bool()>& pred, double frameSeconds) {
        return testing_support::runUntil(pred, frameSeconds, 120);
    }
    static bool shown(Type t) { return testing_support::screenShown(t); }
    static platform::GameObject* view(Type t) { return testing_support::screenView(t); }

    // A later start of the sample player with the island open (hero level 40): the agreement is given
    // and the player chosen, so touch to start goes straight to the login and the stage loop.
    void enterGame() {
        server.server().setHandler("auth/Login", [this](const server::Fields&) {
            return server::loginReply(server.server(), "auth/Login.island.json");
        });
        ASSERT_TRUE(testing_support::pressTouchToStart(server, 60, 120));
        ASSERT_TRUE(runUntil(
            [] {
                return GameMain::instance && Scene::isExistGameScene() && GameMain::isRun &&
                       GameMain::currentState == Mode::STAGE && shown(Type::main);
            },
            60));
    }
    // Closes whatever popups and overlays the start left open (attendance, tutorials), which would take
    // the presses and the back key.
    static void closePopups() {
        for (UILayer layer :
             {UILayer::direction_popup, UILayer::system_popup, UILayer::review_popup, UILayer::popup6,
              UILayer::popup5, UILayer::popup4, UILayer::popup3, UILayer::popup2, UILayer::popup})
            while (UIManager::openedOn(layer)) UIManager::unload(layer);
    }
    void openWorldMap() {
        closePopups();
        ASSERT_TRUE(testing_support::clickToggle(view(Type::main), "Category/tab_worldmap"));
        ASSERT_TRUE(runUntil([] { return shown(Type::worldmap); }, 10));
    }
    static CreedBattleManager* creed() {
        return ContentBattleMain::instance ? ContentBattleMain::instance->creedBattle : nullptr;
    }
};

TEST_F(IslandTest, TheIslandButtonFadesIntoTheIslandWithTheWaitingPartyAndTheBackKeyLeavesIt) {
    enterGame();
    ASSERT_EQ(PlayerDataSet::player->level, 40);
    ASSERT_EQ(PirateDataSet::firstPartyList.size(), 0u) << "filled by the page, not the login";
    openWorldMap();

    ASSERT_TRUE(testing_support::press(view(Type::worldmap), "TreasureIsland/icon"));
    EXPECT_FALSE(GameMain::isRun) << "the run stops before the request";
    ASSERT_TRUE(runUntil([this] { return !server.receivedFor("pirate/PiratePage").empty(); }, 5));
    ASSERT_TRUE(runUntil([] { return PirateDataSet::pirateData.is_object(); }, 5));
    EXPECT_EQ(GameMain::currentState, Mode::STAGE) << "the mode changes behind the fade";
    ASSERT_TRUE(runUntil([] { return GameMain::currentState == Mode::CREED; }, 5));

    // Both island decks of the sample player.
    Names first, second;
    for (auto& g : PirateDataSet::firstPartyList) first.push_back(g->guardian_type);
    for (auto& g : PirateDataSet::secondPartyList) second.push_back(g->guardian_type);
    EXPECT_EQ(first, (Names{"Sasquatch", "Fatality", "Mars"}));
    EXPECT_EQ(second, (Names{"Goblet"}));

    CreedBattleManager* island = creed();
    ASSERT_NE(island, nullptr);
    ASSERT_NE(island->scene, nullptr) << "the island scene's layout is loaded with the stage layouts";
    EXPECT_TRUE(island->scene->activeInHierarchy());
    ASSERT_EQ(island->shipFoamList.size(), 2u);
    EXPECT_TRUE(island->shipFoamList[0]->isPlaying() && island->shipFoamList[1]->isPlaying());
    EXPECT_TRUE(island->wind && island->wind->isPlaying());
    EXPECT_TRUE(shown(Type::creed));
    EXPECT_TRUE(shown(Type::creed_main));

    platform::GameObject* ship = island->playerShip->gameObject();
    EXPECT_EQ(ship->position, (platform::Vec3{0, 0, 0}));
    EXPECT_TRUE(ship->activeInHierarchy());
    EXPECT_FALSE(island->enemyShip->gameObject()->activeSelf());
    const Names waiting = island->playerGTypeList;
    EXPECT_TRUE(waiting == first || waiting == second) << testing::PrintToString(waiting);
    ASSERT_EQ(island->playerParty.unitList.size(), waiting.size());
    for (UnitObject* u : island->playerParty.unitList) {
        auto* unit = dynamic_cast<ContentBattleUnitObject*>(u);
        ASSERT_TRUE(unit && unit->gameObject());
        EXPECT_EQ(unit->gameObject()->parent(), ship);
        EXPECT_TRUE(unit->gameObject()->activeInHierarchy());
        auto model = GuardianDataSet::getGuardianModel(unit->unit_type());
        ASSERT_TRUE(model);
        const float stop = 2.36f - model->attack_range / 2;
        EXPECT_NEAR(unit->maxMovePos, stop, 0.2f + 1e-5f) << unit->unit_type();
    }

    // The back key leaves the island for the stage loop.
    closePopups();
    UIManager::onPressBackButon();
    EXPECT_EQ(GameMain::currentState, Mode::STAGE);
    EXPECT_FALSE(shown(Type::creed));
    EXPECT_FALSE(shown(Type::creed_main));
    EXPECT_TRUE(shown(Type::main));
    EXPECT_FALSE(ContentBattleMain::instance->creedBattleObj->activeSelf());
    ASSERT_TRUE(runUntil([] { return shown(Type::worldmap); }, 10))
        << "the map opens once the quest flags are back";
    EXPECT_TRUE(runUntil([] { return GameMain::isRun; }, 10)) << "the stage loop runs again";
}

}  // namespace
}  // namespace game
