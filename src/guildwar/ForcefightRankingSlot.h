// The guild rows of the war rankings: a guild of a guild-war league ranking (the history popup's league
// tab and the guild screens' ranking panels) and a guild of a tournament league's ranking.
//
// template "war_ranking_slot", elements below the row (each logged when missing): frame/icon_ranking/
// icon_gold, icon_silver, icon_bronze (objects); frame/Text_ranking, frame/Text_name, frame/Text_Level,
// frame/Text_winningrate, frame/Text_DeptRankingGrade, frame/Text_ForcefightScore (texts);
// frame/Embelm/Sample (image); frame/Embelm/icon_magi, frame/Embelm/icon_mecha (objects).
// template "tour_rank_slot": the same without the grade and score texts, with frame/Text_League (text).
#pragma once

#include <array>
#include <memory>

#include "guildwar/TournyRecords.h"
#include "guildwar/WarRecords.h"
#include "platform/Engine.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

// The parts both ranking rows share.
class WarRankRowBase : public platform::Component {
  public:
    std::array<platform::GameObject*, 3> objMedal{};  // gold, silver, bronze
    platform::ui::Text* textRank = nullptr;
    platform::ui::Image* imgEmblem = nullptr;
    platform::GameObject* objMagi = nullptr;
    platform::GameObject* objMeca = nullptr;
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textWinLose = nullptr;
    bool onInit = false;

  protected:
    void bindCommon();
    // Medals hidden and the rank text emptied.
    void clearRank();
    // Medal for 1 to 3 with no text, "RANK" with the rank otherwise.
    void setRank(int rank);
    void setGuild(int emblem, const std::string& legion, const std::string& name, int level, int win, int lose);
};

class ForcefightRankingSlot : public WarRankRowBase {
  public:
    std::shared_ptr<WarLeagueRankView> curView;
    platform::ui::Text* textGrade = nullptr;
    platform::ui::Text* textScore = nullptr;

    // Binds the first time only.
    void initUI();
    void initLocale();
    // Clears the medals and the rank text first, so a reused row keeps no medal; a null view stops there
    // and the other texts keep what they showed.
    void Build(std::shared_ptr<WarLeagueRankView> view);
};

class TourLeagueRankSlot : public WarRankRowBase {
  public:
    std::shared_ptr<TournyGuild> curGuild;
    platform::ui::Text* textLeague = nullptr;

    void initUI();
    void initLocale();
    // As ForcefightRankingSlot::Build, by the guild's position.
    void Build(std::shared_ptr<TournyGuild> guild);
};

}  // namespace game
