// The equipment tables and the player's equipment items.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "equipment/EquipmentModel.h"
#include "platform/Json.h"
#include "stats/Stat.h"

namespace game {

class EquipmentDataSet {
  public:
    static inline std::map<std::string, std::shared_ptr<const EquipmentModel>> equipment_model_dict;
    static inline std::map<std::string, std::shared_ptr<const EquipmentEffectModel>>
        equipment_effect_model_dict;
    static inline std::map<int, std::shared_ptr<const EquipmentSetModel>> equipment_set_model_dict;
    // The player's items by equipment name, in the order first stored.
    static inline OrderedMap<std::string, std::shared_ptr<Equipment>> equipment_dict;
    static inline int equipmentHighestReinforce = 0;

    static std::shared_ptr<const EquipmentModel> getEquipmentModel(const std::string& name);
    static std::shared_ptr<const EquipmentEffectModel> getEquipmentEffectModel(const std::string& effect_id);
    static std::shared_ptr<const EquipmentSetModel> getEquipmentSetModel(int set_id);

    // Reads "equipment_list" into records, stores them by name and rebuilds their stat sources.
    static void setEquipmentData(const platform::Json& json, bool isNew);

    // Loader (false for a set without its object) of the table set "equipment" ("equipment_model_set"):
    // items, effects and sets.
    static bool initModel(const platform::Json& json);
    static void reset();
};

}  // namespace game
