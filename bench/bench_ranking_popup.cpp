// The ranking board's hero tab rebuilt from a board of 100 rows: the own row and the rows in view, as each
// board reply rebuilds it.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"
#include "arena/RankingDataSet.h"
#include "arena/RankingPopup.h"
#include "platform/Json.h"
#include "shell/ui/UIManager.h"

namespace {

using nlohmann::json;

// Fills only the hero part of the board. The own entry is a copy of index 56, which is rank 57
// with level 243 and stage 2430.
void rankingPopupBoard() {
    json hero = json::array();
    for (int row = 1; row <= 100; ++row)
        hero.push_back({{"rank", row}, {"percent_rank", "-1"}, {"player_name", "Ranker" + std::to_string(row)},
                        {"player_level", 300 - row}, {"player_max_stage", 3000 - 10 * row}});
    const json own = hero[56];
    // The documents are named variables, so they stay alive until the call that reads their roots
    // returns. The one holding "null" stands in for the ten arguments of the other boards.
    const platform::json::Document list(hero.dump()), mine(own.dump()), none("null");
    game::RankingDataSet::setRanking(list.root(), mine.root(), none.root(), none.root(), none.root(), none.root(),
                                     none.root(), none.root(), none.root(), none.root(), none.root(), none.root());
}

void BM_RankingTabRebuild100Rows(benchmark::State& state) {
    bench_screens::Screens screens("bench-ranking-popup");
    bench_screens::signIn();
    rankingPopupBoard();
    // The cast gives null when the screen is missing or of another type, and the check below then
    // skips the run.
    auto* ui = dynamic_cast<game::RankingPopup*>(game::UIManager::getUI(game::UI::Type::ranking));
    if (!ui || !game::RankingDataSet::heroRankingList) {
        state.SkipWithError("ranking popup or board missing");
        return;
    }
    // The popup is set up and made active once, outside the timing, so the loop measures the
    // rebuild alone.
    ui->init();
    ui->gameObject()->setActive(true);
    for (auto _ : state) ui->afterHeroRanking();
    // The first counter is the length of the whole list, the second the number of slots that exist
    // for it. Together they show whether the list still builds fewer slots than it has rows.
    state.counters["rows"] = ui->scrollRect ? ui->scrollRect->totalCount() : 0;
    state.counters["visible"] = ui->scrollRect ? static_cast<double>(ui->scrollRect->getISlotList().size()) : 0;
}
BENCHMARK(BM_RankingTabRebuild100Rows)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
