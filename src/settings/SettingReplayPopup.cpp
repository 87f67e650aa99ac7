// The settings' replay popup's registration.
#include "settings/SettingReplayPopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kSettingReplayPopupRegistered = UIRegistry::add<SettingReplayPopup>("SettingReplayPopup");

}  // namespace
}  // namespace game
