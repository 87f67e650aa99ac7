// The condition counter.
#include "dungeons/DispatchConditionUI.h"

#include <string>

#include "core/util/ZUtil.h"
#include "platform/ui/Find.h"
#include "shell/locale/Locale.h"

namespace game {

// Maps a condition type to the name of its indicator child, with null for NONE, and drives a
// counter that shows the current count over the needed one. Both data setters store their numbers
// and then call buildConditionText, so mark, text and colour change together. init has to run
// first, because until then the mark and text pointers are null and are skipped without an error.
const char* dispatchIndicatorName(ConditionType type) {
    switch (type) {
        case ConditionType::GROUP_PATCH:
            return "patch";
        case ConditionType::GROUP_PUBLI:
            return "publi";
        case ConditionType::GROUP_CHEAT:
            return "cheat";
        case ConditionType::RANK_1:
            return "intern";
        case ConditionType::RANK_2:
            return "staff";
        case ConditionType::RANK_3:
            return "assistant";
        case ConditionType::RANK_4:
            return "manager";
        case ConditionType::RANK_5:
            return "general";
        case ConditionType::RANK_6:
            return "director";
        case ConditionType::RANK_7:
            return "boss";
        case ConditionType::GRADE_1:
            return "1star";
        case ConditionType::GRADE_2:
            return "2star";
        case ConditionType::GRADE_3:
            return "3star";
        case ConditionType::GRADE_4:
            return "4star";
        case ConditionType::GRADE_5:
            return "5star";
        case ConditionType::GRADE_6:
            return "6star";
        case ConditionType::GRADE_7:
            return "7star";
        case ConditionType::NONE:
            break;
    }
    return nullptr;
}

void DispatchConditionUI::init(ConditionType type) {
    // A second call returns at once, so the first type stays.
    if (onInit_) return;
    conditionType = type;
    onObj_ = platform::ui::requireObject(gameObject(), "on");
    conditionText_ = platform::ui::requireElement<platform::ui::Text>(gameObject(), "text");
    // Must follow the text lookup, because reloadLocale skips a null conditionText_.
    reloadLocale();
    onInit_ = true;
}

void DispatchConditionUI::setBaseData(int max) {
    currentCount = 0;
    maxCount = max;
    buildConditionText();
    gameObject()->setActive(true);
}

void DispatchConditionUI::setCurrentData(int count) {
    currentCount = count;
    buildConditionText();
}

void DispatchConditionUI::buildConditionText() {
    // Equality counts as met: 3/3 lights the mark, while 2/3 turns it off and colours the text
    // FD7474. With a needed count of 0 the condition is met from the start.
    const bool met = currentCount >= maxCount;
    if (onObj_) onObj_->setActive(met);
    if (!conditionText_) return;
    conditionText_->text = std::to_string(currentCount) + "/" + std::to_string(maxCount);
    conditionText_->color = met ? ZUtil::hilightColor : ZUtil::hexToColor("FD7474");
}

void DispatchConditionUI::reloadLocale() {
    if (conditionText_) Locale::setFontByLocale(conditionText_);
}

}  // namespace game
