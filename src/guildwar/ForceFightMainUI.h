// The guild war lobby: the own guild, the season, season-ended or tournament area chosen by the calendar,
// the one action button of the guild's war state, the auto-join switch, the menu, the top decoration,
// the war-data polling, the result of an ended war and the watch request of the live-watch popup.
//
// layout "ForceFight/UI-ForceFight" (each element logged when missing):
//   Top/guardians, Top/guardian_hero (objects, the decoration), Top/guardians/ally/guardian1..11,
//   Top/guardians/enemy/guardian1..11 (objects carrying the figures), Top/season_end (object),
//   Top/ForceFightTournament (object) with its Text;
//   Main/Embelm/Sample (image), Main/Embelm/icon_magi, Main/Embelm/icon_mecha (objects), Main/text_DeptName,
//   Main/FrameLevel/Text, Main/Text (texts); the areas Main/SeasonRanking_info, Main/Season_End,
//   Main/TournamentRanking_info (objects) with their texts Title, Text_Ranking, Text_WinningRate,
//   SeasonTime|ParticipationTime|next_season / Text_Title and Text_Date;
//   buttons Main/Btn_forceResearch/icon, Main/Btn_tournament_schedule/icon, Main/Btn_SeasonReward/icon (each
//   with Text), Main/Btn_menu/btn_ForcefightDeck|btn_History|btn_Exit/button (each with a sibling Text),
//   Main/Btn_Matching (Text, ForceFightTicket/Text), Main/Btn_MatchingCancel (Text), Main/Btn_Join (Text,
//   Text_Complete), Main/Btn_tournament_ready (Text), Main/Btn_BattleStart (Text), Main/Btn_watchagame (Text,
//   frame/Text), Main/AutoParticipation/buttonarea (button) with background/Text and
//   background/Toggle/Background/Checkmark (object).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/ObjectArray.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform {
class GameObject;
class SkeletonAnimation;
}  // namespace platform
namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

class ForceFightMainUI : public UI {
  public:
    // The information area the calendar chooses.
    enum class View { season, seasonEnded, tournament };

    static constexpr const char* mainGuardian = "Hero";
    // Positions 1 to 11 of the decoration's two rows.
    static const std::array<const char*, 11> guardianAllyMap;
    static const std::array<const char*, 11> guardianEnemyMap;
    static constexpr float kCheckPeriod = 10.0f;   // seconds between war-data refreshes
    static constexpr float kStateResend = 8.0f;    // seconds between extra refreshes of a pending matching

    bool onInit = false;
    int32_t curWarId = 0;             // the war of a pending watch request
    float curCheckValue = 0;          // seconds since the last periodic refresh
    float stateChangeResend = 0;      // seconds since the last extra refresh
    platform::SkeletonAnimation* guardianMain = nullptr;
    std::array<platform::SkeletonAnimation*, 11> guardianAlly{};
    std::array<platform::SkeletonAnimation*, 11> guardianEnemy{};
    std::array<platform::GameObject*, 2> objInseasonTopObj{};  // Top/guardians, Top/guardian_hero

    platform::GameObject* objSeasonEnd = nullptr;      // Top/season_end
    platform::GameObject* objTourBanner = nullptr;     // Top/ForceFightTournament
    platform::ui::Text* textTourBanner = nullptr;
    platform::ui::Image* imgEmblem = nullptr;
    platform::GameObject* objIconMagi = nullptr;
    platform::GameObject* objIconMeca = nullptr;
    platform::ui::Text* textGuildName = nullptr;
    platform::ui::Text* textGuildLevel = nullptr;
    platform::ui::Text* textGuide = nullptr;

    // One information area: title, ranking, win and loss, and two period lines (the second may be absent).
    struct Area {
        platform::GameObject* obj = nullptr;
        platform::ui::Text* title = nullptr;
        platform::ui::Text* ranking = nullptr;
        platform::ui::Text* winRate = nullptr;
        platform::ui::Text* periodTitle = nullptr;
        platform::ui::Text* periodDate = nullptr;
        platform::ui::Text* timeTitle = nullptr;
        platform::ui::Text* timeDate = nullptr;
    };
    Area areaSeason, areaEnded, areaTourny;

    platform::GameObject* objResearchBtn = nullptr;
    platform::GameObject* objScheduleBtn = nullptr;
    platform::GameObject* objMatchingBtn = nullptr;
    platform::GameObject* objCancelBtn = nullptr;
    platform::GameObject* objJoinBtn = nullptr;
    platform::GameObject* objReadyBtn = nullptr;
    platform::GameObject* objBattleStartBtn = nullptr;
    platform::GameObject* objWatchBtn = nullptr;
    platform::GameObject* objAutoJoin = nullptr;
    platform::GameObject* objCheckmark = nullptr;
    platform::ui::Text* textTicket = nullptr;
    platform::ui::Text* textMatching = nullptr;
    platform::ui::Text* textCancel = nullptr;
    platform::ui::Text* textJoin = nullptr;
    platform::ui::Text* textJoinComplete = nullptr;
    platform::ui::Text* textReady = nullptr;
    platform::ui::Text* textBattleStart = nullptr;
    platform::ui::Text* textWatch = nullptr;
    platform::ui::Text* textWatchFrame = nullptr;
    platform::ui::Text* textAutoJoin = nullptr;
    platform::ui::Text* textResearch = nullptr;
    platform::ui::Text* textSchedule = nullptr;
    platform::ui::Text* textSeasonReward = nullptr;
    platform::ui::Text* textDeck = nullptr;
    platform::ui::Text* textHistory = nullptr;
    platform::ui::Text* textExit = nullptr;

    // Blocks content switches and asks for the war data (spinner); BuildMain follows its reply.
    void build(const UIParam& param) override;
    // BuildAutoJoin, then load_forcefight.
    void afterActivate() override;
    void reload() override {}
    void linkCallback() override;
    void unlinkCallback() override;
    // Closes the lobby and allows content switches again; a war screen's FORCE_FIGHT mode goes back to
    // STAGE. Handled.
    bool onBack() override;
    void reloadLocale() override;
    // The polling, the countdowns, the ticket line and the tournament buttons.
    void update(double dt) override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    View curView() const;
    void BuildMain();
    void Clear();
    void BuildSeasonInfo();
    void BuildInSeason();
    void BuildMatchingTicket();
    void BuildMatchingCancel();
    void BuildJoinMatching();
    void BuildJoinTourMatching();
    void BuildTourBtn();
    void BuildGuildInfo();
    void BuildAutoJoin();
    void TopOnOff();
    void BuildTop();
    void BuildSpineSD(platform::SkeletonAnimation* figure, const std::string& type, const std::string& skin);

    void onClickResearch();
    void onClickSchedule();
    void onClickDeck();
    void onClickHistory();
    void onClickSeasonReward();
    void onClickExit();
    void onClickMatching();
    void onClickCancel();
    void onClickJoin();
    void onClickBattleStart();
    void onClickTourReady();
    void onClickWatch();
    void onChangeAuthJoin();
    // forcefight_watch_battle: the first element is the war id to watch.
    void onCallWatchBattle(const ObjectArray* array);

  private:
    void sendRefresh();
    void openBattle(UIParam param);
    std::weak_ptr<platform::GameObject> handle() const;
    std::vector<PopupButton> buttons_;
    bool linked_ = false;
};

}  // namespace game
