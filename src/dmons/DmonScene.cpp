// What the title runs of the dmons: the dmon dungeon screen made ready before the game starts.
#include "dmons/DmonDungeonUI.h"
#include "shell/start/SceneSteps.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

const bool kDmonScene = SceneSteps::add("DmonDungeonUI.init", [] {
    if (auto* dmonDungeon = dynamic_cast<DmonDungeonUI*>(UIManager::getUI(UI::Type::dmon_dungeon))) {
        dmonDungeon->init();
        dmonDungeon->buildScroll();
    }
});

}  // namespace
}  // namespace game
