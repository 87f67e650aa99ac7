// The guild war's league rankings on the ranking tab of the guild information popup (GuildInfoPopup): four
// league sub tabs over the list of guilds.
//
// layout elements, under the tab area (each logged when missing): Btn_ForcefightRanking/btn_makina,
// btn_trato, btn_fehrsto, btn_muto (buttons, each with Text); frame_List/ScrollView with Viewport/Content,
// rows "war_ranking_slot"; DeptRankingInfo/DeptInfo_0 and frame_List/DeptInfo_0 (texts).
#pragma once

#include <array>
#include <map>

#include "guild/GuildTabPanel.h"
#include "guildwar/ForcefightRankingSlot.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Button;
class ScrollRect;
class Text;
}  // namespace platform::ui

namespace game {

// The guild war league rankings with four league sub tabs.
class GuildRankingPanel : public GuildTabPanel {
  public:
    std::array<platform::ui::Button*, 4> btnSubTab{};  // makina, trato, fehrsto, muto
    std::array<platform::ui::Text*, 4> textLocaleSubTab{};
    platform::ui::ScrollRect* scrollView = nullptr;
    platform::GameObject* trContent = nullptr;
    platform::ui::Text* textNoGuild = nullptr;
    platform::ui::Text* textEmpty = nullptr;
    int curTab = 1;  // league of the shown sub tab, 1 to 4, kept between openings
    std::map<int, ForcefightRankingSlot*> slotDict;  // by position from 0
    bool onInit = false;

    void initUI() override;
    void initLocale() override;
    void Build() override { BuildMain(); }
    // Hides the rows and the empty message and asks for the league's ranking.
    void BuildMain();
    // The reply of league's request: the rows, or the empty message without any.
    void afterCall(int league);
    void onClickSubTab1() { onClickSubTab(1); }
    void onClickSubTab2() { onClickSubTab(2); }
    void onClickSubTab3() { onClickSubTab(3); }
    void onClickSubTab4() { onClickSubTab(4); }
    void onDestroy() override;

  private:
    // Sound 1 always; another league is shown and asked for.
    void onClickSubTab(int k);
    std::array<PopupButton, 4> subTab_;
};

}  // namespace game
