// The invention dungeon's panel of the clear-result popup: the invention and the material the clear gave.
#include "dungeons/ClearResultPopup.h"

#include "core/foundation/Log.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "inventions/SuccessResultPopup.h"

namespace game {
namespace {

// Fills the clear-result popup for an invention dungeon from the rewards held in
// InventionDungeonDataSet. The invention slot and the material slot are filled independently, and
// the panel is shown last, once its contents are set.
constexpr const char* kInventionClearResultTag = "[ClearResultPopup]";

}  // namespace

void ClearResultPopup::buildInventionDungeon() {
    beginFill("TRAINING_TITLE");
    completeCb = nullptr;
    // 0 stands for a clear that gave no invention; the slot is hidden then.
    const int invention = InventionDungeonDataSet::reward_invention;
    if (invention != 0) {
        if (inventionSlotObj) {
            // The slot component is added on first use and found again on later ones.
            auto* slot = inventionSlotObj->getComponent<InventionBigSlot>();
            if (!slot) slot = inventionSlotObj->addComponent<InventionBigSlot>();
            if (auto model = InventionDataSet::getInventionModel(invention)) {
                slot->buildBase(model);
            } else {
                Log::e(kInventionClearResultTag, "no catalogue row of invention", invention);
                // A reward without a catalogue row is logged and drawn as a null slot, so the
                // panel still opens.
                slot->buildNull("");
            }
        }
    } else {
        showNode(inventionSlotObj, false);
    }
    if (materialSlotObj) {
        auto* slot = materialSlotObj->getComponent<MaterialSlot>();
        if (!slot) slot = materialSlotObj->addComponent<MaterialSlot>();
        slot->setInfo(BigDouble(InventionDungeonDataSet::reward_material));
    }
    showNode(inventionDungeonObj, true);
}

}  // namespace game
