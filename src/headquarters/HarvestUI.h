// The vault popup: ready boxes and capacity, the gold of one box, the countdown to the next box, and
// the harvest of one box or of all of them. The gold of a harvest is added on the device.
//
// layout elements (all required): PopUp/text_subject, PopUp/frame_inner/title_frame/Text,
// PopUp/frame_inner/gold_amount/Text, PopUp/frame_inner/Text_Boxcount, PopUp/text_content, PopUp/Text_time
// (texts); PopUp/close_icon, PopUp/btn/btn_open, PopUp/btn_All/btn_ReceiveAll (buttons) with their
// text_subject (texts); PopUp/SafeBoxOPEN_VFX (animator); PopUp/btn/Tutorial (node) with frame (button)
#pragma once

#include <memory>

#include "core/time/RemainTimer.h"
#include "platform/Effects.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class HarvestUI : public UI {
  public:
    bool onInit = false;
    std::unique_ptr<RemainTimer> harvestTimer;

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void init();
    void initLocale();
    void buildTimeText();
    void setTimer();
    void onClickExit();
    void onClickHarvest();
    void OnClickHarvestAll();
    // Continuation of both harvests: harvestCount boxes of gold at the workforce of now.
    void afterHarvest(int harvestCount);
    void timerDone();
    void onClickTutorialBtn();
    // Waits a frame, then shows the tutorial highlight under parent.
    platform::Routine TutorialAni8_Vault(platform::GameObject* parent);

    platform::GameObject* tutorialObject() const { return tutorialObj.get(); }

  private:
    void buildCountText();
    // False (toast shown) when no box is ready.
    bool checkReady();

    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* earnTitleText = nullptr;
    platform::ui::Text* goldText = nullptr;
    platform::ui::Text* countText = nullptr;
    platform::ui::Text* guideText = nullptr;
    platform::ui::Text* timerText = nullptr;
    platform::ui::Text* harvestBtnText = nullptr;
    platform::ui::Text* _harvestAllBtnText = nullptr;
    platform::Animator* harvestAnim = nullptr;
    std::shared_ptr<platform::GameObject> tutorialObj;
    PopupButton exitBtn;
    PopupButton harvestBtn;
    PopupButton _harvestAllBtn;
    PopupButton tutorialBtn;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
