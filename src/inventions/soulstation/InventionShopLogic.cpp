// The soul station's requests: page, buy and refresh, each applied by the data set, then its continuation.
#include "core/net/Comm.h"
#include "core/platform/PluginControl.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionLogic.h"
#include "platform/Reset.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using platform::Json;

const bool kInventionShopLogicReset = platform::onReset([] {
    InventionLogic::shopPageCb = nullptr;
    InventionLogic::shopBuyCb = nullptr;
    InventionLogic::refreshCb = nullptr;
});

// The reply applies, then the continuation `stored` holds at that moment runs, then `after`; with a
// spinner it shows from the send and ends last.
void sendShop(const char* action, const char* response, const Params& params, bool spinner,
              void (*apply)(const platform::json::Value&), const InventionLogic::Callback* stored, const char* event) {
    Comm::SendOptions options;
    options.onMissing = [spinner] {
        if (spinner) UIManager::endCommLoading();
    };
    const bool sent = Comm::send(
        action, response, params,
        [spinner, apply, stored, event](const platform::json::Value& body) {
            apply(body);
            if (*stored) (*stored)();
            if (event) PluginControl::tracking(event);
            if (spinner) UIManager::endCommLoading();
        },
        std::move(options));
    if (sent && spinner) UIManager::startCommLoading(true);
}

}  // namespace

void InventionLogic::shopPage(Callback cb) {
    shopPageCb = std::move(cb);
    sendShop("invention/InventionShopPage", "invention_shop_page_response", {}, false, InventionDataSet::afterShopPage,
             &shopPageCb, "island_store_enter");
}

void InventionLogic::shopBuy(const std::string& type, int idx, Callback cb) {
    shopBuyCb = std::move(cb);
    sendShop("invention/InventionShopBuy", "invention_shop_buy_response", {"type", type, "idx", idx}, true,
             InventionDataSet::afterShopBuy, &shopBuyCb, "island_store_purchase");
}

void InventionLogic::shopRefresh(const std::string& type, bool isCash, Callback cb) {
    refreshCb = std::move(cb);
    sendShop("invention/InventionShopRefresh", "invention_shop_refresh_response", {"type", type, "is_cash", isCash},
             true, InventionDataSet::afterShopRefresh, &refreshCb, nullptr);
}

}  // namespace game
