// What the title and the game scene take of the headquarters: a new account's first miner, and the
// headquarters' scene under the game scene's root.
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/scene/CommandCenterManager.h"
#include "shell/game/GameMainLinks.h"
#include "shell/start/SceneSteps.h"

namespace game {
namespace {

const bool kCommandCenterScene =
    SceneSteps::add("CommandCenterDataSet.unlockFirstMiner", [] { CommandCenterDataSet::unlockFirstMiner(); }) &&
    GameMainLinks::sceneParts.provide([](platform::GameObject& root) { CommandCenterManager::create(root); });

}  // namespace
}  // namespace game
