// The guild tab of a member with a full guild channel (10 system, 20 research and 30 member lines): its
// first opening (the screen made from its layouts, both panels bound, the rows made when the first poll's
// reply arrives), a later opening (rows reused), and the member panel's frame step.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "GuildChatSample.h"
#include "ScreenBench.h"
#include "guild/ChatLogic.h"
#include "guild/DeptUI.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildMainPanel.h"
#include "platform/Json.h"
#include "shell/ui/UIManager.h"

namespace {

using game::GuildDataSet;
using game::UIManager;
using game::UIType;
using nlohmann::json;

// An ordinary member (no join-request probe) whose attendance is taken, in a guild with a notice.
void guildTabBenchMember() {
    GuildDataSet::updateGuildData(platform::json::Value(
        json{{"guild",
              {{"id", 5}, {"name", "Night Owls"}, {"level", 7}, {"legion", "Meca"}, {"emblem", 4},
               {"notice", "Research every day and put the welfare points into the attack buff first."}}}}));
    GuildDataSet::updatePlayerGuild(platform::json::Value(
        json{{"player_guild",
              {{"guild_id", 5}, {"player_id", 1}, {"player_name", "Member0"}, {"grade", 1},
               {"research_count", 3}, {"research_create_at", 1'700'000'000}, {"attendance_reward", false}}}}));
    // No periodic refresh while measuring.
    GuildDataSet::add_info_refresh_time = 1'000'000;
    bench_support::guildChatResearches();
}

void guildTabBenchSetUp() {
    bench_screens::signIn({{"name", "Member0"}});
    guildTabBenchMember();
    bench_support::guildChatFullChannel();
}

game::GuildMainPanel* guildTabBenchPanel() {
    auto* tab = dynamic_cast<game::DeptUI*>(UIManager::getUI(UIType::guild_main));
    return tab ? tab->panelMain : nullptr;
}

// The tab's opening as the main screen does it: the screen loaded, its end-of-frame build, the rows
// of the shown channel and their scroll fix.
size_t guildTabBenchOpen() {
    UIManager::load(UIType::guild_main);
    platform::FrameLoop::runFrames(1);
    auto* panel = guildTabBenchPanel();
    if (!panel) return 0;
    // The first poll's reply: the channel held already, so its continuation builds the rows.
    if (!panel->chatView.isChatLogin) panel->chatView.sendMsgCallback();
    panel->chatView.deleyUpdateScroll();
    return panel->chatView.chatSlotList.size();
}

void BM_GuildTabFirstOpeningOnTheMemberPanel(benchmark::State& state) {
    size_t rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        {
            auto screens = std::make_unique<bench_screens::Screens>("bench_guild_tab");
            guildTabBenchSetUp();
            state.ResumeTiming();
            rows = guildTabBenchOpen();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    if (rows != 60) state.SkipWithError("the channel's rows were not all shown");
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_GuildTabFirstOpeningOnTheMemberPanel)->Unit(benchmark::kMicrosecond);

void BM_GuildTabOpenedAgainOnTheMemberPanel(benchmark::State& state) {
    bench_screens::Screens screens("bench_guild_tab_again");
    guildTabBenchSetUp();
    size_t rows = guildTabBenchOpen();
    for (auto _ : state) {
        state.PauseTiming();
        UIManager::unload(UIType::guild_main, false);
        platform::FrameLoop::runFrames(1);
        state.ResumeTiming();
        rows = guildTabBenchOpen();
    }
    if (rows != 60) state.SkipWithError("the channel's rows were not all shown");
    state.counters["rows"] = static_cast<double>(rows);
}
BENCHMARK(BM_GuildTabOpenedAgainOnTheMemberPanel)->Unit(benchmark::kMicrosecond);

// One frame of the shown panel at 60 frames a second: the send block, the tick gathering (a whole second
// every 60th frame refreshes the research button) and the poll and refresh checks.
void BM_GuildMainPanelFrameStep(benchmark::State& state) {
    bench_screens::Screens screens("bench_guild_tab_frame");
    guildTabBenchSetUp();
    guildTabBenchOpen();
    auto* panel = guildTabBenchPanel();
    if (!panel) {
        state.SkipWithError("no guild panel");
        return;
    }
    // No poll goes out while measuring.
    panel->chatView.isChatLogin = false;
    for (auto _ : state) panel->update(1.0 / 60);
    benchmark::DoNotOptimize(panel->curChkTime);
}
BENCHMARK(BM_GuildMainPanelFrameStep)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
