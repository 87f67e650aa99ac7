// The guide-quest condition the quests count: a daily quest cleared.
#include <charconv>

#include "core/foundation/Log.h"
#include "hub/QuestDataSet.h"
#include "player/GuideQuestModel.h"

namespace game {
namespace {

// 1 once the quest named by the sub-condition is cleared, else 0.
int dailyQuestSeed(const std::string& subCondition) {
    int id = 0;
    const auto [end, ec] =
        std::from_chars(subCondition.data(), subCondition.data() + subCondition.size(), id);
    if (ec != std::errc() || end != subCondition.data() + subCondition.size()) {
        Log::w("StoryDataSet", "daily quest guide quest names no quest id:", subCondition);
        return 0;
    }
    return QuestDataSet::isQuestCleared(id) ? 1 : 0;
}

const bool kHubGuideQuestConditions = GuideQuestConditions::add(
    GuideQuestType::daily_quest,
    {[](const GuideQuestModel& quest) { return dailyQuestSeed(quest.sub_condition); },
     [](const std::string& sub) { return sub; }});

}  // namespace
}  // namespace game
