// The locale's text of a guide quest record.
#include <cctype>

#include "player/GuideQuestModel.h"
#include "shell/locale/Locale.h"

namespace game {

using std::to_string;

// Builds the locale key from the condition's name, so miner_level reads GUIDE_QUEST_MINER_LEVEL,
// and returns its text. Three conditions also put a name for their sub-condition into the text,
// taken from the functions registered in GuideQuestConditions.
std::string Locale::getGuideQuestText(const GuideQuestModel& qModel) {
    std::string key = "GUIDE_QUEST_";
    for (const char* c = guideQuestTypeName(qModel.condition); *c; ++c)
        key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*c))));
    const std::string& sub = qModel.sub_condition;
    std::string param;
    switch (qModel.condition) {
        case GuideQuestType::miner_level:
        case GuideQuestType::research_level:
        case GuideQuestType::daily_quest: {
            // The content that counts the condition names its sub-condition.
            const auto* fns = GuideQuestConditions::find(qModel.condition);
            // Without a registered textParam the raw sub-condition is shown.
            param = fns && fns->textParam ? fns->textParam(sub) : sub;
            break;
        }
        default:
            return get(key);
    }
    // A key that yields no value gives an empty text.
    return getValue(key, std::vector<std::string>{param}).value_or("");
}

}  // namespace game
