// The soul station's part of the invention data set: the player's shops, the offered products and the
// appliers of the shop replies.
#include <exception>

#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"

namespace game {
namespace {

namespace json = platform::json;
using platform::Json;
constexpr const char* kInventionShopDataSetTag = "[InventionShop]";

const bool kInventionShopDataSetReset = platform::onReset([] { InventionDataSet::resetShop(); });

template <class T>
void replaceShopList(std::vector<std::shared_ptr<T>>& list, const Json* array, const char* name) {
    if (!array) return;
    if (!array->is_array()) {
        Log::w(kInventionShopDataSetTag, name, "is not a list; the stored list is kept");
        return;
    }
    try {
        list = Bean::makeBeanList<T>(*array);
    } catch (const std::exception& e) {
        Log::e(kInventionShopDataSetTag, "unreadable", name, "; the stored list is kept", e.what());
    }
}

void storeShopRecord(const Json* v, const char* name) {
    if (!v || !v->is_object()) {
        Log::w(kInventionShopDataSetTag, "reply without", name);
        return;
    }
    try {
        InventionDataSet::setPlayerInventionShop(Bean::makeBean<PlayerInventionShop>(*v));
    } catch (const std::exception& e) {
        Log::e(kInventionShopDataSetTag, "unreadable", name, "; not stored", e.what());
    }
}

void replaceShopLists(const Json& body) {
    InventionDataSet::setDisassembleProductList(json::find(body, "disassemble_list"));
    InventionDataSet::setShardProductList(json::find(body, "shard_list"));
    InventionDataSet::setInventionProductList(json::find(body, "material_list"));
}

void takeShopPlayer(const Json& body) {
    if (const Json* v = json::find(body, "player"); v && v->is_object()) PlayerDataSet::setPlayer(*v);
}

}  // namespace

void InventionDataSet::setPlayerInventionShop(std::shared_ptr<PlayerInventionShop> pis) {
    if (!pis) return;
    if (!pis->typeKnown) {
        Log::w(kInventionShopDataSetTag, "a shop record whose type names no shop is not stored");
        return;
    }
    player_invenion_shop_dict[pis->type] = std::move(pis);
}

std::shared_ptr<PlayerInventionShop> InventionDataSet::getPlayerInventionShop(ShopType type) {
    auto it = player_invenion_shop_dict.find(type);
    return it == player_invenion_shop_dict.end() ? nullptr : it->second;
}

void InventionDataSet::setDisassembleProductList(const Json* array) {
    replaceShopList(shopDisassembleProductList, array, "disassemble_list");
}

void InventionDataSet::setShardProductList(const Json* array) {
    replaceShopList(shopShardProductList, array, "shard_list");
}

void InventionDataSet::setInventionProductList(const Json* array) {
    replaceShopList(shopInventionProductList, array, "material_list");
}

void InventionDataSet::afterShopPage(const Json& body) {
    for (const char* name : {"disassemble_shop", "shard_shop", "material_shop"}) storeShopRecord(json::find(body, name), name);
    replaceShopLists(body);
}

void InventionDataSet::afterShopBuy(const Json& body) {
    takeShopPlayer(body);
    setPlayerInvention(json::find(body, "player_invention"));
    storeShopRecord(json::find(body, "player_invention_shop"), "player_invention_shop");
    replaceShopLists(body);
    const Json* reward = json::find(body, "reward");
    buyReward = reward ? Reward::fromJson(*reward) : std::nullopt;
    if (!buyReward) Log::w(kInventionShopDataSetTag, "purchase reply without a readable reward");
    // The guardian as it stands before the grant: a copy, since the grant may change the held record.
    const Json* result = json::find(body, "reward_result");
    const auto held = GuardianDataSet::getGuardianFromRewardJson(result);
    buyGuardian = held ? std::make_shared<Guardian>(*held) : nullptr;
    if (result) RewardResult::setdata(result);
    if (const Json* g = json::find(body, "guardian")) GuardianDataSet::setGuardian(g, false);
}

void InventionDataSet::afterShopRefresh(const Json& body) {
    takeShopPlayer(body);
    storeShopRecord(json::find(body, "player_invention_shop"), "player_invention_shop");
    replaceShopLists(body);
}

void InventionDataSet::resetShop() {
    player_invenion_shop_dict.clear();
    shopDisassembleProductList.clear();
    shopShardProductList.clear();
    shopInventionProductList.clear();
    buyReward.reset();
    buyGuardian.reset();
}

}  // namespace game
