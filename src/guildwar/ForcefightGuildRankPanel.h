// The ranking tabs of the guild war history popup: the guild-war league ranking (four leagues), the
// tournament ranking (league 1 or 2) and the hall of fame, one row per past season. Each Build hides the
// rows and asks the server anew; the rows come back with the reply. Rows are made from their templates on
// first need and kept by position.
//
// Parts below each panel (each logged when missing). Both ranking tabs: the own guild's head
// DeptRankingInfo/Text_ranking, Text_name, Text_Level, Text_winningrate, Text_DeptRankingGrade (texts),
// DeptRankingInfo/Embelm/Sample (image), DeptRankingInfo/Embelm/icon_magi, icon_mecha (objects); the list
// frame_List/ScrollView/Viewport/Content (row parent) and frame_List/DeptInfo_0 (empty text).
// League tab: DeptRankingInfo/Text_ForcefightScore (text); Btn_ForcefightRanking/btn_makina, btn_trato,
// btn_fehrsto, btn_muto (buttons, each with Text). Tournament tab: League/LeagueFrame/Text (text),
// League/Btn_prev, League/Btn_next (buttons). Hall of fame: Text_Season, Text_forcefight1st, Text_Winner
// (texts) and the list. Row templates "war_ranking_slot", "tour_rank_slot", "war_fame_slot"; the fame
// row: frame/Season/Text, frame/Season/Text_count, frame/ForceFight1st_Info/Text_name,
// frame/ForceFight1st_Info/Text_Score, frame/ForceFightWinner_Info/Text_name,
// frame/ForceFightWinner_Info/MVP/Text_Score (texts).
#pragma once

#include <array>
#include <map>
#include <memory>

#include "guildwar/ForcefightRankingSlot.h"
#include "guildwar/WarRecords.h"
#include "platform/Engine.h"
#include "platform/Json.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

// The own guild's head of the two ranking tabs.
struct WarOwnGuildHead {
    platform::ui::Text* textRank = nullptr;
    platform::ui::Image* imgEmblem = nullptr;
    platform::GameObject* objMagi = nullptr;
    platform::GameObject* objMeca = nullptr;
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textWinLose = nullptr;
    platform::ui::Text* textGrade = nullptr;
    platform::ui::Text* textScore = nullptr;  // league tab only

    void bind(platform::GameObject* panel, bool withScore);
    void initLocale();
    // Emblem, legion marks, name and level of a guild.
    void setGuild(int emblem, const std::string& legion, const std::string& name, int level);
    // Emblem, legion marks, name and level of the own guild (GuildDataSet::curGuild); none keeps them.
    void setOwnGuild();
};

class ForcefightGuildRankPanel : public platform::Component {
  public:
    static constexpr int kLeagues = 4;

    int curTab = 1;  // league shown, 1 to 4, kept while the panel lives
    std::map<int, ForcefightRankingSlot*> slotDict;  // by position from 0
    WarOwnGuildHead head;
    std::array<platform::ui::Text*, kLeagues> textLeague{};
    platform::GameObject* trContent = nullptr;
    platform::ui::Text* textEmpty = nullptr;
    bool onInit = false;

    void initUI();
    void initLocale();
    void Build() { BuildMain(); }
    // Hides the rows and the empty text and asks for the league of curTab; the reply draws only while its
    // league is still the one shown.
    void BuildMain();
    // The reply of league's request: the head from WarDataSet::myRank, then the league's rows.
    void afterCall(int league);
    // Sound 1 always; another league is shown and asked for.
    void onClickLeague(int league);
    void onDestroy() override;

  private:
    std::array<PopupButton, kLeagues> leagueBtn_;
};

class ForcefightTourRankPanel : public platform::Component {
  public:
    int curTab = 1;  // tournament league shown, 1 or 2, kept while the panel lives
    std::map<int, TourLeagueRankSlot*> slotDict;  // by position from 0
    WarOwnGuildHead head;
    platform::ui::Text* textLeagueTitle = nullptr;
    platform::GameObject* objPrev = nullptr;
    platform::GameObject* objNext = nullptr;
    platform::GameObject* trContent = nullptr;
    platform::ui::Text* textEmpty = nullptr;
    bool onInit = false;

    void initUI();
    void initLocale();
    void Build() { BuildMain(); }
    // Hides the rows, both buttons and the empty text and asks for the tournament ranking.
    void BuildMain();
    // The head from WarDataSet::myGuildTour, the way to the other league and curTab's rows.
    void afterCall();
    void onClickPrev();
    void onClickNext();
    void onDestroy() override;

  private:
    PopupButton prev_, next_;
};

class ForcefightFameSlot : public platform::Component {
  public:
    std::shared_ptr<WarSeasonHOFView> curView;
    platform::ui::Text* textSeasonLabel = nullptr;
    platform::ui::Text* textSeason = nullptr;
    platform::ui::Text* textFirstName = nullptr;
    platform::ui::Text* textFirstScore = nullptr;
    platform::ui::Text* textWinnerName = nullptr;
    platform::ui::Text* textMvp = nullptr;
    bool onInit = false;

    void initUI();
    // Fonts and the season label.
    void initLocale();
    // Nothing for a null view.
    void Build(std::shared_ptr<WarSeasonHOFView> view);
};

class ForcefightFamePanel : public platform::Component {
  public:
    WarList<WarSeasonHOFView> fameList;  // seasons of the last reply
    std::map<int, ForcefightFameSlot*> slotDict;  // by position from 0
    platform::ui::Text* textSeason = nullptr;
    platform::ui::Text* textFirst = nullptr;
    platform::ui::Text* textWinner = nullptr;
    platform::GameObject* trContent = nullptr;
    platform::ui::Text* textEmpty = nullptr;
    bool onInit = false;

    void initUI();
    void initLocale();
    // Hides the rows and the empty text, forgets the list and asks for the hall of fame.
    void Build();
    // The reply's payload; ends the spinner.
    void afterCall(const platform::json::Value& body);
    // The reply without its payload (the spinner ended already).
    void afterMissing();
    void BuildList();
};

}  // namespace game
