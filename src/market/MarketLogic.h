// The market requests and their replies; the pass and store requests.
#pragma once

#include <functional>

#include "core/foundation/Provided.h"
#include "platform/Json.h"

namespace game {

class MarketLogic {
  public:
    using Callback = std::function<void()>;

    // The mine's data a purchase may carry ("mine_data"), which the headquarters take from their own folder.
    static inline constinit Provided<void(const platform::json::Value& mineData)> takeMineData{
        "MarketLogic.takeMineData"};

    // "market/MarketPage"; the reply sets the mileages and the product lists, then runs cb.
    static void marketPage(Callback cb);
    // "market/MarketBuy" with "id", the product id; the reply is applied, then cb runs.
    static void marketBuy(int id, Callback cb);

    // Reply handlers, given the response object; false when nothing was applied.
    static bool afterMarketPage(const platform::json::Value& body, const Callback& cb);
    static bool afterMarketBuy(const platform::json::Value& body, const Callback& cb);
};

class PassLogic {
  public:
    using Callback = std::function<void()>;

    // "pass/PassPage"; the reply replaces both kinds of pass records and the pass products, then cb.
    static void passPopupPage(Callback cb);
    static bool afterPassPopupPage(const platform::json::Value& body, const Callback& cb);
};

class ShopLogic {
  public:
    using Callback = std::function<void()>;

    // "store/StoreBuy" with "tab" (1: the equipment store) and "id" (the offer's product id), under
    // the network-wait overlay; the reply is applied, the overlay ends and cb runs. A refused request
    // runs nothing.
    static void storeBuy(int tab, int id, Callback cb);
    static bool afterStoreBuy(const platform::json::Value& body, const Callback& cb);
};


}  // namespace game
