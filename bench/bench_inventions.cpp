// Invention list work: the filter's selection of a full inventory, the login fill with stat sources, and
// the option texts of the option list.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "inventions/IInventionFilter.h"
#include "inventions/InventionDataSet.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"

namespace game {
namespace {

using nlohmann::json;

struct BenchFilter : IInventionFilter {
    void completeInventionFilter() override {}
};

const char* const kTypes[] = {"Gear", "Lens", "Coil", "Spring", "Valve"};
const char* const kStats[] = {"Inc Damage", "Inc Health", "Inc Speed", "Inc Skill Chance"};

// 20 catalogue rows of grades 1 to 7 and a pool of 40 options; the player of id 1.
void setUpTables() {
    platform::resetAll();
    PlayerDataSet::setPlayer(json{{"id", 1}, {"name", "Bench"}, {"level", 20}});
    json models = json::array(), options = json::array(), pool = json::array();
    for (int id = 1; id <= 20; ++id) {
        models.push_back({{"id", id},
                          {"grade", 1 + id % 7},
                          {"type", kTypes[id % 5]},
                          {"option_target", "All"},
                          {"option_stat", kStats[id % 4]},
                          {"option_value", 5},
                          {"incre_per_level_up", 1},
                          {"plus_option_pool", 1},
                          {"option_key", 1 + id % 14}});
        Locale::codeDict["INVENTION_" + std::to_string(id)] = std::string("Invention ") + kTypes[id % 5];
    }
    for (int id = 1; id <= 40; ++id) {
        options.push_back({{"id", id}, {"target", id % 3 ? "All" : "Patch"}, {"stat", kStats[id % 4]},
                           {"value", 1.5 * (id % 10)}, {"option_key", 1 + id % 15}});
        pool.push_back({{"pool_id", 1}, {"option_id", id}});
    }
    for (int n = 1; n <= 15; ++n) Locale::codeDict["INVENTION_OPTION_" + std::to_string(n)] = "{0} stat +{1}%";
    Locale::codeDict["PROMOTION_TARGET_2"] = "all allies";
    Locale::codeDict["INVENTION_OPTION_GROUP"] = "the group";
    InventionDataSet::initModel({{"invention_model_set",
                                  {{"invention_model_list", models},
                                   {"invention_option_model_list", options},
                                   {"invention_option_pool_model_list", pool}}}});
}

json inventionData(int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"id", 1000 + i},  {"player_id", 1},       {"model_id", 1 + i % 20}, {"guardian", ""},
                        {"option1", 1 + i % 40}, {"option2", 1 + (i + 7) % 40}, {"option3", 0},
                        {"option_change_count", 5}, {"earn_at", 1700000000}, {"inven_reinforcement", i % 9},
                        {"bookmark", i % 6}});
    return {{"invention_list", list},
            {"player_invention", {{"material", 5000}, {"invention_fragment", "1.2E3"}, {"shard", 1}}}};
}

void BM_SelectSortOf300WithSearch(benchmark::State& state) {
    setUpTables();
    InventionDataSet::setInventionData(inventionData(300));
    const auto list = InventionDataSet::getNotEquipInventionList();
    BenchFilter owner;
    InventionFilterAssistant::init(owner);
    owner.selectedSearchStr = "Le ns";
    for (auto _ : state) benchmark::DoNotOptimize(InventionSortingSystem::selectSort(list, &owner));
    platform::resetAll();
}
BENCHMARK(BM_SelectSortOf300WithSearch)->Unit(benchmark::kMicrosecond);

void BM_LoginFillOf300WithStatSources(benchmark::State& state) {
    setUpTables();
    const json data = inventionData(300);
    for (auto _ : state) InventionDataSet::setInventionData(data);
    platform::resetAll();
}
BENCHMARK(BM_LoginFillOf300WithStatSources)->Unit(benchmark::kMicrosecond);

void BM_ChangeOptionListOf40Rows(benchmark::State& state) {
    setUpTables();
    const auto model = InventionDataSet::getInventionModel(1);
    for (auto _ : state) benchmark::DoNotOptimize(model->getChangeOptionListStr());
    platform::resetAll();
}
BENCHMARK(BM_ChangeOptionListOf40Rows)->Unit(benchmark::kMicrosecond);

void BM_OptionListStr(benchmark::State& state) {
    setUpTables();
    const auto option = InventionDataSet::getInventionOptionModel(3);
    for (auto _ : state) benchmark::DoNotOptimize(option->getOptionListStr());
    platform::resetAll();
}
BENCHMARK(BM_OptionListStr)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace game

BENCHMARK_MAIN();
