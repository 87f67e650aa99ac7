// The raid's two small information popups: the honour coins of the boss floor's top three members, and
// the previous season's battles against those the season reward needs.
//
// layout "DeptRaid/UI-Ranking_HonorCoin", elements (each logged when missing): PopUp/Title/Text,
// PopUp/Text (texts); PopUp/Gold, PopUp/Silver, PopUp/Bronze, each with Rank and Text (texts);
// PopUp/btn_ok (button) with Text (text).
// layout "DeptRaid/UI-PopUp-ReceiveRewardInfo", elements: PopUp/Text, PopUp/Text_Count (texts);
// PopUp/btn_ok (button) with Text (text).
#pragma once

#include <array>

#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class RaidRankHonorCoinPopup : public UI {
  public:
    platform::ui::Text* textTitle = nullptr;
    platform::ui::Text* textGuide = nullptr;
    std::array<platform::ui::Text*, 3> textRank{};    // gold, silver, bronze
    std::array<platform::ui::Text*, 3> textAmount{};  // gold, silver, bronze
    platform::ui::Text* textConfirm = nullptr;
    bool onInit = false;

    // The amounts of the boss's own floor; untouched without a boss state or a floor row.
    void build(const UIParam& param) override;
    void reloadLocale() override;
    bool onBack() override;
    void onDestroy() override;

    void init();
    void initLocale();
    void onClickExit();

  private:
    PopupButton confirmBtn;
};

class RaidRewardGetPopup : public UI {
  public:
    platform::ui::Text* textDesc = nullptr;
    platform::ui::Text* textCount = nullptr;
    platform::ui::Text* textConfirm = nullptr;
    bool onInit = false;

    // The previous season's count ("0" without its record) against reward_min_count.
    void build(const UIParam& param) override;
    void reloadLocale() override;
    bool onBack() override;
    void onDestroy() override;

    void init();
    void initLocale();
    void onClickClose();

  private:
    PopupButton confirmBtn;
};

}  // namespace game
