// Names of the guide-quest conditions and the reading of a guide-quest row.
#include "player/GuideQuestModel.h"

#include <iterator>

#include "core/foundation/Log.h"

namespace game {
namespace {

const char* const kNames[] = {
    "miner_level", "guardian_level", "hero_level", "harvest", "recruit_refresh", "stage_deploy",
    "research_level", "guardian_count", "rebirth_count", "guardian_reinforce", "dungeon_deploy",
    "dungeon_start", "daily_quest", "equipment_refresh", "equipment_buy", "equipment_equip",
    "arena_deploy", "arena_start", "dungeon_level", "equipment_reinforce", "tower_deploy",
    "tower_start", "tower_floor", "guild_join", "guildboss_start", "play_time", "story_stage1",
    "story_stage2", "none"};

}  // namespace

const char* guideQuestTypeName(GuideQuestType type) {
    auto i = static_cast<int>(type);
    if (i < 0 || i >= static_cast<int>(std::size(kNames))) return "none";
    return kNames[i];
}

GuideQuestModel::GuideQuestModel() {
    static const bool kInit = Bean::initBean<GuideQuestModel>({{"id", &GuideQuestModel::id},
                                                               {"sub_condition", &GuideQuestModel::sub_condition},
                                                               {"value", &GuideQuestModel::value},
                                                               {"reward", &GuideQuestModel::reward}});
    (void)kInit;
}

void GuideQuestModel::setdata(const platform::json::Value& json) {
    fillPlain(json);
    const std::string name = platform::json::getText(json, "condition").value_or("");
    condition = GuideQuestType::none;
    for (size_t i = 0; i < std::size(kNames); ++i) {
        if (name == kNames[i]) {
            condition = static_cast<GuideQuestType>(i);
            return;
        }
    }
    Log::w("GuideQuestModel", "unknown condition of quest", id, name);
}

}  // namespace game
