// The guild war's league rankings on the ranking tab of the guild information popup (GuildInfoPopup): four
// league sub tabs over the list of guilds (LeagueRankingPanel).
//
// layout elements, under the tab area besides the league panel's (each logged when missing):
// frame_List/ScrollView (scroll view); DeptRankingInfo/DeptInfo_0 (text).
#pragma once

#include "guildwar/LeagueRankingPanel.h"

namespace platform::ui {
class ScrollRect;
class Text;
}  // namespace platform::ui

namespace game {

// The guild war league rankings with four league sub tabs.
class GuildRankingPanel : public LeagueRankingPanel {
  public:
    platform::ui::ScrollRect* scrollView = nullptr;
    platform::ui::Text* textNoGuild = nullptr;

    // The reply of league's request: the rows, or the empty message without any.
    void afterCall(int league) override;
    void onClickSubTab1() { onClickSubTab(1); }
    void onClickSubTab2() { onClickSubTab(2); }
    void onClickSubTab3() { onClickSubTab(3); }
    void onClickSubTab4() { onClickSubTab(4); }

  protected:
    void initOwnUI(platform::GameObject* root) override;
    void initOwnLocale() override;
    void requestLeague(int league, std::function<void(int league)> done) override;
    const char* rowTag() const override;
};

}  // namespace game
