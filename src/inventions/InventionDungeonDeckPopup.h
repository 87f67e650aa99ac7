// The invention dungeon's party editor on the battle deck popup: two decks, the floor's entry limits
// (banned guardians marked, refused on joining) and the floor's penalties.
//
// layout elements (required), under PopUP/frame: Title/Text, Mission/Title/Text, Mission/Frame/Text1 to
// Text3 (texts); Tab/Tab_Menu/Party, Tab/Tab_Menu/Standby (toggles, DeckTabUI); Btn/Btn_Group (toggle
// group) with Group_1, Group_2 (toggles, DeckTabUI); FrameScroll/LoopScroll (recycling list);
// Tab/Btn_filter; PopUP/close_icon and dim (buttons)
#pragma once

#include <array>
#include <memory>
#include <string>

#include "dungeons/OwnLayoutDeckPopup.h"
#include "inventions/InventionDungeonDataSet.h"

namespace game {

class InventionDungeonDeckPopup : public OwnLayoutDeckPopup {
  public:
    InventionDungeonDeckPopup() : OwnLayoutDeckPopup(UI::Type::invention_dungeon_deck) {}

    std::shared_ptr<const InventionDungeonModel> idm;
    platform::ui::Text* penaltyTitleText = nullptr;
    std::array<platform::ui::Text*, 3> penaltyTexts{};

    // "invention_dungeon_model": the floor row.
    static UIParam makeParam(std::shared_ptr<const InventionDungeonModel> idm);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void buildScroll(bool isRefresh) override;
    void addParty(const std::string& gType) override;

    void setInfo(bool refresh) override;
    // Sends the deck choice; the lists follow its reply.
    void changeDeck(int deck);
    void deploy(const std::string& join, const std::string& exit);

  private:
    void initInventionDungeon();
    void initLocale();
    void buildPenalty();
    bool banned(const Guardian& g) const;
    bool deckInit_ = false;
};

}  // namespace game
