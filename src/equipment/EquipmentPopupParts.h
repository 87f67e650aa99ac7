// What the equipment's detail, reset and transcendence popups share: the piece they open on and the
// texts they write.
#pragma once

#include <memory>
#include <string>

#include "equipment/EquipmentModel.h"
#include "platform/ui/Text.h"
#include "shell/ui/UI.h"

namespace game {

// The parameters of a popup opened on a piece ("equip").
UIParam equipmentPopupParam(std::shared_ptr<Equipment> equip);

// The held piece of the same name as the parameters' "equip"; the given piece itself when none is
// held, none without one.
std::shared_ptr<Equipment> heldOrGivenEquipment(const UIParam& param);

// Sets the text's font by the language, then its text; nothing without a text.
void writeEquipmentText(platform::ui::Text* text, const std::string& value);

}  // namespace game
