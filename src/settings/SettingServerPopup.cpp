// The settings' server popup's registration.
#include "settings/SettingServerPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kSettingServerPopupRegistered = UIRegistry::add<SettingServerPopup>("SettingServerPopup");

}  // namespace
}  // namespace game
