// The popup of a withdrawn account at login: the time left to restore it, a cancel and a restore
// button; a restore reactivates the player, closes the popup and runs the opener's action.
//
// layout elements (all required): Popup/Time/text (text); Popup/btn_no, Popup/btn_ok (buttons)
#pragma once

#include <functional>
#include <memory>

#include "core/time/RemainTimer.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class WithdrawRestorePopup : public UI {
  public:
    using Callback = std::function<void()>;

    platform::ui::Text* txtTime = nullptr;
    std::unique_ptr<RemainTimer> timer;
    Callback cb;
    bool onInit = false;

    // Key "cb": run after a restore.
    static UIParam makeParam(Callback cb);

    // Counts down to GameLogin::deactivatedPlayer's deactivation_at_tick; "cb" replaces the kept action
    // only when the parameters carry one.
    void build(const UIParam& param) override;
    void onDestroy() override;

    void init();
    // Shows the time left.
    void onTick();
    // Closes the popup; the title stays where it is.
    void onClickCancel();
    // "player/ActivatePlayer"; on success closes the popup and runs cb.
    void onClickRestore();

  private:
    int64_t endTime() const;
    PopupButton no_, ok_;
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
