// The island's screen and its way back to the stage loop.
#include "island/CreedUI.h"

#include "shell/game/GameMain.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kCreedUIRegistered = UIRegistry::add<CreedUI>("CreedUI");

}  // namespace

bool CreedUI::onBack() {
    GameMain* root = GameMain::instance;
    if (!root) return false;
    root->changeState(GameMain::GAME_MODE::STAGE);
    return true;
}

}  // namespace game
