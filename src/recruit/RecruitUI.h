// The recruit tab: two candidates with their recruit buttons, free refreshes and their countdown, the
// refresh, skip and auto switches, the featured-event banner, the ad recruit and the guide button.
//
// layout elements of "Recruit/UI-Recruit_new" (all required): Ticket/Title, Ticket/text_amount,
// Ticket/text_time (texts); btn_refresh, btn_guide, btn_skip_off, btn_skip_on, btn_auto_on, btn_auto_off
// (buttons); Banner with text_guide, text_names, text_time and guardian1 to guardian3 (figures); Left and
// Right, each with btn_info (button), text_name, grade/1 to 5, group/Patch, group/Publi, group/Cheat,
// btn_special (button) with Text and text_cost, btn_recruit (button) with Text and text_count, failed with
// Text and text_count, success with Text, hero (figure), five_star_effect; btn_ad (button) with dim and Text
#pragma once

#include <array>
#include <string>

#include "core/time/RemainTimer.h"
#include "platform/Skeleton.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class RecruitUI : public UI {
  public:
    static constexpr float kButtonsY = -64, kButtonsBannerY = -174;
    // Seconds after the event's end at which the event is asked again.
    static constexpr int kEventRecheckDelay = 6;

    RemainTimer chargeTimer, eventTimer, advTimer;
    bool onInit = false;

    // Banner x offset of featured place 1 to 3 for 1 to 3 featured guardians.
    static float bannerOffset(int count, int place);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;
    // Stops the free-refresh and event countdowns (the recruit tab was left); the ad countdown goes on.
    void offTimer();

    void buildTicket();
    void buildSkipBtn();
    void buildguardian(int slot);
    void buildTicketTimeText();
    void buildBanner();
    void buildEventTimeText();
    void buildAutoBtn();
    void buildAdBtn();
    void ticketTimerDone();
    void recvTicketCb();
    void eventTimerDone();
    void tickAdvTimer();
    void completeAdvTimer();

    void onClickRecruit(int slot);
    void onClickRecruitSpecial(int slot);
    void onConfirmRecruitSpecial(int slot);
    void onClickInfo(int slot);
    void onClickRefresh();
    void checkTicketAndProc();
    void doRefresh(bool useDia);
    void afterRefresh();
    void recruitCallback(int slot, int type, bool success, bool isNew);
    void afterRewardAd();
    void onClickAd();

  private:
    struct Side {
        platform::ui::Text *name = nullptr, *costText = nullptr, *countText = nullptr, *recruitText = nullptr,
                           *specialText = nullptr, *failedText = nullptr, *failedCount = nullptr,
                           *successText = nullptr;
        std::array<platform::GameObject*, 5> grades{};
        std::array<platform::GameObject*, 3> groups{};  // Patch, Publi, Cheat
        platform::GameObject *special = nullptr, *recruit = nullptr, *failed = nullptr, *success = nullptr,
                             *effect = nullptr;
        platform::SkeletonAnimation* hero = nullptr;
        PopupButton infoBtn, specialBtn, recruitBtn;
    };
    void init();
    void initLocale();
    void bindSide(Side& side, const std::string& path, int slot);
    void applyRecruitBtn(int slot);
    std::string freeChanceText(int slot) const;
    void placeButtons(float y);
    void setAdCountText();

    platform::ui::Text *ticketTitle_ = nullptr, *ticketAmount_ = nullptr, *ticketTime_ = nullptr;
    platform::ui::Text *bannerGuide_ = nullptr, *bannerNames_ = nullptr, *bannerTime_ = nullptr, *adText_ = nullptr;
    platform::GameObject *banner_ = nullptr, *skipOff_ = nullptr, *skipOn_ = nullptr, *autoOn_ = nullptr,
                         *autoOff_ = nullptr, *adDim_ = nullptr;
    std::array<platform::SkeletonAnimation*, 3> bannerFigures_{};
    platform::ui::RectTransform *guideRect_ = nullptr, *adRect_ = nullptr;
    std::array<Side, 2> sides_;
    PopupButton refreshBtn_, guideBtn_, skipOffBtn_, skipOnBtn_, autoOnBtn_, autoOffBtn_, adBtn_;
};

}  // namespace game
