// The local chat server over real HTTP: the seeded guild channel, rising ids and the newest 100 lines a
// reply, guild lines, the flood limit, the ban list, and what it refuses.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChatActions.h"
#include "GameServer.h"
#include "core/net/Comm.h"
#include "guild/ChatLogic.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guild/GuildRecords.h"
#include "player/PlayerDataSet.h"
#include "support/ScreenTest.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;

// Checks the chat server from two sides: bare requests through Comm show the status, message and
// body as they arrive, while ChatLogic and GuildLogic show what the client makes of such answers.
// The fixture gives both sides the same address and sets the player's guild. Requests finish
// later, so settle() has to run before a result is read. Lines get into a channel by SendChat, by
// a direct call into the server, or as a result of guild actions, and are read back by channel id,
// where 0 is the all-guild channel.
constexpr int kChatServerGuild = 5;  // the sample player's guild

// A success fills body and a failure fills message; status is set either way, so a status of 0
// means that neither handler ran.
struct ChatAnswer {
    int status = 0;
    std::string message;
    json body;
};

class ChatServerTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        useServer(server.serviceUrl());
        auto own = std::make_shared<PlayerGuild>();
        own->guild_id = kChatServerGuild;
        // Set by hand, so that ChatLogic can ask for the guild channel without a request for the
        // guild information first.
        GuildDataSet::curPlayerGuild = own;
    }
    // 0 lets go of the fixed time. The setting does not belong to the fixture's server object, so
    // it would outlast the test.
    void TearDown() override { server::setFixedNowSeconds(0); }
    void useServer(const std::string& serviceUrl) {
        // The service address ends in a slash and the action paths begin with one, so the last
        // character is cut off.
        chatRoot = serviceUrl.substr(0, serviceUrl.size() - 1);
        GuildDataSet::chatUrl = chatRoot;
    }
    // One chat action as the chat server answers it.
    ChatAnswer ask(const std::string& action, const Params& params) {
        ChatAnswer out;
        // Set again for each request, so that after useServer has moved to another server the next
        // question goes there.
        Comm::setSite(Comm::Type::chat, chatRoot);
        Comm::request(
            Comm::Type::chat, "/game/chat/" + action,
            [&](const Response& res) {
                out.status = res.statusCode;
                if (res.json) out.body = *res.json;
            },
            [&](const Response& res) {
                out.status = res.statusCode;
                out.message = res.message.value_or("");
            },
            params);
        // The handlers write into a local through references, so they must have run before this
        // function returns.
        EXPECT_TRUE(settle());
        return out;
    }
    json list(int64_t group, int64_t lastId = 0) {
        const ChatAnswer a = ask("ChatList", {"last_id", lastId, "id", group});
        EXPECT_EQ(a.status, 200) << a.message;
        return a.body["chat_response"]["chat"];
    }

    std::string chatRoot;
};

TEST_F(ChatServerTest, TheGuildChannelStartsWithMemberLinesAndOneSystemLineOfEveryKey) {
    const ChatAnswer a = ask("ChatList", {"last_id", 0, "id", kChatServerGuild});
    ASSERT_EQ(a.status, 200);
    EXPECT_EQ(a.body["banned_user"], false);
    const json& chat = a.body["chat_response"]["chat"];
    ASSERT_TRUE(chat.is_array());
    std::set<std::string> keys, researches;
    int playerLines = 0, othersLines = 0;
    size_t longest = 0;
    // Ids start above 0 and rise strictly, so a last_id of 0 asks for the whole channel and no two
    // lines share an id.
    int64_t previous = 0;
    for (const json& l : chat) {
        EXPECT_GT(l["id"].get<int64_t>(), previous) << "ids rise";
        previous = l["id"].get<int64_t>();
        const int type = l["type"];
        const std::string data = l["data"];
        // Types 1, 4 and 5 are the system lines, written as key, "@" and argument. Only the key is
        // collected, and the set folds repeated keys into one.
        if (type == 1 || type == 4 || type == 5) {
            ASSERT_NE(data.find('@'), std::string::npos) << data;
            keys.insert(data.substr(0, data.find('@')));
        } else if (type == 2) {
            // Kept whole, because the research id after the "@" is part of what is expected.
            researches.insert(data);
        } else if (type == 0) {
            (l["name"] == "Sample" ? playerLines : othersLines) += 1;
            longest = std::max(longest, data.size());
        }
    }
    // A research start comes as a research line with the research's id, never as a system line (whose row
    // would fill only the first of its text's three values).
    const std::set<std::string> everyKey = {
        "GUILD_CHAT_CREATE",        "GUILD_CHAT_REGIST",       "GUILD_CHAT_EXIT",
        "GUILD_CHAT_EXILE",         "GUILD_CHAT_UPGRADE",      "GUILD_CHAT_DOWNGRADE",
        "GUILD_CHAT_SUCCEED",       "GUILD_CHAT_NOTICE",       "GUILD_CHAT_ATTEND",
        "FORCEFIGHT_CHAT_START",    "FORCEFIGHT_CHAT_FINISH",  "FORCEFIGHT_CHAT_MATCHING",
        "FORCEFIGHT_CHAT_REQUEST",  "FORCEFIGHT_CHAT_CANCELREQUEST",
        "GUILD_CHAT_DELEGATE",      "TOURNY_CHAT_START"};
    // Compared as whole sets: a key missing from the channel fails, and so does one that is not
    // listed here.
    EXPECT_EQ(keys, everyKey);
    EXPECT_EQ(researches,
              (std::set<std::string>{"GUILD_CHAT_RESEARCH_START@71", "GUILD_CHAT_RESEARCH_START@72"}))
        << "the guild's researches";
    EXPECT_GE(playerLines, 1);
    EXPECT_GE(othersLines, 2);
    EXPECT_GT(longest, 61u) << "a line that breaks twice in a member row";

    EXPECT_TRUE(list(0).empty()) << "the all-guild channel starts empty";

    ChatLogic::chatList();
    ASSERT_TRUE(settle());
    size_t system = 0;
    // Each comparison adds 1 or 0. The channel holds at least one line for each of the 16 keys
    // above, more than the ten the client keeps.
    for (const auto& m : ChatLogic::curViewChatList) system += m->type == 1 || m->type == 4 || m->type == 5;
    EXPECT_EQ(system, 10u) << "the client keeps the ten newest system lines";
}

TEST_F(ChatServerTest, AReplyHoldsTheNewestHundredLinesAboveLastId) {
    const json seeded = list(kChatServerGuild);
    ASSERT_FALSE(seeded.empty());
    // 150 new lines overrun the limit whatever the seed holds. The newest hundred run from 150 -
    // 100 + 1 = 51 to 150, so the seeded lines drop out of the reply as well.
    for (int k = 1; k <= 150; ++k)
        server::addGuildChatLine(kChatServerGuild, 1, "GUILD_CHAT_ATTEND@n" + std::to_string(k));
    server::addGuildChatLine(0, 1, "GUILD_CHAT_ATTEND@nobody");  // no guild: no channel
    const json all = list(kChatServerGuild);
    ASSERT_EQ(all.size(), 100u);
    EXPECT_EQ(all.back()["data"], "GUILD_CHAT_ATTEND@n150");
    EXPECT_EQ(all.front()["data"], "GUILD_CHAT_ATTEND@n51");
    EXPECT_EQ(all.back()["name"], "");
    const int64_t newest = all.back()["id"];
    // last_id itself is excluded: above newest - 3 lie three ids, the lines n148, n149 and n150.
    // Getting exactly three also shows that the ids have no gaps here.
    const json above = list(kChatServerGuild, newest - 3);
    ASSERT_EQ(above.size(), 3u);
    EXPECT_EQ(above.front()["data"], "GUILD_CHAT_ATTEND@n148");
    EXPECT_TRUE(list(kChatServerGuild, newest).empty());
    EXPECT_TRUE(list(0).empty()) << "guild lines stay in their channel";
}

TEST_F(ChatServerTest, SendsAreKeptUntilTheyFlood) {
    const long long now = 1'900'000'000;
    server::setFixedNowSeconds(now);
    struct Step {
        long long at;
        std::string msg;
        int status;
        const char* message;
    };
    std::string hangul200, hangul201;
    // A syllable is 3 bytes in UTF-8, so 200 of them are 600 bytes. That this text passes and one
    // character more does not shows a limit counted in characters.
    for (int k = 0; k < 200; ++k) hangul200 += "가";
    hangul201 = hangul200 + "a";
    // Five lines may stand within ten seconds. Those kept at +0, +1, +2, +3 and +9 fill the
    // window, so the sixth at +9 is refused; at +10 the first has dropped out and there is room
    // for one. Refused lines do not count: if the overlong one did, "five" would already be the
    // sixth. The empty text gets 400 while the window is full, so it is turned down before the
    // flood check.
    const Step steps[] = {
        {now, "one", 200, ""},
        {now, hangul201, 403, "chat_flood"},
        {now + 1, "two", 200, ""},
        {now + 2, "three", 200, ""},
        {now + 3, hangul200, 200, ""},
        {now + 9, "five", 200, ""},
        {now + 9, "six", 403, "chat_flood"},
        {now + 10, "six again", 200, ""},  // the first line is ten seconds old
        {now + 10, "seven", 403, "chat_flood"},
        {now + 10, "", 400, ""},
    };
    for (const Step& s : steps) {
        // Twelve bytes are four whole syllables, so the cut does not split a character in the
        // trace.
        SCOPED_TRACE(s.msg.substr(0, 12));
        server::setFixedNowSeconds(s.at);
        const ChatAnswer a = ask("SendChat", {"msg", s.msg, "group", 0});
        EXPECT_EQ(a.status, s.status);
        if (s.status == 403) {
            EXPECT_EQ(a.message, s.message);
        }
        if (s.status == 200) {
            // The answer to a send carries the channel's lines, with the one just sent at the end
            // and stamped with the server's time.
            const json& last = a.body["chat_response"]["chat"].back();
            EXPECT_EQ(last["data"], s.msg);
            EXPECT_EQ(last["name"], "Sample");
            EXPECT_EQ(last["type"], 0);
            EXPECT_EQ(last["time"], s.at);
        }
    }
    std::vector<std::string> kept;
    // Only the accepted lines are left, in the order they were sent.
    for (const json& l : list(0)) kept.push_back(l["data"]);
    EXPECT_EQ(kept, (std::vector<std::string>{"one", "two", "three", hangul200, "five", "six again"}));
}

TEST_F(ChatServerTest, ARequestForAnotherGuildOrWithBadFieldsIsRefused) {
    struct Case {
        const char* action;
        Params params;
        int status;
        const char* message;
    };
    // The player is in guild 5, so channel 99 gives 403. A field that is missing, negative or not
    // a number gives 400, which is kept apart from the refusal by membership.
    const Case cases[] = {
        {"ChatList", {"last_id", 0, "id", 99}, 403, "not_in_guild"},
        {"SendChat", {"msg", "hi", "group", 99}, 403, "not_in_guild"},
        {"ChatList", {"last_id", "x", "id", 0}, 400, ""},
        {"ChatList", {"last_id", -1, "id", 0}, 400, ""},
        {"ChatList", {"id", 0}, 400, ""},
        {"SendChat", {"group", 0}, 400, ""},
        {"SendChat", {"msg", "hi", "group", "all"}, 400, ""},
    };
    for (const Case& c : cases) {
        const ChatAnswer a = ask(c.action, c.params);
        EXPECT_EQ(a.status, c.status) << c.action;
        // An empty message in the table means that the wording is not checked, only the status.
        if (*c.message) {
            EXPECT_EQ(a.message, c.message);
        }
    }
    EXPECT_TRUE(list(0).empty()) << "nothing was kept";
}

TEST_F(ChatServerTest, AListedNameIsAnsweredBannedAndKeptOut) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("chat-ban-" + std::to_string(::getpid()));
    // A directory left by an earlier run with the same process id would make the copy fail, since
    // it is not told to overwrite existing files.
    fs::remove_all(dir);
    fs::copy(server::GameServer::defaultDataDir(), dir, fs::copy_options::recursive);
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the server starts. It goes into the copy and leaves the shared data alone.
    std::ofstream(dir / "chat" / "ChatList.banned.json") << R"({"names": ["Someone", "Sample"]})";
    {
        // The inner block ends this server's life before its data directory is deleted.
        server::GameServer banning(dir.string());
        banning.setLogSink({});
        ASSERT_TRUE(banning.start());
        useServer(banning.serviceUrl());

        ChatLogic::chatListTotal();
        ASSERT_TRUE(settle());
        EXPECT_TRUE(ChatLogic::isBanned);
        const ChatAnswer sent = ask("SendChat", {"msg", "let me speak", "group", 0});
        // A ban is not an error status: the request succeeds and the body carries the flag, so a
        // caller that looks only at the status would take the line as sent.
        EXPECT_EQ(sent.status, 200);
        EXPECT_EQ(sent.body["banned_user"], true);
        EXPECT_TRUE(list(0).empty()) << "a banned line is not kept";
        const ChatAnswer guild = ask("ChatList", {"last_id", 0, "id", kChatServerGuild});
        EXPECT_EQ(guild.body["banned_user"], true) << "both channels";
    }
    fs::remove_all(dir);
}

nlohmann::json chatServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    // A file that cannot be opened reads as empty text. With exceptions switched off, the parse
    // then returns a discarded value instead of throwing.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

TEST_F(ChatServerTest, TheGuildRoadFeedsTheGuildChannelAndLeavingEmptiesIt) {
    const json tables = chatServerFile("model/tables/guild.json");
    ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(tables)));
    const json player = chatServerFile("auth/Login.json")["login_data"]["game_data"]["player"];
    PlayerDataSet::setPlayer(platform::json::Value(player));
    // Takes back what SetUp put in by hand, so that the address and the guild have to come from
    // reqGuildInfo.
    GuildDataSet::chatUrl.reset();
    GuildDataSet::curPlayerGuild.reset();
    ChatLogic::chatList();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("chat/ChatList").empty()) << "no address before the guild information";

    GuildLogic::reqGuildInfo({});
    ASSERT_TRUE(settle());
    EXPECT_EQ(GuildDataSet::chatUrl, "http://127.0.0.1:" + std::to_string(server.port()));
    ChatLogic::chatList();
    ASSERT_TRUE(settle());
    ASSERT_FALSE(ChatLogic::curViewChatList.empty());
    // Nothing has been received yet, so the client asks from 0, and for the guild it has just
    // learned of.
    EXPECT_EQ(server.lastFields("chat/ChatList"), (server::Fields{{"last_id", "0"}, {"id", "5"}}));

    GuildLogic::reqGuildAttendance();
    ASSERT_TRUE(settle());
    GuildLogic::reqGuildStartResearch({});
    ASSERT_TRUE(settle());
    // The two guild actions add their lines on the server; the client sees them when it asks for
    // the list again.
    ChatLogic::chatList();
    ASSERT_TRUE(settle());
    const auto& lines = ChatLogic::curViewChatList;
    ASSERT_GE(lines.size(), 2u);
    // The client keeps the newest line first, the reverse of the server's replies. The research
    // was started after the attendance, so it stands at 0 and the attendance at 1.
    EXPECT_EQ(lines[0]->type, 2);
    EXPECT_TRUE(lines[0]->data.starts_with("GUILD_CHAT_RESEARCH_START@")) << lines[0]->data;
    EXPECT_TRUE(lines[0]->isViewResearch()) << "the research just started is open";
    EXPECT_EQ(lines[1]->type, 1);
    EXPECT_EQ(lines[1]->data, "GUILD_CHAT_ATTEND@Sample");

    GuildLogic::reqGuildBreak();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ChatLogic::curViewChatList.empty());
    // Without this reset the client would ask the all-guild channel only for lines above the id of
    // the last guild line, and could miss earlier ones there.
    EXPECT_EQ(ChatLogic::lastChatId, 0);
    ChatLogic::chatList();
    ASSERT_TRUE(settle());
    // With no guild the same call falls back to channel 0.
    EXPECT_EQ(server.lastFields("chat/ChatList"), (server::Fields{{"last_id", "0"}, {"id", "0"}}));
}

}  // namespace
}  // namespace game
