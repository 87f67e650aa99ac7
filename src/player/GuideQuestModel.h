// A guide-quest row and the enumeration of guide-quest conditions.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// What the contents tell of the guide-quest conditions that count their state: the count a quest
// starts from and, for a condition whose text names its sub-condition, the name shown. Registered
// from a namespace-scope initialiser of the content's own folder, by the condition's name.
class GuideQuestConditions {
public:
    struct Condition {
        std::function<int(const GuideQuestModel& quest)> seed;  // the count a quest starts from (not capped)
        // The name of the sub-condition in the quest's text; empty: the sub-condition as written.
        std::function<std::string(const std::string& sub_condition)> textParam;
    };
    // True, as an initialiser.
    static bool add(GuideQuestType condition, Condition fns);
    // The registered functions of a condition; null for one nobody registered (logged once).
    static const Condition* find(GuideQuestType condition);
    // The conditions whose state a content counts, by name.
    static std::vector<std::string_view> names();
    // The registration errors, each logged: a condition registered twice or not on the list. Run at
    // start-up.
    static std::vector<std::string> check();
};

}  // namespace game
