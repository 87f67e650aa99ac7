// The chat client: the four requests on the chat server, their reply handlers, the merge by line id and
// the cap per kind of line.
#include "guild/ChatLogic.h"

#include <algorithm>
#include <optional>

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "guild/GuildDataSet.h"
#include "platform/Http.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"

namespace game {
namespace {

namespace json = platform::json;

// Sends and polls chat lines for two channels, the guild's and the total one, and keeps for each a
// list with the newest line first. Each request goes through chatLogicSend to a reply handler,
// which reads the lines, merges those above the channel's last id and caps the result. That last
// id is sent with the next poll, so list and id belong together and are cleared together. The
// callback runs only from a reply handler, not when a request is skipped or fails.
constexpr const char* kChatLogicTag = "ChatLogic";
constexpr const char* kChatLogicSend = "/game/chat/SendChat";
constexpr const char* kChatLogicList = "/game/chat/ChatList";

// Initialised at program start for its side effect, registering the reset of the chat state.
const bool kChatLogicReset = platform::onReset([] { ChatLogic::reset(); });

// The last unusable address logged, so that every poll does not log it again.
std::string& chatLogicRefusedUrl() {
    // A local static is built on first use, so it does not depend on the order in which globals
    // are initialised.
    static std::string url;
    return url;
}

// The chat server's address when it is known and usable.
std::optional<std::string> chatLogicSite() {
    const auto& url = GuildDataSet::chatUrl;
    // An address that is not known yet is a normal state and is not logged.
    if (!url || url->empty()) return std::nullopt;
    if (!platform::Http::validUrl(*url)) {
        // Only a change of address is logged: the same bad address polled ten times gives one
        // line, a different bad one gives another.
        if (chatLogicRefusedUrl() != *url) {
            chatLogicRefusedUrl() = *url;
            Log::w(kChatLogicTag, "chat_url is not an absolute http(s) address, nothing sent",
                   json::clip(*url, 80));
        }
        return std::nullopt;
    }
    return url;
}

using ChatLogicHandler = void (*)(const Response&, const ChatLogic::Callback&);

// A failure is only logged; a refused send also shows the server's reason.
void chatLogicFailed(const Response& res, const char* action, bool isSend) {
    const std::string message = res.message.value_or("");
    Log::w(kChatLogicTag, std::string(action) + " failed", res.statusCode, message);
    // Four conditions: a send, status 403, a message, and not the parse error. A message "ABC" is
    // then looked up as "SERVER_ABC". Failed polls stay silent for the player.
    if (isSend && res.statusCode == 403 && !message.empty() && message != "DATA_PARSE_ERROR")
        UIManager::playToast(Locale::get("SERVER_" + message));
}

void chatLogicSend(const char* action, bool isSend, Params params, ChatLogicHandler handler,
                   ChatLogic::Callback continuation) {
    const auto site = chatLogicSite();
    // Without a usable address the call ends here: no request, and the continuation does not run.
    if (!site) return;
    Comm::setSite(Comm::Type::chat, *site);
    Comm::request(
        Comm::Type::chat, action,
        [handler, continuation = std::move(continuation)](const Response& res) {
            handler(res, continuation);
        },
        [action, isSend](const Response& res) { chatLogicFailed(res, action, isSend); }, Response::Type::view,
        params);
}

// "banned_user" when present and readable.
void chatLogicReadBan(const json::Value& body) {
    const json::Value v = body.find("banned_user");
    // A reply without the field leaves the ban flag as it was, and so does an unreadable value
    // below; neither lifts a ban.
    if (!v.present()) return;
    try {
        ChatLogic::isBanned = v.toBool("banned_user");
    } catch (const platform::JsonError& e) {
        Log::w(kChatLogicTag, "banned_user not read", e.what());
    }
}

// The reply's "chat" array: none without "chat_response", without "chat" in it, or with a "chat" that is
// not a list (each flag says how far the reply went).
struct ChatLogicLines {
    bool hasResponse = false;
    bool hasChat = false;
    json::Value lines;
};

ChatLogicLines chatLogicLinesOf(const json::Value& body) {
    ChatLogicLines out;
    const json::Value response = body.find("chat_response");
    if (!response.present()) return out;
    out.hasResponse = true;
    if (!response.isObject()) {
        Log::w(kChatLogicTag, "chat_response is not an object");
        return out;
    }
    const json::Value lines = response.find("chat");
    if (!lines.present()) return out;
    // Set before the type check: a "chat" that is not a list counts as present but leaves lines
    // empty, so the handlers skip the update and still run the continuation.
    out.hasChat = true;
    if (!lines.isArray()) {
        Log::w(kChatLogicTag, "chat is not a list");
        return out;
    }
    out.lines = lines;
    return out;
}

// Newest first: the accepted lines of the batch (ascending) in front of the kept ones.
ChatLogic::ChatList chatLogicMerge(const ChatLogic::ChatList& kept, int64_t& lastId,
                                   ChatLogic::ChatList batch, int viewChatSize) {
    // Ascending order is needed by the loop below: it raises lastId line by line, and a higher id
    // coming first would make it reject the lower ones.
    std::stable_sort(batch.begin(), batch.end(), ChatLogic::compareChat);
    ChatLogic::ChatList added;
    ChatLogic::ChatList tail;  // lines appended behind the kept ones (only while no id is known)
    for (auto& line : batch) {
        if (!line) continue;
        // With lastId 0 and ids 5, 3, 4, the sorted batch puts 3 in the tail and 4 and 5 in added,
        // so an empty list becomes 5, 4, 3. Ids are above 0, so this branch is taken at most once
        // per batch.
        if (lastId == 0) {
            lastId = line->id;
            tail.push_back(std::move(line));
        } else if (line->id > lastId) {
            // The id advances even for a line that the cap below then drops, so that line is not
            // accepted again later.
            lastId = line->id;
            added.push_back(std::move(line));
        }
    }
    ChatLogic::ChatList merged;
    merged.reserve(added.size() + kept.size() + tail.size());
    // Added is ascending, so it is inserted backwards to put the newest line first.
    merged.insert(merged.end(), added.rbegin(), added.rend());
    merged.insert(merged.end(), kept.begin(), kept.end());
    merged.insert(merged.end(), tail.begin(), tail.end());
    return ChatLogic::setChatMsgList(merged, viewChatSize);
}

}  // namespace

// A reply to a send is handled like that of a poll, so any lines it carries are merged as well.
void ChatLogic::chatMsg(const std::string& text, Callback continuation) {
    chatLogicSend(kChatLogicSend, true, {"msg", text, "group", PlayerDataSet::getGuildId()}, chatMsgAfter,
                  std::move(continuation));
}

// Asks with the last merged id, which is 0 at the start and after chatClear.
void ChatLogic::chatList(Callback continuation) {
    chatLogicSend(kChatLogicList, false, {"last_id", lastChatId, "id", PlayerDataSet::getGuildId()},
                  chatMsgAfter, std::move(continuation));
}

// Group 0 stands for the total channel, where the guild channel sends the guild id. The handler
// differs too, so that the lines reach the total list and its own last id.
void ChatLogic::chatMsgTotal(const std::string& text, Callback continuation) {
    chatLogicSend(kChatLogicSend, true, {"msg", text, "group", 0}, chatMsgAfterTotal,
                  std::move(continuation));
}

void ChatLogic::chatListTotal(Callback continuation) {
    chatLogicSend(kChatLogicList, false, {"last_id", lastChatIdTotal, "id", 0}, chatMsgAfterTotal,
                  std::move(continuation));
}

void ChatLogic::chatMsgAfter(const Response& reply, const Callback& continuation) {
    Log::d(kChatLogicTag, "chat =", reply.received());
    const json::Value body = reply.view();
    // Read before the early return below, so the ban flag is updated even when the reply brings no
    // "chat".
    chatLogicReadBan(body);
    const ChatLogicLines found = chatLogicLinesOf(body);
    // A "chat_response" without "chat" ends here: the continuation is dropped.
    if (found.hasResponse && !found.hasChat) return;
    if (found.lines.present()) updateChat(found.lines);
    // Also reached when the reply has no "chat_response" at all; the list is then unchanged.
    if (continuation) continuation();
}

void ChatLogic::chatMsgAfterTotal(const Response& reply, const Callback& continuation) {
    Log::d(kChatLogicTag, "chat total =", reply.received());
    const json::Value body = reply.view();
    chatLogicReadBan(body);
    const ChatLogicLines found = chatLogicLinesOf(body);
    if (found.hasResponse && !found.hasChat) return;
    if (found.lines.present()) {
        ChatList lines = readLines(found.lines);
        // Tested once up front, so the loop and its string building are skipped when the level is
        // off.
        if (Log::enabled(Log::Level::TRACE))
            for (const auto& line : lines)
                Log::d(kChatLogicTag, "oneSD total=" + line->data + ", " + std::to_string(line->id));
        updateChatTotal(std::move(lines));
    }
    if (continuation) continuation();
}

void ChatLogic::loginAfter(const Response& reply, const Callback& continuation) {
    Log::d(kChatLogicTag, "chat login =", reply.received());
    const ChatLogicLines found = chatLogicLinesOf(reply.view());
    // Stricter than the other two handlers: a reply without "chat_response" also ends here,
    // without the continuation. The ban flag is not read from this reply.
    if (!found.hasChat) return;
    if (found.lines.present()) updateChat(found.lines);
    if (continuation) continuation();
}

ChatLogic::ChatList ChatLogic::readLines(const json::Value& lines) {
    ChatList out;
    out.reserve(lines.size());
    size_t index = 0;
    lines.forEach([&](const json::Value& v) {
        // Counts skipped lines too, so a logged position is the one in the reply's array.
        const size_t at = index++;
        if (!v.isObject()) {
            Log::w(kChatLogicTag, "chat line skipped: not an object", at);
            return;
        }
        auto line = std::make_shared<ChatMsg>();
        try {
            line->setdata(v);
        } catch (const platform::JsonError& e) {
            Log::w(kChatLogicTag, "chat line skipped", at, e.what());
            return;
        }
        // Id 0 is the mark for "no id known yet" in chatLogicMerge, so a line must not carry it.
        if (line->id <= 0) {
            Log::w(kChatLogicTag, "chat line skipped: id not above 0", at, line->id);
            return;
        }
        out.push_back(std::move(line));
    });
    return out;
}

void ChatLogic::updateChat(const json::Value& lines) {
    updateChat(readLines(lines));
}

void ChatLogic::updateChatTotal(const json::Value& lines) {
    updateChatTotal(readLines(lines));
}

void ChatLogic::updateChat(ChatList lines) {
    if (lines.empty()) return;
    // The merge also raises lastChatId, which it takes by reference, so the list and its last id
    // change in one call.
    curViewChatList = chatLogicMerge(curViewChatList, lastChatId, std::move(lines), VIEW_CHAT_SIZE);
}

void ChatLogic::updateChatTotal(ChatList lines) {
    if (lines.empty()) return;
    curViewChatListTotal =
        chatLogicMerge(curViewChatListTotal, lastChatIdTotal, std::move(lines), VIEW_CHAT_SIZE_TOTAL);
}

ChatLogic::ChatList ChatLogic::setChatMsgList(const ChatList& lines, int viewChatSize) {
    ChatList out;
    int system = 0;
    int research = 0;
    int member = 0;
    for (const auto& line : lines) {
        // Stops early only when all three kinds are full; until then an older line of another kind
        // may still fit.
        if (system >= VIEW_SYSTEM_SIZE && research >= VIEW_RESEARCH_SIZE && member >= viewChatSize) break;
        if (!line) continue;
        switch (line->type) {
            // Types 1, 4 and 5 share one cap.
            case 1:
            case 4:
            case 5:
                if (system < VIEW_SYSTEM_SIZE) {
                    out.push_back(line);
                    ++system;
                }
                break;
            case 2:
                if (research < VIEW_RESEARCH_SIZE) {
                    out.push_back(line);
                    ++research;
                }
                break;
            case 0:
                if (member < viewChatSize) {
                    out.push_back(line);
                    ++member;
                }
                break;
            // A line of any other type is dropped from the list.
            default:
                break;
        }
    }
    return out;
}

// Both pointers are read without a check, so the lists sorted with it must not hold null entries;
// readLines adds none.
bool ChatLogic::compareChat(const std::shared_ptr<ChatMsg>& a, const std::shared_ptr<ChatMsg>& b) {
    return a->id < b->id;
}

// Clears the guild channel only; the total list and the ban flag stay. The id has to go with the
// list, or lines fetched again would be refused as already seen.
void ChatLogic::chatClear() {
    curViewChatList = ChatList{};
    lastChatId = 0;
}

void ChatLogic::viewChat() {
    for (const auto& line : curViewChatList)
        Log::d("oneMsg id = " + std::to_string(line->id) + ", " + line->data);
}

void ChatLogic::reset() {
    curViewChatList.clear();
    lastChatId = 0;
    curViewChatListTotal.clear();
    lastChatIdTotal = 0;
    isBanned = false;
    // Lets an address that is still unusable be logged once more after the reset.
    chatLogicRefusedUrl().clear();
}

}  // namespace game
