// The China edition's account change.
#include "settings/SettingChinaChangeAccountPopup.h"

#include "core/foundation/Scene.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kSettingChinaChangeAccountPopupRegistered = UIRegistry::add<SettingChinaChangeAccountPopup>("SettingChinaChangeAccountPopup");

}  // namespace

// Uses no member of this object, so the later calls do not depend on the popup still existing once
// its own unload, the first step, has been requested.
void SettingChinaChangeAccountPopup::afterAlterAccount() {
    UIManager::unload(UI::Type::setting_change_account, false);
    UIManager::unload(UI::Type::setting, false);
    Scene::load(Scene::Type::title);
}

}  // namespace game
