// The client's own run (runClient, what build/client runs) with the headless player against the local
// server, on the fixed step: from the title through a won story stage and every content to the summary.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "ChatActions.h"
#include "Client.h"
#include "GuildActions.h"
#include "WarActions.h"
#include "support/ServerPost.h"
#include "support/TestServer.h"

namespace game {
namespace {

// The war under way that `make run` starts its server with, for the servers made while it lives.
struct ClientRunWarSample {
    ClientRunWarSample() { server::setDefaultWarSample("battle"); }
    ~ClientRunWarSample() { server::setDefaultWarSample(""); }
};

class ClientRunTest : public testing::Test {
  protected:
    ClientRunWarSample warSample;
    testing_support::TestServer server;

    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }
    // The first line that starts with prefix; empty when none does.
    static std::string lineOf(const std::vector<std::string>& lines, std::string_view prefix) {
        for (const auto& l : lines)
            if (l.starts_with(prefix)) return l;
        return "";
    }
};

TEST_F(ClientRunTest, TheHeadlessPlayerWinsAStoryStageAndWalksEveryContentIntoItsSummary) {
    // The newest line of the guild channel names a member with a NUL and a terminal escape in the name.
    const int64_t guild = server::serverGuildIdOfPlayer();
    ASSERT_NE(guild, 0);
    ASSERT_EQ(
        testing_support::postForm(server.baseUrl() + "chat/ChatList", "last_id=0&id=" + std::to_string(guild))
            .status,
        200);
    server::addGuildChatLine(guild, 1, std::string("GUILD_CHAT_REGIST@Ri\0n\x1b[2J", 26));

    std::ostringstream out;
    const int status = runClient({"--game-url", server.baseUrl(), "--gateway-url", server.serviceUrl(),
                                  "--auto-play", "--fixed-step", "--run-seconds", "60", "--seed", "7"},
                                 out);
    EXPECT_EQ(status, 0);
    const std::string summary = out.str();
    const auto shown = lines(summary);
    ASSERT_FALSE(shown.empty());
    ASSERT_TRUE(shown.front().starts_with("player: ")) << summary;

    // The story won a stage on its own.
    const std::string story = lineOf(shown, "story battles: ");
    ASSERT_FALSE(story.empty()) << summary;
    EXPECT_GE(std::stoi(story.substr(std::string_view("story battles: ").size())), 1) << story;

    // Every content of the road was reached and left.
    EXPECT_TRUE(lineOf(shown, "guild tab: ").starts_with("guild tab: member panel, ")) << summary;
    EXPECT_NE(lineOf(shown, "guild: "), "") << summary;
    EXPECT_NE(lineOf(shown, "guild: "), "guild: none") << summary;
    EXPECT_TRUE(lineOf(shown, "raid battle: ").starts_with("raid battle: done;")) << summary;
    EXPECT_TRUE(lineOf(shown, "arena: ").ends_with(", back at the arena")) << summary;
    EXPECT_TRUE(lineOf(shown, "tower: ").ends_with(", back at the tower")) << summary;
    EXPECT_TRUE(lineOf(shown, "guild war: ").ends_with(", exited")) << summary;
    EXPECT_TRUE(lineOf(shown, "guild war battles: ").starts_with("guild war battles: 1 replayed")) << summary;

    // Chat lines as a player reads them: no colour tags, the control characters escaped, and every line
    // after them written.
    std::vector<std::string> chat;
    std::copy_if(shown.begin(), shown.end(), std::back_inserter(chat),
                 [](const std::string& l) { return l.starts_with("guild chat line: "); });
    EXPECT_FALSE(chat.empty()) << summary;
    for (const auto& l : chat) EXPECT_EQ(l.find("<color"), std::string::npos) << l;
    EXPECT_NE(std::find(chat.begin(), chat.end(), R"(guild chat line: Ri\x00n\x1b[2J joined the guild.)"),
              chat.end())
        << summary;
    EXPECT_TRUE(std::any_of(chat.begin(), chat.end(), [](const std::string& l) {
        return l.find(" started a joint research.") != std::string::npos;
    })) << summary;
    EXPECT_TRUE(std::none_of(summary.begin(), summary.end(), [](char c) {
        return c != '\n' && (static_cast<unsigned char>(c) < 0x20 || c == 0x7F);
    }));
    EXPECT_TRUE(shown.back().starts_with("story battles: ")) << summary;
}

}  // namespace
}  // namespace game
