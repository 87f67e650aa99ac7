// The soul station's records: the player's state of one shop and the products of the three shops.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/foundation/Bean.h"
#include "player/Reward.h"

namespace game {

// The player's state of one shop ("disassemble_shop", "player_invention_shop", ...).
class PlayerInventionShop : public Bean {
  public:
    // The shop key; on the wire the enumerator's name. init is no shop (the idle tab).
    enum class shopType { init = -1, disassemble = 0, material = 1, shard = 2 };

    PlayerInventionShop();

    shopType type = shopType::disassemble;  // stays disassemble when the object has no "type"
    int32_t refresh_count = 0;              // free refreshes available now
    int64_t refresh_update_at = 0;          // server unix seconds of the next free refresh
    int32_t count = 0;                      // exchanges left today (soulstone exchange only)
    int64_t count_update_at = 0;
    bool typeKnown = true;  // false when "type" names no shop: such a record is not stored

    // The fields, then "type" by its name when present.
    void setdata(const platform::json::Value& json) override;

    // "disassemble", "material", "shard"; "init" for init.
    static const char* typeName(shopType type);
    static std::optional<shopType> typeOf(const std::string& name);
};

using ShopType = PlayerInventionShop::shopType;

// One soulstone exchange: a guardian whose soul stones it takes.
class InventionShopDisassembleProduct : public Bean {
  public:
    InventionShopDisassembleProduct();

    std::string guardian_type;
    bool is_purchased = false;
    int32_t idx = 0;
};

// One shard-shop product: a reward for shards or diamonds, limited in number.
class InventionShopShardProduct : public Bean {
  public:
    InventionShopShardProduct();

    std::optional<Reward> product_info;  // none when "product_info" is absent or unreadable (logged)
    int32_t left_count = 0;
    int32_t max_count = 0;
    std::string cost_type;  // "shard" or "cash"
    int32_t cost = 0;
    int64_t count_update_at = 0;
    bool is_purchased = false;
    int32_t idx = 0;

    // The fields, then "product_info" read as a reward.
    void setdata(const platform::json::Value& json) override;
};

// One invention-shop product: a catalogue invention for material or diamonds.
class InventionShopInventionProduct : public Bean {
  public:
    InventionShopInventionProduct();

    int32_t invention_id = 0;
    std::string cost_type;  // "material" or "cash"
    int32_t cost = 0;
    bool is_purchased = false;
    int32_t idx = 0;
};

}  // namespace game
