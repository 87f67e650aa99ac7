// The clothes agency popup: a frame with the Closet, Making and Compose tabs, each a panel of its layout;
// it always opens on the Closet tab.
//
// layout elements (required): PopUP/Title (text), PopUP/Tab/Closet, PopUP/Tab/Making, PopUP/Tab/Compose
// (toggles of one group, each with Text), PopUP/close_icon, dim (buttons), PopUP/frame/Closet,
// PopUP/frame/Making, PopUP/frame/Compose (panels)
#pragma once

#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

class HueAgencyClosetPanel;
class HueAgencyComposePanel;
class HueAgencyMakingPanel;

class HueAgencyPopup : public UI {
  public:
    // Once: also called by the title while it loads.
    void init();
    void build(const UIParam& param) override;
    void afterActivate() override;
    void reloadLocale() override;
    void onDestroy() override;
    void initLocale();
    void onClickCloseBtn();
    void onClosetToggle(bool isOn);
    void onMakingToggle(bool isOn);
    void onComposeToggle(bool isOn);

    HueAgencyClosetPanel* _closetPanel = nullptr;
    HueAgencyMakingPanel* _makingPanel = nullptr;
    HueAgencyComposePanel* _composePanel = nullptr;
    platform::ui::Toggle *_closetToggle = nullptr, *_makingToggle = nullptr, *_composeToggle = nullptr;

  private:
    platform::ui::Text *_titleText = nullptr, *_closetToggleText = nullptr, *_makingToggleText = nullptr,
                       *_composeToggleText = nullptr;
    PopupButton _closeBtn, _dimBtn;
    int _closetListener = 0, _makingListener = 0, _composeListener = 0;
    bool _onInit = false;
};

}  // namespace game
