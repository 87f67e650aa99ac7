// The market's state: the newcomer package offer and the product lists of the market page.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/Json.h"

namespace game {

class MarketDataSet {
  public:
    // Loader of the table set "market": the market has no tables of its own; reads nothing.
    static bool initModel(const platform::json::Value& json);

    // Stores the newcomer package offer; none (or anything but an object) clears it.
    static void setNewbieProductView(const platform::json::Value& json);
    // Replaces the product lists with every array of the market page reply, by its key.
    static void setMarketProductLists(const platform::json::Value& response);
    // The product list of that key; null when the page gave none.
    static const platform::Json* getProductList(const std::string& key);

    static void reset();

    // The newcomer package offer, or none.
    static inline std::optional<platform::Json> newbiePackageView;
    static inline std::map<std::string, platform::Json, std::less<>> marketProductLists;
};

// The random boxes: no tables of their own; the loader reads nothing.
class RandomBoxDataSet {
  public:
    static bool initModel(const platform::json::Value& json);
};

}  // namespace game
