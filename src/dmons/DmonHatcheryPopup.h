// The hatchery: four eggs for diamonds and the normal egg for a rewarded ad, the skip switch of the hatch
// animation, and the daily limit line of the China edition.
//
// layout elements (required): dim, Popup/btn_close (buttons); Popup/Title/Text, Popup/Cash/Text (texts);
// Popup/Skip/btn_on, Popup/Skip/btn_off (buttons) with Text; Popup/ChinaLimit with Text; Popup/List/<row> for
// the rows Ad, Normal, Patch, Publi, Cheat, each with Name, Description (texts) and btn_buy (button) with
// Text; the paid rows' btn_buy/Price (text); Popup/List/Ad/Dim (node); TutorialObj with btn (button)
#pragma once

#include <array>
#include <memory>
#include <string>

#include "core/time/RemainTimer.h"
#include "dmons/DmonOptionModels.h"
#include "platform/Routine.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/TutorialHost.h"
#include "shell/ui/UI.h"

namespace game {

class DmonHatcheryPopup : public UI, public TutorialHost {
  public:
    static constexpr const char* kSkipKey = "hatch_skip_on";  // 1: open the result without the animation
    // The rows of the list, in order: the ad row, then the paid eggs at positions 0 to 3.
    static constexpr std::array<const char*, 5> kRows{"Ad", "Normal", "Patch", "Publi", "Cheat"};

    std::shared_ptr<const DmonEggModel> eggModel;  // the egg of the purchase under way
    RemainTimer _advTimer;                         // to the ad eggs' refill
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;
    bool startTutorialRoutine(const std::string& routine, int stepId) override;
    // Waits a frame, then lifts the tutorial object.
    platform::Routine DIM_DEFAULT(int scriptId);

    // The ad row: the counter, or the countdown to the refill under its dim cover.
    void buildAdRow();
    void buildChinaLimit();
    // After a purchase reply: the result at once (skipping) or the animation, then the popup's numbers.
    void afterBuyEgg(bool stamped);

    void onClickClose();
    void onClickSkipOn();
    void onClickSkipOff();
    void onClickAd();
    // A paid egg at a position 0 to 3: the confirmation, whose yes sends the purchase.
    void onClickBuy(int position);
    void onClickTutorial();

  private:
    void init();
    void buyEgg(bool isAd);
    std::string adCounterText() const;

    PopupButton dim_, close_, skipOn_, skipOff_, tutorialBtn_;
    std::array<PopupButton, 5> buy_;
    std::array<platform::ui::Text*, 5> names_{}, descriptions_{}, buyTexts_{};
    std::array<platform::ui::Text*, 5> prices_{};
    platform::ui::Text *title_ = nullptr, *cash_ = nullptr, *chinaText_ = nullptr, *skipOnText_ = nullptr,
                       *skipOffText_ = nullptr;
    platform::GameObject *chinaObj_ = nullptr, *adDim_ = nullptr, *tutorialObj_ = nullptr;
};

}  // namespace game
