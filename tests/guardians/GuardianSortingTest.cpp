// The common guardian orders and the filter criteria, on small tables of guardians.
#include "guardians/data/GuardianSortingSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/IGuardianFilter.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using List = GuardianSortingSystem::List;
using Names = std::vector<std::string>;
using Limit = ZUtil::EntryLimitType;
using Range = StatData::RangeType;

// One line of the test guardian table, turned into a GuardianModel by models(). The attribute is
// the damage letter, P for physical and A for ability power in the filter cases, and ranged
// decides whether the model gets a shot list.
struct Row {
    const char* type;
    int grade;
    const char* group;
    int id;
    const char* attribute;
    bool ranged;
};

// Writes the rows into the global table that the sorts look guardians up in. A row replaces an
// earlier one of the same type; rows of other types stay, because the table is not emptied first.
void models(const std::vector<Row>& rows) {
    for (const auto& r : rows) {
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = r.type;
        m->grade = r.grade;
        m->group = r.group;
        m->id = r.id;
        m->attack_attribute = r.attribute;
        // A non-empty shot list is what makes a guardian ranged. It is filled directly here, so
        // shot_obj and setData() play no part; rows that are not ranged keep the empty list and
        // count as melee.
        if (r.ranged) m->shot_list = {1};
        GuardianDataSet::guardian_model_dict[r.type] = m;
    }
}

// A record: type, reinforcement, rank and the inventions in its slots.
std::shared_ptr<Guardian> record(const std::string& type, int reinforcement = 0, int rank = 1, int invention1 = 0,
                                 int invention2 = 0) {
    // The type is not checked against the table, so a record such as "Unknown" can be built to
    // test how the sorts treat a guardian without a definition.
    auto g = std::make_shared<Guardian>();
    g->guardian_type = type;
    g->reinforcement = reinforcement;
    g->rank = rank;
    g->invention1 = invention1;
    g->invention2 = invention2;
    return g;
}

// Reduces a sorted list to its types, so that an order can be compared with a plain list of names.
// Records of the same type look alike here; tagged() tells them apart.
Names names(const List& list) {
    Names out;
    for (const auto& g : list) out.push_back(g->guardian_type);
    return out;
}

// Records of the same type told apart by their first invention, for the stable ties.
Names tagged(const List& list) {
    Names out;
    // invention1 can serve as a label because it is not one of the base order's keys: Mars/1 and
    // Mars/2 still tie when their other values agree.
    for (const auto& g : list) out.push_back(g->guardian_type + "/" + std::to_string(g->invention1));
    return out;
}

// A filter the tests can create. The cases set the inherited criteria directly, after
// GuardianFilterAssistant::init has given the filter its empty lists.
class Filter : public IGuardianFilter {
public:
    int completed = 0;
    void completeGuardianFilter() override { ++completed; }
};

// Loads the small table before each sorting test. With equal reinforcement and rank its base order
// is Ghost, Pluto, Mars, Venus, Saturn, Sasquatch, Fatality: grade falls from 5 to 3, and within
// grade 5 the groups run unknown, Patch, Publi, Cheat, with Pluto (id 20) ahead of Mars (id 30).
// The expected lists below build on this order, so a changed row can shift several of them.
class GuardianSortingTest : public testing::Test {
protected:
    void SetUp() override {
        //      type        grade group     id  damage ranged
        models({{"Mars", 5, "Patch", 30, "P", false},
                {"Venus", 5, "Publi", 31, "A", true},
                {"Saturn", 5, "Cheat", 32, "A", false},
                {"Pluto", 5, "Patch", 20, "A", true},
                {"Ghost", 5, "Nobody", 40, "X", false},
                {"Sasquatch", 4, "Publi", 10, "P", false},
                {"Fatality", 3, "Cheat", 11, "P", true}});
    }
};

// Checks the keys of the base order one after another. In the cases about precedence the lower key
// points the other way: Venus with reinforcement 2 and rank 1 beats Mars with reinforcement 1 and
// rank 7, although both rank and group favour Mars.
TEST_F(GuardianSortingTest, TheBaseOrderGoesByGradeReinforcementRankGroupAndIdAndKeepsFullTies) {
    struct Case {
        const char* what;
        List input;
        Names expected;
    };
    // The last two inputs cover a list that needs no move and one whose final record alone is out
    // of place: Pluto has to travel from the end to the front, past Sasquatch by grade and past
    // Mars by id.
    const std::vector<Case> cases = {
        {"grade first", {record("Fatality"), record("Sasquatch"), record("Mars")}, {"Mars", "Sasquatch", "Fatality"}},
        {"reinforcement before rank", {record("Mars", 1, 7), record("Venus", 2, 1)}, {"Venus", "Mars"}},
        {"rank before group", {record("Mars", 0, 2), record("Saturn", 0, 3)}, {"Saturn", "Mars"}},
        {"Patch before Cheat", {record("Saturn"), record("Mars")}, {"Mars", "Saturn"}},
        {"Patch by id", {record("Mars"), record("Pluto")}, {"Pluto", "Mars"}},
        {"no known group before Patch", {record("Mars"), record("Venus"), record("Ghost")}, {"Ghost", "Mars", "Venus"}},
        {"no definition last", {record("Unknown"), record("Fatality")}, {"Fatality", "Unknown"}},
        {"already in order", {record("Mars"), record("Sasquatch"), record("Fatality")}, {"Mars", "Sasquatch", "Fatality"}},
        {"in order but the last", {record("Mars"), record("Sasquatch"), record("Pluto")}, {"Pluto", "Mars", "Sasquatch"}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(GuardianSortingSystem::baseSort(c.input)), c.expected) << c.what;

    // Equal keys keep their input order; the input is not changed.
    const List same = {record("Mars", 0, 1, 1), record("Pluto"), record("Mars", 0, 1, 2), record("Mars", 0, 1, 3)};
    // Pluto goes first by its lower id, 20 against 30. The three Mars records tie on every key, so
    // a sort that is not stable could mix up their labels 1, 2 and 3.
    EXPECT_EQ(tagged(GuardianSortingSystem::baseSort(same)), (Names{"Pluto/0", "Mars/1", "Mars/2", "Mars/3"}));
    EXPECT_EQ(tagged(same), (Names{"Mars/1", "Pluto/0", "Mars/2", "Mars/3"}));
    // The same order as places in the input; an input in the order with ties keeps it.
    std::vector<const Guardian*> records;
    // The pointers are borrowed. The records stay alive because the list "same" still holds them
    // while basePlaces runs.
    for (const auto& g : same) records.push_back(g.get());
    // Read as input places in sorted order: Pluto stood at place 1 and comes first, followed by
    // the Mars records from places 0, 2 and 3.
    EXPECT_EQ(GuardianSortingSystem::basePlaces(records), (std::vector<uint32_t>{1, 0, 2, 3}));
    const List ordered = {record("Pluto"), record("Mars", 0, 1, 1), record("Mars", 0, 1, 2)};
    EXPECT_EQ(tagged(GuardianSortingSystem::baseSort(ordered)), (Names{"Pluto/0", "Mars/1", "Mars/2"}));
    EXPECT_TRUE(GuardianSortingSystem::basePlaces({}).empty());
}

// A long list is ordered by its keys as they stand at each sort: sorted again after a record's
// reinforcement changed, the record moves; other records with the same keys come in the same order.
TEST_F(GuardianSortingTest, ALongListSortedAgainFollowsItsChangedKeys) {
    List list;
    // Odd numbers are Mars and even ones Sasquatch, with reinforcement running 0, 1, 2 and the
    // number itself as the label. Mars with reinforcement 2 therefore falls on 5, 11, 17 and so
    // on, and Sasquatch with reinforcement 0 on 0, 6 and so on up to 1194. These are the first
    // three and the last entry expected below.
    for (int i = 0; i < 1200; ++i) list.push_back(record(i % 2 ? "Mars" : "Sasquatch", i % 3, 1, i));
    auto ends = [](const List& sorted) {
        // Keeps the first three entries and the last one, which is enough to show the leading
        // keys, the stable ties and the tail of 1200 records. The list must hold at least three.
        const Names all = tagged(sorted);
        return Names{all[0], all[1], all[2], all.back()};
    };
    EXPECT_EQ(ends(GuardianSortingSystem::baseSort(list)),
              (Names{"Mars/5", "Mars/11", "Mars/17", "Sasquatch/1194"}));
    // Sorting the unchanged list a second time has to give the same result as the first.
    EXPECT_EQ(ends(GuardianSortingSystem::baseSort(list)),
              (Names{"Mars/5", "Mars/11", "Mars/17", "Sasquatch/1194"}));
    // The list shares its records, so this changes a key behind an otherwise unchanged list.
    // Mars/1 rises from reinforcement 1 to 7 and must now lead, which an order remembered from the
    // last sort would miss.
    list[1]->reinforcement = 7;
    EXPECT_EQ(ends(GuardianSortingSystem::baseSort(list)),
              (Names{"Mars/1", "Mars/5", "Mars/11", "Sasquatch/1194"}));
    // Puts back the value the loop gave it, 1 % 3 = 1, so the next list has exactly the same keys
    // in the same places.
    list[1]->reinforcement = 1;
    List others;
    // New records with the same keys but labels from 5000 on. The result must carry these labels,
    // 5005 where the first list had 5, which shows that the sort returns the records it was given
    // and not those of an earlier list.
    for (int i = 0; i < 1200; ++i) others.push_back(record(i % 2 ? "Mars" : "Sasquatch", i % 3, 1, 5000 + i));
    EXPECT_EQ(ends(GuardianSortingSystem::baseSort(others)),
              (Names{"Mars/5005", "Mars/5011", "Mars/5017", "Sasquatch/6194"}));
}

// Different criteria must all hold, while the values inside one list are alternatives. An empty
// list sets no limit, except that rank 8 is left out until it is chosen by name.
TEST_F(GuardianSortingTest, FiltersKeepWhatEveryCriterionShowsInTheBaseOrder) {
    // Together these two entries give Mars the displayed name "Red Planet": the type leads to id
    // 7, and the id to the locale key. The searches by name depend on both.
    Locale::codeDict["ALLY_NAME_7"] = "Red Planet";
    GuardianDataSet::guardianIdDict["Mars"] = 7;
    // Saturn has rank 8, so it is missing from the Cheat and ability power results although it
    // fits them. Fatality has its invention in the first slot and Venus in the second, so the
    // invention case needs both slots to be looked at.
    const List all = {record("Fatality", 0, 1, 5), record("Ghost"),        record("Mars", 0, 3),
                      record("Venus", 0, 2, 0, 9), record("Saturn", 0, 8), record("Sasquatch"),
                      record("Pluto", 0, 1)};
    struct Case {
        const char* what;
        std::function<void(Filter&)> set;
        Names expected;
    };
    const std::vector<Case> cases = {
        {"nothing selected: all but rank 8", [](Filter&) {}, {"Mars", "Venus", "Ghost", "Pluto", "Sasquatch", "Fatality"}},
        {"Patch", [](Filter& f) { f.selectedGroupList = {{UnitGroup::Patch}}; }, {"Mars", "Pluto"}},
        {"Publi and Cheat", [](Filter& f) { f.selectedGroupList = {{UnitGroup::Cheat, UnitGroup::Publi}}; },
         {"Venus", "Sasquatch", "Fatality"}},
        {"ability power", [](Filter& f) { f.selectedAttackDamageTypeList = {{AttackDamageType::AbilityPower}}; },
         {"Venus", "Pluto"}},
        {"ranged", [](Filter& f) { f.selectedRangeTypeList = {{Range::range}}; }, {"Venus", "Pluto", "Fatality"}},
        {"melee physical", [](Filter& f) {
             // Both criteria are needed to get this result: Fatality is physical but ranged, and
             // Ghost is melee but has neither known damage letter.
             f.selectedRangeTypeList = {{Range::melee}};
             f.selectedAttackDamageTypeList = {{AttackDamageType::Physical}};
         },
         {"Mars", "Sasquatch"}},
        {"ranks 2 and 3", [](Filter& f) { f.rankList = {{2, 3}}; }, {"Mars", "Venus"}},
        {"rank 8 chosen", [](Filter& f) { f.rankList = {{8}}; }, {"Saturn"}},
        {"with an invention", [](Filter& f) { f.selectedEquipInvention = true; }, {"Venus", "Fatality"}},
        {"search in the type", [](Filter& f) { f.selectedSearchStr = "SAS q"; }, {"Sasquatch"}},
        {"search in the name, any case and spaces", [](Filter& f) { f.selectedSearchStr = "dPlA"; }, {"Mars"}},
        {"search with a space", [](Filter& f) { f.selectedSearchStr = "Red Pl"; }, {"Mars"}},
        {"search and group", [](Filter& f) {
             // The letter u occurs in Venus, Saturn, Sasquatch and Pluto, and the group then
             // leaves Pluto. Mars is in Patch too, but neither its type nor "Red Planet" contains
             // a u.
             f.selectedSearchStr = "u";
             f.selectedGroupList = {{UnitGroup::Patch}};
         },
         {"Pluto"}},
        {"search finding nothing", [](Filter& f) { f.selectedSearchStr = "zzz"; }, {}},
    };
    for (const auto& c : cases) {
        Filter f;
        // A new filter with empty lists for each case, so no criterion carries over from the case
        // before.
        GuardianFilterAssistant::init(f);
        c.set(f);
        // Taken before the call and compared after it, so that a selectSort which reordered or
        // trimmed the caller's list while matching would be noticed.
        const auto groupsBefore = f.selectedGroupList;
        EXPECT_EQ(names(GuardianSortingSystem::selectSort(all, &f)), c.expected) << c.what;
        EXPECT_EQ(f.selectedGroupList, groupsBefore) << "the filter's lists stay as they were";
    }
    // No filter: the base order of all, rank 8 included.
    EXPECT_EQ(names(GuardianSortingSystem::selectSort(all, nullptr)),
              (Names{"Saturn", "Mars", "Venus", "Ghost", "Pluto", "Sasquatch", "Fatality"}));
}

// Ghost's group "Nobody" is none of the known ones. With no group selected the record passes; once
// Patch is selected it matches nothing and drops out.
TEST_F(GuardianSortingTest, AnUnknownGroupPassesAnOpenGroupFilterAndFailsAPatchOne) {
    Filter f;
    GuardianFilterAssistant::init(f);
    EXPECT_EQ(names(GuardianSortingSystem::selectSort({record("Ghost")}, &f)), (Names{"Ghost"}));
    f.selectedGroupList = {{UnitGroup::Patch}};
    EXPECT_EQ(names(GuardianSortingSystem::selectSort({record("Ghost")}, &f)), (Names{}));
}

// entryLimitSort bans a record that meets one of its limits, while entrySort allows a record that
// meets the group and the range limit together. Both split the list in two and keep the order
// inside each part. Without a filter that is the incoming order; with one, the list is filtered
// and put in base order first.
TEST_F(GuardianSortingTest, EntryLimitsMoveTheBannedBehindAndTheAllowedInFront) {
    const List list = {record("Sasquatch"), record("Mars"), record("Venus"), record("Fatality"), record("Pluto"),
                       record("Saturn")};
    struct Case {
        const char* what;
        List result;
        Names expected;
    };
    // Must be complete before the case table, because the sorts run while the table is being
    // built. It leaves Pluto, Mars, Venus, Sasquatch in base order; banning ranged guardians then
    // moves Pluto and Venus behind the other two.
    Filter publi;
    GuardianFilterAssistant::init(publi);
    publi.selectedGroupList = {{UnitGroup::Publi, UnitGroup::Patch}};
    const std::vector<Case> cases = {
        {"patch or star5 banned", GuardianSortingSystem::entryLimitSort(list, ZUtil::EntryLimit{{Limit::patch, Limit::star5}}),
         {"Sasquatch", "Fatality", "Mars", "Venus", "Pluto", "Saturn"}},
        {"no limits ban nothing", GuardianSortingSystem::entryLimitSort(list, std::nullopt),
         {"Sasquatch", "Mars", "Venus", "Fatality", "Pluto", "Saturn"}},
        {"none bans nothing", GuardianSortingSystem::entryLimitSort(list, ZUtil::EntryLimit{{Limit::none}}),
         {"Sasquatch", "Mars", "Venus", "Fatality", "Pluto", "Saturn"}},
        {"filter then ranged banned",
         GuardianSortingSystem::entryLimitSort(list, ZUtil::EntryLimit{{Limit::range}}, &publi),
         {"Mars", "Sasquatch", "Pluto", "Venus"}},
        {"melee Publi allowed first, incoming order",
         GuardianSortingSystem::entrySort(list, ZUtil::EntryLimit{{Limit::publi, Limit::melee}}, nullptr),
         {"Sasquatch", "Mars", "Venus", "Fatality", "Pluto", "Saturn"}},
        {"ranged allowed first", GuardianSortingSystem::entrySort(list, ZUtil::EntryLimit{{Limit::range}}, nullptr),
         {"Venus", "Fatality", "Pluto", "Sasquatch", "Mars", "Saturn"}},
        {"no limits allow all", GuardianSortingSystem::entrySort(list, std::nullopt, nullptr),
         {"Sasquatch", "Mars", "Venus", "Fatality", "Pluto", "Saturn"}},
        {"filter, base order, then A allowed first",
         GuardianSortingSystem::entrySort(list, ZUtil::EntryLimit{{Limit::a}}, &publi),
         {"Pluto", "Venus", "Mars", "Sasquatch"}},
    };
    for (const auto& c : cases) EXPECT_EQ(names(c.result), c.expected) << c.what;
}

// Fatality's reinforcement 9 and rank 7 do not lift it above higher grades, and Saturn's
// reinforcement 5 does not lift it above Mars, as it would in the base order. The grade form takes
// a minimum: 4 keeps grades 4 and 5 and drops Unknown, which has no row to take a grade from.
TEST_F(GuardianSortingTest, ModelOrdersIgnoreGrowthAndTheGradeFormKeepsOnlyHighEnoughGrades) {
    const List list = {record("Fatality", 9, 7), record("Sasquatch"), record("Saturn", 5), record("Mars"),
                       record("Ghost"), record("Unknown")};
    EXPECT_EQ(names(GuardianSortingSystem::modelSort(list)),
              (Names{"Ghost", "Mars", "Saturn", "Sasquatch", "Fatality", "Unknown"}));
    EXPECT_EQ(names(GuardianSortingSystem::moreGradeModelSort(list, 4)), (Names{"Ghost", "Mars", "Saturn", "Sasquatch"}));
    EXPECT_EQ(names(GuardianSortingSystem::moreGradeModelSort(list, 6)), (Names{}));
}

TEST_F(GuardianSortingTest, SoulStoneOrderKeepsOneGradeByStonesThenGroupAndId) {
    // The tag goes into invention1, where tagged() reads it, so two Mars records with equal stones
    // can be told apart.
    auto stones = [](const std::string& type, int count, int tag = 0) {
        auto g = record(type, 0, 1, tag);
        g->soul_stone = count;
        return g;
    };
    const List list = {stones("Mars", 5),  stones("Venus", 9), stones("Saturn", 9), stones("Pluto", 5),
                       stones("Sasquatch", 50), stones("Mars", 5, 1), stones("Unknown", 99)};
    // Venus (Publi) before Saturn (Cheat) at 9; Pluto (id 20) before Mars (id 30) at 5; the two Mars
    // records keep their order; grade 4 and the record without a row are left out.
    EXPECT_EQ(tagged(GuardianSortingSystem::soulstoneSort(list, 5)),
              (Names{"Venus/0", "Saturn/0", "Pluto/0", "Mars/0", "Mars/1"}));
    // The grade must match exactly and is not a minimum: asking for 4 leaves out the grade 5
    // records.
    EXPECT_EQ(names(GuardianSortingSystem::soulstoneSort(list, 4)), (Names{"Sasquatch"}));
}

// Covers the two ways a filter gets to its neutral state. It needs no guardian table and so runs
// without the fixture.
TEST(GuardianFilterAssistantTest, InitGivesEmptyListsAndSetBaseEmptiesThemOrInitsMissingOnes) {
    struct Filter : IGuardianFilter {
        void completeGuardianFilter() override {}
    } f;
    GuardianFilterAssistant::init(f);
    // An assertion that stops the test, because the lines below go through these lists and need
    // them to exist.
    ASSERT_TRUE(f.selectedGroupList && f.selectedAttackDamageTypeList && f.selectedRangeTypeList && f.rankList);
    EXPECT_TRUE(f.selectedGroupList->empty() && f.rankList->empty());

    // Every criterion is given a value first, so that setBase has something to clear in each of
    // them.
    f.selectedGroupList->push_back(UnitGroup::Cheat);
    f.selectedAttackDamageTypeList->push_back(AttackDamageType::Physical);
    f.selectedRangeTypeList->push_back(StatData::RangeType::range);
    f.rankList->push_back(4);
    f.selectedEquipInvention = true;
    f.selectedSearchStr = "mars";
    GuardianFilterAssistant::setBase(f);
    EXPECT_TRUE(f.selectedGroupList->empty() && f.selectedAttackDamageTypeList->empty() &&
                f.selectedRangeTypeList->empty() && f.rankList->empty());
    EXPECT_FALSE(f.selectedEquipInvention);
    EXPECT_EQ(f.selectedSearchStr, "");

    // A missing list: all four are made anew.
    f.rankList.reset();
    // Gives a list that is still present an entry, to show that it ends up empty as well when
    // another list is missing.
    f.selectedGroupList->push_back(UnitGroup::Patch);
    GuardianFilterAssistant::setBase(f);
    ASSERT_TRUE(f.rankList);
    EXPECT_TRUE(f.selectedGroupList->empty());
}

}  // namespace
}  // namespace game
