// The locale's text of a guide quest record.
#include <cctype>

#include "headquarters/CommandCenterDataSet.h"
#include "player/GuideQuestModel.h"
#include "shell/locale/Locale.h"

namespace game {

using std::to_string;

std::string Locale::getGuideQuestText(const GuideQuestModel& qModel) {
    std::string key = "GUIDE_QUEST_";
    for (const char* c = guideQuestTypeName(qModel.condition); *c; ++c)
        key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
    const std::string& sub = qModel.sub_condition;
    std::string param;
    switch (qModel.condition) {
        case GuideQuestType::miner_level: {
            auto worker = CommandCenterDataSet::getMineWorkerByType(sub);
            param = worker ? getMinerName(worker->index) : sub;
            break;
        }
        case GuideQuestType::research_level: {
            auto research = CommandCenterDataSet::getResearchModel(sub);
            param = research ? getResearchName(research->seq) : sub;
            break;
        }
        case GuideQuestType::daily_quest:
            param = sub;
            break;
        default:
            return get(key);
    }
    return getValue(key, std::vector<std::string>{param}).value_or("");
}

}  // namespace game
