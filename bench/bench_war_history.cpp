// The guild war history tab: a reply of 50 wars read and drawn into the rows in view, as each showing of
// the tab does once the reply is in.
#include <benchmark/benchmark.h>

#include <string>

#include <nlohmann/json.hpp>

#include "ScreenBench.h"
#include "guildwar/ForcefightHistoryPopup.h"
#include "guildwar/WarDataSet.h"
#include "platform/Json.h"
#include "shell/ui/UIManager.h"

namespace {

using game::UIManager;
using nlohmann::json;
using Type = game::UI::Type;

void BM_WarHistoryTabOf50Wars(benchmark::State& state) {
    bench_screens::Screens screens("bench-war-history");
    json ranks = json::array();
    // Integer division puts three grades in a league: grades 1 to 3 give 1, 4 to 6 give 2, 7 to 9
    // give 3, and grade 10 gives 4. The table is stored before the popup is loaded.
    for (int grade = 1; grade <= 10; ++grade)
        ranks.push_back({{"grade", grade}, {"league", (grade + 2) / 3}, {"name", "g"}, {"point", 0}, {"reward_count", 1}});
    game::WarDataSet::setDataSet(platform::json::Value(json{{"guildwar_rank_model", ranks}}));
    json wars = json::array();
    // Wars with i divisible by 3 are lost, which makes 17 defeats and 33 wins. Each start time is
    // 3600 below the one before, so the list runs from newest to oldest. league_oppo cycles
    // through 1 to 12, for example i = 5 gives 1 + 35 % 12 = 12, while league_me stays within 1 to
    // 10.
    for (int i = 0; i < 50; ++i)
        wars.push_back({{"is_win", i % 3 != 0},       {"name_me", "Night Owls"},
                        {"league_me", 1 + i % 10},    {"remain_me", i % 10},
                        {"total_me", 10},             {"prev_ladder", 1500 + i},
                        {"get_point", 30},            {"legion_me", "Meca"},
                        {"legion_oppo", i % 2 ? "Magi" : "Meca"},
                        {"name_oppo", "Guild <" + std::to_string(i) + ">"},
                        {"league_oppo", 1 + (i * 7) % 12}, {"remain_oppo", 0},
                        {"total_oppo", 9},            {"mvp", "Member " + std::to_string(i)},
                        {"mvp_kill", i % 8},          {"start_at", 1'800'000'000 - 3600 * i}});
    const std::string reply = json{{"war_history_list", wars}}.dump();
    UIManager::load(Type::forcefight_history);
    auto* popup = dynamic_cast<game::ForcefightHistoryPopup*>(UIManager::data(Type::forcefight_history)->ui);
    if (!popup || !popup->historyPanel) {
        state.SkipWithError("no history popup");
        return;
    }
    auto* panel = popup->historyPanel;
    for (auto _ : state) {
        // The reply text is made once, but it is parsed on each pass, so parsing counts towards
        // the measured time along with the drawing.
        const platform::json::Document doc(reply);
        panel->afterWarHistoryView(doc.root());
    }
    // Counts the children of the content node rather than the wars in the reply, so it can differ
    // from 50 when only the rows in view are made.
    state.counters["rows"] = static_cast<double>(panel->trContent ? panel->trContent->children().size() : 0);
}
BENCHMARK(BM_WarHistoryTabOf50Wars)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
