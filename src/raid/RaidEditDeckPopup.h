// The raid deck popup: the two raid parties on the battle deck popup, with the floor's penalty box (the
// banned group, the boss's passives, its immunity) and the floor's ban applied to both lists; party 1 and
// 2 and every join, leave and swap are sent as raid requests.
//
// layout "DeptRaid/UI-PopUp-DeptRaidDeck", elements (each logged when missing), under PopUp/frame:
// title/Text, Text, frame_inner/title_frame/Text, frame_inner/Text, frame_inner/Ban/Text,
// frame_inner/Immunity/Text (texts); frame_inner/Ban/icon/GroupIcon/icon_patch, icon_publi, icon_cheat and
// frame_inner/Immunity/icon/icon_ap ... icon_target (objects); GuardiansParty/Tab/Toggle_party,
// GuardiansParty/Tab/Toggle_standby, GuardiansParty/Btn/Btn_Group/Group_1 and Group_2 (toggles, DeckTabUI),
// GuardiansParty/Btn/Btn_Group (toggle group); GuardiansParty/Tab/Btn_filter (button);
// GuardiansParty/loop_scroll (recycling list); close_icon (button) at the root.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "battle/ui/BattleDeckPopup.h"
#include "core/util/ZUtil.h"

namespace game {

class GuildbossFloorModel;

// Placed on the raid deck's rows by the layout of some builds; it has no behaviour.
class RaidGuardianDeckSlot : public platform::Component {};

class RaidEditDeckPopup : public BattleDeckPopup {
  public:
    platform::ui::Text* textLocaleGuide1 = nullptr;
    platform::ui::Text* textLocaleBossInfo = nullptr;
    platform::ui::Text* textBossInfo = nullptr;
    platform::ui::Text* textBan = nullptr;
    std::array<platform::GameObject*, 3> objGroupIcon{};  // Patch, Publi, Cheat
    platform::ui::Text* textImmune = nullptr;
    std::array<platform::GameObject*, 9> objImmuneIcon{};  // ability power, attack damage, then never shown
    int32_t floor = 0;

    // "floor": the floor whose row gives the penalties and the ban.
    static UIParam makeParam(int floor);

    void build(const UIParam& param) override;
    void afterActivate() override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;
    void buildScroll(bool isRefresh) override;
    void addParty(const std::string& guardianType) override;

    void initUI();
    void initLocale();
    void Clear();
    void BuildPenalty();
    void setInfo(bool refresh);
    void ChangeParty(bool party);
    void ChangeDeck(int deck);
    void Deploy(const std::string& join, const std::string& exit);
    void onClickClose();
    void onClickFilterBtn();

  private:
    // The floor row's ban; none without a row.
    ZUtil::EntryLimit ban() const;
    bool deckInit_ = false;
    PopupButton closeBtn_, filterBtn_;
};

}  // namespace game
