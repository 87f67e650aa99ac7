// The chat server's client: the guild channel of the player's guild and the all-guild channel, each a
// list of the newest lines merged from the replies and capped per kind of line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "guild/ChatMsg.h"
#include "platform/Json.h"

namespace game {

class Response;

class ChatLogic {
  public:
    using Callback = std::function<void()>;
    using ChatList = std::vector<std::shared_ptr<ChatMsg>>;

    static constexpr int VIEW_SYSTEM_SIZE = 10;        // system lines (1, 4, 5) of a channel
    static constexpr int VIEW_RESEARCH_SIZE = 20;      // research lines
    static constexpr int VIEW_CHAT_SIZE = 30;          // member lines of the guild channel
    static constexpr int VIEW_CHAT_SIZE_TOTAL = 60;    // member lines of the all-guild channel
    static constexpr int TOUR_CHAT_SEND_COOLTIME = 8;  // seconds between two all-guild sends

    // Newest first. Each merge replaces the list: read it again after every continuation.
    static inline ChatList curViewChatList;
    static inline int64_t lastChatId = 0;  // newest guild line merged; 0 = none yet
    static inline ChatList curViewChatListTotal;
    static inline int64_t lastChatIdTotal = 0;
    static inline bool isBanned = false;  // the chat server's last "banned_user"

    // The four requests; nothing is sent, and the continuation never runs, while the chat server's
    // address is unknown or unusable. Each request runs its own continuation once, on its reply, unless
    // the reply's "chat_response" holds no "chat" (then nothing is merged and nothing runs).
    static void chatMsg(const std::string& text, Callback continuation = {});
    static void chatList(Callback continuation = {});
    static void chatMsgTotal(const std::string& text, Callback continuation = {});
    static void chatListTotal(Callback continuation = {});

    // Reply handlers of the guild and the all-guild channel.
    static void chatMsgAfter(const Response& reply, const Callback& continuation);
    static void chatMsgAfterTotal(const Response& reply, const Callback& continuation);
    // A guild-channel reply read without its ban flag: nothing runs without "chat_response" and "chat".
    static void loginAfter(const Response& reply, const Callback& continuation);

    // Merge a reply's lines (a "chat" array) into a channel.
    static void updateChat(const platform::json::Value& lines);
    static void updateChatTotal(const platform::json::Value& lines);
    static void updateChat(ChatList lines);
    static void updateChatTotal(ChatList lines);
    // The list walked from its front, keeping at most 10 system, 20 research and viewChatSize member
    // lines, in order; other kinds are left out.
    static ChatList setChatMsgList(const ChatList& lines, int viewChatSize);
    // Ascending id.
    static bool compareChat(const std::shared_ptr<ChatMsg>& a, const std::shared_ptr<ChatMsg>& b);
    // The lines of a "chat" array; a line that cannot be read, or whose id is not above 0, is logged
    // and left out.
    static ChatList readLines(const platform::json::Value& lines);

    // Empties the guild channel; its next poll asks from "last_id" 0.
    static void chatClear();
    static const ChatList& getViewChatList() { return curViewChatList; }
    static const ChatList& getViewChatListTotal() { return curViewChatListTotal; }
    static void viewChat();

    static void reset();
};

}  // namespace game
