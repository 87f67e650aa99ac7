// The invention constants row: its reading with the table set and the unlock rank of each slot.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "inventions/InventionDataSet.h"

namespace game {
namespace {

using nlohmann::json;

TEST(InventionConstTest, TheSetsRowGivesEachSlotsUnlockRank) {
    const json set = {{"invention_model_set",
                       {{"invention_const_model",
                         {{"unlock_rank1", 3},
                          {"unlock_rank2", 6},
                          {"option_change_count", 5},
                          {"inventory_expand_cost_key", "INVENTION_INVENTORY_EXPAND"}}}}}};
    ASSERT_TRUE(InventionDataSet::initModel(set));
    const auto& c = InventionDataSet::invention_const_model;
    ASSERT_TRUE(c);
    struct Case {
        int slot;
        int rank;
    };
    for (const Case& k : {Case{1, 3}, Case{2, 6}, Case{3, -1}, Case{0, -1}})
        EXPECT_EQ(c->getUnlockRank(k.slot), k.rank) << k.slot;
    EXPECT_EQ(c->option_change_count, 5);
    EXPECT_EQ(c->inventory_expand_cost_key, "INVENTION_INVENTORY_EXPAND");
    EXPECT_EQ(c->getUnlockText(3), "");

    // Replaced whole: a set without the row leaves none.
    ASSERT_TRUE(InventionDataSet::initModel(json{{"invention_model_set", json::object()}}));
    EXPECT_FALSE(InventionDataSet::invention_const_model);
}

}  // namespace
}  // namespace game
