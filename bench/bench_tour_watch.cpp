// The tournament live-watch popup: a reply of eight wars read and listed, and the list built again from the
// stored reply (a league change).
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"
#include "guildwar/TourWatchPopup.h"
#include "guildwar/WarDataSet.h"
#include "platform/Json.h"
#include "support/Screens.h"

namespace {

using nlohmann::json;

// The live payload of round 5: eight wars in league 1, one in league 2.
std::string tourWatchPayload() {
    auto guild = [](int i, int place) {
        return json{{"name", "Guild <" + std::to_string(i) + ">"}, {"legion", i % 2 ? "Meca" : "Magi"},
                    {"emblem", i % 16 + 1}, {"placementId2", place}, {"loss", i % 3 == 0 ? 1 : 0},
                    {"record2", "WL"}, {"league", 1}, {"level", 10 + i}};
    };
    json matches = json::array();
    for (int i = 0; i < 8; ++i)
        matches.push_back({{"war_id", 500 + i}, {"war_end_at", i == 3 ? 1800000000 : 0},
                           {"guilds", json::array({guild(2 * i, i), guild(2 * i + 1, 7 - i)})}});
    json other = json::array({matches[0]});
    return json{{"round", 5},
                {"league_list", json::array({{{"league", 1}, {"match_list", matches}}, {{"league", 2}, {"match_list", other}}})}}
        .dump();
}

struct TourWatch {
    bench_screens::Screens screens{"bench-tour-watch"};
    game::TourWatchPopup* ui = nullptr;
    TourWatch() {
        bench_screens::signIn();
        game::UIManager::load(game::UI::Type::tour_watch);
        ui = testing_support::screenAs<game::TourWatchPopup>(game::UI::Type::tour_watch);
    }
};

// The reply read into the league list and the eight rows built (made on the first run, reused after).
void BM_TourWatchReplyOfEightWars(benchmark::State& state) {
    TourWatch watch;
    if (!watch.ui) {
        state.SkipWithError("popup not made");
        return;
    }
    const platform::json::Document doc(tourWatchPayload());
    for (auto _ : state) {
        watch.ui->afterCall(doc.root());
        benchmark::DoNotOptimize(watch.ui->slotDict.size());
    }
    if (watch.ui->slotDict.size() != 8) state.SkipWithError("eight rows not listed");
}
BENCHMARK(BM_TourWatchReplyOfEightWars)->Unit(benchmark::kMicrosecond);

// The eight rows built again from the stored reply.
void BM_TourWatchListOfEightWars(benchmark::State& state) {
    TourWatch watch;
    if (!watch.ui) {
        state.SkipWithError("popup not made");
        return;
    }
    const platform::json::Document doc(tourWatchPayload());
    watch.ui->afterCall(doc.root());
    for (auto _ : state) watch.ui->BuildList();
    if (watch.ui->slotDict.size() != 8) state.SkipWithError("eight rows not listed");
}
BENCHMARK(BM_TourWatchListOfEightWars)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
