// The stores: the shop tables and the player's store records by store category.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"

namespace game {

// One offer of a store.
struct ShopProduct : public Bean {
    ShopProduct() {
        static const bool kInit =
            Bean::initBean<ShopProduct>({{"id", &ShopProduct::id},
                                         {"equipment_type", &ShopProduct::equipment_type},
                                         {"is_buy", &ShopProduct::is_buy}});
        (void)kInit;
    }

    int32_t id = 0;  // the product id
    std::string equipment_type;
    bool is_buy = false;  // already bought
};

// The player's record of one store: its offers, tickets and refreshes.
struct PlayerShop : public Bean {
    PlayerShop() {
        static const bool kInit = Bean::initBean<PlayerShop>(
            {{"ticket_count", &PlayerShop::ticket_count}, {"refresh_count", &PlayerShop::refresh_count}});
        (void)kInit;
    }
    // Also reads "product_list"; a repeated product id keeps its first offer.
    void setdata(const platform::json::Value& json) override;

    std::vector<std::shared_ptr<ShopProduct>> product_list;
    int32_t ticket_count = 0;
    int32_t refresh_count = 0;
};

class ShopDataSet {
  public:
    // The store categories: the keys the store records come under.
    static constexpr const char* kEquipmentStore = "equipment_store_data";
    static constexpr const char* kHonorStore = "honor_store_data";
    static constexpr const char* kTreasureStore = "treasure_store_data";

    // Loader of the table set "shop": replaces the shop tables with "shop_model_set"; false (tables
    // kept) when it is absent.
    static bool initModel(const platform::json::Value& json);
    // Stores the object's "player_shop" record under category; without one nothing changes.
    static void setPlayerShop(const std::string& category, const platform::json::Value& json);
    // The player's record of that store, or null.
    static std::shared_ptr<const PlayerShop> getPlayerShop(const std::string& category);

    static void reset();

    static inline platform::Json shopModelSet = platform::Json::object();
    static inline std::map<std::string, std::shared_ptr<PlayerShop>, std::less<>> playerShopDic;
};

}  // namespace game
