// The equipment tables and the player's items; storing an item rebuilds its stat source.
#include "equipment/EquipmentDataSet.h"

#include <algorithm>
#include <cctype>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "platform/Reset.h"
#include "shell/assets/ResourceManager.h"
#include "shell/data/ModelControl.h"
#include "stats/StatManager.h"

namespace game {
namespace {

const bool kEquipmentDataSetReset = platform::onReset([] { EquipmentDataSet::reset(); });

template <class M, class K>
auto findIn(const M& dict, const K& key) -> typename M::mapped_type {
    auto it = dict.find(key);
    return it == dict.end() ? typename M::mapped_type{} : it->second;
}

}  // namespace

std::shared_ptr<platform::Sprite> EquipmentModel::icon() const {
    std::string name = "ui_icon_equip_";
    for (unsigned char c : equipment_name) name += static_cast<char>(std::tolower(c));
    return ResourceManager::getSpriteFromAtlas("equip_icon_atlas", name);
}

std::shared_ptr<const EquipmentModel> EquipmentDataSet::getEquipmentModel(const std::string& name) {
    return findIn(equipment_model_dict, name);
}

std::shared_ptr<const EquipmentEffectModel> EquipmentDataSet::getEquipmentEffectModel(
    const std::string& effect_id) {
    return findIn(equipment_effect_model_dict, effect_id);
}

std::shared_ptr<const EquipmentSetModel> EquipmentDataSet::getEquipmentSetModel(int set_id) {
    return findIn(equipment_set_model_dict, set_id);
}

void EquipmentDataSet::setEquipmentData(const platform::Json& json, bool isNew) {
    const platform::Json* list = platform::json::find(json, "equipment_list");
    if (!list || !list->is_array()) return;
    (void)isNew;
    for (const auto& element : *list) {
        if (!element.is_object()) {
            Log::e("EquipmentDataSet", "equipment entry is not an object");
            continue;
        }
        auto item = std::make_shared<Equipment>();
        try {
            item->setEquipmentData(element);
        } catch (const platform::JsonError& e) {
            Log::e("EquipmentDataSet", "equipment entry not read", e.what());
            continue;
        }
        equipmentHighestReinforce = std::max(equipmentHighestReinforce, item->equip_reinforcement);
        equipment_dict[item->equipment_name] = item;
        StatManager::updateEquipment(item);
    }
}

bool EquipmentDataSet::initModel(const platform::Json& json) {
    const platform::Json* set = tableSet(json, "equipment_model_set");
    if (!set) return false;
    auto models = tableList<EquipmentModel>(*set, "equipment_model_list");
    auto effects = tableList<EquipmentEffectModel>(*set, "equipment_effect_model_list");
    auto sets = tableList<EquipmentSetModel>(*set, "equipment_set_model_list");
    equipment_model_dict.clear();
    for (auto& m : models) equipment_model_dict[m->equipment_name] = m;
    equipment_effect_model_dict.clear();
    for (auto& e : effects) equipment_effect_model_dict[e->effect_id] = e;
    equipment_set_model_dict.clear();
    for (auto& s : sets) equipment_set_model_dict[s->set_id] = s;
    return true;
}

void EquipmentDataSet::reset() {
    equipment_model_dict.clear();
    equipment_effect_model_dict.clear();
    equipment_set_model_dict.clear();
    equipment_dict.clear();
    equipmentHighestReinforce = 0;
}

namespace {

// The login hand-over steps this data set receives.
const bool kEquipmentDataSetLoginSteps = GameLogin::addSteps({
    {"EquipmentDataSet.setEquipmentData",
     [](const platform::Json* v) { EquipmentDataSet::setEquipmentData(*v, false); }},
});
const bool kEquipmentDataSetLoader = ModelControl::addLoader("equipment", EquipmentDataSet::initModel);

}  // namespace

}  // namespace game
