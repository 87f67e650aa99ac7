// The invention dungeon's preparation popup: a floor's title, rewards, party and penalties, the entry
// checks and the battle road (start, result with confirm, retry and next, back-out). The popup object
// outlives its showing and owns the battle's callbacks.
//
// layout elements, under PopUP/frame: Title/Text, Reward/Title, Reward/Text_Grade, Reward/MaterialSlot,
// Guardian/Title, Guardian/Grid/GuardianListSlot and " (1)" to " (9)", Mission/Title/Text,
// Mission/Frame/Text1 to Text3 (texts), Btn_Deck with Text, Btn_Enter with Text and Text_Ticket (buttons);
// PopUP/close_icon and dim (buttons)
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "inventions/InventionDungeonDataSet.h"
#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace game {

class GuardianListSlot;
class MaterialSlot;

class InventionDungeonPreparationPopup : public UI {
  public:
    static constexpr int kSlotCount = 10;
    static constexpr float kFadeTime = 0.3f;

    bool onInit = false;
    std::shared_ptr<const InventionDungeonModel> idm;
    std::vector<std::shared_ptr<Guardian>> partyList;  // as shown: banned guardians last

    platform::ui::Text *titleText = nullptr, *rewardTitleText = nullptr, *gradeText = nullptr;
    platform::ui::Text *guardianTitleText = nullptr, *penaltyTitleText = nullptr;
    std::array<platform::ui::Text*, 3> penaltyTexts{};
    platform::ui::Text *deckBtnText = nullptr, *enterBtnText = nullptr, *ticketText = nullptr;
    MaterialSlot* materialSlot = nullptr;
    std::array<GuardianListSlot*, kSlotCount> guardianSlots{};

    // "invention_dungeon_model".
    static UIParam makeParam(std::shared_ptr<const InventionDungeonModel> idm);

    void build(const UIParam& param) override;
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    void onDestroy() override;

    // The party as the deck now holds it; also on invention_dungeon_change_deck.
    void buildParty();
    void onClickDeckBtn();
    void onClickGuardianSlot();
    void onClickCloseBtn();
    // The entry checks for this floor and for the next one.
    void onClickEnterBtn();
    void onClickEnterNextBtn();
    // The diamond entry, for this floor or the next.
    void onClickBattleCrystal(bool isNextFloor);
    // Sends the start; the floor shown becomes the started one when its reply has come.
    void inventionDungeonStart(bool useCash, bool isNextFloor);
    void afterEnterDungeon();
    // The battle screen's result: true won.
    void afterInventionDungeonEnd(bool result);
    void onClickBattleTitleBack();
    // Back to the main screen, the floor list and this popup on the floor, the story stage restored.
    void onResultConfirm();

  private:
    void init();
    void initLocale();
    void buildTitle();
    void buildReward();
    void buildPenalty();
    void buildTicket();
    // The party checks and the ticket or diamond road for floor row target.
    void enter(std::shared_ptr<const InventionDungeonModel> target, bool isNextFloor);
    void backToFloorList();

    PopupButton deck_, enter_, close_, dim_;
    std::array<PopupButton, kSlotCount> slotBtns_;
};

}  // namespace game
