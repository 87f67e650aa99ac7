// The equipment tables and owned pieces: the loader, the records, the look-ups and lists, and every
// formula (effect values and texts, reinforcement, limit break, transcendence, refunds, set thresholds).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "equipment/EquipmentDataSet.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "shell/data/ModelControl.h"
#include "shell/locale/Locale.h"
#include "stats/StatManager.h"
#include "support/SampleTables.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;

// Builds the stored form of a big number, read as significand times ten to the exponent: eqBig(7,
// 3) is 7000 and eqBig(5, 1) is 50.
json eqBig(double s, int e) { return {{"significand", s}, {"exponent", e}}; }

// One catalogue row. The pieces differ only in name, part, grade, set and second reinforcement
// resource; they share their effect ids, resource a and material names, so a test on one piece's
// effects holds for the others. Passing "None" as b makes a piece that is reinforced with the
// first resource alone.
json eqPiece(const char* name, const char* type, int grade, int set, const char* b = "Slime") {
    return {{"equipment_name", name},       {"equipment_grade", grade},      {"equipment_type", type},
            {"set_id", set},                {"effect_one_id", "main"},       {"effect_two_id", "second"},
            {"purchase_resource", "Glove"}, {"reinforce_resource_a", "Feather"}, {"reinforce_resource_b", b},
            {"material_one_type", "m1"},    {"material_two_type", "m2"},     {"material_three_type", "m3"},
            {"material_four_type", "m4"}};
}

// Grades 6 (no limit break), 7 and 8; cost 10 + 5 a level for grade 6, 50 + 20 for grade 7.
json eqTables() {
    // max_reinforce is one past the last reachable level: 10 lets grade 7 climb from 0 to 9, and 5
    // lets grade 6 climb to 4. Club stands after Ring, so the piece rows are not in name order.
    // Grade 7 may transcend to 3 while its material rows cover levels 1 and 2. Tests change these
    // rows by index, where 0 is grade 6 and 1 is grade 7 in the cost lists, so keep their order.
    return {{"equipment_model_set",
             {{"equipment_const_model", {{"accessory_one_open_level", 10}, {"accessory_two_open_level", 20}}},
              {"equipment_model_list",
               json::array({eqPiece("Axe", "Weapon", 7, 2), eqPiece("Bow", "Weapon", 7, 3), eqPiece("Cap", "Helmet", 6, 2),
                            eqPiece("Ring", "Accessory1", 6, 3, "None"), eqPiece("Club", "Weapon", 7, 2)})},
              {"equipment_cost_value_model_list",
               json::array({{{"equipment_grade", 6},
                             {"purchase_cost", eqBig(6, 3)},
                             {"init_reinforce_cost", eqBig(1, 1)},
                             {"reinforce_cost_incre", eqBig(5, 0)},
                             {"max_reinforce", 5},
                             {"max_transcendence", 0},
                             {"transcendence_effect", 0}},
                            {{"equipment_grade", 7},
                             {"purchase_cost", eqBig(7, 3)},
                             {"init_reinforce_cost", eqBig(5, 1)},
                             {"reinforce_cost_incre", eqBig(2, 1)},
                             {"max_reinforce", 10},
                             {"max_transcendence", 3},
                             {"transcendence_effect", 50}}})},
              {"equipment_effect_model_list",
               json::array({{{"effect_id", "main"}, {"invoke_condition", "Equip"}, {"effect_type", "Inc Damage"},
                             {"target_type", "All"}, {"effect_value", 5}, {"incre_per_levelup", 3}},
                            {{"effect_id", "second"}, {"invoke_condition", "Possession"},
                             {"effect_type", "Inc Health"}, {"target_type", "All"}, {"effect_value", 2.5},
                             {"incre_per_levelup", 1}}})},
              {"equipment_limit_break_model_list",
               json::array({{{"limitbreak_level", 1}, {"yellow_gem_cost", 1}, {"reinforce_cost_incre", eqBig(1, 2)},
                             {"reinforce_cost_incre_2", eqBig(1.5, 2)}, {"reinforce_cost_incre_3", eqBig(2, 2)}},
                            {{"limitbreak_level", 2}, {"yellow_gem_cost", 3}, {"reinforce_cost_incre", eqBig(2, 2)},
                             {"reinforce_cost_incre_2", eqBig(3, 2)}, {"reinforce_cost_incre_3", eqBig(4, 2)}}})},
              {"equipment_limit_break_cost_value_model_list",
               json::array({{{"equipment_grade", 6}, {"max_limitbreak", 0}},
                            {{"equipment_grade", 7}, {"max_limitbreak", 2}}})},
              {"equipment_set_model_list",
               json::array({{{"set_id", 2}, {"set_effect_type", "x"}, {"two_effect_id", "main"},
                             {"four_effect_id", ""}, {"six_effect_id", ""}}})},
              {"equipment_transcendence_model_list",
               json::array({{{"equipment_grade", 7}, {"equipment_transcendence", 1}, {"slot_one_material_count", 1},
                             {"slot_two_material_count", 1}, {"slot_three_material_count", 1},
                             {"slot_four_material_count", 1}},
                            {{"equipment_grade", 7}, {"equipment_transcendence", 2}, {"slot_one_material_count", 2},
                             {"slot_two_material_count", 1}, {"slot_three_material_count", 2},
                             {"slot_four_material_count", 2}}})}}}};
}

// An owned record as the server sends it. The levels go in the order reinforcement, limit break,
// transcendence; then come the three deck marks, 1 for worn in that deck. eqOwned("Axe", 4, 2, 1,
// 0, 1) is an Axe at 4, 2 and 1 that is worn in deck two.
json eqOwned(const char* name, int r = 0, int b = 0, int t = 0, int d1 = 0, int d2 = 0, int d3 = 0) {
    return {{"player_id", 1001},        {"equipment_name", name}, {"count", 1},     {"equip_reinforcement", r},
            {"equip_limitbreak", b},    {"equip_transcendence", t}, {"deck_one", d1}, {"deck_two", d2},
            {"deck_three", d3},         {"lock_transcendence", false}};
}

// Fills a loose record that is never put among the owned pieces. The grade bounds are not applied
// on this path, so the formula tests can use levels that a login list would have refused, such as
// reinforcement 70000.
std::shared_ptr<Equipment> eqMake(const json& j) {
    auto e = std::make_shared<Equipment>();
    e->setEquipmentData(j);
    return e;
}

// Loads the small tables before each test, so a test may replace them freely. The catalogue, the
// owned pieces, the new marks and the stat entries are static state; the tests that loop over
// cases reset what would carry over from one case to the next.
class EquipmentDataSetTest : public testing::Test {
  protected:
    void SetUp() override {
        // Deck 1 is the current deck, which isEquipped() uses when it is given no deck number.
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"current_equipment_deck", 1}});
        // A fatal failure here keeps the test body from running, so the tests can dereference
        // sample rows without checking each one.
        ASSERT_TRUE(EquipmentDataSet::initModel(eqTables()));
    }
    // Keeps the list's order, so comparing the names also checks the sorting.
    static Names names(const EquipmentDataSet::EquipmentList& list) {
        Names out;
        for (const auto& e : list) out.push_back(e->equipment_name);
        return out;
    }
    // A player holding these amounts of Feather, Slime and yellow gems.
    static std::shared_ptr<Player> holding(double feather, double slime, double yellow = 0) {
        // A separate player, not the one in PlayerDataSet: the cost checks take the holder as an
        // argument. Feather pays resource a of the sample pieces and Slime pays resource b.
        auto p = std::make_shared<Player>();
        p->feather = BigDouble(feather);
        p->slime = BigDouble(slime);
        p->yellow_gem = BigDouble(yellow);
        return p;
    }
};

// ---- loading

TEST_F(EquipmentDataSetTest, TheLoaderFillsEveryTableAndTheSampleServerSetLoads) {
    ASSERT_TRUE(EquipmentDataSet::equipment_const_model);
    EXPECT_EQ(EquipmentDataSet::equipment_const_model->accessory_two_open_level, 20);
    const auto axe = EquipmentDataSet::getEquipmentModel("Axe");
    ASSERT_TRUE(axe);
    EXPECT_EQ(axe->purchase_resource, "Glove");
    EXPECT_EQ(axe->reinforce_resource_a, "Feather");
    EXPECT_EQ(axe->reinforce_resource_b, "Slime");
    EXPECT_EQ(axe->material_four_type, "m4");
    const auto cost = EquipmentDataSet::getEquipmentCostValueModel(7);
    ASSERT_TRUE(cost);
    EXPECT_EQ(static_cast<double>(cost->init_reinforce_cost), 50);
    EXPECT_EQ(static_cast<double>(cost->purchase_cost), 7000);
    EXPECT_EQ(cost->transcendence_effect, 50);
    EXPECT_EQ(EquipmentDataSet::getEquipmentEffectModel("main")->incre_per_levelup, 3);
    // The third column of limit-break level 2, 4 x 10^2. The columns belong to grades 7, 8 and 9
    // in turn.
    EXPECT_EQ(static_cast<double>(EquipmentDataSet::getEquipmentLimitbreakModel(2)->reinforce_cost_incre_3), 400);
    EXPECT_EQ(EquipmentDataSet::getEquipmentLimitbreakCostValueModel(7)->max_limitbreak, 2);
    EXPECT_EQ(EquipmentDataSet::getEquipmentSetModel(2)->set_effect_type, "x");
    EXPECT_EQ(EquipmentDataSet::getEquipmentTranscendenceModel(7, 2)->slot_three_material_count, 2);
    // No row exists for level 3 although the grade's max_transcendence is 3: the look-up answers
    // from the material rows alone and returns null for a key it does not hold.
    EXPECT_FALSE(EquipmentDataSet::getEquipmentTranscendenceModel(7, 3));
    EXPECT_FALSE(EquipmentDataSet::getEquipmentTranscendenceModel(8, 1));
    EXPECT_FALSE(EquipmentDataSet::getEquipmentModel("Nope"));

    const auto text = server::readFile(server::GameServer::defaultDataDir() + "/model/tables/equipment.json");
    ASSERT_TRUE(text);
    // From here on the server's rows have replaced the sample ones, so the counts below belong to
    // that file and change with it.
    ASSERT_TRUE(ModelControl::modelInitializer().at("equipment")(json::parse(*text)));
    EXPECT_EQ(EquipmentDataSet::equipment_model_dict.size(), 17u);
    EXPECT_EQ(EquipmentDataSet::equipment_limitbreak_model_dict.size(), 20u);
    for (int grade : {7, 8, 9}) EXPECT_GE(EquipmentDataSet::getEquipmentLimitbreakCostValueModel(grade)->max_limitbreak, 1);
    // The result is keyed by part, so six entries mean that the set has a piece for each of the
    // six parts.
    EXPECT_EQ(EquipmentDataSet::getEquipmentSet(2).size(), 6u);
    EXPECT_EQ(EquipmentDataSet::getEquipmentSet(3).size(), 6u);
}

// Two rules for repeated keys meet here: the piece table keeps the first row and logs the repeat,
// while the transcendence table lets the later row win. The second half checks that a load is all
// or nothing.
TEST_F(EquipmentDataSetTest, ARepeatedKeyKeepsTheFirstRowAndTranscendenceRowsAreBuiltAnewEachLoad) {
    json t = eqTables();
    auto& set = t["equipment_model_set"];
    json second = eqPiece("Axe", "Boots", 6, 9);
    set["equipment_model_list"].push_back(second);
    // A copy of the row for grade 7, level 1, changed and appended under the same key. Erasing
    // index 1 then removes the level 2 row, which leaves two rows for level 1, with 1 and 7 in
    // slot one, and none for level 2.
    json later = set["equipment_transcendence_model_list"][0];
    later["slot_one_material_count"] = 7;
    set["equipment_transcendence_model_list"].push_back(later);
    set["equipment_transcendence_model_list"].erase(1);
    platform::LogCapture log;
    ASSERT_TRUE(EquipmentDataSet::initModel(t));
    EXPECT_TRUE(log.contains("repeats a key, first row kept"));
    EXPECT_EQ(EquipmentDataSet::getEquipmentModel("Axe")->equipment_type, "Weapon");
    EXPECT_EQ(EquipmentDataSet::getEquipmentTranscendenceModel(7, 1)->slot_one_material_count, 7) << "the later wins";
    // The fixture had already loaded a level 2 row, so finding none proves that the table is
    // rebuilt and not merged.
    EXPECT_FALSE(EquipmentDataSet::getEquipmentTranscendenceModel(7, 2)) << "a row of the earlier load is gone";

    // An unreadable row (the table load reports it) keeps every table as it was.
    set["equipment_cost_value_model_list"][0]["max_reinforce"] = "many";
    // This list is readable by itself. Only the cost row is bad, so Lance being absent afterwards
    // shows that even a good table is not taken over when another table of the same load fails.
    set["equipment_model_list"] = json::array({eqPiece("Lance", "Weapon", 7, 2)});
    EXPECT_THROW(EquipmentDataSet::initModel(t), platform::JsonError);
    EXPECT_EQ(EquipmentDataSet::getEquipmentCostValueModel(6)->max_reinforce, 5);
    EXPECT_TRUE(EquipmentDataSet::getEquipmentModel("Axe"));
    EXPECT_FALSE(EquipmentDataSet::getEquipmentModel("Lance"));
}

// Rows in any order are all found under their keys; a repeat, wherever it stands in a run, keeps the
// first row.
TEST_F(EquipmentDataSetTest, RowsInAnyOrderAreKeyedAndARepeatAnywhereKeepsTheFirst) {
    // The grade tells two rows of the same name apart: in "a repeat inside a run", Axe comes with
    // 7 and then with 6, and 7 must remain. The kept rows are listed by name because the
    // dictionary is walked in name order, whatever the order of the input.
    const struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> rows;  // name and grade
        std::vector<std::pair<const char*, int>> kept;  // by name
        bool logged;
    } cases[] = {
        {"rising", {{"Axe", 6}, {"Bow", 7}, {"Cap", 8}}, {{"Axe", 6}, {"Bow", 7}, {"Cap", 8}}, false},
        {"falling", {{"Cap", 6}, {"Bow", 7}, {"Axe", 8}}, {{"Axe", 8}, {"Bow", 7}, {"Cap", 6}}, false},
        {"two runs", {{"Sword", 6}, {"Axe", 7}, {"Bow", 8}, {"Cap", 6}},
         {{"Axe", 7}, {"Bow", 8}, {"Cap", 6}, {"Sword", 6}}, false},
        {"a repeat inside a run", {{"Sword", 6}, {"Axe", 7}, {"Bow", 8}, {"Axe", 6}, {"Cap", 7}},
         {{"Axe", 7}, {"Bow", 8}, {"Cap", 7}, {"Sword", 6}}, true},
        {"a repeat of the last", {{"Axe", 7}, {"Bow", 8}, {"Bow", 6}}, {{"Axe", 7}, {"Bow", 8}}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        json t = eqTables();
        // A reference into t, so emptying and refilling it changes the tables passed to initModel
        // below.
        auto& list = t["equipment_model_set"]["equipment_model_list"];
        list = json::array();
        for (const auto& [name, grade] : c.rows) list.push_back(eqPiece(name, "Weapon", grade, 2));
        platform::LogCapture log;
        ASSERT_TRUE(EquipmentDataSet::initModel(t));
        std::vector<std::pair<std::string, int>> kept;
        for (const auto& [name, row] : EquipmentDataSet::equipment_model_dict) kept.emplace_back(name, row->equipment_grade);
        // The expected names are converted to std::string first, so that the text is compared and
        // not the pointers.
        EXPECT_EQ(kept, (std::vector<std::pair<std::string, int>>(c.kept.begin(), c.kept.end())));
        // The walk above shows the order and the contents; this also asks for each name, since a
        // misplaced row could appear in a walk and still be missed by a look-up.
        for (const auto& [name, grade] : c.kept) {
            const auto row = EquipmentDataSet::getEquipmentModel(name);
            ASSERT_TRUE(row) << name;
            EXPECT_EQ(row->equipment_grade, grade) << name;
        }
        EXPECT_EQ(log.contains("repeats a key, first row kept"), c.logged);
    }
}

// ---- records, owned set and lists

TEST_F(EquipmentDataSetTest, TheRecordReadsItsFieldsAndDerivedValues) {
    auto e = eqMake(eqOwned("Axe", 4, 2, 1, 0, 1, 0));
    EXPECT_EQ(e->level(), 7);
    EXPECT_EQ(e->icon_key(), "ui_icon_equip_axe");
    EXPECT_FALSE(e->lock_transcendence);
    // A partial record changes only the fields it carries: the deck marks and the name from the
    // first fill still answer in the checks that follow.
    e->setEquipmentData(json{{"lock_transcendence", true}});
    EXPECT_TRUE(e->lock_transcendence);
    EXPECT_FALSE(e->isEquipped()) << "the current deck is 1";
    EXPECT_TRUE(e->isEquipped(2));
    // A deck number outside 1 to 3 counts as not worn.
    EXPECT_FALSE(e->isEquipped(4));
    ASSERT_TRUE(e->model());
    EXPECT_EQ(e->model()->set_id, 2);
    EXPECT_EQ(e->model()->getTypeStr(), Locale::get("HERO_TAB_1"));
    // A part with no tab text gives an empty string.
    EXPECT_EQ(EquipmentModel("Shield", 1).getTypeStr(), "");

    // Reading as a record refreshes the stat entry; the plain field fill does not.
    StatManager::equipment_stat_data_dict.clear();
    // Two ways to read the same JSON: setEquipment stores the piece among the owned ones and
    // refreshes its stat entry, while eqMake fills a loose record and leaves the stats alone.
    EquipmentDataSet::setEquipment(json(eqOwned("Bow")));
    EXPECT_TRUE(StatManager::equipment_stat_data_dict.contains("Bow"));
    eqMake(eqOwned("Cap"));
    EXPECT_FALSE(StatManager::equipment_stat_data_dict.contains("Cap"));
}

// A list's pieces in any order, with a repeat and a name of no row, each get their own catalogue row:
// their grade bounds decide what is refused, and a repeated name keeps its later record. The rows are
// Axe (7, set 2), Bow (7, set 3), Cap (6, set 2), Club (7, set 2) and Ring (6, set 3); grade 6 reinforces
// to 4, grade 7 to 9.
TEST_F(EquipmentDataSetTest, ListPiecesInAnyOrderGetTheirOwnRows) {
    // What is compared for each stored piece. The reinforcement shows which record survived; the
    // grade and set show which catalogue row it was given.
    struct Kept {
        std::string name;
        int reinforcement;
        int grade;  // 0: no row
        int set;
        bool operator==(const Kept&) const = default;
    };
    // In the third case the second Axe record, at 9, replaces the one at 1 but keeps its first
    // place, and Ghost passes at 20 because it has no grade to bound it. In the last case Cap at 8
    // and Ring at 5 exceed the 4 of grade 6 and are dropped, although 8 is fine for the grade 7
    // pieces beside them.
    const struct Case {
        const char* what;
        std::vector<std::pair<const char*, int>> list;  // name and reinforcement
        std::vector<Kept> kept;                          // in the order first stored
        bool refused;
    } cases[] = {
        {"table order",
         {{"Axe", 7}, {"Bow", 0}, {"Cap", 4}, {"Club", 1}, {"Ring", 2}},
         {{"Axe", 7, 7, 2}, {"Bow", 0, 7, 3}, {"Cap", 4, 6, 2}, {"Club", 1, 7, 2}, {"Ring", 2, 6, 3}},
         false},
        {"reversed",
         {{"Ring", 2}, {"Club", 1}, {"Cap", 4}, {"Bow", 0}, {"Axe", 7}},
         {{"Ring", 2, 6, 3}, {"Club", 1, 7, 2}, {"Cap", 4, 6, 2}, {"Bow", 0, 7, 3}, {"Axe", 7, 7, 2}},
         false},
        {"a gap, a repeat and no row",
         {{"Axe", 1}, {"Cap", 2}, {"Ghost", 20}, {"Club", 3}, {"Axe", 9}, {"Bow", 5}},
         {{"Axe", 9, 7, 2}, {"Cap", 2, 6, 2}, {"Ghost", 20, 0, 0}, {"Club", 3, 7, 2}, {"Bow", 5, 7, 3}},
         false},
        // Cap and Ring, each right after the row before, are bounded by their own grade 6.
        {"a bound of the piece's own row",
         {{"Bow", 8}, {"Cap", 8}, {"Club", 8}, {"Ring", 5}},
         {{"Bow", 8, 7, 3}, {"Club", 8, 7, 2}},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The owned pieces keep the order in which they were first stored, so pieces left from the
        // case before would change both the order and the count. The stat entries are cleared too,
        // so that finding one proves this load made it.
        EquipmentDataSet::equipment_dict.clear();
        StatManager::equipment_stat_data_dict.clear();
        json list = json::array();
        for (const auto& [name, r] : c.list) list.push_back(eqOwned(name, r));
        platform::LogCapture log;
        EquipmentDataSet::setEquipmentData(json{{"equipment_list", list}}, false);
        std::vector<Kept> kept;
        for (const auto& [name, item] : EquipmentDataSet::equipment_dict) {
            const auto row = item->model();
            kept.push_back({name, item->equip_reinforcement, row ? row->equipment_grade : 0, row ? row->set_id : 0});
            // Compares the row itself with the one found by name, so a neighbour's row would fail
            // here. For Ghost both are null.
            EXPECT_EQ(row, EquipmentDataSet::getEquipmentModel(name)) << name;
            // A piece without a catalogue row gets a stat entry as well.
            EXPECT_TRUE(StatManager::equipment_stat_data_dict.contains(name)) << name;
        }
        EXPECT_EQ(kept, c.kept);
        // A refused record in the list does not stop the load: the pieces after it are still
        // stored, and the log tells of the refusal.
        EXPECT_EQ(log.contains("outside its tables, record refused"), c.refused);
    }
}

// The last argument of setEquipmentData says whether the list comes from a reward. A login list
// passes false and must not light a mark; RewardResult hands its list on as a reward.
TEST_F(EquipmentDataSetTest, NewPiecesMarkTheirPartOnlyFromRewards) {
    EquipmentDataSet::setEquipmentData(json{{"equipment_list", json::array({eqOwned("Axe"), eqOwned("Ring")})}}, false);
    EXPECT_FALSE(EquipmentDataSet::isNewWeapon);
    EXPECT_FALSE(EquipmentDataSet::getEquipment("Axe")->isNew);

    RewardResult::setdata(json{{"equipment_list", json::array({eqOwned("Cap"), eqOwned("Ring")})}});
    EXPECT_TRUE(EquipmentDataSet::isNewHelmet);
    // Ring was already owned from the login list, so a reward marks the part even when the piece
    // is not the player's first.
    EXPECT_TRUE(EquipmentDataSet::isNewAcc1);
    EXPECT_FALSE(EquipmentDataSet::isNewWeapon);
    EXPECT_FALSE(EquipmentDataSet::isNewAcc2);
    EXPECT_TRUE(EquipmentDataSet::getEquipment("Cap")->isNew);

    // A reward piece without a catalogue row sets no flag.
    platform::LogCapture log;
    EquipmentDataSet::setEquipmentData(json{{"equipment_list", json::array({eqOwned("Ghost")})}}, true);
    EXPECT_TRUE(EquipmentDataSet::getEquipment("Ghost"));
    EXPECT_TRUE(log.contains("new equipment without a catalogue row"));
    // Helmet and accessory 1 are left out because the reward above has already set them.
    EXPECT_FALSE(EquipmentDataSet::isNewWeapon || EquipmentDataSet::isNewArmor || EquipmentDataSet::isNewBoots ||
                 EquipmentDataSet::isNewAcc2);
}

// Each part's new piece marks its own part and no other.
TEST_F(EquipmentDataSetTest, ANewPieceMarksItsOwnPartOnly) {
    // The sample catalogue has no armor, boots or second accessory, so this test brings its own,
    // with one piece for each part.
    json t = eqTables();
    t["equipment_model_set"]["equipment_model_list"] =
        json::array({eqPiece("Axe", "Weapon", 6, 2), eqPiece("Cap", "Helmet", 6, 2), eqPiece("Vest", "Armor", 6, 2),
                     eqPiece("Shoe", "Boots", 6, 2), eqPiece("Ring", "Accessory1", 6, 3),
                     eqPiece("Band", "Accessory2", 6, 3)});
    ASSERT_TRUE(EquipmentDataSet::initModel(t));
    using Flags = std::array<bool, 6>;  // weapon, helmet, armor, boots, accessory 1, accessory 2
    const struct {
        const char* piece;
        Flags flags;
    } cases[] = {
        {"Axe", {true, false, false, false, false, false}},  {"Cap", {false, true, false, false, false, false}},
        {"Vest", {false, false, true, false, false, false}}, {"Shoe", {false, false, false, true, false, false}},
        {"Ring", {false, false, false, false, true, false}}, {"Band", {false, false, false, false, false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.piece);
        // The marks are static and stay set once raised, so without this reset each case would
        // also show the marks of the cases before it.
        EquipmentDataSet::isNewWeapon = EquipmentDataSet::isNewHelmet = EquipmentDataSet::isNewArmor = false;
        EquipmentDataSet::isNewBoots = EquipmentDataSet::isNewAcc1 = EquipmentDataSet::isNewAcc2 = false;
        EquipmentDataSet::setEquipmentData(json{{"equipment_list", json::array({eqOwned(c.piece)})}}, true);
        // Must list the parts in the same order as Flags, since the comparison goes by position.
        const Flags flags = {EquipmentDataSet::isNewWeapon, EquipmentDataSet::isNewHelmet, EquipmentDataSet::isNewArmor,
                             EquipmentDataSet::isNewBoots,  EquipmentDataSet::isNewAcc1,   EquipmentDataSet::isNewAcc2};
        EXPECT_EQ(flags, c.flags);
    }
}

// A record whose reinforcement, transcendence, limit break or count lies outside the rows of its grade
// is refused, logged, from a login list, a reward list or a reply: the held record and its stat entry
// stay. Grade 7 reinforces to 9, transcends to 3 and limit-breaks to 2; grade 6 reinforces to 4 and
// neither transcends nor limit-breaks; a piece of no row is bounded below only.
TEST_F(EquipmentDataSetTest, ALevelOrCountOutsideItsGradesRowsIsRefused) {
    // Takes the record by value, so the caller's JSON keeps its count of 1.
    auto withCount = [](json j, int count) {
        j["count"] = count;
        return j;
    };
    // The first case has each level at its highest at once: 9, 2 and 3 for grade 7. A limit break
    // of 3 or a transcendence of 4 is one step too far. For grade 6 even a single limit break or
    // transcendence is refused, as its rows allow 0. A count of 0 is valid.
    const struct Case {
        const char* what;
        json record;
        bool taken;
    } cases[] = {
        {"grade 7 at every highest", eqOwned("Axe", 9, 2, 3), true},
        {"reinforcement at max_reinforce", eqOwned("Axe", 10), false},
        {"reinforcement the int maximum", eqOwned("Axe", 2147483647), false},
        {"reinforcement negative", eqOwned("Axe", -1), false},
        {"limit break past the cap", eqOwned("Axe", 9, 3), false},
        {"limit break the int maximum", eqOwned("Axe", 9, 2147483647), false},
        {"transcendence past the highest", eqOwned("Axe", 0, 0, 4), false},
        {"transcendence negative", eqOwned("Axe", 0, 0, -1), false},
        {"count the int maximum", withCount(eqOwned("Axe", 1), 2147483647), true},
        {"count 0", withCount(eqOwned("Axe", 1), 0), true},
        {"count negative", withCount(eqOwned("Axe", 1), -1), false},
        {"grade 6 at its highest", eqOwned("Cap", 4), true},
        {"grade 6 limit-broken", eqOwned("Cap", 4, 1), false},
        {"grade 6 transcended", eqOwned("Cap", 0, 0, 1), false},
        {"no row, large levels", eqOwned("Ghost", 500, 40, 7), true},
        {"no row, negative reinforcement", eqOwned("Ghost", -3), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string name = c.record["equipment_name"];
        for (int way = 0; way < 3; ++way) {
            // Puts a valid level 1 record back before each way, so that an accepted record from
            // the way before is not mistaken for the held one.
            EquipmentDataSet::setEquipment(json(eqOwned(name.c_str(), 1)));
            const auto held = EquipmentDataSet::getEquipment(name);
            ASSERT_TRUE(held);
            platform::LogCapture log;
            if (way == 0) EquipmentDataSet::setEquipmentData(json{{"equipment_list", json::array({c.record})}}, false);
            if (way == 1) RewardResult::setdata(json{{"equipment_list", json::array({c.record})}});
            if (way == 2) EquipmentDataSet::setEquipment(c.record);
            const auto now = EquipmentDataSet::getEquipment(name);
            // Compares the pointers: an accepted record is a new object in the old one's place.
            // The count cases need this, because their reinforcement is 1 just like that of the
            // held record.
            EXPECT_EQ(now != held, c.taken) << way;
            EXPECT_EQ(now->equip_reinforcement, c.taken ? c.record["equip_reinforcement"].get<int>() : 1) << way;
            const auto* source = StatManager::equipment_stat_data_dict.find(name);
            ASSERT_TRUE(source) << way;
            // The stat entry must follow the stored record: the new one when accepted, the old one
            // when refused. For a piece without a row only the presence of the entry is checked.
            if (now->model()) {
                EXPECT_EQ((*source)->equipment, now) << way << ": the stat entry is the held record's";
            }
            EXPECT_EQ(log.contains("outside its tables, record refused"), !c.taken) << way;
        }
    }
}

// The stored maximum is raised as records come in and never lowered by them. Axe falling from 6 to
// 1 leaves it at 6; the recount looks at the owned pieces again and finds Bow's 2.
TEST_F(EquipmentDataSetTest, TheHighestReinforcementOnlyRisesUntilTheRecount) {
    EquipmentDataSet::setEquipmentData(json{{"equipment_list", json::array({eqOwned("Axe", 6), eqOwned("Bow", 2)})}}, false);
    EXPECT_EQ(EquipmentDataSet::equipmentHighestReinforce, 6);
    EquipmentDataSet::setEquipment(json(eqOwned("Axe", 1)));
    EXPECT_EQ(EquipmentDataSet::equipmentHighestReinforce, 6);
    EquipmentDataSet::recalculateHighestReinforce();
    EXPECT_EQ(EquipmentDataSet::equipmentHighestReinforce, 2);
    // A replaced record keeps its first place; a bad entry is skipped.
    EquipmentDataSet::setEquipmentList(json::array({eqOwned("Cap"), 5, eqOwned("Axe", 9)}), false);
    // Cap is added, the bare number 5 is passed over and Axe is replaced, so Axe, Bow and Cap
    // remain.
    EXPECT_EQ(EquipmentDataSet::equipment_dict.size(), 3u);
    EXPECT_EQ(EquipmentDataSet::equipment_dict.begin()->first, "Axe");
    EXPECT_EQ(EquipmentDataSet::equipmentHighestReinforce, 9);
}

// Club is worn in decks 1 and 3 at once and Ring in none, which gives a piece listed twice and a
// piece listed by no deck.
TEST_F(EquipmentDataSetTest, ListsByPartGradeAndDeckKeepTheirOrders) {
    EquipmentDataSet::setEquipmentData(
        json{{"equipment_list", json::array({eqOwned("Axe", 0, 0, 0, 1), eqOwned("Bow", 0, 0, 0, 0, 1),
                                             eqOwned("Club", 0, 0, 0, 1, 0, 1), eqOwned("Cap", 0, 0, 0, 0, 0, 1),
                                             eqOwned("Ring")})}},
        false);
    EXPECT_EQ(names(EquipmentDataSet::getEquipmentType("Weapon")), (Names{"Bow", "Axe", "Club"}))
        << "set 3 first; Axe and Club (set 2) keep owned order";
    // The part name is matched by its exact case; an unknown part gives an empty list, not an
    // error.
    EXPECT_EQ(names(EquipmentDataSet::getEquipmentType("weapon")), Names{});
    EXPECT_EQ(names(EquipmentDataSet::getEquipmentGradeType(6, "Helmet")), Names{"Cap"});
    EXPECT_EQ(names(EquipmentDataSet::getEquipmentGradeType(7, "Helmet")), Names{});
    EXPECT_EQ(names(EquipmentDataSet::getEquipmentDeck(1)), (Names{"Axe", "Club"}));
    EXPECT_EQ(names(EquipmentDataSet::getEquipmentDeck(2)), Names{"Bow"});
    EXPECT_EQ(names(EquipmentDataSet::getEquipmentDeck(3)), (Names{"Club", "Cap"}));
    // Deck numbers outside 1 to 3 give an empty list too.
    EXPECT_EQ(names(EquipmentDataSet::getEquipmentDeck(0)), Names{});
    EXPECT_EQ(names(EquipmentDataSet::getEquipmentDeck(4)), Names{});
    // Set 2 has three pieces in the catalogue, but Axe and Club are both weapons and share one
    // entry, so the size is 2.
    const auto set2 = EquipmentDataSet::getEquipmentSet(2);
    ASSERT_EQ(set2.size(), 2u);
    EXPECT_EQ(set2.at("Helmet")->equipment_name, "Cap");

    // Pieces without a catalogue row go last, in their order.
    auto rowless = [](const char* name) {
        // Only the name is filled, and no catalogue row has it, so model() finds nothing for this
        // piece.
        auto e = std::make_shared<Equipment>();
        e->equipment_name = name;
        return e;
    };
    // Club stands before Axe here, the reverse of their owned order. Both are of set 2 and come
    // out as Club, Axe, so the sort is stable on the list it is given and does not look at the
    // owned order.
    EquipmentDataSet::EquipmentList mixed = {rowless("Nowhere"), EquipmentDataSet::getEquipment("Club"),
                                             rowless("Ghost"), EquipmentDataSet::getEquipment("Axe"),
                                             EquipmentDataSet::getEquipment("Bow")};
    EXPECT_EQ(names(EquipmentDataSet::sortEquipment(mixed)), (Names{"Bow", "Club", "Axe", "Nowhere", "Ghost"}));
}

// ---- formulas

TEST_F(EquipmentDataSetTest, EffectValuesInSinglePrecision) {
    const auto& main = *EquipmentDataSet::getEquipmentEffectModel("main");  // 5 + 3 a level
    // Mind the order: here it is reinforcement, transcendence, limit break, while eqOwned takes
    // the limit break before the transcendence.
    struct Case {
        int r, t, b;
        bool possess;
        float value;
    };
    for (const Case& c : {Case{10, 2, 3, false, 120.96f}, Case{10, 2, 3, true, 70.0f}, Case{0, 0, 0, false, 5.0f},
                          Case{0, 1, 1, false, 9.0f}, Case{3, 0, 2, true, 14.0f},
                          // the level growth is a 32-bit product: 70000 x 70000 wraps to 605032704
                          Case{70000, 0, 0, true, 605032704.0f + 5.0f}}) {
        SCOPED_TRACE(c.r);
        // A copy of the row, so the large growth of the wrapping case does not reach the loaded
        // table.
        EquipmentEffectModel row = main;
        if (c.r == 70000) row.incre_per_levelup = 70000;
        const auto e = eqMake(eqOwned("Axe", c.r, c.b, c.t));
        EXPECT_FLOAT_EQ(e->getEquipmentEffectValue(row, c.possess), c.value);
    }
    // The piece of the first case again, now as text. 120.96 is rounded to 121. Modes 0 and -1
    // give the full value in colour, mode 1 the row's own 5 without colour, and mode 2 that same 5
    // in colour.
    const auto e = eqMake(eqOwned("Axe", 10, 3, 2));
    EXPECT_EQ(e->getEquipmentEffectValueStr(main, false, 0), "<color=#FAD725>121</color>");
    EXPECT_EQ(e->getEquipmentEffectValueStr(main, true, -1), "<color=#FAD725>70</color>");
    EXPECT_EQ(e->getEquipmentEffectValueStr(main, false, 1), "5") << "the bare row value";
    EXPECT_EQ(e->getEquipmentEffectValueStr(main, false, 2), "<color=#FAD725>5</color>");
}

// The limit-break power past the float range saturates: the value is the largest float of its sign,
// never infinite or not a number.
TEST_F(EquipmentDataSetTest, ALimitBreakPastTheFloatRangeGivesTheLargestFloat) {
    const auto& main = *EquipmentDataSet::getEquipmentEffectModel("main");  // 5 + 3 a level
    constexpr float kMax = std::numeric_limits<float>::max();
    struct Case {
        float effect;
        int b;
        bool possess;
        float value;
    };
    for (const Case& c :
         {Case{5, 400, false, 2.352206e32f}, Case{5, 487, false, kMax}, Case{5, 2147483647, false, kMax},
          Case{-5, 2147483647, false, -kMax}, Case{0, 2147483647, false, 0.0f},
          Case{5, 2147483647, true, 5.0f}, Case{5, -2147483647, false, 0.0f}}) {
        SCOPED_TRACE(c.b);
        EquipmentEffectModel row = main;
        row.effect_value = c.effect;
        const auto e = eqMake(eqOwned("Axe"));
        e->equip_limitbreak = c.b;  // set here: the login's reading bounds it
        const float value = e->getEquipmentEffectValue(row, c.possess);
        // Needed beside the comparison below: EXPECT_FLOAT_EQ allows a few units in the last
        // place, and infinity is the neighbour of the largest float, so an infinite value would
        // pass there.
        EXPECT_FALSE(std::isinf(value) || std::isnan(value));
        EXPECT_FLOAT_EQ(value, c.value);
    }
}

// The steps cost 50, 70, 90 and so on, and each is paid in both resources. getReinforceCount gives
// how many steps in a row the player can pay for, limited by the scarcer resource and by the steps
// left to the highest level.
TEST_F(EquipmentDataSetTest, ReinforcementCostsStepsAndCounts) {
    // Grade 7: 50 + 20 a level, max_reinforce 10.
    struct Case {
        const char* name;
        int r;
        double feather, slime;
        int count;
    };
    // Three steps cost 50 + 70 + 90 = 210. With 119 Slime the second step fails, as 50 + 70 = 120.
    // From level 6 only 7, 8 and 9 are left, so a million of each still gives 3.
    for (const Case& c : {Case{"nothing held", 0, 0, 0, 0}, Case{"exactly the first step", 0, 50, 50, 1},
                          Case{"exactly three steps", 0, 210, 1000, 3}, Case{"the second resource short", 0, 1000, 119, 1},
                          Case{"capped by the steps left", 6, 1e6, 1e6, 3}, Case{"at the last level", 9, 1e6, 1e6, 0}}) {
        SCOPED_TRACE(c.name);
        const auto e = eqMake(eqOwned("Axe", c.r));
        EXPECT_EQ(EquipmentDataSet::getReinforceCount(*e, *holding(c.feather, c.slime)), c.count);
    }
    const auto e0 = eqMake(eqOwned("Axe", 0));
    EXPECT_EQ(static_cast<double>(EquipmentDataSet::getReinforceCost(*e0)), 50);
    // The next step's price grows with the level held: 50 + 4 x 20 = 130.
    EXPECT_EQ(static_cast<double>(EquipmentDataSet::getReinforceCost(*eqMake(eqOwned("Axe", 4)))), 130);
    EXPECT_TRUE(EquipmentDataSet::canReinforceStep(*eqMake(eqOwned("Axe", 8))));
    EXPECT_FALSE(EquipmentDataSet::canReinforceStep(*eqMake(eqOwned("Axe", 9))));
    EXPECT_EQ(EquipmentDataSet::getMaxReinforceAmount(*e0), 9);
    EXPECT_EQ(EquipmentDataSet::getMaxReinforceAmount(*eqMake(eqOwned("Axe", 9))), 0);
    EXPECT_TRUE(EquipmentDataSet::hasReinforceCost(*e0, *holding(50, 50)));
    EXPECT_FALSE(EquipmentDataSet::hasReinforceCost(*e0, *holding(50, 49)));

    // A long ladder: 37 steps from 0 cost exactly 50 x 37 + 20 x 666 = 15,170.
    json t = eqTables();
    // Raises grade 7 to a highest level of 1000. e0 was made before this load and still follows
    // the new rows, because the costs are looked up in the tables at each call.
    t["equipment_model_set"]["equipment_cost_value_model_list"][1]["max_reinforce"] = 1001;
    ASSERT_TRUE(EquipmentDataSet::initModel(t));
    EXPECT_EQ(EquipmentDataSet::getReinforceCount(*e0, *holding(15170, 15170)), 37);
    // One Feather short of the exact sum loses the whole last step; the large Slime stock does not
    // make up for it.
    EXPECT_EQ(EquipmentDataSet::getReinforceCount(*e0, *holding(15169, 1e9)), 36);
    // 1000 steps cost about 10 million, far below what is held, so the cap decides.
    EXPECT_EQ(EquipmentDataSet::getReinforceCount(*e0, *holding(1e12, 1e12)), 1000);
    // Falling costs (a table fault) are still counted one by one: 50, 30, 10, -10 ...
    t["equipment_model_set"]["equipment_cost_value_model_list"][1]["reinforce_cost_incre"] = eqBig(-2, 1);
    ASSERT_TRUE(EquipmentDataSet::initModel(t));
    // 50 + 30 uses up the 80, and the third step, at 10, cannot be paid. The total falls back to
    // 80 at four steps and lower after that, so a search over totals would give too many; the
    // count must stop at the first step that cannot be paid.
    EXPECT_EQ(EquipmentDataSet::getReinforceCount(*e0, *holding(80, 80)), 2);
    // The first step costs 50, so 49 gives 0, although the total of six steps would be 0.
    EXPECT_EQ(EquipmentDataSet::getReinforceCount(*e0, *holding(49, 80)), 0);
    ASSERT_TRUE(EquipmentDataSet::initModel(eqTables()));

    // A second resource "None" asks for nothing: the single step and the count alike.
    const auto ring = eqMake(eqOwned("Ring", 0));  // grade 6: 10 + 5 a level, max 5
    // Ring is paid in Feather alone, so holding no Slime does not block it.
    EXPECT_TRUE(EquipmentDataSet::hasReinforceCost(*ring, *holding(10, 0)));
    // 10 + 15 + 20 = 45 pays three steps; with 44 only the first two, 25 in all, can be paid.
    EXPECT_EQ(EquipmentDataSet::getReinforceCount(*ring, *holding(45, 0)), 3);
    EXPECT_EQ(EquipmentDataSet::getReinforceCount(*ring, *holding(44, 0)), 2);
}

// A limit break needs the highest reinforcement of the grade and a limit break below the grade's
// cap. Its cost comes from the row of the next level, in the column of the piece's grade, and is
// paid in both resources plus yellow gems.
TEST_F(EquipmentDataSetTest, LimitBreakCapsAndCosts) {
    const auto done = eqMake(eqOwned("Axe", 9, 0));
    EXPECT_EQ(EquipmentDataSet::getLimitbreakCap(*done), 2);
    EXPECT_TRUE(EquipmentDataSet::canLimitbreakStep(*done));
    EXPECT_FALSE(EquipmentDataSet::canLimitbreakStep(*eqMake(eqOwned("Axe", 8, 0)))) << "reinforcement first";
    EXPECT_FALSE(EquipmentDataSet::canLimitbreakStep(*eqMake(eqOwned("Axe", 9, 2)))) << "at the cap";
    EXPECT_FALSE(EquipmentDataSet::canLimitbreakStep(*eqMake(eqOwned("Cap", 4, 0)))) << "grade 6 has cap 0";
    EXPECT_EQ(static_cast<double>(EquipmentDataSet::getLimitbreakCost(*done)), 100);
    // Limit break 1 is held, so the row of level 2 is read: 2 x 10^2 in the grade 7 column.
    EXPECT_EQ(static_cast<double>(EquipmentDataSet::getLimitbreakCost(*eqMake(eqOwned("Axe", 9, 1)))), 200);
    EXPECT_EQ(EquipmentDataSet::getLimitbreakYellowGem(*eqMake(eqOwned("Axe", 9, 1))), 3);
    struct Column {
        int grade;
        double cost;
    };
    // The same row, read for several grades. Grades outside 7 to 9 have no column and cost 0.
    for (const Column& c : {Column{6, 0}, Column{7, 200}, Column{8, 300}, Column{9, 400}, Column{10, 0}})
        EXPECT_EQ(static_cast<double>(EquipmentDataSet::getLimitbreakCost(c.grade, 2)), c.cost) << c.grade;
    // Exactly enough passes; the two checks below take away one gem and one Slime, and each alone
    // is enough to refuse.
    EXPECT_TRUE(EquipmentDataSet::hasLimitbreakCost(*done, *holding(100, 100, 1)));
    EXPECT_FALSE(EquipmentDataSet::hasLimitbreakCost(*done, *holding(100, 100, 0)));
    EXPECT_FALSE(EquipmentDataSet::hasLimitbreakCost(*done, *holding(100, 99, 1)));

    // A grade-6 row with a cap: no resource cost, still the yellow gems; a second "None" asks nothing.
    json t = eqTables();
    // Gives grade 6 a cap of 1, which the sample rows do not allow, to reach a grade that may
    // limit-break but has no cost column.
    t["equipment_model_set"]["equipment_limit_break_cost_value_model_list"][0]["max_limitbreak"] = 1;
    ASSERT_TRUE(EquipmentDataSet::initModel(t));
    const auto ring = eqMake(eqOwned("Ring", 4, 0));
    EXPECT_TRUE(EquipmentDataSet::canLimitbreakStep(*ring));
    EXPECT_EQ(static_cast<double>(EquipmentDataSet::getLimitbreakCost(*ring)), 0);
    // The gem price of the row applies to any grade, so a resource cost of 0 does not make the
    // step free.
    EXPECT_FALSE(EquipmentDataSet::hasLimitbreakCost(*ring, *holding(0, 0, 0)));
    EXPECT_TRUE(EquipmentDataSet::hasLimitbreakCost(*ring, *holding(0, 0, 1)));
}

TEST_F(EquipmentDataSetTest, TranscendenceStepsRefundsAndResetPrices) {
    EXPECT_FALSE(EquipmentDataSet::canTranscendStep(*eqMake(eqOwned("Cap")))) << "grade 6 cannot transcend";
    // The step to 3 is allowed by the grade's max_transcendence, even though no material row
    // exists for level 3. A permitted step therefore does not promise that getNextTranscendence
    // finds a row.
    EXPECT_TRUE(EquipmentDataSet::canTranscendStep(*eqMake(eqOwned("Axe", 0, 0, 2))));
    EXPECT_FALSE(EquipmentDataSet::canTranscendStep(*eqMake(eqOwned("Axe", 0, 0, 3))));
    EXPECT_EQ(EquipmentDataSet::getNextTranscendence(*eqMake(eqOwned("Axe", 0, 0, 1)))->slot_one_material_count, 2);
    // The materials of the levels passed are added up: 1 for level 1 and 2 for level 2.
    EXPECT_EQ(EquipmentDataSet::getTranscendResetRefund(*eqMake(eqOwned("Axe", 0, 0, 2))), 3);
    EXPECT_EQ(EquipmentDataSet::getTranscendResetRefund(*eqMake(eqOwned("Axe"))), 0);

    // For 9 and 1 the resources are 450 + 720 for the nine reinforcements and 100 for the limit
    // break, 1270 in all. A second limit break adds 200 and three more gems: 1470 and 4. A piece
    // that was never limit-broken has an empty price code.
    struct Case {
        int r, b;
        double resources;
        int gems;
        const char* code;
    };
    // 50 r + 20 r(r-1)/2 + the grade-7 column of levels 1..b (100, 200).
    for (const Case& c : {Case{0, 0, 0, 0, ""}, Case{1, 0, 50, 0, ""}, Case{3, 0, 210, 0, ""},
                          Case{9, 1, 1270, 1, "EQUIP_LIMITBREAK_RESET_COST10"},
                          Case{9, 2, 1470, 4, "EQUIP_LIMITBREAK_RESET_COST10"}}) {
        // Packs both levels into one number for the failure text: 901 is reinforcement 9, limit
        // break 1.
        SCOPED_TRACE(c.r * 100 + c.b);
        const auto e = eqMake(eqOwned("Axe", c.r, c.b));
        EXPECT_EQ(static_cast<double>(EquipmentDataSet::getReinforceResetRefund(*e)), c.resources);
        EXPECT_EQ(EquipmentDataSet::getReinforceResetYellowGem(*e), c.gems);
        EXPECT_EQ(EquipmentDataSet::getReinforceResetPriceCode(*e), c.code);
    }
    // The price code changes after each ten limit breaks: up to 10, up to 20, then above. These
    // levels lie past the grade's cap and past the limit-break rows, which works because eqMake
    // does not bound them and the code depends on the level alone.
    for (const auto& [b, code] : std::vector<std::pair<int, std::string>>{
             {10, "EQUIP_LIMITBREAK_RESET_COST10"}, {11, "EQUIP_LIMITBREAK_RESET_COST20"},
             {20, "EQUIP_LIMITBREAK_RESET_COST20"}, {21, "EQUIP_LIMITBREAK_RESET_COST30"}})
        EXPECT_EQ(EquipmentDataSet::getReinforceResetPriceCode(*eqMake(eqOwned("Axe", 9, b))), code) << b;
}

TEST_F(EquipmentDataSetTest, SetThresholds) {
    // The index is the number of worn pieces. A bonus comes at 2, 4 and 6 pieces, an odd piece
    // adds nothing, and a seventh gives no more than the sixth.
    const int expected[] = {0, 0, 1, 1, 2, 2, 3, 3};  // bonuses held by 0 .. 7 worn pieces
    for (int worn = 0; worn <= 7; ++worn) EXPECT_EQ(EquipmentDataSet::getSetBonusCount(worn), expected[worn]) << worn;
}

// The big numbers of the cost and limit-break rows, read in place, are those a tree of the same text gives.
TEST(EquipmentInPlaceTest, TheSampleTablesReadInPlaceGiveTheBigNumbersOfATree) {
    using Big = std::pair<double, double>;  // significand, exponent
    // Keeps the two stored parts as they are, so a number of equal value but split differently,
    // such as 10 x 10^2 for 1 x 10^3, would count as a difference.
    auto big = [](const BigDouble& b) { return Big{b.significand, b.exponent}; };
    // Copies the numbers out of the static tables, since the next load replaces them. The grade or
    // level with its integer column leads each row, so that a shifted row shows up too.
    auto rows = [&] {
        std::vector<std::vector<Big>> out;
        for (const auto& [grade, row] : EquipmentDataSet::equipment_cost_value_model_dict)
            out.push_back({Big{grade, row->max_reinforce}, big(row->purchase_cost),
                           big(row->init_reinforce_cost), big(row->reinforce_cost_incre)});
        for (const auto& [level, row] : EquipmentDataSet::equipment_limitbreak_model_dict)
            out.push_back({Big{level, row->yellow_gem_cost}, big(row->reinforce_cost_incre),
                           big(row->reinforce_cost_incre_2), big(row->reinforce_cost_incre_3)});
        return out;
    };
    // Loads the same sample table in each of the two ways and takes the rows after each load. This
    // test does not use the fixture, so it depends on no small tables and no player.
    const auto read =
        testing_support::BothWays::sampleTable("equipment").rowsEachWay(EquipmentDataSet::initModel, rows);
    ASSERT_TRUE(read.ok);
    const auto& inPlace = read.inPlace;
    // 9 grades of cost rows followed by 20 limit-break levels. Index 9 below is therefore the
    // first limit-break row, and it moves if a grade is added.
    ASSERT_EQ(inPlace.size(), 29u);
    // Spot values from the table itself: two equal but wrong readings would pass the comparison at
    // the end, but not these.
    EXPECT_EQ(inPlace[0], (std::vector<Big>{{1, 20}, {1, 3}, {1, 1}, {5, 0}}));
    EXPECT_EQ(inPlace[9], (std::vector<Big>{{1, 1}, {1, 2}, {1.5, 2}, {2, 2}}));
    EXPECT_EQ(read.fromTree, inPlace);
}

}  // namespace
}  // namespace game
