// The dmon dungeon party editor on the battle deck popup: the floor's bans as icons, no entry check on
// joining; closing rebuilds the preparation popup's party.
//
// layout elements (all required, under "Deck/"): dim (button); PopUP/close_icon (button);
// PopUP/frame/Title/Text, PopUP/frame/Ban/Title/Text (texts); PopUP/frame/Ban/Btn_tooltip (button);
// PopUP/frame/Ban/Grid/patch, publi, cheat, 3star, 4star, 5star, ap, ad (icons);
// PopUP/frame/FrameScroll/LoopVerticalScroll (recycling list); PopUP/frame/Tab/Tab_Menu/Party and Standby
// (toggles, DeckTabUI); PopUP/frame/Btn/Btn_Group (toggle group) with Group_1, Group_2 (toggles,
// DeckTabUI); PopUP/frame/Tab/Btn_filter (button)
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "battle/ui/BattleDeckPopup.h"

namespace game {

struct DmonDungeonModel;

class DmonDungeonDeckPopup : public BattleDeckPopup {
  public:
    std::shared_ptr<const DmonDungeonModel> ddm;

    // "demon_dungeon_model": the floor row.
    static UIParam makeParam(std::shared_ptr<const DmonDungeonModel> ddm);

    void build(const UIParam& param) override;
    void afterActivate() override;
    bool onBack() override;
    void reloadLocale() override;
    void onDestroy() override;
    void buildScroll(bool isRefresh) override;

    // Both lists by the floor's bans, banned guardians last, on the record's current deck.
    void setInfo(bool refresh);
    void changeParty(bool selected);
    void changeDeck(int deck);
    void deploy(const std::string& join, const std::string& exit);
    // Rebuilds the preparation popup's party, resets the filter and closes.
    void close();

  private:
    void initDeck();
    void initLocale();
    bool deckInit_ = false;
    platform::ui::Text* banTitle_ = nullptr;
    std::vector<std::pair<int, platform::GameObject*>> banIcons_;
    PopupButton closeBtn_, dimBtn_, filterBtn_, tooltipBtn_;
};

}  // namespace game
