// One row of the quest screen: a quest's reward, text, progress, pass points and claim button.
//
// layout elements (ui/Common/QuestSlot, all required): Event (marker), RewardSlot (reward slot),
// text_name, text_Amount (texts), text_Amount/pass_Point_Num (badge) with its Text (text),
// btn_Disabled, btn_GetReward, btn_Finished (buttons), each with Text (text)
#pragma once

#include <memory>

#include "hub/QuestDataSet.h"
#include "platform/Engine.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"

namespace game {

class QuestUI;
class RewardSlot;

class QuestSlot : public platform::Component {
public:
    QuestDataSet::QuestPtr questInfo;
    platform::ui::Text *disabledLabel = nullptr, *getRewardLabel = nullptr, *finishedLabel = nullptr;
    platform::GameObject* eventObj = nullptr;
    RewardSlot* rewardSlot = nullptr;
    platform::GameObject *disabledBtn = nullptr, *getRewardBtnObj = nullptr, *finishedBtn = nullptr;
    PopupButton getRewardBtn;
    platform::ui::Text *nameText = nullptr, *amountText = nullptr;
    platform::GameObject* passPointObj = nullptr;
    platform::ui::Text* passPointText = nullptr;
    bool onInit = false;
    // The screen told after a claim; may be none.
    QuestUI* owner = nullptr;

    // Look-ups, the reward slot, the claim listener and the labels; once.
    void init();
    void initLocale();
    // Forgets the quest and hides the event marker, the badge and the buttons.
    void clear();
    void clearBtn();
    void setInfo(QuestDataSet::QuestPtr quest) { questInfo = std::move(quest); }
    void buildSlot();
    void buildQuest();
    void buildBtn();
    // Claims the row's quest; the reply reaches afterReward.
    void onClickReward();
    void afterReward();
    void reloadLocale();
    void onDestroy() override;

private:
    // Lets a reply that arrives after the row is gone do nothing.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace game
