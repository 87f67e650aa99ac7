// The guild war's replay manager, registered with the content-battle root: made on "ForcefightBattle",
// active while the war's state runs.
#include "battle/replay/ContentBattleMain.h"
#include "guildwar/ForcefightBattleManager.h"

namespace game {
namespace {

const bool kWarBattleManager = ContentBattleMain::addManager(
    "FORCE_FIGHT", {"ForcefightBattle",
                    [](ContentBattleMain& root, platform::GameObject& obj) {
                        root.forcefightObj = &obj;
                        root.forcefight = obj.getComponent<ForcefightBattleManager>();
                        if (!root.forcefight) root.forcefight = obj.addComponent<ForcefightBattleManager>();
                        root.forcefight->init();
                    },
                    [](ContentBattleMain& root) {
                        if (root.forcefightObj) root.forcefightObj->setActive(true);
                    },
                    [](ContentBattleMain& root) {
                        // A replay under way stops with its hidden manager.
                        if (root.forcefight) root.forcefight->stopBattle();
                        if (root.forcefightObj) root.forcefightObj->setActive(false);
                    }});

}  // namespace
}  // namespace game
