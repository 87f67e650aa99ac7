// The dmon dungeon preparation popup: one floor before its battle (reward, party with bans, missions,
// tickets and entries), the entry checks and the start; it owns the running battle's back-out and result.
// Also the mission line DmonMissionSlot, which the result popup shares.
//
// layout elements (all required): dim (button); under "Popup/": close_icon (button), Title/Text;
// Reward/Caption, Reward/DmonCaption, Reward/Name, Reward/Count (texts), Reward/Dmon (image, the floor's
// dmon), Reward/Egg, Reward/Genome (icons); Party/Grid/Slot1..10 (guardian list slots), Party/Ban/Caption,
// Party/Ban/Btn_tooltip, Party/Ban/Grid/patch, publi, cheat, 3star, 4star, 5star, ap, ad; Mission/Caption,
// Mission/Mission1..3 (mission lines); Btn_deck (+Text), Btn_enter (+Text, +Ticket), Entries (text).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/ui/PopupButton.h"
#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
class Image;
}  // namespace platform::ui

namespace game {

struct DmonDungeonModel;
struct DmonDungeonMissionModel;
struct PlayerDmonStage;
class Guardian;
class GuardianListSlot;
class DmonIdle;

// One mission line: a lit or an empty star and the mission's text.
// layout elements: Star_on, Star_off (objects), Text (text), Text2 (text, optional)
class DmonMissionSlot : public UI {
  public:
    bool onInit = false;

    // "is_clear" (bool), "dmon_dungeon_mission_model" (the row, may be null).
    static UIParam makeParam(bool isClear, std::shared_ptr<const DmonDungeonMissionModel> ddmm);

    void init();
    void build(const UIParam& param) override;
    void buildInfo(bool isClear, const DmonDungeonMissionModel* mission);
    void reloadLocale() override;

    platform::GameObject* starOn = nullptr;
    platform::GameObject* starOff = nullptr;
    platform::ui::Text* text = nullptr;
    platform::ui::Text* text2 = nullptr;
};

class DmonDungeonPreparationPopup : public UI {
  public:
    static constexpr float kDmonDungeonPreparationFadeTime = 0.3f;
    static constexpr int kGuardianSlotCount = 10;

    bool onInit = false;
    std::shared_ptr<const DmonDungeonModel> ddm;       // the floor shown
    std::shared_ptr<PlayerDmonStage> pds;              // its record; null for a locked floor
    std::vector<std::shared_ptr<Guardian>> partyList;  // the party as drawn, banned guardians last

    // "dmon_dungeon_model": the floor row.
    static UIParam makeParam(std::shared_ptr<const DmonDungeonModel> ddm);

    void build(const UIParam& param) override;
    void reloadLocale() override;
    void onDestroy() override;

    // Redraws the party area; the deck popup calls it when it closes.
    void buildParty();
    // Shows another floor in place (the result popup's retry and next floor).
    void refreshUI(std::shared_ptr<const DmonDungeonModel> model);
    // The entry checks, then the start; the result popup calls it for retry and next floor.
    void onClickEnterBtn();
    // The battle screen's result callback: opens the result popup with the server's verdict.
    void afterDmonDungeonEnd(bool isResult);
    // The battle title bar's confirmed exit: reports a loss and returns to the dungeon screen.
    void onDmonDungeonBack();
    // Leaves the battle screens for the dungeon screen with this popup on the played floor, and restarts
    // the story stage (the result's confirm, a back-out, a failed end report).
    void returnToDungeon();

  private:
    void init();
    void initLocale();
    void buildFloor();
    void buildMissions();
    void buildBottom();
    void startBattle(bool useCash);
    void onAfterStart();
    void battleStart();
    void onEndFailed();
    void onClose();
    void openDeck();

    PopupButton dim_, close_, tooltip_, deckBtn_, enterBtn_;
    platform::ui::Text* title_ = nullptr;
    platform::ui::Text* rewardCaption_ = nullptr;
    platform::ui::Text* dmonCaption_ = nullptr;
    platform::ui::Text* dmonName_ = nullptr;
    platform::ui::Text* countText_ = nullptr;
    platform::ui::Text* banCaption_ = nullptr;
    platform::ui::Text* missionCaption_ = nullptr;
    platform::ui::Text* deckText_ = nullptr;
    platform::ui::Text* enterText_ = nullptr;
    platform::ui::Text* ticketText_ = nullptr;
    platform::ui::Text* entriesText_ = nullptr;
    platform::GameObject* eggIcon_ = nullptr;
    platform::GameObject* genomeIcon_ = nullptr;
    DmonIdle* dmonIdle_ = nullptr;
    std::vector<GuardianListSlot*> guardianSlots_;
    std::vector<std::pair<int, platform::GameObject*>> banIcons_;  // by entry-limit value
    DmonMissionSlot* missionSlots_[3] = {nullptr, nullptr, nullptr};
};

}  // namespace game
