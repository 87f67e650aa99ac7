// The soul station's records and their readings.
#include "inventions/soulstation/InventionShop.h"

#include "core/foundation/Log.h"

namespace game {
namespace {

// Turns the server's JSON for the soul station into typed records. Each constructor registers its
// plain fields with Bean, and fillPlain copies them in by key. Two records override setdata for a
// value that needs its own reading: the shop's type name and the shard product's reward. An
// unreadable value is logged and marked in the record, so the data set can decide whether to store
// it.
constexpr const char* kInventionShopTag = "[InventionShop]";

}  // namespace

PlayerInventionShop::PlayerInventionShop() {
    using M = PlayerInventionShop;
    // A static local is initialized once, by the first object constructed; later objects skip the
    // registration. The keys must equal the JSON names. type is left out because setdata converts
    // it from text.
    static const bool kInit = Bean::initBean<M>({{"refresh_count", &M::refresh_count},
                                                 {"refresh_update_at", &M::refresh_update_at},
                                                 {"count", &M::count},
                                                 {"count_update_at", &M::count_update_at}});
    (void)kInit;
}

void PlayerInventionShop::setdata(const platform::json::Value& json) {
    fillPlain(json);
    const platform::json::Value v = json.find("type");
    // With no type in the JSON, type and typeKnown keep their values, so a new record counts as a
    // known disassemble shop.
    if (!v.present()) return;
    const auto text = v.string();
    const auto name = text ? std::optional<std::string>(std::string(*text)) : std::nullopt;
    // The name init is a valid enumerator but no shop, so it is refused like an unknown name or a
    // value that is not a string. For example, shard sets type to shard, while init or gold only
    // clears typeKnown and leaves type as it was.
    if (auto t = name ? typeOf(*name) : std::nullopt; t && *t != shopType::init) {
        type = *t;
        typeKnown = true;
    } else {
        Log::w(kInventionShopTag, "shop record with type", platform::json::excerpt(v, 40), "names no shop");
        typeKnown = false;
    }
}

// The one table of names, used in both directions. A new enumerator needs a case here and an entry
// in the list in typeOf.
const char* PlayerInventionShop::typeName(shopType type) {
    switch (type) {
        case shopType::disassemble: return "disassemble";
        case shopType::material: return "material";
        case shopType::shard: return "shard";
        case shopType::init: break;
    }
    return "init";
}

// Compares with the names from typeName, so the two cannot disagree. The match is exact, including
// case.
std::optional<PlayerInventionShop::shopType> PlayerInventionShop::typeOf(const std::string& name) {
    for (shopType t : {shopType::init, shopType::disassemble, shopType::material, shopType::shard})
        if (name == typeName(t)) return t;
    return std::nullopt;
}

InventionShopDisassembleProduct::InventionShopDisassembleProduct() {
    using M = InventionShopDisassembleProduct;
    static const bool kInit = Bean::initBean<M>(
        {{"guardian_type", &M::guardian_type}, {"is_purchased", &M::is_purchased}, {"idx", &M::idx}});
    (void)kInit;
}

InventionShopShardProduct::InventionShopShardProduct() {
    using M = InventionShopShardProduct;
    static const bool kInit = Bean::initBean<M>({{"left_count", &M::left_count},
                                                 {"max_count", &M::max_count},
                                                 {"cost_type", &M::cost_type},
                                                 {"cost", &M::cost},
                                                 {"count_update_at", &M::count_update_at},
                                                 {"is_purchased", &M::is_purchased},
                                                 {"idx", &M::idx}});
    (void)kInit;
}

void InventionShopShardProduct::setdata(const platform::json::Value& json) {
    // Comes first because the warning below names the product by idx, which is filled here.
    fillPlain(json);
    const platform::json::Value v = json.find("product_info");
    // Assigned in either case, so a reward from an earlier read does not survive JSON without one.
    product_info = v.present() ? Reward::fromJson(v) : std::nullopt;
    if (!product_info) Log::w(kInventionShopTag, "shard product", idx, "without a readable product_info");
}

InventionShopInventionProduct::InventionShopInventionProduct() {
    using M = InventionShopInventionProduct;
    // The invention is held by id only, so no further reading is needed and the inherited setdata
    // is enough.
    static const bool kInit = Bean::initBean<M>({{"invention_id", &M::invention_id},
                                                 {"cost_type", &M::cost_type},
                                                 {"cost", &M::cost},
                                                 {"is_purchased", &M::is_purchased},
                                                 {"idx", &M::idx}});
    (void)kInit;
}

}  // namespace game
