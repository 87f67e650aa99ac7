// The guild information popup of a player without a guild: three tabs, the guild level table, the
// members' participation of the day (always its empty message here) and the guild war league rankings,
// over a resource bar. Opened from the guild list's ranking button on the ranking tab.
//
// layout "Dept/UI-PopUP-DeptInfoSe", elements (each logged when missing):
// PopUP/frame/TabMenu/tab/Tab_DeptLevel, Tab_Participation, Tab_DeptRanking (toggles, each with Label);
// PopUP/frame/DeptLevel, PopUP/frame/Participation, PopUP/frame/DeptRanking (tab areas, see the panels);
// PopUP/frame/ResourceBar/<Diamond|Gear|Plask|Gold>/Text (texts); PopUP/close_icon, dim (buttons).
// Level area: Text_deptmember, Text_contribution (texts), frame_List/ScrollView with Viewport/Content,
// rows "guild_level_slot". Participation area: Text_Deptmember, Text_forcefight, Text_DeptRaid,
// Text_DeptMoney, DeptInfo_0, Text (texts), the same list. Ranking area:
// Btn_ForcefightRanking/btn_makina, btn_trato, btn_fehrsto, btn_muto (buttons, each with Text), the same
// list, DeptRankingInfo/DeptInfo_0 and frame_List/DeptInfo_0 (texts).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>

#include "core/foundation/Provided.h"
#include "guild/GuildLevelSlot.h"
#include "guild/GuildTabPanel.h"
#include "platform/Engine.h"
#include "player/ResourceTexts.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class ScrollRect;
class Text;
class Toggle;
}  // namespace platform::ui

namespace game {

// The guild level table, one row per level.
class GuildInfoLevelPanel : public platform::Component {
  public:
    platform::ui::Text* textLocaleLevel = nullptr;
    platform::ui::Text* textLocaleBonus = nullptr;
    platform::ui::ScrollRect* scrollView = nullptr;
    platform::GameObject* trContent = nullptr;
    std::map<int, GuildLevelSlot*> slotDict;  // rows by index, from 0
    bool onInit = false;

    void initUI();
    // Header texts and the font of every row.
    void initLocale();
    void Build() { BuildList(); }
    // Hides every row, then one row per level of the table, in table order.
    void BuildList();

  private:
    GuildLevelSlot* slotAt(int i);
};

// The participation tab; in this popup it shows only its empty message.
class GuildParticipicationPanel : public platform::Component {
  public:
    std::array<platform::ui::Text*, 4> textLocaleHeader{};  // member, guild war, raid, welfare points
    platform::ui::Text* textEmpty = nullptr;
    platform::ui::Text* textGuide = nullptr;
    platform::ui::ScrollRect* scrollView = nullptr;
    platform::GameObject* trContent = nullptr;
    bool onInit = false;

    void initUI();
    void initLocale();
    // Shows the empty message; sends nothing, makes no rows.
    void Build();
};

class GuildInfoPopup : public UI {
  public:
    int32_t curTab = 1;  // 1 levels, 2 participation, 3 ranking
    bool onInit = false;
    std::array<platform::ui::Toggle*, 3> toggleTab{};
    std::array<platform::ui::Text*, 3> textLocaleMainTab{};
    platform::GameObject* levelPanel = nullptr;
    platform::GameObject* paticipicationPanel = nullptr;
    platform::GameObject* rankPanel = nullptr;
    GuildInfoLevelPanel* guildInfoLevelPanel = nullptr;
    GuildParticipicationPanel* guildParticipicationPanel = nullptr;
    GuildTabPanel* guildRankingPanel = nullptr;  // the guild war's league rankings
    platform::ui::Text* textDiamond = nullptr;
    platform::ui::Text* textGear = nullptr;
    platform::ui::Text* textPlask = nullptr;
    platform::ui::Text* textGold = nullptr;
    ResourceTexts resourceTexts;

    // Key "paramTab" (int): the tab to show.
    static UIParam makeParam(int paramTab);
    // The ranking tab's panel on its area, which the guild war attaches from its own folder.
    static inline constinit Provided<GuildTabPanel*(platform::GameObject* area)> attachRankingPanel{
        "GuildInfoPopup.attachRankingPanel"};

    void build(const UIParam& param) override;
    void afterActivate() override;
    void reload() override {}
    void linkCallback() override { resourceTexts.link(); }
    void unlinkCallback() override { resourceTexts.unlink(); }
    // Closes the popup; handled.
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    // Resource texts, then the area of curTab shown and built.
    void BuildMain();
    void BuildToggle();
    // Another tab: sound 3 and the tab built; the shown tab does nothing.
    void changeMainTab(int n);
    void onCLickGuildLevel(bool on);
    void onCLickParticipication(bool on);
    void onCLickRanking(bool on);
    void onClickClose();

  private:
    PopupButton close_, dim_;
    std::array<int, 3> toggleListener_{};
    std::array<std::weak_ptr<platform::GameObject>, 3> toggleObj_{};
};

}  // namespace game
