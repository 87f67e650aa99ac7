// The guild war's league rankings on a guild popup's ranking tab: four league sub tabs over the list of
// guilds, the shown league asked again on each showing and each other tab.
//
// layout elements, under the tab area (each logged when missing): Btn_ForcefightRanking/btn_makina,
// btn_trato, btn_fehrsto, btn_muto (buttons, each with Text); frame_List/ScrollView/Viewport/Content, rows
// "war_ranking_slot"; frame_List/DeptInfo_0 (text).
#pragma once

#include <array>
#include <functional>
#include <map>

#include "guild/GuildTabPanel.h"
#include "guildwar/ForcefightRankingSlot.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shell/ui/PopupButton.h"

namespace game {

class LeagueRankingPanel : public GuildTabPanel {
  public:
    std::array<platform::ui::Button*, 4> btnSubTab{};  // makina, trato, fehrsto, muto
    std::array<platform::ui::Text*, 4> textLocaleSubTab{};
    platform::GameObject* trContent = nullptr;
    platform::ui::Text* textEmpty = nullptr;
    int curTab = 1;  // league of the shown sub tab, 1 to 4, kept between showings
    std::map<int, ForcefightRankingSlot*> slotDict;  // by position from 0
    bool onInit = false;

    // The tabs, the list and the empty text, then the panel's own elements; once.
    void initUI() override;
    void initLocale() override;
    void Build() override { BuildMain(); }
    // Hides the rows and the empty message and asks for the league's ranking.
    void BuildMain();
    // The reply of league's request: the rows, or the empty message without any.
    virtual void afterCall(int league);
    // Sound 1 always; another league is shown and asked for.
    void onClickSubTab(int k);
    void onDestroy() override;

  protected:
    // The panel's own elements and texts.
    virtual void initOwnUI(platform::GameObject* root) = 0;
    virtual void initOwnLocale() = 0;
    // Asks for league's ranking; done runs with the league when the reply is stored.
    virtual void requestLeague(int league, std::function<void(int league)> done) = 0;
    // The rows of the league's list from the first, or the empty message without any.
    void showRows(int league);
    // The tag of a row's missing layout.
    virtual const char* rowTag() const = 0;

  private:
    std::array<PopupButton, 4> subTab_;
};

}  // namespace game
