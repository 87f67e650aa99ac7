// The guardian tables and their loading, the data set's intake, queries and counters, and the
// growth rules computed on the device.
#include "guardians/data/GuardianDataSet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guardians/data/PartyListScope.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/data/DataManager.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using Types = std::vector<std::string>;

// Reduces a list to its types in list order, so one comparison checks membership, order and
// repeats together. Each element is dereferenced, so a list holding a null record would crash
// here, not fail an expectation.
Types typesOf(const GuardianDataSet::GuardianList& list) {
    Types out;
    for (const auto& g : list) out.push_back(g->guardian_type);
    return out;
}

// The skill id is built from the type, so "Imp" points at the one skill row of tableSet(),
// "sk_Imp", while "sk_Mars" matches no row. The id stays 1 unless given, so rows made here share
// it; the model table is keyed by type, not by this id.
Json guardianRow(const std::string& type, int grade, const char* shot = "0", const char* group = "Patch", int id = 1) {
    return {{"guardian_type", type}, {"grade", grade}, {"shot_obj", shot}, {"group", group}, {"id", id},
            {"active_skill_id", "sk_" + type}, {"is_splash_attack", "1,1.5"}, {"attack", 100}, {"health", 1000}};
}

// A small table set: two guardians, one row of every list, a repeated key in several lists.
Json tableSet() {
    // Where a key is repeated, the second row carries different values: Mars has grade 5 and then
    // 1, soul dust grade 4 has limit 3 and then 9, transcendence (5, 1) has attack bonus 10 and
    // then 99, and the Mars id is 3 and then 9. A test can therefore tell from the value alone
    // which row was kept. Changing one of these numbers means changing the expectations that read
    // it.
    return {{"guardian_model_set",
             {{"guardian_const_model",
               {{"level_up_init_cost", 100}, {"level_up_cost_incre_rate", 1.1}, {"reinforce_init_cost", 50},
                {"reinforce_effect_base_rate", 1.2}, {"level_up_effect_hundred_incre_value", 1},
                {"reinforce_cost_incre_rate", 2}, {"reinforce_cost_base_rate", 3}, {"level_up_effect_incre_rate", 1.5}}},
              {"guardian_model_list", {guardianRow("Mars", 5, "0,12"), guardianRow("Imp", 3), guardianRow("Mars", 1)}},
              {"promotion_effect_model_list", {{{"id", 1}, {"invoke_condition", "2"}, {"effect_type", "Skill Power Per1"}}}},
              {"promotion_possession_effect_model_list", {{{"id", 4}, {"invoke_condition", "Possession"}}}},
              {"transforce_reset_13_model_list", {{{"transforce_grade", 1}, {"soul_stone_return", 10}}}},
              {"transforce_reset_46_model_list", {{{"transforce_grade", 4}, {"soul_stone_return", 80}}}},
              {"active_skill_model_list",
               {{{"id", "sk_Imp"}, {"skill_name", "Ground Smash"}, {"exec_type", "instant"}}}},
              {"souldust_model_list",
               {{{"grade", 4}, {"assemble_limit", 3}, {"assemble_cost", 100}, {"assemble_produce", 5}},
                {{"grade", 4}, {"assemble_limit", 9}}}},
              {"transcendence_model_list",
               {{{"guardian_grade", 5}, {"transcendence", 1}, {"attack_bonus", 10}, {"health_bonus", 20}},
                {{"guardian_grade", 5}, {"transcendence", 1}, {"attack_bonus", 99}}}},
              {"promotion_model_list",
               {{{"guardian_type", "Mars"}, {"rank", 1}, {"ingredient_one", "Mars"}, {"ingredient_one_count", 5},
                 {"ingredient_four", "Imp"}, {"ingredient_four_count", 2}, {"effect_id", 1}, {"possession_effect_id", 4}}}},
              {"promotion_cost_value_model_list", {{{"guardian_grade", 5}, {"current_rank", 1}, {"ticket_cost", 2}}}},
              {"transforce_model_list", {{{"guardian_grade", 5}, {"transforce_grade", 1}, {"transtone_cost", 10}}}},
              {"passive_skill_model_list", {{{"guardian_type", "Mars"}, {"passive_seq", 1}, {"passive_type", "Inc Damage"}}}},
              {"guardian_id_model", {{{"guardian_type", "Mars"}, {"idx", 3}}, {{"guardian_type", "Mars"}, {"idx", 9}}}},
              {"guardian_exclude_list",
               {{{"guardian_type", "Mars"}, {"assemble_unlock_at", 1767225600}, {"assemble_unlock_at_string", "2026-01-01"}}}}}}};
}

class GuardianTableSetTest : public testing::Test {
protected:
    // The tables are static members of GuardianDataSet and outlive a test, so the reset comes
    // before each test body, which then loads its own set.
    void SetUp() override { platform::resetAll(); }
};

TEST_F(GuardianTableSetTest, EveryListFillsItsDictionary) {
    // The capture has to exist before the load, because the repeated-key warnings checked at the
    // end are logged while initModel runs.
    platform::LogCapture log;
    ASSERT_TRUE(GuardianDataSet::initModel(tableSet()));
    const auto& c = GuardianDataSet::guardian_const_model;
    // Fatal, unlike the checks below it: the next lines dereference the pointer and would crash if
    // the load had left it empty.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->level_up_init_cost, 100);
    // The field is single precision, so it is compared with 1.2f within float tolerance; the
    // double 1.2 is a slightly different number.
    EXPECT_FLOAT_EQ(c->reinforce_effect_base_rate, 1.2f);
    EXPECT_FLOAT_EQ(c->level_up_effect_incre_rate, 1.5f);
    const auto mars = GuardianDataSet::getModel("Mars");
    ASSERT_TRUE(mars);
    EXPECT_EQ(mars->grade, 5) << "the first row of a repeated type is kept";
    // The row holds the text "0,12"; the load has already split it into whole numbers in the order
    // written.
    EXPECT_EQ(mars->shot_list, (std::vector<int32_t>{0, 12}));
    // The range is the second part of "1,1.5". A text with no second part gives 0, as
    // ModelOperations shows.
    EXPECT_FLOAT_EQ(mars->splash_range, 1.5f);
    // The row has no rank column. The only 2 in it is the text of invoke_condition, so the load
    // has to derive this rank and store it as a number.
    EXPECT_EQ(GuardianDataSet::getPromotionEffectModel(1)->skill_power_rank, 2);
    EXPECT_EQ(GuardianDataSet::getPromotionPossessionEffectModel(4)->invoke_condition, "Possession");
    EXPECT_EQ(GuardianDataSet::transforce_rest_1_3_model_dict.at(1)->soul_stone_return, 10);
    EXPECT_EQ(GuardianDataSet::transforce_rest_4_6_model_dict.at(4)->soul_stone_return, 80);
    EXPECT_EQ(GuardianDataSet::getSouldustModel(4)->assemble_limit, 3);
    // A grade with no row gives null, so a caller has to test the result before using it.
    EXPECT_EQ(GuardianDataSet::getSouldustModel(5), nullptr);
    EXPECT_EQ(GuardianDataSet::getTranscendenceModel(5, 1)->attack_bonus, 10);
    // The two spellings of the getter are separate functions that have to reach the same row. The
    // second (5, 1) row has no health bonus at all, so 20 can only come from the first.
    EXPECT_EQ(GuardianDataSet::GetTranscendenceModel(5, 1)->health_bonus, 20);
    const auto promotion = GuardianDataSet::getPromotionModel("Mars", 1);
    ASSERT_TRUE(promotion);
    EXPECT_EQ(promotion->ingredient_one, "Mars");
    EXPECT_EQ(promotion->ingredient_four_count, 2);
    EXPECT_EQ(promotion->possession_effect_id, 4);
    EXPECT_EQ(GuardianDataSet::getPromotionCostValueModel(5, 1)->ticket_cost, 2);
    EXPECT_EQ(GuardianDataSet::GetTransforceModel(5, 1)->transtone_cost, 10);
    EXPECT_EQ(GuardianDataSet::getPassiveModel("Mars", 1)->passive_type, "Inc Damage");
    EXPECT_EQ(GuardianDataSet::guardianIdDict.at("Mars"), 3) << "the first id row of a type wins";
    const auto exclusion = GuardianDataSet::getGuardianExcludeModel("Mars");
    ASSERT_TRUE(exclusion);
    EXPECT_EQ(exclusion->assemble_unlock_at, 1767225600);
    EXPECT_EQ(exclusion->assemble_unlock_at_string, "2026-01-01");
    EXPECT_EQ(GuardianDataSet::getGuardianExcludeModel("Imp"), nullptr);
    // The log line is tab separated: message, list name, then the key. Single-key and two-level
    // lists use different wording, "key" and "key pair", so a search for one does not find the
    // other.
    EXPECT_TRUE(log.contains("repeated key, first row kept\tguardian_model_list\tMars"));
    EXPECT_TRUE(log.contains("repeated key, first row kept\tsouldust_model_list"));
    EXPECT_TRUE(log.contains("repeated key pair, first row kept\ttranscendence_model_list"));
}

// Loads twice and looks for leftovers. The second set changes lists in three ways: with other
// rows, with an empty array, and by leaving the list out. An empty array clears its dictionary;
// for a list left out, the result depends on which list it is.
TEST_F(GuardianTableSetTest, AReloadReplacesEveryDictionaryButAbsentExclusions) {
    ASSERT_TRUE(GuardianDataSet::initModel(tableSet()));
    Json next = tableSet();
    // This is a reference into next, so the edits below change the tree passed to the second load.
    // A copy here would leave next as it was, and the reload would bring Mars back.
    auto& set = next["guardian_model_set"];
    set["guardian_model_list"] = Json::array({guardianRow("Imp", 3)});
    set["transcendence_model_list"] =
        Json::array({{{"guardian_grade", 3}, {"transcendence", 2}, {"attack_bonus", 7}}});
    set["promotion_model_list"] = Json::array();
    set["passive_skill_model_list"] = Json::array();
    // Both lists are taken out whole, not emptied. The id dictionary then ends up empty, while the
    // exclusions of the first load stay, so a set without an exclusion list cannot be used to lift
    // an exclusion.
    set.erase("guardian_exclude_list");
    set.erase("guardian_id_model");
    ASSERT_TRUE(GuardianDataSet::initModel(next));
    EXPECT_EQ(GuardianDataSet::getModel("Mars"), nullptr);
    EXPECT_EQ(GuardianDataSet::getTranscendenceModel(5, 1), nullptr) << "two-level rows of the last load are gone";
    // The new row uses a pair the first load did not have, so finding it proves that the second
    // set was read, while the null for (5, 1) proves that the old rows went.
    EXPECT_EQ(GuardianDataSet::getTranscendenceModel(3, 2)->attack_bonus, 7);
    EXPECT_EQ(GuardianDataSet::getPromotionModel("Mars", 1), nullptr);
    EXPECT_EQ(GuardianDataSet::getPassiveModel("Mars", 1), nullptr);
    EXPECT_TRUE(GuardianDataSet::guardianIdDict.empty());
    EXPECT_TRUE(GuardianDataSet::getGuardianExcludeModel("Mars")) << "no exclusion list: the earlier stays";
}

// Covers what a model computes from its own columns. The icon key takes one of two forms: Mars,
// grade 5, uses its own type in lower case, while Imp, grade 3, uses its skill's name, "Ground
// Smash", in lower case without the space, behind "common_".
TEST_F(GuardianTableSetTest, ModelOperations) {
    ASSERT_TRUE(GuardianDataSet::initModel(tableSet()));
    EXPECT_EQ(GuardianDataSet::getModel("Mars")->active_key(), "ui_icon_skill_active_mars");
    EXPECT_EQ(GuardianDataSet::getModel("Imp")->active_key(), "ui_icon_skill_active_common_groundsmash");
    // This model is not in the table; its skill is looked up by active_skill_id alone. With no
    // such skill the key is still returned, ending after the prefix, so the caller gets a text
    // that names no icon instead of a crash.
    GuardianModel noSkill;
    noSkill.grade = 3;
    noSkill.active_skill_id = "missing";
    EXPECT_EQ(noSkill.active_key(), "ui_icon_skill_active_common_");
    GuardianModel one;
    one.is_splash_attack = "1";
    one.shot_obj = "7";
    // splash_range and the shot list are derived from the two texts by setData. A model filled by
    // hand has to call it after the texts are set, or the derived fields would not reflect them.
    one.setData();
    EXPECT_FLOAT_EQ(one.splash_range, 0);
    EXPECT_EQ(one.getShotObjectId(0), 7);
    // An index past the end of a one-entry shot list still gives that entry, so a guardian with
    // several shots per attack needs just one id in its row.
    EXPECT_EQ(one.getShotObjectId(2), 7);
    // Indexed by grade. Grades 1 to 5 give 5, 10, 15, 20 and 30; the zeros at both ends stand for
    // grades 0 and 6, which are outside the range and give no stones.
    const int stones[] = {0, 5, 10, 15, 20, 30, 0};
    for (int grade = 0; grade <= 6; ++grade) {
        GuardianModel m;
        m.grade = grade;
        EXPECT_EQ(m.getSoulStoneCount(), stones[grade]) << grade;
    }
}

// Rows put by a load and by hand are found by type, past the index's growth; a row set to none is
// none; a copy finds its own rows after the original is emptied; iteration follows the types' order.
TEST_F(GuardianTableSetTest, TheModelTableFindsEveryRowItHolds) {
    ASSERT_TRUE(GuardianDataSet::initModel(tableSet()));
    // A reference to the live static table, so what is written here is what getModel reads. A copy
    // would leave getModel seeing only the two loaded rows.
    auto& table = GuardianDataSet::guardian_model_dict;
    for (int i = 0; i < 300; ++i) {
        auto row = std::make_shared<GuardianModel>();
        row->grade = i;
        table["T" + std::to_string(i)] = row;
    }
    // The key stays in the table with an empty pointer. It still counts towards the size but looks
    // up as null, the same answer as for a type that was not put at all.
    table["T7"] = nullptr;
    // Two types from the load, Mars and Imp, plus T0 to T299 make 302; the emptied T7 is among
    // them.
    EXPECT_EQ(table.size(), 302u);
    EXPECT_EQ(GuardianDataSet::getModel("Mars")->grade, 5) << "the first row of a repeated type";
    EXPECT_EQ(GuardianDataSet::getModel("Imp")->grade, 3);
    // T7 is left out because its row is now null. The picks include the first and last rows and
    // neighbours of T7, so a lookup that is off by one gives a wrong grade.
    for (const int i : {0, 1, 8, 9, 100, 299}) {
        const auto row = GuardianDataSet::getModel("T" + std::to_string(i));
        ASSERT_NE(row, nullptr) << i;
        EXPECT_EQ(row->grade, i);
    }
    EXPECT_EQ(GuardianDataSet::getModel("T7"), nullptr);
    EXPECT_EQ(GuardianDataSet::getModel("T300"), nullptr);
    EXPECT_EQ(GuardianDataSet::getModel(""), nullptr);
    // The loaded types come first because "I" and "M" sort before "T", not because they were put
    // first: the load had Mars ahead of Imp.
    EXPECT_EQ(table.begin()->first, "Imp");
    EXPECT_EQ(std::next(table.begin())->first, "Mars");

    // Copied while full, before the original is cleared. If the copy's index still referred to the
    // original's rows, the lookups after the clear would fail or read released memory.
    const GuardianModelTable copy = table;
    table.clear();
    EXPECT_EQ(GuardianDataSet::getModel("Mars"), nullptr);
    EXPECT_TRUE(table.empty());
    ASSERT_NE(copy.find("T299"), nullptr);
    EXPECT_EQ((*copy.find("T299"))->grade, 299);
    EXPECT_EQ((*copy.find("Mars"))->grade, 5);
    // Imp's row is stored under the key "Mars". The grade of 3 shows that the lookup does not
    // reach the old Mars row, which had grade 5, and the null for Imp shows that rows are found by
    // their key, not by the type written inside them.
    table["Mars"] = *copy.find("Imp");
    EXPECT_EQ(GuardianDataSet::getModel("Mars")->grade, 3);
    EXPECT_EQ(GuardianDataSet::getModel("Imp"), nullptr);
}

// ---- the data set
// ---- the data set

class GuardianIntakeTest : public testing::Test {
protected:
    void SetUp() override {
        platform::resetAll();
        // Time stands still, so tests can compare stamps and the end of the soul dust period with
        // exact numbers.
        platform::Clock::setFixed(1'700'000'000);
        auto player = std::make_shared<Player>();
        player->id = 5;
        // Deck 1 is the deck in play by default. The party size bounds only the deck in play, so
        // tests of other decks depend on this value or change it.
        player->current_guardian_deck = 1;
        PlayerDataSet::player = player;
        // The callback captures this fixture. It is registered under the fixture's address and the
        // name "earn", and TearDown has to pass the same key, owner and name to remove it;
        // otherwise a later test's earned guardian would call into a destroyed object.
        Updater::addCallbackNoParam(Updater::CallbackKey::guardian_earn, this, "earn", [this] { ++earned; });
        ASSERT_TRUE(GuardianDataSet::initModel(tableSet()));
    }
    void TearDown() override { Updater::removeCallbackNoParam(Updater::CallbackKey::guardian_earn, this, "earn"); }

    // Builds the smallest record the tests need. Only the deck 1 flag can be set here; flags for
    // other decks, the dungeon and the arena are left out and are added to the returned object by
    // the tests that need them.
    static Json record(const std::string& type, bool owned, bool deck1 = false, int reinforcement = 0) {
        return {{"guardian_type", type}, {"is_has_ally", owned}, {"party_one", deck1},
                {"reinforcement", reinforcement}, {"level", 1}, {"awaken", 0}};
    }
    // Returns what setGuardian returns: true only when the record turns a guardian from not owned,
    // or not held, into owned. Taking the record itself, not a pointer, lets callers pass a
    // temporary.
    static bool put(const Json& json, bool earn = false) { return GuardianDataSet::setGuardian(&json, earn); }
    // Number of guardian_earn calls received during the test.
    int earned = 0;
};

// Walks the combinations of what is held and what arrives. Only two of the five give true, both
// ending in an owned guardian that was not owned before; losing ownership does not count as news.
TEST_F(GuardianIntakeTest, SetGuardianTellsANewlyOwnedGuardian) {
    struct Case {
        const char* what;
        std::optional<bool> held;  // none: no record held
        bool owned;
        bool result;
    } cases[] = {
        {"new type, unowned", std::nullopt, false, false},
        {"new type, owned", std::nullopt, true, true},
        {"owned over owned", true, true, false},
        {"owned over unowned", false, true, true},
        {"unowned over owned", true, false, false},
    };
    for (const auto& c : cases) {
        // Without this, the record of the previous case would still be held, and "new type" would
        // really be tested as a replacement.
        GuardianDataSet::guardian_dict.clear();
        if (c.held) put(record("Mars", *c.held));
        EXPECT_EQ(put(record("Mars", c.owned)), c.result) << c.what;
    }
    // The cast picks the overload that takes a pointer to Json. Null is accepted and reported as
    // nothing earned.
    EXPECT_FALSE(GuardianDataSet::setGuardian(static_cast<const Json*>(nullptr), false));
    EXPECT_FALSE(put(Json{{"is_has_ally", true}})) << "no type";
}

TEST_F(GuardianIntakeTest, EarnedRecordsAreNewAndCountedAndKeepTheirPlace) {
    put(record("Imp", true, true, 4));
    // Only this call passes the earn flag, so one callback and one new guardian are expected. Mars
    // has no deck flag, so it waits, and the "new" mark shows on the waiting side and not on the
    // party side.
    put(record("Mars", true, false, 2), true);
    EXPECT_TRUE(GuardianDataSet::getGuardian("Mars")->is_new);
    EXPECT_EQ(earned, 1);
    // No list has been asked for yet: the intake itself has brought the counters up to date.
    EXPECT_EQ(GuardianDataSet::curPartyCount, 1);
    EXPECT_EQ(GuardianDataSet::curWaitCount, 1);
    EXPECT_TRUE(GuardianDataSet::curWaitHasNew);
    EXPECT_FALSE(GuardianDataSet::curPartyHasNew);
    EXPECT_EQ(GuardianDataSet::guardianHighestReinforce, 4);
    // A growth reply replaces the record: not new, same place in the order.
    put(record("Imp", true, true, 1));
    EXPECT_FALSE(GuardianDataSet::getGuardian("Imp")->is_new);
    EXPECT_EQ(typesOf(GuardianDataSet::getAllGuardian()), (Types{"Imp", "Mars"}));
    // The records now hold reinforcements 1 and 2, yet 4 remains: this is the highest value
    // reached, and replacing the record that reached it does not lower it.
    EXPECT_EQ(GuardianDataSet::guardianHighestReinforce, 4);
}

// In getPartyList the first argument is the deck slot and the second the status: 1 gives members,
// 2 gives those waiting, anything else gives all owned. The call also sets the counters, so each
// count is read straight after the list it belongs to.
TEST_F(GuardianIntakeTest, PartyListsAndCounters) {
    GuardianDataSet::setGuardianData(
        Json{{"guardian_list",
              {record("Zed", true, true), record("Amy", true, true), record("Kit", true, true), record("Bo", true),
               record("Cy", true), record("Dan", false, true), record("Hero", true)}}},
        false);
    // The order is that of arrival, not of the alphabet. Dan carries the deck flag but is not
    // owned, so he is left out.
    EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 1)), (Types{"Zed", "Amy", "Kit"}));
    EXPECT_EQ(GuardianDataSet::curPartyCount, 3);
    EXPECT_EQ(GuardianDataSet::curWaitCount, 3);  // Bo, Cy and Hero; Dan is not owned
    EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 2)), (Types{"Bo", "Cy", "Hero"}));
    EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(7, 1)).size(), 6u) << "another slot: every owned one";
    EXPECT_EQ(GuardianDataSet::curPartyCount, 6);
    EXPECT_TRUE(GuardianDataSet::getPartyList(7, 2).empty());
    // Called only for its effect on the counters: it puts the party count back to 3, so the 0 read
    // after the next call has to come from that call.
    GuardianDataSet::getPartyList(1, 1);
    EXPECT_EQ(GuardianDataSet::getPartyList(1, 0).size(), 6u) << "any other status: all owned";
    EXPECT_EQ(GuardianDataSet::curPartyCount, 0);
    // Every held record but the hero, owned or not.
    EXPECT_EQ(typesOf(GuardianDataSet::getAllGuardian()), (Types{"Zed", "Amy", "Kit", "Bo", "Cy", "Dan"}));
    // A type asked for twice is given once and an unknown type is skipped. Dan counts although he
    // is not owned, because this lookup goes by what is held, not by ownership.
    EXPECT_EQ(GuardianDataSet::getGuardianList(Types{"Amy", "Dan", "Amy", "Nobody"}).size(), 2u);
    EXPECT_TRUE(GuardianDataSet::getIslandParty(3).empty());
}

// Eight guardians are owned and seven of them carry the deck 1 flag, two more than the party
// holds. The surplus has to show up among the waiting and not vanish from both lists.
TEST_F(GuardianIntakeTest, TheDeckInPlayHoldsNoMoreThanThePartySizeAndTheRestWait) {
    Json list = Json::array();
    for (const char* type : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"}) list.push_back(record(type, true, true));
    list.push_back(record("Bo", true));
    list.push_back(record("Dan", false, true));
    GuardianDataSet::setGuardianData(Json{{"guardian_list", list}}, false);
    // Checked first because the expectations below are built on a size of 5. If the base size
    // changes, the test stops here instead of failing on every list.
    ASSERT_EQ(GuardianDataSet::getPartyCount(), 5);
    EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 1)), (Types{"A1", "A2", "A3", "A4", "A5"}));
    EXPECT_EQ(GuardianDataSet::curPartyCount, 5);
    // Owned 8 less party 5 gives 3: the surplus A6 and A7, and Bo, who has no flag.
    EXPECT_EQ(GuardianDataSet::curWaitCount, 3);
    EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 2)), (Types{"A6", "A7", "Bo"}));
    EXPECT_EQ(GuardianDataSet::curPartyCount, 5);
    // Another slot and another status are as before.
    EXPECT_EQ(GuardianDataSet::getPartyList(7, 1).size(), 8u);
    EXPECT_EQ(GuardianDataSet::getPartyList(1, 0).size(), 8u);
    // A deck not in play lists its flags as they stand, until it is the player's.
    for (auto& [type, g] : GuardianDataSet::guardian_dict) g->party_two = g->party_one;
    EXPECT_EQ(GuardianDataSet::getPartyList(2, 1).size(), 7u);
    // The records are the same as a line earlier, when deck 2 listed all seven. Putting the deck
    // in play is enough to cut it to the first five.
    PlayerDataSet::player->current_guardian_deck = 2;
    EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(2, 1)), (Types{"A1", "A2", "A3", "A4", "A5"}));
}

TEST_F(GuardianIntakeTest, ListsInAPartyListScopeAreTheRecordsListsAndFollowReplacedRecords) {
    // Takes the record by value and returns it with one more flag set, so the flags that record()
    // has no parameter for can be added inline.
    auto with = [](Json r, const char* flag) {
        r[flag] = true;
        return r;
    };
    put(record("Imp", true, true));
    put(with(record("Zed", true, false, 2), "dungeon_one"));
    put(with(record("Mars", true, true, 1), "dungeon_one"));
    put(with(record("Amy", true, false, 5), "arena_party"));
    put(record("Cy", false, true));
    // Mars (grade 5) and Imp (grade 3) have definitions; the others sort by reinforcement.
    auto check = [](const char* where) {
        SCOPED_TRACE(where);
        // The base order puts guardians with a definition first, by falling grade: Mars 5, Imp 3.
        // Those without one follow by falling reinforcement: Amy 5, Zed 2. The party lists below
        // keep the order of arrival instead, so the two must not be mixed up.
        EXPECT_EQ(typesOf(GuardianDataSet::getGuardianList()), (Types{"Mars", "Imp", "Amy", "Zed"}));
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 1)), (Types{"Imp", "Mars"}));
        EXPECT_EQ(GuardianDataSet::curPartyCount, 2);
        EXPECT_EQ(GuardianDataSet::curWaitCount, 2);
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 2)), (Types{"Zed", "Amy"}));
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(2, 1)), Types{});
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(7, 1)), (Types{"Imp", "Zed", "Mars", "Amy"}));
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 0)), (Types{"Imp", "Zed", "Mars", "Amy"}));
        // The lists start with a leftover entry, so the checks fail if splitOwnedTypes appends
        // without clearing first. It gives both halves in the base order.
        Types members{"stale"}, others{"stale"};
        splitOwnedTypes(&Guardian::dungeon_one, members, others);
        EXPECT_EQ(members, (Types{"Mars", "Zed"}));
        EXPECT_EQ(others, (Types{"Imp", "Amy"}));
        splitOwnedTypes(&Guardian::arena_party, members, others);
        EXPECT_EQ(members, (Types{"Amy"}));
        EXPECT_EQ(others, (Types{"Mars", "Imp", "Zed"}));
    };
    // The same expectations run three times: without a scope, in a fresh scope and in a nested
    // one. The answers with and without a scope have to be identical.
    check("without a scope");
    {
        const PartyListScope outer;
        check("first in a scope");
        // Both scopes live until the end of this block, so the replacements below happen while two
        // are open.
        const PartyListScope inner;
        check("again, nested");
        // A reply replaces Imp (no longer owned) and an earned Bo joins deck 1 as new.
        put(record("Imp", false, true));
        put(record("Bo", true, true), true);
        // Read before any list is asked for, so put itself has refreshed the counters: Mars and Bo
        // in the party, Zed and Amy waiting. Bo was earned, hence the "new" mark on the party
        // side.
        EXPECT_EQ(GuardianDataSet::curPartyCount, 2);
        EXPECT_EQ(GuardianDataSet::curWaitCount, 2);
        EXPECT_TRUE(GuardianDataSet::curPartyHasNew);
        EXPECT_FALSE(GuardianDataSet::curWaitHasNew);
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 1)), (Types{"Mars", "Bo"}));
        // The same call again on purpose: the first comes right after the records were replaced,
        // the second repeats it with nothing changed, and both have to give the new list.
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 1)), (Types{"Mars", "Bo"}));
        // Imp is gone because he is no longer owned. Bo has neither a definition nor any
        // reinforcement, so he sorts last, while in the party list he is last because he arrived
        // last.
        EXPECT_EQ(typesOf(GuardianDataSet::getGuardianList()), (Types{"Mars", "Amy", "Zed", "Bo"}));
        Types members, others;
        splitOwnedTypes(&Guardian::dungeon_one, members, others);
        EXPECT_EQ(members, (Types{"Mars", "Zed"}));
        EXPECT_EQ(others, (Types{"Amy", "Bo"}));
    }
    EXPECT_FALSE(PartyListScope::active());
    // Once the scopes have ended, a record edited in place is read as it stands.
    GuardianDataSet::getGuardian("Zed")->party_one = true;
    // Zed stands before Mars because he arrived before him; joining the deck later does not move
    // him.
    EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 1)), (Types{"Zed", "Mars", "Bo"}));
}

TEST_F(GuardianIntakeTest, TheDeckInPlayIsBoundInAPartyListScopeToo) {
    for (const char* type : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"}) put(record(type, true, true));
    put(record("Bo", true));
    put(record("Dan", false, true));
    const PartyListScope scope;
    // The second pass repeats the questions in the same scope. The counters are checked after the
    // status 1 call in both passes, so a repeated answer has to restore the counts as well as the
    // list.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 1)), (Types{"A1", "A2", "A3", "A4", "A5"}));
        EXPECT_EQ(GuardianDataSet::curPartyCount, 5);
        EXPECT_EQ(GuardianDataSet::curWaitCount, 3);
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(1, 2)), (Types{"A6", "A7", "Bo"}));
    }
}

TEST_F(GuardianIntakeTest, ADeckAskedAgainInAPartyListScopeGivesWhatAWalkGives) {
    // Writes both deck flags out, so a later put can take a guardian off a deck by passing false.
    auto inDecks = [](const std::string& type, bool one, bool two) {
        Json r = record(type, true, one);
        r["party_two"] = two;
        return r;
    };
    // Deck 1: seven members, past the party size of 5; deck 2: A1, A2 and the new Bo; deck 3: none.
    for (const char* type : {"A1", "A2", "A3", "A4", "A5", "A6", "A7"}) {
        const std::string t = type;
        put(inDecks(t, true, t == "A1" || t == "A2"));
    }
    // The only earned record, so the "new" marks in the table below follow Bo: on the party side
    // when deck 2 is asked for, on the waiting side otherwise.
    put(inDecks("Bo", false, true), true);
    put(record("Dan", false, true));
    // One question and its full answer. Eight guardians are owned, Dan not being one of them, so
    // party and wait add up to 8 in each row: 7 and 1, 3 and 5, 0 and 8, 5 and 3. The rows return
    // to decks already asked for, so their order is part of the test.
    struct Ask {
        int currentDeck, slot;
        Types members;
        int party, wait;
        bool partyNew, waitNew;
    } asks[] = {
        {2, 1, {"A1", "A2", "A3", "A4", "A5", "A6", "A7"}, 7, 1, false, true},  // not in play: no bound
        {2, 2, {"A1", "A2", "Bo"}, 3, 5, true, false},
        {2, 1, {"A1", "A2", "A3", "A4", "A5", "A6", "A7"}, 7, 1, false, true},
        {2, 3, {}, 0, 8, false, true},
        {2, 2, {"A1", "A2", "Bo"}, 3, 5, true, false},
        // Deck 1 in play holds no more than the party size, though it was listed whole before.
        {1, 1, {"A1", "A2", "A3", "A4", "A5"}, 5, 3, false, true},
        {1, 2, {"A1", "A2", "Bo"}, 3, 5, true, false},
        {1, 1, {"A1", "A2", "A3", "A4", "A5"}, 5, 3, false, true},
    };
    auto check = [&](const char* where) {
        for (size_t i = 0; i < std::size(asks); ++i) {
            const Ask& a = asks[i];
            SCOPED_TRACE(std::string(where) + ", ask " + std::to_string(i));
            // Set before the question, because whether the list is bounded depends on the deck in
            // play at that moment. Deck 1 gives seven members while deck 2 is in play and five
            // once it is in play itself.
            PlayerDataSet::player->current_guardian_deck = a.currentDeck;
            EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(a.slot, 1)), a.members);
            EXPECT_EQ(GuardianDataSet::curPartyCount, a.party);
            EXPECT_EQ(GuardianDataSet::curWaitCount, a.wait);
            EXPECT_EQ(GuardianDataSet::curPartyHasNew, a.partyNew);
            EXPECT_EQ(GuardianDataSet::curWaitHasNew, a.waitNew);
        }
    };
    check("without a scope");
    {
        const PartyListScope scope;
        check("in a scope");
        check("in a scope, again");
        // A replaced record is seen at once: A1 leaves deck 2.
        put(inDecks("A1", true, false));
        // The last question of check left deck 1 in play, so deck 2 is put back first.
        PlayerDataSet::player->current_guardian_deck = 2;
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(2, 1)), (Types{"A2", "Bo"}));
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(2, 1)), (Types{"A2", "Bo"}));
        // Deck 2 now holds A2 and Bo, and the other six of the eight owned wait, A1 among them.
        EXPECT_EQ(GuardianDataSet::curWaitCount, 6);
    }
    // Between two scopes a record edited in place and one replaced are both seen by the next.
    GuardianDataSet::getGuardian("A2")->party_two = false;
    put(inDecks("Cy", false, true));
    put(inDecks("Bo", false, false));
    {
        // A fresh scope has to start from the records as they are now. An answer kept from the
        // earlier scope would give A2 and Bo, who have both left deck 2 since.
        const PartyListScope scope;
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(2, 1)), (Types{"Cy"}));
        EXPECT_EQ(typesOf(GuardianDataSet::getPartyList(2, 1)), (Types{"Cy"}));
    }
}

// A list holding records that cannot be read among ones that log a warning: each line comes at its
// record's turn, the readable records are stored in their order, the others are not, and only the
// stored ones are marked as read. Read from a tree and from a document, short and long (a long list is
// read beside the thread that takes it in).
TEST_F(GuardianIntakeTest, AListLogsEachElementsFailureAtItsTurnAndStoresTheOthersInOrder) {
    Json tooHigh = record("Amy", true);
    // The number still fits a signed 32-bit integer, so it is refused by a bound on levels and not
    // by overflow. Only the field is refused: Amy is stored with level 1.
    tooHigh["level"] = 2'000'000'000;
    Json unreadable = record("Bad", true);
    // An array where a number belongs makes the whole record unreadable, so Bad is skipped, unlike
    // Amy and Dan, who each lose only one value.
    unreadable["grade"] = Json::array({1});
    Json badAwaken = record("Dan", true);
    badAwaken["awaken"] = "high";
    Json cy = record("Cy", true);
    cy["level"] = 4;
    // With 1500 fillers the runs are F0 to F499, F500 to F999 and F1000 to F1499, and the list has
    // 1505 elements with the five special ones. With none, the same five stand alone, so both
    // lengths have to log and store alike.
    for (const int fillers : {0, 1500}) {
        // The fillers stand in three runs: after Amy, after the bad element, after Cy.
        Json list = Json::array();
        Types stored;
        // Adds fillers from "from" up to but not including "to", even numbers owned and odd ones
        // not, and notes each in stored, so the expected order grows along with the list.
        auto addFillers = [&](int from, int to) {
            for (int f = from; f < to; ++f) {
                list.push_back(record("F" + std::to_string(f), f % 2 == 0));
                stored.push_back("F" + std::to_string(f));
            }
        };
        list.push_back(tooHigh);
        stored.push_back("Amy");
        addFillers(0, fillers / 3);
        // A bare number in place of a record: it is logged and skipped, and the list goes on.
        list.push_back(7);
        list.push_back(unreadable);
        addFillers(fillers / 3, 2 * fillers / 3);
        list.push_back(cy);
        stored.push_back("Cy");
        addFillers(2 * fillers / 3, fillers);
        list.push_back(badAwaken);
        stored.push_back("Dan");
        const Json data = {{"guardian_list", list}};
        const std::string text = data.dump();
        for (const bool fromText : {false, true}) {
            const std::string what = std::to_string(fillers) + (fromText ? " from text" : " from a tree");
            // SetUp runs once for the test, but the loop makes four rounds. Each has to drop the
            // records and read marks of the one before, and with them the player and the tables,
            // which are therefore set up again here.
            platform::resetAll();
            auto player = std::make_shared<Player>();
            player->id = 5;
            PlayerDataSet::player = player;
            ASSERT_TRUE(GuardianDataSet::initModel(tableSet()));
            platform::LogCapture log;
            if (fromText) {
                // The document has to outlive the call, since root() refers into it; the read also
                // has to finish before this block ends.
                const platform::json::Document doc(text);
                ASSERT_TRUE(doc.ok());
                GuardianDataSet::setGuardianData(doc.root(), false);
            } else {
                GuardianDataSet::setGuardianData(data, false);
            }
            const char* expected[] = {"value out of bounds, the held one kept",
                                      "guardian entry is not an object, skipped", "unreadable guardian skipped",
                                      "no whole-number value, the held one kept"};
            // Keeps only the four expected messages, in the order logged. Comparing the whole list
            // then catches a missing line, a repeated one and one logged out of turn.
            std::vector<std::string> lines;
            for (const std::string& line : log.lines())
                for (const char* text : expected)
                    if (line.find(text) != std::string::npos) lines.push_back(text);
            EXPECT_EQ(lines, (std::vector<std::string>(std::begin(expected), std::end(expected)))) << what;
            // Owned or not, each stored record is listed, so the odd fillers count too. An element
            // stored out of order would show here even if the log were right.
            EXPECT_EQ(typesOf(GuardianDataSet::getAllGuardian()), stored) << what;
            for (const char* type : {"Amy", "Cy", "Dan"}) EXPECT_TRUE(player->guardianSfgProcessed(type)) << type;
            EXPECT_FALSE(player->guardianSfgProcessed("Bad")) << what;
            EXPECT_EQ(GuardianDataSet::getGuardian("Amy")->level(), 1) << "the level out of bounds is not taken";
            EXPECT_EQ(GuardianDataSet::getGuardian("Cy")->level(), 4) << what;
            if (fillers > 0) {
                const auto last = GuardianDataSet::getGuardian("F" + std::to_string(fillers - 1));
                ASSERT_NE(last, nullptr) << what;
                // For 1500 fillers this is F1499, an odd number and so not owned. It checks that
                // the ownership flag was read correctly as far as the last run of a long list.
                EXPECT_EQ(last->is_has_ally, (fillers - 1) % 2 == 0) << what;
            }
        }
    }
}

TEST_F(GuardianIntakeTest, LongTypeListsGiveEachHeldRecordOnceInTheBaseOrder) {
    Types types;
    for (int i = 0; i < 40; ++i) {
        // The reinforcement equals the number in the name, and none of these types has a
        // definition, so the base order is simply T39 down to T0.
        put(record("T" + std::to_string(i), i % 2 == 0, false, i));
        types.push_back("T" + std::to_string(i));
    }
    // The list asked for now has 44 entries: T3 stands in it three times, T38 twice, and Nobody
    // matches no record. Exactly 40 have to come back.
    types.insert(types.end(), {"T3", "Nobody", "T38", "T3"});
    const auto list = GuardianDataSet::getGuardianList(types);
    ASSERT_EQ(list.size(), 40u);
    EXPECT_EQ(list[0]->guardian_type, "T39");
    EXPECT_EQ(list[1]->guardian_type, "T38");
    // Position n holds T(39 - n), so position 36 is T3, present once although it was asked for
    // three times.
    EXPECT_EQ(list[36]->guardian_type, "T3");
    EXPECT_EQ(list[39]->guardian_type, "T0");
    // The same question limited to owned guardians leaves the twenty even numbers, still in
    // falling order from T38 to T0.
    const auto owned = GuardianDataSet::getOwnedGuardianList(types);
    ASSERT_EQ(owned.size(), 20u);
    EXPECT_EQ(owned[0]->guardian_type, "T38");
    EXPECT_EQ(owned[19]->guardian_type, "T0");
}

TEST_F(GuardianIntakeTest, RewardJsonLooksUpTheFirstTypeAndBuildsNothing) {
    put(record("Mars", true));
    const auto held = GuardianDataSet::getGuardian("Mars");
    // The first entry says Mars is not owned, yet the held, owned record comes back: the reward is
    // used only for its type and its other fields are not applied. Imp in second place is not
    // looked at.
    const Json reward = {{"guardian_list", {record("Mars", false), record("Imp", true)}}};
    EXPECT_EQ(GuardianDataSet::getGuardianFromRewardJson(&reward), held);
    EXPECT_EQ(GuardianDataSet::getGuardian("Imp"), nullptr) << "no record built";
    const Json empty = {{"guardian_list", Json::array()}};
    const Json none = Json::object();
    // Names a guardian that is not held. The result is null, as it is for an empty list, a missing
    // list and a null pointer, so a caller cannot tell these cases apart.
    const Json unknown = {{"guardian_list", {record("Imp", true)}}};
    for (const Json* j : {&empty, &none, &unknown, static_cast<const Json*>(nullptr)})
        EXPECT_EQ(GuardianDataSet::getGuardianFromRewardJson(j), nullptr);
}

TEST_F(GuardianIntakeTest, RewardJsonReadInPlaceLooksUpTheFirstType) {
    put(record("Mars", true));
    const auto held = GuardianDataSet::getGuardian("Mars");
    const std::string mars = record("Mars", false).dump();
    const std::string imp = record("Imp", true).dump();
    struct Case {
        std::string text;
        bool found;
    };
    // Only the first entry counts: with Imp first the answer is null even though the held Mars
    // follows. The last two texts have the wrong shape, an object where the list belongs and an
    // array at the root, and give null too.
    const Case cases[] = {
        {R"({"guardian_list":[)" + mars + "," + imp + "]}", true},
        {R"({"guardian_list":[)" + imp + "," + mars + "]}", false},
        {R"({"guardian_list":[]})", false},
        {R"({"guardian_list":)" + mars + "}", false},
        {"[" + mars + "]", false},
    };
    for (const Case& c : cases) {
        const platform::json::Document doc(c.text);
        ASSERT_TRUE(doc.ok()) << c.text;
        // Makes sure the document has no Json tree behind it, so the lookup really reads the text
        // in place. With a tree, this test would only repeat the one before it.
        ASSERT_EQ(doc.root().tree(), nullptr) << c.text;
        EXPECT_EQ(GuardianDataSet::getGuardianFromRewardJson(doc.root()), c.found ? held : nullptr) << c.text;
    }
    EXPECT_EQ(GuardianDataSet::getGuardian("Imp"), nullptr) << "no record built";
}

TEST_F(GuardianIntakeTest, SoulDustAndExclusions) {
    EXPECT_EQ(GuardianDataSet::getPlayerSouldust(), nullptr);
    const Json dust = {{"souldust_4", 40}, {"souldust_5", 7}, {"assembled_count_4", 2}, {"assembled_count_5", 1},
                       {"refresh_at", 1'700'000'100}};
    GuardianDataSet::setPlayerSouldust(&dust);
    const auto d = GuardianDataSet::getPlayerSouldust();
    ASSERT_TRUE(d);
    EXPECT_EQ(d->souldust_4, 40);
    EXPECT_EQ(d->getRefreshCount(4), 2);
    EXPECT_EQ(d->getRefreshCount(5), 1);
    // Only grades 4 and 5 have a counter; other grades read 0.
    EXPECT_EQ(d->getRefreshCount(3), 0);
    platform::Clock::setFixed(1'700'000'100);  // the period is over
    // The clock stands exactly at refresh_at, so the period ends at that second and not after it.
    // The stored count is still 2; it is the reading that turns to 0.
    EXPECT_EQ(d->getRefreshCount(4), 0);
    GuardianDataSet::setPlayerSouldust(nullptr);
    // Null is ignored: the same object is still held, not an empty one in its place.
    EXPECT_EQ(GuardianDataSet::getPlayerSouldust(), d);
    // The second entry has a type but no unlock time and is stored all the same. A null list
    // afterwards leaves both entries in place.
    const Json list = {{{"guardian_type", "Mars"}, {"assemble_unlock_at", 5}}, {{"guardian_type", "Imp"}}};
    GuardianDataSet::setExcludeGuardianList(&list);
    EXPECT_EQ(GuardianDataSet::exclude_dict.size(), 2u);
    EXPECT_EQ(GuardianDataSet::exclude_dict.at("Mars")->assemble_unlock_at, 5);
    GuardianDataSet::setExcludeGuardianList(nullptr);
    EXPECT_EQ(GuardianDataSet::exclude_dict.size(), 2u);
}

// The extra is rounded first and then added to 5: 2.5 rounds to 2 and gives 7, 3.5 rounds to 4 and
// gives 9. Rounding the sum instead would turn 7.5 into 8 and 8.5 into 8, so the order of the two
// steps matters.
TEST_F(GuardianIntakeTest, PartySizeRoundsHalvesToEven) {
    struct Case {
        double extra;
        int size;
    } cases[] = {{0, 5}, {2.5, 7}, {3.5, 9}, {4.4, 9}, {5, 10}};
    for (const auto& c : cases) {
        // Fresh stat data for each case, so that the extras do not add up from one case to the
        // next.
        StatManager::summarize_stat_data = std::make_shared<StatData>();
        StatManager::summarize_stat_data->calculateStat(Stat::inc_max_party, "None", std::nullopt, BigDouble(c.extra),
                                                        true, "t");
        StatManager::resetEndResult("t");
        EXPECT_EQ(GuardianDataSet::getPartyCount(), c.size) << c.extra;
        // The party counts as fully expanded from a size of 10, which here takes an extra of 5.
        EXPECT_EQ(GuardianDataSet::isMaxExpand(), c.size >= 10) << c.extra;
    }
}

// ---- growth

class GuardianGrowthTest : public GuardianIntakeTest {
protected:
    void SetUp() override {
        // The base set-up has to run first: it creates the player that the gold and gem helpers
        // write to, and loads the tables.
        GuardianIntakeTest::SetUp();
        gold(BigDouble::Zero);  // the store may hold another run's gold for this id
        gems(BigDouble::Zero);
        put(record("Mars", true));
    }
    // Raw level-up step costs from level 1: 100 x 1.1^(L-1), in the table's single precision.
    static BigDouble step(int level) {
        // Starts from the same floats as the table and converts them the same way. With a double
        // 1.1 the rate would differ slightly, and over many levels the costs would drift apart.
        return BigDouble::fromFloat(100.0f) * BigDouble::Pow(BigDouble::fromFloat(1.1f), level - 1);
    }
    // Sums the steps one at a time, as a check on totals the code may reach another way. From
    // level 1, three steps cost 100 + 110 + 121 = 331.
    static BigDouble steps(int from, int count) {
        BigDouble sum;
        for (int i = 0; i < count; ++i) sum += step(from + i);
        return sum;
    }
    static void gold(const BigDouble& g) { PlayerDataSet::player->set_gold(g); }
    // a and b agree to within rel of b.
    static bool near(const BigDouble& a, const BigDouble& b, double rel) {
        // The tolerance scales with b, so it works for amounts of any size. If b is zero, only an
        // exact match passes.
        return BigDouble::Abs(a - b) <= BigDouble::Abs(b) * BigDouble(rel);
    }
    static void gems(const BigDouble& g) { PlayerDataSet::player->dragon_gem = g; }
};

TEST_F(GuardianGrowthTest, LevelUpCostsAndOffers) {
    EXPECT_EQ(GuardianDataSet::getLevelupCost(1), BigDouble(100.0));
    EXPECT_EQ(GuardianDataSet::getLevelupCost(3), BigDouble(121.0));
    // An offer is optional: with fewer than ten affordable steps there is none, so the result has
    // to be tested before it is read.
    EXPECT_FALSE(GuardianDataSet::getMaxMultiLevelup(1)) << "no gold";
    // Offers are cut down to round numbers: to tens up to 100, so 99 steps give 90, and to
    // hundreds above that, so 250 give 200. Nine steps give no offer.
    struct Case {
        int coveredSteps;
        int offer;
    } cases[] = {{9, 0}, {10, 10}, {14, 10}, {19, 10}, {20, 20}, {99, 90}, {100, 100}, {250, 200}};
    for (const auto& c : cases) {
        // A thousandth of the last step is added on top of the exact sum. It covers rounding
        // differences in the total but is far too little to pay for another step.
        gold(steps(1, c.coveredSteps) + BigDouble(1e-3) * step(c.coveredSteps));
        const auto offer = GuardianDataSet::getMaxMultiLevelup(1);
        if (c.offer == 0) {
            EXPECT_FALSE(offer) << c.coveredSteps;
            continue;
        }
        ASSERT_TRUE(offer) << c.coveredSteps;
        EXPECT_EQ(offer->level, c.offer) << c.coveredSteps;
        // The offer sums the steps in one go: the same amount to the last digits of a double.
        EXPECT_TRUE(near(offer->cost, steps(1, c.offer), 1e-12)) << c.coveredSteps << " " << offer->cost.ToString();
    }
}

// 100 gold from level 1, 1.1 times more a level: n steps from level L cost 1000 x 1.1^(L-1) x (1.1^n - 1).
TEST_F(GuardianGrowthTest, LevelUpOffersFromSmallToHugeGold) {
    // The two-argument BigDouble takes a mantissa and a power of ten, so (1.0, 300) is 10^300.
    struct Case {
        int level;
        BigDouble gold;
        int offer;  // 0: none
        BigDouble cost;
    };
    // The first four rows sit in pairs just below and just above the price of 10 and of 20 steps.
    // For large offers the cut is to thousands: 7175 affordable steps give 7000, and from level
    // 1000, where about 6176 are affordable, 6000.
    const Case cases[] = {
        {1, BigDouble(1593.0), 0, BigDouble::Zero},                     // ten steps cost 1593.7424601
        {1, BigDouble(1594.0), 10, BigDouble(1593.7424601)},
        {1, BigDouble(5727.499), 10, BigDouble(1593.7424601)},          // twenty cost 5727.4999493256
        {1, BigDouble(5727.5), 20, BigDouble(5727.4999493256)},
        {1, BigDouble(1e6), 70, BigDouble(788746.9567994393)},          // 72 steps are affordable
        {50, BigDouble(1e6), 20, BigDouble(611232.8217452217)},
        {1, BigDouble(1.0, 300), 7000, BigDouble(5.607846372417, 292)},  // 7175 steps are affordable
        {1000, BigDouble(1.0, 300), 6000, BigDouble(5.098042156742, 292)},
        // Gold past the amount bound is held as 9.999999 x 10^308: 7392 steps are affordable.
        {1, BigDouble(1.0, 5000), 7000, BigDouble(5.607846372417, 292)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.level) + " " + c.gold.ToString());
        gold(c.gold);
        const auto offer = GuardianDataSet::getMaxMultiLevelup(c.level);
        if (c.offer == 0) {
            EXPECT_FALSE(offer);
            continue;
        }
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->level, c.offer);
        EXPECT_TRUE(near(offer->cost, c.cost, 1e-9)) << offer->cost.ToString();
    }
}

TEST_F(GuardianGrowthTest, LevelUpTakesTheAffordableSteps) {
    // 331 for three steps plus 1 makes 332. Five steps are asked for, but the fourth costs 133.1,
    // so the level stops at 4 and 1 gold remains. A request is filled as far as the gold goes and
    // not refused.
    gold(steps(1, 3) + BigDouble(1.0));
    const auto g = GuardianDataSet::guardianLevelUp("Mars", 5);
    EXPECT_EQ(g->level(), 4);
    EXPECT_EQ(PlayerDataSet::player->gold(), BigDouble(1.0));
    EXPECT_EQ(GuardianDataSet::guardianHighestLevel, 4);
    EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), 1u);
    // Not even one step: level and gold stay, but both are written (queued, stamped).
    ZUtil::level_up_guardian_dict.clear();
    // An old stamp is put in first, so that the clock's value read below can only come from the
    // next call.
    PlayerDataSet::player->set_sfg_update_at(1);
    GuardianDataSet::guardianLevelUp("Mars", 1);
    EXPECT_EQ(g->level(), 4);
    EXPECT_EQ(PlayerDataSet::player->gold(), BigDouble(1.0));
    EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), 1u);
    EXPECT_EQ(PlayerDataSet::player->sfg_update_at(), 1'700'000'000);
    // An unknown type gives null, so the result has to be tested before use.
    EXPECT_EQ(GuardianDataSet::guardianLevelUp("Nobody", 1), nullptr);
}

TEST_F(GuardianGrowthTest, AReductionAtOrBelowZeroIsTakenAsOne) {
    StatManager::summarize_stat_data = std::make_shared<StatData>();
    StatManager::summarize_stat_data->calculateStat(Stat::dec_unit_level_up_cost, "None", std::nullopt,
                                                    BigDouble(-100.0), true, "t");
    StatManager::resetEndResult("t");
    // Confirms that the prepared stat really ends at or below zero. Otherwise the costs below
    // would be the plain ones for another reason and the test would prove nothing.
    ASSERT_LE(StatManager::getEndStat(Stat::dec_unit_level_up_cost, StatManager::BattleMode::story), BigDouble::Zero);
    platform::LogCapture log;
    EXPECT_EQ(GuardianDataSet::getLevelupCost(1), BigDouble(100.0));
    // Enough for exactly ten undiminished steps and 1 gold over, so the offer of 10 shows that the
    // reduction counts as 1 in the offer as well as in the single cost.
    gold(steps(1, 10) + BigDouble(1.0));
    const auto offer = GuardianDataSet::getMaxMultiLevelup(1);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->level, 10);
    EXPECT_TRUE(log.contains("level-up reduction at or below 0, taken as 1"));
}

TEST_F(GuardianGrowthTest, OfferWalksStopAtTheirBound) {
    // Works on a copy and then swaps the pointer, so the loaded constants are not altered for
    // others that hold them.
    auto flat = std::make_shared<GuardianConstModel>(*GuardianDataSet::guardian_const_model);
    flat->level_up_cost_incre_rate = 0;  // every step after the first is free
    GuardianDataSet::guardian_const_model = flat;
    // The first step costs 100 and the rest cost nothing, so the gold does not run out. Only the
    // fixed bound of 100000 steps ends the walk, and the warning shows that the bound ended it and
    // not the price.
    gold(BigDouble(1000.0));
    platform::LogCapture log;
    const auto offer = GuardianDataSet::getMaxMultiLevelup(1);
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->level, 100000);
    EXPECT_TRUE(log.contains("level-up offer walk stopped at its bound"));
}

TEST_F(GuardianGrowthTest, AwakeningTakesTheLevelsHundreds) {
    const auto g = GuardianDataSet::getGuardian("Mars");
    // The awakening is the level cut down to whole hundreds: 250 gives 200 and 99 gives 0. It is
    // worked out from the level and not added to the old value, so 199 with 100 already taken
    // stays at 100.
    struct Case {
        int level, awaken, expected;
    } cases[] = {{250, 100, 200}, {99, 0, 0}, {100, 0, 100}, {199, 100, 100}};
    for (const auto& c : cases) {
        g->set_level(c.level);
        g->set_awaken(c.awaken);
        EXPECT_EQ(GuardianDataSet::guardianAwake("Mars")->awaken(), c.expected) << c.level;
    }
}

TEST_F(GuardianGrowthTest, ReinforcementCostsSumsAndOffers) {
    // 50 x 1.2^R x (1 + 0.1 R + 0.05 R²), the table's float rate taken as a big number of 7 decimals.
    const struct {
        int r;
        double cost;
    } costs[] = {{0, 50.0},
                 {1, 69.0},
                 {2, 100.8},
                 {3, 151.2},
                 {4, 228.096},
                 {5, 342.144},
                 {10, 2167.10774784},
                 {49, 4.775834104136537e7},
                 {72, 6.717089310024426e9}};
    // Traced for R = 2: 50 x 1.44 x (1 + 0.2 + 0.2) = 100.8. The comparison is exact, so the
    // converted rate must not bring in float noise.
    for (const auto& c : costs) EXPECT_EQ(GuardianDataSet::getReinforceCost(c.r), BigDouble(c.cost)) << c.r;

    // Running sums rounded for display after each step: 50, 119, 220 (219.8 rounded), 371, 599, 941,
    // then unrounded from 1448.61728 on.
    const struct {
        // The count is a number of steps from 0, so 3 covers the costs for R = 0, 1 and 2: 50 + 69
        // = 119, then 219.8, which is rounded to 220. The rounded sum is carried into the next
        // step, so adding the raw costs gives a different total.
        int count;
        double sum;
    } sums[] = {{0, 0},
                {1, 50},
                {2, 119},
                {3, 220},
                {4, 371},
                {6, 941},
                {7, 1448.61728},
                {10, 4802.11619072},
                {50, 2.359279337988e8}};
    for (const auto& c : sums)
        EXPECT_EQ(GuardianDataSet::getReinforceCostFromZero(c.count), BigDouble(c.sum)) << c.count;

    // Offers climb the ladder 10, 20, ... while the sum stays within the gems, the boundary included.
    const BigDouble from0To70(1.863939159886e10);
    // Sums of 60 and 50 steps from 0, built by the same rounding rule. They serve both as expected
    // costs and, in the 70-step case, as the gems at the boundary.
    const BigDouble from0To60(2.165152313780429e9);
    const BigDouble from0To50(2.359279337988e8);
    // cost50 is the price of the first 50 steps and is filled in only when the offer reaches 50:
    // an offer of 70 carries both prices, an offer of 40 has zero there.
    const struct {
        const char* name;
        int from;
        BigDouble gems;
        int offer;  // 0: none
        BigDouble cost, cost50;
    } offers[] = {
        {"exactly 70 steps", 0, from0To70, 70, from0To70, from0To50},
        {"just short of 70", 0, BigDouble(1.8639e10), 60, from0To60, from0To50},
        {"73 steps' worth", 0, BigDouble(3.521573394283e10), 70, from0To70, from0To50},
        {"exactly 10 steps", 0, BigDouble(4802.11619072), 10, BigDouble(4802.11619072), BigDouble::Zero},
        {"9 steps' worth", 0, BigDouble(3267.081536), 0, BigDouble::Zero, BigDouble::Zero},
        // From 5 the sums start at 342 (342.144 rounded), then 850 (849.61728 rounded), then 1593.51...
        {"45 steps from 5", 5, BigDouble(2.359273351815e8), 40, BigDouble(7.538378887055205e7),
         BigDouble::Zero},
        {"50 steps from 5", 5, BigDouble(7.215184880696e8), 50, BigDouble(7.215184880696e8),
         BigDouble(7.215184880696e8)},
    };
    for (const auto& c : offers) {
        SCOPED_TRACE(c.name);
        // The gems have to be set before the offer is asked for, since it is worked out from what
        // the player holds at that moment.
        gems(c.gems);
        const auto offer = GuardianDataSet::getMaxMultiReinforce(c.from);
        if (c.offer == 0) {
            EXPECT_FALSE(offer);
            continue;
        }
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->reinforce, c.offer);
        EXPECT_EQ(offer->cost, c.cost);
        EXPECT_EQ(offer->cost50, c.cost50);
    }
}

TEST_F(GuardianGrowthTest, ARebirthResetsEveryLevelAndQueuesNothing) {
    // Imp is held but not owned, so the test also shows that a rebirth resets records whatever
    // their ownership.
    put(record("Imp", false));
    for (const char* t : {"Mars", "Imp"}) {
        GuardianDataSet::getGuardian(t)->set_level(150);
        GuardianDataSet::getGuardian(t)->set_awaken(100);
    }
    GuardianDataSet::resetGuardianLevel();
    for (const char* t : {"Mars", "Imp"}) {
        EXPECT_EQ(GuardianDataSet::getGuardian(t)->level(), 1) << t;
        EXPECT_EQ(GuardianDataSet::getGuardian(t)->awaken(), 0) << t;
    }
    // Neither setting the levels directly nor the reset puts anything in the level-up queue,
    // unlike guardianLevelUp, which queues even when no step is affordable. The queue's text form
    // is then an empty array.
    EXPECT_TRUE(ZUtil::level_up_guardian_dict.empty());
    EXPECT_EQ(ZUtil::getLevelUpGuardianStr(), "[]");
    EXPECT_EQ(GuardianDataSet::guardianHighestLevel, 1);
}

}  // namespace
}  // namespace game
