// The treasure island's replay manager, registered with the content-battle root: made on "CreedBattle",
// shown with the island's screens and hidden with them.
#include "battle/replay/ContentBattleMain.h"
#include "island/CreedBattleManager.h"
#include "player/HubLinks.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// The constant exists for its initializer, which registers the entry during static initialization.
// The entry holds the object's name and three callbacks: the first stores the object and its
// manager in the root, the second shows the island, the third takes it down and returns to the
// main screen and world map.
const bool kCreedBattleManager = ContentBattleMain::addManager(
    "CREED", {"CreedBattle",
              [](ContentBattleMain& root, platform::GameObject& obj) {
                  root.creedBattleObj = &obj;
                  root.creedBattle = obj.getComponent<CreedBattleManager>();
                  if (!root.creedBattle) root.creedBattle = obj.addComponent<CreedBattleManager>();
                  root.creedBattle->init();
              },
              [](ContentBattleMain& root) {
                  if (root.creedBattle) {
                      // build switches the scene on before buildWait puts a party on the ship.
                      root.creedBattle->build();
                      root.creedBattle->buildWait();
                  }
                  UIManager::load(UI::Type::creed);
                  UIManager::load(UI::Type::creed_main);
              },
              [](ContentBattleMain& root) {
                  // Units leave the ships before the island object is switched off, while their
                  // parent links are still in place.
                  if (root.creedBattle) root.creedBattle->releaseUnits();
                  if (root.creedBattleObj) root.creedBattleObj->setActive(false);
                  UIManager::unload(UI::Type::creed, true);
                  UIManager::unload(UI::Type::creed_main, true);
                  UIManager::load(UI::Type::main);
                  HubLinks::openWorldMap();
              }});

}  // namespace
}  // namespace game
