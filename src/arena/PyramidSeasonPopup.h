// The tower's previous-season popup (final rank, score, diamonds received, the floor the new season starts
// from), shown once per season change, and the row of the season reward table.
//
// PyramidSeasonPopup layout "Pyramid/UI-PopUp-PyramidSeason", elements (each logged when missing):
// PopUP/Title/Text, PopUP/Frame/Result_title/Text, PopUP/Frame/Result_frame/text_rank,
// PopUP/Frame/Result_frame/text_point, PopUP/Frame/Reward_title/Text, PopUP/Frame/Reward_frame/text,
// PopUP/Frame/text (texts); PopUP/Frame/Btn_Yellow with Text (button); dim (button, no action).
// PyramidSeasonRewardSlot template "pyramid_season_reward_slot": Rank/Icon/1 to 3 (medals), Rank/Text,
// dia/Text (texts).
#pragma once

#include <array>
#include <memory>

#include "arena/TowerDataSet.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace game {

class PyramidSeasonPopup : public UI {
  public:
    platform::ui::Text* titleText = nullptr;
    platform::ui::Text* rankingTitleText = nullptr;
    platform::ui::Text* rankingText = nullptr;
    platform::ui::Text* scoreText = nullptr;
    platform::ui::Text* rewardTitleText = nullptr;
    platform::ui::Text* rewardText = nullptr;
    platform::ui::Text* nextFloorText = nullptr;
    platform::ui::Text* confirmText = nullptr;
    bool onInit = false;

    // Opens the popup when a previous-season result is pending; nothing otherwise.
    static void open();

    // Fills the texts from TowerDataSet::prevSeasonResult; without one it fills nothing and the popup
    // closes itself once shown.
    void build(const UIParam& param) override;
    void afterActivate() override;
    void reloadLocale() override;
    void onDestroy() override;

    void init();
    void initLocale();
    // Closes the popup and clears the pending result, so that the tower screen does not open it again.
    void onClickConfirmBtn();
    platform::ui::Button* confirmButton() const { return confirmBtn_.button; }

  private:
    PopupButton confirmBtn_;
    platform::GameObject* dim_ = nullptr;
    bool built_ = false;  // the last build had a result to show
};

// One bracket of the season reward table: a medal for ranks 1 to 3, else the rank or percentage range, and
// its diamonds.
class PyramidSeasonRewardSlot : public UI, public ISlotUI {
  public:
    std::array<platform::GameObject*, 3> rankIconArr{};  // ranks 1, 2, 3
    platform::ui::Text* rankText = nullptr;
    platform::ui::Text* diaText = nullptr;
    bool onInit = false;
    std::shared_ptr<const TowerSeasonRewardModel> tsrm;

    // {"tower_season_reward_model": row}.
    static UIParam makeParam(std::shared_ptr<const TowerSeasonRewardModel> tsrm);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    platform::ui::RectTransform* rectTransform() const override;

  private:
    void find();
    void setFonts();
    // Grade and diamonds from tsrm.
    void fill();
    mutable platform::ui::RectTransform* thisRect_ = nullptr;
};

}  // namespace game
