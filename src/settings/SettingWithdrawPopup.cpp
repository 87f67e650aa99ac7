// The settings' withdrawal popup's registration.
#include "settings/SettingWithdrawPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kSettingWithdrawPopupRegistered = UIRegistry::add<SettingWithdrawPopup>("SettingWithdrawPopup");

}  // namespace
}  // namespace game
