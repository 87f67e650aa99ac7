// A guide-quest row and the enumeration of guide-quest conditions.
#pragma once

#include <cstdint>
#include <string>

#include "core/foundation/Bean.h"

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

struct GuideQuestModel : public Bean {
    GuideQuestModel();

    int32_t id = 0;
    GuideQuestType condition = GuideQuestType::none;  // "none" for a name not in the list
    // A miner worker type for miner_level, a research type for research_level, a quest id for daily_quest.
    std::string sub_condition;
    int32_t value = 0;   // the goal count
    std::string reward;  // a reward data code

    // The registered fields, then condition by its name.
    void setdata(const platform::json::Value& json) override;
};

}  // namespace game
