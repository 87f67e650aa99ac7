// The popup confirming a claimed season reward: the guild's final rank and the reward row's diamonds and
// honour coins.
//
// layout "DeptRaid/UI-DeptRaidSeasonEnd", elements (each logged when missing): PopUP/Title/Text,
// PopUP/Text, PopUP/Rank/glow/Text, PopUP/Info/Title/Text, PopUP/Info/reward/DragonCoin/Text,
// PopUP/Info/reward/Diamond/Text, PopUP/btn/Text (texts); PopUP/btn/button (button).
#pragma once

#include <memory>

#include "platform/ui/Text.h"
#include "raid/GuildbossRecords.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class RaidSeasonEndPopup : public UI {
  public:
    platform::ui::Text* textLocaleTitle = nullptr;
    platform::ui::Text* textLocaleGuide1 = nullptr;
    platform::ui::Text* textRank = nullptr;
    platform::ui::Text* textLocaleGetRewardTitle = nullptr;
    platform::ui::Text* textDragonCoin = nullptr;
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textLocaleConfirmBtn = nullptr;
    bool onInit = false;
    std::shared_ptr<GuildbossSeasonReward> getSeasonReward;

    // {"seasonReward": the claimed result}.
    static UIParam makeParam(std::shared_ptr<GuildbossSeasonReward> seasonReward);

    // With a result: the reward sound and the rank and amounts; without one the popup keeps what it shows.
    void build(const UIParam& param) override;
    void reloadLocale() override;
    bool onBack() override;
    void onDestroy() override;

    void init();
    void initLocale();
    // A group without a season reward row leaves the amounts empty (logged).
    void BuildMain();
    void onClickExit();

  private:
    PopupButton btnConfirm;
};

}  // namespace game
