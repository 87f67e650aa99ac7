// The guardian tables and records read in place from a parsed document give what the parsed tree gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Json.h"
#include "support/SampleTables.h"

namespace game {
namespace {

// The rows read by their own classes' reading: promotion effects and active skills, by key.
std::vector<std::string> guardianViewRows() {
    // Flattens the static tables into text, so that two readings can be compared in one step and a
    // difference shows the whole row. The order follows the dictionaries, and the expected list
    // relies on it being by key.
    std::vector<std::string> rows;
    for (const auto& [id, r] : GuardianDataSet::promotion_effect_model_dict)
        rows.push_back("effect " + std::to_string(id) + "|" + r->invoke_condition + "|" +
                       std::to_string(r->skill_power_rank) + "|" + r->effect_type);
    for (const auto& [id, r] : GuardianDataSet::active_skill_model_dict)
        rows.push_back("skill " + id + "|" + std::to_string(r->mainTargetId) + "|" + std::to_string(r->hitTargetId) +
                       "|" + std::to_string(r->buffId) + "|" + std::to_string(r->statusId) + "|" +
                       std::to_string(static_cast<int>(r->dmgType)) + "|" + std::to_string(r->skill_value));
    // Of the guardian definitions the number alone is compared, which still shows a row lost in
    // one of the readings.
    rows.push_back("guardians " + std::to_string(GuardianDataSet::guardian_model_dict.size()));
    return rows;
}

TEST(GuardianViewTest, TheGuardianSetReadInPlaceGivesTheRowsOfTheTree) {
    // Both readings fill the same static tables, so the reset is handed in along with the load and
    // the row reader.
    const auto read = testing_support::BothWays::sampleTable("guardian")
                          .rowsEachWay(GuardianDataSet::initModel, guardianViewRows, GuardianDataSet::reset);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.inPlace, read.fromTree);

    // Fixed values are needed as well, because two readings that are wrong in the same way would
    // still agree. For example, skill_fatality reads as main target 4, hit target 1, no buff or
    // status, damage type 1 and value 180.
    const std::vector<std::string> expected = {
        "effect 1|Normal Attack|0|Attack Stun",
        "effect 2|Stage Start|0|Inc Damage",
        "effect 3|1|1|Skill Power Per1",
        "skill skill_bat|0|1|0|2|1|120",
        "skill skill_dragon|0|5|0|0|1|300",
        "skill skill_fatality|4|1|0|0|1|180",
        "skill skill_goblin|0|1|0|0|0|150",
        "skill skill_golem|3|1|0|1|0|220",
        "skill skill_mars|0|2|1|0|-1|120",
        "skill skill_orc|0|1|0|1|0|200",
        "skill skill_sasquatch|3|1|0|1|0|250",
        "skill skill_wolf|0|2|1|0|-1|100",
        "guardians 41",
    };
    EXPECT_EQ(read.inPlace, expected);
}

// Another player's level and awaken are taken only as whole numbers within bounds, in place as from
// the tree; otherwise the held values (1 and 0) stay.
TEST(GuardianViewTest, AnotherPlayersLevelsReadTheSameInPlace) {
    // Row by row: valid; fractions, where even 60.0 is refused; a string and a bool; one above the
    // upper bound and one below zero; a number too big for a signed 64-bit integer, which must not
    // wrap round to -1; and no values at all.
    const std::string text = R"([
        {"guardian_type": "Mars", "level": 60, "awaken": 100},
        {"guardian_type": "Mars", "level": 60.0, "awaken": 1.5},
        {"guardian_type": "Mars", "level": "60", "awaken": true},
        {"guardian_type": "Mars", "level": 1000000001, "awaken": -1},
        {"guardian_type": "Mars", "level": 18446744073709551615, "awaken": 0},
        {"guardian_type": "Mars"}
    ])";
    const std::vector<std::string> expected = {"60|100", "1|0", "1|0", "1|0", "1|0", "1|0"};
    const testing_support::BothWays rows(text);
    ASSERT_TRUE(rows.ok());
    rows.eachWay([&expected](const platform::json::Value& list) {
        std::vector<std::string> levels;
        list.forEach([&levels](const platform::json::Value& row) {
            // A new guardian for each row, so that a refused value leaves the starting 1 and 0
            // visible. With a shared one, the 60 and 100 of the first row would carry over.
            auto g = std::make_shared<Guardian>();
            g->setOtherPlayerData(row);
            levels.push_back(std::to_string(g->level()) + "|" + std::to_string(g->awaken()));
        });
        EXPECT_EQ(levels, expected);
    });
}

}  // namespace
}  // namespace game
