// Clothes: a table load of 1,000 clothes and 200 collections, the looks of a guardian with 30
// clothes, the wardrobe opened on 30 looks, and the clothes stat rebuild of 300 owned clothes.
#include <benchmark/benchmark.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"
#include "platform/Reset.h"
#include "recruit/ClothesInfo.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesPopup.h"
#include "stats/StatManager.h"

namespace {

using nlohmann::json;
using DS = game::GuardianClothesDataSet;

// A table set of `clothes` rows over four sample guardians (Mars has the first `marsClothes` alone),
// `collections` collections of five members, five grades and their transcendence and cost rows.
json clothesSet(int clothes, int collections, int marsClothes) {
    const char* types[] = {"Sasquatch", "Fatality", "Nova"};
    json models = json::array(), members = json::array(), options = json::array(), grades = json::array(),
         trans = json::array(), costs = json::array();
    for (int i = 0; i < clothes; ++i)
        models.push_back({{"id", 10000 + i}, {"guardian_type", i < marsClothes ? "Mars" : types[i % 3]},
                          {"grade", 1 + i % 5}, {"locale_id", i}, {"shot_obj", ""}, {"is_event", i % 50 == 0}});
    for (int c = 0; c < collections; ++c) {
        for (int k = 0; k < 5; ++k) members.push_back({{"collection_id", c + 1}, {"clothes_id", 10000 + (c * 5 + k) % clothes}});
        if (c % 2 == 0)
            options.push_back({{"collection_id", c + 1}, {"option_type", "inc_damage"}, {"option_target", "All"},
                               {"option_value", 2}});
    }
    const char* stats[] = {"inc_health", "inc_damage", "inc_damage_reduce", "inc_critical_damage", "inc_dragon_gem"};
    for (int g = 1; g <= 5; ++g) {
        grades.push_back({{"grade", g}, {"option_type", stats[g - 1]}, {"option_target", "All"}, {"option_value", g},
                          {"weight", 10}, {"assemble_count", 4}, {"assemble_prob", 50}});
        costs.push_back({{"clothes_grade", g}, {"purchase_cost", {{"significand", 1.0}, {"exponent", 3}}},
                         {"init_reinforce_cost", {{"significand", 1.0}, {"exponent", 2}}},
                         {"reinforce_cost_incre", {{"significand", 1.0}, {"exponent", 1}}}, {"max_reinforce", 0},
                         {"max_transcendence", 5}, {"transcendence_effect", g}});
        for (int l = 1; l <= 5; ++l)
            trans.push_back({{"clothes_grade", g}, {"clothes_transcendence", l}, {"slot_one_material_count", l},
                             {"slot_two_material_count", 1}, {"slot_three_material_count", 1},
                             {"slot_four_material_count", 1}});
    }
    return {{"guardian_clothes_model_set",
             {{"guardian_clothes_model_list", models}, {"guardian_clothes_collection_model_list", members},
              {"guardian_clothes_collection_option_model_list", options}, {"guardian_clothes_grade_model_list", grades},
              {"guardian_clothes_transcendence_model_list", trans}, {"guardian_clothes_cost_value_model_list", costs}}}};
}

bool loadSampleGuardians() {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/guardian.json");
    const auto tables = json::parse(in, nullptr, false);
    std::ifstream login(std::string(GAME_SERVER_DATA_DIR) + "/auth/Login.json");
    const auto doc = json::parse(login, nullptr, false);
    if (!game::GuardianDataSet::initModel(tables)) return false;
    game::GuardianDataSet::setGuardianData(doc["login_data"]["game_data"]["guardian_data"], false);
    return game::GuardianDataSet::getGuardian("Mars") != nullptr;
}

// Owns every `step`-th clothes of the set, `limit` at most.
void ownClothes(int step, int limit) {
    json list = json::array();
    int n = 0;
    for (const auto& [id, model] : DS::_clothesModelDic) {
        if ((id - 10000) % step != 0) continue;
        list.push_back({{"player_id", 1}, {"clothes_id", id}, {"count", 3}, {"transcendence", 1}});
        if (++n == limit) break;
    }
    DS::setGuardianClothesDic(&list);
}

void BM_ClothesTableLoad1000Clothes200Collections(benchmark::State& state) {
    platform::resetAll();
    bench_screens::quietLog();
    const json set = clothesSet(1000, 200, 0);
    for (auto _ : state) benchmark::DoNotOptimize(DS::initModel(set));
    state.SetLabel(std::to_string(DS::_clothesModelDic.size()) + " clothes, " +
                   std::to_string(DS::getCollectionKeys().size()) + " collections");
}
BENCHMARK(BM_ClothesTableLoad1000Clothes200Collections)->Unit(benchmark::kMillisecond);

void BM_ClothesInfoList30Clothes(benchmark::State& state) {
    platform::resetAll();
    bench_screens::quietLog();
    bench_screens::signIn();
    if (!loadSampleGuardians() || !DS::initModel(clothesSet(120, 10, 30))) {
        state.SkipWithError("sample not loaded");
        return;
    }
    ownClothes(2, 1000);
    for (auto _ : state) benchmark::DoNotOptimize(game::ClothesInfo::getClothesInfoList("Mars"));
    state.SetLabel(std::to_string(game::ClothesInfo::getClothesInfoList("Mars").size()) + " looks");
}
BENCHMARK(BM_ClothesInfoList30Clothes)->Unit(benchmark::kMicrosecond);

void BM_WardrobeOpenWith30Looks(benchmark::State& state) {
    platform::resetAll();
    bench_screens::Screens screens("bench-clothes", bench_screens::Canvas::Made::every);
    bench_screens::signIn();
    if (!loadSampleGuardians() || !DS::initModel(clothesSet(120, 10, 27))) {
        state.SkipWithError("sample not loaded");
        return;
    }
    ownClothes(2, 1000);
    const auto param = game::GuardianClothesPopup::makeParam("Mars", 0);
    for (auto _ : state) {
        game::UIManager::load(game::UI::Type::clothes, param);
        platform::FrameLoop::runFrames(1);
        game::UIManager::unload(game::UI::Type::clothes);
    }
    auto* popup = dynamic_cast<game::GuardianClothesPopup*>(game::UIManager::getUI(game::UI::Type::clothes));
    state.SetLabel(popup ? std::to_string(popup->_clothesInfoList.size()) + " looks" : "not opened");
}
BENCHMARK(BM_WardrobeOpenWith30Looks)->Unit(benchmark::kMillisecond);

void BM_ClothesStatRebuild300Owned(benchmark::State& state) {
    platform::resetAll();
    bench_screens::quietLog();
    bench_screens::signIn();
    if (!DS::initModel(clothesSet(1000, 200, 0))) {
        state.SkipWithError("table not loaded");
        return;
    }
    ownClothes(3, 300);
    game::StatManager::procAll();
    for (auto _ : state) game::StatManager::updateGuardianClothes(nullptr);
    state.SetLabel(std::to_string(DS::getHaveClothesCount()) + " owned");
}
BENCHMARK(BM_ClothesStatRebuild300Owned)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
