// A full guild channel for the guild benchmarks: 10 system, 20 research and 30 member lines (newest id
// 960) and the twenty running researches the research lines name.
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "guild/ChatLogic.h"
#include "guild/GuildDataSet.h"
#include "platform/Json.h"

namespace bench_support {

// The twenty researches the research lines name, running for long.
inline void guildChatResearches() {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < 20; ++i)
        list.push_back({{"id", 100 + i},
                        {"player_id", 2000 + i},
                        {"join_member", 2},
                        {"max_member", 5},
                        {"expire_at", 4'000'000'000LL},
                        {"data", "2000,2001"}});
    game::GuildDataSet::updateResearchList(platform::json::Value(nlohmann::json{{"research_list", list}}));
}

// A line of type (0 member, 1 system, 2 research) with its id.
inline std::shared_ptr<game::ChatMsg> guildChatLine(int64_t id, int type) {
    auto m = std::make_shared<game::ChatMsg>();
    m->id = id;
    m->type = type;
    m->time = 1'800'000'000 + id;
    m->name = "Member" + std::to_string(id % 7);  // Member0 is the player
    m->data = type == 0   ? "a member line long enough to break once in its row, " + std::to_string(id)
              : type == 2 ? "GUILD_CHAT_RESEARCH_START@" + std::to_string(100 + id % 20)
                          : "GUILD_CHAT_ATTEND@Member" + std::to_string(id % 12);
    return m;
}

// The guild channel at every cap, newest id 960.
inline void guildChatFullChannel() {
    game::ChatLogic::reset();
    game::ChatLogic::ChatList lines;
    int64_t id = 900;
    for (int k = 0; k < 60; ++k) {
        const int type = k % 6 == 0 ? 1 : k % 6 < 3 ? 2 : 0;  // 10 system, 20 research, 30 member
        lines.push_back(guildChatLine(++id, type));
    }
    game::ChatLogic::updateChat(lines);
}

}  // namespace bench_support
