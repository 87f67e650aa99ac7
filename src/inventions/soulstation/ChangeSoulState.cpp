// The soulstone exchange tab.
#include "inventions/soulstation/ChangeSoulState.h"

#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "inventions/soulstation/SoulStationPopup.h"
#include "inventions/soulstation/SoulStationSlot.h"
#include "player/GetRewardPopup.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {

// Fills the soul station's shared slots with the disassemble products and carries an exchange
// through. A slot's callback leads to disassemblePopup, which remembers the product and asks; the
// yes runs disassemble, which sends the purchase, and afterDisassemble redraws the slots and
// shards and shows the reward. The tab draws on elements owned by SoulStationPopup and reads its
// data from InventionDataSet.
ChangeSoulState::ChangeSoulState(SoulStationPopup* popup)
    : SoulStationTabState(popup, ShopType::disassemble, "INVENTION_SHOP_REFRESH_DISASSEMBLE") {}

int ChangeSoulState::maxRefresh() const {
    // The constants may not be loaded; 0 then stands for the limit, as it does for the tick below.
    const auto& c = InventionDataSet::shop_disassemble_const_model;
    return c ? c->max_refresh : 0;
}

int ChangeSoulState::refreshTick() const {
    const auto& c = InventionDataSet::shop_disassemble_const_model;
    return c ? c->refresh_tick : 0;
}

void ChangeSoulState::buildSlot() {
    const auto& list = InventionDataSet::shopDisassembleProductList;
    for (size_t i = 0; i < soulStation->slotArr.size(); ++i) {
        auto* slot = soulStation->slotArr[i];
        if (!slot) continue;
        // Slots are matched to products by position. With 6 slots and 4 products, slots 0 to 3 are
        // built and 4 and 5 hidden; products beyond the last slot are not shown.
        if (i < list.size())
            slot->build(SoulStationSlot::makeDisassembleParam(list[i], [this](auto p) { disassemblePopup(p); }));
        else
            slot->gameObject()->setActive(false);
    }
}

void ChangeSoulState::initLocale() {
    // The explanation text belongs to the popup, so a tab that is not shown must not overwrite it.
    if (!soulStation->explainText || !isShown()) return;
    soulStation->explainText->text = Locale::get("SOULSTATION_EXPLAIN_1") + "\n" + Locale::get("SOULSTATION_EXPLAIN_2") +
                                     "\n<color=#FD7474>" + Locale::get("SOULSTATION_EXPLAIN_3") + "</color>";
}

void ChangeSoulState::disassemblePopup(std::shared_ptr<InventionShopDisassembleProduct> product) {
    // Stored before the question opens, because the yes callback carries no product and
    // disassemble reads it from here.
    selectedProduct = std::move(product);
    UIManager::loadYesNoPopup(Locale::get("SOULSTATION_DISASSEMBLE_QUESTION"), [this](const ObjectArray*) { disassemble(); });
}

void ChangeSoulState::disassemble() {
    if (!selectedProduct) return;
    InventionLogic::shopBuy("disassemble", selectedProduct->idx, [this] { afterDisassemble(); });
}

void ChangeSoulState::afterDisassemble() {
    buildSlot();
    soulStation->buildShard();
    // Without a readable reward only the reward popup is left out; the redraw and the callback
    // still run.
    if (InventionDataSet::buyReward)
        UIManager::load(UI::Type::get_reward, GetRewardPopup::makeParam(GetRewardPopup::GetRewardType::soulstationShard,
                                                                        *InventionDataSet::buyReward, nullptr));
    runCallback();
}

}  // namespace game
