// Names of the guide-quest conditions.
#include "player/GuideQuestModel.h"

namespace game {

const char* guideQuestTypeName(GuideQuestType type) {
    static const char* const kNames[] = {
        "miner_level", "guardian_level", "hero_level", "harvest", "recruit_refresh", "stage_deploy",
        "research_level", "guardian_count", "rebirth_count", "guardian_reinforce", "dungeon_deploy",
        "dungeon_start", "daily_quest", "equipment_refresh", "equipment_buy", "equipment_equip",
        "arena_deploy", "arena_start", "dungeon_level", "equipment_reinforce", "tower_deploy",
        "tower_start", "tower_floor", "guild_join", "guildboss_start", "play_time", "story_stage1",
        "story_stage2", "none"};
    auto i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(std::size(kNames))) return "none";
    return kNames[i];
}

}  // namespace game
