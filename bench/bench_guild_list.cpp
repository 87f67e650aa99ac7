// The guild list panel showing a recommended list of 50 guilds: the reply read into guild records and
// the rows filled, on rows made by the first showing.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "ScreenBench.h"
#include "guild/GuildListPanel.h"
#include "platform/Json.h"
#include "platform/ui/Layout.h"

namespace {

// Returns serialized text, so the benchmark has to parse it as it would a received reply. The
// fields vary with i to give mixed rows: i = 3 yields id 103, legion Magi, emblem 4 and is_public
// false.
std::string guildListBenchReply(int count) {
    platform::Json guilds = platform::Json::array();
    // Counting starts at 1, so 50 guilds get the distinct ids 101 to 150.
    for (int i = 1; i <= count; ++i)
        guilds.push_back({{"id", 100 + i},
                          {"name", "Guild <" + std::to_string(i) + ">"},
                          {"legion", i % 2 ? "Magi" : "Meca"},
                          {"emblem", 1 + i % 16},
                          {"level", 1 + i % 10},
                          {"exp", 50 * i},
                          {"cur_member", 5 + i % 20},
                          {"max_member", 30},
                          {"master_id", 9000 + i},
                          {"master_level", 20 + i},
                          {"master_name", "Master" + std::to_string(i)},
                          {"intro", "We play every day and help each other, guild number " + std::to_string(i)},
                          {"notice", ""},
                          {"is_public", i % 3 != 0},
                          {"is_able_req", true},
                          {"create_at", 1'700'000'000},
                          {"welfare_point", 1000 * i}});
    return platform::Json{{"guild_recommend_list", guilds}}.dump();
}

void BM_GuildList50Guilds(benchmark::State& state) {
    bench_screens::Screens screens("bench-guild-list");
    bench_screens::signIn();
    auto obj = platform::ui::Layout::instantiate("ui/Dept/UI-Dept-List", screens.canvas.root.get());
    // Without the layout there is no object to carry the panel, so the run ends with an error
    // before obj is used.
    if (!obj) {
        state.SkipWithError("no list layout");
        return;
    }
    auto* panel = obj->addComponent<game::GuildListPanel>();
    panel->initUI();
    // Parsed once, ahead of the loop, so turning text into a document is not in the measured time.
    // The document must outlive the loop, because each pass takes its root again.
    const platform::json::Document reply(guildListBenchReply(50));
    panel->afterGuildRecommendList(reply.root());  // the rows are made once, as on the first showing
    for (auto _ : state) panel->afterGuildRecommendList(reply.root());
    // Reported beside the time so that a reader can compare the rows held with the 50 guilds sent.
    state.counters["rows"] = static_cast<double>(panel->slotDict.size());
}
BENCHMARK(BM_GuildList50Guilds)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
