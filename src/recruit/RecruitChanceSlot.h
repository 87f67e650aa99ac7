// One chance row (a name and a chance) of the recruit and clothes chance popups; clothes names are
// coloured by grade.
//
// layout elements (required): Text_grade, Text_EventProbability (texts)
#pragma once

#include <string>

#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}

namespace game {

class RecruitChanceSlot : public UI {
  public:
    platform::ui::Text* nameText = nullptr;
    platform::ui::Text* chanceText = nullptr;

    void init();
    void buildSlot(const std::string& guardianType, float chance);
    // A clothes without a table row gets an empty name and keeps its colour (logged).
    void buildClothesSlot(int clothesId, float chance);
    void reloadLocale() override;

  private:
    bool onInit = false;
};

}  // namespace game
