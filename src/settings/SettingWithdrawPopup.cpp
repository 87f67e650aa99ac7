// The settings' withdrawal popup's registration.
#include "settings/SettingWithdrawPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kRegistered = UIRegistry::add<SettingWithdrawPopup>("SettingWithdrawPopup");

}  // namespace
}  // namespace game
