// The locale's name of an equipment record.
#include "equipment/EquipmentModel.h"
#include "shell/locale/Locale.h"

namespace game {

using std::to_string;

// Builds the locale key of a piece's name from its equipment type and set id, or from the set id
// alone when the type is not in the table.
std::string Locale::getEquipName(const EquipmentModel& equipModel) {
    static const std::pair<const char*, const char*> kParts[] = {
        {"Weapon", "WEAPON_"}, {"Helmet", "HELMET_"},         {"Armor", "ARMOR_"},
        {"Boots", "BOOTS_"},   {"Accessory1", "ACCESSORY1_"}, {"Accessory2", "ACCESSORY2_"}};
    const std::string& type = equipModel.equipment_type;
    for (auto& [name, part] : kParts) {
        if (type != name) continue;
        int number = equipModel.set_id;
        // Accessories have their own numbering: set 2 gives 1, and higher sets give the id less 2,
        // so set 5 gives 3.
        if (type == "Accessory1" || type == "Accessory2")
            number = equipModel.set_id == 2 ? 1 : equipModel.set_id - 2;
        return getRaw("EQUIPMENT_" + std::string(part) + to_string(number));
    }
    return getRaw("EQUIPMENT_" + to_string(equipModel.set_id));
}

}  // namespace game
