// The settings' stat tooltip popup's registration.
#include "settings/SettingStatTooltipPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kSettingStatTooltipPopupRegistered = UIRegistry::add<SettingStatTooltipPopup>("SettingStatTooltipPopup");

}  // namespace
}  // namespace game
