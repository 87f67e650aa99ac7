// The guild war's league ranking with the own guild's place, on the ranking tab of the member's guild
// information popup (ForcefightInfoPopup).
//
// layout elements, under the tab area: Btn_ForcefightRanking/<btn_makina|btn_trato|btn_fehrsto|btn_muto>
// (buttons, each with Text); frame_List/ScrollView/Viewport/Content, rows "war_ranking_slot";
// frame_List/DeptInfo_0 (text); DeptRankingInfo/Text_ranking, Text_name, Text_Level, Text_winningrate,
// Text_DeptRankingGrade, Text_ForcefightScore (texts), Embelm/Sample (image), Embelm/icon_magi,
// Embelm/icon_mecha (objects).
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "guild/GuildTabPanel.h"
#include "guildwar/ForcefightRankingSlot.h"
#include "shell/ui/PopupButton.h"

namespace platform::ui {
class Image;
class Text;
}  // namespace platform::ui

namespace game {

// The guild war league ranking with the own guild's place.
class ForcefightRankingPanel : public GuildTabPanel {
  public:
    std::array<platform::ui::Text*, 4> textLocaleSubTab{};
    platform::GameObject* trContent = nullptr;
    platform::ui::Text* textEmpty = nullptr;
    platform::ui::Text* textRank = nullptr;
    platform::ui::Image* imgEmblem = nullptr;
    std::array<platform::GameObject*, 2> objLegion{};  // magi, mecha
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textWinLose = nullptr;
    platform::ui::Text* textGrade = nullptr;
    platform::ui::Text* textScore = nullptr;
    int32_t curTab = 1;  // league 1 to 4, kept across showings
    std::map<int, ForcefightRankingSlot*> slotDict;  // by position from 0
    bool onInit = false;

    void initUI() override;
    void initLocale() override;
    void Build() override { BuildMain(); }
    void BuildMain();
    void afterCall(int league);
    void onClickSubTab(int k);
    void onDestroy() override;

  private:
    std::array<PopupButton, 4> subTabs_;
};

}  // namespace game
