// Party splits under bans and entry conditions, and the guardian record of battle logs.
#include <gtest/gtest.h>

#include "battle/BattlePartyManager.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Reset.h"

namespace game {
namespace {

using L = ZUtil::EntryLimitType;

// Checks how a party is split into static lists: everybody, the barred, the admitted, and the
// admitted again by attack attribute P or A. The four guardians are picked so that each limit
// separates them differently, and their type names spell out group, attribute and grade. Group,
// attribute and real grade are stored in the models that guardian() enters in GuardianDataSet, so
// a guardian needs its model there before a split can judge it.
struct BattlePartyManagerTest : testing::Test {
    BattlePartyManager::GuardianList party;

    void SetUp() override {
        platform::resetAll();
        // CheatX4 has a lower-case "p" on purpose: attributes are compared by case, so it counts
        // as admitted but lands on neither the P nor the A list.
        party = {guardian("PatchP5", "Patch", 5, "P"), guardian("PubliA3", "Publi", 3, "A"),
                 guardian("PatchA3", "Patch", 3, "A"), guardian("CheatX4", "Cheat", 4, "p")};
    }

    static std::shared_ptr<Guardian> guardian(const std::string& type, const std::string& group, int grade,
                                              const std::string& attribute) {
        // Makes a guardian together with the model it is looked up by. The guardian itself carries
        // just its type and a grade.
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = type;
        m->group = group;
        m->grade = grade;
        m->attack_attribute = attribute;
        m->shot_obj = "0";
        m->setData();
        // Entered under the type, the one link between a guardian and its model.
        GuardianDataSet::guardian_model_dict[type] = m;
        auto g = std::make_shared<Guardian>();
        g->guardian_type = type;
        // Every guardian has grade 1, while the models have 3 to 5. A star5 limit that matches
        // PatchP5 must therefore have read the grade of the model.
        g->grade = 1;
        return g;
    }

    // Keeps the list order, so the comparisons also check that a split does not reorder the party.
    static std::vector<std::string> types(const BattlePartyManager::GuardianList& list) {
        std::vector<std::string> out;
        for (const auto& g : list) out.push_back(g->guardian_type);
        return out;
    }
};

using Names = std::vector<std::string>;

TEST_F(BattlePartyManagerTest, BansAreAlternativesConditionsAreConjunctions) {
    struct Case {
        const char* name;
        // Chooses the reading of limit: false treats it as bans through setPartyDataEntryLimit,
        // true as entry conditions through setPartyDataEntry.
        bool conditions;
        // Can be absent, empty or filled; absent and empty both bar nobody when read as bans.
        ZUtil::EntryLimit limit;
        Names ban, allowed, p, a;
    };
    // The same pair {patch, star5} gives opposite splits. As bans one match is enough, so PatchP5
    // and PatchA3 are out. As conditions both must hold, so PatchP5 alone gets in. "none" matches
    // no guardian: as a ban it bars nobody, as a condition it admits nobody.
    const std::vector<Case> cases = {
        {"no limit bars nobody", false, std::nullopt, {}, {"PatchP5", "PubliA3", "PatchA3", "CheatX4"}, {"PatchP5"},
         {"PubliA3", "PatchA3"}},
        {"empty limit bars nobody", false, std::vector<L>{}, {}, {"PatchP5", "PubliA3", "PatchA3", "CheatX4"},
         {"PatchP5"}, {"PubliA3", "PatchA3"}},
        {"ban patch or star5", false, std::vector<L>{L::patch, L::star5}, {"PatchP5", "PatchA3"},
         {"PubliA3", "CheatX4"}, {}, {"PubliA3"}},
        {"ban ignores none", false, std::vector<L>{L::none}, {}, {"PatchP5", "PubliA3", "PatchA3", "CheatX4"},
         {"PatchP5"}, {"PubliA3", "PatchA3"}},
        {"admit patch and star5", true, std::vector<L>{L::patch, L::star5}, {"PubliA3", "PatchA3", "CheatX4"},
         {"PatchP5"}, {"PatchP5"}, {}},
        {"admit none admits nobody", true, std::vector<L>{L::none}, {"PatchP5", "PubliA3", "PatchA3", "CheatX4"},
         {}, {}, {}},
        {"admit without conditions", true, std::nullopt, {}, {"PatchP5", "PubliA3", "PatchA3", "CheatX4"},
         {"PatchP5"}, {"PubliA3", "PatchA3"}},
    };
    // All cases run on the same static lists without a reset between them, so each call must also
    // clear what the one before left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.conditions)
            BattlePartyManager::setPartyDataEntry(party, c.limit);
        else
            BattlePartyManager::setPartyDataEntryLimit(party, c.limit);
        // The total ignores the limit: barred guardians stay on it in party order.
        EXPECT_EQ(types(BattlePartyManager::totalGuardianList), (Names{"PatchP5", "PubliA3", "PatchA3", "CheatX4"}));
        EXPECT_EQ(types(BattlePartyManager::banGuardianList), c.ban);
        EXPECT_EQ(types(BattlePartyManager::noBanGuardianList), c.allowed);
        // The P and A lists are drawn from the admitted: with patch and star5 barred, PatchP5 is
        // missing from P as well.
        EXPECT_EQ(types(BattlePartyManager::pGuardianList), c.p);
        EXPECT_EQ(types(BattlePartyManager::aGuardianList), c.a);
    }
}

TEST_F(BattlePartyManagerTest, ListsAreRefilledNotReplaced) {
    const auto* total = &BattlePartyManager::totalGuardianList;
    BattlePartyManager::setPartyDataEntryLimit(party, std::nullopt);
    // An empty party after one of four: the lists have to end up empty, not keep the earlier
    // guardians.
    BattlePartyManager::setPartyDataEntryLimit({}, std::nullopt);
    EXPECT_EQ(total, &BattlePartyManager::totalGuardianList);
    EXPECT_TRUE(BattlePartyManager::totalGuardianList.empty());
    EXPECT_TRUE(BattlePartyManager::noBanGuardianList.empty());
    // The flag is set although the last party was empty, so it tells that a split was made and not
    // that there are guardians.
    EXPECT_TRUE(BattlePartyManager::onInit);
}

TEST(BattleGuardianInfoTest, SetData) {
    struct Case {
        const char* value;
        std::string type;
        int clothes;
    };
    // The text splits at underscores into type and clothes number; a third part is ignored, so
    // Knight_5_9 gives 5. The number must be digits to its end: 7x gives 0, not 7. With a leading
    // underscore there is no type in front, and the whole text is kept as the type.
    for (const Case& c : std::vector<Case>{{"Knight", "Knight", 0},
                                           {"Knight_5", "Knight", 5},
                                           {"Knight_5_9", "Knight", 5},
                                           {"_Knight_5", "_Knight_5", 0},
                                           {"Knight_", "Knight", 0},
                                           {"Knight_x7", "Knight", 0},
                                           {"Knight_7x", "Knight", 0}}) {
        SCOPED_TRACE(c.value);
        BattleGuardianInfo info(c.value);
        EXPECT_EQ(info.guardianType, c.type);
        EXPECT_EQ(info.clothesId, c.clothes);
    }
    // A number that cannot be read leaves clothesId as it was. The zeros in the cases above are
    // thus the starting value of a new object, not a reset.
    BattleGuardianInfo kept;
    kept.clothesId = 3;
    kept.setData("Knight_bad");
    EXPECT_EQ(kept.clothesId, 3);
}

}  // namespace
}  // namespace game
