// The condition counter of the preparation and deck popups: the current count over the needed count,
// lit once met.
//
// layout elements (required): on (node, the met mark), text (text)
#pragma once

#include "dungeons/DispatchDataSet.h"
#include "platform/ui/Text.h"
#include "shell/ui/UI.h"

namespace game {

class DispatchConditionUI : public UI {
  public:
    ConditionType conditionType = ConditionType::NONE;
    int currentCount = 0;
    int maxCount = 0;

    // Once: keeps the type and finds the parts.
    void init(ConditionType type);
    // Count 0 over maxCount, shown.
    void setBaseData(int max);
    void setCurrentData(int count);
    void buildConditionText();
    void reloadLocale() override;

    // The text shown, for tests and callers.
    platform::ui::Text* text() const { return conditionText_; }
    platform::GameObject* onMark() const { return onObj_; }

  private:
    bool onInit_ = false;
    platform::GameObject* onObj_ = nullptr;
    platform::ui::Text* conditionText_ = nullptr;
};

// The 17 indicator children of a condition grid, by condition type.
const char* dispatchIndicatorName(ConditionType type);

}  // namespace game
