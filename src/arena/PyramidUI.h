// The tower screen: the floor list (top floor first, the ground last), the current floor's boss, immunity,
// try count, bonus and banned group, the tickets with their refill countdown, the season and ad
// countdowns, the ranking button, and every tower action: the floor battle by ticket or diamonds,
// training, clearing a floor reached before, the ad reward, the deck and back to the world map.
//
// layout "Pyramid/UI-Pyramid", elements (each logged when missing): FrameScroll/Loop Vertical Scroll Rect
// (recycling list); Top/Btn_Back, Top/Btn_Tip, Btn_Deck, Btn_ad, Btn_Ranking, FloorInfo/BtnGrid/Btn_Green,
// FloorInfo/BtnGrid/Btn_Yellow, FloorInfo/BtnGrid/Btn_Clear (buttons); Top/Pyramid_Ticket/Text_upper,
// Top/Pyramid_Ticket/Text_below, Top/Pyramid_Season/Text_upper, Top/Pyramid_Season/Text_below,
// FloorInfo/Title/Text, FloorInfo/Frame_immune/text_num, FloorInfo/Frame_immune/text_immune,
// FloorInfo/Middle/Text_upper, FloorInfo/Middle/Grid_Bonus/Text, FloorInfo/Middle/Text_middle,
// FloorInfo/Text_boss, the buttons' Text (Btn_Yellow: Grid/Text), Btn_ad/remain_time,
// Btn_Ranking/text_rank, Btn_Ranking/text_point (texts); FloorInfo/Guardians/Guardian (skeleton);
// FloorInfo/Frame_immune with Icon/ad and Icon/ap, FloorInfo/Middle/Grid_Group/Icon_<group>/CanEnter,
// Btn_ad/dim (objects). Rows from the slot template "pyramid_slot".
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "arena/PyramidSlot.h"
#include "arena/TowerDataSet.h"
#include "core/foundation/ObjectPool.h"
#include "core/foundation/UnitEnums.h"
#include "core/time/RemainTimer.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace platform {
class SkeletonAnimation;
}
namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace game {

class BattleDeckPopup;

class PyramidUI : public UI, public ILoopScroll {
  public:
    static constexpr int kSlotPoolSize = 10;
    static constexpr float kFadeTime = 0.3f;

    RecycleScrollList* scrollRect = nullptr;
    platform::ui::Text* ticketCountText = nullptr;
    platform::ui::Text* ticketTimeText = nullptr;
    platform::ui::Text* seasonTitleText = nullptr;
    platform::ui::Text* seasonTimeText = nullptr;
    platform::ui::Text* floorText = nullptr;
    platform::SkeletonAnimation* bossSD = nullptr;
    platform::GameObject* immuneObj = nullptr;
    platform::GameObject* immuneAdIcon = nullptr;
    platform::GameObject* immuneApIcon = nullptr;
    platform::ui::Text* immuneLabelText = nullptr;
    platform::ui::Text* immuneValueText = nullptr;
    platform::ui::Text* tryCountText = nullptr;
    platform::ui::Text* bonusText = nullptr;
    std::map<UnitGroup, platform::GameObject*> banMarks;
    platform::GameObject* trainingBtn = nullptr;
    platform::ui::Text* trainingText = nullptr;
    platform::GameObject* tryBtn = nullptr;
    platform::ui::Text* tryText = nullptr;
    platform::GameObject* clearBtn = nullptr;
    platform::ui::Text* clearText = nullptr;
    platform::ui::Text* bossLabelText = nullptr;
    platform::ui::Text* adTimeText = nullptr;
    platform::GameObject* adDimObj = nullptr;
    platform::ui::Text* rankingTitleText = nullptr;
    platform::ui::Text* rankingScoreText = nullptr;
    platform::ui::Text* bonusLabelText = nullptr;

    bool onInit = false;
    std::shared_ptr<const TowerModel> currentTower;
    RemainTimer ticketTimer;
    RemainTimer seasonTimer;
    RemainTimer advTimer;
    std::unique_ptr<ObjectPool<PyramidSlot>> slotPool;
    BattleDeckPopup* battleDeck = nullptr;
    bool isParty = true;
    bool maxFloorClear = false;
    int trainedTicket = 0;
    // The list's start offset at the last buildSlot.
    int startOffset = 0;

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    // back; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;
    ISlotUI* GetSlot() override;
    void ReturnSlot(ISlotUI* slot) override;

    void init();
    void SetCurrentTower();
    void buildSeason();
    void buildCurrentFloor();
    void buildTicket();
    void buildSlot();
    void buildRankingBtn();
    void buildAdBtn();
    // The list's first row for n floors when floor `stage` is shown; never below 0.
    static int startOffsetOf(int n, int stage);

    void onClickTip();
    void onClickTryBtn();
    void onClickTraining();
    void onClickClear();
    void onClickAd();
    void onClickDeck();
    void onClickRanking();
    void onClickBack();
    // The battle's outcome after the end report's reply: the result screen's clear or fail view.
    void afterResult(bool isWin);
    void onBattleBack();
    void unLoadBattle();
    // False after a refusal (toasted or alerted) of the season or the party split.
    bool checkEntry();
    void back();

  private:
    void towerStart(bool diamond, bool isAd);
    void afterTowerStart();
    void loadCashQuestion(std::function<void()> yes);
    void onTrainingYes();
    void afterTraining();
    void afterClear();
    void setDeckUI(bool isRefresh);
    void onSeasonTick();
    void onTicketTick();
    void onTicketComplete();
    void onAdTick();
    void onPageComplete(RemainTimer& timer);
    std::weak_ptr<platform::GameObject> handle() const;
    std::vector<PopupButton> buttons_;
    bool shown_ = false;
};

}  // namespace game
