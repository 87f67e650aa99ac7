// Equipment and hero formulas and a login's equipment records: effect values, the rebirth's dragon gems,
// a long multi-step reinforcement count and 300 records with their stat entries.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "equipment/EquipmentDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "recruit/HeroDataSet.h"
#include "shell/data/DataManager.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using nlohmann::json;

json bigOf(double v) { return {{"significand", v}, {"exponent", 0}}; }

// A player, one grade of 1,001 reinforcement levels, one effect row and 300 catalogue rows.
void setUpEquipment() {
    platform::resetAll();
    DataManager::initDataManager();
    json models = json::array();
    for (int i = 0; i < 300; ++i)
        models.push_back({{"equipment_name", "E" + std::to_string(i)}, {"equipment_grade", 7},
                          {"equipment_type", "Weapon"}, {"set_id", i % 5}, {"effect_one_id", "e"},
                          {"effect_two_id", "p"}, {"reinforce_resource_a", "Feather"},
                          {"reinforce_resource_b", "Slime"}});
    EquipmentDataSet::initModel(json{
        {"equipment_model_set",
         {{"equipment_model_list", models},
          {"equipment_cost_value_model_list",
           json::array({{{"equipment_grade", 7}, {"init_reinforce_cost", bigOf(50)},
                         {"reinforce_cost_incre", bigOf(20)}, {"max_reinforce", 1001}, {"max_transcendence", 3}}})},
          {"equipment_effect_model_list",
           json::array({{{"effect_id", "e"}, {"invoke_condition", "Equip"}, {"effect_type", "Inc Damage"},
                         {"target_type", "All"}, {"effect_value", 5}, {"incre_per_levelup", 3}},
                        {{"effect_id", "p"}, {"invoke_condition", "Possession"}, {"effect_type", "Inc Health"},
                         {"target_type", "All"}, {"effect_value", 2}, {"incre_per_levelup", 1}}})}}}});
    PlayerDataSet::setPlayer(json{{"id", 1}, {"name", "B"}, {"level", 30}, {"current_equipment_deck", 1}});
    PlayerDataSet::player->set_stage(1234);
    PlayerDataSet::player->feather = BigDouble(1e12);
    PlayerDataSet::player->slime = BigDouble(1e12);
}

void BM_EquipmentEffectValue(benchmark::State& state) {
    setUpEquipment();
    Equipment e;
    e.equip_reinforcement = 10;
    e.equip_transcendence = 2;
    e.equip_limitbreak = 3;
    const auto row = EquipmentDataSet::getEquipmentEffectModel("e");
    bool possess = false;
    for (auto _ : state) {
        benchmark::DoNotOptimize(e.getEquipmentEffectValue(*row, possess));
        possess = !possess;
    }
}
BENCHMARK(BM_EquipmentEffectValue)->Unit(benchmark::kNanosecond);

void BM_RebirthDragonGem(benchmark::State& state) {
    setUpEquipment();
    HeroDataSet::gemEventLevel = 40;
    HeroDataSet::gemEventMultiplier = 2;
    benchmark::DoNotOptimize(HeroDataSet::getRebirthDragonGem());  // the story stats computed once
    for (auto _ : state) benchmark::DoNotOptimize(HeroDataSet::getRebirthDragonGem());
}
BENCHMARK(BM_RebirthDragonGem)->Unit(benchmark::kNanosecond);

void BM_ThousandStepReinforceCount(benchmark::State& state) {
    setUpEquipment();
    auto e = std::make_shared<Equipment>();
    e->equipment_name = "E0";
    int count = 0;
    for (auto _ : state) {
        count = EquipmentDataSet::getReinforceCount(*e, *PlayerDataSet::player);
        benchmark::DoNotOptimize(count);
    }
    if (count != 1000) state.SkipWithError("the count did not reach 1,000 steps");
}
BENCHMARK(BM_ThousandStepReinforceCount)->Unit(benchmark::kMicrosecond);

void BM_LoginOf300EquipmentRecords(benchmark::State& state) {
    setUpEquipment();
    json list = json::array();
    for (int i = 0; i < 300; ++i)
        list.push_back({{"player_id", 1}, {"equipment_name", "E" + std::to_string(i)}, {"count", 2},
                        {"equip_reinforcement", i % 40}, {"equip_transcendence", i % 3}, {"equip_limitbreak", i % 4},
                        {"deck_one", i < 6 ? 1 : 0}, {"deck_two", 0}, {"deck_three", 0}, {"lock_transcendence", false}});
    const json data = {{"equipment_list", list}};
    for (auto _ : state) {
        EquipmentDataSet::setEquipmentData(data, false);
        benchmark::DoNotOptimize(StatManager::equipment_stat_data_dict.size());
    }
    if (EquipmentDataSet::equipment_dict.size() != 300 || StatManager::equipment_stat_data_dict.size() != 300)
        state.SkipWithError("not every record and stat entry was made");
}
BENCHMARK(BM_LoginOf300EquipmentRecords)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace game

BENCHMARK_MAIN();
