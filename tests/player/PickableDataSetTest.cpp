// The selection-ticket pools: loading (twice), pools gathered by id, repeated choices, the look-ups
// of every kind and the invention order.
#include "player/PickableDataSet.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/LogSink.h"
#include "recruit/GuardianClothesDataSet.h"

namespace game {
namespace {

using nlohmann::json;

// Loads small ticket tables into PickableDataSet and checks the lists its getters return for a
// pool id. A pool is the set of rows sharing an id, and most getters turn the names in those rows
// into objects held by other data sets. The tests therefore fill those static dictionaries
// themselves, before calling the getter. Some rows name things that are never registered, to show
// what a failed look-up gives.
json pickableTables(bool withRankTickets = true) {
    json set = {
        {"pickable_equipment_ticket_model_list",
         {{{"id", 1}, {"equipment_name", "Sword01"}, {"equipment_count", 1}},
          {{"id", 1}, {"equipment_name", "Ghost"}, {"equipment_count", 1}}}},
        {"pickable_guardian_ticket_model_list",
         {{{"id", 3}, {"guardian_type", "Mars"}},
          {{"id", 4}, {"guardian_type", "Sasquatch"}},
          {{"id", 3}, {"guardian_type", "Sasquatch"}},
          {{"id", 3}, {"guardian_type", "Mars"}}}},
        {"pickable_invention_ticket_model_list",
         {{{"id", 1}, {"invention_id", 5}}, {{"id", 1}, {"invention_id", 6}}, {{"id", 1}, {"invention_id", 7}},
          {{"id", 1}, {"invention_id", 8}}}},
        {"pickable_soul_stone_ticket_model_list", {{{"id", 2}, {"guardian_type", "Mars"}, {"soul_stone_count", 30}}}},
        {"pickable_transtone_ticket_model_list",
         {{{"id", 1}, {"transtone_reward_str", "PTS_30"}}, {{"id", 1}, {"transtone_reward_str", "CTS_30"}}}},
        {"pickable_dmon_ticket_model_list", {{{"id", 1}, {"dmon_type", "Jupiter"}}, {{"id", 1}, {"dmon_type", "Nope"}}}},
        {"pickable_clothes_ticket_model_list", {{{"id", 3}, {"clothes_id", 500101}}}},
        {"pickable_dmon_fragment_ticket_model_list", {{{"id", 1}, {"dmon_type", "Jupiter"}, {"fragment_count", 10}}}},
    };
    // Leaves the key out altogether when false, which is a different input from an empty list.
    if (withRankTickets)
        set["pickable_guardian_rank_ticket_model_list"] = {{{"id", 1}, {"guardian_type", "Mars"}, {"rank", 5}}};
    return {{"pickable_model_set", set}};
}

// Registers the model in the static catalogue as well as returning it, so callers may ignore the
// result. An id already present is replaced.
std::shared_ptr<InventionModel> invention(int id, int grade, const char* type) {
    auto m = std::make_shared<InventionModel>();
    m->id = id;
    m->grade = grade;
    m->type = type;
    InventionDataSet::invention_model_dict[id] = m;
    return m;
}

TEST(PickableDataSetTest, PoolsGatherByIdAndDropRepeatedChoices) {
    // Capturing starts ahead of the first load so that messages logged while loading are included.
    platform::LogCapture log;
    PickableDataSet::initModel(pickableTables());
    PickableDataSet::initModel(pickableTables());  // the same pools again, not doubled
    auto mars = std::make_shared<Guardian>();
    mars->guardian_type = "Mars";
    GuardianDataSet::guardian_dict["Mars"] = mars;

    // Pool 3 is given as Mars, Sasquatch, Mars, with a row of pool 4 in between. The second Mars
    // is dropped and the first-seen order stays, leaving two entries.
    const auto guardians = PickableDataSet::getGuardianList(3);
    ASSERT_EQ(guardians.size(), 2u);
    EXPECT_EQ(guardians[0], mars);
    EXPECT_EQ(guardians[1], nullptr);  // Sasquatch is not held
    EXPECT_TRUE(log.contains("choice repeated in pool"));
    EXPECT_TRUE(PickableDataSet::getGuardianList(99).empty());
    EXPECT_EQ(PickableDataSet::getRewardList(1), (std::vector<std::string>{"PTS_30", "CTS_30"}));
    EXPECT_EQ(PickableDataSet::getSoulstonePickableList(2).size(), 1u);
    // Comparing addresses shows that the getter hands out the map's own list, not a copy, so a
    // reference kept by a caller refers to the data set's storage.
    EXPECT_EQ(&PickableDataSet::getSoulstonePickableList(2), &PickableDataSet::pst_dict.at(2));
    EXPECT_TRUE(PickableDataSet::getSoulstonePickableList(3).empty());
    EXPECT_EQ(PickableDataSet::getPGRList(1).size(), 1u);
    EXPECT_EQ(PickableDataSet::getDmonFramgmentList(1).size(), 1u);
}

TEST(PickableDataSetTest, LookUpsOfTheCataloguesGiveNoneForUnknownRows) {
    PickableDataSet::initModel(pickableTables());
    // The catalogue entries are added after initModel and are still found, so names are resolved
    // when a getter is called, not while loading.
    auto sword = std::make_shared<EquipmentModel>();
    sword->equipment_name = "Sword01";
    EquipmentDataSet::equipment_model_dict["Sword01"] = sword;
    auto dmon = std::make_shared<Dmon>();
    dmon->dmon_type = "Jupiter";
    DmonDataSet::dmon_dict["Jupiter"] = dmon;
    auto clothes = std::make_shared<GuardianClothesModel>();
    clothes->id = 500101;
    GuardianClothesDataSet::_clothesModelDic[500101] = clothes;

    const auto equipment = PickableDataSet::getEquipmentList(1);
    ASSERT_EQ(equipment.size(), 2u);
    EXPECT_EQ(equipment[0], sword);
    // Ghost has no model, yet it keeps its place as a null entry. Positions in the result match
    // the pool's rows, and callers must check each entry before using it.
    EXPECT_EQ(equipment[1], nullptr);
    const auto dmons = PickableDataSet::getDmonList(1);
    ASSERT_EQ(dmons.size(), 2u);
    EXPECT_EQ(dmons[0], dmon);
    EXPECT_EQ(dmons[1], nullptr);
    ASSERT_EQ(PickableDataSet::getClothesList(3).size(), 1u);
    EXPECT_EQ(PickableDataSet::getClothesList(3)[0], clothes);
}

TEST(PickableDataSetTest, InventionsByGradeThenTypeThenId) {
    PickableDataSet::initModel(pickableTables());
    // All four ids of pool 1 are registered because the loop below dereferences every entry.
    invention(5, 5, "Bolt");
    invention(6, 6, "Gear");
    invention(7, 6, "Arm");
    invention(8, 6, "Arm");
    const auto list = PickableDataSet::getInventionList(1);
    std::vector<int> ids;
    for (const auto& m : list) ids.push_back(m->id);
    // The table lists 5, 6, 7, 8, so this order comes from sorting. Grade runs downwards, putting
    // 5 (grade 5) last; within grade 6, Arm precedes Gear; the two Arm entries tie and fall back
    // to the lower id, 7 before 8.
    EXPECT_EQ(ids, (std::vector<int>{7, 8, 6, 5}));
}

TEST(PickableDataSetTest, AnAbsentOptionalTableEmptiesItsMap) {
    PickableDataSet::initModel(pickableTables());
    // Confirms the pool was filled first; otherwise the emptiness checked below could simply mean
    // that it never loaded.
    ASSERT_EQ(PickableDataSet::getPGRList(1).size(), 1u);
    // Reloading without the key must clear what the previous load left, since the map is static
    // and outlives each initModel call.
    PickableDataSet::initModel(pickableTables(false));
    EXPECT_TRUE(PickableDataSet::pgrDic.empty());
    EXPECT_TRUE(PickableDataSet::getPGRList(1).empty());
}

}  // namespace
}  // namespace game
