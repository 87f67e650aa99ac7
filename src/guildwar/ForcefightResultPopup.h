// The result of an ended guild war (victory or defeat view with the guild's three best members, the rank,
// the ladder points, the guild experience, force points and coins) and the grade popup it opens when the
// war changed the guild's grade.
//
// layout "ForceFight/UI-ForceFightResult", per view V of Victory and Defeat (each logged when missing):
// V (object), V/Guardians/Sample (figure), V/MemberRank/Text, V/MemberRankSlot/Slot|Slot2|Slot3 (member
// rows), V/Rank/Text_Rank, V/Rank/Text_Win, V/Text, V/btn_Confirm (button) with Text, V/Result/Title/Text,
// V/Result/DeptRankPoint/Text|Text_point|Text_bonus, V/Result/ForcePoint/Text|Text_point|Text_bonus,
// V/Result/ForceCoin/Text|Text_point (texts); Victory/Point/Text_Rank|Text_Win and
// Defeat/Result/DeptEXP/Text|Text_point (texts) in their view only.
// A member row: Hero/Sample (figure), Text_name, Text_WIn (texts), Image_MVP, Text_Rank (optional).
//
// layout "ForceFight/UI-ForceFightLeagueResult", per view V of LeaguePromotion and LeagueDown: V (object
// with its animator), V/Hero/Sample (figure), V/title/Text_LeagueUpgrade, V/Text,
// V/LeagueGrade/Text_before|Text_After (texts), V/Btn_ok/button (button) with Text.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "guildwar/WarRecords.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class Animator;
class GameObject;
class SkeletonAnimation;
}  // namespace platform
namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace game {

// The hero figure of the result popups: skeleton "hero_SkeletonData" in a skin, scale 2, idle looping;
// hidden and cleared before it is rebuilt.
void buildForcefightHero(platform::SkeletonAnimation* figure, const std::string& skin);

// One of the three best members of the war.
class ForcefoghtResultMemberSlot : public platform::Component {
  public:
    bool onInit = false;
    platform::SkeletonAnimation* heroSd = nullptr;
    platform::GameObject* objMvp = nullptr;     // optional
    platform::ui::Text* textRank = nullptr;     // optional
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textWin = nullptr;

    void initUI();
    void BuildMain(const std::string& name, const std::string& skin, int32_t kill, int32_t rank);
};

class ForcefightResultPopup : public UI {
  public:
    // The parts of one view (0 Victory, 1 Defeat); the view lacks what it does not show.
    struct View {
        platform::GameObject* obj = nullptr;
        platform::SkeletonAnimation* hero = nullptr;
        platform::ui::Text* memberTitle = nullptr;
        std::array<ForcefoghtResultMemberSlot*, 3> members{};
        platform::ui::Text* rank = nullptr;
        platform::ui::Text* win = nullptr;
        platform::ui::Text* pointLabel = nullptr;  // victory only
        platform::ui::Text* pointValue = nullptr;  // victory only
        platform::ui::Text* guide = nullptr;
        platform::ui::Text* confirmText = nullptr;
        platform::ui::Text* resultTitle = nullptr;
        platform::ui::Text* ladderLabel = nullptr;
        platform::ui::Text* ladderValue = nullptr;
        platform::ui::Text* ladderBonus = nullptr;
        platform::ui::Text* expLabel = nullptr;  // defeat only
        platform::ui::Text* expValue = nullptr;  // defeat only
        platform::ui::Text* forceLabel = nullptr;
        platform::ui::Text* forceValue = nullptr;
        platform::ui::Text* forceBonus = nullptr;
        platform::ui::Text* coinLabel = nullptr;
        platform::ui::Text* coinValue = nullptr;
    };

    bool onInit = false;
    std::array<View, 2> views;
    std::shared_ptr<const WarResultView> resultView;

    // "resultView": the WarResultView.
    static UIParam makeParam(std::shared_ptr<const WarResultView> result);

    void build(const UIParam& param) override;
    // Opens the grade popup when the grade changed.
    void afterActivate() override;
    // Closes without raising anything. Handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    // Closes and raises forcefight_result_popup_close (both confirm buttons).
    void onClose();

  private:
    void fill(const WarResultView& result);
    std::array<PopupButton, 2> confirm_;
};

class ForcefightLeagueResultPopup : public UI {
  public:
    struct View {
        platform::GameObject* obj = nullptr;
        platform::Animator* animator = nullptr;
        platform::SkeletonAnimation* hero = nullptr;
        platform::ui::Text* title = nullptr;
        platform::ui::Text* detail = nullptr;
        platform::ui::Text* before = nullptr;
        platform::ui::Text* after = nullptr;
        platform::ui::Text* okText = nullptr;
    };
    static constexpr const char* kPromotionAni = "ForceFight_LeaguePromotionVFX_on";
    static constexpr const char* kDemotionAni = "ForceFight_LeagueDown";

    bool onInit = false;
    std::array<View, 2> views;  // 0 promotion, 1 demotion
    int prevRank = 0;
    int afterRank = 0;

    // "prevRank" and "afterRank" (ints).
    static UIParam makeParam(int prevRank, int afterRank);
    // A lower grade number is the higher grade.
    bool isPromotion() const { return afterRank < prevRank; }
    // The view the grades choose: 1 (demotion, unfilled) when either grade is 0.
    int shownView() const;

    void build(const UIParam& param) override;
    // Plays the animation of the view shown.
    void afterActivate() override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    void onClickClose();

  private:
    std::array<PopupButton, 2> ok_;
};

}  // namespace game
