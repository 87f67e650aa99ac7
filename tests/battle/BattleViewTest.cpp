// The skill tables read in place from a parsed document give the rows the parsed tree gives.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "battle/ActiveSkillDataSet.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "support/SampleTables.h"

namespace game {
namespace {

// Loads the four skill tables through two readings of one JSON document, in place and from the
// parsed tree, and requires the same rows from both. Each test resets the static dictionaries,
// runs the loader, then flattens what it stored into text lines, so one vector comparison covers
// the listed fields of every row. The first test uses the sample table, the second a small
// document with broken rows. Numbers go through a default stream, which keeps six significant
// digits, so 0.3 held as a float still prints as 0.3.
std::string battleViewNumber(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// Every row of the four skill tables as one line per row, by id.
std::vector<std::string> battleViewRows() {
    // Tables follow one another in a fixed order and the prefix names the table, so equal ids in
    // two tables cannot be confused.
    std::vector<std::string> rows;
    for (const auto& [id, r] : ActiveSkillDataSet::cc_model_dict)
        rows.push_back("cc " + std::to_string(id) + "|" + std::string(ccTypeName(r->type)) + "|" +
                       battleViewNumber(r->duration) + "|" + battleViewNumber(r->value) + "|" +
                       std::to_string(r->prob));
    // Significand and exponent are printed apart, so the stored form is checked as well as the
    // amount: 20 shows as 2e1.
    for (const auto& [id, r] : ActiveSkillDataSet::buff_model_dict)
        rows.push_back("buff " + std::to_string(id) + "|" + r->buff_type + "|" + std::to_string(r->max_stack) + "|" +
                       battleViewNumber(r->duration) + "|" + battleViewNumber(r->value.significand) + "e" +
                       battleViewNumber(r->value.exponent));
    // The condition's text is followed by applyCond as a plain number, so a changed enum order
    // shows up here as a changed row.
    for (const auto& [id, r] : ActiveSkillDataSet::target_model_dict)
        rows.push_back("target " + std::to_string(id) + "|" + r->target_party + "|" + std::to_string(r->max_count) +
                       "|" + r->condition + "|" + std::to_string(static_cast<int>(r->applyCond)));
    for (const auto& [id, r] : ActiveSkillDataSet::effect_object_model_dict)
        rows.push_back("effect " + std::to_string(id) + "|" + r->obj_type + "|" + r->res_key + "|" + r->start_pos +
                       "|" + battleViewNumber(r->start_min_x) + "," + battleViewNumber(r->start_max_x) + "|" +
                       battleViewNumber(r->min_curve) + "," + battleViewNumber(r->max_curve) + "|" +
                       battleViewNumber(r->move_spd) + "|" + battleViewNumber(r->move_limit) + "|" +
                       std::to_string(r->hit_count) + "|" + battleViewNumber(r->hit_interval) + "|" +
                       std::to_string(r->flip_type));
    return rows;
}

TEST(BattleViewTest, TheSkillSetReadInPlaceGivesTheRowsOfTheTree) {
    const auto read =
        testing_support::BothWays::sampleTable("active_skill_data")
            .rowsEachWay(ActiveSkillDataSet::initModel, battleViewRows, ActiveSkillDataSet::reset);
    // Stops here on a failed load, since two empty lists would compare equal below.
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.inPlace, read.fromTree);

    // Agreement alone would also pass if both readings were wrong in the same way, so the rows are
    // pinned as literals too. An empty text field leaves two bars together, as start_pos does in
    // effect 1.
    const std::vector<std::string> expected = {
        "cc 1|Stun|1.5|0|30",
        "cc 2|Silence|2|0|25",
        "buff 1|Inc Attack|1|5|2e1",
        "target 1|Enemy|0|All|0",
        "target 2|Ally|0|All|0",
        "target 3|Enemy|1|TargetPos|20",
        "target 4|Enemy|3|CloseAll|5",
        "target 5|Enemy|3|All|0",
        "effect 1|shot|fx_stage_skill||0,0|0,0|8|0|1|0|0",
        "effect 12|shot|fx_mars_shot|caster_fire|0,0|0,0|6|2|0|0|0",
        "effect 100|bomb|fx_skill_cast|caster_pos|0,0|0,0|0|2|0|0|0",
        "effect 101|bomb|fx_skill_smash|end_pos|0,0|0,0|0|2|2|0.3|1",
        "effect 102|shot|fx_skill_bolt|caster_fire|0,0|0.2,0.5|6|2|0|0|0",
        "effect 103|bomb|fx_skill_hit|caster_pos|0.2,0.6|0,0|0|2|0|0|1",
        "effect 104|shot|shot_fire_breath|caster_fire|0,0|0,0|5|4|0|0|0",
    };
    EXPECT_EQ(read.inPlace, expected);
}

// Rows that do not read are skipped in place as from the tree, naming the same field.
TEST(BattleViewTest, RowsThatDoNotReadAreSkippedWithTheSameField) {
    // Each broken entry fails differently: a text where a number belongs, an unknown type, a bare
    // 7 that is no object, a value without its exponent, and an unknown party.
    const std::string text = R"({"active_skill_data_set": {
        "active_skill_cc_model_list": [{"id": 1, "type": "Stun", "prob": "x"}, {"id": 2, "type": "Freeze"},
                                       {"id": 3, "type": "Slow", "value": 12.5}, 7],
        "active_skill_buff_model_list": [{"id": 1, "value": {"significand": 3}},
                                         {"id": 2, "buff_type": "Inc Defense",
                                          "value": {"significand": 25, "exponent": 0}}],
        "active_skill_target_model_list": [{"id": 1, "target_party": "Foe", "condition": "All"}]
    }})";
    // Fields left out take their defaults: duration and prob 0, max_stack 1. The value 25e0 is
    // stored normalised, hence 2.5e1.
    const std::vector<std::string> expectedRows = {"cc 3|Slow|0|12.5|0", "buff 2|Inc Defense|1|0|2.5e1"};
    // Tab-separated: the table, the row's id, the field that failed. The bare 7 has no id, so NULL
    // stands in its place.
    const char* const expectedLines[] = {
        "[ActiveSkillDataSet]\trow skipped\tactive_skill_cc_model_list\t1\tprob\tdoes not parse",
        "[ActiveSkillDataSet]\trow skipped\tactive_skill_cc_model_list\t2\ttype\tdoes not parse",
        "[ActiveSkillDataSet]\trow skipped\tactive_skill_cc_model_list\tNULL\trow\tdoes not parse",
        "[ActiveSkillDataSet]\trow skipped\tactive_skill_buff_model_list\t1\tvalue\tdoes not parse",
        "[ActiveSkillDataSet]\trow skipped\tactive_skill_target_model_list\t1\ttarget_party\tdoes not parse",
    };
    const testing_support::BothWays rows(text);
    ASSERT_TRUE(rows.ok());
    rows.eachWay([&](const platform::json::Value& view) {
        // Both readings fill the same static dictionaries, so rows left from the previous pass
        // must go first.
        ActiveSkillDataSet::reset();
        // A new capture for each pass, so lines logged by one reading cannot satisfy the check on
        // the other.
        platform::LogCapture log;
        // Skipped rows do not fail the load as a whole. A failed assertion leaves only this
        // lambda, not the test.
        ASSERT_TRUE(ActiveSkillDataSet::initModel(view));
        EXPECT_EQ(battleViewRows(), expectedRows);
        for (const char* line : expectedLines) EXPECT_TRUE(log.contains(line)) << line;
    });
}

}  // namespace
}  // namespace game
