// The settings' guardian catalogue popup (screen "setting_catalogue"): a screen of its own row, opened and
// closed through the screen manager.
//
// layout elements: none bound
#pragma once

#include "shell/ui/UI.h"

namespace game {

class SettingCataloguePopup : public UI {};

}  // namespace game
