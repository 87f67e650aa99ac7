// The attendance popup: the extra event calendars one page at a time, then the monthly calendar, with
// the countdown to the next attendance; a new opening stamps today's day and shows its reward on the
// last close.
//
// layout elements (all required): DailyBonus/PopUP/frame/Title, Time, Title2, Time2 (panels; Text in
// each, Text1 and Text2 in Time2), DailyBonus/PopUP/frame/Text (text), DailyBonus/PopUP/frame/Tip/Text
// (text), DailyBonus/PopUP/frame/FrameScroll/Scroll View (scroll view with Viewport/Content),
// DailyBonus/PopUP/close_icon (button), dim (button)
// slot layout "daily_bonus_slot": Title/Text, Title/Title_today, Item_effect, Frame_blue/Frame_yellow,
// Frame_blue/Icon_Item (image), Frame_blue/Text, Text, DailyStamp with DailyStamp/Get/Text
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectPool.h"
#include "core/time/RemainTimer.h"
#include "hub/AttendRecords.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

// One day of the calendar.
class DailyBonusSlot : public UI {
public:
    std::shared_ptr<AttendSlotView> attendView;
    bool isDaily = false;  // today's day
    bool isNewOpen = false;
    bool onInit = false;
    // The stamp's animation state: "" (no stamp), "StampAni", "StampClear" or "StampDefault".
    std::string stampState;

    // Keys "attend_slot_view", "is_new_open", "is_daily".
    static UIParam makeParam(std::shared_ptr<AttendSlotView> asv, bool isNewOpen, bool isDaily);

    void build(const UIParam& param) override;
    void reloadLocale() override;

private:
    void init();
    platform::ui::Text* title = nullptr;
    platform::ui::Text* amount = nullptr;
    platform::ui::Text* name = nullptr;
    platform::ui::Text* stampText = nullptr;
    platform::GameObject* titleToday = nullptr;
    platform::GameObject* effect = nullptr;
    platform::GameObject* ticketFrame = nullptr;
    platform::GameObject* stamp = nullptr;
    platform::ui::Image* icon = nullptr;
};

class DailyBonusPopup : public UI {
public:
    RemainTimer basicTimer, eventTimer, eventLimitTimer;
    bool isBasic = false;
    int extraPageIdx = 0;
    bool isNewOpen = true;
    std::vector<DailyBonusSlot*> slotList;
    std::vector<std::shared_ptr<AttendSlotView>> slotViewList;
    std::shared_ptr<ExtraAttendPage> extraPage;
    // Today's day of the page shown; found anew for every page.
    std::shared_ptr<AttendSlotView> dailyAttend;
    // Plays of the opening animation "PopUPAni" (the first opening and every page turn).
    int popupAniPlays = 0;
    bool onInit = false;

    // Key "new_open".
    static UIParam makeParam(bool isNewOpen);

    void build(const UIParam& param) override;
    void afterActivate() override { buildPage(); }
    // The back key does nothing here.
    bool onBack() override { return true; }
    void reloadLocale() override;
    void onDestroy() override;

    void onClickClose();
    void buildPage();
    // Renewal: asks for the attendance page and opens anew as a new opening.
    void renewAttend();

private:
    void init();
    void buildSlots();
    void writeTimes();
    platform::Routine scrollToToday(int row);

    platform::GameObject* titlePanel = nullptr;
    platform::GameObject* timePanel = nullptr;
    platform::GameObject* title2Panel = nullptr;
    platform::GameObject* time2Panel = nullptr;
    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* timeText = nullptr;
    platform::ui::Text* title2Text = nullptr;
    platform::ui::Text* endText = nullptr;
    platform::ui::Text* time2Text = nullptr;
    platform::ui::Text* descText = nullptr;
    platform::ui::Text* tipText = nullptr;
    platform::GameObject* scrollContent = nullptr;
    PopupButton closeBtn, dimBtn;
    std::unique_ptr<ObjectPool<DailyBonusSlot>> slotPool;
};

}  // namespace game
