// The arena battle's head-up screen: both decks of ten portraits with their fallen guardians stamped once,
// both names and the time left; it closes the battle when the end report is given up.
//
// layout "PvP/UI-PvPBattle", elements (each logged when missing): PvPBattle/Time/Text,
// PvPBattle/Deck_left/Frame_name/text, PvPBattle/Deck_right/Frame_name/text (texts); under each of
// PvPBattle/Deck_left/Grid and PvPBattle/Deck_right/Grid the portraits BattleGuardianSlot and
// BattleGuardianSlot (1) to BattleGuardianSlot (9) (BattleGuardianSlot, in that order)
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shell/ui/UI.h"

namespace platform::ui {
class Text;
}  // namespace platform::ui

namespace game {

class BattleGuardianSlot;
class Guardian;
class UnitObject;

class PvPBattleUI : public UI {
  public:
    static constexpr int kSlotCount = 10;  // per side; guardians past the tenth are not shown
    static constexpr float kCloseFadeTime = 0.3f;

    using SlotArr = std::array<BattleGuardianSlot*, kSlotCount>;
    using SlotDic = std::map<std::string, BattleGuardianSlot*>;

    // The arena score when the battle screen was built: the win popup shows the change from it.
    static inline std::optional<int> startScore;

    SlotArr playerDeckSlotArr{};
    SlotArr enemyDeckSlotArr{};
    SlotDic playerSlotDic;
    SlotDic enemySlotDic;
    std::vector<std::string> playerDieList;
    std::vector<std::string> enemyDieList;
    platform::ui::Text* timeText = nullptr;
    platform::ui::Text* playerNameText = nullptr;
    platform::ui::Text* enemyNameText = nullptr;
    bool onInit = false;

    void build(const UIParam& param) override;
    // The damage record's observer and the given-up end report's close.
    void linkCallback() override;
    void unlinkCallback() override;
    void reloadLocale() override;
    // The time text, every frame while shown.
    void update(double dt) override;
    void onDestroy() override;

    // A unit the damage record reports (a hit's attacker, or its target when the hit killed it).
    void onCallMeter(const UnitObject* unit);
    // Whole seconds left, cut toward zero, never below 0, as minutes:seconds.
    static std::string remainTimeText(double seconds);
    // The way out of a battle whose end report was given up: a fade, then the main screen and the arena
    // screen over the story stage.
    static void closeBattle();

  private:
    void initUI();
    void buildTimeText();
    static void buildDeck(SlotArr& slots, SlotDic& dic, std::vector<std::string>& dieList,
                          const std::vector<std::shared_ptr<Guardian>>& list);
    static void markDeath(SlotDic& dic, std::vector<std::string>& dieList, const std::string& type);
};

}  // namespace game
