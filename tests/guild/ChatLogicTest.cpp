// The chat client's merge by line id and its cap per kind of line on both channels, the lines a reply
// may hold, and which research announcements may be shown.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/net/Request.h"
#include "core/time/TimeControl.h"
#include "guild/ChatLogic.h"
#include "guild/ChatMsg.h"
#include "guild/GuildDataSet.h"
#include "platform/Json.h"
#include "platform/Reset.h"

namespace game {
namespace {

// The chat lists, last ids and ban flag are static and outlive a test, so they are cleared on both
// sides of it. Tests that walk a table also reset inside the loop, because the last merged id of
// one case would make the next one drop its lines.
struct ChatLogicTest : testing::Test {
    void SetUp() override { platform::resetAll(); }
    void TearDown() override { platform::resetAll(); }
};

struct ChatTestLine {
    int64_t id;
    int type = 0;
    std::string data = {};
};

// Keeps the given order and makes new message objects on each call, so a repeated batch has the
// same ids but not the same objects. An empty text is replaced, so a line without text can't be
// built here.
ChatLogic::ChatList chatTestLines(const std::vector<ChatTestLine>& in) {
    ChatLogic::ChatList out;
    for (const ChatTestLine& l : in) {
        auto m = std::make_shared<ChatMsg>();
        m->id = l.id;
        m->type = l.type;
        m->data = l.data.empty() ? "line " + std::to_string(l.id) : l.data;
        out.push_back(m);
    }
    return out;
}

// A run of count lines of one type with ids from first up.
std::vector<ChatTestLine> chatTestRun(int64_t first, int count, int type) {
    // For example, first 6 with count 15 gives the ids 6 to 20.
    std::vector<ChatTestLine> out;
    for (int k = 0; k < count; ++k) out.push_back({first + k, type});
    return out;
}

std::vector<int64_t> chatTestIds(const ChatLogic::ChatList& list) {
    std::vector<int64_t> out;
    for (const auto& m : list) out.push_back(m->id);
    return out;
}

// The first list is taken by value and extended, so the caller's own list stays as it was.
std::vector<ChatTestLine> chatTestJoin(std::vector<ChatTestLine> a, const std::vector<ChatTestLine>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(ChatLogicTest, BatchesMergeNewestFirstAndOnlyAboveTheNewestMergedId) {
    struct Case {
        const char* name;
        std::vector<std::vector<ChatTestLine>> batches;
        std::vector<int64_t> list;
        int64_t lastId;
    };
    const Case cases[] = {
        {"an unordered first batch", {{{5}, {3}, {9}}}, {9, 5, 3}, 9},
        {"a repeated batch adds only the new line", {{{5}, {3}, {9}}, {{9}, {8}, {12}}}, {12, 9, 5, 3}, 12},
        {"older lines never come in later", {{{10}, {11}}, {{4}, {7}}}, {11, 10}, 11},
        {"an empty batch changes nothing", {{{2}, {1}}, {}}, {2, 1}, 2},
        {"kinds 3 and 6 are never kept", {{{1, 3}, {2, 6}, {3, 0}, {4, 3}}}, {3}, 4},
        {"a single line", {{{42, 1}}}, {42}, 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both channels go through the same table, so their merge rules must stay alike. The reset
        // gives each pass an empty list and a last id of 0.
        for (bool total : {false, true}) {
            SCOPED_TRACE(total ? "all-guild" : "guild");
            platform::resetAll();
            for (const auto& batch : c.batches)
                total ? ChatLogic::updateChatTotal(chatTestLines(batch))
                      : ChatLogic::updateChat(chatTestLines(batch));
            EXPECT_EQ(chatTestIds(total ? ChatLogic::curViewChatListTotal : ChatLogic::curViewChatList),
                      c.list);
            EXPECT_EQ(total ? ChatLogic::lastChatIdTotal : ChatLogic::lastChatId, c.lastId);
            EXPECT_TRUE((total ? ChatLogic::curViewChatList : ChatLogic::curViewChatListTotal).empty())
                << "the other channel is untouched";
        }
    }
}

TEST_F(ChatLogicTest, TwoLinesOfOneNewIdKeepTheFirstOfTheBatch) {
    ChatLogic::updateChat(chatTestLines({{7, 0, "first"}, {7, 0, "second"}, {6, 0, "older"}}));
    ASSERT_EQ(chatTestIds(ChatLogic::curViewChatList), (std::vector<int64_t>{7, 6}));
    EXPECT_EQ(ChatLogic::curViewChatList[0]->data, "first");
}

TEST_F(ChatLogicTest, EachKindIsCappedOnItsOwnKeepingTheNewest) {
    struct Case {
        const char* name;
        bool total;
        std::vector<ChatTestLine> batch;
        size_t size;
        int64_t newest, oldest;
        size_t system, research, member;
    };
    // Kinds 1, 4 and 5 are mixed because they share a single cap of 10. Of these eleven lines the
    // one with id 1 has to go.
    const std::vector<ChatTestLine> elevenSystem = {{1, 1}, {2, 4}, {3, 5}, {4, 1},  {5, 4}, {6, 5},
                                                    {7, 1}, {8, 4}, {9, 5}, {10, 1}, {11, 4}};
    // The caps are 10 system lines, 20 research lines, and 30 member lines on the guild channel or
    // 60 on the all-guild one. In the last case members 1 to 70 keep 11 to 70, research 71 to 95
    // keeps 76 to 95, and system 96 to 107 keeps 98 to 107. That makes 90 lines, from 107 down to
    // 11.
    const Case cases[] = {
        {"eleven system lines and a research line", false, chatTestJoin(elevenSystem, {{12, 2}}), 11, 12, 2,
         10, 1, 0},
        {"61 member lines on the guild channel", false, chatTestRun(1, 61, 0), 30, 61, 32, 0, 0, 30},
        {"61 member lines on the all-guild channel", true, chatTestRun(1, 61, 0), 60, 61, 2, 0, 0, 60},
        {"21 research lines", false, chatTestRun(1, 21, 2), 20, 21, 2, 0, 20, 0},
        {"a full kind frees no room for another", false,
         chatTestJoin(chatTestRun(1, 5, 0), chatTestRun(6, 15, 1)), 15, 20, 1, 10, 0, 5},
        {"all three kinds full", true,
         chatTestJoin(chatTestJoin(chatTestRun(1, 70, 0), chatTestRun(71, 25, 2)), chatTestRun(96, 12, 5)),
         90, 107, 11, 10, 20, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::resetAll();
        c.total ? ChatLogic::updateChatTotal(chatTestLines(c.batch))
                : ChatLogic::updateChat(chatTestLines(c.batch));
        const auto& list = c.total ? ChatLogic::curViewChatListTotal : ChatLogic::curViewChatList;
        ASSERT_EQ(list.size(), c.size);
        EXPECT_EQ(list.front()->id, c.newest);
        EXPECT_EQ(list.back()->id, c.oldest);
        size_t system = 0, research = 0, member = 0;
        for (size_t k = 0; k < list.size(); ++k) {
            if (k) {
                // The strict comparison also rules out the same id twice.
                EXPECT_GT(list[k - 1]->id, list[k]->id) << "newest first";
            }
            // Each comparison adds 1 or 0. The three expected counts add up to the expected size
            // in every case, so a line of some other kind in the list would make them fall short.
            system += list[k]->type == 1 || list[k]->type == 4 || list[k]->type == 5;
            research += list[k]->type == 2;
            member += list[k]->type == 0;
        }
        EXPECT_EQ(system, c.system);
        EXPECT_EQ(research, c.research);
        EXPECT_EQ(member, c.member);
    }
}

TEST_F(ChatLogicTest, ANewerLinePushesTheOldestOfItsKindOut) {
    ChatLogic::updateChat(chatTestLines(chatTestRun(1, 30, 0)));
    ChatLogic::updateChat(chatTestLines({{31, 1}, {32, 0}}));
    const auto& list = ChatLogic::curViewChatList;
    ASSERT_EQ(list.size(), 31u);
    EXPECT_EQ(list[0]->id, 32);
    EXPECT_EQ(list[1]->id, 31);
    EXPECT_EQ(list.back()->id, 2) << "only member line 1 left: the system line took no member's place";
}

TEST_F(ChatLogicTest, ClearingTheGuildChannelStartsItOverAndKeepsTheOtherOne) {
    ChatLogic::updateChat(chatTestLines({{4}, {5}}));
    ChatLogic::updateChatTotal(chatTestLines({{6}}));
    ChatLogic::isBanned = true;
    ChatLogic::chatClear();
    EXPECT_TRUE(ChatLogic::curViewChatList.empty());
    EXPECT_EQ(ChatLogic::lastChatId, 0);
    EXPECT_EQ(chatTestIds(ChatLogic::curViewChatListTotal), (std::vector<int64_t>{6}));
    EXPECT_TRUE(ChatLogic::isBanned);
    // Id 2 is below the 5 merged before the clear. It is taken because the last id went back to 0
    // along with the list; emptying the list alone would leave the channel refusing it.
    ChatLogic::updateChat(chatTestLines({{2}}));
    EXPECT_EQ(chatTestIds(ChatLogic::curViewChatList), (std::vector<int64_t>{2}))
        << "any id is taken after a clear";
}

TEST_F(ChatLogicTest, LinesThatCannotBeReadAreLeftOut) {
    const nlohmann::json chat = nlohmann::json::parse(R"([
        {"id": 3, "type": 0, "data": "kept", "name": "Mira", "time": 1700000000},
        {"id": "x7", "type": 0, "data": "id not a number"},
        {"id": 0, "type": 0, "data": "id zero"},
        {"id": -4, "type": 1, "data": "GUILD_CHAT_EXIT@Pell"},
        {"type": 0, "data": "no id"},
        {"id": 5, "type": {"a": 1}, "data": "kind not a number"},
        "not an object",
        {"id": "8", "type": 2, "data": "GUILD_CHAT_RESEARCH_START@71"}
    ])");
    // A line needs an id above zero, and digits in a string count as a number, so "8" is read
    // while "x7" is not. A bad line is skipped without ending the read. The result keeps the order
    // of the reply, since sorting belongs to the merge.
    const auto read = ChatLogic::readLines(platform::json::Value(chat));
    ASSERT_EQ(chatTestIds(read), (std::vector<int64_t>{3, 8}));
    EXPECT_EQ(read[0]->data, "kept");
    EXPECT_EQ(read[0]->name, "Mira");
    EXPECT_EQ(read[0]->time, 1700000000);
    EXPECT_EQ(read[1]->type, 2);
}

TEST_F(ChatLogicTest, OnlyOpenRunningKnownResearchesMayBeShown) {
    // Registers the research in the shared dictionary, where isViewResearch looks it up by the id
    // after the "@". A negative number of seconds puts the end in the past.
    auto research = [](int id, int joined, int max, float secondsLeft) {
        auto r = std::make_shared<GuildResearch>();
        r->id = id;
        r->join_member = joined;
        r->max_member = max;
        r->expire_at = TimeControl::getAfterTime(secondsLeft);
        GuildDataSet::researchDict[id] = r;
    };
    research(71, 2, 5, 3600);
    research(72, 5, 5, 3600);  // full
    research(73, 1, 5, -120);  // over
    research(74, 4, 5, 60);
    struct Case {
        int type;
        const char* data;
        bool shown;
    };
    // The number after the "@" matters for kind 2 alone, so "hello @72" is shown although research
    // 72 is full. Research 99 was never registered. The whole text must be a number: 7x1 must not
    // pass as 7, and 99999999999 is too large for a 32-bit id.
    const Case cases[] = {
        {0, "hello @72", true},
        {1, "GUILD_CHAT_EXIT@Pell", true},
        {4, "FORCEFIGHT_CHAT_START@Wolves", true},
        {6, "anything", true},
        {2, "GUILD_CHAT_RESEARCH_START@71", true},
        {2, "GUILD_CHAT_RESEARCH_START@74", true},
        {2, "GUILD_CHAT_RESEARCH_START@72", false},
        {2, "GUILD_CHAT_RESEARCH_START@73", false},
        {2, "GUILD_CHAT_RESEARCH_START@99", false},
        {2, "GUILD_CHAT_RESEARCH_START", false},
        {2, "GUILD_CHAT_RESEARCH_START@", false},
        {2, "GUILD_CHAT_RESEARCH_START@7x1", false},
        {2, "GUILD_CHAT_RESEARCH_START@99999999999", false},
    };
    for (const Case& c : cases) {
        ChatMsg m;
        m.type = c.type;
        m.data = c.data;
        EXPECT_EQ(m.isViewResearch(), c.shown) << c.type << " " << c.data;
    }
}

TEST_F(ChatLogicTest, TheLoginHandlerNeedsTheChatOfAChatResponseAndLeavesTheBanFlag) {
    struct Case {
        const char* body;
        int ran;
        std::vector<int64_t> list;
    };
    // The continuation runs only when chat_response holds a chat. A line with nothing but an id is
    // enough to be merged.
    const Case cases[] = {
        {R"({"banned_user": true})", 0, {}},
        {R"({"banned_user": true, "chat_response": {}})", 0, {}},
        {R"({"banned_user": true, "chat_response": {"chat": [{"id": 3}, {"id": 2}]}})", 1, {3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        platform::resetAll();
        Response reply;
        reply.success = true;
        reply.json = nlohmann::json::parse(c.body);
        int ran = 0;
        // The reply is built by hand and the handler runs at once, so the counter can be checked
        // on the next line without waiting. The flag stays false although each body says
        // banned_user is true; here login differs from the replies to polls.
        ChatLogic::loginAfter(reply, [&] { ++ran; });
        EXPECT_EQ(ran, c.ran);
        EXPECT_EQ(chatTestIds(ChatLogic::curViewChatList), c.list);
        EXPECT_FALSE(ChatLogic::isBanned);
    }
}

}  // namespace
}  // namespace game
