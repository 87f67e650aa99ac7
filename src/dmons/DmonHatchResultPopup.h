// The hatch result: the dmon that came out, new or turned into fragments; the stamp card after a stamped
// purchase.
//
// layout elements (required): the root's animator (its first clip the opening); dim, Popup/btn_ok (buttons)
// with Popup/btn_ok/Text; Popup/Title/Text, Popup/Name (texts); Popup/NewIcon (node); Popup/DNA with
// Description and Label (texts); Popup/DemonIdle (the idle picture's node)
#pragma once

#include "platform/Effects.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class DmonIdle;

class DmonHatchResultPopup : public UI {
  public:
    // {"is_ad": the purchase's stamp flag}.
    static UIParam makeParam(bool isAd);

    bool isAd = false;
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;
    // Once the opening has played: unlocks the back key, closes, and after a stamped purchase opens the
    // stamp card with its earning.
    void onClickConfirm();
    platform::Animator* animator() const { return animator_; }

  private:
    void init();
    void buildInfo();
    PopupButton dim_, ok_;
    platform::ui::Text *title_ = nullptr, *name_ = nullptr, *okText_ = nullptr, *dnaText_ = nullptr,
                       *dnaLabel_ = nullptr;
    platform::GameObject *newIcon_ = nullptr, *dna_ = nullptr;
    DmonIdle* idle_ = nullptr;
    platform::Animator* animator_ = nullptr;
};

}  // namespace game
