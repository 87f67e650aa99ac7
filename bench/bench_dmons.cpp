// Dmon work: the login fill of 100 dmons with stat sources, the aqua farm over 200 records with a search
// text, opening the information popup, placing the world's dmons from 200 records, and judging a floor's
// three missions.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ScreenBench.h"
#include "battle/BattlePartyManager.h"
#include "dmons/DmonAquaFarmPopup.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonInfoPopup.h"
#include "dmons/DmonWorldUI.h"
#include "guardians/data/Guardian.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

using nlohmann::json;

// A catalogue of count dmons with three basic options and a special option each, for player 1.
void setUpDmonTables(int count) {
    // Every dmon points at the same basic options 1 to 3 and special option 1, so those ids must
    // exist in the lists built below.
    json models = json::array();
    for (int i = 0; i < count; ++i)
        models.push_back({{"dmon_type", "Dmon" + std::to_string(i)}, {"idx", i}, {"matching_guardian", "Sasquatch"},
                          {"basic_option_1", 1}, {"basic_option_2", 2}, {"basic_option_3", 3}, {"special_option", 1}});
    json basics = json::array();
    for (int id = 1; id <= 3; ++id)
        basics.push_back({{"id", id}, {"option_id", id}, {"condition", "Possession"}, {"option_type", "Inc Health"},
                          {"option_value", 2}, {"option_incre_rate", 1}, {"target", "All"}});
    // All sections go in with one call, the options together with the dmons that refer to them by
    // id.
    DmonDataSet::initModel(json
        {{"dmon_model_set",
          {{"dmon_model_list", models},
           {"dmon_evolve_model_list", {{{"phase", 1}, {"fragment_count", 10}}, {{"phase", 2}, {"fragment_count", 20}}}},
           {"dmon_basic_option_model_list", basics},
           {"dmon_special_option_model_list",
            {{{"id", 1}, {"rank", 1}, {"condition", "Passive"}, {"option_type_1", "Inc Damage"}, {"option_value_1", 5},
              {"target_1", "Me"}, {"option_type_2", "None"}}}}}}});
    // The display names that the farm's search text is meant to meet; the number in the key is the
    // dmon's idx.
    for (int i = 0; i < count; ++i) Locale::codeDict["DMON_NAME_" + std::to_string(i)] = "Sea Beast " + std::to_string(i);
}

// Owned records for the first count dmons of the catalogue, so the tables should be set up with at
// least as many. Phases cycle from 0 to 6: Dmon9 has phase 2 and 9 fragments.
json dmonList(int count) {
    json list = json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"player_id", 1}, {"dmon_type", "Dmon" + std::to_string(i)}, {"phase", i % 7}, {"fragment", i}});
    return {{"dmon_list", list}};
}

void BM_LoginFillOf100DmonsWithStatSources(benchmark::State& state) {
    // The data sets are static and outlive a benchmark, so the run begins and ends with a reset to
    // keep its state from mixing with its neighbours'.
    platform::resetAll();
    bench_screens::quietLog();
    // The records carry player_id 1, so the player is given the same id before they are filled in.
    PlayerDataSet::setPlayer(json{{"id", 1}, {"level", 20}});
    setUpDmonTables(100);
    const json data = dmonList(100);
    // The records are built beforehand and stay unchanged. Only the first pass fills an empty set;
    // later ones fill over the records of the pass before.
    for (auto _ : state) DmonDataSet::setLoginDmonData(data);
    platform::resetAll();
}
BENCHMARK(BM_LoginFillOf100DmonsWithStatSources)->Unit(benchmark::kMicrosecond);

void BM_AquaFarmOf200WithSearch(benchmark::State& state) {
    bench_screens::Screens screens("bench_dmons_farm");
    bench_screens::signIn();
    setUpDmonTables(200);
    DmonDataSet::setLoginDmonData(dmonList(200));
    UIManager::load(UI::Type::dmon_aqua_farm);
    auto* farm = dynamic_cast<DmonAquaFarmPopup*>(UIManager::getUI(UI::Type::dmon_aqua_farm));
    auto* input = farm ? platform::ui::getElement<platform::ui::InputField>(farm->gameObject(), "PopUP/frame/Search")
                       : nullptr;
    // One test covers both failures, since input is also null when the farm itself was not made.
    if (!input) {
        state.SkipWithError("no farm");
        return;
    }
    // With letter case ignored, this text occurs in 111 of the 200 names: number 1, 10 to 19 and
    // 100 to 199. It is set once, so the loop times the slot building alone.
    input->setText("beast 1");
    for (auto _ : state) farm->buildSlot(false, false);
    platform::resetAll();
}
BENCHMARK(BM_AquaFarmOf200WithSearch)->Unit(benchmark::kMicrosecond);

void BM_OpenTheInformationPopup(benchmark::State& state) {
    bench_screens::Screens screens("bench_dmons_info");
    bench_screens::signIn();
    setUpDmonTables(10);
    DmonDataSet::setLoginDmonData(dmonList(10));
    // Dmon3 is owned with phase 3 and 3 fragments.
    const auto dmon = DmonDataSet::getDmon("Dmon3");
    UIManager::load(UI::Type::dmon_info, DmonInfoPopup::makeParam(dmon));  // made once, as the client has it
    UIManager::unload(UI::Type::dmon_info);
    for (auto _ : state) {
        UIManager::load(UI::Type::dmon_info, DmonInfoPopup::makeParam(dmon));
        // Closing is part of the measured time. Without it, the next pass would load a popup that
        // is still open.
        UIManager::unload(UI::Type::dmon_info);
    }
    platform::resetAll();
}
BENCHMARK(BM_OpenTheInformationPopup)->Unit(benchmark::kMicrosecond);

void BM_PlaceTheWorldsDmonsFrom200(benchmark::State& state) {
    bench_screens::Screens screens("bench_dmons_world");
    bench_screens::signIn();
    setUpDmonTables(200);
    DmonDataSet::setLoginDmonData(dmonList(200));
    UIManager::load(UI::Type::dmon_world);
    auto* world = dynamic_cast<DmonWorldUI*>(UIManager::getUI(UI::Type::dmon_world));
    // The cast gives null for a missing screen as well as for one of another type.
    if (!world) {
        state.SkipWithError("no world");
        return;
    }
    // Repeated on the same open world, so each pass places the dmons over the result of the last.
    for (auto _ : state) world->buildDmonIdles();
    platform::resetAll();
}
BENCHMARK(BM_PlaceTheWorldsDmonsFrom200)->Unit(benchmark::kMicrosecond);

void BM_JudgeAFloorsThreeMissions(benchmark::State& state) {
    platform::resetAll();
    bench_screens::quietLog();
    // The values are strings even where they hold numbers, as one field serves a time, a count and
    // a guardian type.
    const json rows = json::array({{{"mission_id", 1}, {"mission_type", "Time"}, {"value", "60"}},
                                   {{"mission_id", 2}, {"mission_type", "N Guardians Clear"}, {"value", "3"}},
                                   {{"mission_id", 3}, {"mission_type", "Including Guardians"}, {"value", "Mars"}}});
    DmonDataSet::initModel(json{{"dmon_model_set", {{"dmon_dungeon_mission_model_list", rows}}}});
    // The party suits the mission rows: it has three guardians, and Mars is one of them.
    for (const char* type : {"Sasquatch", "Fatality", "Mars"}) {
        auto g = std::make_shared<Guardian>();
        g->guardian_type = type;
        BattlePartyManager::totalGuardianList.push_back(g);
    }
    const int ids[] = {1, 2, 3};
    for (auto _ : state) {
        // Summed and handed to DoNotOptimize so that the compiler cannot drop the checks. An id
        // without a model adds nothing.
        int achieved = 0;
        for (int id : ids)
            if (auto m = DmonDataSet::getMissionModel(id)) achieved += m->checkMissionComplete() ? 1 : 0;
        benchmark::DoNotOptimize(achieved);
    }
    platform::resetAll();
}
BENCHMARK(BM_JudgeAFloorsThreeMissions)->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace game

BENCHMARK_MAIN();
