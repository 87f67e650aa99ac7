// The detail screen of one owned guardian: the shared detail panels (GuardianDetailPanels) and its growth
// and party actions (reinforcement, resets, promotion, transcendence, join/leave), clothes and tutorial.
//
// layout elements besides the panels' (all required, under PopUp/ unless noted): the skeleton view at
// portrait/background/guardian; portrait/btn_GuardianClothes (button); portrait/reinforce_effect
// (animator); btn/... the action buttons (see init); TranscendenceTutorial at the root with its frame
// button.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/BigDouble.h"
#include "core/time/RemainTimer.h"
#include "guardians/screens/GuardianDetailPanels.h"
#include "platform/Effects.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/TutorialHost.h"

namespace game {

class GuardianDetailUI : public GuardianDetailPanels, public TutorialHost {
  public:
    static constexpr int MULTI_BTN_HIDE_TIMER = 5;
    // From this reinforcement on a reset costs diamonds; the step to it asks first.
    static constexpr int REINFORCE_THRESHOLD = 200;

    int multReinforce1 = 0;
    int multReinforce2 = 0;
    BigDouble multCost1;
    BigDouble multCost2;
    bool multiReinforceBtnAval1 = false;
    bool multiReinforceBtnAval2 = false;
    RemainTimer multiBtnHideTimer;

    // The diamond price of a paid reset; none when the price table lacks it.
    static std::optional<int> reinforceResetCost();

    GuardianDetailUI();

    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;
    bool startTutorialRoutine(const std::string& routine, int stepId) override;

    // Refreshes after a promotion; also while hidden beneath the promotion screen.
    void updateRank();
    // Refreshes the guardian screen's rows, then closes.
    void exitUI() override;

    // Handlers, as the buttons run them.
    void onClickClothesBtn();
    void onClickReinforce();
    void onClickReinforceMult1() { onClickReinforceMult(1); }
    void onClickReinforceMult2() { onClickReinforceMult(2); }
    void onClickReinforceResetFree() { askReinforceReset(false); }
    void onClickeReinforceReset() { askReinforceReset(true); }
    void onConfirmReinforceReset();
    void onClickPromote();
    void onClickTranscend();
    void onClickAdmin();
    void onClickDeploy();
    void afterChangeDeploy(bool isJoin, const std::string& guardianType);
    // The guardian picked to leave a full party: the swap is sent and the screen closes at once.
    void afterSelectExitGuardian(const std::string& exitType);

    // Event-bus listeners.
    void updateTranscendence(const ObjectArray*);
    void updateTransforce(const ObjectArray*);
    void updateReinforce(const ObjectArray*);
    void updateReinforceReset(const ObjectArray*);
    void changePortrait(const ObjectArray* param);

    void multiBtnHideAll();

  protected:
    void openInventionPopup(int slot) override;
    void bindOwn() override;
    void clearOwn() override;
    void fillOwn() override;
    void initLocale() override;

  private:
    struct MultiBtn {
        platform::Animator* animator = nullptr;
        platform::GameObject* buttonObj = nullptr;
        platform::ui::Text* count = nullptr;
        platform::ui::Text* price = nullptr;
        PopupButton button;
    };

    void buildPartyBtn();
    void buildReinforceBtn();
    void buildReinforceResetBtn();
    void initHideTimer();
    void buildMultiOffer();
    void multiBtnUnhide(int n);
    void multiBtnHide(int n);
    void onClickReinforceMult(int n);
    void procReinforceMult(int n);
    void askReinforceReset(bool paid);
    platform::Routine DIM8(int scriptId);

    PopupButton clothes_, reinforce_, admin_, resetFree_, resetPaid_, party_, promote_, transcend_;
    PopupButton tutorialFrames_[4];
    MultiBtn mult_[2];
    platform::Animator* reinforceEffect_ = nullptr;
    platform::Animator* adminAnimator_ = nullptr;
    platform::GameObject *joinIcon_ = nullptr, *quitIcon_ = nullptr;
    platform::GameObject *resetFreeObj_ = nullptr, *resetPaidObj_ = nullptr;
    platform::ui::Text *reinforceCost_ = nullptr, *resetPrice_ = nullptr;
    platform::GameObject* transcendTutorial_ = nullptr;
    std::array<platform::GameObject*, 4> tutorialObjs_{};
};

}  // namespace game
