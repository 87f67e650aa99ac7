// The preparation of one expedition: the quest's name, stars and reward, its conditions with live counts,
// the eight party places, and the buttons to the deck, auto-set, start and the icon help.
//
// layout elements (required): PopUp/frame/Topbar_Grid/1/on .. 6/on (nodes), PopUp/frame/Title/Text,
// PopUp/frame/Reward/Text, PopUp/frame/Condition/Text, PopUp/frame/Guardian/Text (texts),
// PopUp/frame/Reward/Item with ItemImage (image), text (text), Icon_piece (node),
// PopUp/frame/Condition/Grid with the 17 indicators (DispatchConditionUI), PopUp/frame/Condition/btn_tooltip,
// PopUp/frame/Guardian/Grid/GuardianListSlot1 .. 8 (guardian slots), PopUp/frame/Btn_deck, Btn_auto,
// Btn_ready (buttons with Text), PopUp/close_icon, dim (buttons)
#pragma once

#include <array>
#include <map>
#include <memory>

#include "dungeons/DispatchConditionUI.h"
#include "dungeons/DispatchDataSet.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianListSlot;

class DispatchPreparationPopup : public UI {
  public:
    std::shared_ptr<Dispatch> dispatch;
    std::shared_ptr<DispatchModel> dm;
    std::map<ConditionType, DispatchConditionUI*> conditionUIDic;
    std::array<GuardianListSlot*, 8> guardianSlotList{};

    // {"dispatch": the slot record}.
    static UIParam makeParam(const std::shared_ptr<Dispatch>& dispatch);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override { initLocale(); }
    void onDestroy() override;

    void clear();
    void buildTitle();
    void buildReward();
    void initCondition();
    void initGuardians();
    void buildGuardians();
    void buildCondition();

    void onClickDeckBtn();
    void onClickAutoSetBtn();
    void onClickEnterBtn();
    void afterStart();
    void onClickTipBtn();
    void onClickCloseBtn();

  private:
    void init();
    void initLocale();
    bool onInit_ = false;
    std::array<platform::GameObject*, 6> gradeArr_{};
    platform::ui::Text *titleText_ = nullptr, *rewardText_ = nullptr, *itemCountText_ = nullptr,
                       *questTitleText_ = nullptr, *guardianTitleText_ = nullptr, *deckBtnText_ = nullptr,
                       *autoSetBtnText_ = nullptr, *enterBtnText_ = nullptr;
    platform::ui::Image* itemImage_ = nullptr;
    platform::GameObject* pieceObj_ = nullptr;
    PopupButton deckBtn_, autoSetBtn_, enterBtn_, tipBtn_, closeBtn_, dimBtn_;
};

// Finds the 17 condition indicators under grid and tells each its type (shared with the deck popup).
std::map<ConditionType, DispatchConditionUI*> bindDispatchIndicators(platform::GameObject* root,
                                                                     const std::string& grid);
// Hides every indicator, then shows those of the quest's conditions at 0 over their needed count.
void initDispatchConditions(const std::map<ConditionType, DispatchConditionUI*>& dic,
                            const DispatchModel* dm);
// The current counts of the party being prepared.
void buildDispatchConditions(const std::map<ConditionType, DispatchConditionUI*>& dic);

}  // namespace game
