// The shared pieces of the invention popups.
#include "inventions/widgets/InventionPopupParts.h"

#include "core/foundation/Util.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/widgets/InventionSlot.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/LocaleFont.h"

namespace game {

// Holds the shared helpers of the invention popups: list rows, resource counters and a guardian's
// two equip slots. The counters write through setText, which skips a null text, so buildAll can
// run all four although bind may have been asked for fewer. The counters hold no amounts of their
// own; each build reads the player's data again and shows zero where there is none.
void invention_ui::setText(platform::ui::Text* text, const std::string& value) {
    if (text) text->text = value;
}

std::shared_ptr<Guardian> invention_ui::guardianOf(const std::string& guardianType) {
    return guardianType.empty() ? nullptr : GuardianDataSet::getGuardian(guardianType);
}

ParamList invention_ui::listRows(const std::vector<std::shared_ptr<Invention>>& inventions,
                                const std::shared_ptr<Guardian>& guardian, const std::function<void(int64_t)>& open) {
    ParamList params;
    params.reserve(inventions.size());
    // Each row's callback keeps its own copy of open and the plain id, so it stays valid after
    // this function returns and does not hold on to the invention. The id is read here, so the
    // list must not contain null entries.
    for (const auto& invention : inventions)
        params.push_back(InventionListSlot::makeParam(invention, guardian, [open, id = invention->id] { open(id); }));
    return params;
}

// ---- counters

void InventionCounters::bind(platform::GameObject* root, const std::string& frame, unsigned counters) {
    using platform::ui::requireElement;
    using Text = platform::ui::Text;
    const std::string bar = frame + "ResourceBar_Grid/";
    // The mask is a sum of Counter bits. Material | Cash is 9, so 9 & 1 and 9 & 8 bind those two
    // texts, while 9 & 2 and 9 & 4 are 0 and leave fragment and shard null.
    if (counters & Material) material = requireElement<Text>(root, bar + "MicroChip/Text");
    if (counters & Fragment) fragment = requireElement<Text>(root, bar + "inventionFragment/Text");
    if (counters & Shard) shard = requireElement<Text>(root, bar + "Flake/Text");
    if (counters & Cash) cash = requireElement<Text>(root, bar + "Diamond/Text");
}

void InventionCounters::applyFont() const { applyLocaleFont({material, fragment, shard, cash}); }

void InventionCounters::buildMaterial() const {
    auto pi = InventionDataSet::getPlayerInvention();
    invention_ui::setText(material, Util::digit(pi ? pi->material : 0));
}

void InventionCounters::buildFragment() const {
    auto pi = InventionDataSet::getPlayerInvention();
    invention_ui::setText(fragment,
                          ZUtil::getSimplifiedBigDouble(pi ? pi->invention_fragment : BigDouble::Zero, 0, 2));
}

void InventionCounters::buildShard() const {
    auto pi = InventionDataSet::getPlayerInvention();
    invention_ui::setText(shard, Util::digit(pi ? pi->shard : 0));
}

void InventionCounters::buildCash() const {
    invention_ui::setText(cash, Util::digit(PlayerDataSet::player ? PlayerDataSet::player->cash : 0));
}

void InventionCounters::buildAll() const {
    buildMaterial();
    buildFragment();
    buildShard();
    buildCash();
}

// ---- equip slots

void InventionEquipPair::bind(platform::GameObject* root, const std::string& frame) {
    const char* paths[] = {"BG/InventionBigSlot", "BG/InventionBigSlot2"};
    for (int i = 0; i < 2; ++i) {
        auto* node = platform::ui::requireObject(root, frame + paths[i]);
        // A missing node leaves its entry null and the other slot is still bound; hide and build
        // both accept a null entry.
        if (!node) continue;
        // A component already on the node is reused, so binding again does not stack a second one
        // on it.
        slots[i] = node->getComponent<InventionEquipSlot>();
        if (!slots[i]) slots[i] = node->addComponent<InventionEquipSlot>();
        slots[i]->init();
    }
}

void InventionEquipPair::hide() {
    for (auto* s : slots) platform::ui::setShown(s ? s->gameObject() : nullptr, false);
}

void InventionEquipPair::build(const std::shared_ptr<Guardian>& guardian,
                               std::function<std::shared_ptr<Guardian>()> guardianNow,
                               std::function<void(int64_t)> open) {
    // The number n counts from 1, as makeParam and the guardian's invention1 and invention2 do,
    // while the array counts from 0.
    for (int n = 1; n <= 2; ++n) {
        auto* slot = slots[n - 1];
        if (!slot) continue;
        // Both slots are still built without a guardian, which replaces what an earlier guardian
        // left there, and they get no tap callback.
        if (!guardian) {
            slot->build(InventionEquipSlot::makeParam(n, nullptr, nullptr, nullptr));
            continue;
        }
        auto worn = InventionDataSet::getInvention(n == 1 ? guardian->invention1 : guardian->invention2);
        // The callback takes the slot number and not the worn invention, and asks guardianNow at
        // the tap. If slot 2 was built with id 31 and the guardian has since changed to 47 there,
        // the tap opens 47. No guardian, or an id of 0, opens nothing.
        slot->build(InventionEquipSlot::makeParam(n, worn, guardian, [guardianNow, open, n] {
            auto now = guardianNow ? guardianNow() : nullptr;
            const int64_t id = now ? (n == 1 ? now->invention1 : now->invention2) : 0;
            if (id > 0 && open) open(id);
        }));
    }
}

}  // namespace game
