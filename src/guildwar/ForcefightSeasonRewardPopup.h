// The guild war reward popup: the season reward with its receive button, the league reward table by
// grade and the tournament reward table of league 1 or 2.
//
// layout "ForceFight/UI-PopUp-SeasonReward" (each element logged when missing):
//   PopUP/frame/TabMenu/tab/Tab_SeasonReward|Tab_LeagueReward|Tab_TournamentReward (toggles, each with
//   Label); PopUP/frame/ResourceBar/Diamond|ForceCoin|FP|Gold/Text (texts); PopUP/close_icon, dim
//   (buttons); the panels PopUP/frame/SeasonReward, PopUP/frame/LeagueReward, PopUP/frame/TournamentReward.
// Season panel: frame_inner/title_frame/Text, Text_Subject, Text, text_RewardAmount (texts);
//   frame_inner/SeasonInfo (object) with Text, RewardTime/frame/Text, RewardTime/Text_Date;
//   frame_inner/SeasonResult (object) with Grade/Text_Grade, Grade/Text_WiningRate, RewardTime/frame/Text,
//   RewardTime/Text_Date, Reward/frame/Text, Reward/ForceCoin/Text, Reward/Diamond/Text;
//   Btn_ReceiveReward/button (button) with Text.
// League panel: Text_League, Text_VictoryReard, Text_SeasonReward, text/Text (texts), frame_List/ScrollView
//   with Viewport/Content (rows "league_reward_slot": frame/Text_League, frame/ForceCoin/Text,
//   frame/SeasonRewawrd/Diamond/Text, frame/SeasonRewawrd/ForceCoin/Text).
// Tournament panel: Text_TournamentReward, Text_RewardType, Text_League, League/LeagueFrame/Text, text/Text
//   (texts), League/Btn_prev, League/Btn_next (buttons), frame_List/ScrollView with Viewport/Content (rows
//   "tour_reward_slot": frame/Text_League, frame/RewardType/Text, frame/TournamentReward/Diamond/Text,
//   frame/TournamentReward/ForceCoin/Text).
#pragma once

#include <array>
#include <functional>
#include <map>
#include <memory>

#include "guildwar/TournyRecords.h"
#include "guildwar/WarRecords.h"
#include "platform/Engine.h"
#include "platform/ui/Geometry.h"
#include "player/ResourceTexts.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

// One grade of the league reward table: the grade's name in its league colour, the win reward and the
// season reward.
class ForcefightLeagueRewardSlot : public platform::Component {
  public:
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textWinReward = nullptr;
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textForceCoin = nullptr;
    std::shared_ptr<const GuildwarSeasonReward> rewardData;
    bool onInit = false;

    void initUI();
    void initLocale();
    // Grade 1 by rank (ranks above 3 as the one row of ranks 4 to 10), other grades by name. A grade
    // without its rank row takes the default colour and a win reward of 0.
    void Build(std::shared_ptr<const GuildwarSeasonReward> reward);
};

// One rank range of the tournament reward table.
class ForcefightTourRewardSlot : public platform::Component {
  public:
    platform::ui::Text* textRank = nullptr;
    platform::ui::Text* textRewardType = nullptr;
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textForceCoin = nullptr;
    std::shared_ptr<const TournyRewardModel> rewardData;
    bool onInit = false;

    void initUI();
    void initLocale();
    // "RANK" with rank_end up to 8, "RANK_TIED" above.
    void Build(std::shared_ptr<const TournyRewardModel> rewardModel);
};

// The running season's reward date, or the ended season's result and reward; the battles joined and the
// receive button.
class ForcefightSeasonRewardPanel : public platform::Component {
  public:
    static constexpr int kRewardBattles = 5;  // the battles shown as needed for the reward

    platform::ui::Text* textTitle = nullptr;
    platform::GameObject* objSeasonInfo = nullptr;
    platform::ui::Text* textSeasonInfo = nullptr;
    platform::ui::Text* textInfoPeriod = nullptr;
    platform::ui::Text* textInfoDate = nullptr;
    platform::GameObject* objSeasonResult = nullptr;
    platform::ui::Text* textGrade = nullptr;
    platform::ui::Text* textWinLose = nullptr;
    platform::ui::Text* textResultPeriod = nullptr;
    platform::ui::Text* textResultDate = nullptr;
    platform::ui::Text* textRewardLabel = nullptr;
    platform::ui::Text* textRewardForceCoin = nullptr;
    platform::ui::Text* textRewardDiamond = nullptr;
    platform::ui::Text* textSubject = nullptr;
    platform::ui::Text* textGuide = nullptr;
    platform::ui::Text* textRewardAmount = nullptr;
    platform::ui::Text* textReceive = nullptr;
    // Run after a reward was received and the panel built again (the popup's resource texts).
    std::function<void()> onRewarded;
    bool onInit = false;

    void initUI();
    void initLocale();
    void Build();
    // Sends "war/WarSeasonReward" at every press; the server decides whether a reward is due.
    void onClickReward();
    // The toast "REWARD_ACCEPT", then the panel built from the new records.
    void afterGetReward();
    void onDestroy() override;

  private:
    PopupButton btnReward_;
};

class ForcefightLeagueRewardPanel : public platform::Component {
  public:
    platform::ui::Text* textLeague = nullptr;
    platform::ui::Text* textWinReward = nullptr;
    platform::ui::Text* textSeasonReward = nullptr;
    platform::ui::Text* textGuide = nullptr;
    platform::GameObject* content = nullptr;
    std::map<int, ForcefightLeagueRewardSlot*> slotDict;  // by list position
    bool onInit = false;

    void initUI();
    void initLocale();
    // The season reward rows in table order, grade 1's ranks above 4 left out.
    void Build();
    void linkEvent() {}

  private:
    ForcefightLeagueRewardSlot* slotAt(int n);
};

class ForcefightTourRewardPanel : public platform::Component {
  public:
    platform::ui::Text* textTitle = nullptr;
    platform::ui::Text* textRewardType = nullptr;
    platform::ui::Text* textLeagueHead = nullptr;
    platform::ui::Text* textLeague = nullptr;
    platform::ui::Text* textGuide = nullptr;
    platform::GameObject* objPrev = nullptr;
    platform::GameObject* objNext = nullptr;
    platform::GameObject* content = nullptr;
    std::map<int, ForcefightTourRewardSlot*> slotDict;  // by list position
    int curTab = 1;                                     // the league shown, 1 or 2; kept between openings
    bool onInit = false;

    void initUI();
    void initLocale();
    void Build();
    void onClickPrev();
    void onClickNext();
    void onDestroy() override;

  private:
    ForcefightTourRewardSlot* slotAt(int n);
    PopupButton btnPrev_, btnNext_;
};

class ForcefightSeasonRewardPopup : public UI {
  public:
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textForceCoin = nullptr;
    platform::ui::Text* textFp = nullptr;
    platform::ui::Text* textGold = nullptr;
    ResourceTexts resourceTexts;
    std::array<platform::ui::Toggle*, 3> toggleTab{};
    std::array<platform::ui::Text*, 3> textTab{};
    ForcefightSeasonRewardPanel* seasonPanel = nullptr;
    ForcefightLeagueRewardPanel* leaguePanel = nullptr;
    ForcefightTourRewardPanel* tourPanel = nullptr;
    platform::ui::Color hilightColor;
    platform::ui::Color noselectColor;
    int curTab = 1;  // 1 season, 2 league, 3 tournament; kept while the popup lives
    bool onInit = false;

    // The parameters are not read.
    void build(const UIParam& param) override;
    // Switches on the toggle of the tab shown.
    void afterActivate() override;
    void reload() override {}
    void linkCallback() override;
    void unlinkCallback() override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    // The resource texts, the tab colours and the shown tab's panel built.
    void BuildMain();
    void BuildResource();
    void BuildToggle();
    void onClickSeason(bool isOn);
    void onClickLeague(bool isOn);
    void onClickTour(bool isOn);
    // Another tab: click sound 3 and BuildMain; the tab shown already does nothing.
    void changeMainTab(int n);
    void onClickClose();

  private:
    PopupButton close_, dim_;
    std::array<int, 3> toggleListener_{};
};

}  // namespace game
