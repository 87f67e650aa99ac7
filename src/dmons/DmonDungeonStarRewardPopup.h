// The dmon dungeon's star rewards: a difficulty's star quests, each with its claim state.
//
// popup layout elements (required): dim, Popup/btn_close (buttons); Popup/Resource/<Cash|DragonGem|Flask|Gold>/Text,
// Popup/Star/Text, Popup/Description (texts); Popup/Scroll (scroll view, slots under Viewport/Content)
// slot layout elements (required): Name, Reward/Value (texts); Reward/<Icon_dia|Icon_ticket45|Icon_ticket5|
// Icon_promotion> (icons); btn_GetReward (button), btn_Disabled, btn_Finished, each with Text
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "dmons/DmonDataSet.h"
#include "platform/ui/Text.h"
#include "player/ResourceTexts.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class DmonDungeonStarSlot : public UI {
  public:
    std::shared_ptr<const DmonQuestModel> dqm;
    bool onInit = false;

    // Name, reward icon and value, and the state: claimed, locked (too few stars) or the claim button.
    using UI::build;
    void build(std::shared_ptr<const DmonQuestModel> row);
    void reloadLocale() override;
    void onClickGetBtn();
    void afterDmonQuestComplete();
    void onDestroy() override;

    platform::ui::Text* questNameText = nullptr;
    platform::ui::Text* rewardValueText = nullptr;
    platform::GameObject* disabledObj = nullptr;
    platform::GameObject* finishedObj = nullptr;
    std::map<Reward::Type, platform::GameObject*> rewardIconDic;

  private:
    void init();
    PopupButton get_;
    std::vector<platform::ui::Text*> labels_;  // claim, locked, claimed
};

class DmonDungeonStarRewardPopup : public UI {
  public:
    // {"difficulty": 1 easy, 2 medium, 3 hard}.
    static UIParam makeParam(int difficulty);

    int difficulty = 1;
    bool onInit = false;
    std::map<Reward::Type, platform::ui::Text*> resourceTextDic;
    ResourceTexts resourceTexts;
    platform::ui::Text* starText = nullptr;
    platform::ui::Text* descriptionText = nullptr;
    std::vector<DmonDungeonStarSlot*> slotList;  // in use, in row order

    void build(const UIParam& param) override;
    void linkCallback() override { resourceTexts.link(); }
    void unlinkCallback() override { resourceTexts.unlink(); }
    void reloadLocale() override;
    bool onBack() override;
    void onDestroy() override;

    void buildResource();
    // "DMON_QUEST_COUNT" of the collected stars over three per floor of the difficulty.
    void buildCollectStar();
    void buildScroll();
    void clearScroll();
    void onClickCloseBtn();

  private:
    void init();
    DmonDungeonStarSlot* takeSlot();
    PopupButton dim_, close_;
    platform::GameObject* content_ = nullptr;
    std::vector<std::shared_ptr<platform::GameObject>> slotPool_;  // every slot made, in use or not
};

}  // namespace game
