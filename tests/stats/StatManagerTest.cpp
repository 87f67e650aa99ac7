// The stat registry: collecting, procAll, swaps against a fresh computation, the story cache and penalties.
#include <gtest/gtest.h>

#include <functional>
#include <random>

#include "core/foundation/Updater.h"
#include "dmons/DmonDataSet.h"
#include "equipment/EquipmentDataSet.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildRecords.h"
#include "guardians/data/GuardianDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "recruit/GuardianClothesDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Checks the stat registry through its static state: a test fills the data sets, hands records to
// the update methods, and reads the sums in summarize_stat_data or the figures built from them.
// The fixture resets that state and lays down a small world of six guardian models, one promotion
// cost row, one equipment effect and one research. Updates made before procAll only collect
// sources; procAll sums them, and later updates change the sums in place. Many tests therefore
// compare those running sums with a fresh procAll. Others count recomputations or callbacks to pin
// down when cached story results are dropped and listeners are told.
struct StatManagerTest : testing::Test {
    void SetUp() override {
        // The reset comes before the fills: the data sets are static and outlive a single test, so
        // what follows has to start from an emptied state.
        platform::resetAll();
        auto player = std::make_shared<Player>();
        // Records count as the player's own when their player_id is 7. Tests that need a stranger
        // use 8.
        player->id = 7;
        player->level = 3;
        player->current_guardian_deck = 1;
        player->current_equipment_deck = 1;
        PlayerDataSet::player = player;
        for (int i = 0; i < 6; ++i) {
            auto m = std::make_shared<GuardianModel>();
            m->guardian_type = "G" + std::to_string(i);
            m->grade = 1;
            // The remainder by 3 spreads the groups: G0 and G3 are Patch, G1 and G4 Publi, G2 and
            // G5 Cheat. Expectations on groups further down rest on this spread.
            m->group = i % 3 == 0 ? "Patch" : i % 3 == 1 ? "Publi" : "Cheat";
            // Even numbers get "0" and odd ones "5", which the penalty test relies on to tell
            // melee units (G0, G2) from ranged ones (G1, G3).
            m->shot_obj = i % 2 ? "5" : "0";
            m->attack = 100 + i;
            m->health = 1000;
            m->setData();
            GuardianDataSet::guardian_model_dict[m->guardian_type] = m;
        }
        auto cost = std::make_shared<PromotionCostValueModel>();
        cost->guardian_grade = 1;
        // This is the only cost row, for grade 1 at rank 1. A guardian at rank 0 finds none and so
        // gets no promotion bonus, which several tests use to switch a source off.
        cost->current_rank = 1;
        // Percentages: 10 on attack shows up as a factor of 1.1 on inc_damage, and the 20 on
        // health below as 1.2 on inc_health.
        cost->attack_bonus = 10;
        cost->health_bonus = 20;
        GuardianDataSet::promotion_cost_value_model_dict[1][1] = cost;
        auto eff = std::make_shared<EquipmentEffectModel>();
        eff->effect_id = "e1";
        eff->invoke_condition = "Possession";
        eff->effect_type = "Inc Damage";
        eff->target_type = "All";
        // Five percent for all, so a held Sword multiplies inc_damage in the shared bucket by
        // 1.05.
        eff->effect_value = 5;
        EquipmentDataSet::equipment_effect_model_dict["e1"] = eff;
        auto em = std::make_shared<EquipmentModel>();
        em->equipment_name = "Sword";
        em->effect_one_id = "e1";
        EquipmentDataSet::equipment_model_dict["Sword"] = em;
        auto rm = std::make_shared<ResearchModel>("Mine", 1);
        rm->stat = Stat::inc_miner_collecting_value;
        rm->target = "None";
        rm->init_effect_value = 10;
        rm->effect_value_incre = 5;
        CommandCenterDataSet::research_model_dict["Mine"] = rm;
    }

    // The promotion row of type at rank, raising effect 1.
    static std::shared_ptr<PromotionModel> promotionRow(const std::string& type, int rank) {
        auto promotion = std::make_shared<PromotionModel>();
        promotion->guardian_type = type;
        promotion->rank = rank;
        promotion->effect_id = 1;
        // The row is filed by type and rank, so a second call with the same pair replaces the
        // first row. It must be in place before procAll or the query that should count it.
        GuardianDataSet::promotion_model_dict[type][rank] = promotion;
        return promotion;
    }

    // Builds an owned grade 1 guardian and files it under its type, replacing an earlier record of
    // that type. It does not tell the registry: the caller passes the result to updateGuardian,
    // often after changing a field.
    std::shared_ptr<Guardian> guardian(int i, int rank, bool in_deck) {
        auto g = std::make_shared<Guardian>();
        g->player_id = 7;
        g->guardian_type = "G" + std::to_string(i);
        g->grade = 1;
        g->rank = rank;
        g->is_has_ally = true;
        g->party_one = in_deck;
        GuardianDataSet::guardian_dict[g->guardian_type] = g;
        return g;
    }
};

// Reads one stat from one bucket and falls back to the stat's base value when bucket or stat is
// missing. A stat that was taken out but left at its base value thus compares equal to one that
// was never added.
double value(const StatData& sd, Stat s, const char* bucket) {
    auto& mutable_sd = const_cast<StatData&>(sd);
    const StatDict* d = mutable_sd.getBattleStatEnumDict(s, bucket, std::nullopt);
    const BigDouble* v = d ? d->find(s) : nullptr;
    return static_cast<double>(v ? *v : StatData::info(s).base_value);
}

// The updates after procAll adjust the running sums by taking out the old source and adding the
// new one. Two hundred random steps would expose a source taken out wrongly or counted twice,
// since the result must match sums built from nothing.
TEST_F(StatManagerTest, RandomUpdatesAfterProcAllMatchAFreshComputation) {
    for (int i = 0; i < 6; ++i) StatManager::updateGuardian(guardian(i, 1, i < 3));
    StatManager::updateHero(*PlayerDataSet::player);
    auto item = std::make_shared<Equipment>();
    item->player_id = 7;
    item->equipment_name = "Sword";
    StatManager::updateEquipment(item);
    StatManager::procAll();

    // A fixed seed makes a failing sequence repeat exactly on the next run.
    std::mt19937 rng(42);
    for (int step = 0; step < 200; ++step) {
        switch (rng() % 4) {
            case 0: {
                auto g = GuardianDataSet::getGuardian("G" + std::to_string(rng() % 6));
                g->rank = static_cast<int>(rng() % 2);  // rank 0 has no cost row
                StatManager::updateGuardian(g);
                break;
            }
            case 1: {
                // A new record object is made at every such step, so the former research has to be
                // found and replaced by its type, not by its pointer. Levels run from 0 to 3.
                auto r = std::make_shared<PlayerResearch>();
                r->player_id = 7;
                r->research_type = "Mine";
                r->level = static_cast<int>(rng() % 4);
                StatManager::updatePlayerResearch(r);
                break;
            }
            case 2: {
                // Here the same object is changed and handed over again, so the registry cannot
                // read the old contribution back from the record: by then it already holds the new
                // reinforcement.
                item->equip_reinforcement = static_cast<int>(rng() % 5);
                StatManager::updateEquipment(item);
                break;
            }
            default:
                PlayerDataSet::player->level = 1 + static_cast<int>(rng() % 5);
                StatManager::updateHero(*PlayerDataSet::player);
        }
    }
    // A copy, because the procAll that follows rebuilds the sums this would otherwise point to.
    const StatData live = *StatManager::summarize_stat_data;
    StatManager::procAll();
    const StatData& fresh = *StatManager::summarize_stat_data;
    // The tolerance is relative for values above 1 and a flat 1e-6 below, which leaves room for
    // the rounding that builds up when factors are put in and taken out many times.
    for (Stat s : allStats())
        for (const char* b : {"All", "Patch", "None"})
            EXPECT_NEAR(value(live, s, b), value(fresh, s, b),
                        1e-6 * std::max(1.0, std::abs(value(fresh, s, b))))
                << statName(s) << " " << b;
}

// The sources are made when read, of what the record held at its last update: a change of the record
// without an update shows in neither the in-deck source nor the sums, and the next update takes out
// exactly what was added.
TEST_F(StatManagerTest, AGuardiansSourcesHoldWhatItsRecordHeldAtItsUpdate) {
    // G0's rank 1 gives its standby source 5 percent of damage for all, from its promotion row.
    promotionRow("G0", 1);
    GuardianDataSet::promotion_effect_model_dict[1] =
        std::make_shared<PromotionEffectModel>(1, "Inc Damage", "Possession", 0, 5.0f, "All");
    // G0 is in the deck and carries the promotion row; G1 stands by without one, so the 5 percent
    // in the summary can come from G0 alone.
    auto g0 = guardian(0, 1, true);
    for (auto& g : {g0, guardian(1, 1, false)}) StatManager::updateGuardian(g);
    StatManager::procAll();
    // Returns -1 when G0 has no in-deck source, a value no damage factor here takes, so a missing
    // source is told apart from a factor of 1.
    auto inDeckDamage = [] {
        const auto sd = StatManager::inDeckGuardianStatData("G0");
        const BigDouble* v = sd ? sd->obj_stat_enum_dict.find("G0")->find(Stat::inc_damage) : nullptr;
        return v ? static_cast<double>(*v) : -1.0;
    };
    struct Step {
        int rank;
        bool update;
        double in_deck_damage;  // -1: none
        double summary_damage;
    };
    // At rank 1 the cost row gives the in-deck source 1.1 and the promotion row gives the summary
    // 1.05. Setting rank 0 without an update changes neither; the update then removes both (-1 and
    // 1.0). Going back to rank 1 again shows nothing until the last step's update.
    const Step steps[] = {{1, false, 1.1, 1.05},
                          {0, false, 1.1, 1.05},
                          {0, true, -1.0, 1.0},
                          {1, false, -1.0, 1.0},
                          {1, true, 1.1, 1.05}};
    for (const Step& step : steps) {
        g0->rank = step.rank;
        if (step.update) StatManager::updateGuardian(g0);
        EXPECT_NEAR(inDeckDamage(), step.in_deck_damage, 1e-12) << "rank " << step.rank;
        EXPECT_NEAR(value(*StatManager::summarize_stat_data, Stat::inc_damage, "All"), step.summary_damage, 1e-12)
            << "rank " << step.rank;
        // The sums as a fresh computation gives them (a stat taken out may stay at its base value).
        const StatData live = *StatManager::summarize_stat_data;
        // Both copies must be taken before procAll runs, as they hold the result of the in-place
        // change that is being checked.
        const StatData part = *StatManager::guardian_stat_data;
        // Running it at every step, also those without an update, checks that a full rebuild too
        // uses the rank held at the last update and not the record's current one.
        StatManager::procAll();
        for (Stat s : allStats()) {
            for (const char* b : {"All", "Patch", "None"}) {
                EXPECT_NEAR(value(live, s, b), value(*StatManager::summarize_stat_data, s, b), 1e-12)
                    << "rank " << step.rank << " " << statName(s) << " " << b;
                EXPECT_NEAR(value(part, s, b), value(*StatManager::guardian_stat_data, s, b), 1e-12)
                    << "rank " << step.rank << " " << statName(s) << " " << b;
            }
        }
    }
    // Each guardian keeps its bucket in the guardians' part, G0 first.
    const auto& me = StatManager::guardian_stat_data->obj_stat_enum_dict;
    ASSERT_EQ(me.size(), 2u);
    EXPECT_EQ(me.begin()->first, "G0");
    // G1 has an entry too although it was created outside the deck: the in-deck sources are kept
    // for updated guardians whatever their party.
    EXPECT_EQ(StatManager::inDeckGuardianStatDataDict().size(), 2u);
    // G5 has a model but no record was ever handed over, so there is no source to return.
    EXPECT_FALSE(StatManager::inDeckGuardianStatData("G5"));
}

// The guardians' part holds a bucket per guardian type in the order of first update, each with what
// its standby source gives; a record that names another type than its key adds to that type's bucket.
TEST_F(StatManagerTest, TheGuardiansPartHoldsABucketPerTypeInUpdateOrder) {
    // The target "Me" puts the 5 percent in the bucket of the guardian's own type instead of the
    // shared one.
    GuardianDataSet::promotion_effect_model_dict[1] =
        std::make_shared<PromotionEffectModel>(1, "Inc Damage", "Possession", 0, 5.0f, "Me");
    for (const char* type : {"G0", "G2"}) promotionRow(type, 1);
    std::vector<std::shared_ptr<Guardian>> held;
    // The order is deliberately not sorted, so that the expected string proves update order and
    // not key order.
    for (int i : {2, 0, 1}) {
        held.push_back(guardian(i, 1, false));
        StatManager::updateGuardian(held.back());
    }
    // Writes the buckets in their stored order, with the damage factor only where one is held. A
    // bare "G1" therefore means a bucket that exists but holds no damage.
    auto buckets = [] {
        std::string out;
        for (const auto& [key, dict] : StatManager::guardian_stat_data->obj_stat_enum_dict) {
            const BigDouble* damage = dict.find(Stat::inc_damage);
            out += key + (damage ? "=" + std::to_string(static_cast<double>(*damage)) : "") + " ";
        }
        return out;
    };
    StatManager::procAll();
    // G1 has no promotion row and still gets an empty bucket, which is why the sizes checked next
    // are 3 and not 2.
    EXPECT_EQ(buckets(), "G2=1.050000 G0=1.050000 G1 ");
    EXPECT_EQ(StatManager::guardian_stat_data->obj_stat_log_dict.size(), 3u);
    EXPECT_EQ(StatManager::summarize_stat_data->obj_stat_enum_dict.size(), 3u);

    // The first record pushed is the one for G2. Its type changes without an update, and the next
    // procAll alone is enough to move its bonus.
    held[0]->guardian_type = "G0";  // G2's record, still held under G2
    StatManager::procAll();
    // Both records now add to G0: 1.05 times 1.05 is 1.1025. No bucket remains for G2, since no
    // source names that type any more.
    EXPECT_EQ(buckets(), "G0=1.102500 G1 ");
    const std::vector<StatLog>* lines =
        StatManager::guardian_stat_data->obj_stat_log_dict.find("G0")->find(Stat::inc_damage);
    ASSERT_NE(lines, nullptr);
    // One log line per contributing source, so the merged bucket keeps two although its factor is
    // a single number.
    EXPECT_EQ(lines->size(), 2u);
}

// A guardian's standby source counts the promotion rows of its type from its rank down to 1: one
// without such a row gives its type two empty buckets, one failing the gate none.
TEST_F(StatManagerTest, TheGuardiansPartCountsOnlyTheRowsFromTheRankDownToOne) {
    GuardianDataSet::promotion_effect_model_dict[1] =
        std::make_shared<PromotionEffectModel>(1, "Inc Damage", "Possession", 0, 5.0f, "Me");
    struct Case {
        int type, rank, grade;
        std::vector<int> rows;  // the ranks of its type's promotion rows
    };
    const Case cases[] = {
        {3, 1, 0, {1}},     // fails the gate: no bucket
        {0, 1, 1, {2}},     // a row above its rank only
        {2, 2, 1, {1, 3}},  // the row at 1 counts, the one at 3 not
        {1, 1, 1, {0}},     // a row at rank 0 only
        {5, 1, 1, {1}},     // a row at its rank
        {4, 1, 1, {}},      // no row
    };
    // The rows go in before the guardian's update, and the updates follow the table's order, which
    // is the order expected of the buckets below.
    for (const Case& c : cases) {
        const std::string type = "G" + std::to_string(c.type);
        for (int r : c.rows) promotionRow(type, r);
        auto g = guardian(c.type, c.rank, false);
        g->grade = c.grade;
        StatManager::updateGuardian(g);
    }
    StatManager::procAll();
    // A "+" after a bucket marks a stat other than inc_damage in it. No expected string has one,
    // so the buckets must hold nothing beyond the damage factor.
    auto buckets = [](const StatData& sd) {
        std::string out;
        for (const auto& [key, dict] : sd.obj_stat_enum_dict) {
            const BigDouble* damage = dict.find(Stat::inc_damage);
            out += key + (damage ? "=" + std::to_string(static_cast<double>(*damage)) : "") +
                   (dict.size() > (damage ? 1u : 0u) ? "+" : "") + " ";
        }
        return out;
    };
    // Prints how many stats have log lines per bucket: 0 shows that the log bucket was made too,
    // though empty.
    auto logs = [](const StatData& sd) {
        std::string out;
        for (const auto& [key, dict] : sd.obj_stat_log_dict) out += key + ":" + std::to_string(dict.size()) + " ";
        return out;
    };
    // G3 is absent because grade 0 fails the gate. G2 at rank 2 counts its row at 1 once, giving
    // 1.05; had the row at 3 counted as well, it would read 1.1025. The rows of G0 (rank 2) and G1
    // (rank 0) lie outside the range from 1 to 1.
    EXPECT_EQ(buckets(*StatManager::guardian_stat_data), "G0 G2=1.050000 G1 G5=1.050000 G4 ");
    EXPECT_EQ(logs(*StatManager::guardian_stat_data), "G0:0 G2:1 G1:0 G5:1 G4:0 ");
    // No other kind of source was handed over, so the summary has to repeat the guardians' part
    // exactly, empty buckets included.
    EXPECT_EQ(buckets(*StatManager::summarize_stat_data), "G0 G2=1.050000 G1 G5=1.050000 G4 ");
    EXPECT_EQ(logs(*StatManager::summarize_stat_data), "G0:0 G2:1 G1:0 G5:1 G4:0 ");
    // The effect aims at "Me", so nothing may land in the stats shared by all.
    EXPECT_TRUE(StatManager::guardian_stat_data->all_stat_enum_dict.empty());
}

// A party's stats read the summary's buckets of its own guardians and the shared ones: the story result
// keeps those and every bucket that holds a stat, in the summary's order (the first one always), and
// leaves out the other guardians' empty ones.
TEST_F(StatManagerTest, TheStoryResultKeepsThePartysBucketsAndThoseHoldingAStat) {
    promotionRow("G3", 1);
    GuardianDataSet::promotion_effect_model_dict[1] =
        std::make_shared<PromotionEffectModel>(1, "Inc Damage", "Possession", 0, 5.0f, "Me");
    // Just G1 and G4 are in the party. G3, the one with a promotion row, stays outside so that its
    // bucket is a foreign one that still holds a stat.
    for (int i = 0; i < 6; ++i) StatManager::updateGuardian(guardian(i, 1, i == 1 || i == 4));
    StatManager::procAll();
    const auto list = StatManager::getGuardianStatDict(StatManager::storyParty(), StatManager::BattleMode::story);
    ASSERT_TRUE(list);
    std::string units;
    for (const auto& unit : *list) {
        // The promotion cost row's 10 and 20 percent from the in-deck source.
        units += unit->unit_type + " " + std::to_string(static_cast<double>(*unit->stat_dict.find(Stat::inc_damage))) +
                 " " + std::to_string(static_cast<double>(*unit->stat_dict.find(Stat::inc_health))) + "; ";
    }
    // G3's own 5 percent must not reach the others: had it leaked, the damage would be 1.1 times
    // 1.05, or 1.155.
    EXPECT_EQ(units, "G1 1.100000 1.200000; G4 1.100000 1.200000; ");
    auto keys = [](const auto& dict) {
        std::string out;
        for (const auto& [key, bucket] : dict) out += key + " ";
        return out;
    };
    ASSERT_TRUE(StatManager::end_sd);
    // G0 stays as the first bucket though empty, G1 and G4 as the party's, G3 for its stat. G2 and
    // G5 are empty and outside the party, so they drop out.
    EXPECT_EQ(keys(StatManager::end_sd->obj_stat_enum_dict), "G0 G1 G3 G4 ");
    EXPECT_EQ(keys(StatManager::end_sd->obj_stat_log_dict), "G0 G1 G3 G4 ");
    EXPECT_NEAR(static_cast<double>(*StatManager::end_sd->obj_stat_enum_dict.find("G3")->find(Stat::inc_damage)),
                1.05, 1e-12);
    // Leaving buckets out concerns the story result alone; the summary keeps its six.
    EXPECT_EQ(keys(StatManager::summarize_stat_data->obj_stat_enum_dict), "G0 G1 G2 G3 G4 G5 ");
}

// A guardian's figures and the guardians' column read the guardians' part for its own bucket and the
// shared ones: another guardian's own bonus stays out, its bonus for all counts once.
TEST_F(StatManagerTest, AGuardiansFiguresCountItsOwnBucketAndTheSharedOnesOnce) {
    auto promotion = promotionRow("G1", 1);
    // The row now raises two effects: number 1, set by the helper, gives 5 percent of damage to
    // all, and number 2 gives 8 percent of health to G1 itself.
    promotion->possession_effect_id = 2;
    GuardianDataSet::promotion_effect_model_dict[1] =
        std::make_shared<PromotionEffectModel>(1, "Inc Damage", "Possession", 0, 5.0f, "All");
    GuardianDataSet::promotion_possession_effect_model_dict[2] =
        std::make_shared<PromotionEffectModel>(2, "Inc Health", "", 0, 8.0f, "Me");
    for (int i = 0; i < 4; ++i) StatManager::updateGuardian(guardian(i, 1, i == 0));
    StatManager::procAll();
    struct Case {
        const char* type;
        double inc_health, inc_damage;
    };
    // Standby promotion bonuses 20 and 10 percent; G1's own 8 percent of health; 5 percent of damage for all.
    for (const Case& c : {Case{"G1", 1.296, 1.155}, Case{"G2", 1.2, 1.155}, Case{"G3", 1.2, 1.155}}) {
        const auto figures = StatManager::getGuardianStat(c.type);
        ASSERT_TRUE(figures) << c.type;
        // G1 has 1.2 times 1.08, which is 1.296; the others stay at 1.2 because the 8 percent is
        // G1's own. Damage is 1.1 times 1.05, or 1.155, for the three alike.
        EXPECT_NEAR(static_cast<double>(*figures->stat_dict.find(Stat::inc_health)), c.inc_health, 1e-12) << c.type;
        EXPECT_NEAR(static_cast<double>(*figures->stat_dict.find(Stat::inc_damage)), c.inc_damage, 1e-12) << c.type;
    }
    // The column reads the shared 1.05 once and leaves out the 1.1 of the standby guardians, which
    // belongs to their own buckets.
    EXPECT_NEAR(static_cast<double>(StatManager::getStat(Stat::inc_damage, UnitGroup::Patch,
                                                         StatManager::StatMainAgentType::guardian,
                                                         StatData::RangeType::melee)),
                1.05, 1e-12);
}

// A factor of 0 wipes out a product, and dividing by it cannot bring the product back. Taking such
// a source out therefore needs another way than undoing the multiplication.
TEST_F(StatManagerTest, TakingOutAZeroFactorRestoresTheOthers) {
    StatManager::procAll();
    auto eff = std::make_shared<EquipmentEffectModel>(*EquipmentDataSet::equipment_effect_model_dict["e1"]);
    // The percentage becomes 1 + (-100 / 100) = 0.
    eff->effect_value = -100;  // a factor of 0
    EquipmentDataSet::equipment_effect_model_dict["e1"] = eff;
    auto item = std::make_shared<Equipment>();
    item->player_id = 7;
    item->equipment_name = "Sword";
    StatManager::updateEquipment(item);
    EXPECT_EQ(value(*StatManager::summarize_stat_data, Stat::inc_damage, "All"), 0);
    // The effect is changed in place while the item is still counted with the old value, so the
    // update has to remove the 0 it added earlier and then add 1.05.
    eff->effect_value = 5;
    StatManager::updateEquipment(item);
    EXPECT_NEAR(value(*StatManager::summarize_stat_data, Stat::inc_damage, "All"), 1.05, 1e-9);
}

TEST_F(StatManagerTest, RecordsBeforeProcAllOnlyCollectAndOtherPlayersAreIgnored) {
    StatManager::updateGuardian(guardian(0, 1, true));
    // Before procAll an update stores the source and leaves the summary empty; nothing is summed
    // yet.
    EXPECT_TRUE(StatManager::summarize_stat_data->obj_stat_enum_dict.empty());
    auto stranger = guardian(1, 1, true);
    stranger->player_id = 8;
    StatManager::updateGuardian(stranger);
    // The record with player id 8 was dropped at the door: not even its source is kept, so a later
    // procAll cannot pick it up.
    EXPECT_FALSE(StatManager::guardian_stat_data_dict.contains("G1"));
    StatManager::procAll();
    EXPECT_TRUE(StatManager::summarize_stat_data->obj_stat_enum_dict.contains("G0"));
}

TEST_F(StatManagerTest, StoryResultsComeFromTheCacheUntilAnUpdate) {
    for (int i = 0; i < 3; ++i) StatManager::updateGuardian(guardian(i, 1, true));
    StatManager::procAll();
    const auto party = StatManager::storyParty();
    // The first request computes the result and fills the cache; the count of 1 checked after the
    // second request includes this one.
    auto first = StatManager::getGuardianStatDict(party, StatManager::BattleMode::story);
    ASSERT_TRUE(first);
    ASSERT_EQ(first->size(), 3u);
    (*first)[0]->addStat(Stat::attack, BigDouble(1e9));  // a battle's change stays with its units
    auto second = StatManager::getGuardianStatDict(party, StatManager::BattleMode::story);
    EXPECT_EQ(StatManager::story_computations, 1);
    // Had the cache handed out the same units again, the second list would show the 1e9 added to
    // the first.
    EXPECT_LT(static_cast<double>(*(*second)[0]->stat_dict.find(Stat::attack)), 1e9);
    // Tower requests are not counted as story computations and leave the cached story result in
    // place.
    StatManager::getGuardianStatDict(party, StatManager::BattleMode::tower);
    StatManager::getGuardianStatDict(party, StatManager::BattleMode::tower);
    EXPECT_EQ(StatManager::story_computations, 1);
    // Any update of an own guardian drops the cache, even with an unchanged record. getEndStat
    // then has to compute the story result anew, just as the unit list would.
    StatManager::updateGuardian(GuardianDataSet::getGuardian("G0"));
    StatManager::getEndStat(Stat::flask_increase, StatManager::BattleMode::story);
    EXPECT_EQ(StatManager::story_computations, 2);
}

// Every progress report hands over the guild level and the welfare list again.
TEST_F(StatManagerTest, TheSameGuildSourcesAgainKeepTheCachedStoryResults) {
    for (int level = 1; level <= 2; ++level) {
        auto row = std::make_shared<GuildLevelModel>();
        row->level = level;
        row->buf_type = "Inc Damage";
        row->buf_value = 10;
        GuildDataSet::guild_level_model_dict[level] = row;
    }
    for (int i = 0; i < 3; ++i) StatManager::updateGuardian(guardian(i, 1, true));
    StatManager::procAll();
    StatManager::updateGuild(1);
    StatManager::updateGuild(std::vector<std::shared_ptr<GuildWelfare>>{});
    const auto party = StatManager::storyParty();
    // Reads the first unit's damage factor, the stat the guild rows raise, and gives -1 when there
    // is no unit or no such stat. The check for a value above 0 rules that case out.
    const auto attack = [&] {
        auto list = StatManager::getGuardianStatDict(party, StatManager::BattleMode::story);
        const BigDouble* v = list && !list->empty() ? (*list)[0]->stat_dict.find(Stat::inc_damage) : nullptr;
        return v ? static_cast<double>(*v) : -1.0;
    };
    const double first = attack();
    ASSERT_GT(first, 0);
    ASSERT_EQ(StatManager::story_computations, 1);

    // Level and welfare list repeat what was handed over before, so the registry has to compare
    // them with what it holds instead of dropping the cache at every call.
    StatManager::updateGuild(1);
    StatManager::updateGuild(std::vector<std::shared_ptr<GuildWelfare>>{});
    EXPECT_EQ(attack(), first);
    EXPECT_EQ(StatManager::story_computations, 1) << "nothing changed: the cached results stand";

    // A new level counts at once.
    StatManager::updateGuild(2);
    EXPECT_GT(attack(), first);
    EXPECT_EQ(StatManager::story_computations, 2);
    // Going back to level 1 computes again: the results of an earlier level are not kept, yet the
    // figure comes out exactly the same.
    StatManager::updateGuild(1);
    EXPECT_EQ(attack(), first);
    EXPECT_EQ(StatManager::story_computations, 3);
}

// Every progress report hands over the guild level: the screens that refresh on
// invention_option_change are told after any source changed since they were last told or started
// listening, and not again for nothing.
TEST_F(StatManagerTest, TheGuildLevelTellsTheScreensOnlyAfterASourceChanged) {
    for (int level = 1; level <= 2; ++level) {
        auto row = std::make_shared<GuildLevelModel>();
        row->level = level;
        row->buf_type = "Inc Damage";
        row->buf_value = 10;
        GuildDataSet::guild_level_model_dict[level] = row;
    }
    auto welfareRow = std::make_shared<GuildWelfareModel>();
    welfareRow->id = 1;
    welfareRow->target = "All";
    welfareRow->effectType = Stat::inc_damage;
    welfareRow->effect_inc_rate = 2;
    GuildDataSet::guildWelfareModelDic[1] = welfareRow;
    // Makes new objects at each call, so the step with the same welfare buffs passes only if they
    // are compared by content and not by pointer.
    auto welfare = [](int level) {
        auto w = std::make_shared<GuildWelfare>();
        w->welfare_id = 1;
        w->level = level;
        return std::vector<std::shared_ptr<GuildWelfare>>{w};
    };
    for (int i = 0; i < 3; ++i) StatManager::updateGuardian(guardian(i, 1, true));
    StatManager::procAll();
    int told = 0;
    // Its address serves as the listener's identity when the callback is added and removed; the
    // value is not read.
    int marker = 0;
    // Kept as a function because a reset drops the listeners, and two of the steps have to
    // register again.
    auto listen = [&] {
        Updater::addCallbackNoParam(Updater::CallbackKey::invention_option_change, &marker, "count",
                                    [&told] { ++told; });
    };
    listen();
    struct Step {
        const char* what;
        std::function<void()> before;  // a change of another source, or none
        int level;
        int told;
    };
    // The steps build on one another and cannot be reordered: each inherits the level, the welfare
    // buffs and the pending changes of those before it. A repeated level 2 tells the screens when
    // another source changed in between, and stays silent when none did.
    const Step steps[] = {
        {"the first level", nullptr, 1, 1},
        {"the same level", nullptr, 1, 0},
        {"a new level", nullptr, 2, 1},
        {"the same level again", nullptr, 2, 0},
        {"after new welfare buffs", [&] { StatManager::updateGuild(welfare(1)); }, 2, 1},
        {"after the same welfare buffs", [&] { StatManager::updateGuild(welfare(1)); }, 2, 0},
        {"after a guardian's update", [&] { StatManager::updateGuardian(GuardianDataSet::getGuardian("G1")); }, 2, 1},
        {"after the player's update", [] { StatManager::updateHero(*PlayerDataSet::player); }, 2, 1},
        {"after a reset and a new login", [&] {
             platform::resetAll();  // the listeners too
             listen();
             PlayerDataSet::player = std::make_shared<Player>();
             PlayerDataSet::player->id = 7;
             StatManager::procAll();
         }, 2, 1},
        {"nothing since", nullptr, 2, 0},
        // A screen that starts listening after a change makes its figures after it.
        {"after a login before any screen listens", [&] {
             // Everything changes here before listen is called, so the step expects 0: changes
             // older than the listener are not reported to it. In the step before this one the
             // listener is back ahead of procAll, hence the 1.
             platform::resetAll();
             PlayerDataSet::player = std::make_shared<Player>();
             PlayerDataSet::player->id = 7;
             StatManager::procAll();
             StatManager::updateGuild(2);
             StatManager::updateGuild(welfare(2));
             StatManager::updateHero(*PlayerDataSet::player);
             listen();
         }, 2, 0},
        {"then after the player's update", [] { StatManager::updateHero(*PlayerDataSet::player); }, 2, 1},
    };
    for (const Step& step : steps) {
        // Cleared before the step's own change, so a callback fired by that change would count as
        // well. The expected 1 covers the change and the guild level together.
        told = 0;
        if (step.before) step.before();
        StatManager::updateGuild(step.level);
        EXPECT_EQ(told, step.told) << step.what;
    }
    // The callback refers to local variables of this test, so it must not stay registered once
    // they are gone.
    Updater::removeCallbackNoParam(Updater::CallbackKey::invention_option_change, &marker, "count");
}

TEST_F(StatManagerTest, BannedStatsPerMode) {
    for (int i = 0; i < 2; ++i) StatManager::updateGuardian(guardian(i, 1, true));
    StatManager::procAll();
    using M = StatManager::BattleMode;
    struct Case {
        M mode;
        Stat kept;
        Stat banned;
    };
    // No source here gives the special kept stats, so their presence alone is checked: a mode's
    // list has an entry for every kept stat, at its base value if need be, and none for a banned
    // one.
    const Case cases[] = {{M::story, Stat::inc_story_damage, Stat::inc_pvp_damage},
                          {M::arena, Stat::inc_pvp_damage, Stat::inc_story_damage},
                          {M::tower, Stat::inc_pyramid_damage, Stat::inc_dungeon_damage},
                          {M::dungeon, Stat::inc_dungeon_damage, Stat::inc_raid_damage},
                          {M::raid, Stat::inc_raid_damage, Stat::inc_pvp_health},
                          {M::force_fight, Stat::inc_damage, Stat::inc_story_health}};
    for (const auto& c : cases) {
        auto list = StatManager::getGuardianStatDict(StatManager::storyParty(), c.mode);
        ASSERT_TRUE(list);
        EXPECT_TRUE((*list)[0]->stat_dict.contains(c.kept)) << static_cast<int>(c.mode);
        EXPECT_FALSE((*list)[0]->stat_dict.contains(c.banned)) << static_cast<int>(c.mode);
    }
}

TEST_F(StatManagerTest, AGuardianFailingTheGateIsLeftOut) {
    StatManager::updateGuardian(guardian(0, 1, true));
    auto broken = guardian(1, 1, true);
    // Changed before the update, since the registry goes by what the record holds at that moment.
    // The guardian is in the party, so the gate is the sole reason for its absence.
    broken->grade = 0;
    StatManager::updateGuardian(broken);
    StatManager::procAll();
    auto list = StatManager::getGuardianStatDict(StatManager::storyParty(), StatManager::BattleMode::story);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1u);
    EXPECT_EQ((*list)[0]->unit_type, "G0");
}

TEST_F(StatManagerTest, APlayerChangeDropsTheFormerSources) {
    StatManager::updateHero(*PlayerDataSet::player);
    StatManager::updateGuardian(guardian(0, 1, true));
    StatManager::procAll();
    auto other = std::make_shared<Player>();
    other->id = 9;
    // The new player is set first and then handed over; updateHero notices the other id and clears
    // what was collected for player 7.
    PlayerDataSet::player = other;
    StatManager::updateHero(*other);
    // The sums no longer count as built, so updates for the new player merely collect again until
    // the next procAll.
    EXPECT_FALSE(StatManager::all_processed);
    EXPECT_TRUE(StatManager::guardian_stat_data_dict.empty());
}

TEST_F(StatManagerTest, PenaltyWords) {
    // The units carry a type and no stats. Group and range come from the models laid down by the
    // fixture, so the numbers chosen decide what a unit counts as.
    auto make = [](std::vector<int> types) {
        StatManager::ResultList list;
        for (int t : types) {
            auto g = std::make_shared<Guardian>();
            g->guardian_type = "G" + std::to_string(t);
            list.push_back(std::make_shared<GuardianStatInfo>(g, StatDict()));
        }
        return list;
    };
    InventionDungeonPenaltyModel p;
    p.condition_target = "Melee";
    p.condition_type = "Only";
    EXPECT_TRUE(StatManager::checkPenaltyCondition(make({0, 2}), p));  // G0, G2 are melee
    EXPECT_FALSE(StatManager::checkPenaltyCondition(make({0, 1}), p));
    // An empty party fulfils "Only", as no unit breaks it, but not "Have", which needs at least
    // one match. The target "None" is met even then.
    EXPECT_TRUE(StatManager::checkPenaltyCondition(make({}), p));
    p.condition_type = "Have";
    EXPECT_FALSE(StatManager::checkPenaltyCondition(make({}), p));
    p.condition_target = "None";
    EXPECT_TRUE(StatManager::checkPenaltyCondition(make({}), p));

    StatManager::MonsterList enemies;
    p.effect_target = "Ally";
    p.effect_type = "Remove";
    p.stat_target = "Melee";  // takes off the ranged ones
    auto party = make({0, 1, 2, 3});
    // The list is changed in place: "Remove" with "Melee" keeps the melee units, so of G0 to G3
    // the odd ones go and the order of the rest stays.
    StatManager::applyPenalty(party, enemies, p);
    ASSERT_EQ(party.size(), 2u);
    EXPECT_EQ(party[0]->unit_type, "G0");
    EXPECT_EQ(party[1]->unit_type, "G2");
    p.effect_type = "Inc Stat";
    p.stat_target = "Publi";
    p.stat = "Total Immune";
    p.value = 1;
    StatManager::applyPenalty(party, enemies, p);
    // The group picks which immunity is raised, not who gets it: "Publi" turns "Total Immune" into
    // publi_immune, and G0 of the Patch group receives it.
    EXPECT_TRUE(party[0]->stat_dict.contains(Stat::publi_immune));  // a Patch unit too
    // The target words are case-sensitive: "ally" matches no side, and the unit's stats stay
    // empty.
    p.effect_target = "ally";
    p.stat = "Total Immune";
    auto untouched = make({0});
    StatManager::applyPenalty(untouched, enemies, p);
    EXPECT_TRUE(untouched[0]->stat_dict.empty());
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// Adds nothing of its own; it gives the tests below a separate suite name with the same setup.
struct StatRegistryMoreTest : StatManagerTest {};

TEST_F(StatRegistryMoreTest, SetBonusesCountEquippedPiecesOnly) {
    // Values of 1, 10 and 100 percent give each bonus its own decimal place, so the total shows
    // which of them were counted.
    auto bonus = [](const char* id, float v) {
        auto e = std::make_shared<EquipmentEffectModel>();
        e->effect_id = id;
        e->effect_type = "Flask Increase";
        e->target_type = "None";
        e->effect_value = v;
        EquipmentDataSet::equipment_effect_model_dict[id] = e;
    };
    bonus("s2", 1);
    bonus("s4", 10);
    bonus("s6", 100);
    auto set = std::make_shared<EquipmentSetModel>();
    set->set_id = 4;
    set->two_effect_id = "s2";
    set->four_effect_id = "s4";
    set->six_effect_id = "s6";
    EquipmentDataSet::equipment_set_model_dict[4] = set;
    struct Case {
        int equipped;
        double flask;
    };
    // Thresholds are 2, 4 and 6 pieces, and the bonuses add up: 3 pieces give 0.01, 5 give 0.01 +
    // 0.10 = 0.11, and 7 give 1.11. One piece gives nothing.
    for (const Case& c : {Case{1, 0}, Case{3, 0.01}, Case{5, 0.11}, Case{7, 1.11}}) {
        SCOPED_TRACE(c.equipped);
        StatManager::SdDict dict;
        for (int i = 0; i < 8; ++i) {
            const std::string name = "Piece" + std::to_string(i);
            auto m = std::make_shared<EquipmentModel>();
            m->equipment_name = name;
            m->set_id = 4;
            EquipmentDataSet::equipment_model_dict[name] = m;
            auto item = std::make_shared<Equipment>();
            item->equipment_name = name;
            // Eight pieces are held in every case and the deck mark alone varies, so counting
            // owned pieces instead of equipped ones would give 1.11 throughout.
            item->deck_one = i < c.equipped ? 1 : 0;
            dict[name] = std::make_shared<StatData>(item);
        }
        auto total = StatManager::procEquipment(dict);
        EXPECT_NEAR(value(*total, Stat::flask_increase, "None"), c.flask, 1e-6);
    }
}

TEST_F(StatRegistryMoreTest, ClothesRebuildAtLoginKeepsTheStoryCache) {
    StatManager::procAll();
    // Fills the story cache; end_sd is set from here on and serves below as the sign that it still
    // stands.
    StatManager::getEndStat(Stat::flask_increase, StatManager::BattleMode::story);
    // A null record and a stranger's both leave the cache alone. An own record may change the
    // stats, so it drops the cache.
    StatManager::updateGuardianClothes(nullptr);
    EXPECT_TRUE(StatManager::end_sd);
    auto stranger = std::make_shared<GuardianClothes>();
    stranger->player_id = 8;
    StatManager::updateGuardianClothes(stranger);
    EXPECT_TRUE(StatManager::end_sd);
    auto own = std::make_shared<GuardianClothes>();
    own->player_id = 7;
    StatManager::updateGuardianClothes(own);
    EXPECT_FALSE(StatManager::end_sd);
}

TEST_F(StatRegistryMoreTest, GuardianStatQueries) {
    auto inDeck = guardian(0, 1, true);
    auto outside = guardian(1, 1, false);
    auto notOwned = guardian(2, 1, false);
    notOwned->is_has_ally = false;
    for (auto& g : {inDeck, outside, notOwned}) StatManager::updateGuardian(g);
    StatManager::procAll();
    auto a = StatManager::getGuardianStat("G0");
    ASSERT_TRUE(a);
    // G0's model attack is 100 + 0, and nothing here adds to it.
    EXPECT_NEAR(static_cast<double>(*a->stat_dict.find(Stat::attack)), 100, 1e-9);
    auto b = StatManager::getGuardianStat("G1");
    ASSERT_TRUE(b);
    // Its own promotion bonus as a standby guardian: 10 percent.
    EXPECT_NEAR(static_cast<double>(*b->stat_dict.find(Stat::inc_damage)), 1.1, 1e-9);
    EXPECT_TRUE(b->stat_dict.contains(Stat::flask_increase));  // every stat, economy ones included
    auto c = StatManager::getGuardianStat("G2");
    ASSERT_TRUE(c);
    // A guardian that is known but not owned gives a result with no stats, whereas an unknown type
    // gives no result at all, as the next check shows.
    EXPECT_TRUE(c->stat_dict.empty());
    EXPECT_FALSE(StatManager::getGuardianStat("Nobody"));
    EXPECT_NEAR(static_cast<double>(StatManager::getStat(Stat::inc_damage, UnitGroup::Patch,
                                                         StatManager::StatMainAgentType::guardian,
                                                         StatData::RangeType::melee)),
                1.0, 1e-9);  // standby bonuses sit in "Me", which the screen columns do not read
    EXPECT_EQ(StatManager::getStat(Stat::attack, UnitGroup::Patch, StatManager::StatMainAgentType::end,
                                   StatData::RangeType::melee),
              BigDouble(0.0));
}

}  // namespace
}  // namespace game
