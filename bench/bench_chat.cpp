// Chat merges: a poll's 100 new lines merged into a full guild channel, and a flood of 10,000 lines merged
// into the all-guild channel and capped, each from the reply's "chat" list as received and from records.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "guild/ChatLogic.h"
#include "guild/ChatMsg.h"
#include "platform/Json.h"

namespace {

using game::ChatLogic;
using game::ChatMsg;
using nlohmann::json;

// Kinds in the proportions of a busy channel: mostly members, some system and research lines.
int chatBenchType(int k) {
    switch (k % 10) {
        case 3:
            return 1;
        case 6:
            return 4;
        case 8:
            return 2;
        default:
            return 0;
    }
}

// A "chat" list of count lines with ids from first up, newest first when descending.
std::string chatBenchReply(int64_t first, int count, bool descending = false) {
    json lines = json::array();
    for (int n = 0; n < count; ++n) {
        const int k = descending ? count - 1 - n : n;
        const int type = chatBenchType(k);
        lines.push_back({{"data", type == 0   ? "a member line of some thirty letters " + std::to_string(k)
                                  : type == 2 ? "GUILD_CHAT_RESEARCH_START@" + std::to_string(70 + k % 5)
                                              : "GUILD_CHAT_ATTEND@Member" + std::to_string(k % 12)},
                         {"name", "Member" + std::to_string(k % 12)},
                         {"time", 1'800'000'000 + k},
                         {"id", first + k},
                         {"type", type}});
    }
    return json{{"chat_response", {{"chat", lines}}}}.dump();
}

ChatLogic::ChatList chatBenchRecords(int64_t first, int count) {
    const platform::json::Document doc(chatBenchReply(first, count));
    return ChatLogic::readLines(doc.root().find("chat_response").find("chat"));
}

// The guild channel with every kind at its cap (10 system, 20 research, 30 member lines), newest id 1000.
void chatBenchFullChannel() {
    ChatLogic::reset();
    ChatLogic::ChatList lines;
    int64_t id = 900;
    auto add = [&](int type, int count) {
        for (int k = 0; k < count; ++k) {
            auto m = std::make_shared<ChatMsg>();
            m->id = ++id;
            m->type = type;
            m->data = "kept line " + std::to_string(id);
            lines.push_back(m);
        }
    };
    add(0, 40);
    add(2, 30);
    add(1, 30);
    ChatLogic::updateChat(lines);
}

void BM_ChatPollMergedIntoFullChannel(benchmark::State& state) {
    const platform::json::Document doc(chatBenchReply(1001, 100));
    const platform::json::Value chat = doc.root().find("chat_response").find("chat");
    chatBenchFullChannel();
    const ChatLogic::ChatList full = ChatLogic::curViewChatList;
    const int64_t lastId = ChatLogic::lastChatId;
    for (auto _ : state) {
        ChatLogic::curViewChatList = full;
        ChatLogic::lastChatId = lastId;
        ChatLogic::updateChat(chat);
        benchmark::DoNotOptimize(ChatLogic::curViewChatList.data());
    }
    state.counters["kept"] = static_cast<double>(ChatLogic::curViewChatList.size());
}
BENCHMARK(BM_ChatPollMergedIntoFullChannel)->Unit(benchmark::kMicrosecond);

void BM_ChatPollRecordsMergedIntoFullChannel(benchmark::State& state) {
    const ChatLogic::ChatList batch = chatBenchRecords(1001, 100);
    chatBenchFullChannel();
    const ChatLogic::ChatList full = ChatLogic::curViewChatList;
    const int64_t lastId = ChatLogic::lastChatId;
    for (auto _ : state) {
        ChatLogic::curViewChatList = full;
        ChatLogic::lastChatId = lastId;
        ChatLogic::updateChat(batch);
        benchmark::DoNotOptimize(ChatLogic::curViewChatList.data());
    }
}
BENCHMARK(BM_ChatPollRecordsMergedIntoFullChannel)->Unit(benchmark::kMicrosecond);

// 10,000 lines into the all-guild channel, newest-first and capped to 10, 20 and 60.
void BM_ChatFloodMergedAndCapped(benchmark::State& state) {
    const platform::json::Document doc(chatBenchReply(1, 10'000, true));
    const platform::json::Value chat = doc.root().find("chat_response").find("chat");
    for (auto _ : state) {
        ChatLogic::curViewChatListTotal.clear();
        ChatLogic::lastChatIdTotal = 0;
        ChatLogic::updateChatTotal(chat);
        benchmark::DoNotOptimize(ChatLogic::curViewChatListTotal.data());
    }
    state.counters["kept"] = static_cast<double>(ChatLogic::curViewChatListTotal.size());
}
BENCHMARK(BM_ChatFloodMergedAndCapped)->Unit(benchmark::kMillisecond);

void BM_ChatFloodRecordsMergedAndCapped(benchmark::State& state) {
    const ChatLogic::ChatList batch = chatBenchRecords(1, 10'000);  // ascending
    for (auto _ : state) {
        ChatLogic::curViewChatListTotal.clear();
        ChatLogic::lastChatIdTotal = 0;
        ChatLogic::updateChatTotal(batch);
        benchmark::DoNotOptimize(ChatLogic::curViewChatListTotal.data());
    }
}
BENCHMARK(BM_ChatFloodRecordsMergedAndCapped)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
