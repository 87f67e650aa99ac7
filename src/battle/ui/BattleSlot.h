// One row of the battle HUD: five portraits that always show the row's five highest damage dealers,
// left to right, with their live totals and death stamps.
//
// layout elements: the row's child slots Slot0 .. Slot4 (each a BattleGuardianSlot layout), required
#pragma once

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/ui/BattleGuardianSlot.h"
#include "core/foundation/BigDouble.h"
#include "guardians/data/Guardian.h"
#include "shell/ui/UI.h"

namespace game {

class BattleSlot : public UI {
public:
    static constexpr int SLOT_COUNT = 5;
    using GuardianList = std::vector<std::shared_ptr<Guardian>>;

    std::array<BattleGuardianSlot*, SLOT_COUNT> battleGuardianSlotArr{};
    bool onInit = false;
    // The row's guardians, highest damage first (stable: equal totals keep their order).
    GuardianList gList;
    // Guardian type to the portrait showing it (at most five entries).
    std::vector<std::pair<std::string, BattleGuardianSlot*>> slotDic;
    // Guardian type to its damage so far, in the row's first order.
    std::vector<std::pair<std::string, BigDouble>> damageDic;
    std::vector<std::pair<std::string, bool>> deadDic;
    bool isBanSlot = false;

    int slotCount() const { return SLOT_COUNT; }
    // Finds the five portraits once.
    void init(bool isBanSlot);
    // Refills the row: every guardian at damage 0 and standing; the first five shown in order.
    void buildBase(const GuardianList& list);
    // A new total for a guardian of the row, and whether it is dead; a guardian of no row is ignored.
    void changeDamage(const Guardian& g, const BigDouble& damage, bool isDead);
    // Plays the death stamp on the guardian's portrait, if it has one.
    void buildDeathSlot(const Guardian& g);
    void reloadLocale() override;

    // The portrait of a type, or null.
    BattleGuardianSlot* slotOf(const std::string& type) const;

private:
    void buildDamageSlot();
    BigDouble* damageOf(const std::string& type);
    bool isDead(const std::string& type) const;
    bool inTop(const std::string& type, size_t count) const;
    void moveLast(BattleGuardianSlot* slot);
    void showRow(bool on);

    std::vector<std::pair<BigDouble, std::shared_ptr<Guardian>>> sortScratch_;
};

}  // namespace game
