// Files one invention into one bookmark group or none; confirm sends the choice.
//
// layout elements (required): Frame/Text_Title (text), Frame/Btn/Btn_Refresh and Frame/Btn/Btn_Ok
// (buttons with Text), Frame/Selection/Frame1/GridGroup/Bookmark{Patch,Publi,Cheat,Stage,ForceFight}
// (toggles), dim (button)
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "inventions/Invention.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class InventionBookmarkPopup : public UI {
  public:
    Invention::Bookmark _currentBookmark = Invention::Bookmark::None;  // the choice being edited
    int64_t _inventionId = 0;

    // {"invention_id": id}
    static UIParam makeParam(int64_t inventionId);
    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void buildToggle();
    void onClickResetBtn();
    void onClickConfirmBtn();
    void onClickDimBtn();

  private:
    void init();
    void initLocale();
    void onToggle(Invention::Bookmark group, bool on);

    bool _isInit = false;
    bool building_ = false;
    platform::ui::Text *_titleText = nullptr, *_resetBtnText = nullptr, *_confirmBtnText = nullptr;
    std::map<Invention::Bookmark, platform::ui::Toggle*> _bookmarkToggleDic;
    ToggleListeners hooks_;
    PopupButton _resetBtn, _confirmBtn, _dimBtn;
};

}  // namespace game
