// What the guardian detail screens show of the inventions: the worn-invention slots, the rank each slot
// opens at and the invention pickers.
#include "guardians/screens/GuardianDetailPanels.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDeckPopup.h"
#include "inventions/InventionPopup.h"
#include "inventions/widgets/InventionSlot.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

// The constants in this namespace exist for their initializers: each hands a lambda to a
// GuardianDetailPanels hook while static data is set up.
const bool kInventionGuardianDetailSlot = GuardianDetailPanels::buildInventionSlot.provide(
    [](platform::GameObject* node, int slot, const std::shared_ptr<Guardian>& guardian, std::function<void()> onTap) {
        // Reuses a component already on the node, so that building the same slot again does not
        // stack a second one.
        auto* equip = node->getComponent<InventionEquipSlot>();
        if (!equip) equip = node->addComponent<InventionEquipSlot>();
        // Slot 1 reads invention1 and any other number reads invention2. guardian is dereferenced
        // unchecked, so it must not be null.
        const int64_t worn = slot == 1 ? guardian->invention1 : guardian->invention2;
        equip->build(InventionEquipSlot::makeParam(slot, InventionDataSet::getInvention(worn), guardian, std::move(onTap)));
    });

const bool kInventionGuardianDetailUnlockRank = GuardianDetailPanels::inventionUnlockRank.provide([](int slot) -> std::optional<int> {
    const auto& constants = InventionDataSet::invention_const_model;
    // Without the constants model there is no rank to report; nullopt lets the caller tell that
    // apart from a real rank.
    if (!constants) return std::nullopt;
    return constants->getUnlockRank(slot);
});

const bool kInventionGuardianDetailList = GuardianDetailPanels::openInventionList.provide([](const std::string& guardianType) {
    UIManager::load(UI::Type::invention_list, InventionPopup::makeParam(guardianType));
});

const bool kInventionGuardianDetailDeck = GuardianDetailPanels::openInventionDeck.provide([](const std::string& guardianType) {
    UIManager::load(UI::Type::invention_deck, InventionDeckPopup::makeParam(guardianType));
});

}  // namespace
}  // namespace game
