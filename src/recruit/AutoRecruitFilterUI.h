// The grade picker of the auto refresh (3, 4 or 5 stars); confirming turns the auto refresh on.
//
// layout elements of "Recruit/UI-PopUp-Recruit_Filter" (all required): Popup/Title, Popup/Desc (texts);
// Popup/Toggles/toggle_3, toggle_4, toggle_5 (toggles of one group) each with Text; Popup/btn_cancel,
// Popup/btn_confirm (buttons) with Text
#pragma once

#include <array>

#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class AutoRecruitFilterUI : public UI {
  public:
    int autoRecruitGrade = 0;
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void onClickCancel();
    void onClickConfirm();

  private:
    void init();
    void initLocale();

    platform::ui::Text *title_ = nullptr, *desc_ = nullptr, *cancelText_ = nullptr, *confirmText_ = nullptr;
    std::array<platform::ui::Toggle*, 3> toggles_{};  // 3, 4 and 5 stars
    std::array<int, 3> listeners_{-1, -1, -1};
    PopupButton cancel_, confirm_;
};

}  // namespace game
