// The shard shop tab.
#include "inventions/soulstation/ShardShopState.h"

#include "core/foundation/Log.h"
#include "core/foundation/Util.h"
#include "guardians/data/Guardian.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "inventions/soulstation/SoulStationPopup.h"
#include "inventions/soulstation/SoulStationSlot.h"
#include "player/GetRewardPopup.h"
#include "player/PlayerDataSet.h"
#include "recruit/GuardianTicketUI.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {

// Sells the shard shop's products: fills the popup's slots from InventionDataSet, asks before a
// purchase, checks the balance and sends the request. A tapped slot leads to shardPopup, which
// keeps the product in selectedProduct; a yes leads to buyShard, and the reply to afterBuyShard.
// The data set has applied the reply before that last step runs, so the step reads the new
// products, buyReward and buyGuardian from there.
ShardShopState::ShardShopState(SoulStationPopup* popup)
    : SoulStationTabState(popup, ShopType::shard, "INVENTION_SHOP_REFRESH_SHARD") {}

int ShardShopState::ticketNumberOf(RewardType type) {
    switch (type) {
        case RewardType::four_star_recruit: return 4;
        case RewardType::four_five_star_recruit: return 45;
        case RewardType::five_star_recruit: return 5;
        // afterBuyShard takes 0 to mean no ticket, so a ticket kind without its own case here is
        // shown as a plain reward.
        default: return 0;
    }
}

int ShardShopState::maxRefresh() const {
    const auto& c = InventionDataSet::shop_shard_const_model;
    return c ? c->max_refresh : 0;
}

int ShardShopState::refreshTick() const {
    const auto& c = InventionDataSet::shop_shard_const_model;
    return c ? c->refresh_tick : 0;
}

void ShardShopState::buildSlot() {
    const auto& list = InventionDataSet::shopShardProductList;
    // With four products, slots 0 to 3 are built and 4 and 5 are hidden. Products beyond the sixth
    // have no slot. A hidden slot returns by itself, since its build activates it again.
    for (size_t i = 0; i < soulStation->slotArr.size(); ++i) {
        auto* slot = soulStation->slotArr[i];
        if (!slot) continue;
        if (i < list.size())
            slot->build(SoulStationSlot::makeShardParam(list[i], [this](auto p) { shardPopup(p); }));
        else
            slot->gameObject()->setActive(false);
    }
}

void ShardShopState::initLocale() {
    // The tabs write to one shared text, so a tab that is not shown must leave it alone.
    if (!soulStation->explainText || !isShown()) return;
    soulStation->explainText->text = Locale::get("SOULSTATION_EXPLAIN_4") + "\n" + Locale::get("SOULSTATION_EXPLAIN_5") +
                                     "\n" + Locale::get("SOULSTATION_EXPLAIN_6") + "\n" +
                                     Locale::get("SOULSTATION_EXPLAIN_7");
}

void ShardShopState::shardPopup(std::shared_ptr<InventionShopShardProduct> product) {
    if (!product) return;
    // Shared ownership keeps the product alive while the question is open, even if the data set
    // replaces its list.
    selectedProduct = std::move(product);
    const std::string name = selectedProduct->product_info ? selectedProduct->product_info->getMsg(true) : "";
    UIManager::loadYesNoCostPopup(
        Locale::getValueDataDefault("SOULSTATION_SHARD_BUY_QUESTION", "SOULSTATION_SHARD_BUY_QUESTION", {name}),
        selectedProduct->cost_type == "shard" ? RewardType::shard : RewardType::cash, Util::digit(selectedProduct->cost),
        false, [this](const ObjectArray*) { buyShard(); });
}

void ShardShopState::buyShard() {
    if (!selectedProduct) return;
    const auto& p = *selectedProduct;
    const auto pi = InventionDataSet::getPlayerInvention();
    // A missing player record counts as 0 shards. An exact balance is enough: 30 shards for a cost
    // of 30 passes, 29 is refused.
    if (p.cost_type == "shard" && (pi ? pi->shard : 0) < p.cost) {
        UIManager::playToast(Locale::get("SERVER_not_enough_shard"));
        return;
    }
    if (p.cost_type == "cash" && (PlayerDataSet::player ? PlayerDataSet::player->cash : 0) < p.cost) {
        UIManager::playToast(Locale::get("SERVER_not_enough_cash"));
        return;
    }
    InventionLogic::shopBuy("shard", p.idx, [this] { afterBuyShard(); });
}

void ShardShopState::afterBuyShard() {
    buildSlot();
    soulStation->buildShard();
    const auto& reward = InventionDataSet::buyReward;
    const auto& guardian = InventionDataSet::buyGuardian;
    const int ticket = reward ? ticketNumberOf(reward->reward_type) : 0;
    // A four_five_star_recruit reward gives ticket 45 and, with a guardian, opens the recruit
    // popup. With no reward at all, neither popup opens, yet runCallback still runs.
    if (ticket != 0 && guardian) {
        UIManager::load(UI::Type::recruit_ticket,
                        GuardianTicketUI::makeParam(guardian->guardian_type, ticket, !guardian->is_has_ally));
    } else if (reward) {
        // A ticket whose reply names no guardian shows as a plain reward.
        if (ticket != 0) Log::w("[SoulStation]", "ticket purchase without a guardian; shown as a reward");
        UIManager::load(UI::Type::get_reward,
                        GetRewardPopup::makeParam(GetRewardPopup::GetRewardType::soulstationShard, *reward, nullptr));
    }
    runCallback();
}

}  // namespace game
