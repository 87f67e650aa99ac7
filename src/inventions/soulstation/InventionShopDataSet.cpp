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
// Applies the soul station's server replies to the static state of InventionDataSet. afterShopPage
// stores three shop records, while afterShopBuy and afterShopRefresh store one and also take the
// player's data; all three then replace the product lists that came along. A missing or unreadable
// part is skipped, so one bad part does not stop the rest. A purchase also leaves its reward and
// the guardian as it was before the grant in buyReward and buyGuardian.
constexpr const char* kInventionShopDataSetTag = "[InventionShop]";

// Registered during static initialization, so a platform reset clears the shop state without a
// call from elsewhere.
const bool kInventionShopDataSetReset = platform::onReset([] { InventionDataSet::resetShop(); });

// Replaces the whole list and does not merge. An absent array means the reply has nothing to say
// about this list, so it is kept without a warning.
template <class T>
void replaceShopList(std::vector<std::shared_ptr<T>>& list, const json::Value& array, const char* name) {
    if (!array.present()) return;
    if (!array.isArray()) {
        Log::w(kInventionShopDataSetTag, name, "is not a list; the stored list is kept");
        return;
    }
    try {
        // The new list is complete before it is assigned; if reading throws, the old one is
        // untouched.
        list = Bean::makeBeanList<T>(array);
    } catch (const std::exception& e) {
        Log::e(kInventionShopDataSetTag, "unreadable", name, "; the stored list is kept", e.what());
    }
}

// The name serves the log only. Where the record is stored depends on the type it carries, not on
// the key it came under.
void storeShopRecord(const json::Value& v, const char* name) {
    if (!v.isObject()) {
        Log::w(kInventionShopDataSetTag, "reply without", name);
        return;
    }
    try {
        InventionDataSet::setPlayerInventionShop(Bean::makeBean<PlayerInventionShop>(v));
    } catch (const std::exception& e) {
        Log::e(kInventionShopDataSetTag, "unreadable", name, "; not stored", e.what());
    }
}

void replaceShopLists(const json::Value& body) {
    InventionDataSet::setDisassembleProductList(body.find("disassemble_list"));
    InventionDataSet::setShardProductList(body.find("shard_list"));
    // The products sold for material are the inventions, so material_list fills the invention
    // list.
    InventionDataSet::setInventionProductList(body.find("material_list"));
}

void takeShopPlayer(const json::Value& body) {
    if (const json::Value v = body.find("player"); v.isObject())
        PlayerDataSet::setPlayer(v);
}

}  // namespace

void InventionDataSet::setPlayerInventionShop(std::shared_ptr<PlayerInventionShop> pis) {
    if (!pis) return;
    if (!pis->typeKnown) {
        Log::w(kInventionShopDataSetTag, "a shop record whose type names no shop is not stored");
        return;
    }
    // std::move is only a cast here; the pointer is emptied inside the assignment, after pis->type
    // has been read for the key. A record of the same type is replaced.
    player_invenion_shop_dict[pis->type] = std::move(pis);
}

std::shared_ptr<PlayerInventionShop> InventionDataSet::getPlayerInventionShop(ShopType type) {
    // find is used because operator[] would add an empty entry for a shop not stored yet.
    auto it = player_invenion_shop_dict.find(type);
    return it == player_invenion_shop_dict.end() ? nullptr : it->second;
}

void InventionDataSet::setDisassembleProductList(const json::Value& array) {
    replaceShopList(shopDisassembleProductList, array, "disassemble_list");
}

void InventionDataSet::setShardProductList(const json::Value& array) {
    replaceShopList(shopShardProductList, array, "shard_list");
}

void InventionDataSet::setInventionProductList(const json::Value& array) {
    replaceShopList(shopInventionProductList, array, "material_list");
}

// The page reply has a separate record for each shop, unlike the buy and refresh replies, which
// have a single player_invention_shop.
void InventionDataSet::afterShopPage(const json::Value& body) {
    for (const char* name : {"disassemble_shop", "shard_shop", "material_shop"}) storeShopRecord(body.find(name), name);
    replaceShopLists(body);
}

void InventionDataSet::afterShopBuy(const json::Value& body) {
    takeShopPlayer(body);
    setPlayerInvention(body.find("player_invention"));
    storeShopRecord(body.find("player_invention_shop"), "player_invention_shop");
    replaceShopLists(body);
    const json::Value reward = body.find("reward");
    // Cleared first, so a reply without a reward does not leave the previous purchase's reward to
    // be shown again.
    buyReward.reset();
    if (reward.present()) buyReward = Reward::fromJson(reward);
    if (!buyReward) Log::w(kInventionShopDataSetTag, "purchase reply without a readable reward");
    // The guardian as it stands before the grant: a copy, since the grant may change the held record.
    const json::Value result = body.find("reward_result");
    GuardianDataSet::GuardianPtr held;
    if (result.present()) held = GuardianDataSet::getGuardianFromRewardJson(result);
    // Null when the reply has no result or no held guardian matches it, which also drops the copy
    // from the last purchase.
    buyGuardian = held ? std::make_shared<Guardian>(*held) : nullptr;
    // Must follow the copy above; applied earlier, the grant could already show in buyGuardian.
    if (result.present()) RewardResult::setdata(result);
    if (const json::Value g = body.find("guardian"); g.present())
        GuardianDataSet::setGuardian(g, false);
}

// Leaves buyReward and buyGuardian alone, since a refresh grants nothing.
void InventionDataSet::afterShopRefresh(const json::Value& body) {
    takeShopPlayer(body);
    storeShopRecord(body.find("player_invention_shop"), "player_invention_shop");
    replaceShopLists(body);
}

// Covers each field that the functions above fill directly; a new piece of shop state must be
// cleared here too, or it outlives the reset.
void InventionDataSet::resetShop() {
    player_invenion_shop_dict.clear();
    shopDisassembleProductList.clear();
    shopShardProductList.clear();
    shopInventionProductList.clear();
    buyReward.reset();
    buyGuardian.reset();
}

}  // namespace game
