// The guild war's league ranking with the own guild's place, on the ranking tab of the member's guild
// information popup (ForcefightInfoPopup): the league panel (LeagueRankingPanel) with the own guild's line.
//
// layout elements, under the tab area besides the league panel's: DeptRankingInfo/Text_ranking, Text_name,
// Text_Level, Text_winningrate, Text_DeptRankingGrade, Text_ForcefightScore (texts), Embelm/Sample (image),
// Embelm/icon_magi, Embelm/icon_mecha (objects).
#pragma once

#include "guildwar/LeagueRankingPanel.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

// The guild war league ranking with the own guild's place.
class ForcefightRankingPanel : public LeagueRankingPanel {
  public:
    platform::ui::Text* textRank = nullptr;
    platform::ui::Image* imgEmblem = nullptr;
    std::array<platform::GameObject*, 2> objLegion{};  // magi, mecha
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textWinLose = nullptr;
    platform::ui::Text* textGrade = nullptr;
    platform::ui::Text* textScore = nullptr;

    // The own guild's place, then the rows.
    void afterCall(int league) override;

  protected:
    void initOwnUI(platform::GameObject* root) override;
    void initOwnLocale() override;
    void requestLeague(int league, std::function<void(int league)> done) override;
    const char* rowTag() const override;
};

}  // namespace game
