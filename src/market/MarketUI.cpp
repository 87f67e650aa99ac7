// The market screen.
#include "market/MarketUI.h"

#include "market/MarketLogic.h"
#include "shell/ui/UIRegistry.h"

namespace game {
namespace {

// Registers the market screen under its name and carries its three opening values: makeParam
// writes them under string keys, and build reads them back under the same keys into the fields.
const bool kMarketUIRegistered = UIRegistry::add<MarketUI>("MarketUI");

}  // namespace

UIParam MarketUI::makeParam(int tab, int subTab, int productIdx) {
    auto p = newParam();
    (*p)["tab"] = tab;
    (*p)["sub_tab"] = subTab;
    (*p)["product_idx"] = productIdx;
    return p;
}

void MarketUI::build(const UIParam& param) {
    tab = paramOr(param, "tab", 1);
    subTab = paramOr(param, "sub_tab", 1);
    productIdx = paramOr(param, "product_idx", 1);
}

void MarketUI::offTimers() {}

}  // namespace game
