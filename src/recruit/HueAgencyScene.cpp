// What the title runs of the agency: its popup made ready before the game starts.
#include "recruit/HueAgencyPopup.h"
#include "shell/start/SceneSteps.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

const bool kHueAgencyScene = SceneSteps::add("HueAgencyPopup.init", [] {
    if (auto* hueAgency = dynamic_cast<HueAgencyPopup*>(UIManager::getUI(UI::Type::hue_agency))) hueAgency->init();
});

}  // namespace
}  // namespace game
