// The detail popup of one mail.
//
// layout elements (required): PopUP/Frame/Btn_Yellow, PopUP/Frame/Btn_gray, PopUP/close_icon (buttons);
// PopUP/Frame/Text_title, PopUP/Frame/Text_date, PopUP/Frame/Text_tip (texts); PopUP/Frame/RewardSlot,
// PopUP/Frame/AdSlot (nodes)
#pragma once

#include <memory>

#include "hub/mail/Mail.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class RewardSlot;

class MailDetailUI : public UI {
public:
    std::shared_ptr<Mail> mailInfo;

    static UIParam makeParam(std::shared_ptr<Mail> mail);
    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

private:
    void init();
    void onMailChange(const ObjectArray*);
    bool onInit_ = false;
    PopupButton recv_, delete_, close_;
    platform::ui::Text *title_ = nullptr, *date_ = nullptr, *content_ = nullptr;
    platform::GameObject *rewardSlot_ = nullptr, *adSlot_ = nullptr;
    RewardSlot* reward_ = nullptr;
};

}  // namespace game
