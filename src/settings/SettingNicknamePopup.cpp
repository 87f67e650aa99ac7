// The settings' nickname popup's registration.
#include "settings/SettingNicknamePopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kSettingNicknamePopupRegistered = UIRegistry::add<SettingNicknamePopup>("SettingNicknamePopup");

}  // namespace
}  // namespace game
