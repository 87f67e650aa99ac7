// One row of the mailbox list.
//
// layout elements (required): Slot/btn_GetReward, Slot/btn_Delete, Slot/btn_this (buttons) with texts
// Slot/btn_GetReward/Text, Slot/btn_Delete/Text; Slot/Grid/text/text_name, Slot/Grid/text/text_amount,
// Slot/text_date (texts); Slot/Grid/RewardSlot, Slot/Grid/AdSlot (nodes)
#pragma once

#include <memory>

#include "hub/mail/Mail.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class RewardSlot;

class MailSlot : public UI, public ISlotUI {
public:
    std::shared_ptr<Mail> mailInfo;

    static UIParam makeParam(std::shared_ptr<Mail> mail);
    // Title or content with "%v1" to "%v3" filled from the mail.
    static std::string fill(const std::string& text, const Mail& mail);

    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    void clear() { mailInfo.reset(); }
    void reloadLocale() override;
    void onDestroy() override;

    void onClickThis();
    void onClickRecv();
    // Shared by the row and the detail popup; isRow tracks the advert's analytics event.
    static void recv(const std::shared_ptr<Mail>& mail, bool isRow);
    // Shared by the row and the detail popup: the reward (tickets before their pick) or the advert
    // mark, and the receive button for a mail with a reward or the advert, else the delete button.
    static void buildRewardParts(const Mail& m, platform::GameObject* rewardSlot, RewardSlot* reward,
                                 platform::GameObject* adSlot, platform::ui::Button* recvBtn,
                                 platform::ui::Button* deleteBtn);

private:
    void init();
    bool onInit_ = false;
    PopupButton recv_, delete_, this_;
    platform::ui::Text *recvText_ = nullptr, *deleteText_ = nullptr, *title_ = nullptr, *content_ = nullptr,
                       *date_ = nullptr;
    platform::GameObject *rewardSlot_ = nullptr, *adSlot_ = nullptr;
    RewardSlot* reward_ = nullptr;
};

}  // namespace game
