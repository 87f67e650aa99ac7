// The limited dungeon screen: points, tickets with the refill countdown, up to six entry cards in the
// snapping scroll, the event period, and the rules, point shop and back buttons.
//
// layout "LimitedDungeon/UI-LimitedDungeon", elements (each logged when missing):
// Main/Top/Dungeon_Level/Upper/icon_eventpoint (image), Main/Top/Dungeon_Level/Upper/Text,
// Main/Top/Dungeon_Level/Text_below, Main/Top/Dungeon_Ticket/Text_upper, Text_below (texts),
// Main/Top/Btn_Tip, Main/Top/Btn_Back (buttons), Main/Middle/FrameScroll/Horizontal Scroll Snap with Content,
// Main/Middle/SlotParent with the cards "LimitedDungeonSlot", "LimitedDungeonSlot (1)" ... "(5)",
// Main/Bottom/Text_upper, Text_below (texts), Main/Bottom/Btn_EventReward (button) with icon_indicator.
#pragma once

#include <array>

#include "dungeons/LimitedDungeonDataSet.h"
#include "dungeons/LimitedDungeonSlot.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class LimitedDungeonUI : public UI {
  public:
    platform::ui::Image* pointIconImage = nullptr;
    platform::ui::Text* havePointTitleText = nullptr;
    platform::ui::Text* havePointValueText = nullptr;
    platform::ui::Text* currentTicketText = nullptr;
    platform::ui::Text* ticketTimeText = nullptr;
    platform::GameObject* scroll = nullptr;
    platform::GameObject* scrollSlotParent = nullptr;
    platform::GameObject* slotParent = nullptr;
    std::array<LimitedDungeonSlot*, 6> slotArr{};
    platform::ui::Text* eventPeriodText = nullptr;
    platform::ui::Text* eventPeriodValueText = nullptr;
    platform::GameObject* shopBtnAvailableObj = nullptr;
    bool onInit = false;

    static std::shared_ptr<const PlayerLimitedDungeon> playerLimitedDungeon() {
        return LimitedDungeonDataSet::playerLimitedDungeon;
    }

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void init();
    void initLocale();
    void clear();
    void buildPoints();
    void buildTicket();
    void buildScroll();
    void buildEventTime();
    void buildShopBtnAvailable();
    void onClickTipBtn();
    void onClickShopBtn();
    void onClickBackBtn();
    void back();

  private:
    PopupButton tipBtn, backBtn, shopBtn;
};

}  // namespace game
