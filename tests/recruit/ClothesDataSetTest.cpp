// The clothes tables, looks and player state: the sample table set of the local server, the Parts'
// edge cases on small rows, the draw and composition replies, the login data and the stats they feed.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "guardians/data/GuardianDataSet.h"
#include "player/PlayerStamp.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/HeroDataSet.h"
#include "shell/locale/Locale.h"
#include "stats/StatManager.h"
#include "support/SampleTables.h"

namespace game {
namespace {

using nlohmann::json;
using DS = GuardianClothesDataSet;

// Loads the local server's sample files and checks the static clothes data set, the looks made
// from it and the stats that follow from it. SetUp fills the player, the guardians and the tables
// but leaves the owned clothes out: loginClothes applies the sample's list, and own applies a
// single record through the same list reader. Several tests replace the tables with a few rows of
// their own, so that a value can be worked out by hand. This reader reports a missing file as a
// failure and returns an empty object, which the clothes tables' initModel refuses.
json clothesDataSetFile(const std::string& path) {
    auto text = server::readFile(server::GameServer::defaultDataDir() + "/" + path);
    EXPECT_TRUE(text) << path;
    return text ? json::parse(*text) : json::object();
}

// A null list gives an empty result, so the difference between no list and an empty one has to be
// checked on the pointer itself.
std::vector<int> idsOf(const DS::ModelList* list) {
    std::vector<int> out;
    if (list)
        for (auto& m : *list) out.push_back(m->id);
    return out;
}

// Joins skin name and lock state, so one comparison covers the order of the looks and which of
// them are open.
std::vector<std::string> skinsOf(const std::vector<ClothesInfo>& looks) {
    std::vector<std::string> out;
    for (auto& l : looks) out.push_back(l.skeletonSkinName + (l.isUnlock ? "" : "(locked)"));
    return out;
}

class ClothesDataSetTest : public testing::Test {
  protected:
    void SetUp() override {
        // The records used in these tests carry the same player id, 1001.
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}});
        ASSERT_TRUE(GuardianDataSet::initModel(clothesDataSetFile("model/tables/guardian.json")));
        ASSERT_TRUE(DS::initModel(clothesDataSetFile("model/tables/guardian_clothes.json")));
        login = clothesDataSetFile("auth/Login.json")["login_data"]["game_data"];
        // The guardians are needed because the looks depend on their grade, their rank and the
        // clothes they wear.
        GuardianDataSet::setGuardianData(login["guardian_data"], false);
    }
    // Kept out of SetUp so that a test can start with no owned clothes.
    void loginClothes() { DS::setLoginData(login["guardian_clothes_data"]); }
    // Goes through the list reader with its checks, so a record outside the tables is refused and
    // the held one stays. An accepted record replaces the one with the same id.
    static void own(int id, int count, int transcendence) {
        const json list = json::array({{{"player_id", 1001}, {"clothes_id", id}, {"count", count},
                                        {"transcendence", transcendence}}});
        DS::setGuardianClothesDic(&list);
    }
    json login;
};

TEST_F(ClothesDataSetTest, TheSampleSetFillsEveryTableInItsOrder) {
    EXPECT_EQ(DS::_clothesModelDic.size(), 12u);
    EXPECT_EQ(DS::maxGrade, 5);
    EXPECT_EQ(idsOf(DS::getGuardianTypeClothesList("Sasquatch")), (std::vector<int>{101, 102, 103}));
    // An unknown guardian type gives null and not an empty list.
    EXPECT_EQ(DS::getGuardianTypeClothesList("Goblet"), nullptr);
    // Highest grade first, equal grades in table order.
    EXPECT_EQ(idsOf(DS::getCollectionClothesList(1)), (std::vector<int>{101, 103, 202}));
    EXPECT_EQ(idsOf(DS::getCollectionClothesList(2)), (std::vector<int>{301, 201, 102, 302, 401}));
    // Here 201 is of grade 4, 102 of grade 3 and 101 of grade 2, and the last two, 103 and 202,
    // share grade 1 and keep their table order.
    EXPECT_EQ(idsOf(DS::getCollectionClothesList(3)), (std::vector<int>{201, 102, 101, 203, 103, 202}));
    EXPECT_EQ(DS::getCollectionKeys(), (std::vector<int>{1, 2, 3}));
    ASSERT_TRUE(DS::getCollectionOption(1));
    EXPECT_EQ(DS::getCollectionOption(1)->optionType, Stat::flask_increase);
    // A collection may have clothes but no bonus row; callers get null for its bonus.
    EXPECT_EQ(DS::getCollectionOption(3), nullptr);
    EXPECT_EQ(DS::getComposeNeedCount(1), 4);
    // A maximum of 0 means that clothes of grade 1 cannot transcend at all.
    EXPECT_EQ(DS::getClothesCostValueModel(1)->max_transcendence, 0);
    EXPECT_EQ(DS::getClothesCostValueModel(3)->purchase_cost, BigDouble(1.0, 6));
    ASSERT_TRUE(DS::getGuardianClothesTranscendenceModel(3, 2));
    EXPECT_EQ(DS::getGuardianClothesTranscendenceModel(3, 2)->slot_one_material_count, 2);
    // Grade 3 transcends up to 5, so level 6 has no row; the next line asks for a grade that does
    // not exist.
    EXPECT_EQ(DS::getGuardianClothesTranscendenceModel(3, 6), nullptr);
    EXPECT_EQ(DS::getGuardianClothesTranscendenceModel(9, 1), nullptr);
}

TEST_F(ClothesDataSetTest, AReloadReplacesTheGroupedTablesInsteadOfDoublingThem) {
    // SetUp has already loaded this set once. If the grouped lists were not replaced, Sasquatch
    // would show 101, 102 and 103 twice.
    ASSERT_TRUE(DS::initModel(clothesDataSetFile("model/tables/guardian_clothes.json")));
    EXPECT_EQ(idsOf(DS::getGuardianTypeClothesList("Sasquatch")), (std::vector<int>{101, 102, 103}));
    EXPECT_EQ(DS::getTotalCollectionClothesCount(1), 3);
    EXPECT_EQ(DS::getCollectionKeys(), (std::vector<int>{1, 2, 3}));
    // A set without its object keeps the tables.
    EXPECT_FALSE(DS::initModel(json::object()));
    EXPECT_EQ(DS::_clothesModelDic.size(), 12u);
}

TEST_F(ClothesDataSetTest, RowsWithoutAnOptionTypeOrEventIdsAreLoggedAndReadAsTheDefaults) {
    // The capture has to exist before the tables are read, because the rows are logged while they
    // load.
    platform::LogCapture log;
    const json set = {{"guardian_clothes_model_set",
                       {{"guardian_clothes_grade_model_list",
                         {{{"grade", 1}, {"option_value", 2}}, {{"grade", 2}, {"option_type", "INC_HEALTH"}},
                          {{"grade", 3}, {"option_type", "no_such_stat"}}}}}}};
    ASSERT_TRUE(DS::initModel(set));
    EXPECT_EQ(DS::getClothesGradeModel(1)->optionType, Stat::attack);
    EXPECT_EQ(DS::getClothesGradeModel(2)->optionType, Stat::inc_health) << "any case";
    // An unknown stat name falls back to the same default as a missing one.
    EXPECT_EQ(DS::getClothesGradeModel(3)->optionType, Stat::attack);
    EXPECT_TRUE(log.contains("row without option_type"));

    const json events = json::array({{{"event_id", 4}, {"clothes_id1", 11}, {"clothes_id2", 12}}});
    DS::setGachaEventList(&events);
    ASSERT_EQ(DS::gachaEventList.size(), 1u);
    // The ids that are missing from the row, the third to the sixth, are read as 0.
    EXPECT_EQ(DS::gachaEventList[0]->clothes_id, (std::array<int32_t, 6>{11, 12, 0, 0, 0, 0}));
    EXPECT_TRUE(log.contains("draw event without\tclothes_id3"));
    // The lookup returns the very record of the list and not a copy.
    EXPECT_EQ(DS::getGachaEventView(4), DS::gachaEventList[0]);
    EXPECT_EQ(DS::getGachaEventView(5), nullptr);
    // A null list empties the events instead of keeping the old ones.
    DS::setGachaEventList(nullptr);
    EXPECT_TRUE(DS::gachaEventList.empty());
}

TEST_F(ClothesDataSetTest, GradeOptionsAndEffectValues) {
    // The Part's case: grade 2 at transcendence 3, effect 2 per level, grade-1 option 5 gives 11.
    const json set = {{"guardian_clothes_model_set",
                       {{"guardian_clothes_model_list",
                         {{{"id", 7}, {"guardian_type", "Mars"}, {"grade", 2}}, {{"id", 8}, {"guardian_type", "Mars"}, {"grade", 5}},
                          {{"id", 9}, {"guardian_type", "Mars"}, {"grade", 1}}}},
                        {"guardian_clothes_grade_model_list",
                         {{{"grade", 1}, {"option_type", "inc_damage"}, {"option_value", 5}},
                          {{"grade", 2}, {"option_type", "inc_health"}, {"option_value", 1.5}},
                          {{"grade", 3}, {"option_type", "inc_damage"}, {"option_value", 1}},
                          {{"grade", 4}, {"option_type", "inc_damage"}, {"option_value", 1}},
                          {{"grade", 5}, {"option_type", "inc_dragon_gem"}, {"option_value", 1}}}},
                        {"guardian_clothes_cost_value_model_list",
                         {{{"clothes_grade", 2}, {"max_transcendence", 5}, {"transcendence_effect", 2}}}}}}};
    // This set replaces the sample tables, so only clothes 7, 8 and 9 exist from here on.
    ASSERT_TRUE(DS::initModel(set));
    struct Case {
        int grade;
        size_t options;
    };
    // Clothes have the option of their own grade and of every grade below it, so grade 5 gives
    // five options and grade 0 none.
    for (auto c : {Case{1, 1}, Case{2, 2}, Case{5, 5}, Case{0, 0}})
        EXPECT_EQ(DS::getClothesGradeModelList(c.grade).size(), c.options) << c.grade;
    own(7, 1, 3);
    auto owned = DS::getGuardianClothes(7);
    ASSERT_TRUE(owned);
    // The option's value plus level times effect: 5 + 3 x 2 = 11. The effect comes from the grade
    // of the clothes, 2, and not from the grade of the option, 1.
    EXPECT_EQ(owned->getEffectValue(*DS::getClothesGradeModel(1)), BigDouble(11.0));
    // 1.5 + 3 x 2 = 7.5, which the text below shows rounded as 8%.
    EXPECT_EQ(owned->getEffectValue(*DS::getClothesGradeModel(2)), BigDouble(7.5));
    // The option lines: the owned value, the plain value of a look not owned.
    Locale::codeDict["HUE_AGENCY_EFFECT_TITLE_1"] = "Damage";
    Locale::codeDict["HUE_AGENCY_EFFECT_TITLE_2"] = "Health";
    const auto ownedLook = ClothesInfo::getClothesModelInfo(7);
    // Clothes 8 is not owned, so its line shows the bare option value of 5.
    const auto otherLook = ClothesInfo::getClothesModelInfo(8);
    EXPECT_EQ(DS::getClothesGradeModel(1)->getEffectText(ownedLook), "Damage 11%");
    // Values below a thousand are shown without decimals.
    EXPECT_EQ(DS::getClothesGradeModel(2)->getEffectText(ownedLook), "Health 8%");
    EXPECT_EQ(DS::getClothesGradeModel(1)->getEffectText(otherLook), "Damage 5%");
    EXPECT_EQ(DS::getClothesGradeModel(2)->getEffectTextTitle(), "Health");
}

// The transcendence product is taken wide: at the int range it is a large value, never a wrapped one.
TEST_F(ClothesDataSetTest, TheTranscendenceProductDoesNotOverflow) {
    const json set = {
        {"guardian_clothes_model_set",
         {{"guardian_clothes_model_list", {{{"id", 7}, {"guardian_type", "Mars"}, {"grade", 1}}}},
          {"guardian_clothes_grade_model_list",
           {{{"grade", 1}, {"option_type", "inc_damage"}, {"option_value", 5}}}},
          {"guardian_clothes_cost_value_model_list",
           {{{"clothes_grade", 1}, {"transcendence_effect", 1000000}}}}}}};
    ASSERT_TRUE(DS::initModel(set));
    struct Case {
        int transcendence;
        double value;
    };
    // The first case is 5 + 3 x 1000000 = 3000005. The other two have products of about 2.1e15 in
    // size, far past 32 bits, where the added 5 no longer matters.
    for (const Case& c :
         {Case{3, 3000005.0}, Case{2147483647, 2147483647e6}, Case{-2147483647, -2147483647e6}}) {
        // Writes a fresh record for each case, so no transcendence is left over from the one
        // before.
        own(7, 1, 0);
        const auto owned = DS::getGuardianClothes(7);
        ASSERT_TRUE(owned);
        owned->transcendence = c.transcendence;  // set here: the login's reading bounds it
        const double value = static_cast<double>(owned->getEffectValue(*DS::getClothesGradeModel(1)));
        // The tolerance grows with the value: about 0.3 in the first case, small enough to notice
        // a lost 5.
        EXPECT_NEAR(value, c.value, std::abs(c.value) * 1e-7) << c.transcendence;
    }
}

TEST_F(ClothesDataSetTest, OptionTitlesOfEveryStat) {
    struct Case {
        Stat stat;
        const char* key;
    };
    // Stats without a title of their own, such as attack, give an empty key.
    for (auto c : {Case{Stat::inc_damage, "HUE_AGENCY_EFFECT_TITLE_1"}, Case{Stat::inc_health, "HUE_AGENCY_EFFECT_TITLE_2"},
                   Case{Stat::inc_damage_reduce, "HUE_AGENCY_EFFECT_TITLE_3"},
                   Case{Stat::inc_critical_damage, "HUE_AGENCY_EFFECT_TITLE_4"},
                   Case{Stat::inc_miner_collecting_value, "HUE_AGENCY_EFFECT_TITLE_5"},
                   Case{Stat::inc_dungeon_resource, "HUE_AGENCY_EFFECT_TITLE_6"},
                   Case{Stat::inc_dragon_gem, "HUE_AGENCY_EFFECT_TITLE_7"}, Case{Stat::attack, ""},
                   Case{Stat::flask_increase, ""}})
        EXPECT_EQ(DS::getStatStr(c.stat), c.key) << c.key;
}

TEST_F(ClothesDataSetTest, CollectionsCountOwnedMembersAndCompleteOnlyWhenAllAreOwned) {
    own(101, 1, 0);
    own(103, 1, 0);
    // Two of three owned: not complete, no bonus for any member.
    EXPECT_EQ(DS::getHaveCollectionClothesCount(1), 2);
    EXPECT_EQ(DS::getTotalCollectionClothesCount(1), 3);
    EXPECT_FALSE(DS::getCollectionOption(1)->isActive());
    // 101 and 103 are owned and still get no bonus, because the list holds only bonuses of
    // complete collections.
    for (int id : {101, 103, 202}) EXPECT_TRUE(DS::getCompleteCollectionOptionList(id).empty()) << id;
    own(202, 1, 0);
    EXPECT_TRUE(DS::getCollectionOption(1)->isActive());
    // 202 is also in collection 3, but that one has no bonus row and so adds nothing.
    ASSERT_EQ(DS::getCompleteCollectionOptionList(202).size(), 1u);
    EXPECT_EQ(DS::getCompleteCollectionOptionList(202)[0]->collection_id, 1);
    // 101 is in collections 1 and 3: the first named is 1; a clothes in none gives 0.
    EXPECT_EQ(DS::getClothesCollectionId(101), 1);
    EXPECT_EQ(DS::getClothesCollectionId(302), 2);
    EXPECT_EQ(DS::getClothesCollectionId(403), 0);
    // A bonus of a collection without members is active (0 of 0).
    const json set = {{"guardian_clothes_model_set",
                       {{"guardian_clothes_collection_option_model_list",
                         {{{"collection_id", 9}, {"option_type", "inc_damage"}, {"option_value", 1}}}}}}};
    // The new set has a bonus row and no member rows, so both counts below are 0.
    ASSERT_TRUE(DS::initModel(set));
    EXPECT_EQ(DS::getHaveCollectionClothesCount(9), 0);
    EXPECT_EQ(DS::getTotalCollectionClothesCount(9), 0);
    EXPECT_TRUE(DS::getCollectionOption(9)->isActive());
}

TEST_F(ClothesDataSetTest, DrawResultsMarkWhatWasNotOwnedBeforeTheGrant) {
    own(15, 1, 0);
    // The trailing comma adds no result, and 12 is marked new once although it was drawn twice.
    DS::setGachaClothesResults("12,12,15,");
    EXPECT_EQ(DS::gachaResultList, (std::vector<int>{12, 12, 15}));
    EXPECT_EQ(DS::newClothesList, (std::vector<int>{12}));
    EXPECT_TRUE(DS::isNewClothes(12));
    EXPECT_FALSE(DS::isNewClothes(15));

    // The reply: marks against the set before the grant, the ticket state, the grant, the stamp.
    const json reward = {{"clothes_list", {{{"player_id", 1001}, {"clothes_id", 301}, {"count", 1}}}}};
    const json ids = "301,15";
    const json stamp = {{"stamp", 4}};
    // 301 is both granted and marked in this call. The marks must be made before the grant, or 301
    // would already count as owned and not be new.
    DS::afterGacha(&reward, nullptr, &ids, &stamp);
    EXPECT_EQ(DS::newClothesList, (std::vector<int>{301}));
    EXPECT_TRUE(DS::getGuardianClothes(301));
    ASSERT_TRUE(DS::playerGuardianClothes);
    // The ticket record is created even when the reply has none, so it can be read without a null
    // check after a draw.
    EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 0) << "absent: zeros";
    EXPECT_TRUE(DS::isPlayerStamp);
    ASSERT_TRUE(PlayerDataSet::playerStamp);
    EXPECT_EQ(PlayerDataSet::playerStamp->stamp, 4);

    // Without the text: logged, no results; without a stamp the flag clears.
    platform::LogCapture log;
    // Every part of the reply may be null; the results and marks of the last draw are cleared and
    // do not linger.
    DS::afterGacha(nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(DS::gachaResultList.empty());
    EXPECT_TRUE(DS::newClothesList.empty());
    EXPECT_FALSE(DS::isPlayerStamp);
    EXPECT_TRUE(log.contains("without clothes_id_list"));
}

TEST_F(ClothesDataSetTest, ACompositionMarksItsClothesNewWhenItWasNotOwnedBeforeTheReply) {
    struct Case {
        bool ownedBefore;
        std::vector<int> marks;
    };
    for (const auto& c : {Case{false, {102}}, Case{true, {}}}) {
        // Each case starts without owned clothes, because the case before it left 102 and 103
        // behind.
        DS::_clothesDic.clear();
        if (c.ownedBefore) own(102, 1, 0);
        // Old marks and a set stamp flag are put in place first, so the checks show that the call
        // overwrites both.
        DS::newClothesList = {7};
        DS::isPlayerStamp = true;
        const json reward = {{"reward_type", "clothes"}, {"count", 1}, {"piece_id", 0}, {"clothes_id", 102}};
        const json result = {{"clothes_list", {{{"player_id", 1001}, {"clothes_id", 102}, {"count", 2}}}}};
        const json materials = {{{"player_id", 1001}, {"clothes_id", 103}, {"count", 1}}};
        const json success = true;
        DS::afterAssemble(&reward, &result, &materials, &success);
        // In the first case 102 is new. In the second it was owned before the reply, so the list
        // ends up empty and the old mark 7 is gone as well.
        EXPECT_EQ(DS::newClothesList, c.marks) << c.ownedBefore;
        EXPECT_FALSE(DS::isPlayerStamp);
        EXPECT_TRUE(DS::isAssembleSuccess);
        ASSERT_TRUE(DS::assembleReward);
        EXPECT_EQ(DS::assembleReward->clothes_id, 102);
        // The count in the reply replaces the held one: 102 goes from 1 to 2 when it was owned,
        // where adding would give 3.
        EXPECT_EQ(DS::getGuardianClothes(102)->count, 2);
        EXPECT_EQ(DS::getGuardianClothes(103)->count, 1);
    }
}

TEST_F(ClothesDataSetTest, ChanceListsAreReplacedAndAMissingArrayIsLoggedAsEmpty) {
    const json grades = {{{"grade", 1}, {"chance", 0.5}}, {{"grade", 2}, {"chance", 0.5}}};
    const json clothes = {{{"clothes_id", 101}, {"chance", 12.5}}};
    DS::afterChance(&grades, &clothes);
    ASSERT_EQ(DS::gradeChanceList.size(), 2u);
    ASSERT_EQ(DS::clothesChanceList.size(), 1u);
    EXPECT_FLOAT_EQ(DS::clothesChanceList[0]->chance, 12.5f);
    platform::LogCapture log;
    // A missing array empties its own list instead of leaving the old chances; the other list is
    // still replaced, and its single entry is not doubled.
    DS::afterChance(nullptr, &clothes);
    EXPECT_TRUE(DS::gradeChanceList.empty());
    EXPECT_EQ(DS::clothesChanceList.size(), 1u);
    EXPECT_TRUE(log.contains("grade chance list\tmissing"));
}

TEST_F(ClothesDataSetTest, TheLoginAppliesTheListTheTicketsAndTheStats) {
    loginClothes();
    // Four different clothes are owned; their copies are not added up.
    EXPECT_EQ(DS::getHaveClothesCount(), 4);
    EXPECT_EQ(DS::getGuardianClothes(101)->count, 3);
    ASSERT_TRUE(DS::playerGuardianClothes);
    EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 12);
    EXPECT_EQ(DS::playerGuardianClothes->five_star_ticket_count, 1);
    // Collection 1 (101, 103, 202) is complete: its flask bonus counts once.
    EXPECT_TRUE(StatManager::clothesCollectionStatDataDic.contains(1));
    // All three members are owned, but the bonus is held once for the collection and not once for
    // each member.
    EXPECT_EQ(StatManager::clothesCollectionStatDataDic.size(), 1u);
    // A login object without the ticket record gives a record of zeros.
    DS::setLoginData(json::object());
    EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 0);
}

// Owned clothes keep to their tables: a count below 0 or a transcendence outside 0 to its grade's
// max_transcendence is refused (logged) and the held record stays; of an id the list repeats the first
// record is kept (logged). Sample clothes 101 is of grade 2 (up to 3), 103 of grade 1 (none).
TEST_F(ClothesDataSetTest, OwnedClothesStayWithinTheirTablesAndARepeatedIdKeepsTheFirst) {
    // Each case names the new record and whether it is taken. Clothes 999 has no table row, so no
    // maximum is known for it and even transcendence 7 is accepted.
    const struct Case {
        const char* what;
        int id, count, transcendence;
        bool taken;
    } cases[] = {
        {"the highest transcendence", 101, 4, 3, true},
        {"past the highest", 101, 4, 4, false},
        {"the int maximum", 101, 4, 2147483647, false},
        {"negative", 101, 4, -1, false},
        {"a grade that cannot transcend", 103, 4, 1, false},
        {"count the int maximum", 101, 2147483647, 1, true},
        {"count negative", 101, -1, 1, false},
        {"no clothes row", 999, 4, 7, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Gives every case a valid record of 2 copies at level 0 to fall back on; a refused record
        // must leave exactly this.
        own(c.id, 2, 0);
        // Starts after the valid record, so that the log holds only messages about the record
        // under test.
        platform::LogCapture log;
        own(c.id, c.count, c.transcendence);
        const auto now = DS::getGuardianClothes(c.id);
        ASSERT_TRUE(now);
        EXPECT_EQ(now->count, c.taken ? c.count : 2);
        EXPECT_EQ(now->transcendence, c.taken ? c.transcendence : 0);
        // The message must appear for refused records and must be absent for accepted ones.
        EXPECT_EQ(log.contains("outside its tables, record refused"), !c.taken);
    }

    platform::LogCapture log;
    json data = login["guardian_clothes_data"];
    // A copy of the first entry with other figures, added at the end, so keeping the last one
    // would show 50 copies at level 3.
    json repeat = data["guardian_clothes_list"][0];  // 101: 3 copies, transcendence 1
    repeat["count"] = 50;
    repeat["transcendence"] = 3;
    data["guardian_clothes_list"].push_back(repeat);
    DS::setLoginData(data);
    // The login list adds to the held records without clearing them first, so 999 is still
    // counted.
    EXPECT_EQ(DS::getHaveClothesCount(), 5) << "999 of the cases above, and the four of the login";
    EXPECT_EQ(DS::getGuardianClothes(101)->count, 3);
    EXPECT_EQ(DS::getGuardianClothes(101)->transcendence, 1);
    EXPECT_TRUE(log.contains("clothes list repeats a clothes id, the first kept\t101"));
}

TEST_F(ClothesDataSetTest, StatsFollowANewClothesATranscendenceAndACompletedCollection) {
    // Sums the stats once, so the figures read below exist and each later record has to update
    // them.
    StatManager::procAll();
    // Reads the total for all guardians; an increase meant only for the wearer's type does not
    // show up here.
    auto damageAll = [] {
        auto* v = StatManager::clothesStatData->all_stat_enum_dict.find(Stat::inc_damage);
        return v ? static_cast<double>(*v) : 1.0;  // absent: no increase
    };
    auto healthAll = [] {
        auto* v = StatManager::clothesStatData->all_stat_enum_dict.find(Stat::inc_health);
        return v ? static_cast<double>(*v) : 1.0;  // absent: no increase
    };
    // Percent increases multiply: two options of 2 are 1.02 x 1.02.
    own(102, 1, 0);  // grade 3: inc_health 2 (All), inc_damage 3 (Patch), inc_damage_reduce 1.5
    EXPECT_NEAR(healthAll(), 1.02, 1e-9);
    // 201 is of another grade but has the same lower options, so inc_health counts again: 1.02 x
    // 1.02 = 1.0404.
    own(201, 1, 0);  // grade 4: a second inc_health option of 2
    EXPECT_NEAR(healthAll(), 1.0404, 1e-9);
    // Transcendence of 201 by one level adds 3 (the grade-4 effect) to each of its options.
    own(201, 1, 1);
    // The option of 201 grows from 2 to 2 + 3 = 5, and 1.02 x 1.05 = 1.071.
    EXPECT_NEAR(healthAll(), 1.071, 1e-9);
    // Collection 2 (102, 201, 301, 302, 401) completes with its last member: inc_damage 5 for all.
    own(301, 1, 0);
    own(302, 1, 0);
    // Four of five members are owned. The inc_damage options of the clothes themselves are not for
    // all, so the total stays at 1.
    EXPECT_NEAR(damageAll(), 1.0, 1e-9);
    own(401, 1, 0);
    EXPECT_NEAR(damageAll(), 1.05, 1e-9);
}

// A login's list builds the clothes source once for all its records: the same figures as records
// applied one by one (above), whether or not the registry was summed before, the completing member of
// a collection first or last.
TEST_F(ClothesDataSetTest, ALoginsListGivesTheFiguresOfItsRecordsAppliedOneByOne) {
    auto allOf = [](Stat stat) {
        auto* v = StatManager::clothesStatData->all_stat_enum_dict.find(stat);
        return v ? static_cast<double>(*v) : 1.0;  // absent: no increase
    };
    auto record = [](int id, int transcendence) {
        return json{{"player_id", 1001}, {"clothes_id", id}, {"count", 1}, {"transcendence", transcendence}};
    };
    for (const bool summed : {false, true}) {
        SCOPED_TRACE(summed ? "summed before" : "not summed");
        // Clears the static state of the earlier round, and with it the tables, which is why SetUp
        // is called again by hand.
        platform::resetAll();
        SetUp();
        if (summed) StatManager::procAll();
        DS::setLoginData(json{{"guardian_clothes_list", json::array({record(201, 1), record(102, 0)})}});
        // 201 at level 1 gives 5 and 102 gives 2, so 1.05 x 1.02 = 1.071 as in the test above.
        EXPECT_NEAR(allOf(Stat::inc_health), 1.071, 1e-9);
        EXPECT_NEAR(allOf(Stat::inc_damage), 1.0, 1e-9);
        EXPECT_FALSE(StatManager::clothesCollectionStatDataDic.contains(2));
        // 401 completes collection 2 (102, 201, 301, 302, 401) though it comes first.
        DS::setLoginData(
            json{{"guardian_clothes_list", json::array({record(401, 0), record(302, 0), record(301, 0)})}});
        // The second list adds its three records to the two of the first.
        EXPECT_EQ(DS::getHaveClothesCount(), 5);
        EXPECT_NEAR(allOf(Stat::inc_damage), 1.05, 1e-9);
        EXPECT_TRUE(StatManager::clothesCollectionStatDataDic.contains(2));
        // One entry for each owned clothes; the collection's bonus is held in the other
        // dictionary.
        EXPECT_EQ(StatManager::clothesStatDataDic.size(), 5u);
    }
}

TEST_F(ClothesDataSetTest, LooksByGradeAndRank) {
    // Mars: static grade 5, rank 1 in the sample; Fatality grade 4; Sasquatch grade 3, rank 2.
    EXPECT_EQ(skinsOf(ClothesInfo::getClothesInfoList("Mars")),
              (std::vector<std::string>{"awaken_02(locked)", "awaken_01(locked)", "normal", "skin_7(locked)",
                                        "skin_8(locked)", "skin_9(locked)"}));
    // Grade 4 has one awakened look, and Sasquatch at grade 3 has none.
    EXPECT_EQ(skinsOf(ClothesInfo::getClothesInfoList("Fatality")),
              (std::vector<std::string>{"awaken_01(locked)", "normal", "skin_4(locked)", "skin_5(locked)",
                                        "skin_6(locked)"}));
    loginClothes();
    // The login owns 101 and 103 but not 102, so only the middle look is locked.
    EXPECT_EQ(skinsOf(ClothesInfo::getClothesInfoList("Sasquatch")),
              (std::vector<std::string>{"normal", "skin_1", "skin_2(locked)", "skin_3"}));
    // A grade-5 guardian at rank 3: the second awakened look locked, the first unlocked.
    auto mars = GuardianDataSet::getGuardian("Mars");
    ASSERT_TRUE(mars);
    // The rank is changed on the guardian's own record, and the next call for the looks already
    // sees it.
    mars->rank = 3;
    EXPECT_EQ(skinsOf(ClothesInfo::getClothesInfoList("Mars")).front(), "awaken_02(locked)");
    EXPECT_EQ(skinsOf(ClothesInfo::getClothesInfoList("Mars"))[1], "awaken_01");
    // A guardian the player does not own: awakened looks locked, the normal look open.
    EXPECT_FALSE(ClothesInfo::getGradeClothesInfo("Nobody", 7).isUnlock);
    EXPECT_TRUE(ClothesInfo::getGradeClothesInfo("Nobody", 1).isUnlock);
    EXPECT_EQ(ClothesInfo::getGradeClothesInfo("Mars", 6).skeletonSkinName, "awaken_01");
}

TEST_F(ClothesDataSetTest, LooksOfClothesRowsAndTheWornLook) {
    Locale::codeDict["GUARDIAN_CLOTHES_LOCALE_1"] = "Snow coat";
    Locale::codeDict["PROMOTION_GRADE_1"] = "Normal";
    // A clothes that is not owned still gives a full look from its table row, with count 0 and
    // locked; only an id without a row gives the null look.
    auto look = ClothesInfo::getClothesModelInfo(101);
    EXPECT_EQ(look.count, 0);
    EXPECT_FALSE(look.isUnlock);
    EXPECT_EQ(look.clothesGrade, 2);
    EXPECT_FALSE(ClothesInfo::isNull(look));
    loginClothes();
    // A look is a value made at the time of the call, so it is fetched again after the login.
    look = ClothesInfo::getClothesModelInfo(101);
    EXPECT_EQ(look.count, 3);
    EXPECT_EQ(look.transcendence, 1);
    EXPECT_TRUE(look.isUnlock);
    EXPECT_TRUE(look.isEquipped()) << "the sample Sasquatch wears 101";
    // Only the end is compared, because the part before the colon is the guardian's name, for
    // which this test sets no text.
    EXPECT_TRUE(look.nameStr.ends_with(" : Snow coat"));
    EXPECT_TRUE(ClothesInfo::isNull(ClothesInfo::getClothesModelInfo(999)));
    EXPECT_FALSE(ClothesInfo::getClothesModelInfo(401).isEquipped()) << "Nova is not the wearer";

    auto sasquatch = GuardianDataSet::getGuardian("Sasquatch");
    ASSERT_TRUE(sasquatch);
    auto worn = ClothesInfo::getCurrentClothesInfo(*sasquatch);
    EXPECT_EQ(worn.clothesId, 101);
    EXPECT_EQ(worn.skeletonSkinName, "skin_1");
    EXPECT_TRUE(worn.isUnlock);
    EXPECT_FALSE(worn.isBaseClothes());
    // An unknown worn id: the normal look, logged.
    platform::LogCapture log;
    // No table row has the id 555, so the wearer falls back to the normal look and its name,
    // "Normal".
    sasquatch->clothes_id = 555;
    worn = ClothesInfo::getCurrentClothesInfo(*sasquatch);
    EXPECT_EQ(worn.skeletonSkinName, "normal");
    EXPECT_TRUE(worn.nameStr.ends_with(" : Normal"));
    EXPECT_EQ(ClothesInfo::getSkeletonSkinNameWithClothesId(555), "normal");
    EXPECT_TRUE(log.contains("without a row"));
    // The awakened looks have ids far above those of the clothes and are resolved without a table
    // row.
    EXPECT_EQ(ClothesInfo::getSkeletonSkinNameWithClothesId(1000001), "awaken_01");
    EXPECT_EQ(ClothesInfo::getSkeletonSkinNameWithClothesId(1000002), "awaken_02");
    EXPECT_EQ(ClothesInfo::getSkeletonSkinNameWithClothesId(302), "skin_8");
}

TEST_F(ClothesDataSetTest, ARewardResultAppliesTheTicketsAndTheClothesOnlyWhenPresent) {
    loginClothes();
    // A reward without clothes keys must leave the four owned clothes and the 12 tickets as they
    // are.
    RewardResult::setdata(json{{"player", {{"id", 1001}}}});
    EXPECT_EQ(DS::getHaveClothesCount(), 4);
    EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 12);
    // The ticket count is set to 3 and not added to the 12.
    RewardResult::setdata(json{{"player_guardian_clothes", {{"ticket_count", 3}}},
                               {"clothes_list", {{{"player_id", 1001}, {"clothes_id", 401}, {"count", 1}}}}});
    EXPECT_EQ(DS::playerGuardianClothes->ticket_count, 3);
    EXPECT_TRUE(DS::getGuardianClothes(401));
}

// The skin and clothes rows that read keys of their own come out of the sample table sets the same
// in place as from a tree.
TEST(RecruitTablesInPlaceTest, SampleSkinAndClothesRowsReadInPlaceAsFromATree) {
    const std::string heroText = testing_support::sampleTableText("hero");
    const std::string clothesText = testing_support::sampleTableText("guardian_clothes");
    // Prints the stored parts of the number, so a value held in another form would also show as a
    // difference.
    const auto big = [](const BigDouble& b) {
        std::ostringstream out;
        out << b.significand << "e" << b.exponent;
        return out.str();
    };
    // Writes the loaded rows as text: skins, collection bonuses, grade rows and then cost rows. It
    // reads the static tables at the time of the call, so the same lambda serves both ways of
    // loading.
    const auto rows = [&big] {
        std::vector<std::string> out;
        for (const auto& skin : HeroDataSet::getSkinList())
            out.push_back(std::string(HeroDataSet::skinName(*skin->skin_type)) + "|" +
                          std::to_string(skin->hero_level) + "|" + std::to_string(skin->idx));
        for (const auto& [id, o] : DS::_collectionOptionModelDic) {
            std::ostringstream line;
            line << id << "|" << statName(o->optionType) << "|" << o->option_target << "|" << o->option_value;
            out.push_back(line.str());
        }
        for (const auto& [grade, g] : DS::_clothesGradeModelDic) {
            std::ostringstream line;
            line << grade << "|" << statName(g->optionType) << "|" << g->option_target << "|" << g->option_value
                 << "|" << g->weight << "|" << g->assemble_count << "|" << g->assemble_prob;
            out.push_back(line.str());
        }
        for (const auto& [grade, c] : DS::_clothes_cost_value_model_dict)
            out.push_back(std::to_string(grade) + "|" + big(c->purchase_cost) + "|" + big(c->init_reinforce_cost) +
                          "|" + big(c->reinforce_cost_incre) + "|" + std::to_string(c->max_transcendence) + "|" +
                          std::to_string(c->transcendence_effect));
        return out;
    };
    // The order counts as well: the skins run by rising hero level, 1 to 85, while their idx
    // values jump, and the other rows run by id or grade.
    const std::vector<std::string> expected = {
        "Normal|1|7", "Pirate|5|9", "Aloha|10|1", "Blossom|15|2", "Fighter|20|3", "Halloween|25|4",
        "Magician|30|5", "MecaCity|35|6", "Pharaoh|40|8", "Shark|45|10", "Sulbim|50|11", "WinterPrince|55|12",
        "WorldCup|60|13", "Choir|65|14", "WinterFairy|70|15", "Rudolph|75|16", "Penguin|80|17",
        "Paperdoll|85|18",
        "1|flask_increase|None|3", "2|inc_damage|All|5",
        "1|inc_health|All|2|50|4|80", "2|inc_damage|Patch|3|30|4|60", "3|inc_damage_reduce|All|1.5|15|4|40",
        "4|inc_critical_damage|All|5|4|4|20", "5|inc_dragon_gem|None|2|1|0|0",
        "1|1e4|1e2|5e1|0|1", "2|1e5|1e2|5e1|3|1", "3|1e6|1e2|5e1|5|2", "4|1e7|1e2|5e1|5|3", "5|1e8|1e2|5e1|5|5"};
    {
        // Both readers live only inside this block, so they are gone when rows() runs, and the
        // tables must hold their values without them.
        const testing_support::BothWays hero(heroText), clothes(clothesText);
        ASSERT_TRUE(hero.ok());
        ASSERT_TRUE(clothes.ok());
        ASSERT_TRUE(HeroDataSet::initModel(hero.inPlace()));
        ASSERT_TRUE(DS::initModel(clothes.inPlace()));
    }
    EXPECT_EQ(rows(), expected);
    // Empties both sets, so the second comparison can only succeed on rows read from the parsed
    // tree.
    HeroDataSet::reset();
    DS::reset();
    ASSERT_TRUE(HeroDataSet::initModel(json::parse(heroText)));
    ASSERT_TRUE(DS::initModel(json::parse(clothesText)));
    EXPECT_EQ(rows(), expected);
}

}  // namespace
}  // namespace game
