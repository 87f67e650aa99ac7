// The settings' guardian catalogue popup's registration.
#include "settings/SettingCataloguePopup.h"

#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

const bool kSettingCataloguePopupRegistered = UIRegistry::add<SettingCataloguePopup>("SettingCataloguePopup");

}  // namespace
}  // namespace game
