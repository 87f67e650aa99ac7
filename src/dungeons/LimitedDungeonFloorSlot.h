// One floor row of a limited dungeon entry: the boss, the points of a clear and the first-clear stamp, and
// the buttons by the floor state. The row that starts a battle keeps its floor and owns the battle's
// callbacks: the title bar's back, the HUD's result and the result popup's retry and next floor.
//
// layout "LimitedDungeon/LimitedDungeonFloorSlot" (all required, under FloorList): Frame_Guardian/Image
// (figure), DungeonInfo/Text_Title, DungeonInfo/Text_Rewards, DungeonInfo/Rewards/Icon (image),
// DungeonInfo/Rewards/Text, Frame_Bonus/Text_Bonus, Frame_Bonus/Icon/Icon_pointgem (image),
// Bonus_disabled with icon_stamp/text, Btn_Enter (button with Text), Btn_Lock, Btns with Btn_Green and
// Btn_Yellow (buttons, each with Text)
#pragma once

#include <memory>

#include "dungeons/LimitedDungeonDataSet.h"
#include "platform/Skeleton.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace game {

class LimitedDungeonFloorSlot : public UI, public ISlotUI {
  public:
    static constexpr float kLimitedFadeTime = 0.3f;
    static constexpr const char* kCashStartCost = "LIMITED_DUNGEON_CASH_START_COST";

    platform::SkeletonAnimation* guardianSD = nullptr;
    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* rewardText = nullptr;
    platform::ui::Image* pointIconImage = nullptr;
    platform::ui::Text* rewardValueText = nullptr;
    platform::ui::Text* firstRewardText = nullptr;
    platform::ui::Image* firstRewardPointIconImage = nullptr;
    platform::GameObject* getFirstRewardObj = nullptr;
    platform::ui::Text* getFirstRewardText = nullptr;
    platform::ui::Button* _enterBtn = nullptr;
    platform::ui::Text* enterBtnText = nullptr;
    platform::GameObject* enterLockObj = nullptr;
    platform::GameObject* _clearedObj = nullptr;
    platform::ui::Button* _clearBtn = nullptr;
    platform::ui::Text* _clearBtnText = nullptr;
    platform::ui::Button* _clearedEnterBtn = nullptr;
    platform::ui::Text* _clearedEnterBtnText = nullptr;
    bool onInit = false;
    LimitedDungeonDataSet::FloorPtr limitedDungeonFloor;

    // "limited_dungeon_floor".
    static UIParam makeParam(LimitedDungeonDataSet::FloorPtr floor);
    static const auto& playerLimitedDungeon() { return LimitedDungeonDataSet::playerLimitedDungeon; }

    platform::ui::RectTransform* rectTransform() const override;
    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    // Entry by ticket, else the cost popup of a paid entry, else the notice that none is left (also
    // play-again and the result popup's retry).
    void onClickEnterBtn();
    // The same for the floor after this one; at the last floor, or with no record of the next, a toast.
    void onClickNextFloorEnterBtn();
    void onConfirmBattleCrystalPopup(bool isNextFloor);
    // Sends the start of this floor or, with isNextFloorCb, of the next one; the row takes the next floor
    // only when the start reply has come.
    void startBattle(bool useCash, bool isNextFloorCb);
    void afterBattleEnd(bool result);
    void onClickBattleBackButton();
    void OnClickClearBtn();
    void OnClickClearConfirmBtn();
    void OnClickClearCashBuyConfirm();
    void AfterClear();

    // The diamond price of a paid entry or sweep; -1 without it.
    static int cashCost();

  private:
    void init();
    void initLocale();
    void clear();
    void buildIcon();
    void buildInfo();
    void buildFirstReward();
    void buildBtns();
    int setIdx() const;
    int progress() const;
    // The cost popup; false (logged) without a price, and nothing is shown.
    bool loadCashPopup(UICallback yes);
    void afterStartBattle(LimitedDungeonDataSet::FloorPtr started);
    void afterStartBattleFade();
    void afterBattleBackFade();

    PopupButton enter_, clear_, clearedEnter_;
    mutable platform::ui::RectTransform* thisRect = nullptr;
};

}  // namespace game
