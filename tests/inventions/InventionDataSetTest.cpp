// The invention tables, records, texts, list queries and the login and reward fills.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <tuple>
#include <vector>

#include "inventions/InventionDataSet.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "shell/locale/Locale.h"
#include "stats/StatManager.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using B = Invention::Bookmark;

// A missing file fails the running test but still gives an empty object, so the caller's later
// lookups find no data instead of parsing an empty optional.
json sampleServerFile(const std::string& path) {
    const auto text = server::readFile(server::GameServer::defaultDataDir() + "/" + path);
    EXPECT_TRUE(text) << path;
    return text ? json::parse(*text) : json::object();
}

// The numbers behind the expected effects come from here: value 5 and 1.5 more per reinforcement,
// so an invention reinforced 3 times has 5 + 3 * 1.5 = 9.5. Pool 0 gives a model without change
// options.
json catalogueRow(int id, int grade, const std::string& type, int pool = 0) {
    return {{"id", id},          {"grade", grade},        {"type", type},           {"option_target", "Me"},
            {"option_stat", "Inc Damage"}, {"option_value", 5}, {"incre_per_level_up", 1.5},
            {"plus_option_pool", pool},    {"option_key", 1}};
}

// Player 1001 is the one SetUp logs in; a record of another player gets no stat source. An empty
// guardian means the invention is not worn, and bookmark 0 reads as None.
json ownedRow(int64_t id, int modelId, const std::string& guardian = "") {
    return {{"id", id}, {"player_id", 1001}, {"model_id", modelId}, {"guardian", guardian}, {"bookmark", 0}};
}

// Tables, records, locale texts, the player and the stat sources are reached through static
// members, so a test would see what the one before it left. Hence the reset on both sides of each
// test.
class InventionDataSetTest : public testing::Test {
  protected:
    // The reset has to come before the fills, or it could take them away again. Two tests below
    // also call this by hand after a resetAll of their own, to start each round afresh.
    void SetUp() override {
        platform::resetAll();
        // These three words show in the expected lines which target was read: "Me" gives self,
        // "All" gives everyone, "Patch" and "Cheat" both give group.
        Locale::codeDict["PROMOTION_TARGET_1"] = "self";
        Locale::codeDict["PROMOTION_TARGET_2"] = "everyone";
        Locale::codeDict["INVENTION_OPTION_GROUP"] = "group";
        // Every option key from 0 to 15 shares one template, with the target as {0} and the value
        // as {1}, so lines of different keys differ in their text only by target and value.
        for (int n = 0; n <= 15; ++n)
            Locale::codeDict["INVENTION_OPTION_" + std::to_string(n)] = "{0} +{1}";
        // The id must match the player_id of ownedRow, since the stat sources are made for this
        // player's records.
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}});
    }
    void TearDown() override { platform::resetAll(); }

    // Tables are replaced whole, so a second load in a test drops what the first gave. A failed
    // ASSERT leaves only this function; the calling test runs on.
    static void load(const json& set) { ASSERT_TRUE(InventionDataSet::initModel(json{{"invention_model_set", set}})); }
    // Keeps the order of the list, so comparing the result checks the sorting as well as the
    // members.
    static std::vector<int64_t> ids(const InventionDataSet::InventionList& list) {
        std::vector<int64_t> out;
        for (const auto& i : list) out.push_back(i->id);
        return out;
    }
};

// Pools and change costs are built from several tables. If a reload added to them without emptying
// them first, the second round would find 6 options in pool 1 instead of 3.
TEST_F(InventionDataSetTest, TheSampleSetFillsEveryTableAndAReloadRebuildsPoolsAndCosts) {
    const json set = sampleServerFile("model/tables/invention.json");
    for (int load = 0; load < 2; ++load) {
        ASSERT_TRUE(InventionDataSet::initModel(set));
        EXPECT_EQ(InventionDataSet::MaxGrade, 7);
        ASSERT_TRUE(InventionDataSet::invention_const_model);
        EXPECT_EQ(InventionDataSet::invention_const_model->inventory_base, 50);
        EXPECT_EQ(InventionDataSet::invention_model_dict.size(), 14u);
        EXPECT_EQ(InventionDataSet::invention_grade_model_dict.size(), 7u);
        EXPECT_EQ(InventionDataSet::getInventionGrade(1)->option_count, 0);
        EXPECT_EQ(InventionDataSet::getInventionOptionModelListByPool(1).size(), 3u) << "load " << load;
        EXPECT_EQ(InventionDataSet::getInventionOptionModelListByPool(2).size(), 3u) << "load " << load;
        EXPECT_TRUE(InventionDataSet::getInventionOptionModelListByPool(9).empty());
        // The pointer is asserted before its cost is read. The two lookups after it have no row,
        // one by a left count of 9 and one at grade 1, and must give null.
        ASSERT_TRUE(InventionDataSet::getInventionOptionChange(3, 2));
        EXPECT_EQ(InventionDataSet::getInventionOptionChange(3, 2)->cost, 45);
        EXPECT_FALSE(InventionDataSet::getInventionOptionChange(3, 9));
        EXPECT_FALSE(InventionDataSet::getInventionOptionChange(1, 1));
        EXPECT_EQ(InventionDataSet::getAssembleProb(2), 20);
        EXPECT_EQ(InventionDataSet::getAssembleProb(5), 80);
        EXPECT_EQ(InventionDataSet::getAssembleProb(6), 0);
        ASSERT_TRUE(InventionDataSet::getInventionCostValueModel(4));
        EXPECT_EQ(InventionDataSet::getInventionCostValueModel(4)->init_reinforce_cost, 400);
        ASSERT_TRUE(InventionDataSet::shop_disassemble_const_model);
        EXPECT_EQ(InventionDataSet::shop_disassemble_const_model->daily_count, 10);
        ASSERT_TRUE(InventionDataSet::shop_material_const_model);
        EXPECT_EQ(InventionDataSet::shop_material_const_model->refresh_tick, 7200);
        EXPECT_FALSE(InventionDataSet::getInventionModel(3)->canChangeOption());
        EXPECT_TRUE(InventionDataSet::getInventionModel(1)->canChangeOption());
    }
    // The models of a grade are compared as an ordered list, so 13 has to come before 14.
    std::vector<int> gradeSeven;
    for (const auto& m : InventionDataSet::GetInventionModelListOfGrade(7)) gradeSeven.push_back(m->id);
    EXPECT_EQ(gradeSeven, (std::vector<int>{13, 14}));
}

// Two rules for repeated keys meet here: models, grades and options keep the first row, change
// costs keep the last.
TEST_F(InventionDataSetTest, RepeatedKeysKeepTheFirstRowAndAPoolRowWithoutOptionIsLeftOut) {
    platform::LogCapture log;
    // Each pair of rows differs in one value, which tells the row that was kept: grade 2 and not
    // 5, option count 1 and not 3, value 1 and not 9, but cost 30 and not 10.
    load({{"invention_model_list", {catalogueRow(7, 2, "Gear"), catalogueRow(7, 5, "Lens")}},
          {"invention_grade_model_list", {{{"grade", 2}, {"option_count", 1}}, {{"grade", 2}, {"option_count", 3}}}},
          {"invention_option_model_list", {{{"id", 1}, {"value", 1}}, {{"id", 1}, {"value", 9}}}},
          {"invention_option_pool_model_list", {{{"pool_id", 1}, {"option_id", 1}}, {{"pool_id", 1}, {"option_id", 44}}}},
          {"invention_option_change_cost_model_list",
           {{{"grade", 2}, {"left_count", 1}, {"cost", 10}}, {{"grade", 2}, {"left_count", 1}, {"cost", 30}}}}});
    EXPECT_EQ(InventionDataSet::getInventionModel(7)->grade, 2);
    EXPECT_EQ(InventionDataSet::getInventionGrade(2)->option_count, 1);
    EXPECT_EQ(InventionDataSet::getInventionOptionModel(1)->value, 1.0f);
    EXPECT_TRUE(log.contains("repeats key"));
    const auto pool = InventionDataSet::getInventionOptionModelListByPool(1);
    // Option 44 has no row in the option table, so of the two pool rows only option 1 remains. The
    // size is asserted because the next line reads the first element.
    ASSERT_EQ(pool.size(), 1u);
    EXPECT_EQ(pool[0]->id, 1);
    EXPECT_TRUE(log.contains("names option\t44"));
    EXPECT_EQ(InventionDataSet::getInventionOptionChange(2, 1)->cost, 30) << "a later row of a grade and count wins";

    // An empty grade table gives MaxGrade 0; a row that cannot be read keeps the tables.
    load(json::object());
    // The grade row of the load before must not live on in this number.
    EXPECT_EQ(InventionDataSet::MaxGrade, 0);
    load({{"invention_model_list", {catalogueRow(8, 1, "Gear")}}});
    // The id is text where a number is needed, so the reading returns false. Model 8 of the last
    // good load is still found afterwards: a failed reading changes nothing.
    EXPECT_FALSE(InventionDataSet::initModel(
        json{{"invention_model_set", {{"invention_model_list", {{{"id", "eight"}}}}}}}));
    EXPECT_TRUE(InventionDataSet::getInventionModel(8));
}

// Reading through InventionDataSet::setInvention stores the record, sets its bookmark and makes
// its stat source available; setInventionData on a bare record does none of these three.
TEST_F(InventionDataSetTest, AnInventionsOwnReadingTakesTheBookmarkAndTheStatSource) {
    load({{"invention_model_list", {catalogueRow(1, 2, "Gear")}}});
    struct Case {
        json bookmark;
        B read;
    };
    // Values outside the range of the enum, here 6 and -1, fall back to None and the record is
    // still accepted. The null case stands for a row without the key.
    for (const Case& c : {Case{0, B::None}, Case{1, B::Patch}, Case{3, B::Cheat}, Case{5, B::ForceFight},
                          Case{6, B::None}, Case{-1, B::None}, Case{nullptr, B::None}}) {
        json j = ownedRow(5, 1);
        // The key is removed rather than sent as null, so this case tests an absent bookmark.
        if (c.bookmark.is_null()) j.erase("bookmark");
        else j["bookmark"] = c.bookmark;
        ASSERT_TRUE(InventionDataSet::setInvention(j));
        EXPECT_EQ(InventionDataSet::getInvention(5)->bookmark, c.read) << c.bookmark.dump();
    }
    EXPECT_TRUE(StatManager::inDeckInventionStatData(5)) << "the reading rebuilt its source";

    // The plain reading takes the fields only.
    Invention other;
    // The row carries bookmark 2 and the logged-in player's id, so neither a missing value nor a
    // foreign player explains the None and the absent source below; the plain reading does.
    json j = ownedRow(6, 1);
    j["bookmark"] = 2;
    j["player_id"] = 1001;
    other.setInventionData(j);
    EXPECT_EQ(other.id, 6);
    EXPECT_EQ(other.bookmark, B::None);
    EXPECT_FALSE(StatManager::inDeckInventionStatData(6));
}

// An invention's source is made when read, of what its record held at its last update: a change of the
// record without an update shows in neither a source not made yet nor one made already.
TEST_F(InventionDataSetTest, AnInventionsSourceHoldsWhatItsRecordHeldAtItsUpdate) {
    // The base effect: 5 percent of damage for its wearer, 1.5 more a reinforcement; option 4: 3 percent
    // of health for all.
    load({{"invention_model_list", {catalogueRow(1, 2, "Gear")}},
          {"invention_option_model_list", {{{"id", 4}, {"target", "All"}, {"stat", "Inc Health"}, {"value", 3}}}}});
    // The record is shared: the test goes on changing it in place after the update, and the source
    // must point at this same object.
    auto item = std::make_shared<Invention>();
    item->setInventionData(ownedRow(5, 1, "Mars"));
    // At the first update the damage is 5 + 2 * 1.5 = 8 percent, a factor of 1.08, and option 4
    // adds 3 percent of health, a factor of 1.03.
    item->inven_reinforcement = 2;
    item->option1 = 4;
    // No source is asked for between this update and the first change below, so step one shows
    // that a source made late still uses the values of the update.
    StatManager::updateInvention(item);
    struct Step {
        int reinforcement;
        const char* guardian;
        int option1;
        bool update;
        const char* bucket;  // the wearer's bucket the source holds
        double damage;
        double health;  // -1: none
    };
    // Steps one and three change the record without an update and must show the old numbers. Step
    // two updates at reinforcement 4: 5 + 4 * 1.5 = 11 percent under Thorn, and no health since
    // option1 is 0. Step four updates at reinforcement 0: 5 percent under Mars, with the 3 percent
    // of health back.
    const Step steps[] = {{4, "Thorn", 0, false, "Mars", 1.08, 1.03},
                          {4, "Thorn", 0, true, "Thorn", 1.11, -1.0},
                          {0, "Mars", 4, false, "Thorn", 1.11, -1.0},
                          {0, "Mars", 4, true, "Mars", 1.05, 1.03}};
    for (const Step& step : steps) {
        SCOPED_TRACE(std::string(step.guardian) + " " + std::to_string(step.reinforcement));
        item->inven_reinforcement = step.reinforcement;
        item->guardian = step.guardian;
        item->option1 = step.option1;
        // The update has to follow the three assignments, since it takes the values the record
        // holds at that moment.
        if (step.update) StatManager::updateInvention(item);
        const auto source = StatManager::inDeckInventionStatData(5);
        ASSERT_TRUE(source);
        // The source refers to the live record even where its numbers are older than the record's
        // fields.
        EXPECT_EQ(source->invention, item);
        // Exactly one bucket may exist: when the guardian changes, the former wearer's bucket has
        // to go, or both would get the damage.
        ASSERT_EQ(source->obj_stat_enum_dict.size(), 1u);
        EXPECT_EQ(source->obj_stat_enum_dict.begin()->first, step.bucket);
        const BigDouble* damage = source->obj_stat_enum_dict.begin()->second.find(Stat::inc_damage);
        ASSERT_TRUE(damage);
        EXPECT_NEAR(static_cast<double>(*damage), step.damage, 1e-6);
        // An option with target "All" goes into the dictionary for all, while the base effect with
        // target "Me" stands under the wearer's name. An absent stat is a null pointer, turned
        // into -1 for the comparison.
        const BigDouble* health = source->all_stat_enum_dict.find(Stat::inc_health);
        EXPECT_NEAR(health ? static_cast<double>(*health) : -1.0, step.health, 1e-6);
        const auto dict = StatManager::inDeckInventionStatDataDict();
        ASSERT_EQ(dict.size(), 1u);
        EXPECT_EQ(*dict.find("5"), source) << "the dictionary holds the same source";
    }
    // Another player's record adds none.
    auto other = std::make_shared<Invention>();
    other->setInventionData(ownedRow(6, 1, "Mars"));
    // Set after the reading, because ownedRow gives the logged-in player's id. The update itself
    // is accepted, but no source comes of it.
    other->player_id = 2002;
    StatManager::updateInvention(other);
    EXPECT_FALSE(StatManager::inDeckInventionStatData(6));
}

// The sources keep the order of each id's first update, whatever order the ids come in; an id updated
// again keeps its place and takes its latest record.
TEST_F(InventionDataSetTest, TheSourcesKeepTheOrderOfFirstUpdateAndTheLatestRecord) {
    load({{"invention_model_list", {catalogueRow(1, 2, "Gear")}}});
    std::map<int64_t, std::shared_ptr<Invention>> latest;
    // Makes a new record on each call, so an id updated twice has two different objects and the
    // pointer check below can tell the latest from the first.
    auto update = [&latest](int64_t id) {
        auto item = std::make_shared<Invention>();
        item->setInventionData(ownedRow(id, 1, "Mars"));
        StatManager::updateInvention(item);
        latest[id] = item;
    };
    auto keys = [] {
        std::vector<std::string> out;
        for (const auto& [key, source] : StatManager::inDeckInventionStatDataDict()) out.push_back(key);
        return out;
    };
    // Traced: 5, 9 and 7 enter, the second 9 keeps its place, 12 enters, the second 5 stays first,
    // 3 enters, the second 12 stays fourth. The result 5, 9, 7, 12, 3 is sorted neither by number
    // nor by text.
    for (const int64_t id : {5, 9, 7, 9, 12, 5, 3, 12}) update(id);
    EXPECT_EQ(keys(), (std::vector<std::string>{"5", "9", "7", "12", "3"}));
    for (const auto& [id, item] : latest) {
        const auto source = StatManager::inDeckInventionStatData(id);
        ASSERT_TRUE(source) << id;
        EXPECT_EQ(source->invention, item) << id;
    }
    // Emptied, the sources take any id first again.
    StatManager::reset();
    // After the reset, 4 comes before 2 by order of update, and 12 from the earlier round is gone.
    update(4);
    update(2);
    update(4);
    EXPECT_EQ(keys(), (std::vector<std::string>{"4", "2"}));
    EXPECT_FALSE(StatManager::inDeckInventionStatData(12));
}

// Covers a record's own answers: whether it is worn, its level, its effect and the option rows its
// ids lead to.
TEST_F(InventionDataSetTest, WornLevelEffectAndOptionRows) {
    load({{"invention_model_list", {catalogueRow(1, 2, "Gear")}},
          {"invention_option_model_list", {{{"id", 4}, {"target", "All"}, {"value", 3}, {"option_key", 2}}}}});
    struct Worn {
        const char* guardian;
        bool worn;
    };
    // The comparison with "None" is exact in case, so "none" counts as the name of a wearer. An
    // empty guardian and "None" both mean not worn.
    for (const Worn& w : {Worn{"", false}, Worn{"None", false}, Worn{"none", true}, Worn{"Sasquatch", true}}) {
        Invention i;
        i.guardian = w.guardian;
        EXPECT_EQ(i.isEquipped(), w.worn) << w.guardian;
    }
    Invention i;
    // The three option slots cover the three outcomes: 0 for no option, 4 with a row in the table,
    // 9 without one. The missing changed_option2 behaves like 0.
    i.setInventionData(json{{"id", 1}, {"model_id", 1}, {"option1", 0}, {"option2", 4}, {"option3", 9},
                        {"changed_option1", 4}, {"inven_reinforcement", 3}});
    // The level is one above the reinforcement, so 3 gives 4. The effect counts the reinforcement
    // itself: 5 + 3 * 1.5 = 9.5.
    EXPECT_EQ(i.level(), 4);
    EXPECT_EQ(i.getInventionEffectValue(), 9.5f);
    i.inven_reinforcement = 2;
    // With reinforcement 2 the value is 5 + 2 * 1.5 = 8, written without decimals.
    EXPECT_EQ(i.getInventionEffectValueStr(), "self +8");
    // The text of the model knows no reinforcement and shows the base value 5.
    EXPECT_EQ(InventionDataSet::getInventionModel(1)->getOption(), "self +5");
    EXPECT_FALSE(i.getOptionModel1());
    ASSERT_TRUE(i.getOptionModel2());
    EXPECT_EQ(i.getOptionModel2()->id, 4);
    EXPECT_FALSE(i.getOptionModel3()) << "an id without a row";
    ASSERT_TRUE(i.getChangeOptionModel1());
    EXPECT_FALSE(i.getChangeOptionModel2());
    EXPECT_EQ(i.getOptionModel2()->getOptionStr(), "everyone +3");
    // A default record leads to no model, and the effect must answer with an empty text and 0
    // instead of reading through a null model.
    Invention none;
    EXPECT_EQ(none.getInventionEffectValueStr(), "");
    EXPECT_EQ(none.getInventionEffectValue(), 0.0f);
}

// The option key picks the outer colour, and keys 0 and 15 give the same one here. Values lose
// needless decimals and gain a thousands comma: 3, 2.5 and 1,250. An unknown target leaves its
// part of the line empty but keeps the rest.
TEST_F(InventionDataSetTest, OptionLinesTakeTheirKeysColourAndGroupName) {
    struct Case {
        const char* target;
        float value;
        int key;
        const char* line;
    };
    for (const Case& c : {
             Case{"All", 3, 1, "<color=#FF4A4A>everyone +<color=#FFED20>3</color></color>"},
             Case{"Patch", 2.5f, 6, "<color=#ffffff>group +<color=#FFED20>2.5</color></color>"},
             Case{"Cheat", 1250, 14, "<color=#AB8672>group +<color=#FFED20>1,250</color></color>"},
             Case{"Me", 1, 15, "<color=#00000F>self +<color=#FFED20>1</color></color>"},
             Case{"Nobody", 1, 0, "<color=#00000F> +<color=#FFED20>1</color></color>"},
         }) {
        // The option is filled by hand and in no table, so the line depends on its own fields and
        // the locale texts alone.
        InventionOptionModel o;
        o.target = c.target;
        o.value = c.value;
        o.option_key = c.key;
        EXPECT_EQ(o.getOptionListStr(), c.line) << c.target << " " << c.key;
    }
}

// Lines follow the order of the pool rows, 3, 1, 2, not of the option ids. Option 3 gives the self
// line, option 1 the everyone line, and option 2 repeats that line and is dropped.
TEST_F(InventionDataSetTest, TheChangeOptionListKeepsTheFirstOfEqualLines) {
    load({{"invention_model_list", {catalogueRow(1, 2, "Gear", 3), catalogueRow(2, 2, "Gear", 0)}},
          {"invention_option_model_list",
           {{{"id", 1}, {"target", "All"}, {"value", 3}, {"option_key", 1}},
            {{"id", 2}, {"target", "All"}, {"value", 3}, {"option_key", 1}},
            {{"id", 3}, {"target", "Me"}, {"value", 4}, {"option_key", 2}}}},
          {"invention_option_pool_model_list",
           {{{"pool_id", 3}, {"option_id", 3}}, {{"pool_id", 3}, {"option_id", 1}}, {{"pool_id", 3}, {"option_id", 2}}}}});
    EXPECT_EQ(InventionDataSet::getInventionModel(1)->getChangeOptionListStr(),
              (std::vector<std::string>{"<color=#45DB25>self +<color=#FFED20>4</color></color>",
                                        "<color=#FF4A4A>everyone +<color=#FFED20>3</color></color>"}));
    // Model 2 has pool 0, for which there are no pool rows, so the list is empty.
    EXPECT_TRUE(InventionDataSet::getInventionModel(2)->getChangeOptionListStr().empty());
}

// The sort goes by grade downwards, then type, then model id upwards, and keeps the input order of
// equal records.
TEST_F(InventionDataSetTest, ListsSortByGradeTypeAndModelAndLeaveOutWornAndSixStars) {
    // The types "Gear", "gear" and "Lens" rule out a plain byte comparison, in which the capital L
    // would come before the small g. Model 2 has a smaller id than 3 and 6 yet sorts after them,
    // as type is compared before id.
    load({{"invention_model_list",
           {catalogueRow(1, 5, "Lens"), catalogueRow(2, 5, "gear"), catalogueRow(3, 5, "Gear"), catalogueRow(4, 7, "Coil"), catalogueRow(5, 6, "Coil"),
            catalogueRow(6, 5, "Gear")}}});
    // Record 16 is worn and must be missing from both filtered lists. Record 13 has the guardian
    // "None" and must stay.
    InventionDataSet::setInventionList(json::array({ownedRow(10, 1), ownedRow(11, 6), ownedRow(12, 3),
                                                    ownedRow(13, 4, "None"), ownedRow(14, 5),
                                                    ownedRow(15, 3), ownedRow(16, 2, "Mars"), ownedRow(17, 2)}));
    // Grade 7, then grade 6, then grade 5 by type (Gear before gear, both before Lens) and model id;
    // 12 and 15 are equal in all keys and keep their order.
    EXPECT_EQ(ids(InventionDataSet::getNotEquipInventionList()), (std::vector<int64_t>{13, 14, 12, 15, 11, 17, 10}));
    // Compared with the list above, only 14 is missing, whose model has grade 6. Record 13 of
    // grade 7 stays, so the filter takes out grade 6 itself and not the highest grade present.
    EXPECT_EQ(ids(InventionDataSet::getNotEquipNMaxGradeInventionList(InventionDataSet::getInventionList())),
              (std::vector<int64_t>{13, 12, 15, 11, 17, 10}));
    auto list = InventionDataSet::getInventionList();
    // Reversing turns the ties around: 15 now stands before 12 and 17 before 16, and a stable sort
    // must leave them so. The worn 16 is still in the result because sorting filters nothing.
    std::reverse(list.begin(), list.end());
    InventionDataSet::sortInventionList(list);
    EXPECT_EQ(ids(list), (std::vector<int64_t>{13, 14, 15, 12, 11, 17, 16, 10})) << "input order kept on ties";
}

// A login replaces records and resources alike, while a grant adds to the list and leaves alone
// what it does not name.
TEST_F(InventionDataSetTest, TheLoginFillReplacesInventionsAndResourcesAndARewardWithoutTheRecordKeepsIt) {
    // The tables come first because the capacity checked below is worked out from the constants
    // row, whose base is 50.
    InventionDataSet::initModel(sampleServerFile("model/tables/invention.json"));
    const json game = sampleServerFile("auth/Login.json")["login_data"]["game_data"];
    InventionDataSet::setInventionData(game["invention_data"]);
    EXPECT_EQ(InventionDataSet::getInventionListCount(), 40);
    // This id is 2^53 + 1, which a double cannot hold; read through one it would become
    // 9007199254740992 and the lookup would fail.
    ASSERT_TRUE(InventionDataSet::getInvention(9007199254740993LL)) << "an id above 2^53 stays exact";
    EXPECT_EQ(InventionDataSet::getInvention(9007199254740993LL)->bookmark, B::Stage);
    // Kept as a pointer so that the check after the grant can show that the very same object is
    // still there, not an equal copy.
    auto p = InventionDataSet::getPlayerInvention();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->material, 5000);
    EXPECT_EQ(p->shard, 300);
    EXPECT_EQ(static_cast<double>(p->invention_fragment), 1250.0);
    EXPECT_EQ(p->currentInventory(), 60);
    EXPECT_FALSE(p->isFilledInvention());

    // A grant without "player_invention" keeps the record; its invention list adds.
    RewardResult::setdata(json{{"invention_list", json::array({ownedRow(99, 1)})}});
    EXPECT_EQ(InventionDataSet::getPlayerInvention(), p);
    EXPECT_EQ(InventionDataSet::getInventionListCount(), 41);

    // A second login empties what the first left.
    InventionDataSet::setInventionData(json{{"invention_list", json::array({ownedRow(7, 1)})}});
    EXPECT_EQ(ids(InventionDataSet::getInventionList()), (std::vector<int64_t>{7}));
    // Unlike the grant above, a login without "player_invention" removes the record.
    EXPECT_FALSE(InventionDataSet::getPlayerInvention());
}

// Of an id a login's or a grant's list repeats, the first record is kept with its stat source
// (logged); an unreadable first record leaves the place to the next one of its id.
TEST_F(InventionDataSetTest, ARepeatedIdOfAListKeepsTheFirstRecord) {
    // Rows of the same id differ in guardian and reinforcement, which makes it visible whose row
    // was kept.
    auto worn = [](int64_t id, const char* guardian, int reinforcement) {
        json row = ownedRow(id, 1, guardian);
        row["inven_reinforcement"] = reinforcement;
        return row;
    };
    // In the unreadable case the first row has text as its model_id and is skipped. It does not
    // claim id 5, so the next row is taken and no repeat is logged.
    const struct Case {
        const char* what;
        json list;
        std::vector<std::pair<int64_t, std::string>> kept;  // id and guardian, by id
        bool logged;
    } cases[] = {
        {"twice in a row", json::array({worn(5, "Mars", 1), worn(5, "Thorn", 9)}), {{5, "Mars"}}, true},
        {"apart", json::array({worn(5, "Mars", 1), worn(6, "Gale", 0), worn(5, "Thorn", 9)}),
         {{5, "Mars"}, {6, "Gale"}}, true},
        {"an unreadable first", json::array({json{{"id", 5}, {"model_id", "x"}}, worn(5, "Thorn", 9)}),
         {{5, "Thorn"}}, false},
        {"no repeat", json::array({worn(5, "Mars", 1), worn(6, "Gale", 0)}), {{5, "Mars"}, {6, "Gale"}}, false},
    };
    for (const auto& c : cases) {
        for (const bool login : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (login ? " (login)" : " (grant)"));
            // A grant adds to what is already held, so records left by the round before would
            // spoil the comparison. The reset is followed by SetUp and a fresh load to fill the
            // texts, the player and the tables again.
            platform::resetAll();
            SetUp();
            load({{"invention_model_list", {catalogueRow(1, 2, "Gear")}}});
            // Created anew in each round, so a repeat logged by an earlier case cannot satisfy or
            // break the check below.
            platform::LogCapture log;
            if (login)
                InventionDataSet::setInventionData(json{{"invention_list", c.list}});
            else
                RewardResult::setdata(json{{"invention_list", c.list}});
            std::vector<std::pair<int64_t, std::string>> kept;
            for (const auto& i : InventionDataSet::getInventionList()) {
                kept.emplace_back(i->id, i->guardian);
                const auto source = StatManager::inDeckInventionStatData(i->id);
                ASSERT_TRUE(source);
                EXPECT_EQ(source->invention, i) << "the stat source is the kept record's";
            }
            EXPECT_EQ(kept, c.kept);
            EXPECT_EQ(log.contains("invention list repeats id\t5"), c.logged);
        }
    }
}

// A list's records take their id and bookmark wherever the keys stand, the last of a repeated key,
// read in place and as a tree alike; a repeated id keeps its first record, bookmark included.
TEST_F(InventionDataSetTest, AListsRecordsTakeTheirIdAndBookmarkWhereverTheKeysStand) {
    // Id 4 has bookmark 1 and then 4, and the last one counts. The row with ids 6 and 7 becomes 7,
    // so no record 6 exists. Bookmark 9 is out of range and reads as None. The second row of id 1
    // is dropped whole, so its bookmark 5 must not reach the kept record.
    const std::string list = R"({"invention_list": [
        {"id": 1, "player_id": 1001, "model_id": 1, "guardian": "Mars", "bookmark": 2},
        {"bookmark": 3, "model_id": 1, "id": 2, "player_id": 1001, "guardian": ""},
        {"player_id": 1001, "id": 3, "model_id": 1},
        {"id": 4, "bookmark": 1, "player_id": 1001, "model_id": 1, "bookmark": 4},
        {"id": 5, "player_id": 1001, "model_id": 1, "bookmark": 9},
        {"id": 1, "player_id": 1001, "model_id": 1, "guardian": "Thorn", "bookmark": 5},
        {"id": 6, "id": 7, "player_id": 1001, "model_id": 1, "bookmark": 1},
        {"model_id": 1, "guardian": "Gale", "player_id": 1001, "bookmark": 5, "id": 8}]})";
    const std::vector<std::tuple<int64_t, std::string, B>> expected = {
        {1, "Mars", B::Publi}, {2, "", B::Cheat}, {3, "", B::None},       {4, "", B::Stage},
        {5, "", B::None},      {7, "", B::Patch}, {8, "Gale", B::ForceFight}};
    // The list is read once from the parsed Document and once from a json tree. Both overloads
    // have to give the same records, sources and log lines.
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "in place" : "tree");
        platform::resetAll();
        SetUp();
        load({{"invention_model_list", {catalogueRow(1, 2, "Gear")}}});
        const platform::json::Document doc(list);
        ASSERT_TRUE(doc.ok());
        const json tree = json::parse(list);
        platform::LogCapture log;
        if (inPlace)
            InventionDataSet::setInventionData(doc.root());
        else
            InventionDataSet::setInventionData(tree);
        std::vector<std::tuple<int64_t, std::string, B>> kept;
        for (const auto& i : InventionDataSet::getInventionList()) {
            kept.emplace_back(i->id, i->guardian, i->bookmark);
            EXPECT_TRUE(StatManager::inDeckInventionStatData(i->id)) << i->id;
        }
        EXPECT_EQ(kept, expected);
        EXPECT_TRUE(log.contains("invention list repeats id\t1"));
        EXPECT_TRUE(log.contains("read as none"));
    }
}

// A grant's list over inventions already held replaces a held record of its id by its first record of
// that id; ids in any order are kept in id order and found, and a repeat out of order is still one.
TEST_F(InventionDataSetTest, AGrantOverHeldInventionsReplacesThemByItsFirstRecordOfAnId) {
    load({{"invention_model_list", {catalogueRow(1, 2, "Gear")}}});
    auto worn = [](int64_t id, const char* guardian) { return ownedRow(id, 1, guardian); };
    {
        // The inner block ends this capture before the next one starts, so the login's repeat of
        // id 5 cannot pass for the grant's.
        platform::LogCapture log;
        InventionDataSet::setInventionData(json{
            {"invention_list", json::array({worn(7, "Mars"), worn(5, "Gale"), worn(6, "Thorn"), worn(5, "Wolf")})}});
        EXPECT_TRUE(log.contains("invention list repeats id\t5")) << "a repeat of an id out of order";
    }
    // The ids arrived as 7, 5, 6, 5 and are kept in id order. Since the repeat does not follow its
    // first row directly, comparing neighbours alone would miss it.
    EXPECT_EQ(ids(InventionDataSet::getInventionList()), (std::vector<int64_t>{5, 6, 7}));
    ASSERT_TRUE(InventionDataSet::getInvention(5));
    EXPECT_EQ(InventionDataSet::getInvention(5)->guardian, "Gale");

    platform::LogCapture log;
    // Rook replaces the held Gale, Wren and Pike are new, and Lark is dropped as the second 5 of
    // this list. Records 6 and 7 are not named and stay as they were.
    RewardResult::setdata(json{{"invention_list", json::array({worn(5, "Rook"), worn(9, "Wren"), worn(4, "Pike"),
                                                               worn(5, "Lark")})}});
    std::vector<std::pair<int64_t, std::string>> kept;
    for (const auto& i : InventionDataSet::getInventionList()) {
        kept.emplace_back(i->id, i->guardian);
        const auto source = StatManager::inDeckInventionStatData(i->id);
        ASSERT_TRUE(source) << i->id;
        EXPECT_EQ(source->invention, i) << "the stat source is the kept record's";
    }
    EXPECT_EQ(kept, (std::vector<std::pair<int64_t, std::string>>{
                        {4, "Pike"}, {5, "Rook"}, {6, "Thorn"}, {7, "Mars"}, {9, "Wren"}}));
    EXPECT_TRUE(log.contains("invention list repeats id\t5"));
    // Id 9 stands once in the list, so the log must not name it.
    EXPECT_FALSE(log.contains("invention list repeats id\t9"));
}

// The capacity is summed wide and stays within int, whatever the counts.
TEST_F(InventionDataSetTest, TheCapacityOfAnyCountsStaysWithinInt) {
    struct Case {
        int base, perExpand, expand;
        int capacity;
    };
    // The capacity is base + perExpand * expand, cut off at the limits of int. 100 + 10 *
    // 2147483647 is 21474836570 and gives 2147483647. The largest case is about 4.6e18, which
    // still fits in 64 bits. A negative result within range is kept: 0 - 3 * 5 = -15.
    for (const Case& c :
         {Case{100, 10, 2, 120}, Case{100, 10, 2147483647, 2147483647},
          Case{2147483647, 2147483647, 2147483647, 2147483647}, Case{2147483647, 1, 1, 2147483647},
          Case{-2147483647 - 1, 10, -2147483647, -2147483647 - 1}, Case{0, -3, 5, -15}}) {
        SCOPED_TRACE(c.expand);
        // Base and step come from the constants row and the number of expansions from the player's
        // record, so the tables are loaded anew for each case.
        load({{"invention_const_model", {{"inventory_base", c.base}, {"inventory_per_expand", c.perExpand}}},
              {"invention_model_list", {catalogueRow(1, 2, "Gear")}}});
        PlayerInvention p;
        p.inventory_expand = c.expand;
        EXPECT_EQ(p.currentInventory(), c.capacity);
    }
}

TEST_F(InventionDataSetTest, TheInventoryFillsAtItsCapacity) {
    load({{"invention_const_model", {{"inventory_base", 100}, {"inventory_per_expand", 10}}},
          {"invention_model_list", {catalogueRow(1, 2, "Gear")}}});
    PlayerInvention p;
    // The fragment amount arrives as text in exponent form; "2.5E1" is 25. Two expansions give a
    // capacity of 100 + 2 * 10 = 120.
    p.setdata(json{{"material", 3}, {"invention_fragment", "2.5E1"}, {"inventory_expand", 2}});
    EXPECT_EQ(p.currentInventory(), 120);
    // Each id is different because a repeated id would replace its record and not raise the count.
    // 119 records are one short of the capacity.
    for (int i = 1; i <= 119; ++i) InventionDataSet::setInvention(ownedRow(i, 1));
    EXPECT_FALSE(p.isFilledInvention());
    // The 120th record reaches the capacity exactly, and that already counts as full.
    InventionDataSet::setInvention(ownedRow(120, 1, "Mars"));
    EXPECT_TRUE(p.isFilledInvention()) << "worn ones count";
    platform::LogCapture log;
    // Unreadable text is logged and leaves the earlier 25 in place rather than setting the amount
    // to 0.
    p.setdata(json{{"invention_fragment", "lots"}});
    EXPECT_EQ(static_cast<double>(p.invention_fragment), 25.0);
    EXPECT_TRUE(log.contains("unreadable invention_fragment"));
}

}  // namespace
}  // namespace game
