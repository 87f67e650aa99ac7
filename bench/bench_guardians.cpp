// Guardian growth and intake: one reinforcement cost, the level-up offer for gold of 1,000 steps and for
// gold past the offer bound, and a login's 300 guardians taken in (records, reconciliation, stat sources).
#include <benchmark/benchmark.h>

#include <string>

#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "stats/StatManager.h"
#include "support/TempDataFolder.h"

namespace {

using platform::Json;

struct GuardiansFolder : testing_support::TempDataFolder {
    GuardiansFolder() : TempDataFolder("bench-guardians") {}
};

const char* kGroups[] = {"Patch", "Publi", "Cheat"};

// 300 definitions of grades 1 to 5 with transcendence rows, and the growth constants.
Json tables() {
    Json models = Json::array();
    for (int i = 0; i < 300; ++i)
        models.push_back({{"guardian_type", "G" + std::to_string(i)}, {"grade", i % 5 + 1}, {"group", kGroups[i % 3]},
                          {"shot_obj", i % 2 ? "12" : "0"}, {"attack", 100 + i}, {"health", 1000 + i}, {"id", i}});
    Json transcendence = Json::array();
    for (int grade = 1; grade <= 5; ++grade)
        for (int t = 1; t <= 3; ++t)
            transcendence.push_back({{"guardian_grade", grade}, {"transcendence", t}, {"attack_bonus", 5 * t}, {"health_bonus", 5 * t}});
    return {{"guardian_model_set",
             {{"guardian_const_model",
               {{"level_up_init_cost", 50}, {"level_up_cost_incre_rate", 1.08}, {"reinforce_init_cost", 100},
                {"reinforce_effect_base_rate", 1.05}}},
              {"guardian_model_list", models},
              {"transcendence_model_list", transcendence}}}};
}

void signIn() {
    auto player = std::make_shared<game::Player>();
    player->id = 1001;
    player->current_guardian_deck = 1;
    game::PlayerDataSet::player = player;
}

void BM_GetReinforceCost(benchmark::State& state) {
    GuardiansFolder folder;
    game::GuardianDataSet::initModel(tables());
    int r = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::GuardianDataSet::getReinforceCost(r));
        r = (r + 37) % 1000;
    }
}
BENCHMARK(BM_GetReinforceCost);

// Gold that covers exactly 1,000 level-ups from level 1.
void BM_LevelupOfferWalk1000(benchmark::State& state) {
    GuardiansFolder folder;
    game::GuardianDataSet::initModel(tables());
    signIn();
    game::BigDouble gold;
    for (int level = 1; level <= 1000; ++level) gold += game::GuardianDataSet::getLevelupCost(level);
    game::PlayerDataSet::player->set_gold(gold * game::BigDouble(1.0000001));
    for (auto _ : state) {
        auto offer = game::GuardianDataSet::getMaxMultiLevelup(1);
        if (!offer || offer->level != 1000) state.SkipWithError("the walk did not reach 1,000");
        benchmark::DoNotOptimize(offer);
    }
}
BENCHMARK(BM_LevelupOfferWalk1000)->Unit(benchmark::kMicrosecond);

// Gold of 1e5000: more than the 100,000 steps the offer is bounded by.
void BM_LevelupOfferHugeGold(benchmark::State& state) {
    GuardiansFolder folder;
    platform::LogCapture quiet;
    game::GuardianDataSet::initModel(tables());
    signIn();
    game::PlayerDataSet::player->set_gold(game::BigDouble(1.0, 5000));
    for (auto _ : state) {
        auto offer = game::GuardianDataSet::getMaxMultiLevelup(1);
        if (!offer || offer->level != game::GuardianDataSet::MAX_OFFER_STEPS)
            state.SkipWithError("the offer did not reach its bound");
        benchmark::DoNotOptimize(offer);
    }
}
BENCHMARK(BM_LevelupOfferHugeGold)->Unit(benchmark::kMicrosecond);

// The login's 300 guardians as the first intake of the run: each record read, reconciled (the
// server's values taken), its stat sources built, then the story party counted.
void BM_LoginIntake300Guardians(benchmark::State& state) {
    GuardiansFolder folder;
    platform::LogCapture quiet;
    game::GuardianDataSet::initModel(tables());
    Json list = Json::array();
    for (int i = 0; i < 300; ++i)
        list.push_back({{"player_id", 1001}, {"guardian_type", "G" + std::to_string(i)}, {"grade", i % 5 + 1},
                        {"rank", i % 7 + 1}, {"reinforcement", i % 10}, {"transcendence", i % 4}, {"level", 10 + i},
                        {"awaken", (i / 100) * 100}, {"soul_stone", i}, {"is_has_ally", i % 4 != 0},
                        {"party_one", i < 5}});
    const Json guardians = {{"guardian_list", list}};
    for (auto _ : state) {
        state.PauseTiming();
        game::Player::reset();
        game::GuardianDataSet::guardian_dict.clear();
        game::StatManager::guardian_stat_data_dict.clear();
        game::ZUtil::level_up_guardian_dict.clear();
        signIn();
        state.ResumeTiming();
        game::GuardianDataSet::setGuardianData(guardians, false);
        benchmark::DoNotOptimize(game::GuardianDataSet::getPartyList(1, 1));
    }
}
BENCHMARK(BM_LoginIntake300Guardians)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
