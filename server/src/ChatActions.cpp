// The chat server over one store of the process: line ids rise across channels, a reply holds the newest
// 100 lines above "last_id", names listed in chat/ChatList.banned.json are answered "banned_user" true and
// kept out, and a send over 200 characters or a sixth line of a sender within 10 seconds is 403
// "chat_flood". Group 0 is the all-guild channel; any other group is the sample player's guild, whose
// channel starts with member lines, one system line of every system key and the guild's researches (a
// research start is a line of its own kind, with the research's id).
#include "ChatActions.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "GameServer.h"
#include "GuildActions.h"

namespace server {
namespace chat_actions {

using nlohmann::json;

constexpr size_t kReplyLines = 100;
constexpr size_t kKeptLines = 500;  // per channel; older lines are forgotten
constexpr size_t kMaxLength = 200;  // characters of one line
constexpr size_t kFloodLines = 5;
constexpr long long kFloodSeconds = 10;

struct Line {
    int64_t id = 0;
    int type = 0;
    std::string data;
    std::string name;
    long long time = 0;
};

struct Store {
    std::mutex mutex;
    int64_t lastId = 0;
    std::map<int64_t, std::deque<Line>> channels;        // by group, oldest first
    std::map<std::string, std::deque<long long>> sends;  // accepted send times by sender
    bool seeded = false;
};

std::mutex& slotMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<Store>& slot() {
    static std::shared_ptr<Store> store = std::make_shared<Store>();
    return store;
}

std::shared_ptr<Store> store() {
    std::lock_guard lock(slotMutex());
    return slot();
}

// Under the store's lock.
void append(Store& s, int64_t group, int type, std::string data, std::string name, long long time) {
    auto& channel = s.channels[group];
    channel.push_back({++s.lastId, type, std::move(data), std::move(name), time});
    while (channel.size() > kKeptLines) channel.pop_front();
}

// The player's guild channel as the chat view shows it: others' lines and the player's (one long enough to
// wrap twice) and a line of every system key with the values its text takes (a guild name, a member, a
// delegation's two members, a guild war's opponent, a tournament round). Under the lock.
void seed(Store& s, int64_t guildId, const std::string& playerName, long long now) {
    s.seeded = true;
    struct SeedLine {
        int type;
        const char* data;
        const char* name;  // nullptr: the player
    };
    static const SeedLine lines[] = {
        {1, "GUILD_CHAT_CREATE@Iron Owls", ""},
        {1, "GUILD_CHAT_REGIST@Mira", ""},
        {0, "Morning, everyone! Who is up for a research today?", "Mira"},
        {0, "Me! I will start one after my stage run.", nullptr},
        {1, "GUILD_CHAT_ATTEND@Mira", ""},
        {0, "Remember to check in every day and put the welfare points into the attack buff first, please.",
         "Dorian"},
        {1, "GUILD_CHAT_UPGRADE@Dorian", ""},
        {1, "GUILD_CHAT_DOWNGRADE@Kesh", ""},
        {1, "GUILD_CHAT_NOTICE@Dorian", ""},
        {1, "GUILD_CHAT_EXIT@Pell", ""},
        {1, "GUILD_CHAT_EXILE@Grumm", ""},
        {1, "GUILD_CHAT_SUCCEED@Dorian", ""},
        {1, "GUILD_CHAT_DELEGATE@Dorian,Mira", ""},
        {4, "FORCEFIGHT_CHAT_REQUEST@Mira", ""},
        {4, "FORCEFIGHT_CHAT_CANCELREQUEST@Mira", ""},
        {4, "FORCEFIGHT_CHAT_MATCHING@Stone Wolves", ""},
        {4, "FORCEFIGHT_CHAT_START@Stone Wolves", ""},
        {4, "FORCEFIGHT_CHAT_FINISH@Stone Wolves", ""},
        {5, "TOURNY_CHAT_START@3", ""},
        {0, "Good luck in the war tonight!", "Kesh"},
        {0, "Thanks! See you there.", nullptr},
    };
    const long long count = static_cast<long long>(std::size(lines));
    long long k = 0;
    for (const auto& line : lines)
        append(s, guildId, line.type, line.data, line.name ? line.name : playerName,
               now - (count - k++) * 60);
}

json lineJson(const Line& l) {
    return {{"data", l.data}, {"name", l.name}, {"time", l.time}, {"id", l.id}, {"type", l.type}};
}

// The newest lines above lastId, at most kReplyLines, oldest first. Under the lock.
json linesAbove(const Store& s, int64_t group, int64_t lastId) {
    json out = json::array();
    const auto it = s.channels.find(group);
    if (it == s.channels.end()) return out;
    const auto& channel = it->second;
    auto from = std::upper_bound(channel.begin(), channel.end(), lastId,
                                 [](int64_t id, const Line& l) { return id < l.id; });
    if (static_cast<size_t>(channel.end() - from) > kReplyLines) from = channel.end() - kReplyLines;
    for (auto at = from; at != channel.end(); ++at) out.push_back(lineJson(*at));
    return out;
}

std::optional<int64_t> integer(const Fields& f, const std::string& name) {
    const auto text = field(f, name);
    if (!text || text->empty()) return std::nullopt;
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
    if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
    return v;
}

// Code points of a UTF-8 text (continuation bytes not counted).
size_t characters(const std::string& text) {
    return static_cast<size_t>(std::count_if(
        text.begin(), text.end(), [](char ch) { return (static_cast<unsigned char>(ch) & 0xC0) != 0x80; }));
}

bool banned(const std::string& dataDir, const std::string& name) {
    const auto text = readFile(dataDir + "/chat/ChatList.banned.json");
    if (!text) return false;
    const auto doc = json::parse(*text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || !doc.contains("names") || !doc["names"].is_array())
        return false;
    for (const auto& listed : doc["names"])
        if (listed.is_string() && listed.get<std::string>() == name) return true;
    return false;
}

// The player as the guild world stands, read before the store's lock is taken (the guild world's lock
// is taken by the guild actions before they add lines here).
struct Sender {
    int64_t guildId = 0;
    std::string name;
    bool banned = false;
};

Sender sender(const std::string& dataDir) {
    Sender out;
    out.guildId = serverGuildIdOfPlayer();
    out.name = serverPlayerName();
    out.banned = banned(dataDir, out.name);
    return out;
}

// The channel of a requested group; none when the player is in no guild or names another guild.
std::optional<int64_t> channelOf(int64_t group, const Sender& who) {
    if (group == 0) return 0;
    if (who.guildId == 0 || group != who.guildId) return std::nullopt;
    return group;
}

Reply reply(const Sender& who, json lines) {
    return Reply::json({{"banned_user", who.banned}, {"chat_response", {{"chat", std::move(lines)}}}});
}

Reply sendChat(Store& s, const std::string& dataDir, const Fields& f) {
    const auto msg = field(f, "msg");
    const auto group = integer(f, "group");
    if (!msg || msg->empty() || !group) return invalid();
    const Sender who = sender(dataDir);
    const auto channel = channelOf(*group, who);
    if (!channel) return refused("not_in_guild");
    if (characters(*msg) > kMaxLength) return refused("chat_flood");
    const long long now = nowSeconds();
    std::lock_guard lock(s.mutex);
    if (!s.seeded && who.guildId != 0) seed(s, who.guildId, who.name, now);
    if (!who.banned) {
        auto& times = s.sends[who.name];
        while (!times.empty() && times.front() <= now - kFloodSeconds) times.pop_front();
        if (times.size() >= kFloodLines) return refused("chat_flood");
        times.push_back(now);
        append(s, *channel, 0, *msg, who.name, now);
    }
    return reply(who, linesAbove(s, *channel, 0));
}

Reply chatList(Store& s, const std::string& dataDir, const Fields& f) {
    const auto lastId = integer(f, "last_id");
    const auto group = integer(f, "id");
    if (!lastId || *lastId < 0 || !group) return invalid();
    const Sender who = sender(dataDir);
    const auto channel = channelOf(*group, who);
    if (!channel) return refused("not_in_guild");
    std::lock_guard lock(s.mutex);
    if (!s.seeded && who.guildId != 0) seed(s, who.guildId, who.name, nowSeconds());
    return reply(who, linesAbove(s, *channel, *lastId));
}

}  // namespace chat_actions

void registerChatActions(GameServer& server) {
    auto s = std::make_shared<chat_actions::Store>();
    {
        std::lock_guard lock(chat_actions::slotMutex());
        chat_actions::slot() = s;
    }
    server.setHandler("chat/SendChat", [s, dataDir = server.dataDir()](const Fields& f) {
        return chat_actions::sendChat(*s, dataDir, f);
    });
    server.setHandler("chat/ChatList", [s, dataDir = server.dataDir()](const Fields& f) {
        return chat_actions::chatList(*s, dataDir, f);
    });
}

void addGuildChatLine(int64_t guildId, int type, const std::string& message) {
    if (guildId == 0) return;
    const auto s = chat_actions::store();
    std::lock_guard lock(s->mutex);
    chat_actions::append(*s, guildId, type, message, "", nowSeconds());
}

}  // namespace server
