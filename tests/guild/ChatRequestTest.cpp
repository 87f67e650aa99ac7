// The chat client's four requests over real HTTP: the fields sent, each request's own continuation, the
// ban flag from either channel, the chat server's address, and replies and failures that must change and
// show nothing.
#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/net/CommUi.h"
#include "guild/ChatLogic.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildRecords.h"
#include "platform/Device.h"
#include "platform/LogSink.h"
#include "support/ScreenTest.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::toastTexts;

// Guild requests send this number, while the all-guild ones send 0 in the same field. It therefore
// has to differ from 0 for the two channels to be told apart.
constexpr int kChatRequestGuild = 5;

class ChatRequestTest : public testing_support::ScreenTest {
  protected:
    // The address and the guild are set after the base set-up because the requests read both:
    // without an address nothing is sent, and the guild's id goes out as "group" in a send and as
    // "id" in a poll.
    void SetUp() override {
        ScreenTest::SetUp();
        GuildDataSet::chatUrl = root();
        auto own = std::make_shared<PlayerGuild>();
        own->guild_id = kChatRequestGuild;
        GuildDataSet::curPlayerGuild = own;
    }
    // The server's root without its last "/", as the guild information gives it.
    std::string root() const {
        // Drops the last character without looking at it, so the service address has to end in a
        // slash.
        const std::string url = server.serviceUrl();
        return url.substr(0, url.size() - 1);
    }
    // Gives the fields of the last request for the action, in the order sent and with their text
    // decoded. Both channels use the same action, so after two polls this shows the later one.
    std::vector<std::string> fields(const std::string& action) const {
        std::vector<std::string> out;
        for (const auto& [n, v] : server.lastFields(action)) out.push_back(n + "=" + v);
        return out;
    }
    size_t chatRequests() const {
        return server.receivedFor("chat/SendChat").size() + server.receivedFor("chat/ChatList").size();
    }
    static json line(int64_t id, int type = 0, const std::string& data = "text") {
        return {{"id", id}, {"type", type}, {"data", data}, {"name", "Mira"}, {"time", 1700000000}};
    }
    // The nested braces become JSON objects because each inner pair starts with a string. The
    // lines are passed on as given, so a test can also put in a list that can't be read.
    static json chatReply(const json& lines) { return {{"chat_response", {{"chat", lines}}}}; }
    static std::vector<int64_t> ids(const ChatLogic::ChatList& list) {
        std::vector<int64_t> out;
        for (const auto& m : list) out.push_back(m->id);
        return out;
    }

    platform::LogCapture logs;
};

TEST_F(ChatRequestTest, TheFourRequestsSendTheirFieldsAndFillTheirOwnChannel) {
    struct Case {
        const char* name;
        std::function<void(ChatLogic::Callback)> send;
        const char* action;
        std::vector<std::string> sent;
        bool total;
    };
    // The first text holds "&" and "=", which separate form fields, and letters outside ASCII. It
    // comes back as one field only if it was encoded for sending.
    const Case cases[] = {
        {"guild send",
         [](auto cb) { ChatLogic::chatMsg("a&b=c 부서", cb); },
         "chat/SendChat",
         {"msg=a&b=c 부서", "group=5"},
         false},
        {"all-guild send",
         [](auto cb) { ChatLogic::chatMsgTotal("hello all", cb); },
         "chat/SendChat",
         {"msg=hello all", "group=0"},
         true},
        {"guild poll",
         [](auto cb) { ChatLogic::chatList(cb); },
         "chat/ChatList",
         {"last_id=0", "id=5"},
         false},
        {"all-guild poll",
         [](auto cb) { ChatLogic::chatListTotal(cb); },
         "chat/ChatList",
         {"last_id=0", "id=0"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reset puts the last ids back to 0, which both poll cases expect in last_id. Clearing
        // the received requests lets the count of 1 below stand for this case alone.
        ChatLogic::reset();
        server.clearReceived();
        server.setReply(c.action, chatReply({line(7), line(9)}));
        int ran = 0;
        // The continuation checks the list while it runs, which proves that the merge comes first.
        // It holds references to locals of the loop, and the settle below waits for the reply
        // before they go out of scope.
        c.send([&] {
            ++ran;
            EXPECT_EQ(ids(c.total ? ChatLogic::curViewChatListTotal : ChatLogic::curViewChatList),
                      (std::vector<int64_t>{9, 7}))
                << "merged before the continuation";
        });
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 1);
        ASSERT_EQ(server.receivedFor(c.action).size(), 1u);
        EXPECT_EQ(fields(c.action), c.sent);
        EXPECT_TRUE((c.total ? ChatLogic::curViewChatList : ChatLogic::curViewChatListTotal).empty());
        EXPECT_EQ(c.total ? ChatLogic::lastChatIdTotal : ChatLogic::lastChatId, 9);
        server.clearReply(c.action);
    }
    EXPECT_TRUE(alerts.empty());
}

TEST_F(ChatRequestTest, APollAsksFromTheNewestMergedLineAndFromZeroAfterLeaving) {
    server.setReply("chat/ChatList", chatReply({line(30), line(31)}));
    ChatLogic::chatList();
    ASSERT_TRUE(settle());
    ChatLogic::chatList();
    ASSERT_TRUE(settle());
    EXPECT_EQ(fields("chat/ChatList"), (std::vector<std::string>{"last_id=31", "id=5"}));
    ChatLogic::chatClear();
    ChatLogic::chatList();
    ASSERT_TRUE(settle());
    EXPECT_EQ(fields("chat/ChatList"), (std::vector<std::string>{"last_id=0", "id=5"}));
}

TEST_F(ChatRequestTest, TheBanFlagFollowsTheLastReplyOfEitherChannel) {
    struct Step {
        bool total;
        json banned;  // null: the reply has no flag
        bool expected;
    };
    // The steps build on each other, so nothing is reset between them. The second reply has no
    // flag and the fifth has a text in its place; both leave the earlier true standing. A real
    // true or false from either channel replaces it.
    const Step steps[] = {
        {true, true, true},  {false, nullptr, true}, {false, false, false},
        {false, true, true}, {true, "maybe", true},  {true, false, false},
    };
    for (const Step& s : steps) {
        json body = chatReply(json::array());
        // A null entry leaves the key out of the reply instead of sending a null value.
        if (!s.banned.is_null()) body["banned_user"] = s.banned;
        server.setReply("chat/ChatList", body);
        s.total ? ChatLogic::chatListTotal() : ChatLogic::chatList();
        ASSERT_TRUE(settle());
        EXPECT_EQ(ChatLogic::isBanned, s.expected) << (s.total ? "all-guild " : "guild ") << s.banned.dump();
    }
}

TEST_F(ChatRequestTest, RepliesWithoutReadableLinesChangeNothingAndRunTheContinuationUnlessTheChatIsMissing) {
    server.setReply("chat/ChatList", chatReply({line(4), line(5, 1, "GUILD_CHAT_EXIT@Pell")}));
    ChatLogic::chatList();
    ChatLogic::chatListTotal();
    ASSERT_TRUE(settle());
    // These copies hold pointers to the same messages, so comparing them later also shows that no
    // line was swapped for a new object with the same content.
    const auto guildBefore = ChatLogic::curViewChatList;
    const auto totalBefore = ChatLogic::curViewChatListTotal;
    ASSERT_EQ(guildBefore.size(), 2u);
    struct Case {
        const char* name;
        json body;
        int ran;  // runs of each channel's continuation
    };
    // The continuation is dropped when chat_response is there without a chat in it. A reply with
    // no chat_response at all still runs it, and so does a chat that is not a list or holds no
    // usable line.
    const Case cases[] = {
        {"no chat_response", json::object(), 1},
        {"chat_response without chat", {{"chat_response", json::object()}}, 0},
        {"chat_response not an object", {{"chat_response", "x"}}, 0},
        {"chat not a list", {{"chat_response", {{"chat", {{"id", 9}}}}}}, 1},
        {"an empty list", chatReply(json::array()), 1},
        {"lines that cannot be read",
         chatReply({1, "two", json{{"id", "x"}}, json{{"id", 0}}, json{{"id", -3}}}), 1},
        {"lines already merged", chatReply({line(4), line(5)}), 1},
    };
    // Kept past each case: a dropped continuation must not run on a later reply either.
    std::vector<int> guildRan(std::size(cases)), totalRan(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        server.setReply("chat/ChatList", c.body);
        // The index is copied into the continuation, so a run that came late would still be
        // counted for the case that sent it.
        ChatLogic::chatList([&guildRan, i] { ++guildRan[i]; });
        ChatLogic::chatListTotal([&totalRan, i] { ++totalRan[i]; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(ChatLogic::curViewChatList, guildBefore);
        EXPECT_EQ(ChatLogic::curViewChatListTotal, totalBefore);
        EXPECT_EQ(ChatLogic::lastChatId, 5);
        EXPECT_EQ(ChatLogic::lastChatIdTotal, 5);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(guildRan[i], cases[i].ran);
        EXPECT_EQ(totalRan[i], cases[i].ran);
    }
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(toastTexts().empty());
}

TEST_F(ChatRequestTest, AFailedRequestIsOnlyLogged) {
    // json::array is written out because braces around a single line may be taken as the line
    // itself instead of a list of one.
    server.setReply("chat/ChatList", chatReply(json::array({line(4)})));
    ChatLogic::chatList();
    ASSERT_TRUE(settle());
    server.clearReply("chat/ChatList");
    struct Case {
        const char* name;
        std::function<void(testing_support::TestServer&, const char*)> set;
    };
    // Covers a lost connection, error statuses with and without a reason, and replies that succeed
    // but are not a JSON object. The outcome is the same for each: no continuation, the lists and
    // last id as they were, and a line in the log.
    const Case cases[] = {
        {"dropped", [](auto& s, const char* a) { s.setDrop(a); }},
        {"503",
         [](auto& s, const char* a) { s.setStatus(a, 503, R"({"message":"server_in_maintenance"})"); }},
        {"409", [](auto& s, const char* a) { s.setStatus(a, 409, R"({"message":"duplicate_user"})"); }},
        {"500", [](auto& s, const char* a) { s.setStatus(a, 500); }},
        {"403 on a poll", [](auto& s, const char* a) { s.setStatus(a, 403, R"({"message":"chat_flood"})"); }},
        {"not JSON", [](auto& s, const char* a) { s.setRawBody(a, "<html>busy</html>"); }},
        {"a JSON list", [](auto& s, const char* a) { s.setRawBody(a, "[1,2]"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(server, "chat/ChatList");
        // Cleared for each case, because the same log text is expected every time and would
        // otherwise be found from the case before.
        logs.clear();
        int ran = 0;
        ChatLogic::chatList([&] { ++ran; });
        ChatLogic::chatListTotal([&] { ++ran; });
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(ids(ChatLogic::curViewChatList), (std::vector<int64_t>{4}));
        EXPECT_TRUE(ChatLogic::curViewChatListTotal.empty());
        EXPECT_EQ(ChatLogic::lastChatId, 4);
        EXPECT_TRUE(logs.contains("/game/chat/ChatList failed"));
        server.clearReply("chat/ChatList");
    }
    // The streamed text is evaluated only when the check fails, so front() is never called on an
    // empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(toastTexts().empty());
    // The maintenance and duplicate user replies must not make a background poll close the game.
    EXPECT_FALSE(platform::Device::quitRequested());
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct ChatRefusedSend {
    const char* name;
    int status;
    const char* body;
    std::vector<std::string> toasts;
};

class ChatRefusedSendTest : public ChatRequestTest, public testing::WithParamInterface<ChatRefusedSend> {};

// A refused send shows a toast only for status 403 with a message in a JSON body, and the text is
// that message with "SERVER_" in front. The same message with status 500 shows nothing. In none of
// the cases does the continuation run or a line get added.
TEST_P(ChatRefusedSendTest, OnlyARefusalWithAReasonIsShown) {
    const ChatRefusedSend& c = GetParam();
    server.setStatus("chat/SendChat", c.status, c.body);
    int ran = 0;
    ChatLogic::chatMsgTotal("hi", [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(toastTexts(), c.toasts);
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(ChatLogic::curViewChatListTotal.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Replies, ChatRefusedSendTest,
    testing::Values(ChatRefusedSend{"reason", 403, R"({"message":"chat_flood"})", {"SERVER_chat_flood"}},
                    ChatRefusedSend{"no_reason", 403, R"({"other":1})", {}},
                    ChatRefusedSend{"not_json", 403, "nope", {}},
                    ChatRefusedSend{"server_error", 500, R"({"message":"chat_flood"})", {}}),
    [](const testing::TestParamInfo<ChatRefusedSend>& info) { return std::string(info.param.name); });

TEST_F(ChatRequestTest, EachRequestRunsOnlyItsOwnContinuationOnce) {
    server.setReply("chat/ChatList", chatReply(json::array({line(10)})));
    server.setReply("chat/SendChat", chatReply({line(10), line(11)}));
    // Holding the poll back makes the replies arrive in the opposite order to the requests. A
    // single shared continuation would then run the wrong one or run one twice.
    server.setDelay("chat/ChatList", 150);
    std::vector<std::string> ran;
    ChatLogic::chatList([&] { ran.push_back("poll"); });
    ChatLogic::chatMsg("mine", [&] { ran.push_back("send"); });
    // The address is removed after two requests have been started, and both still reach the
    // server. The third finds no address, so its continuation is dropped and the count stays at 2.
    GuildDataSet::chatUrl.reset();
    ChatLogic::chatList([&] { ran.push_back("never sent"); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, (std::vector<std::string>{"send", "poll"}));
    EXPECT_EQ(chatRequests(), 2u);
    EXPECT_EQ(ids(ChatLogic::curViewChatList), (std::vector<int64_t>{11, 10}));
}

TEST_F(ChatRequestTest, NothingIsSentWithoutAUsableChatServerAddress) {
    // The two addresses with a port point at the running test server, so a request sent by mistake
    // could reach it and be counted.
    const std::string port = std::to_string(server.port());
    struct Case {
        const char* name;
        std::optional<std::string> url;
        bool logged;
    };
    // A missing or empty address is an ordinary state and stays out of the log. Text that is there
    // but is not a full http or https address is logged.
    const Case cases[] = {
        {"none", std::nullopt, false},
        {"empty", "", false},
        {"no scheme", "127.0.0.1:" + port, true},
        {"another scheme", "ftp://127.0.0.1:" + port, true},
        {"no host", "http://", true},
        {"a path only", "/game", true},
        {"a file", "file:///etc", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChatLogic::reset();
        logs.clear();
        GuildDataSet::chatUrl = c.url;
        int ran = 0;
        auto cb = [&] { ++ran; };
        ChatLogic::chatMsg("x", cb);
        ChatLogic::chatList(cb);
        ChatLogic::chatMsgTotal("x", cb);
        ChatLogic::chatListTotal(cb);
        ASSERT_TRUE(settle());
        EXPECT_EQ(ran, 0);
        EXPECT_EQ(chatRequests(), 0u);
        // Compares for equality, so it also fails when a line is logged for a missing or empty
        // address.
        EXPECT_EQ(logs.contains("chat_url is not an absolute http(s) address"), c.logged);
    }
    EXPECT_TRUE(alerts.empty());
    // A bad address must leave nothing behind: with a good one set again the next poll goes out
    // and its continuation runs.
    GuildDataSet::chatUrl = root();
    server.setReply("chat/ChatList", chatReply(json::array({line(3)})));
    int ran = 0;
    ChatLogic::chatList([&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1) << "a usable address again";
}

TEST_F(ChatRequestTest, ChatTextsAndRepliesStayOutOfTheLog) {
    server.setReply("chat/SendChat", chatReply(json::array({line(12, 0, "a reply nobody logs")})));
    ChatLogic::chatMsg("my secret plan");
    ASSERT_TRUE(settle());
    // The server must get the text in full, so the redaction applies to the log entry alone. The
    // field name and the group stay readable there.
    ASSERT_EQ(fields("chat/SendChat"), (std::vector<std::string>{"msg=my secret plan", "group=5"}));
    EXPECT_TRUE(logs.contains("/game/chat/SendChat\tmsg=<redacted>&group=5"));
    EXPECT_FALSE(logs.contains("my secret plan"));
    EXPECT_FALSE(logs.contains("a reply nobody logs"));
    // The reply's line has been merged by now, so viewChat has its text at hand and must still
    // keep it out of the log.
    ChatLogic::viewChat();
    EXPECT_FALSE(logs.contains("a reply nobody logs"));
}

}  // namespace
}  // namespace game
