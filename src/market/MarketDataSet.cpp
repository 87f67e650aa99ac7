// The newcomer offer and the market product lists.
#include "market/MarketDataSet.h"

#include "core/foundation/Log.h"
#include "core/login/GameLogin.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

// Keeps two pieces of market state for the process: the newcomer offer, set by a named login step,
// and the product lists, replaced from a market page reply. Neither setter reports failure to its
// caller; a value of the wrong kind leaves its entry empty. The two table loaders only report
// success.
constexpr const char* kMarketDataSetTag = "MarketDataSet";

const bool kMarketDataSetReset = platform::onReset([] { MarketDataSet::reset(); });

}  // namespace

bool MarketDataSet::initModel(const platform::json::Value&) {
    return true;
}

bool RandomBoxDataSet::initModel(const platform::json::Value&) {
    return true;
}

void MarketDataSet::setNewbieProductView(const platform::json::Value& json) {
    if (json.isObject()) {
        newbiePackageView = json.toJson();
        return;
    }
    // An absent or null offer is an ordinary answer and clears silently; only a present value of
    // another kind, such as a number, is logged.
    if (json.present() && !json.isNull())
        Log::w(kMarketDataSetTag, "market_product_view is no object, offer cleared");
    newbiePackageView.reset();
}

void MarketDataSet::setMarketProductLists(const platform::json::Value& response) {
    // Emptied first, so a list that the new reply no longer carries does not linger.
    marketProductLists.clear();
    // A repeated key counts by its last value.
    response.forEachField([](std::string_view key, const platform::json::Value& value) {
        // A later value that is no array also removes the list stored under its key: "a": [1]
        // followed by "a": 5 leaves no entry, while the reverse order leaves [1].
        if (value.isArray()) {
            marketProductLists.insert_or_assign(std::string(key), value.toJson());
        } else if (const auto it = marketProductLists.find(key); it != marketProductLists.end()) {
            marketProductLists.erase(it);
        }
    });
}

// The pointer leads into the map itself, so it must not be kept across the next page reply or a
// reset, which both clear the map.
const platform::Json* MarketDataSet::getProductList(const std::string& key) {
    const auto it = marketProductLists.find(key);
    return it == marketProductLists.end() ? nullptr : &it->second;
}

void MarketDataSet::reset() {
    newbiePackageView.reset();
    marketProductLists.clear();
}

namespace {

const bool kMarketDataSetLoginSteps = GameLogin::addSteps({
    {"MarketDataSet.setNewbieProductView",
     [](const platform::json::Value& v) { MarketDataSet::setNewbieProductView(v); }},
});
const bool kMarketDataSetLoader = ModelControl::addLoader("market", MarketDataSet::initModel);
const bool kRandomBoxDataSetLoader = ModelControl::addLoader("random_box", RandomBoxDataSet::initModel);

}  // namespace

}  // namespace game
