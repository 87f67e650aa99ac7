// The rebirth confirmation: the question, the gains, and the callback run on confirmation.
//
// layout elements (required): PopUp/dim (button, the dimmed background), PopUp/txt_content,
// PopUp/txt_gem, PopUp/txt_welfare (texts), PopUp/btn_ok and PopUp/btn_no (buttons) each with Text.
#pragma once

#include <string>

#include "core/foundation/BigDouble.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class HeroRebirthAskPopup : public UI {
  public:
    // Keys "content_text", "dragon_gem", "welfare_point", "confirm_cb", "confirm_param".
    static UIParam makeParam(const std::string& contentText, const BigDouble& dragonGem, const BigDouble& welfarePoint,
                             UICallback confirmCb, UICallbackParam confirmParam);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    // Runs the callback (if any) with its array, then closes.
    void onClickConfirm();
    void onClickCancel();

    UICallback confirmCb;
    UICallbackParam confirmParam;

  private:
    void init();
    void initLocale();
    bool onInit_ = false;
    platform::ui::Text *content_ = nullptr, *gem_ = nullptr, *welfare_ = nullptr, *ok_ = nullptr, *no_ = nullptr;
    PopupButton okBtn_, noBtn_, dimBtn_;
};

}  // namespace game
