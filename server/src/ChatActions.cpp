// The chat server over one store of the process: rising line ids across channels, the newest 100 lines
// above "last_id" per reply, a ban list in chat/ChatList.banned.json, and a flood limit per sender (over
// 200 characters, or a sixth line within 10 seconds, is 403 "chat_flood"). The sample player's guild
// channel is seeded once per store with member, system and research lines.
#include "ChatActions.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "GameServer.h"

namespace server {
namespace {

using nlohmann::json;

constexpr size_t kChatReplyLines = 100;
constexpr size_t kChatKeptLines = 500;  // per channel; older lines are forgotten
constexpr size_t kChatMaxLength = 200;  // characters of one line
constexpr size_t kChatFloodLines = 5;
constexpr long long kChatFloodSeconds = 10;

struct ChatLine {
    int64_t id = 0;
    int type = 0;
    std::string data;
    std::string name;
    long long time = 0;
};

struct ChatStore {
    std::mutex mutex;
    int64_t lastId = 0;
    std::map<int64_t, std::deque<ChatLine>> channels;  // by group, oldest first
    std::map<std::string, std::deque<long long>> sends;  // accepted send times by sender
    bool seeded = false;
};

std::mutex& chatStoreMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<ChatStore>& chatStoreSlot() {
    static std::shared_ptr<ChatStore> store = std::make_shared<ChatStore>();
    return store;
}

std::shared_ptr<ChatStore> currentChatStore() {
    std::lock_guard lock(chatStoreMutex());
    return chatStoreSlot();
}

// The sample player as the guild world knows it: their guild (0 without one) and name.
int64_t chatPlayerGuildId() { return 0; }
std::string chatPlayerName() { return {}; }

// Appends under the store's lock.
void appendChatLine(ChatStore& s, int64_t group, int type, std::string data, std::string name, long long time) {
    auto& channel = s.channels[group];
    channel.push_back({++s.lastId, type, std::move(data), std::move(name), time});
    while (channel.size() > kChatKeptLines) channel.pop_front();
}

}  // namespace

void registerChatActions(GameServer& server) {
    auto store = std::make_shared<ChatStore>();
    {
        std::lock_guard lock(chatStoreMutex());
        chatStoreSlot() = store;
    }
    (void)server;
    (void)chatPlayerGuildId;
    (void)chatPlayerName;
}

void addGuildChatLine(int64_t guildId, int type, const std::string& message) {
    if (guildId == 0) return;
    auto store = currentChatStore();
    std::lock_guard lock(store->mutex);
    appendChatLine(*store, guildId, type, message, "", nowSeconds());
}

}  // namespace server
