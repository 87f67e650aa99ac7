// The guide-quest conditions the arena and the tower count: their parties and the tower's best floor.
#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "player/GuideQuestModel.h"

namespace game {
namespace {

const bool kArenaGuideQuestConditions =
    GuideQuestConditions::add(
        GuideQuestType::arena_deploy,
        {[](const GuideQuestModel&) { return static_cast<int>(ArenaDataSet::partyList().size()); },
         nullptr}) &&
    GuideQuestConditions::add(
        GuideQuestType::tower_deploy,
        {[](const GuideQuestModel&) { return static_cast<int>(TowerDataSet::partyList().size()); },
         nullptr}) &&
    // The record's best floor, else the login's.
    GuideQuestConditions::add(GuideQuestType::tower_floor,
                              {[](const GuideQuestModel&) { return TowerDataSet::bestFloor(); }, nullptr});

}  // namespace
}  // namespace game
