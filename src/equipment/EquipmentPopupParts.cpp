// The equipment popups' shared parts.
#include "equipment/EquipmentPopupParts.h"

#include "equipment/EquipmentDataSet.h"
#include "shell/locale/Locale.h"

namespace game {

// The key "equip" and the exact pointer type must match what heldOrGivenEquipment asks for.
UIParam equipmentPopupParam(std::shared_ptr<Equipment> equip) {
    auto p = std::make_shared<ParamDict>();
    (*p)["equip"] = std::move(equip);
    return p;
}

std::shared_ptr<Equipment> heldOrGivenEquipment(const UIParam& param) {
    const auto given = UI::paramOr<std::shared_ptr<Equipment>>(param, "equip", nullptr);
    // The held record wins over the given one, so a popup opened with a detached copy still works
    // on the player's own piece.
    const auto held = given ? EquipmentDataSet::getEquipment(given->equipment_name) : nullptr;
    return held ? held : given;
}

void writeEquipmentText(platform::ui::Text* text, const std::string& value) {
    if (!text) return;
    Locale::setFontByLocale(text);
    text->text = value;
}

}  // namespace game
