// The newcomer offer and the market product lists.
#include "market/MarketDataSet.h"

#include "core/foundation/Log.h"
#include "core/login/GameLogin.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

constexpr const char* kMarketDataSetTag = "MarketDataSet";

const bool kMarketDataSetReset = platform::onReset([] { MarketDataSet::reset(); });

}  // namespace

bool MarketDataSet::initModel(const platform::Json&) {
    return true;
}

bool RandomBoxDataSet::initModel(const platform::Json&) {
    return true;
}

void MarketDataSet::setNewbieProductView(const platform::Json* json) {
    if (json && json->is_object()) {
        newbiePackageView = *json;
        return;
    }
    if (json && !json->is_null()) Log::w(kMarketDataSetTag, "market_product_view is no object, offer cleared");
    newbiePackageView.reset();
}

void MarketDataSet::setMarketProductLists(const platform::Json& response) {
    marketProductLists.clear();
    if (!response.is_object()) return;
    for (auto it = response.begin(); it != response.end(); ++it)
        if (it.value().is_array()) marketProductLists.emplace(it.key(), it.value());
}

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
     [](const platform::Json* v) { MarketDataSet::setNewbieProductView(v); }},
});
const bool kMarketDataSetLoader = ModelControl::addLoader("market", MarketDataSet::initModel);
const bool kRandomBoxDataSetLoader = ModelControl::addLoader("random_box", RandomBoxDataSet::initModel);

}  // namespace

}  // namespace game
