// The settings' stat popup's registration.
#include "settings/SettingStatPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kSettingStatPopupRegistered = UIRegistry::add<SettingStatPopup>("SettingStatPopup");

}  // namespace
}  // namespace game
