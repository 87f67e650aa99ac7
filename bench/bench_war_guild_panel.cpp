// The war screen's guild panel redrawing a channel of 100 lines (system and member lines, some the
// player's own) from the cache, its rows reused after the first draw: the war screen's redraw (guild
// information and chat) with the end-of-frame scroll fix.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "ScreenBench.h"
#include "guild/ChatLogic.h"
#include "guild/GuildDataSet.h"
#include "guildwar/ForcefightGuildMainPanel.h"
#include "platform/Json.h"
#include "platform/ui/Layout.h"

namespace {

using game::ChatLogic;
using game::ChatMsg;
using game::ForcefightGuildMainPanel;

constexpr int kWarGuildPanelLines = 100;

// Builds one line whose kind and sender follow from its id alone, so the mix is the same on each
// run. Ids 1 to 100 give 20 system lines (5, 10 up to 100) and 80 member lines. Of the 14 ids
// divisible by 7, 35 and 70 are system lines, which leaves 12 member lines under the player's own
// name.
std::shared_ptr<ChatMsg> warGuildPanelLine(int64_t id) {
    auto m = std::make_shared<ChatMsg>();
    m->id = id;
    m->type = id % 5 == 0 ? 1 : 0;
    // Time grows with the id, so the highest id is also the latest line and the list order agrees
    // with the timestamps.
    m->time = 1'800'000'000 + id;
    m->name = "Member" + std::to_string(id % 7);  // Member0 is the player
    m->data = m->type == 0 ? "a member line long enough to break once in its row, " + std::to_string(id)
                           : "GUILD_CHAT_ATTEND@Member" + std::to_string(id % 12);
    return m;
}

void BM_WarGuildPanelRedrawOf100Lines(benchmark::State& state) {
    bench_screens::Screens screens{"bench_war_guild_panel"};
    bench_screens::signIn({{"name", "Member0"}});
    game::GuildDataSet::curGuild = game::Bean::makeBean<game::Guild>(platform::json::Value(
        nlohmann::json{{"id", 5}, {"name", "Ours"}, {"legion", "Meca"}, {"level", 7}, {"notice", "Nine"}}));
    game::GuildDataSet::curPlayerGuild.reset();  // no check-in, no polling
    // The chat state is static, so it is reset first and filled afterwards; the other order would
    // put the new lines at risk.
    ChatLogic::reset();
    for (int64_t id = kWarGuildPanelLines; id >= 1; --id)  // newest first
        ChatLogic::curViewChatList.push_back(warGuildPanelLine(id));
    auto root = platform::ui::Layout::instantiate("ui/ForceFight/ForceFightGuildMain");
    if (!root) {
        state.SkipWithError("guild panel layout not loaded");
        return;
    }
    auto* panel = root->addComponent<ForcefightGuildMainPanel>();
    panel->initUI();
    // Set by hand before the first Build, because the benchmark goes through no chat login.
    panel->chatView.isChatLogin = true;
    panel->Build();
    panel->chatView.deleyUpdateScroll();
    // Taken after one untimed draw. The same sum is reported after the loop as made_total: if it
    // equals made_first, the timed redraws added no rows to the three slot lists, and if it is
    // larger, they did.
    const size_t made = panel->chatView.memberSlotList.size() + panel->chatView.playerSlotList.size() +
                        panel->chatView.systemSlotList.size();
    for (auto _ : state) {
        panel->Build();
        panel->chatView.deleyUpdateScroll();
    }
    state.counters["rows"] = static_cast<double>(panel->chatView.chatSlotList.size());
    state.counters["made_first"] = static_cast<double>(made);
    state.counters["made_total"] = static_cast<double>(panel->chatView.memberSlotList.size() +
                                                       panel->chatView.playerSlotList.size() +
                                                       panel->chatView.systemSlotList.size());
    root->destroy();
}
BENCHMARK(BM_WarGuildPanelRedrawOf100Lines)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
