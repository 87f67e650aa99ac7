// The member's guild information popup: four tabs, the guild levels under the own guild's header with its
// experience gauge, the members' participation of the day, the guild war ranking with the own guild's
// place, and the welfare tab.
//
// layout "Dept/UI-PopUP-DeptInfo", elements (each logged when missing), under PopUP/frame:
// TabMenu/tab/<Tab_DeptLevel|Tab_Participation|Tab_DeptRanking|Tab_DeptBuff> (toggles, each with Label);
// DeptLevel, Participation, DeptRanking, DeptBuff (tab areas); ResourceBar/<Diamond|Gear|Plask|Gold>/Text
// (texts); PopUP/close_icon and dim (buttons).
// The level area: Text_deptmember, Text_contribution, Info/text_level, Info/text_name, Info/text_expamount
// (texts); Info/Embelm/Sample, Info/gauge_DeptEXP/background/mask (images); Info/Embelm/icon_magi,
// Info/Embelm/icon_mecha (objects); frame_List/ScrollView with Viewport/Content.
// The participation area: Text_Deptmember, Text_forcefight, Text_DeptRaid, Text_DeptMoney, DeptInfo_0, Text
// (texts); frame_List/ScrollView with Viewport/Content.
// The ranking area: Btn_ForcefightRanking/<btn_makina|btn_trato|btn_fehrsto|btn_muto> (buttons, each with
// Text); frame_List/ScrollView with Viewport/Content; frame_List/DeptInfo_0 (text); DeptRankingInfo/
// Text_ranking, Text_name, Text_Level, Text_winningrate, Text_DeptRankingGrade, Text_ForcefightScore (texts),
// Embelm/Sample (image), Embelm/icon_magi, Embelm/icon_mecha (objects).
// Row templates "guild_level_slot", "guild_participication"; the welfare area as GuildWelfarePanel says.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Provided.h"
#include "guild/GuildLevelSlot.h"
#include "guild/GuildParticipicationSlot.h"
#include "guild/GuildRecords.h"
#include "guild/GuildTabPanel.h"
#include "platform/Json.h"
#include "player/ResourceTexts.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Image;
class ScrollRect;
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

class GuildWelfarePanel;

// The own guild's level, name, legion and experience above the guild level rows.
class ForcefightInfoLevelPanel : public platform::Component {
  public:
    // The experience text and gauge fill of a guild at level `level` with `exp` total experience.
    struct Exp {
        std::string text;
        float fill = 0;
    };
    static Exp expOf(int level, int exp);

    platform::ui::Text* textLocaleTitle1 = nullptr;
    platform::ui::Text* textLocaleTitle2 = nullptr;
    platform::ui::Image* imgEmblem = nullptr;
    std::array<platform::GameObject*, 2> objLegion{};  // magi, mecha
    platform::ui::Text* textLevel = nullptr;
    platform::ui::Text* textName = nullptr;
    platform::ui::Text* textExp = nullptr;
    platform::ui::Image* imgGauge = nullptr;
    platform::GameObject* trContent = nullptr;
    std::map<int, GuildLevelSlot*> slotDict;  // by row index, from 0
    bool onInit = false;

    void initUI();
    void initLocale();
    void Build();
    void BuildHeader();
    void BuildList();
};

// The members' counts of the day, asked of the server at each showing.
class ForcefightParticipicationPanel : public platform::Component {
  public:
    std::array<platform::ui::Text*, 4> textLocaleTitle{};  // member, guild war, guild raid, welfare points
    platform::ui::Text* textEmpty = nullptr;
    platform::ui::Text* textGuide = nullptr;
    platform::GameObject* trContent = nullptr;
    std::optional<std::vector<std::shared_ptr<DailyGuildContentCounter>>> guildCountList;
    std::map<int, GuildParticipicationSlot*> slotDict;  // by row index, from 0
    bool onInit = false;

    // Grade first (master first), then hero level, both descending; equal members keep their order.
    static void sortCounters(std::vector<std::shared_ptr<DailyGuildContentCounter>>& list);

    void initUI();
    void initLocale();
    void Build();
    // The reply's "guild_content_participation_response" object; null for a reply without it.
    void AfterGuildContentParticipation(const platform::json::Value* response);
    void BuildList();

  private:
    void hideRows();
};

class ForcefightInfoPopup : public UI {
  public:
    static UIParam makeParam(int paramTab);
    // The ranking tab's panel on its area, which the guild war attaches from its own folder.
    static inline constinit Provided<GuildTabPanel*(platform::GameObject* area)> attachRankingPanel{
        "ForcefightInfoPopup.attachRankingPanel"};
    // Emblem, name, level and legion marks (magi, mecha) of the own guild; logged without one.
    static void buildGuildHeader(platform::ui::Image* emblem, platform::ui::Text* name, platform::ui::Text* level,
                                 const std::array<platform::GameObject*, 2>& legion);

    std::array<platform::ui::Toggle*, 4> toggleTab{};
    std::array<platform::ui::Text*, 4> textLocaleMainTab{};
    platform::GameObject* levelPanelObj = nullptr;
    platform::GameObject* paticipicationPanelObj = nullptr;
    platform::GameObject* rankPanelObj = nullptr;
    platform::GameObject* guildWelfarePanelObj = nullptr;
    ForcefightInfoLevelPanel* levelPanel = nullptr;
    ForcefightParticipicationPanel* paticipicationPanel = nullptr;
    GuildTabPanel* rankPanel = nullptr;  // the guild war's league ranking
    GuildWelfarePanel* guildWelfarePanel = nullptr;
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textGear = nullptr;
    platform::ui::Text* textPlask = nullptr;
    platform::ui::Text* textGold = nullptr;
    ResourceTexts resourceTexts;
    int32_t curTab = 1;  // 1 levels, 2 participation, 3 ranking, 4 welfare
    bool onInit = false;

    void build(const UIParam& param) override;
    void afterActivate() override;
    void linkCallback() override { resourceTexts.link(); }
    void unlinkCallback() override { resourceTexts.unlink(); }
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void init();
    void initLocale();
    void BuildMain();
    void BuildToggle();
    void changeMainTab(int n);
    void onClickGuildLevel() { changeMainTab(1); }
    void onClickParticipication() { changeMainTab(2); }
    void onClickRanking() { changeMainTab(3); }
    void onClickBuff() { changeMainTab(4); }
    void onClickClose();

  private:
    void showArea(int n);
    PopupButton btnClose_, dimBtn_;
    std::array<int, 4> toggleListener_{};
};

}  // namespace game
