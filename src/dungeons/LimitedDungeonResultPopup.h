// The two popups that close a limited dungeon fight: the battle result (clear or failure, the points and
// their bonus, the damage ranking, confirm, retry and next floor) and the points of a sweep.
//
// LimitedDungeonResultPopup, layout "LimitedDungeon/UI-LimitedDungeon_BattleResult" (all required, under
// Group): Clear, Failed, Resource/Clear_Resource with Icon_Title/Text, Frame/Reward_LimitedDungeon/Reward/
// Icon (image), .../Reward/Text and .../BonusReward with Text; Resource/Failed_Resource with Icon_Title/Text
// and Frame/Resource/Text; BtnSlide/Clear_BtnSlide/Btn_yellow (Text), Btn_green and Btn_purple (Text,
// Text_upper); Ranking/Grid with BattleGuardianSlot, BattleGuardianSlot (1), BattleGuardianSlot (2)
// (damage rows), Ranking/NoGuardians/Text, Ranking/Frame_Ranking/Text.
// LimitedDungeonGetRewardPopup, layout "LimitedDungeon/UI-PopUP-LimitedDungeonGetReward" (all required):
// PopUP/Text_title, Clear_Resource/Icon_Title/Text, Clear_Resource/Frame/Reward_LimitedDungeon/Reward/Text,
// .../BonusReward with Text, PopUP/Btn_yellow (button with Text), dim (button).
#pragma once

#include <array>
#include <functional>
#include <memory>

#include "dungeons/LimitedDungeonDataSet.h"
#include "guardians/widgets/GuardianDamageSlot.h"
#include "platform/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class LimitedDungeonResultPopup : public UI {
  public:
    using Action = std::function<void()>;

    platform::GameObject* clearObj = nullptr;
    platform::GameObject* clearResourceObj = nullptr;
    platform::ui::Text* clearResourceObjTitleText = nullptr;
    platform::ui::Image* clearResourceIconImage = nullptr;
    platform::ui::Text* clearResourceValueText = nullptr;
    platform::GameObject* bonusObj = nullptr;
    platform::ui::Text* bonusValueText = nullptr;
    platform::GameObject* failObj = nullptr;
    platform::GameObject* failResourceObj = nullptr;
    platform::ui::Text* failResourceObjTitleText = nullptr;
    platform::ui::Text* failResourceDescText = nullptr;
    platform::ui::Button* confirmBtn = nullptr;
    platform::ui::Text* confirmBtnText = nullptr;
    platform::ui::Button* retryBtn = nullptr;
    platform::ui::Text* retryBtnText = nullptr;
    platform::ui::Text* retryTicketText = nullptr;
    platform::ui::Button* nextFloorBtn = nullptr;
    platform::ui::Text* nextFloorBtnText = nullptr;
    platform::ui::Text* nextFloorTicketText = nullptr;
    platform::GameObject* rankingObj = nullptr;
    std::array<GuardianDamageSlot*, 3> guardianDamageSlotArr{};
    platform::GameObject* noGuardianObj = nullptr;
    platform::ui::Text* noGuardianText = nullptr;
    platform::ui::Text* rankingTitleText = nullptr;
    bool onInit = false;
    LimitedDungeonDataSet::InfoPtr limitedDungeonInfo;
    bool result = false;
    Action retryCb, nextFloorCb;

    // "limited_dungeon_info", "result", "retry_cb" and "next_floor_cb".
    static UIParam makeParam(LimitedDungeonDataSet::InfoPtr ldi, bool result, Action retryCb, Action nextFloorCb);

    void build(const UIParam& param) override;
    // The jingle of the result over the paused music, which resumes when the jingle is over.
    void afterActivate() override;
    // The popup is left by its buttons only; handled.
    bool onBack() override { return true; }
    void reloadLocale() override;
    void onDestroy() override;

    void onClickConfirmBtn();
    void onClickRetryBtn();
    void onClickNextFloorBtn();

  private:
    void init();
    void initLocale();
    void clear();
    void buildClear();
    void buildFail();
    void buildRanking();
    void buildBtns();
    platform::Routine waitResultSound();
    void afterConfirmFade();

    PopupButton confirm_, retry_, next_;
};

class LimitedDungeonGetRewardPopup : public UI {
  public:
    platform::ui::Text* _titleText = nullptr;
    platform::ui::Text* _rewardTitleText = nullptr;
    platform::ui::Text* _pointText = nullptr;
    platform::GameObject* _bonusObj = nullptr;
    platform::ui::Text* _bonusPointText = nullptr;
    platform::ui::Button* _confirmBtn = nullptr;
    platform::ui::Text* _confirmBtnText = nullptr;
    platform::ui::Button* _dimBtn = nullptr;
    bool _isInit = false;

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    void OnClickConfirmBtn();
    void OnClickDimBtn();

  private:
    void Init();
    void InitLocale();
    void BuildPoints();

    PopupButton confirm_, dim_;
};

}  // namespace game
