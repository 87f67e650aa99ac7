// The battle engine's registrations, checked together at start-up.
#include "battle/BattleRegistrations.h"

#include "battle/replay/ContentBattleMain.h"
#include "battle/stage/StageDmonObject.h"
#include "battle/ui/BattleResultUI.h"
#include "battle/units/BattleUnitManager.h"
#include "shell/start/SceneSteps.h"

namespace game {

// Runs the registration checks of the battle modes, result pages, replay managers and stage
// objects in that order and joins their errors into one list, which is empty when none reports
// any. A scene step added during static initialisation calls it as well.
std::vector<std::string> BattleRegistrations::check() {
    std::vector<std::string> errors;
    for (auto* list : {BattleUnitManager::checkModes, BattleResultUI::checkPages, ContentBattleMain::checkManagers,
                       StageDmonObject::checkLooks})
        for (std::string& error : list()) errors.push_back(std::move(error));
    return errors;
}

namespace {
// The step drops the returned list, so on this path errors show only in the log.
const bool kBattleRegistrationsScene = SceneSteps::add("BattleRegistrations.check", [] { BattleRegistrations::check(); });
}  // namespace

}  // namespace game
