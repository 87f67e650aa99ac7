// The equipment store's guide popup; it only closes.
#pragma once

#include "shell/ui/ClosePopup.h"

namespace game {

class EquipmentShopGuideUI : public ClosePopup<UI::Type::equipment_shop_guide> {};

}  // namespace game
