// The cash price table.
#include "market/CashDataSet.h"

#include "core/foundation/Log.h"
#include "core/foundation/TableSet.h"
#include "platform/Reset.h"
#include "shell/data/ModelControl.h"

namespace game {
namespace {

// Turns the cash table set into a map from code to price row and answers price lookups from it.
// The loader builds a separate map and moves it in only after the whole list has been read, so a
// failed load leaves the old prices in use.
constexpr const char* kCashDataSetTag = "CashDataSet";

const bool kCashDataSetReset = platform::onReset([] { CashDataSet::reset(); });

}  // namespace

bool CashDataSet::initModel(const platform::json::Value& json) {
    const platform::json::Value set = tableSet(json, "cash_model_set");
    if (!set.present()) return false;
    std::vector<std::shared_ptr<CashModel>> rows;
    try {
        rows = tableList<CashModel>(set, "cash_model_list");
    } catch (const platform::JsonError& e) {
        Log::e(kCashDataSetTag, "cash_model_list not read, prices kept", e.what());
        return false;
    }
    decltype(cashModelDic) dic;
    dic.reserve(rows.size());
    // emplace refuses a key that is already there: with rows a = 10 and then a = 20, the price of
    // a stays 10 and the second row is only logged.
    for (auto& row : rows)
        if (!dic.emplace(row->code, row).second) Log::w(kCashDataSetTag, "repeated cash code, first kept", row->code);
    cashModelDic = std::move(dic);
    return true;
}

int32_t CashDataSet::getCashCost(const std::string& code) {
    const auto it = cashModelDic.find(code);
    // A row's cost may be 0, its default, so an unknown code needs a different answer; callers
    // must test for -1 before using the result as a price.
    return it == cashModelDic.end() ? -1 : it->second->cost;
}

void CashDataSet::reset() {
    cashModelDic.clear();
}

namespace {
const bool kCashDataSetLoader = ModelControl::addLoader("cash", CashDataSet::initModel);
}  // namespace

}  // namespace game
