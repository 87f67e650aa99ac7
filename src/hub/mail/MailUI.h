// The mailbox popup: the mails in the saved order, reads, claims and claim all.
//
// layout elements (required): PopUP/frame/text, PopUP/frame/Text_mail (texts), PopUP/frame/Btn_green (button),
// PopUP/frame/ResourceBar/{Diamond,Dragonston,Gold}/Text (texts), PopUP/frame/frame_Questlist/loop_scroll
// (recycling list), PopUP/frame/Btn_up, PopUP/frame/Btn_down, PopUP/close_icon, PopUP/frame/Tab/Btn_Switch
// (buttons) with PopUP/frame/Tab/Btn_Switch/Text (text), PopUP/frame/Tab/Text_Info (text)
#pragma once

#include <memory>
#include <vector>

#include "hub/mail/MailDataSet.h"
#include "hub/mail/MailSlot.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class MailUI : public UI, public ILoopScroll {
public:
    static constexpr float ARROW_HIDE_TIMER = 3;
    static constexpr const char* SORT_KEY = "mail_sort_type";

    // The saved order: true sorts by sending date, false by remaining time.
    static bool isSortDate();
    static void setSortDate(bool sortDate);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    bool onBack() override;
    void reloadLocale() override;
    void update(double dt) override;
    void onDestroy() override;

    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void buildList(bool isRefresh);
    void onClickSort();
    void onClickRecvAll();
    void exitUI();
    void mailRecvCb(const ObjectArray* param);

private:
    void init();
    void buildResource();
    void setArrows(bool shown);

    bool onInit_ = false;
    RecycleScrollList* list_ = nullptr;
    std::vector<std::shared_ptr<platform::GameObject>> pool_;
    platform::ui::Text *empty_ = nullptr, *desc_ = nullptr, *recvAllText_ = nullptr, *sortText_ = nullptr,
                       *sortTitle_ = nullptr, *diamond_ = nullptr, *gem_ = nullptr, *gold_ = nullptr;
    PopupButton recvAll_, up_, down_, close_, sort_;
    bool prevDragCheck_ = false;
    double arrowHideLeft_ = -1;
};

}  // namespace game
