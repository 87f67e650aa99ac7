// The dungeon main screen: the six dungeon cards (today's open first), the dungeon level, the tickets,
// the weekday with the time to the next dungeon day, and the back, tip, deck and ad buttons.
//
// layout "Dungeon/UI-DungeonMain", elements (each logged when missing): Main/Top/Btn_Back, Main/Top/Btn_Tip,
// Main/Bottom/Btn_Deck, Main/Bottom/Btn_ad (buttons; the ad button with children dim and remain_time),
// Main/Top/Dungeon_Level/Text_upper, Text_below, Main/Top/Dungeon_Ticket/Text_upper, Text_below,
// Main/Bottom/Text_upper, Text_below (texts), and the six cards
// Main/Middle/FrameScroll/Horizontal Scroll Snap/Content/DungeonSlot, "DungeonSlot (1)" to "DungeonSlot (5)".
#pragma once

#include <array>
#include <memory>

#include "core/time/RemainTimer.h"
#include "dungeons/DungeonSlot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class BattleDeckPopup;

class DungeonMainUI : public UI {
  public:
    platform::ui::Text* playerLvText = nullptr;
    platform::ui::Text* playerExpText = nullptr;
    platform::ui::Text* ticketCountText = nullptr;
    platform::ui::Text* ticketTimeText = nullptr;
    platform::ui::Text* todayText = nullptr;
    platform::ui::Text* remainTodayText = nullptr;
    std::array<DungeonSlot*, 6> dungeonSlotArr{};
    bool onInit = false;
    std::unique_ptr<RemainTimer> dayRemainTimer;
    int64_t dayUpdateAt = 0;
    bool isParty = true;
    BattleDeckPopup* battleDeck = nullptr;
    platform::GameObject* advDim = nullptr;
    platform::ui::Text* adRemainTimeText = nullptr;
    std::unique_ptr<RemainTimer> advTimer;

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    bool onBack() override;
    void reloadLocale() override;
    void update(double dt) override;
    void onDestroy() override;

    void buildLevel();
    void buildTicket();
    void buildDay();
    void buildRemainDay();
    void buildSlots();
    void buildAdBtn();
    void back();
    void onClickTip();
    void onClickDeck();
    void onClickAd();
    // Fills the deck popup from the parties.
    void setDeckInfo(bool refresh);

  private:
    void init();
    void mailRecv(const ObjectArray* param);
    void adTick();
    void adComplete();

    PopupButton mainBackBtn, mainTipBtn, mainDeckBtn, adBtn;
};

}  // namespace game
