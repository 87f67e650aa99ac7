// The ranking board reply handled: five lists of 100 rows (hero level, guardian count, arena, tower and the
// previous tower season) with their own entries, read in place into the board's records.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "arena/RankingDataSet.h"
#include "arena/RankingLogic.h"
#include "platform/Json.h"
#include "platform/Reset.h"

namespace {

using nlohmann::json;

// Adding 1000 and dropping the first digit pads the number to three places: row 7 becomes "1007"
// and then "Ranker007". This holds for rows up to 999.
std::string benchRankingName(int row) { return "Ranker" + std::to_string(1000 + row).substr(1); }

// The value types differ between lists on purpose of coverage: rank is a number for heroes and
// towers but a string for guardians and arena, and percent_rank is a number only in the tower
// rows. Making them uniform would leave one of the two forms unmeasured.
json benchRankingBody() {
    json hero = json::array(), guardian = json::array(), arena = json::array(), tower = json::array();
    for (int row = 1; row <= 100; ++row) {
        const std::string name = benchRankingName(row);
        hero.push_back({{"rank", row}, {"percent_rank", "-1"}, {"player_name", name},
                        {"player_level", 300 - row}, {"player_max_stage", 3000 - 10 * row}});
        guardian.push_back({{"rank", std::to_string(row)}, {"percent_rank", "-1"}, {"player_name", name},
                            {"guild_name", "Open Door"}, {"rank4", 20}, {"rank5", 12}, {"rank6", 6}, {"rank7", 2}});
        arena.push_back({{"rank", std::to_string(row)}, {"percent_rank", "-1"}, {"player_name", name},
                         {"guild_name", "Quiet Hall"}, {"league_id", 16}, {"score", 3000 - 12 * row}});
        // Two neighbouring rows share a floor, since row / 2 drops the remainder: rows 2 and 3
        // both give 59, and row 100 gives 10. The score still falls by one per row.
        tower.push_back({{"rank", row}, {"percent_rank", -1}, {"player_name", name}, {"guild_name", ""},
                         {"floor", 60 - row / 2}, {"best_floor", 60 - row / 2}, {"floor_move_at", 1800000000 - row},
                         {"score", 6000 - row}});
    }
    // Index 56 is the entry of rank 57. Both tower seasons use the same rows, but the previous
    // season's own entry is rank 8, so the two own entries can be told apart.
    return {{"hero_level_rank_list", hero},
            {"hero_level_rank", hero[56]},
            {"guardian_count_rank_list", guardian},
            {"guardian_count_rank", guardian[56]},
            {"arena_rank_list", arena},
            {"arena_rank", arena[56]},
            {"tower_rank_list", tower},
            {"my_tower_rank", tower[56]},
            {"prev_tower_rank_list", tower},
            {"prev_my_tower_rank", tower[7]}};
}

void BM_RankingBoardReplyFive100RowLists(benchmark::State& state) {
    platform::resetAll();
    const std::string text = json{{"ranking_page_response", benchRankingBody()}}.dump();
    for (auto _ : state) {
        // The document is made inside the loop, so parsing the text counts towards the time along
        // with filling the records.
        const platform::json::Document doc(text);
        game::RankingLogic::afterRankingPage(doc.root().find("ranking_page_response"));
        benchmark::DoNotOptimize(game::RankingDataSet::prevTowerRankingList.get());
    }
    // This is a reference to the data set's own pointer, so the row count has to be read before
    // the reset below. A list that was not filled counts as 0 rows.
    const auto& ds = game::RankingDataSet::heroRankingList;
    state.counters["hero_rows"] = ds ? static_cast<double>(ds->size()) : 0.0;
    state.counters["bytes"] = static_cast<double>(text.size());
    platform::resetAll();
}
BENCHMARK(BM_RankingBoardReplyFive100RowLists)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
