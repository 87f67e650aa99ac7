// The boss information popup of a raid floor: the banned group, the boss's passive effects, its immunity
// and the names of the floor's reward box.
//
// layout "DeptRaid/UI-DeptRaid_BossInfo", elements (each logged when missing): PopUp/Title/Text,
// PopUp/Text_Desc, PopUp/Info/Title (texts); PopUp/Info/Ban/icon_patch, icon_publi, icon_cheat (objects),
// PopUp/Info/Ban/Text; PopUp/Info/Immune/icon_ap, icon_ad, icon_air, icon_ground, icon_guardian,
// icon_melee, icon_npc, icon_ranged, icon_target (objects), PopUp/Info/Immune/Text; PopUp/Reward/Title,
// PopUp/Reward/Text_Guide, PopUp/Reward/Template (hidden row, a text); PopUp/Reward/List/Viewport/Content;
// PopUp/btn_ok (button) with Text.
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/Engine.h"
#include "raid/GuildbossRecords.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}

namespace game {

// One reward name of the box list.
class RaidRandomRewardNameSlot : public platform::Component {
  public:
    platform::ui::Text* textName = nullptr;

    void initUI();
    void Build(const std::string& name);
};

class RaidBossInfoPopup : public UI {
  public:
    int32_t floor = 0;
    std::map<int, RaidRandomRewardNameSlot*> slotDict;  // by position from 1
    platform::ui::Text* textTitle = nullptr;
    platform::ui::Text* textDesc = nullptr;
    std::array<platform::GameObject*, 3> objBanIcon{};  // Patch, Publi, Cheat
    platform::ui::Text* textBan = nullptr;
    std::array<platform::GameObject*, 9> objImmuneIcon{};  // ability power, physical, then seven never shown
    platform::ui::Text* textImmune = nullptr;
    platform::ui::Text* textHeader = nullptr;
    platform::GameObject* objTemplate = nullptr;
    platform::GameObject* trContent = nullptr;
    platform::ui::Text* textRewardTitle = nullptr;
    platform::ui::Text* textRewardGuide = nullptr;
    platform::ui::Text* textOk = nullptr;
    bool onInit = false;

    static UIParam makeParam(int floor);
    void build(const UIParam& param) override;
    void afterActivate() override {}
    void reload() override {}
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;

    void initUI();
    void initLocale();
    void BuildMain();
    void Clear();
    void ClearSlot();
    void onClickOK();

    // The passive lines of a floor row, one per known passive, joined by line breaks.
    static std::string passiveText(const GuildbossFloorModel& row);
    // The immunity line and whether it is the magic one ("A").
    static std::string immuneText(const GuildbossFloorModel& row, bool& magic);
    // The ban line of a ban number 1 to 3; empty for any other.
    static std::string banText(int ban);

  private:
    RaidRandomRewardNameSlot* slotAt(int p);
    PopupButton okBtn;
};

}  // namespace game
