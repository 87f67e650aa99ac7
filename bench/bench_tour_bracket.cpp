// The tournament bracket panel redrawing one league of 64 guilds with full group-stage results: a group
// sub-tab (16 places, lines and both winner plates), and the top-8 sub-tab with its final.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ScreenBench.h"
#include "guildwar/MatchPanel.h"
#include "guildwar/WarDataSet.h"
#include "platform/Json.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"

namespace {

using game::MatchPanel;
using nlohmann::json;

// Each half of eight plays three rounds: the records of a real bracket, one winner per half.
json tourBracketLeague() {
    const char* records[8] = {"WWW", "LL", "WL", "LW", "WWL", "LL", "WL", "LW"};
    json guilds = json::array();
    for (int p = 0; p < 64; ++p)
        guilds.push_back({{"name", "Guild " + std::to_string(p + 1)},
                          {"legion", p % 2 ? "Magi" : "Meca"},
                          {"emblem", p % 8 + 1},
                          {"placementId1", p},
                          {"record1", records[p % 8]},
                          {"group_winner1", p % 8 == 0}});
    const char* records2[8] = {"WWW", "L", "WL", "L", "WWL", "L", "LW", "L"};
    json top8 = json::array();
    for (int p = 0; p < 8; ++p)
        top8.push_back({{"name", "Guild " + std::to_string(8 * p + 1)},
                        {"legion", p % 2 ? "Magi" : "Meca"},
                        {"emblem", p + 1},
                        {"placementId2", p},
                        {"record2", records2[p]},
                        {"group_winner2", p == 0}});
    json top2 = json::array({top8[0], top8[4]});
    return {{"league", 1}, {"guild", guilds}, {"top_8", top8}, {"top_2", top2}};
}

void tourBracketRedraw(benchmark::State& state, int tab) {
    bench_screens::Screens screens{"bench_tour_bracket"};
    game::WarDataSet::setTourMatchScheduleList(platform::json::Value(json{{"match", json::array({tourBracketLeague()})}}));
    auto root = platform::ui::Layout::instantiate("ui/ForceFight/TourMatchPanel");
    if (!root) {
        state.SkipWithError("bracket panel layout not loaded");
        return;
    }
    auto* panel = root->addComponent<MatchPanel>();
    panel->initUI();
    panel->curTab = tab;
    panel->Build();
    // The data must be drawn: the winner plate of the first bracket shown.
    const auto* plate = tab == 5 ? panel->top8.plate : panel->groupHalves[0].plate;
    if (!plate || !plate->enabled) {
        state.SkipWithError("the bracket was not drawn");
        return;
    }
    for (auto _ : state) panel->BuildMain();
    state.counters["guilds"] = static_cast<double>(game::WarDataSet::getTourSchedule(1)->guildList->size());
    root->destroy();
}

void BM_TourBracketGroupTabOf64Guilds(benchmark::State& state) { tourBracketRedraw(state, 1); }
void BM_TourBracketTop8Tab(benchmark::State& state) { tourBracketRedraw(state, 5); }
BENCHMARK(BM_TourBracketGroupTabOf64Guilds)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TourBracketTop8Tab)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
