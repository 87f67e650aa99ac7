// The limited dungeon's rules popup: nine fixed texts and the darkened background that closes it.
//
// layout "LimitedDungeon/UI-PopUp-LimitedDungeonInfo", elements (each logged when missing):
// Tooltip/PopUP/Frame/Rule/Title/Text, Rule/Desc/Text, "Text (1)" ... "Text (3)", Guide/Title/Text,
// Guide/Desc/Text, "Text (1)", "Text (2)" (texts), dim (button).
#pragma once

#include <array>
#include <utility>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class LimitedDungeonInfoPopup : public UI {
  public:
    // ruleTitleText, ruleDescText1..4, guideTitleText, guideDescText1..3, in that order.
    std::array<platform::ui::Text*, 9> texts{};
    bool onInit = false;

    // The nine texts' paths below Tooltip/PopUP/Frame with their keys.
    static const std::array<std::pair<const char*, const char*>, 9>& textKeys();

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    void init();
    void initLocale();
    void onClickCloseBtn();

  private:
    PopupButton closeBtn;
};

}  // namespace game
