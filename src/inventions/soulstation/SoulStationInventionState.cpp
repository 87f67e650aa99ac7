// The invention shop tab.
#include "inventions/soulstation/SoulStationInventionState.h"

#include <algorithm>

#include "core/foundation/Util.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "inventions/SuccessResultPopup.h"
#include "inventions/soulstation/SoulStationPopup.h"
#include "inventions/soulstation/SoulStationSlot.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {

// Sells the invention shop's products and guards its refresh against dropping a high-grade
// invention unasked. A tapped slot leads to inventionPopup, then on a yes to buyInvention, and
// after the reply to afterBuyInvention; selectedProduct carries the choice through all three. A
// refresh goes through sendRefresh to refreshInventionShop, which either sends at once or waits
// for the player's yes.
SoulStationInventionState::SoulStationInventionState(SoulStationPopup* popup)
    : SoulStationTabState(popup, ShopType::material, "INVENTION_SHOP_REFRESH_MATERIAL") {}

int SoulStationInventionState::maxRefresh() const {
    // The constants may be absent; the limit then reads as 0, and refreshTick does the same.
    const auto& c = InventionDataSet::shop_material_const_model;
    return c ? c->max_refresh : 0;
}

int SoulStationInventionState::refreshTick() const {
    const auto& c = InventionDataSet::shop_material_const_model;
    return c ? c->refresh_tick : 0;
}

void SoulStationInventionState::buildSlot() {
    const auto& list = InventionDataSet::shopInventionProductList;
    for (size_t i = 0; i < soulStation->slotArr.size(); ++i) {
        auto* slot = soulStation->slotArr[i];
        if (!slot) continue;
        if (i < list.size())
            slot->build(SoulStationSlot::makeInventionParam(list[i], [this](auto p) { inventionPopup(p); }));
        else
            slot->gameObject()->setActive(false);
    }
}

void SoulStationInventionState::initLocale() {
    if (!soulStation->explainText || !isShown()) return;
    soulStation->explainText->text = Locale::get("SOULSTATION_EXPLAIN_4") + "\n" + Locale::get("SOULSTATION_EXPLAIN_7");
}

void SoulStationInventionState::sendRefresh(bool isCash) { refreshInventionShop(isCash); }

void SoulStationInventionState::refreshInventionShop(bool isCash) {
    // isCash is captured by value, because the question may run this long after the method has
    // returned.
    const auto send = [this, isCash] {
        InventionLogic::shopRefresh("material", isCash, [this] { afterRefresh(); });
    };
    const auto& list = InventionDataSet::shopInventionProductList;
    // The check covers the products that have a slot, so one past the sixth never raises the
    // question.
    const size_t n = std::min<size_t>(list.size(), SoulStationPopup::SLOT_COUNT);
    for (size_t i = 0; i < n; ++i) {
        const auto model = list[i] ? InventionDataSet::getInventionModel(list[i]->invention_id) : nullptr;
        // With grades 3, 6 (bought) and 7 (unbought), the third product raises the question. A
        // null product or an unknown invention id is passed over.
        if (model && model->grade >= 6 && !list[i]->is_purchased) {
            UIManager::loadYesNoPopup(Locale::getDefault("INVENTION_SHOP_ASK_REFRESH", ""),
                                      [send](const ObjectArray*) { send(); });
            // Leaving here keeps it to one question and holds the request back until the yes.
            return;
        }
    }
    send();
}

void SoulStationInventionState::inventionPopup(std::shared_ptr<InventionShopInventionProduct> product) {
    if (!product) return;
    selectedProduct = std::move(product);
    const auto model = InventionDataSet::getInventionModel(selectedProduct->invention_id);
    // The shard tab uses the same question key, so a change to that text shows in both shops.
    UIManager::loadYesNoCostPopup(
        Locale::getValueDataDefault("SOULSTATION_SHARD_BUY_QUESTION", "SOULSTATION_SHARD_BUY_QUESTION",
                                    {model ? model->getName() : ""}),
        selectedProduct->cost_type == "material" ? RewardType::material : RewardType::cash,
        Util::digit(selectedProduct->cost), false, [this](const ObjectArray*) { buyInvention(); });
}

void SoulStationInventionState::buyInvention() {
    if (!selectedProduct) return;
    const auto& p = *selectedProduct;
    const auto pi = InventionDataSet::getPlayerInvention();
    // Checked again at the yes, against the balance of that moment; a missing player record counts
    // as 0.
    if (p.cost_type == "material" && (pi ? pi->material : 0) < p.cost) {
        UIManager::playToast(Locale::get("SERVER_not_enough_material"));
        return;
    }
    if (p.cost_type == "cash" && (PlayerDataSet::player ? PlayerDataSet::player->cash : 0) < p.cost) {
        UIManager::playToast(Locale::get("SERVER_not_enough_cash"));
        return;
    }
    InventionLogic::shopBuy("material", p.idx, [this] { afterBuyInvention(); });
}

void SoulStationInventionState::afterBuyInvention() {
    buildSlot();
    soulStation->buildShard();
    // An id without a model skips the result popup, but the slots are already redrawn and
    // runCallback still follows.
    if (selectedProduct)
        if (auto model = InventionDataSet::getInventionModel(selectedProduct->invention_id))
            UIManager::load(UI::Type::success_result,
                            SuccessResultPopup::makeInventionParam(model, Locale::get("SOULSTATION_BUY_RESULT_TITLE")));
    runCallback();
}

}  // namespace game
