// The shop tables and the player's store records.
#include "market/ShopDataSet.h"

#include <set>

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "core/login/GameLogin.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

// Keeps the shop tables as a raw JSON tree and the player's stores as parsed records by category.
// Three login steps feed setPlayerShop, one per store category, and the "shop" loader feeds
// initModel.
constexpr const char* kShopDataSetTag = "ShopDataSet";

const bool kShopDataSetReset = platform::onReset([] { ShopDataSet::reset(); });

}  // namespace

void PlayerShop::setdata(const platform::json::Value& json) {
    fillPlain(json);
    const platform::json::Value list = json.find("product_list");
    // Without the list the offers already held stay; a present but empty list clears them.
    if (!list.present()) return;
    product_list.clear();
    std::set<int32_t> seen;
    for (auto& product : Bean::makeBeanList<ShopProduct>(list)) {
        // insert reports whether the id is new: for ids 7, 9, 7 the third offer is logged and
        // skipped, leaving 7 and 9 in order.
        if (!seen.insert(product->id).second) {
            Log::w(kShopDataSetTag, "repeated store offer, first kept", product->id);
            continue;
        }
        product_list.push_back(std::move(product));
    }
}

bool ShopDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = tableSet(json, "shop_model_set");
    if (!set.present()) return false;
    shopModelSet = set.toJson();
    return true;
}

void ShopDataSet::setPlayerShop(const std::string& category, const platform::json::Value& json) {
    const platform::json::Value shop = json.find("player_shop");
    if (!shop.isObject()) {
        Log::w(kShopDataSetTag, category, "without a player_shop record, store kept");
        return;
    }
    try {
        // The right side of an assignment is evaluated first, so when parsing throws, the old
        // record stays and no empty entry is created for a new category.
        playerShopDic[category] = Bean::makeBean<PlayerShop>(shop);
    } catch (const platform::JsonError& e) {
        Log::e(kShopDataSetTag, category, "player_shop not read, store kept", e.what());
    }
}

std::shared_ptr<const PlayerShop> ShopDataSet::getPlayerShop(const std::string& category) {
    const auto it = playerShopDic.find(category);
    // Uses find, so asking for an unknown category adds no entry.
    return it == playerShopDic.end() ? nullptr : it->second;
}

void ShopDataSet::reset() {
    shopModelSet = platform::Json::object();
    playerShopDic.clear();
}

namespace {

const bool kShopDataSetLoginSteps = GameLogin::addSteps({
    {"ShopDataSet.setPlayerShop[equipment_store_data]",
     [](const platform::json::Value& v) { ShopDataSet::setPlayerShop(ShopDataSet::kEquipmentStore, v); }},
    {"ShopDataSet.setPlayerShop[honor_store_data]",
     [](const platform::json::Value& v) { ShopDataSet::setPlayerShop(ShopDataSet::kHonorStore, v); }},
    {"ShopDataSet.setPlayerShop[treasure_store_data]",
     [](const platform::json::Value& v) { ShopDataSet::setPlayerShop(ShopDataSet::kTreasureStore, v); }},
});
const bool kShopDataSetLoader = ModelControl::addLoader("shop", ShopDataSet::initModel);

}  // namespace

}  // namespace game
