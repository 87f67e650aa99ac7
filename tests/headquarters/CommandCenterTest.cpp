// The headquarters tables, the mine economy, the vault and the research formulas.
#include "headquarters/CommandCenterDataSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <climits>
#include <optional>
#include <tuple>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "guardians/data/GuardianDataSet.h"
#include "core/platform/NotiControl.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/Push.h"
#include "platform/Reset.h"
#include "player/GuideQuestModel.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"
#include "player/StoryDataSet.h"
#include "shell/data/DataManager.h"
#include "stats/StatManager.h"
#include "support/SampleTables.h"

namespace game {
namespace {

using nlohmann::json;
// The moment the clock is fixed at. Vault times in the tests are offsets from it, so box counts
// and remaining seconds don't depend on when the tests run.
constexpr int64_t kCcNow = 1'700'000'000;

// Builds a big number in the two-member form the tables are read from, s times ten to the e:
// big(1.5, 3) is read back as 1500.
json big(double s, int e) { return json{{"significand", s}, {"exponent", e}}; }

// The tables, dictionaries and stats under test are static, so state outlives a single case. Loops
// that need a clean start call platform::resetAll() and then SetUp() by hand, which puts back the
// clock, the player, the story party and the hire listener.
class CommandCenterTest : public testing::Test {
protected:
    // Runs more than once within some tests, so it builds new objects and assigns them over the
    // old ones. It leaves `hired` alone, so a test that counts events twice has to clear that
    // itself.
    void SetUp() override {
        platform::Clock::setFixed(kCcNow);
        PlayerDataSet::player = std::make_shared<Player>();
        PlayerDataSet::player->id = 77;
        PlayerDataSet::player->current_guardian_deck = 1;
        // A story party, so that the story's end stats are computed.
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = "A";
        m->grade = 1;
        m->group = "Patch";
        m->shot_obj = "0";
        m->attack = 100;
        m->health = 1000;
        m->attack_speed = 1;
        m->setData();
        GuardianDataSet::guardian_model_dict["A"] = m;
        auto g = std::make_shared<Guardian>();
        g->player_id = 77;
        g->guardian_type = "A";
        g->grade = 1;
        g->rank = 1;
        g->is_has_ally = true;
        g->party_one = true;
        GuardianDataSet::guardian_dict["A"] = g;
        StatManager::updateGuardian(g);
        StatManager::procAll();
        // Records hire events in the order they arrive. The first element of the payload is
        // expected to hold the hired miner.
        Updater::addCallback(Updater::CallbackKey::miner_hired, this, "hired", [this](const ObjectArray* p) {
            if (!p || p->empty()) return;
            // The pointer form of any_cast yields null on another type instead of throwing, so a
            // payload of a different kind is skipped.
            if (const auto* m = std::any_cast<std::shared_ptr<MineWorker>>(&p->front())) hired.push_back((*m)->index);
        });
    }

    // A miner type whose three tiers cost 5, 50, 500 per level and collect 1, 10, 100.
    std::shared_ptr<MineWorker> miner(const std::string& type, int index, int level = -1) {
        // The tier amounts are powers of ten apart, so a result shows by its size which tier was
        // used: three levels from 10 cost 180, 1800 or 18000.
        auto row = std::make_shared<MineModel>();
        row->worker_type = type;
        row->init_hire_cost = BigDouble(5.0);
        row->transcend_gold_cost = BigDouble(50.0);
        row->transcend_gold_cost_2 = BigDouble(500.0);
        row->init_collect_amount = BigDouble(1.0);
        row->transcend_collect_amount = BigDouble(10.0);
        row->transcend_collect_amount_2 = BigDouble(100.0);
        // The row is stored by type and the miner by type and index. Calling this again with the
        // same type and index puts a new row and a new miner in place of the earlier ones.
        CommandCenterDataSet::mine_model_dict[type] = row;
        auto m = std::make_shared<MineWorker>();
        m->worker_type = type;
        m->index = index;
        CommandCenterDataSet::setMineWorker(m);
        // The default of -1 leaves the level a new MineWorker starts with. Level 0 is passed on,
        // since it stands for a miner not hired yet.
        if (level >= 0) m->set_level(level);
        return m;
    }

    // Makes the story end stat of `stat` through one research at level 1 with that effect.
    void endStat(Stat stat, float effect) {
        // The type carries the stat's number, so research for different stats can stand side by
        // side, as the two price divisors do in the research price test.
        const std::string type = "R" + std::to_string(static_cast<int>(stat));
        auto row = std::make_shared<ResearchModel>(type, 1);
        row->stat = stat;
        row->target = "None";
        // For the multiplying stats the effect is a percentage added to 1: 100 gives 2, 300 gives
        // 4 and -100 gives 0. For the vault capacity it is a plain count, so 3 raises 10 to 13.
        row->init_effect_value = effect;
        CommandCenterDataSet::research_model_dict[type] = row;
        auto r = std::make_shared<PlayerResearch>();
        r->player_id = 77;
        r->research_type = type;
        // At level 1 the effect equals init_effect_value, because the increment counts from the
        // second level on.
        r->level = 1;
        // The record goes straight to the stats and is not put in player_research_dict, so the
        // bounds that setPlayerResearch keeps on the level don't apply here. That is why the row
        // needs no max_level.
        StatManager::updatePlayerResearch(r);
    }

    void gold(double g) { PlayerDataSet::player->set_gold(BigDouble(g)); }
    // Converts to double, which is enough for the small sums compared here. The test with 1e30
    // gold compares BigDouble values instead.
    double goldNow() const { return static_cast<double>(PlayerDataSet::player->gold()); }

    // Indices of the miners whose hire events arrived, oldest first. The listener set up in SetUp
    // fills it.
    std::vector<int> hired;
};

TEST_F(CommandCenterTest, TheTableSetFillsAllFourMembers) {
    const json set = {{"command_center_model_set",
                       {{"mine_const_model",
                         {{"harvest_time", 60}, {"harvest_multiplier", 12}, {"max_harvest", 10}, {"max_transcend_level", 250}}},
                        {"research_const_model",
                         {{"stage_clear_flask_multiplier", 3}, {"init_flask_earn", 4}, {"flask_per_monster_adder", 5}}},
                        {"mine_model_list",
                         {{{"worker_type", "Coin"},
                           {"init_hire_cost", big(1.5, 3)},
                           {"init_collect_amount", big(2, 0)},
                           {"transcend_gold_cost", big(1, 9)},
                           {"transcend_honor_cost", 30},
                           {"transcend_collect_amount", big(4, 1)},
                           {"transcend_gold_cost_2", big(1, 15)},
                           {"transcend_honor_cost_2", 60},
                           {"transcend_collect_amount_2", big(8, 2)}}}},
                        {"research_model_list",
                         {{{"research_type", "MineBoost"}, {"unlock_hero_level", 5}, {"init_unlock_cost", big(1, 2)},
                           {"research_cost_incre", big(2, 1)}, {"max_level", 40}, {"init_effect_value", 10},
                           {"effect_value_incre", 2.5}, {"icon", "icon_mine"}, {"seq", 3}, {"tab", 2},
                           {"effect_type", "inc_miner_collecting_value"}, {"target", "None"}},
                          {{"research_type", "Odd"}, {"effect_type", "no_such_stat"}}}}}}};
    ASSERT_TRUE(CommandCenterDataSet::initModel(set));
    const auto& c = *CommandCenterDataSet::mine_const_model;
    EXPECT_EQ(c.harvest_time, 60);
    EXPECT_EQ(c.harvest_multiplier, 12);
    EXPECT_EQ(c.max_harvest, 10);
    EXPECT_EQ(CommandCenterDataSet::getMaxTranscendLevel(), 250);
    EXPECT_EQ(CommandCenterDataSet::research_const_model->flask_per_monster_adder, 5);
    const auto coin = CommandCenterDataSet::getMineModel("Coin");
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->init_hire_cost, BigDouble(1500.0));
    EXPECT_EQ(coin->init_collect_amount, BigDouble(2.0));
    EXPECT_EQ(coin->transcend_gold_cost, BigDouble(1e9));
    EXPECT_EQ(coin->transcend_honor_cost, 30);
    EXPECT_EQ(coin->transcend_collect_amount, BigDouble(40.0));
    EXPECT_EQ(coin->transcend_gold_cost_2, BigDouble(1e15));
    EXPECT_EQ(coin->transcend_honor_cost_2, 60);
    EXPECT_EQ(coin->transcend_collect_amount_2, BigDouble(800.0));
    const auto r = CommandCenterDataSet::getResearchModel("MineBoost");
    ASSERT_TRUE(r);
    EXPECT_EQ(r->unlock_hero_level, 5);
    EXPECT_EQ(r->init_unlock_cost, BigDouble(100.0));
    EXPECT_EQ(r->research_cost_incre, BigDouble(20.0));
    EXPECT_EQ(r->max_level, 40);
    EXPECT_EQ(r->icon, "icon_mine");
    EXPECT_EQ(r->seq, 3);
    EXPECT_EQ(r->tab, 2);
    EXPECT_EQ(r->stat, std::optional<Stat>(Stat::inc_miner_collecting_value));
    // A row with an unknown effect name is still loaded. Its stat is empty, which tells it apart
    // from a missing row, where the lookup gives null.
    EXPECT_EQ(CommandCenterDataSet::getResearchModel("Odd")->stat, std::nullopt);
    EXPECT_EQ(CommandCenterDataSet::getResearchModel("Nope"), nullptr);

    // A row with an unreadable big number leaves every table as it was.
    json bad = set;
    // Text where an object with significand and exponent is expected makes the whole load throw.
    bad["command_center_model_set"]["mine_model_list"][0]["init_hire_cost"] = "many";
    // The changed constant is valid in itself. It would show up as 99 if the tables were replaced
    // one by one while reading, so the 10 found afterwards proves that nothing is replaced until
    // the whole set has been read.
    bad["command_center_model_set"]["mine_const_model"]["max_harvest"] = 99;
    EXPECT_THROW(CommandCenterDataSet::initModel(bad), platform::JsonError);
    EXPECT_EQ(CommandCenterDataSet::mine_const_model->max_harvest, 10);
    EXPECT_EQ(CommandCenterDataSet::getMineModel("Coin")->init_hire_cost, BigDouble(1500.0));
}

TEST_F(CommandCenterTest, FillsTakeArraysRecordsAndObjectsAndSkipWhatIsMissing) {
    // The text "junk" in the list is not a record. It is passed over, and the record before it is
    // still taken.
    CommandCenterDataSet::setResearchData(json{
        {"player_research_list", {{{"player_id", 77}, {"research_type", "A"}, {"level", 2}}, "junk"}},
        {"player_workshop_list", {{{"index", 1}, {"workshop_type", "Anvil"}, {"level", 0}}}}});
    ASSERT_TRUE(CommandCenterDataSet::GetPlayerResearch("A"));
    EXPECT_EQ(CommandCenterDataSet::GetPlayerResearch("A")->level, 2);
    const auto anvil = CommandCenterDataSet::player_workshop_dict.at("Anvil");
    EXPECT_FALSE(anvil->isUnlocked());
    // A workshop at level 0 is locked, yet getLevel() reports 1. Code that must tell locked from
    // level 1 has to ask isUnlocked().
    EXPECT_EQ(anvil->getLevel(), 1);

    CommandCenterDataSet::setMineData(json{{"player_mine", {{"harvest_count", 3}, {"harvest_update_at", kCcNow + 5}}},
                                           {"mine_worker_list",
                                            {{{"index", 0}, {"worker_type", "Coin"}},
                                             {{"index", 1}, {"worker_type", "Pick"}, {"transcendence", 1}}}}});
    ASSERT_TRUE(CommandCenterDataSet::player_mine);
    EXPECT_EQ(CommandCenterDataSet::player_mine->harvest_count, 3);
    // Miners are held in two maps, one by index and one by type. The lookups here go through one
    // each.
    EXPECT_EQ(CommandCenterDataSet::getMineWorkerByIdx(1)->worker_type, "Pick");
    EXPECT_TRUE(CommandCenterDataSet::getMineWorkerByType("Pick")->IsTranscendence());

    // Missing members and null objects keep the records.
    CommandCenterDataSet::setMineData(json{{"player_mine", nullptr}});
    CommandCenterDataSet::setResearchData(json::object());
    // A default json is null, which the single-record setters treat as no record.
    const json nothing;
    CommandCenterDataSet::setMineWorker(nothing);
    CommandCenterDataSet::setPlayerWorkshop(nothing);
    EXPECT_EQ(CommandCenterDataSet::player_mine->harvest_count, 3);
    EXPECT_EQ(CommandCenterDataSet::mine_worker_dict.size(), 2u);
    EXPECT_EQ(CommandCenterDataSet::player_research_dict.size(), 1u);

    // A record replaces the one of its key in both maps.
    const json again = {{"index", 1}, {"worker_type", "Pick"}, {"transcendence", 0}};
    CommandCenterDataSet::setMineWorker(again);
    EXPECT_FALSE(CommandCenterDataSet::getMineWorkerByIdx(1)->IsTranscendence());
    // Comparing the shared pointers checks identity: both maps must hold the same object. If they
    // held two copies, a level set through one lookup would not be seen through the other.
    EXPECT_EQ(CommandCenterDataSet::getMineWorkerByIdx(1), CommandCenterDataSet::getMineWorkerByType("Pick"));

    // A reward's vault.
    RewardResult::setdata(json{{"player_mine", {{"harvest_count", 8}, {"harvest_update_at", 0}}}});
    // The vault in a reward replaces the one held, so the count goes from 3 to 8 and is not added
    // up.
    EXPECT_EQ(CommandCenterDataSet::player_mine->harvest_count, 8);
}

// The price is the base of the tier times the sum of the levels reached, divided by the research
// stat E82. The level comes in as an argument, so the miner's own level plays no part.
TEST_F(CommandCenterTest, LevelUpPriceByTier) {
    struct Case {
        int transcendence, transcendence_2, amount, level;
        float e82;  // research effect on dec_miner_unlock_price; 0: none
        double price;
    };
    const Case cases[] = {
        {0, 0, 1, 0, 0, 5},            // hiring: the base
        {0, 0, 3, 10, 0, 180},         // 5 x (11 + 12 + 13)
        {1, 0, 3, 10, 0, 1800},        // tier 1 base 50
        {1, 1, 3, 10, 0, 18000},       // tier 2 base 500
        {0, 1, 1, 0, 0, 5},            // a second mark without the first: tier 0
        {0, 0, 3, 10, 100, 90},        // divided by E82 = 2
        {0, 0, 3, 10, -100, 180},      // E82 = 0 counts as 1
        {0, 0, 3, 10, -150, 180},      // E82 below 0 counts as 1
    };
    for (const auto& c : cases) {
        // Without the reset, the research stat of one case would still divide the prices of the
        // cases after it.
        platform::resetAll();
        SetUp();
        const auto m = miner("Pick", 1);
        m->transcendence = c.transcendence;
        m->transcendence_2 = c.transcendence_2;
        // The effect is a percentage, so 100 makes the divisor 2 and turns 180 into 90, while -150
        // would make it -0.5 and is replaced by 1.
        if (c.e82 != 0) endStat(Stat::dec_miner_unlock_price, c.e82);
        EXPECT_EQ(CommandCenterDataSet::getMinerLevelupCost(*m, c.amount, c.level), BigDouble(c.price))
            << c.transcendence << c.transcendence_2 << " n=" << c.amount << " L=" << c.level << " e=" << c.e82;
    }
}

// The amount offered moves in tens: 3150 gold would pay for 35 levels, but the answer is 30. When
// fewer than ten levels remain below the cap of 1,000,000,000, the remainder itself is offered, as
// with 5.
TEST_F(CommandCenterTest, MultiLevelAmountAtCandidateBoundariesAndTheCap) {
    // Base 5, level 0: n levels cost 2.5 n (n + 1).
    struct Case {
        int level;
        double gold;
        int amount;
    };
    // The boundaries follow from 2.5 n (n + 1): ten levels cost 2.5 x 10 x 11 = 275, twenty cost
    // 1050 and forty cost 4100. The cases one gold below each of these fall back to the previous
    // amount.
    const Case cases[] = {
        {0, 3150, 30},          // covers 35 but not 40 (4100)
        {0, 4099, 30},
        {0, 4100, 40},
        {0, 275, 10},           // exactly 10 levels
        {0, 1049, 10},          // not 20 (1050)
        {0, 274, 0},            // below 10 levels
        {0, 1050, 20},
        {999'999'995, 1e30, 5},  // headroom 5
        {1'000'000'000, 1e30, 0},
    };
    for (const auto& c : cases) {
        const auto m = miner("Pick", 1, c.level);
        EXPECT_EQ(CommandCenterDataSet::getMinerMaxLevelupMult(*m, BigDouble(c.gold)), c.amount)
            << c.level << " " << c.gold;
    }
    // With no gold argument, the player's own gold is used. 1050 covers exactly twenty levels.
    const auto m = miner("Pick", 1, 0);
    gold(1050);
    EXPECT_EQ(CommandCenterDataSet::getMinerMaxLevelupMult(*m), 20);
    // Gold beyond every price: the whole headroom.
    EXPECT_EQ(CommandCenterDataSet::getMinerMaxLevelupMult(*m, BigDouble(1.0, 40)), 1'000'000'000);
}

TEST_F(CommandCenterTest, HiringTakesTheLowerMinersFreeAndRaisesEachInIndexOrder) {
    // These three are left at level 0, so hiring the miner at index 3 has to bring them along.
    for (int i = 0; i < 3; ++i) miner("M" + std::to_string(i), i, 0);
    const auto m3 = miner("M3", 3, 0);
    // An empty pointer is ignored. Stored as a miner, it would be dereferenced when the lower
    // miners are walked.
    CommandCenterDataSet::setMineWorker(std::shared_ptr<MineWorker>());
    gold(100);
    EXPECT_EQ(CommandCenterDataSet::minerLevelUp(m3, 1, true), m3);
    // The lower miners come first and the paid one last, with one event for each.
    EXPECT_EQ(hired, (std::vector<int>{0, 1, 2, 3}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(CommandCenterDataSet::getMineWorkerByIdx(i)->level(), 1) << i;
    EXPECT_EQ(m3->level(), 1);
    EXPECT_EQ(goldNow(), 95.0);  // only index 3's price

    // A level-up of three from level 1: 5 x (2 + 3 + 4) = 45; no hire events.
    hired.clear();
    // With false as the last argument no hire events are raised, and the lower miners stay as they
    // are.
    CommandCenterDataSet::minerLevelUp(m3, 3, false);
    EXPECT_TRUE(hired.empty());
    EXPECT_EQ(m3->level(), 4);
    EXPECT_EQ(goldNow(), 50.0);
}

TEST_F(CommandCenterTest, ALevelUpTheGoldDoesNotCoverChangesNothing) {
    miner("M0", 0, 0);
    const auto m1 = miner("M1", 1, 0);
    // One short of the price of 5 for the first level.
    gold(4);
    // Emptied first, so that the size checked at the end speaks for this call alone.
    ZUtil::level_up_miner_dict.clear();
    CommandCenterDataSet::minerLevelUp(m1, 1, true);
    EXPECT_TRUE(hired.empty());
    EXPECT_EQ(m1->level(), 0);
    // The lower miner stays unhired too, so the price is checked before the free hires are made.
    EXPECT_EQ(CommandCenterDataSet::getMineWorkerByIdx(0)->level(), 0);
    EXPECT_EQ(goldNow(), 4.0);
    EXPECT_EQ(ZUtil::level_up_miner_dict.size(), 0u);
}

TEST_F(CommandCenterTest, AMinerWithoutARowIsNeitherFreeNorLevelled) {
    // Built by hand, because miner() would also add a table row for the type.
    auto ghost = std::make_shared<MineWorker>();
    ghost->worker_type = "Ghost";
    ghost->index = 0;
    CommandCenterDataSet::setMineWorker(ghost);
    gold(100);
    CommandCenterDataSet::minerLevelUp(ghost, 1, true);
    CommandCenterDataSet::minerTranscend(ghost);
    EXPECT_EQ(ghost->level(), 0);
    EXPECT_EQ(ghost->transcendence, 0);
    EXPECT_TRUE(hired.empty());
    EXPECT_EQ(goldNow(), 100.0);
    // Without a row there is no base price, and the answer is 0 levels, not the whole headroom
    // that a price of zero would allow.
    EXPECT_EQ(CommandCenterDataSet::getMinerMaxLevelupMult(*ghost), 0);
}

TEST_F(CommandCenterTest, ALevelUpNeverPassesTheCap) {
    // Two levels below the cap, so a request for ten is cut down to two before the price is taken.
    const auto m = miner("Pick", 1, 999'999'998);
    gold(1e30);
    CommandCenterDataSet::minerLevelUp(m, 10, false);
    EXPECT_EQ(m->level(), 1'000'000'000);
    // Two levels paid: 5 x (999,999,999 + 1,000,000,000).
    EXPECT_EQ(PlayerDataSet::player->gold(), BigDouble(1e30) - BigDouble(9'999'999'995.0));
    // At the cap the headroom is 0, so the second call must leave both the level and the gold
    // alone.
    const BigDouble before = PlayerDataSet::player->gold();
    CommandCenterDataSet::minerLevelUp(m, 10, false);
    EXPECT_EQ(m->level(), 1'000'000'000);
    EXPECT_EQ(PlayerDataSet::player->gold(), before);
}

TEST_F(CommandCenterTest, TranscendenceResetsTheLevelAndRaisesTheTier) {
    const auto m = miner("Pick", 1, 250);
    // The price to enter the next tier is also that tier's base price for levels: 50 buys tier 1,
    // where the step from level 1 to 2 then costs 50 x 2 = 100.
    EXPECT_EQ(CommandCenterDataSet::getMinerTrancendCost(*m), BigDouble(50.0));
    // One gold short: the level and the tier both stay.
    gold(49);
    CommandCenterDataSet::minerTranscend(m);
    EXPECT_EQ(m->level(), 250);
    EXPECT_EQ(m->transcendence, 0);
    gold(60);
    CommandCenterDataSet::minerTranscend(m);
    // The level goes back to 1, not 0, so the miner remains hired.
    EXPECT_EQ(m->level(), 1);
    EXPECT_EQ(m->transcendence, 1);
    EXPECT_EQ(m->transcendence_2, 0);
    EXPECT_EQ(goldNow(), 10.0);
    EXPECT_EQ(CommandCenterDataSet::getMinerLevelupCost(*m, 1, 1), BigDouble(100.0));  // 50 x 2
    EXPECT_EQ(CommandCenterDataSet::getWorkforcePerLevel(*m), BigDouble(10.0));
    EXPECT_EQ(CommandCenterDataSet::getMinerTrancendCost(*m), BigDouble(500.0));
    gold(500);
    CommandCenterDataSet::minerTranscend(m);
    EXPECT_TRUE(m->IsTranscendence2());
    // Compared with a tolerance, since the gold passes through floating-point subtraction and need
    // not land on an exact zero.
    EXPECT_NEAR(goldNow(), 0.0, 1e-9);
    // After the second transcendence there is no further tier to price, and the cost reads zero.
    EXPECT_EQ(CommandCenterDataSet::getMinerTrancendCost(*m), BigDouble::Zero);
}

// A miner gathers its level times the collect amount of its tier times E81. The sum over the
// miners is cached, so code that changes a level or a tier has to call refreshWorkforceMiner for
// that type, or the total goes stale.
TEST_F(CommandCenterTest, WorkforceIsCachedAndRecountedMinerByMiner) {
    const auto coin = miner("Coin", 0, 3);
    const auto pick = miner("Pick", 1, 0);
    endStat(Stat::inc_miner_collecting_value, 100);  // E81 = 2
    EXPECT_EQ(CommandCenterDataSet::getMinerWorkforce(*pick, false), BigDouble::Zero);
    // With true, a miner at level 0 gives what one level would, 1 x 1 x 2. With false it gives
    // zero.
    EXPECT_EQ(CommandCenterDataSet::getMinerWorkforce(*pick, true), BigDouble(2.0));
    EXPECT_EQ(CommandCenterDataSet::getMinerWorkforce("Nobody", true), BigDouble::Zero);
    // Coin has 3 levels x 1 x 2 = 6, and the unhired Pick adds nothing.
    EXPECT_EQ(CommandCenterDataSet::getWorkforce(), BigDouble(6.0));
    // Cached: a level change shows only after its miner is recounted.
    pick->set_level(4);
    EXPECT_EQ(CommandCenterDataSet::getWorkforce(), BigDouble(6.0));
    CommandCenterDataSet::refreshWorkforceMiner("Pick");
    // (3 + 4) x 2 = 14.
    EXPECT_EQ(CommandCenterDataSet::getWorkforce(), BigDouble(14.0));
    pick->transcendence = 1;
    CommandCenterDataSet::refreshWorkforceMiner("Pick");
    // The cached sum is kept before E81: 3 from Coin plus 4 x 10 from Pick is 43. getWorkforce()
    // applies the stat on reading, so multiplying the cached value by it beforehand would count it
    // twice.
    EXPECT_EQ(CommandCenterDataSet::curWorkforce, BigDouble(43.0));
    EXPECT_EQ(CommandCenterDataSet::workforceMap.at("Pick"), BigDouble(40.0));
    // A type the player has no miner of counts zero.
    CommandCenterDataSet::refreshWorkforceMiner("Ghost");
    EXPECT_EQ(CommandCenterDataSet::curWorkforce, BigDouble(43.0));
    // The refresh still writes an entry for the unknown type, with zero, so the total is
    // unchanged.
    EXPECT_EQ(CommandCenterDataSet::workforceMap.at("Ghost"), BigDouble::Zero);
}

// Boxes come due one period apart, starting at harvest_update_at, and are added on reading until
// the capacity is reached. The first row: due 3 h 10 s ago means 1 + 3 = 4 boxes, so 2 becomes 6.
// The next comes at -10810 + 4 x 3600 = 3590 s, and the last of the four missing 3 h after that.
TEST_F(CommandCenterTest, VaultAtBoxBoundaries) {
    CommandCenterDataSet::initModel(json{{"command_center_model_set",
                                          {{"mine_const_model", {{"harvest_time", 60}, {"max_harvest", 10}}}}}});
    struct Case {
        int stored;
        int64_t updateAt;  // relative to now; 0: none pending
        float e83;
        int ready;
        int64_t next;  // relative to now; kNone: 0
        int leftTick;
    };
    // A marker of its own is needed for a stored time of 0, because an offset of 0 is a real case
    // here: a box due at this very second.
    constexpr int64_t kNone = INT64_MIN;
    // harvest_time is in minutes, so 60 gives a period of 3600 seconds.
    const int64_t h = 3600;
    const Case cases[] = {
        {2, -(3 * h + 10), 0, 6, h - 10, 4 * h - 10},  // four boxes due, the next in 50 min
        {9, -(3 * h + 10), 0, 10, kNone, 0},
        {2, 100, 0, 2, 100, 100 + 7 * h},
        {2, 0, 0, 3, h, 7 * h},                         // exactly due: one box
        {2, -h, 0, 4, h, 6 * h},
        {12, -h, 0, 12, kNone, 0},                      // above capacity: as stored
        {9, -(3 * h + 10), 3, 13, kNone, 0},            // capacity 13 with the stat
        {2, kNone, 0, 10, kNone, 0},                    // none pending: the next box time and time to full 0
    };
    for (const auto& c : cases) {
        platform::resetAll();
        SetUp();
        CommandCenterDataSet::initModel(json{{"command_center_model_set",
                                              {{"mine_const_model", {{"harvest_time", 60}, {"max_harvest", 10}}}}}});
        if (c.e83 != 0) endStat(Stat::inc_chest_harvesting, c.e83);
        // The vault is a local object that is not handed to the data set. Its getters work from
        // its two fields, the mine constants, the stat and the clock.
        PlayerMine v;
        v.harvest_count = c.stored;
        // A stored time of 0 lies so many periods back that the vault reads as full: 2 becomes 10.
        v.harvest_update_at = c.updateAt == kNone ? 0 : kCcNow + c.updateAt;
        EXPECT_EQ(v.getHarvestCount(), c.ready) << c.stored << " " << c.updateAt;
        EXPECT_EQ(v.getHarvestUpdateAt(), c.next == kNone ? 0 : kCcNow + c.next) << c.stored << " " << c.updateAt;
        EXPECT_EQ(v.getHarvestMaxLeftTick(), c.leftTick) << c.stored << " " << c.updateAt;
    }
}

TEST_F(CommandCenterTest, AVaultWithoutAPeriodFillsNothingAndDividesByNothing) {
    // Capturing starts before the load, because the warning is logged while the constants are
    // read.
    platform::LogCapture log;
    CommandCenterDataSet::initModel(json{{"command_center_model_set",
                                          {{"mine_const_model", {{"harvest_time", 0}, {"max_harvest", 10}}}}}});
    EXPECT_TRUE(log.contains("harvest_time not positive"));
    PlayerMine v;
    v.harvest_count = 2;
    // The due time is long past, so a count that stays at 2 shows that no boxes are added when
    // there is no period to divide by.
    v.harvest_update_at = kCcNow - 100'000;
    EXPECT_EQ(v.getHarvestCount(), 2);
    EXPECT_EQ(v.getHarvestUpdateAt(), 0);
    EXPECT_EQ(v.getHarvestMaxLeftTick(), 0);
}

// The undivided prices are 100 at level 0, 200 at level 1 and 460 at level 3. Tab 2 divides them
// by E100 = 4, so 460 becomes 115. Tabs 0 and 1 divide by E99 = 2, which gives 230.
TEST_F(CommandCenterTest, ResearchPriceByTabAndEffectAtLevelsZeroAndOne) {
    endStat(Stat::dec_research_cost, 100);   // E99 = 2
    endStat(Stat::dec_research2_cost, 300);  // E100 = 4
    // The row is never put in the table. Price and effect come from its own fields and the stats.
    ResearchModel r;
    r.init_unlock_cost = BigDouble(100.0);
    r.research_cost_incre = BigDouble(20.0);
    r.init_effect_value = 10;
    r.effect_value_incre = 2.5f;
    struct Case {
        int tab, level;
        double price;
    };
    const Case cases[] = {{1, 0, 50}, {1, 3, 230}, {1, 1, 100}, {2, 0, 25}, {2, 3, 115}, {0, 3, 230}};
    for (const auto& c : cases) {
        r.tab = c.tab;
        EXPECT_EQ(r.getCostValue(c.level), BigDouble(c.price)) << c.tab << " " << c.level;
    }
    EXPECT_EQ(r.getEffectValue(1), 10.0f);
    // The effect is init_effect_value plus the increment times (level - 1), so level 0 gives 10 -
    // 2.5 = 7.5 and level 3 gives 15.
    EXPECT_EQ(r.getEffectValue(0), 7.5f);
    EXPECT_EQ(r.getEffectValue(3), 15.0f);
}

TEST_F(CommandCenterTest, ResearchWithANonPositiveDivisorIsNotFree) {
    endStat(Stat::dec_research_cost, -100);  // E99 = 0
    ResearchModel r;
    r.init_unlock_cost = BigDouble(100.0);
    r.research_cost_incre = BigDouble(20.0);
    // A divisor of 0 counts as 1, so level 3 keeps its full price of 460.
    EXPECT_EQ(r.getCostValue(3), BigDouble(460.0));
}

TEST_F(CommandCenterTest, TheResearchListSortsByUnlockLevelThenSeq) {
    // A has the highest seq but the lowest unlock level and must come first. B and C share level
    // 10, so there the seq decides.
    const std::tuple<const char*, int, int> rows[] = {{"C", 10, 2}, {"A", 5, 9}, {"B", 10, 1}};
    for (const auto& [type, level, seq] : rows) {
        auto row = std::make_shared<ResearchModel>(type, seq);
        row->unlock_hero_level = level;
        // Needed because a record whose level exceeds its row's max_level is refused, and then the
        // list would miss it.
        row->max_level = 5;
        CommandCenterDataSet::research_model_dict[type] = row;
        const json rec = {{"player_id", 77}, {"research_type", type}, {"level", 1}};
        CommandCenterDataSet::setPlayerResearch(rec);
    }
    std::vector<std::string> order;
    for (const auto& r : CommandCenterDataSet::getPlayerRearchList()) order.push_back(r->research_type);
    EXPECT_EQ(order, (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(CommandCenterDataSet::GetPlayerResearch("B")->model()->seq, 1);
}

TEST_F(CommandCenterTest, AResearchRecordRebuildsItsStatAnotherPlayersDoesNot) {
    auto row = std::make_shared<ResearchModel>("Boost", 1);
    row->stat = Stat::inc_miner_collecting_value;
    row->target = "None";
    row->init_effect_value = 50;
    row->max_level = 5;
    CommandCenterDataSet::research_model_dict["Boost"] = row;
    auto other = std::make_shared<PlayerResearch>();
    // This record is filled by itself and not through the data set. The stat stays at 1 although
    // the player and the type match.
    other->setPlayerResearchData(json{{"player_id", 77}, {"research_type", "Boost"}, {"level", 1}});
    EXPECT_EQ(CommandCenterDataSet::incMinerCollectingValue(), BigDouble(1.0));
    const json rec = {{"player_id", 77}, {"research_type", "Boost"}, {"level", 1}};
    // Going through the data set stores the record and rebuilds the stat: 50 percent makes it 1.5.
    CommandCenterDataSet::setPlayerResearch(rec);
    EXPECT_EQ(CommandCenterDataSet::incMinerCollectingValue(), BigDouble(1.5));
}

// A research record whose level lies outside 0 to its row's max_level is refused: the record before it
// and its stat stay. A record of no row and a row naming no known effect are kept and logged.
TEST_F(CommandCenterTest, ResearchLevelsStayWithinTheirRowsAndUnknownTypesAndEffectsAreLogged) {
    auto row = std::make_shared<ResearchModel>("Boost", 1);
    row->stat = Stat::inc_miner_collecting_value;
    row->target = "None";
    row->init_effect_value = 50;
    row->effect_value_incre = 10;
    row->max_level = 5;
    CommandCenterDataSet::research_model_dict["Boost"] = row;
    const json sound = {{"player_id", 77}, {"research_type", "Boost"}, {"level", 2}};  // 60 %
    // The stat follows from 50 + 10 x (level - 1) percent: level 5 gives 1.9 and level 2 gives
    // 1.6. Level 0 means locked and adds nothing, so the stat is 1.
    const struct Case {
        const char* what;
        json level;
        int held;  // the level held afterwards
        double collecting;
    } cases[] = {
        {"the highest level", 5, 5, 1.9},
        {"locked", 0, 0, 1.0},
        {"one past the highest", 6, 2, 1.6},
        {"the int maximum", 2147483647, 2, 1.6},
        {"negative", -1, 2, 1.6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Put back before each attempt, so a refused record has a known level 2 and a stat of 1.6
        // to fall back on.
        CommandCenterDataSet::setPlayerResearch(sound);
        platform::LogCapture logs;
        json rec = sound;
        rec["level"] = c.level;
        CommandCenterDataSet::setResearchData(json{{"player_research_list", {rec}}});
        ASSERT_TRUE(CommandCenterDataSet::GetPlayerResearch("Boost"));
        EXPECT_EQ(CommandCenterDataSet::GetPlayerResearch("Boost")->level, c.held);
        EXPECT_EQ(CommandCenterDataSet::incMinerCollectingValue(), BigDouble(c.collecting));
        // The level held differs from the level sent exactly when the record was refused, and that
        // is when the message is due.
        EXPECT_EQ(logs.contains("level outside its research row"), c.held != c.level.get<int>());
        // A single record of a reply keeps the same bounds.
        CommandCenterDataSet::setPlayerResearch(sound);
        // The same record again, this time through the single-record setter instead of the list.
        CommandCenterDataSet::setPlayerResearch(rec);
        EXPECT_EQ(CommandCenterDataSet::GetPlayerResearch("Boost")->level, c.held);
    }

    platform::LogCapture logs;
    CommandCenterDataSet::setResearchData(
        json{{"player_research_list", {{{"player_id", 77}, {"research_type", "Nowhere"}, {"level", 3}}}}});
    ASSERT_TRUE(CommandCenterDataSet::GetPlayerResearch("Nowhere"));
    EXPECT_TRUE(logs.contains("research of no row"));
    json set = {{"command_center_model_set",
                 {{"research_model_list",
                   {{{"research_type", "Odd"}, {"effect_type", "no_such_stat"}, {"max_level", 3}},
                    {{"research_type", "Boost"}, {"effect_type", "inc_miner_collecting_value"}, {"max_level", 3}}}}}}};
    ASSERT_TRUE(CommandCenterDataSet::initModel(set));
    EXPECT_TRUE(logs.contains("research row names no known effect: it adds no stat\tOdd"));
    // The row with a known effect must not be reported, otherwise the message would tell nothing
    // about which row is at fault.
    EXPECT_FALSE(logs.contains("no known effect: it adds no stat\tBoost"));
}

TEST_F(CommandCenterTest, BothMinerOrders) {
    // Stored out of order, so that neither result can come from the order of insertion.
    const std::tuple<const char*, int, int, int> rows[] = {{"D", 3, 1, 1}, {"A", 0, 0, 0}, {"C", 2, 1, 0}, {"B", 1, 0, 0}, {"E", 4, 1, 0}};
    for (const auto& [type, index, t, t2] : rows) {
        const auto m = miner(type, index);
        m->transcendence = t;
        m->transcendence_2 = t2;
    }
    auto types = [](bool asc) {
        std::string s;
        for (const auto& m : CommandCenterDataSet::getMineWorkerList(asc)) s += m->worker_type;
        return s;
    };
    EXPECT_EQ(types(true), "ABCDE");
    // With false the tier comes first and the index second: A and B in tier 0, C and E in tier 1,
    // then D in tier 2, although its index is lower than E's.
    EXPECT_EQ(types(false), "ABCED");
    EXPECT_EQ(CommandCenterDataSet::getLastWorkerIdx(), 4);
}

// While some miner is unhired, the list starts just before the first of those, but not below 0.
// Once they are all hired, it starts at the last miner of tier 2, else at the last of tier 1, else
// at the last miner.
TEST_F(CommandCenterTest, TheMinerListStartsWhereThePlayerIs) {
    struct Row {
        int level, t, t2;
    };
    struct Case {
        const char* what;
        std::vector<Row> rows;  // index order, also the order first stored
        int expected;
        bool all;
    };
    const Case cases[] = {
        {"before the first not hired", {{5, 0, 0}, {3, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 1, false},
        {"all hired, one tier 2", {{5, 1, 1}, {3, 1, 0}, {2, 1, 1}, {1, 0, 0}}, 2, true},
        {"all hired, tier 1 last", {{5, 1, 0}, {3, 1, 0}, {2, 0, 0}}, 1, true},
        {"all hired, none transcended", {{5, 0, 0}, {3, 0, 0}, {2, 0, 0}}, 2, true},
        {"the first not hired: at least 0", {{0, 0, 0}, {0, 0, 0}}, 0, false},
    };
    for (const auto& c : cases) {
        platform::resetAll();
        SetUp();
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const auto m = miner("T" + std::to_string(i), static_cast<int>(i), c.rows[i].level);
            m->transcendence = c.rows[i].t;
            m->transcendence_2 = c.rows[i].t2;
        }
        EXPECT_EQ(CommandCenterDataSet::getCurWorkerIdx(), c.expected) << c.what;
        EXPECT_EQ(CommandCenterDataSet::isAllMinerUnlocked(), c.all) << c.what;
    }
}

TEST_F(CommandCenterTest, RebirthResetsTheMine) {
    CommandCenterDataSet::initModel(json{{"command_center_model_set",
                                          {{"mine_const_model", {{"harvest_time", 30}, {"max_harvest", 10}}}}}});
    // The server's time is set 40 seconds ahead of the fixed clock, so the new due time shows
    // which of the two the reset counts from.
    TimeControl::setServerTime(kCcNow + 40);
    const auto coin = miner("Coin", 0, 9);
    const auto pick = miner("Pick", 1, 1);
    const auto drill = miner("Drill", 2, 0);
    const auto axe = miner("Axe", 3, 2);
    const json vault = {{"harvest_count", 7}, {"harvest_update_at", kCcNow - 5}};
    CommandCenterDataSet::setPlayerMine(&vault);
    // 9 + 1 + 0 + 2 = 12. The call also fills the cache, which the reset then has to discard.
    EXPECT_EQ(CommandCenterDataSet::getWorkforce(), BigDouble(12.0));
    CommandCenterDataSet::resetMine();
    EXPECT_EQ(coin->level(), 1);
    EXPECT_EQ(pick->level(), 1);
    // A miner that was not hired stays at 0, while the hired ones drop to 1.
    EXPECT_EQ(drill->level(), 0);
    EXPECT_EQ(axe->level(), 1);
    EXPECT_EQ(ZUtil::level_up_miner_dict.size(), 0u);
    // Minus one marks the cached sum as not counted. Zero could not do that, since it is a valid
    // workforce. The next getWorkforce() counts afresh: 1 + 1 + 0 + 1 = 3.
    EXPECT_EQ(CommandCenterDataSet::curWorkforce, BigDouble::MinusOne);
    EXPECT_EQ(CommandCenterDataSet::getWorkforce(), BigDouble(3.0));
    EXPECT_EQ(CommandCenterDataSet::player_mine->harvest_count, 0);
    // One period from the server's now.
    EXPECT_EQ(CommandCenterDataSet::player_mine->harvest_update_at, kCcNow + 40 + 1800);
    // The first box is still ahead, so nothing is ready right after the reset.
    EXPECT_EQ(CommandCenterDataSet::player_mine->getHarvestCount(), 0);
}

TEST_F(CommandCenterTest, TheVaultFullNotificationReadsTheVault) {
    platform::resetAll();  // the source survives the reset
    SetUp();
    CommandCenterDataSet::initModel(json{{"command_center_model_set",
                                          {{"mine_const_model", {{"harvest_time", 60}, {"max_harvest", 3}}}}}});
    NotiControl::setNotification(NotiControl::NotiEnum::mine);
    // Without a vault there is no time to full, and nothing is scheduled.
    EXPECT_TRUE(platform::Push::scheduled().empty());  // no vault yet
    const json vault = {{"harvest_count", 1}, {"harvest_update_at", kCcNow + 600}};
    CommandCenterDataSet::setPlayerMine(&vault);
    NotiControl::setNotification(NotiControl::NotiEnum::mine);
    ASSERT_EQ(platform::Push::scheduled().size(), 1u);
    // Two of three boxes are missing: the first is due in 600 s and the second one period of 3600
    // s later.
    EXPECT_EQ(platform::Push::scheduled()[0].delaySeconds, 600 + 3600);
}

TEST_F(CommandCenterTest, SkeletonKeysAreLettersDigitsAndDashes) {
    platform::LogCapture log;
    // The underscore is accepted as well, next to letters, digits and the dash.
    EXPECT_TRUE(CommandCenterDataSet::isSkeletonKey("Coin_2-b"));
    // Dots and slashes are refused, so a key cannot carry a path.
    EXPECT_FALSE(CommandCenterDataSet::isSkeletonKey("../coin"));
    EXPECT_FALSE(CommandCenterDataSet::isSkeletonKey(""));
    EXPECT_TRUE(log.contains("no skeleton key"));
}

// The rows' own readings as text: the big numbers of the miner rows, and the research prices and stat.
std::vector<std::string> commandCenterOwnReadings() {
    // Writes significand and exponent separately, so two numbers of equal value but different form
    // would read differently. The significand is shown to six decimals, and smaller differences
    // disappear.
    const auto b = [](const BigDouble& v) {
        return std::to_string(v.significand) + "e" + std::to_string(static_cast<int>(v.exponent));
    };
    std::vector<std::string> out;
    // The honor costs are not part of the text, so a difference in them would not show in the
    // comparison.
    for (const auto& [type, m] : CommandCenterDataSet::mine_model_dict)
        out.push_back("mine " + type + " " + b(m->init_hire_cost) + " " + b(m->init_collect_amount) + " " +
                      b(m->transcend_gold_cost) + " " + b(m->transcend_collect_amount) + " " +
                      b(m->transcend_gold_cost_2) + " " + b(m->transcend_collect_amount_2));
    // A research row without a stat reads "none", so a lost effect name shows as a different line.
    for (const auto& [type, r] : CommandCenterDataSet::research_model_dict)
        out.push_back("research " + type + " " + b(r->init_unlock_cost) + " " + b(r->research_cost_incre) + " " +
                      (r->stat ? std::string(statName(*r->stat)) : "none"));
    return out;
}

TEST_F(CommandCenterTest, TheTablesReadInPlaceGiveTheRowsTheTreeGives) {
    const auto table = testing_support::BothWays::sampleTable("command_center");
    // Both ways of loading use the same reading function, and emptying the two dictionaries keeps
    // rows of an earlier load out of the result.
    const auto read = table.rowsEachWay(CommandCenterDataSet::initModel, commandCenterOwnReadings, [] {
        CommandCenterDataSet::mine_model_dict.clear();
        CommandCenterDataSet::research_model_dict.clear();
    });
    ASSERT_TRUE(read.ok);
    const auto& inPlace = read.inPlace;
    // Miner and research rows together. The count fails if a row is dropped, even when both ways
    // drop the same one.
    ASSERT_EQ(inPlace.size(), 16u);
    EXPECT_TRUE(std::find(inPlace.begin(), inPlace.end(),
                          "mine Coin 1.000000e1 1.000000e0 1.000000e6 2.000000e1 1.000000e9 5.000000e2") !=
                inPlace.end());
    // Compares the lines in order, so the rows must match in content and in sequence.
    EXPECT_EQ(read.fromTree, inPlace);
    EXPECT_TRUE(std::find(inPlace.begin(), inPlace.end(),
                          "research MineBoost 1.000000e2 2.000000e1 inc_miner_collecting_value") != inPlace.end());
}

}  // namespace
}  // namespace game
