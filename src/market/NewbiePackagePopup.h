// The newcomer package offer popup, opened by the world map while the market holds an offer; it only closes.
#pragma once

#include "shell/ui/ClosePopup.h"

namespace game {

class NewbiePackagePopup : public ClosePopup<UI::Type::newbie_package> {};

}  // namespace game
