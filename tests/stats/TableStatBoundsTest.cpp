// Stat values of the static tables out of their bounds, one row spoiled at a time in the local
// server's sample tables: the row is refused with a line, every other row of the table loads, and a
// value at the bound is taken.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDataSet.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "recruit/GuardianClothesDataSet.h"
#include "GamePaths.h"

namespace game {
namespace {

using platform::Json;

// Reads the whole file into one string before parsing it. When the parser returns nothing the
// result is a null Json and no failure is raised here, so it is left to the caller's asserts to
// notice a table that did not load.
Json sampleTable(const std::string& set) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/" + set + ".json");
    std::stringstream text;
    text << in.rdbuf();
    auto doc = platform::json::parse(text.str());
    return doc ? *doc : Json();
}

// One stat value of one table list: the set file and object, the list, the field of its first row,
// the loader and the number of rows it keeps from the list.
struct BoundCase {
    const char* set;
    const char* object;
    const char* list;
    const char* field;
    bool whole;  // an int field: a value past the int range does not read at all
    std::function<bool(const platform::json::Value&)> load;
    // Called after a load, never stored as a number: it reads the loader's static dictionary at
    // that moment, so one case can be counted again after each reset and reload.
    std::function<size_t()> rows;
};

// The lambdas capture no state and go straight to the static data sets, so the cases can be built
// before any table is loaded. Two fields of the same list share one counter, since a bad value in
// either drops the same row.
std::vector<BoundCase> statCases() {
    const auto clothes = [](const platform::json::Value& v) { return GuardianClothesDataSet::initModel(v); };
    const auto invention = [](const platform::json::Value& v) { return InventionDataSet::initModel(v); };
    const auto dmon = [](const platform::json::Value& v) { return DmonDataSet::initModel(v); };
    const auto equipment = [](const platform::json::Value& v) { return EquipmentDataSet::initModel(v); };
    const auto hq = [](const platform::json::Value& v) { return CommandCenterDataSet::initModel(v); };
    const auto clothesOptions = [] { return GuardianClothesDataSet::_collectionOptionModelDic.size(); };
    const auto clothesGrades = [] { return GuardianClothesDataSet::_clothesGradeModelDic.size(); };
    const auto clothesCosts = [] { return GuardianClothesDataSet::_clothes_cost_value_model_dict.size(); };
    const auto inventions = [] { return InventionDataSet::invention_model_dict.size(); };
    const auto dmonBasics = [] { return DmonDataSet::dmon_basic_option_model_dict.size(); };
    // This dictionary is nested, ranks inside ids, so its outer size would miss a refused row
    // whose id has other ranks. With two ids of 3 and 2 ranks the sum is 5; refusing one row gives
    // 4 while the outer size may still be 2.
    const auto dmonSpecials = [] {
        size_t n = 0;
        for (const auto& [id, ranks] : DmonDataSet::dmon_special_option_model_dict) n += ranks.size();
        return n;
    };
    const auto researches = [] { return CommandCenterDataSet::research_model_dict.size(); };
    constexpr const char* kClothes = "guardian_clothes_model_set";
    return {
        {"guardian_clothes", kClothes, "guardian_clothes_collection_option_model_list", "option_value", false,
         clothes, clothesOptions},
        {"guardian_clothes", kClothes, "guardian_clothes_grade_model_list", "option_value", false, clothes,
         clothesGrades},
        {"guardian_clothes", kClothes, "guardian_clothes_cost_value_model_list", "transcendence_effect", true,
         clothes, clothesCosts},
        {"invention", "invention_model_set", "invention_model_list", "option_value", false, invention,
         inventions},
        {"invention", "invention_model_set", "invention_model_list", "incre_per_level_up", false, invention,
         inventions},
        {"invention", "invention_model_set", "invention_option_model_list", "value", false, invention,
         [] { return InventionDataSet::invention_option_model_dict.size(); }},
        {"invention", "invention_model_set", "invention_cost_value_model_list", "transcendence_effect", true,
         invention, [] { return InventionDataSet::invention_cost_value_dict.size(); }},
        {"dmon", "dmon_model_set", "dmon_basic_option_model_list", "option_value", false, dmon, dmonBasics},
        {"dmon", "dmon_model_set", "dmon_basic_option_model_list", "option_incre_rate", false, dmon,
         dmonBasics},
        {"dmon", "dmon_model_set", "dmon_special_option_model_list", "option_value_1", false, dmon,
         dmonSpecials},
        {"dmon", "dmon_model_set", "dmon_special_option_model_list", "option_value_2", false, dmon,
         dmonSpecials},
        {"equipment", "equipment_model_set", "equipment_effect_model_list", "effect_value", false, equipment,
         [] { return EquipmentDataSet::equipment_effect_model_dict.size(); }},
        {"equipment", "equipment_model_set", "equipment_effect_model_list", "incre_per_levelup", true,
         equipment, [] { return EquipmentDataSet::equipment_effect_model_dict.size(); }},
        {"command_center", "command_center_model_set", "research_model_list", "init_effect_value", false, hq,
         researches},
        {"command_center", "command_center_model_set", "research_model_list", "effect_value_incre", false, hq,
         researches},
    };
}

class TableStatBoundsTest : public testing::Test {
  protected:
    void SetUp() override { platform::resetAll(); }
    // The loaders fill static dictionaries, so the last spoiled table would otherwise stay behind
    // for whichever test runs next in the same process.
    void TearDown() override { platform::resetAll(); }
};

TEST_F(TableStatBoundsTest, AStatValuePastItsBoundRefusesItsRowAndTheRestLoads) {
    struct Value {
        Json value;
        bool refused;
    };
    // The bound is 1000000 on either side and belongs to the accepted range: 1000000 loads,
    // 1000000.5 does not. 3e38 still fits a float, so its refusal comes from the bound and not
    // from an overflow to infinity.
    const std::vector<Value> fractions = {
        {Json(3e38), true},     {Json(-3e38), true},     {Json(1000000.5), true}, {Json(-1000001), true},
        {Json(1000000), false}, {Json(-1000000), false}, {Json(0.25), false},
    };
    // 2147483647 is the largest 32-bit int, so it still reads as a number and has to be stopped by
    // the bound itself. 1000001 is the first whole value past the bound, and 0 shows that an empty
    // effect is accepted.
    const std::vector<Value> wholes = {
        {Json(2147483647), true}, {Json(-2147483647), true}, {Json(1000001), true},
        {Json(1000000), false},   {Json(-1000000), false},   {Json(0), false},
    };
    for (const BoundCase& c : statCases()) {
        // Clears what the previous case left, so the count taken below comes from the sound table
        // alone.
        platform::resetAll();
        const Json sound = sampleTable(c.set);
        ASSERT_TRUE(c.load(platform::json::Value(sound))) << c.set;
        const size_t all = c.rows();
        // With a single row, refusing it would leave nothing to show that the other rows still
        // load.
        ASSERT_GT(all, 1u) << c.list;
        for (const Value& v : c.whole ? wholes : fractions) {
            SCOPED_TRACE(std::string(c.list) + "." + c.field + " = " + v.value.dump());
            platform::resetAll();
            // Each value starts from a fresh copy of the sound document, so exactly one field
            // differs and an earlier bad value cannot add a second refusal.
            Json spoiled = sound;
            spoiled[c.object][c.list][0][c.field] = v.value;
            // Created after the reset and before the load, so that the refusal looked for below is
            // one this load wrote.
            platform::LogCapture log;
            // A refused row does not fail the table: the loader still reports success, and the
            // loss shows only in the row count and the log.
            EXPECT_TRUE(c.load(platform::json::Value(spoiled)));
            EXPECT_EQ(c.rows(), v.refused ? all - 1 : all);
            // Comparing with the flag checks both directions: a refused value must leave its line
            // and an accepted one must not. The tabs on both sides of the 0 pin the row index, so
            // a line about row 10 does not match.
            EXPECT_EQ(log.contains(std::string("row refused\t") + c.list + "\t0\t"), v.refused);
        }
    }
}

// The mine rows' collect amounts are big numbers: at least zero and at most 10^200.
TEST_F(TableStatBoundsTest, AMineRowWithACollectAmountOutOfItsBoundIsRefused) {
    const Json sound = sampleTable("command_center");
    // Counted from the document, not from a load as in the test above. The size checks below
    // therefore also require that each sound mine row loads and has a worker type of its own,
    // since the dictionary is keyed by it.
    const size_t all = sound["command_center_model_set"]["mine_model_list"].size();
    ASSERT_GT(all, 1u);
    struct Case {
        const char* field;
        Json amount;
        bool refused;
    };
    // The inner braces are key and value pairs, so this builds a JSON object; big(3, 38) stands
    // for 3 times 10 to the 38th.
    auto big = [](double s, double e) { return Json{{"significand", s}, {"exponent", e}}; };
    // The upper limit shows in the exponent: 9.9 with exponent 200 is taken, 1 with exponent 201
    // is refused. The exponent 1e300 is far beyond what an integer type holds, and must be refused
    // like the others. Negative amounts are refused however small, while zero is taken.
    const Case cases[] = {
        {"init_collect_amount", big(3, 38), false},      {"init_collect_amount", big(9.9, 200), false},
        {"init_collect_amount", big(0, 0), false},       {"init_collect_amount", big(1, 201), true},
        {"init_collect_amount", big(2.25, 1e300), true}, {"init_collect_amount", big(-1, 2), true},
        {"transcend_collect_amount", big(1, 250), true}, {"transcend_collect_amount_2", big(-5, 0), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " = " + c.amount.dump());
        platform::resetAll();
        Json spoiled = sound;
        // A reference into the copy, so the change below lands in the document that is loaded and
        // the sound one stays as it was.
        Json& row = spoiled["command_center_model_set"]["mine_model_list"][0];
        row[c.field] = c.amount;
        const std::string type = row["worker_type"].get<std::string>();
        platform::LogCapture log;
        EXPECT_TRUE(CommandCenterDataSet::initModel(platform::json::Value(spoiled)));
        EXPECT_EQ(CommandCenterDataSet::mine_model_dict.size(), c.refused ? all - 1 : all);
        // The size alone would not tell which row went missing; the key shows that it is the
        // spoiled one.
        EXPECT_EQ(CommandCenterDataSet::mine_model_dict.contains(type), !c.refused);
        EXPECT_EQ(log.contains("row refused\tmine_model_list\t0\t"), c.refused);
    }
}

}  // namespace
}  // namespace game
