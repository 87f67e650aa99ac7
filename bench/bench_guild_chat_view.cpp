// The guild chat view on a full guild channel (10 system, 20 research and 30 member lines): the first build,
// which makes every row from its layout, and the rebuild after a poll that brings one new line, with the
// end-of-frame scroll fix.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "GuildChatSample.h"
#include "ScreenBench.h"
#include "guild/ChatLogic.h"
#include "guild/GuildChatView.h"
#include "guild/GuildDataSet.h"
#include "platform/Json.h"
#include "platform/ui/Layout.h"

namespace {

using game::ChatLogic;
using game::GuildChatView;
using nlohmann::json;

// The panel's three chat parts under one object, as the guild tab's layout holds them.
std::shared_ptr<platform::GameObject> chatViewBenchRoot() {
    auto root = platform::GameObject::create("DeptMain");
    const std::pair<const char*, const char*> parts[] = {{"Chat", "ui/Dept/UI-Dept-Chat"},
                                                         {"Chat_All", "ui/Dept/UI-Dept-ChatAll"},
                                                         {"Input_Chat", "ui/Dept/UI-Dept-ChatInput"}};
    for (const auto& [name, key] : parts) {
        auto part = platform::ui::Layout::instantiate(key, root.get());
        if (!part) return nullptr;
        part->setName(name);
    }
    return root;
}

struct ChatViewBench {
    bench_screens::Screens screens{"bench_guild_chat_view"};
    std::shared_ptr<platform::GameObject> root;

    ChatViewBench() {
        bench_screens::signIn({{"name", "Member0"}});
        bench_support::guildChatResearches();
        bench_support::guildChatFullChannel();
        root = chatViewBenchRoot();
    }
    ~ChatViewBench() {
        if (root) root->destroy();
    }
};

size_t chatViewBenchShown(const GuildChatView& view) { return view.chatSlotList.size(); }

void BM_GuildChatViewFirstBuildOfAFullChannel(benchmark::State& state) {
    ChatViewBench b;
    if (!b.root) {
        state.SkipWithError("chat layouts not loaded");
        return;
    }
    size_t shown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto root = chatViewBenchRoot();
        state.ResumeTiming();
        {
            GuildChatView view;
            view.initUI(root.get());
            view.prepareBuild(true);
            view.isChatLogin = true;
            view.BuildChat();
            view.deleyUpdateScroll();
            shown = chatViewBenchShown(view);
            view.release();
        }
        state.PauseTiming();
        root->destroy();
        root.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(shown);
}
BENCHMARK(BM_GuildChatViewFirstBuildOfAFullChannel)->Unit(benchmark::kMicrosecond);

void BM_GuildChatViewRebuildAfterAPollOfOneLine(benchmark::State& state) {
    ChatViewBench b;
    if (!b.root) {
        state.SkipWithError("chat layouts not loaded");
        return;
    }
    GuildChatView view;
    view.initUI(b.root.get());
    view.prepareBuild(true);
    view.isChatLogin = true;
    view.BuildChat();
    view.deleyUpdateScroll();
    int64_t next = 961;
    for (auto _ : state) {
        // The poll's reply: one new member line merged, then the poll's continuation and the scroll fix.
        ChatLogic::updateChat(ChatLogic::ChatList{bench_support::guildChatLine(next++, 0)});
        view.sendMsgCallback();
        view.deleyUpdateScroll();
    }
    state.counters["rows"] = static_cast<double>(chatViewBenchShown(view));
    state.counters["made"] = static_cast<double>(view.memberSlotList.size() + view.playerSlotList.size() +
                                                 view.systemSlotList.size() + view.researchSlotList.size());
    view.release();
}
BENCHMARK(BM_GuildChatViewRebuildAfterAPollOfOneLine)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
