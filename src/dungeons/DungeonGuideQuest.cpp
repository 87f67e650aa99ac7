// The guide-quest conditions the dungeon counts: its party and the player's dungeon level.
#include "dungeons/DungeonDataSet.h"
#include "player/GuideQuestModel.h"

namespace game {
namespace {

const bool kDungeonGuideQuestConditions =
    GuideQuestConditions::add(
        GuideQuestType::dungeon_deploy,
        {[](const GuideQuestModel&) { return static_cast<int>(DungeonDataSet::partyList().size()); },
         nullptr}) &&
    GuideQuestConditions::add(
        GuideQuestType::dungeon_level,
        {[](const GuideQuestModel&) {
             return DungeonDataSet::player_dungeon ? DungeonDataSet::player_dungeon->level : 0;
         },
         nullptr});

}  // namespace
}  // namespace game
