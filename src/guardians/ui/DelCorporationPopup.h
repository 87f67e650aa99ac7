// The soul-stone recycling popup (five offered guardians, the chance gauge, free and ad-paid runs),
// its result popup and its help popup.
//
// layout elements of "DelCorp/UI-PopUp-DelCorp" (all required): PopUp/frame/Title/Text, PopUp/frame/text,
// PopUp/frame/frame_Daylimit/text, PopUp/frame/frame_recycle/gauge/text50per (texts);
// PopUp/frame/frame_recycle/gauge/gauge (slider) with Fill Area/Fill (image); PopUp/frame/GridGroup/DelCorpSlot,
// "DelCorpSlot (1)" to "DelCorpSlot (4)" (slots); PopUp/frame/close_icon, Dim, PopUp/frame/frame_recycle/btn_info,
// PopUp/frame/btn_auto, PopUp/frame/btn_yes, PopUp/frame/btn_ad (buttons) with their text (the ad button's
// remain_time and dim); PopUp/frame/frame_recycle (animator with the clip "trashcan_active")
//
// layout elements of "DelCorp/UI-PopUp-DelCorporationResult" (all required): RecruitSuccess/HireSuccess/Text,
// RecruitSuccess/btn_yes (button) with Text, RecruitSuccess/hero (figure), RecruitSuccess/text_name,
// RecruitSuccess/grade (image), RecruitSuccess/text_herogroup, RecruitSuccess/SoulStone with
// soulstone_get/Text
//
// layout elements of "DelCorp/UI-PopUp-DelCorpInfo" (all required): Popup/List_1/Text_subject,
// Popup/List_1/content/1/text to 5/text (texts); dim (button)
#pragma once

#include <array>
#include <memory>

#include "core/time/RemainTimer.h"
#include "guardians/ui/DelCorporationSlot.h"
#include "platform/Effects.h"
#include "platform/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class DelCorporationPopup : public UI {
public:
    static constexpr size_t kSlotCount = 5;
    static constexpr const char* kRunClip = "trashcan_active";

    std::array<DelCorporationSlot*, kSlotCount> delCorpSlotArr{};
    RemainTimer delTimer, delAdvTimer;
    bool onInit = false;

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    bool checkExistFillSlot();
    // The chance of the put-in soul stones, 0 to 50.
    float probability();
    void buildProbability();
    void buildDelTimer();
    void buildBtn();
    void onClickAutoBtn();
    void onClickProcBtn();
    void onClickAdBtn();
    // The first element of param, when present, is the ad flag.
    void onClickProcPopupConfirmBtn(const ObjectArray* param);
    void afterProc(bool stamped);
    void onClickClose();
    void onClickInfo();

private:
    void init();
    void initLocale();
    void requestPage();
    platform::Routine waitRun(bool stamped);
    // Ends the after-run wait: slots reset, everything redrawn, cover lifted, animation off.
    void finishRun();

    platform::ui::Text *title_ = nullptr, *desc_ = nullptr, *chance_ = nullptr, *period_ = nullptr;
    platform::ui::Text *autoText_ = nullptr, *procText_ = nullptr, *adText_ = nullptr;
    platform::ui::Slider* gauge_ = nullptr;
    platform::ui::Image* fill_ = nullptr;
    platform::GameObject *procBtnObj_ = nullptr, *adBtnObj_ = nullptr, *adDim_ = nullptr;
    platform::Animator* runAnim_ = nullptr;
    PopupButton close_, dim_, info_, auto_, proc_, ad_;
    std::shared_ptr<platform::RoutineState> runWait_;
    bool coverShown_ = false;
};

class DelCorporationResultPopup : public UI {
public:
    bool isAd = false;
    bool onInit = false;

    // Key "is_ad".
    static UIParam makeParam(bool isAd);

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    // Closes; after an ad run opens the stamp card.
    void onClickOk();

private:
    void init();
    void initLocale();

    platform::ui::Text *headline_ = nullptr, *okText_ = nullptr, *name_ = nullptr, *group_ = nullptr,
                       *soulStone_ = nullptr;
    platform::ui::Image* grade_ = nullptr;
    platform::GameObject* soulStoneBlock_ = nullptr;
    platform::SkeletonAnimation* model_ = nullptr;
    PopupButton ok_;
};

class DelCorporationInfoPopup : public UI {
public:
    bool onInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

private:
    void init();
    void initLocale();

    std::array<platform::ui::Text*, 6> texts_{};
    PopupButton dim_;
};

}  // namespace game
