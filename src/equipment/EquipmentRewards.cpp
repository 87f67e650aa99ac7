// The equipment's member of a grant, the look-ups of its reward kinds and the reward portrait's
// equipment build and the equipment of a selection ticket's pool.
#include "equipment/EquipmentDataSet.h"
#include "player/PickableDataSet.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "player/RewardSlot.h"
#include "shell/locale/Locale.h"

namespace game {

std::vector<std::shared_ptr<const EquipmentModel>> PickableDataSet::getEquipmentList(int32_t poolId) {
    std::vector<std::shared_ptr<const EquipmentModel>> list;
    for (const auto& row : poolOf(pet_dict, poolId))
        list.push_back(EquipmentDataSet::getEquipmentModel(row->equipment_name));
    return list;
}

void RewardSlot::buildEquipSlot(const EquipmentModel& model) {
    if (iconImg) {
        iconImg->sprite = model.icon();
        showPart(iconImg, true);
    }
    if (iconRect) {
        iconRect->rotationZ = model.equipment_type == "Weapon" ? 45.0f : 0.0f;
        iconRect->setSize({MODEL_ICON_SIZE, MODEL_ICON_SIZE});
    }
    buildGrade(model.equipment_grade);
}

namespace {

namespace json = platform::json;

const bool kEquipmentRewardsMembers = RewardResult::addMember(
    "equipment_list",
    {"EquipmentDataSet.setEquipmentData",
     [](const json::Value&, const json::Value& whole) { EquipmentDataSet::setEquipmentData(whole, true); },
     std::nullopt});

// The equipment kinds name a piece by its equipment name.
const bool kEquipmentRewardsLookup = Reward::addLookup(
    "equipment",
    {[](int, const std::string& type) { return EquipmentDataSet::getEquipmentModel(type) != nullptr; },
     [](int, const std::string& type) {
         const auto model = EquipmentDataSet::getEquipmentModel(type);
         return model ? Locale::getEquipName(*model) : std::string();
     },
     [](int, const std::string& type) -> std::shared_ptr<platform::Sprite> {
         const auto model = EquipmentDataSet::getEquipmentModel(type);
         return model ? model->icon() : nullptr;
     }});

// The mail look of the equipment kinds after the pick: the piece's icon and grade.
const bool kEquipmentRewardsSlotBuilder =
    RewardSlot::addBuilder("equipment", [](RewardSlot& slot, const Reward& r) {
        const auto model = EquipmentDataSet::getEquipmentModel(r.equipment_type);
        if (model) slot.buildEquipSlot(*model);
        return model != nullptr;
    });

}  // namespace
}  // namespace game
