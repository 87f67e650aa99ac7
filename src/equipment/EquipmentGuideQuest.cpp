// The guide-quest condition the equipment counts: the highest reinforcement, counted from 1.
#include "equipment/EquipmentDataSet.h"
#include "player/GuideQuestModel.h"

namespace game {
namespace {

const bool kEquipmentGuideQuestConditions = GuideQuestConditions::add(
    GuideQuestType::equipment_reinforce,
    {[](const GuideQuestModel&) { return EquipmentDataSet::equipmentHighestReinforce + 1; }, nullptr});

}  // namespace
}  // namespace game
