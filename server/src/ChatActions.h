// The chat server: "chat/SendChat" and "chat/ChatList" over one chat store of the process, group 0 the
// all-guild channel, any other group the sample player's guild channel.
#pragma once

#include <cstdint>
#include <string>

namespace server {

class GameServer;

// Registers the two chat actions and starts a fresh chat store (the previous server's lines are gone).
void registerChatActions(GameServer& server);

// Appends a line to a guild's channel, as of now, with the next id: type 1, 4 or 5 a system line whose
// message is a text key and its argument joined by "@" ("GUILD_CHAT_REGIST@Rin"), type 2 a research
// announcement "GUILD_CHAT_RESEARCH_START@<research id>". Safe from any handler thread; takes only the
// chat store's own lock, so a guild action may call it while holding its own.
void addGuildChatLine(int64_t guildId, int type, const std::string& message);

}  // namespace server
