// The HUD row: set-up, damage updates and the visible order.
#include "battle/ui/BattleSlot.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "platform/ui/Find.h"

namespace game {

// Ranks a row's guardians by damage and keeps its portraits in that order. buildBase resets
// totals, death flags and ranking and ties the first guardians to portraits; each changeDamage
// then stores a total, re-sorts gList and has buildDamageSlot reassign and reorder the portraits.
// The sort dereferences damageOf unchecked, so damageDic must hold an entry for each type in
// gList. A child that was not found stays null in battleGuardianSlotArr, and loops over that array
// have to allow for it.
void BattleSlot::init(bool banSlot) {
    // Set ahead of the guard, so a repeated call can still change the row's kind without searching
    // the children again.
    isBanSlot = banSlot;
    if (onInit) return;
    auto* root = gameObject();
    for (int i = 0; i < SLOT_COUNT; ++i) {
        const std::string name = "Slot" + std::to_string(i);
        auto node = platform::ui::findElement(root, name);
        if (!node) {
            platform::ui::detail::warnMissing(root, name, false);
            continue;
        }
        auto* slot = node->getComponent<BattleGuardianSlot>();
        if (!slot) slot = node->addComponent<BattleGuardianSlot>();
        slot->init();
        battleGuardianSlotArr[i] = slot;
    }
    onInit = true;
}

// Calling this on portraits in ranking order leaves the children in that same order, because each
// one lands behind the one before.
void BattleSlot::moveLast(BattleGuardianSlot* slot) {
    if (!slot || !slot->gameObject()) return;
    auto* obj = slot->gameObject();
    if (auto* parent = obj->parent()) {
        if (parent->children().back().get() != obj) parent->attach(obj->shared_from_this());
    }
}

BattleGuardianSlot* BattleSlot::slotOf(const std::string& type) const {
    for (auto& [t, slot] : slotDic)
        if (t == type) return slot;
    return nullptr;
}

BigDouble* BattleSlot::damageOf(const std::string& type) {
    for (auto& [t, d] : damageDic)
        if (t == type) return &d;
    return nullptr;
}

bool BattleSlot::isDead(const std::string& type) const {
    for (auto& [t, dead] : deadDic)
        if (t == type) return dead;
    return false;
}

void BattleSlot::buildBase(const GuardianList& list) {
    if (!onInit) init(isBanSlot);
    // Undoes the order left by earlier damage updates: moving the portraits to the end by index
    // brings the children back to Slot0 .. Slot4.
    for (auto* slot : battleGuardianSlotArr) moveLast(slot);
    showRow(false);
    slotDic.clear();
    damageDic.clear();
    deadDic.clear();
    gList.clear();
    for (auto& g : list) {
        // Dropping null entries here lets the later code dereference the members of gList without
        // a check.
        if (!g) continue;
        gList.push_back(g);
        damageDic.emplace_back(g->guardian_type, BigDouble::Zero);
        deadDic.emplace_back(g->guardian_type, false);
    }
    for (int i = 0; i < SLOT_COUNT; ++i) {
        auto* slot = battleGuardianSlotArr[i];
        if (!slot) continue;
        if (i < static_cast<int>(gList.size())) {
            slot->buildInit(gList[i]);
            slot->buildDamage(BigDouble::Zero);
            if (isBanSlot) slot->buildBan();
            slotDic.emplace_back(gList[i]->guardian_type, slot);
        } else {
            slot->buildEmpty();
        }
    }
    showRow(true);
}

void BattleSlot::showRow(bool on) {
    if (gameObject()) gameObject()->setActive(on);
}

void BattleSlot::changeDamage(const Guardian& g, const BigDouble& damage, bool dead) {
    BigDouble* total = damageOf(g.guardian_type);
    if (!total) return;
    *total = damage;
    // Each total looked up once, then a stable sort on the copies.
    sortScratch_.clear();
    for (auto& member : gList) sortScratch_.emplace_back(*damageOf(member->guardian_type), member);
    std::stable_sort(sortScratch_.begin(), sortScratch_.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = 0; i < gList.size(); ++i) gList[i] = std::move(sortScratch_[i].second);
    buildDamageSlot();
    // Must follow buildDamageSlot: a guardian that enters the top five with its fatal update has
    // its portrait by now, so the stamp can play on it. An entry already true is skipped, so a
    // later update neither replays a death nor revives the guardian.
    for (auto& [t, fallen] : deadDic) {
        if (t != g.guardian_type || fallen) continue;
        fallen = dead;
        if (dead) {
            Log::d("Death Guardian : " + t);
            buildDeathSlot(g);
        }
        break;
    }
}

void BattleSlot::buildDeathSlot(const Guardian& g) {
    if (auto* slot = slotOf(g.guardian_type)) slot->buildDeath();
}

bool BattleSlot::inTop(const std::string& type, size_t count) const {
    for (size_t i = 0; i < count && i < gList.size(); ++i)
        if (gList[i]->guardian_type == type) return true;
    return false;
}

void BattleSlot::buildDamageSlot() {
    const size_t shown = std::min<size_t>(gList.size(), SLOT_COUNT);
    for (size_t i = 0; i < shown; ++i) {
        const std::string& type = gList[i]->guardian_type;
        const BigDouble& damage = *damageOf(type);
        if (auto* slot = slotOf(type)) {
            slot->buildDamage(damage);
            moveLast(slot);
            continue;
        }
        // The portrait of the lowest total among those shown outside the top five (the first entered on
        // a tie). Taking one inside it, on a tie, would push a guardian placed earlier in this walk out
        // again and leave a lower one showing out of order.
        std::pair<std::string, BattleGuardianSlot*>* lowest = nullptr;
        const BigDouble* lowestDamage = nullptr;
        // With portraits on A to E and E lowest at 50, F rising to 55 takes fifth place. E is then
        // the one portrait holder outside the top five, so its portrait is rebuilt for F and its
        // slotDic key changes from E to F.
        for (auto& [t, d] : damageDic) {
            if (inTop(t, shown)) continue;
            for (auto& entry : slotDic) {
                if (entry.first != t) continue;
                if (!lowest || d < *lowestDamage) {
                    lowest = &entry;
                    lowestDamage = &d;
                }
            }
        }
        // Reached when some portraits were not found and the rest already belong to top guardians;
        // this one then goes without.
        if (!lowest) continue;
        auto* slot = lowest->second;
        slot->buildBase(gList[i], damage);
        lowest->first = type;
        moveLast(slot);
        if (isDead(type)) slot->buildAlreadyDeath();
    }
    for (auto* slot : battleGuardianSlotArr)
        if (slot && !slot->guardian) moveLast(slot);
}

void BattleSlot::reloadLocale() {
    for (auto* slot : battleGuardianSlotArr)
        if (slot) slot->reloadLocale();
}

}  // namespace game
