// The invention dungeon: its floor list of 100 floors opened, and the battle set-up of a floor under three
// penalties (the game scene's switch into the dungeon with its party, monsters and penalty effects).
#include <benchmark/benchmark.h>

#include <string>

#include "support/BattleLane.h"
#include "ScreenBench.h"

#include "battle/BattlePartyManager.h"
#include "core/time/TimeControl.h"
#include "inventions/InventionDungeonDataSet.h"
#include "inventions/InventionDungeonUI.h"
#include "shell/ui/UIManager.h"

namespace {

using game::InventionDungeonDataSet;
using platform::Json;
using Type = game::UI::Type;

// `floors` floors on the lane's monster pool, each under three penalties; a record with floor 50 cleared
// and the refill an hour away.
void inventionDungeonTables(int floors, const char* pool) {
    // Rows keep ids from 1 upwards without gaps, so a caller can ask for any floor up to the count
    // it passed.
    Json rows = Json::array();
    // Only id and reward_material change from row to row: floor 2 gives 200 and floor 100 gives
    // 10000. The penalty ids 1, 2 and 3 must match the ids of the penalty rows below.
    for (int f = 1; f <= floors; ++f)
        rows.push_back({{"id", f}, {"penalty1", 1}, {"penalty2", 2}, {"penalty3", 3}, {"reward_material", 100 * f},
                        {"invention_min_grade", 1}, {"invention_max_grade", 3}, {"monster_pool_id", pool},
                        {"init_monster_appear_count", "10"}, {"normal_immune_type", "P"},
                        {"normal_immune_value", "6"}, {"boss_immune_type", "A"}, {"boss_immune_value", "15"},
                        {"normal_status_effect_type", "Slow"}, {"normal_status_effect_chance", "10"},
                        {"normal_status_effect_value", "30"}, {"normal_status_effect_duration", "1.5"},
                        {"reward_invention_fragment", {{"significand", 1.0}, {"exponent", 1}}},
                        {"monster_attack", {{"significand", 1.25}, {"exponent", 0}}},
                        {"monster_health", {{"significand", 1.5}, {"exponent", 0}}}, {"entry_limit", "3"}});
    // The three penalties differ in shape: one has no condition target and raises the allies'
    // attack, one depends on having Patch and raises the enemies' health, and one asks for Patch
    // only and poisons the allies.
    const Json penalties = Json::array(
        {{{"id", 1}, {"condition_target", "None"}, {"condition_type", "Have"}, {"effect_target", "Ally"},
          {"effect_type", "Inc Stat"}, {"stat_target", "None"}, {"stat", "Inc Attack"}, {"value", 10.0},
          {"penalty_key", 1.0}},
         {{"id", 2}, {"condition_target", "Patch"}, {"condition_type", "Have"}, {"effect_target", "Enemy"},
          {"effect_type", "Inc Stat"}, {"stat_target", "None"}, {"stat", "Inc Health"}, {"value", 25.5},
          {"penalty_key", 2.0}},
         {{"id", 3}, {"condition_target", "Patch"}, {"condition_type", "Only"}, {"effect_target", "Ally"},
          {"effect_type", "Poison"}, {"stat_target", "None"}, {"stat", "None"}, {"value", 1500},
          {"penalty_key", 3.0}}});
    // The enemy stat list goes in empty. The set-up benchmark writes its own enemy rows into the
    // dictionary, and it does so after this call.
    InventionDungeonDataSet::initModel(
        Json{{"invention_dungeon_model_set",
              {{"invention_dungeon_const_model", {{"max_ticket_count", 5}, {"cash_start_count", 3}}},
               {"invention_dungeon_model_list", rows},
               {"invention_dungeon_penalty_model_list", penalties},
               {"invention_dungeon_enemy_stat_list", Json::array()}}}});
    // The record is the same for both callers, so floor 50 is in the middle of a list of 100 and
    // past the end of a table of three. The refill time is counted from the game's server clock
    // and not the machine's.
    Json record = {{"current_stage", 50}, {"ticket_count", 2}, {"cash_start_count", 3},
                   {"refresh_at", game::TimeControl::getServerConvertedTime2() + 3600}, {"current_party", 1}};
    InventionDungeonDataSet::setPlayerInventionDungeon(record);
}

void BM_InventionDungeonFloorList100Opened(benchmark::State& state) {
    // Declared first, so the screens are there before sign-in and are torn down after everything
    // else in the function.
    bench_screens::Screens screens("bench-invention-dungeon");
    bench_screens::signIn();
    inventionDungeonTables(100, "none");
    // The screen is not unloaded between rounds, so every round after the first loads a screen
    // that is already loaded.
    for (auto _ : state) game::UIManager::load(Type::invention_dungeon);
    // Counts floors and not openings, so the rate reads per floor. The 100 has to follow the count
    // given to inventionDungeonTables.
    state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_InventionDungeonFloorList100Opened)->Unit(benchmark::kMicrosecond);

void BM_InventionDungeonSetUpWithThreePenalties(benchmark::State& state) {
    bench_lane::Scene scene;
    // The error is a C string, and a non-zero first character means that the lane was not set up.
    if (*scene.error()) {
        state.SkipWithError(scene.error());
        return;
    }
    // Three floors are enough, because the loop starts only floor 2.
    inventionDungeonTables(3, "bench_pool");
    // The lane's monsters as the dungeon's enemy rows, its five guardians as the allowed party.
    for (const auto& [type, row] : game::StoryDataSet::story_enemy_stat_data_model_dict)
        if (type.starts_with("bench_m")) InventionDungeonDataSet::invention_dungeon_enemy_stat_dict[type] = row;
    // The list is static and the benchmark library may call this function several times while it
    // settles the iteration count. Without the clear, a second call would make a party of ten.
    game::BattlePartyManager::noBanGuardianList.clear();
    for (int i = 1; i <= 5; ++i)
        game::BattlePartyManager::noBanGuardianList.push_back(
            game::GuardianDataSet::getGuardian("bench_g" + std::to_string(i)));
    // Checked once before the timed loop, so a missing guardian is reported by name of cause and
    // does not reach the battle set-up as a null entry.
    for (const auto& g : game::BattlePartyManager::noBanGuardianList)
        if (!g) {
            state.SkipWithError("a lane guardian is missing");
            return;
        }
    // Floor 2 is the one started below, and penalty 3 is the last of the three it names.
    if (!InventionDungeonDataSet::getDungeonModel(2) || !InventionDungeonDataSet::getPenaltyModel(3)) {
        state.SkipWithError("the floor or its penalties did not load");
        return;
    }
    auto* gm = game::GameMain::instance;
    for (auto _ : state) {
        // Each round starts the floor again on top of what the round before left. After
        // SkipWithError a range loop has to be left by hand, hence the break.
        if (!gm->startInventionDungeon(2)) {
            state.SkipWithError("the invention dungeon did not start");
            break;
        }
    }
}
BENCHMARK(BM_InventionDungeonSetUpWithThreePenalties)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
