// The detail popup of the equipment store's guide; it only closes.
#pragma once

#include "shell/ui/ClosePopup.h"

namespace game {

class EquipmentShopGuideDetailUI : public ClosePopup<UI::Type::equip_shop_guide_detail> {};

}  // namespace game
