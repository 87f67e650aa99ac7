// A guide-quest row and the enumeration of guide-quest conditions.
#pragma once

#include <string>

namespace game {

enum class GuideQuestType {
    miner_level, guardian_level, hero_level, harvest, recruit_refresh, stage_deploy, research_level,
    guardian_count, rebirth_count, guardian_reinforce, dungeon_deploy, dungeon_start, daily_quest,
    equipment_refresh, equipment_buy, equipment_equip, arena_deploy, arena_start, dungeon_level,
    equipment_reinforce, tower_deploy, tower_start, tower_floor, guild_join, guildboss_start, play_time,
    story_stage1, story_stage2, none
};

// The value's name as written above ("miner_level"); "none" for a value outside the list.
const char* guideQuestTypeName(GuideQuestType type);

struct GuideQuestModel {
    GuideQuestType condition = GuideQuestType::none;
    // A miner worker type for miner_level, a research type for research_level, free for daily_quest.
    std::string sub_condition;
};

}  // namespace game
