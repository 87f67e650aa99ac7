// The diamond prices of priced actions, by their code.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"
#include "core/foundation/FlatMap.h"

namespace game {

// A row of the cash price table.
struct CashModel : public Bean {
    CashModel() {
        static const bool kInit =
            Bean::initBean<CashModel>({{"code", &CashModel::code}, {"cost", &CashModel::cost}});
        (void)kInit;
    }

    std::string code;
    int32_t cost = 0;  // diamonds
};

class CashDataSet {
  public:
    // Loader of the table set "cash": replaces the price table from "cash_model_set"; false (tables
    // kept) when the set is absent or a row cannot be read. A repeated code keeps its first row.
    static bool initModel(const platform::json::Value& json);
    // The diamond price of code; -1 when the table has no such code.
    static int32_t getCashCost(const std::string& code);

    static void reset();

    static inline FlatMap<std::string, std::shared_ptr<CashModel>> cashModelDic;
};

}  // namespace game
