// The arena information popup's battle tab filled again from a history of 100 battles: only the rows in
// view are built.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"
#include "arena/ArenaDataSet.h"
#include "arena/PvPInfoPopup.h"
#include "core/time/TimeControl.h"
#include "support/Screens.h"

namespace {

using game::ArenaDataSet;
using nlohmann::json;

void pvpInfoHistory(int count) {
    // Read once, so that the whole history is dated from the same moment.
    const int64_t now = game::TimeControl::getServerConvertedTime2();
    // Battle i lies i * 4000 before now, so the list runs from newest to oldest; with 100 battles
    // the last is 396,000 back. Every third one from the first is a loss of 20 points and the
    // others win 30, which makes 34 losses and 66 wins, while sides alternate. Battle 0 is a lost
    // defence at score 1000, battle 1 a won attack at 1007.
    json list = json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"opponent_position", i % 2 ? "Attacker" : "Defender"},
                        {"opponent_name", "Rival" + std::to_string(i)},
                        {"result", i % 3 ? "Win" : "Lose"},
                        {"score_change", i % 3 ? 30 : -20},
                        {"score", 1000 + i * 7},
                        {"battle_tick", now - i * 4000}});
    ArenaDataSet::setBattleHistory(list);
}

void BM_PvPInfoBattleTab(benchmark::State& state) {
    bench_screens::Screens screens("bench-pvp-info");
    bench_screens::signIn({{"cash", 1234}, {"honor_coin", 5678}});
    const int rows = static_cast<int>(state.range(0));
    // The history is stored before the popup is opened, so it is in place when the battle tab is
    // built.
    pvpInfoHistory(rows);
    // Opened on the league tab, which sends nothing.
    game::UIManager::load(game::UI::Type::pvp_info,
                          game::PvPInfoPopup::makeParam(game::PvPInfoPopup::InfoPopupType::league));
    auto* ui = testing_support::screenAs<game::PvPInfoPopup>(game::UI::Type::pvp_info);
    // The battle tab is a pointer of its own and is tested as well as the popup, since the loop
    // calls it directly.
    if (!ui || !ui->battle) {
        state.SkipWithError("information popup not shown");
        return;
    }
    // The popup stays open and the history unchanged, so each pass repeats the same fill and
    // opening the popup is not timed.
    for (auto _ : state) ui->battle->build(nullptr);
    state.counters["rows"] = rows;
    // Set beside the row count above, this shows how much of the history was really built.
    state.counters["built"] = static_cast<double>(ui->battle->shownRows().size());
}
BENCHMARK(BM_PvPInfoBattleTab)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
