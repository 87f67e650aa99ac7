// The detail popup of a market package; it only closes.
#pragma once

#include "shell/ui/ClosePopup.h"

namespace game {

class PackageDetailUI : public ClosePopup<UI::Type::package_detail> {};

}  // namespace game
