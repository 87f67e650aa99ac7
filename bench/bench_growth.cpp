// The guardian growth screens: one redraw of the recycling popup's chance gauge with five slots put in.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"

#include "guardians/data/GuardianDataSet.h"
#include "guardians/souldust/DelCorporationDataSet.h"
#include "guardians/ui/DelCorporationPopup.h"
#include "shell/ui/UIManager.h"

namespace {

using game::UI;
using game::UIManager;
using nlohmann::json;

// The player signed in.
struct GrowthCanvas : bench_screens::Screens {
    GrowthCanvas() : Screens("bench-growth") { bench_screens::signIn(); }
};

void BM_RecyclingGaugeRedraw(benchmark::State& state) {
    GrowthCanvas canvas;
    json guardians = json::array();
    json record = {{"player_id", 1}, {"left_count", 3}, {"refresh_at", 4102444800}, {"adv_remain_count", 2}};
    const char* types[5] = {"Mars", "Onyx", "Nova", "Pike", "Warden"};
    for (int k = 0; k < 5; ++k) {
        guardians.push_back({{"guardian_type", types[k]}, {"is_has_ally", true}, {"soul_stone", 40}});
        record["guardian" + std::to_string(k + 1)] = types[k];
        record["soulstone_count" + std::to_string(k + 1)] = 10 + 5 * k;
    }
    game::GuardianDataSet::setGuardianList(guardians, false);
    game::DelCorporationDataSet::setPlayerDelCorp(record);
    UIManager::load(UI::Type::del_corporation);
    auto* popup = dynamic_cast<game::DelCorporationPopup*>(UIManager::getUI(UI::Type::del_corporation));
    if (!popup) {
        state.SkipWithError("no recycling popup");
        return;
    }
    popup->onClickAutoBtn();
    for (auto _ : state) popup->buildProbability();
}
BENCHMARK(BM_RecyclingGaugeRedraw);

}  // namespace

BENCHMARK_MAIN();
