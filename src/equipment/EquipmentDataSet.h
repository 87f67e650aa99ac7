// The equipment catalogue, by equipment name; filled by the equipment tables' loader.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "equipment/EquipmentModel.h"

namespace game {

class EquipmentDataSet {
public:
    static inline std::map<std::string, std::shared_ptr<const EquipmentModel>> equipment_model_dict;

    // The catalogue row of a name; none when there is none.
    static std::shared_ptr<const EquipmentModel> getEquipmentModel(const std::string& equipment_name);

    static void reset();
};

}  // namespace game
