// The rebirth result: the hero's victory and the gains; closing drops the hero screen beneath it.
//
// layout elements (required): PopUp/hero (node, the figure), PopUp/txt_title, PopUp/txt_description,
// PopUp/txt_gain_title, PopUp/txt_gem, PopUp/txt_welfare (texts), PopUp/btn_ok (button) with Text.
#pragma once

#include <string>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class SkeletonAnimation;
}

namespace game {

class RebirthResultUI : public UI {
  public:
    // Keys "earn_text" and "earn_welfare_point_text".
    static UIParam makeParam(const std::string& earnText, const std::string& earnWelfarePointText);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    // As the button; handled.
    bool onBack() override;
    void onDestroy() override;

    // Asks for the store review when due, closes with the whole layer, then shows the opened contents.
    void onClickExit();

    platform::SkeletonAnimation* heroSD = nullptr;

  private:
    void init();
    void initLocale();
    bool onInit_ = false;
    platform::ui::Text *title_ = nullptr, *description_ = nullptr, *gainTitle_ = nullptr, *gem_ = nullptr,
                       *welfare_ = nullptr, *ok_ = nullptr;
    PopupButton okBtn_;
};

}  // namespace game
