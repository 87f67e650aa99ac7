// The guild chat view over the local chat server, driven through its widgets on the fixed step: the first
// poll and the 6 s polling, the all-guild window, the ban and the send block on both tabs, the rows by
// kind in order with their pools, an expiring research, the scroll fix and markup shown as written.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChatActions.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/time/TimeControl.h"
#include "guild/ChatLogic.h"
#include "guild/ChatRows.h"
#include "guild/GuildChatView.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guildwar/WarDataSet.h"
#include "platform/Clock.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "support/ScreenTest.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using platform::GameObject;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using testing_support::toastTexts;
using testing_support::typeInto;
using Names = std::vector<std::string>;
using Kind = ChatCommon::ChatSlotType;

// These paths start at the names SetUp gives the instantiated parts, so they have to change
// together with them.
constexpr const char* kChatViewGuildContent = "Chat/MessageScrollView/Viewport/Content";
constexpr const char* kChatViewAllContent = "Chat_All/MessageScrollView/Viewport/Content";
constexpr const char* kChatViewInput = "Input_Chat/FrameInput";

// Returns a discarded value instead of throwing when the text is empty or malformed; SetUp then
// stops at its ASSERT on the table.
nlohmann::json chatViewServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Stands in for the guild main panel's frame step: the send block, the one-second tick and the poll check.
class ChatViewTestPanel : public platform::Component {
  public:
    GuildChatView chatView;
    double curChkTime = 0;
    void update(double dt) override {
        chatView.updateSendBlock(dt);
        // The time left over a full second is dropped rather than carried on, so two ticks are
        // never less than a second apart, though they may be slightly more.
        curChkTime += dt;
        if (curChkTime >= 1.0) {
            curChkTime = 0;
            chatView.onSecondTick();
        }
        // Asked on every frame; the view itself decides whether 6 seconds have passed, so the
        // one-second tick above does not set the polling rate.
        chatView.checkChatPoll();
    }
    // Unlinks first, so that no callback can reach the view once its rows are released.
    void onDestroy() override {
        chatView.unlinkEvent();
        chatView.release();
    }
};

// Builds the chat part of the guild panel by itself: three layouts under one root and a component
// that drives the view frame by frame. The tests act through the widgets and compare the rows with
// ChatLogic's lists and with the requests the local chat server received.
class GuildChatViewTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SimpleRoutine::init(&host);
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/locale/English.txt");
        std::stringstream texts;
        texts << in.rdbuf();
        Locale::localeDataProc(texts.str());
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(chatViewServerFile("model/tables/guild.json"))));
        PlayerDataSet::setPlayer(
            platform::json::Value(chatViewServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        // Settling alone would not show that the request called back, so the flag is checked as
        // well.
        bool done = false;
        GuildLogic::reqGuildInfo([&] { done = true; });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(done);
        // The chat address comes with the guild's information, and without one the view sends
        // nothing; stopping here is clearer than failing in every test.
        ASSERT_TRUE(GuildDataSet::chatUrl && !GuildDataSet::chatUrl->empty());
        // Drops the requests of the setup, so polls() and sends() begin with the chat's own.
        server.clearReceived();

        platform::Scenes::registerScene("GuildChatViewTest", [](GameObject&) {});
        platform::Scenes::loadSingle("GuildChatViewTest");
        root = platform::Scenes::root("GuildChatViewTest")->addChild("DeptMain");
        // Pairs each layout with the name its object must carry. An instantiated layout is renamed
        // below because both the view and the path constants look the parts up by these names.
        for (auto [name, key] : {std::pair{"Chat", "ui/Dept/UI-Dept-Chat"}, std::pair{"Chat_All", "ui/Dept/UI-Dept-ChatAll"},
                                 std::pair{"Input_Chat", "ui/Dept/UI-Dept-ChatInput"}}) {
            auto part = platform::ui::Layout::instantiate(key, root.get());
            ASSERT_TRUE(part) << key;
            part->setName(name);
        }
        panel = root->addComponent<ChatViewTestPanel>();
        // The parts have to be in place and named by now, and the events are linked last, since
        // their callbacks rebuild rows in the widgets set up here.
        chat().initUI(root.get());
        chat().linkEvent();
    }
    void TearDown() override { platform::Clock::reset(); }

    GuildChatView& chat() const { return panel->chatView; }
    // The panel shown: the guild tab scrolled to its newest line and the rows cleared, then the chat built.
    void show() {
        chat().prepareBuild(true);
        chat().BuildChat();
        ASSERT_TRUE(settle());
        runSeconds(0.1);
    }
    // With a step of 1/60, 0.05 s makes 3 frames. Rounding keeps a quotient such as 359.9999 at
    // 360, where cutting off would lose a frame.
    static void runSeconds(double s) {
        platform::FrameLoop::runFrames(static_cast<int>(std::lround(s / platform::FrameLoop::fixedStep())));
    }
    // Frames of s seconds, then the replies of what they sent.
    void wait(double s) {
        runSeconds(s);
        ASSERT_TRUE(settle());
        runSeconds(0.05);
    }
    // The channel id of each poll in the order received: "5" is the guild's channel and "0" the
    // all-guild one. A poll without an id still adds an empty entry, so the size is the number of
    // polls.
    Names polls() const {
        Names out;
        for (const auto& r : server.receivedFor("chat/ChatList")) {
            std::string id;
            for (const auto& [n, v] : r.fields)
                if (n == "id") id = v;
            out.push_back(id);
        }
        return out;
    }
    // Joins the fields of each request as "name=value" in the order they were sent, so the
    // comparisons also fix that order, as in "msg=first group=0".
    Names sends() const {
        Names out;
        for (const auto& r : server.receivedFor("chat/SendChat")) {
            std::string line;
            for (const auto& [n, v] : r.fields) line += (line.empty() ? "" : " ") + n + "=" + v;
            out.push_back(line);
        }
        return out;
    }
    // The shown rows of a tab's content from the top, each as "<kind>:<line id>".
    std::vector<ChatCommon*> shownRows(const char* content) const {
        std::vector<ChatCommon*> out;
        auto c = platform::ui::findElement(root, content);
        if (!c) return out;
        for (const auto& child : c->children())
            if (child->activeSelf())
                if (auto* row = child->getComponent<ChatCommon>()) out.push_back(row);
        return out;
    }
    // The ids of the channel's viewable lines, oldest first.
    static std::vector<int64_t> viewableIds(const ChatLogic::ChatList& list) {
        std::vector<int64_t> out;
        for (auto it = list.rbegin(); it != list.rend(); ++it)
            if ((*it)->isViewResearch()) out.push_back((*it)->id);
        return out;
    }
    static std::vector<int64_t> idsOf(const std::vector<ChatCommon*>& rows) {
        std::vector<int64_t> out;
        for (auto* r : rows) out.push_back(r->getMsgId());
        return out;
    }
    // Puts the present before the league season with the tournament ending in an hour, which opens
    // the all-guild tab. The margins are far longer than the time the tests run through.
    static void openWindow() {
        const int64_t now = TimeControl::getServerConvertedTime2();
        auto info = std::make_shared<WarInfo>();
        info->tourny_end_date = now + 3600;
        info->start_time = now + 7200;
        info->end_time = now + 9000;
        WarDataSet::warInfo = info;
    }
    // The window is opened first, or the press would be refused with a toast and the tab would
    // stay where it is.
    void toAllTab() {
        openWindow();
        ASSERT_TRUE(press(root, "Chat/Tab/Tab_AllChat"));
        ASSERT_TRUE(settle());
        runSeconds(0.05);
        ASSERT_EQ(chat().curChatTab, 2);
    }
    // The four lists keep their rows whether shown or idle, so the sum is the number of rows made
    // so far. An unchanged sum after a switch of tabs means that rows were reused.
    size_t pooled() const {
        return chat().systemSlotList.size() + chat().researchSlotList.size() + chat().memberSlotList.size() +
               chat().playerSlotList.size();
    }
    // The toasts add up over a test, so callers note the size beforehand and read only what came
    // after. If nothing was added, the result is empty.
    std::vector<std::string> toastsSince(size_t from) const {
        const auto all = toastTexts();
        return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<long>(from), all.end())
                                 : std::vector<std::string>{};
    }

    std::shared_ptr<GameObject> root;
    // Owned by the root object as its component; the fixture only points to it.
    ChatViewTestPanel* panel = nullptr;
};

TEST_F(GuildChatViewTest, TheFirstPollAsksTheGuildChannelAndStartsThe6SecondPolling) {
    EXPECT_EQ(textOf(root, "Input_Chat/FrameInput/TextGuide"), "Type a message.");
    EXPECT_EQ(textOf(root, "Input_Chat/FrameInput/button/Text"), "Send");
    EXPECT_EQ(textOf(root, "Chat_All/Tab/Tab_AllChat/Background/Label"), "All");
    EXPECT_FALSE(isShown(root, std::string(kChatViewGuildContent) + "/Message_Member")) << "templates hidden";

    // Before the first answer the guild channel is asked even on the all-guild tab.
    chat().curChatTab = 2;
    chat().BuildChat();
    // The login flag follows the first good answer and not the request, so it is still false here.
    EXPECT_FALSE(chat().isChatLogin);
    ASSERT_TRUE(settle());
    EXPECT_EQ(polls(), (Names{"5"}));
    runSeconds(0.05);
    EXPECT_TRUE(chat().isChatLogin);
    EXPECT_TRUE(isShown(root, "Chat_All"));
    EXPECT_FALSE(isShown(root, "Chat"));
    EXPECT_TRUE(shownRows(kChatViewAllContent).empty()) << "the all-guild channel is empty";

    // About 4.6 s after the first answer there is no new poll; the 2 s that follow pass the 6 s
    // mark and bring exactly one.
    wait(4.5);
    EXPECT_EQ(polls(), (Names{"5"}));
    wait(2.0);
    EXPECT_EQ(polls(), (Names{"5", "0"})) << "the current tab, 6 s later";
    wait(6.0);
    EXPECT_EQ(polls().size(), 3u);

    // A break of the guild: the next build polls the guild channel from scratch.
    Updater::runCallback(Updater::CallbackKey::guild_break);
    // Clearing the flag makes the next build act like the first one: it asks at once and does not
    // wait for the 6 s to pass.
    EXPECT_FALSE(chat().isChatLogin);
    chat().curChatTab = 1;
    server.clearReceived();
    chat().BuildChat();
    ASSERT_TRUE(settle());
    EXPECT_EQ(polls(), (Names{"5"}));
}

TEST_F(GuildChatViewTest, AFailedFirstPollIsAskedAgainAfter6Seconds) {
    // An error must neither log the chat in nor be repeated at once, so a single poll is expected
    // after showing.
    server.setStatus("chat/ChatList", 500);
    show();
    EXPECT_EQ(polls().size(), 1u);
    EXPECT_FALSE(chat().isChatLogin);
    server.clearReply("chat/ChatList");
    // About 4.2 s after the failure nothing more has been asked, although the server would answer
    // again by now; the next wait goes past 6 s.
    wait(4.0);
    EXPECT_EQ(polls().size(), 1u);
    wait(2.5);
    // Both polls ask for the guild's channel, since the chat was still not logged in at the
    // second.
    EXPECT_EQ(polls(), (Names{"5", "5"}));
    EXPECT_TRUE(chat().isChatLogin);
    EXPECT_FALSE(shownRows(kChatViewGuildContent).empty());
}

TEST_F(GuildChatViewTest, WithoutAChatServerNothingIsSentAndTheViewStaysEmpty) {
    GuildDataSet::chatUrl = std::string();
    show();
    // Longer than two polling intervals, so a poll that was merely put off would be seen.
    wait(13.0);
    EXPECT_TRUE(polls().empty());
    EXPECT_FALSE(chat().isChatLogin);
    EXPECT_TRUE(shownRows(kChatViewGuildContent).empty());
}

TEST_F(GuildChatViewTest, RowsShowTheGuildChannelOldestFirstByKind) {
    show();
    const auto rows = shownRows(kChatViewGuildContent);
    const auto& list = ChatLogic::curViewChatList;
    ASSERT_FALSE(list.empty());
    // Comparing the ids in order covers three things at once: no line left out, none shown twice,
    // and the oldest on top.
    EXPECT_EQ(idsOf(rows), viewableIds(list));
    for (auto* row : rows) {
        SCOPED_TRACE(row->getMsgId());
        const auto& line = row->chatMsg;
        ASSERT_TRUE(line);
        // Type 0 is a line written by a player and splits by name into the own ones and those of
        // others; type 2 is research and every other type is a system message.
        const Kind want = line->type == 0   ? (line->name == "Sample" ? Kind::Player : Kind::Member)
                          : line->type == 2 ? Kind::Research
                                            : Kind::System;
        EXPECT_EQ(row->slotType, want);
        // The object's name tells which template the row was made from, so a row of the right kind
        // on the wrong layout is caught as well.
        EXPECT_EQ(row->gameObject()->name(), want == Kind::Player   ? "Message_Player"
                                             : want == Kind::Member ? "Message_Member"
                                             : want == Kind::System ? "SystemMessage"
                                                                    : "SystemRab");
    }
    // Stacked from the top: each row lies below the one before.
    for (size_t i = 1; i < rows.size(); ++i)
        EXPECT_LT(
            testing_support::ref(platform::ui::rectOf(rows[i]->gameObject()), "rect").anchoredPosition.y,
            testing_support::ref(platform::ui::rectOf(rows[i - 1]->gameObject()), "rect").anchoredPosition.y);
    // The seeded texts as the rows show them.
    Names texts;
    for (auto* row : rows)
        if (row->slotType == Kind::System) texts.push_back(textOf(row->gameObject(), "Text"));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Dorian handed the guild over to Mira."), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "The guild war against Stone Wolves is over."), texts.end())
        << testing::PrintToString(texts);
}

TEST_F(GuildChatViewTest, TheAllGuildTabOpensOnlyInItsWindow) {
    show();
    const int64_t now = TimeControl::getServerConvertedTime2();
    struct Case {
        const char* name;
        bool info;
        int64_t tournyEnd, start, end;
        bool open;
    };
    // The tab is open when the tournament has at least a second left and the present lies outside
    // the league season. An end equal to now is already closed, and a season from 100 s ago to 200
    // s ahead closes it even with an hour of tournament left.
    const Case cases[] = {
        {"no war information", false, 0, 0, 0, false},
        {"the tournament ended", true, now - 10, now + 100, now + 200, false},
        {"less than a second left", true, now, now + 100, now + 200, false},
        {"the league season runs", true, now + 3600, now - 100, now + 200, false},
        {"before the season", true, now + 3600, now + 100, now + 200, true},
        {"after the season", true, now + 3600, now - 300, now - 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WarDataSet::warInfo.reset();
        // The war information as its reply carries it.
        if (c.info)
            WarDataSet::warInfo = Bean::makeBean<WarInfo>(
                json{{"war_available", true}, {"tourny_end_date", c.tournyEnd}, {"start_time", c.start}, {"end_time", c.end}});
        if (c.info) {
            ASSERT_TRUE(WarDataSet::warInfo);
            EXPECT_TRUE(WarDataSet::warInfo->war_available);
            EXPECT_EQ(WarDataSet::warInfo->end_time, c.end);
        }
        EXPECT_EQ(GuildChatView::isAllChatOpen(), c.open);
    }

    // A refused press must change nothing: one toast, the same tab, no poll, and the guild's rows
    // still there.
    WarDataSet::warInfo.reset();
    server.clearReceived();
    const size_t before = toastTexts().size();
    ASSERT_TRUE(press(root, "Chat/Tab/Tab_AllChat"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toastsSince(before), (Names{"All-guild chat is open only in the tournament season."}));
    EXPECT_EQ(chat().curChatTab, 1);
    EXPECT_TRUE(polls().empty());
    EXPECT_TRUE(isShown(root, "Chat"));
    EXPECT_FALSE(shownRows(kChatViewGuildContent).empty()) << "the guild tab is kept";

    toAllTab();
    // Switching tabs polls the new channel at once instead of waiting for the next interval.
    EXPECT_EQ(polls(), (Names{"0"}));
    EXPECT_TRUE(isShown(root, "Chat_All"));
    EXPECT_FALSE(isShown(root, "Chat"));
    // An open tab stays open when the window closes.
    WarDataSet::warInfo.reset();
    // Long enough for one more poll, which still goes to channel 0: the window is checked when the
    // tab is pressed, not while it is shown.
    wait(6.5);
    EXPECT_EQ(chat().curChatTab, 2);
    EXPECT_EQ(polls(), (Names{"0", "0"}));
}

TEST_F(GuildChatViewTest, ABannedPlayerIsRefusedOnTheAllGuildTabOnly) {
    show();
    toAllTab();
    ChatLogic::isBanned = true;
    server.clearReceived();
    const size_t before = toastTexts().size();
    ASSERT_TRUE(typeInto(root, kChatViewInput, "hello all"));
    // The ban is checked before the text, so an empty input brings the toast too.
    ASSERT_TRUE(typeInto(root, kChatViewInput, ""));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toastsSince(before),
              (Names{"You are barred from the all-guild chat.", "You are barred from the all-guild chat."}))
        << "even an empty text";
    EXPECT_TRUE(sends().empty());

    ASSERT_TRUE(press(root, "Chat_All/Tab/Tab_DeptChat"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(typeInto(root, kChatViewInput, "hello guild"));
    ASSERT_TRUE(settle());
    // The group follows the tab, 5 for the guild's channel, and the ban does not apply there, so
    // the line goes out without a further toast.
    EXPECT_EQ(sends(), (Names{"msg=hello guild group=5"}));
    EXPECT_EQ(toastsSince(before).size(), 2u);
}

TEST_F(GuildChatViewTest, TheAllGuildSendBlockRuns8SecondsOfTheAllGuildTab) {
    show();
    toAllTab();
    server.clearReceived();
    ASSERT_TRUE(typeInto(root, kChatViewInput, "first"));
    EXPECT_EQ(textOf(root, "Input_Chat/FrameInput/Text"), "") << "the input is emptied";
    ASSERT_TRUE(settle());
    EXPECT_EQ(sends(), (Names{"msg=first group=0"}));
    EXPECT_TRUE(chat().isBlockChatSend);

    // About 5 of the 8 seconds pass here, so the next send must still be refused.
    wait(5.0);
    const size_t before = toastTexts().size();
    ASSERT_TRUE(typeInto(root, kChatViewInput, "second"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toastsSince(before), (Names{"Wait a moment before sending again."}));
    EXPECT_EQ(textOf(root, "Input_Chat/FrameInput/Text"), "second") << "a refused text stays";
    EXPECT_EQ(sends().size(), 1u);

    // Time on the guild tab does not count; a guild send goes out meanwhile.
    ASSERT_TRUE(press(root, "Chat_All/Tab/Tab_DeptChat"));
    ASSERT_TRUE(settle());
    // The block's timer is noted and compared after 10 s on the guild tab. That is more than the
    // whole block, so a timer that went on running there would have let the next all-guild send
    // through.
    const float stood = chat().chatSendBlockChk;
    wait(10.0);
    EXPECT_FLOAT_EQ(chat().chatSendBlockChk, stood);
    ASSERT_TRUE(typeInto(root, kChatViewInput, "on the guild"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sends().back(), "msg=on the guild group=5");
    toAllTab();
    ASSERT_TRUE(typeInto(root, kChatViewInput, "third"));
    ASSERT_TRUE(settle());
    // The two are the first all-guild line and the guild line. The refused "second" and "third"
    // left no request.
    EXPECT_EQ(sends().size(), 2u) << "still blocked";

    // Adds to the 5 s from before the change of tabs: 5 + 3.5 is past 8, while 3.5 alone would not
    // be.
    wait(3.5);
    EXPECT_FALSE(chat().isBlockChatSend);
    ASSERT_TRUE(typeInto(root, kChatViewInput, "third"));
    ASSERT_TRUE(settle());
    runSeconds(0.05);
    EXPECT_EQ(sends().back(), "msg=third group=0");
    const auto rows = shownRows(kChatViewAllContent);
    // Just the two accepted lines; the refused text never became a row.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(textOf(rows[0]->gameObject(), "frame/Text_content"), "first");
    EXPECT_EQ(textOf(rows[1]->gameObject(), "frame/Text_content"), "third");
    EXPECT_EQ(rows[1]->slotType, Kind::Player);
}

TEST_F(GuildChatViewTest, OwnLinesShowMarkupAsWrittenAndScrollToTheNewestLine) {
    show();
    auto* scroll = chat().screctGuild;
    ASSERT_TRUE(scroll);
    // Moves away from the newest line first, so that the 0 at the end can come only from the own
    // send.
    scroll->setVerticalNormalizedPosition(0.6f);
    ASSERT_TRUE(typeInto(root, kChatViewInput, "<color=red>mine</color> " + std::string(40, 'x')));
    ASSERT_TRUE(settle());
    runSeconds(0.05);
    const auto rows = shownRows(kChatViewGuildContent);
    ASSERT_FALSE(rows.empty());
    auto* newest = rows.back();
    EXPECT_EQ(newest->slotType, Kind::Player);
    // The text is broken after every 30 characters, tags included: the tagged word and its space
    // take 24, so 6 of the 40 x fit on the first line, 30 on the second and 4 on the last.
    EXPECT_EQ(textOf(newest->gameObject(), "frame/Text_content"),
              "<color=red>mine</color> xxxxxx\n" + std::string(30, 'x') + "\nxxxx");
    EXPECT_FALSE(
        testing_support::elementOf<platform::ui::Text>(newest->gameObject(), "frame/Text_content").richText);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f) << "after the own send, the newest line";
}

TEST_F(GuildChatViewTest, ARebuildKeepsAReaderUpTheListAndMovesOneNearTheNewestLine) {
    show();
    auto* scroll = chat().screctGuild;
    ASSERT_TRUE(scroll);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.0f);
    struct Case {
        float at, after;
    };
    // Position 0 is the newest line and 1 the oldest. From 0.05 a rebuild moves to 0, while 0.1
    // stays as it is, so the limit lies above 0.05 and does not take in 0.1.
    for (const Case c : {Case{0.05f, 0.0f}, Case{0.5f, 0.5f}, Case{0.1f, 0.1f}, Case{1.0f, 1.0f}}) {
        SCOPED_TRACE(c.at);
        scroll->setVerticalNormalizedPosition(c.at);
        Updater::runCallback(Updater::CallbackKey::guild_chat_list_refresh_only);
        runSeconds(0.05);
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), c.after, 1e-4);
    }
    // A poll that brings a line keeps the reader's place too.
    scroll->setVerticalNormalizedPosition(0.5f);
    // The line is added on the server only, so it can reach the list just through the poll that
    // the refresh callback sets off.
    server::addGuildChatLine(5, 1, "GUILD_CHAT_ATTEND@Kesh");
    Updater::runCallback(Updater::CallbackKey::guild_chat_list_refresh);
    ASSERT_TRUE(settle());
    runSeconds(0.05);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4);
    // The part after "@" is the value for the text named before it, so the row reads as a sentence
    // with the name filled in.
    EXPECT_EQ(textOf(shownRows(kChatViewGuildContent).back()->gameObject(), "Text"), "Kesh checked in today.");
}

TEST_F(GuildChatViewTest, AnExpiredResearchLeavesAndRowsAreReusedAcrossTabs) {
    show();
    auto researchRows = [&] {
        Names out;
        for (auto* r : shownRows(kChatViewGuildContent))
            if (r->slotType == Kind::Research) out.push_back(r->chatMsg->data);
        return out;
    };
    EXPECT_EQ(researchRows(), (Names{"GUILD_CHAT_RESEARCH_START@71"})) << "72 is full";
    // Taken before any switch of tabs, as the number of rows the whole test may use.
    const size_t made = pooled();
    ASSERT_EQ(chat().researchSlotList.size(), 1u);

    // Research 71 ends within a minute: its countdown runs out and the row goes back to the pool.
    platform::Clock::advance(60);
    runSeconds(0.1);
    EXPECT_TRUE(researchRows().empty());
    // The row object still exists and is only switched off, ready for another research line.
    EXPECT_FALSE(chat().researchSlotList.front()->gameObject()->activeSelf());
    EXPECT_EQ(textOf(chat().researchSlotList.front()->gameObject(), "Text_time"), "00:00:00");

    // Switching tabs releases the former tab's rows; coming back reuses them.
    toAllTab();
    EXPECT_TRUE(shownRows(kChatViewGuildContent).empty());
    // chatSlotList holds the rows in use. The all-guild channel has no lines here, so it is empty
    // once the guild's rows are given back.
    EXPECT_TRUE(chat().chatSlotList.empty());
    ASSERT_TRUE(press(root, "Chat_All/Tab/Tab_DeptChat"));
    ASSERT_TRUE(settle());
    runSeconds(0.05);
    EXPECT_FALSE(shownRows(kChatViewGuildContent).empty());
    EXPECT_EQ(pooled(), made) << "no row made again";
    EXPECT_EQ(chat().chatSlotList.size(), shownRows(kChatViewGuildContent).size());
}

// Every line the sample guild channel starts with, past the client's caps, shows on the row of its kind with
// every value its text takes filled in.
TEST_F(GuildChatViewTest, EverySampleLineFillsEveryValueOfItsText) {
    json chat;
    // The channel is asked directly, not through ChatLogic, because the client's caps would drop
    // some of the lines.
    Comm::setSite(Comm::Type::chat, *GuildDataSet::chatUrl);
    Comm::request(
        Comm::Type::chat, "/game/chat/ChatList",
        [&](const Response& res) {
            // Writes to a local of the test, which has to settle before going on. Without a JSON
            // body chat stays null and the check for an array below stops the test.
            if (res.json) chat = (*res.json)["chat_response"]["chat"];
        },
        {"last_id", 0, "id", 5});
    ASSERT_TRUE(settle());
    ASSERT_TRUE(chat.is_array());
    auto content = platform::ui::findElement(root, kChatViewGuildContent);
    ASSERT_TRUE(content);
    // Every text under a row.
    std::function<void(const GameObject&, Names&)> textsOf = [&](const GameObject& obj, Names& out) {
        if (auto* t = obj.getComponent<platform::ui::Text>()) out.push_back(t->text);
        for (const auto& child : obj.children()) textsOf(*child, out);
    };
    // Matches a value that was never filled in, such as {0} or {12}.
    const std::regex placeholder(R"(\{[0-9]+\})");
    std::set<int> kinds;
    for (const json& l : chat) {
        auto line = std::make_shared<ChatMsg>();
        line->id = l["id"];
        line->type = l["type"];
        line->data = l["data"];
        line->name = l["name"];
        line->time = l["time"];
        SCOPED_TRACE(line->data);
        kinds.insert(line->type);
        const bool member = line->type == 0, own = member && line->name == "Sample";
        // The layout chosen here and the component added below must follow the same tests, since
        // each row class looks up the widgets of its own layout.
        const char* layout = line->type == 2 ? "Research" : own ? "Player" : member ? "Member" : "System";
        auto obj = platform::ui::Layout::instantiate(std::string("ui/Dept/UI-Dept-Chat") + layout, content.get());
        ASSERT_TRUE(obj);
        ChatCommon* row = nullptr;
        if (line->type == 2) row = obj->addComponent<ChatResearchSlot>();
        else if (own) row = obj->addComponent<ChatPlayerSlot>();
        else if (member) row = obj->addComponent<ChatMemberSlot>();
        else row = obj->addComponent<ChatSystemSlot>();
        // initUI finds the row's widgets, and Build writes the line into them, so the order is
        // fixed.
        row->initUI();
        row->Build(line);
        Names texts;
        textsOf(*obj, texts);
        // Lines of players have their text inside the frame, and the other kinds directly under
        // the row.
        const std::string shown = textOf(obj, member ? "frame/Text_content" : "Text");
        EXPECT_FALSE(shown.empty());
        for (const auto& text : texts) EXPECT_FALSE(std::regex_search(text, placeholder)) << text;
    }
    // Guards the loop itself: should the sample channel lose a kind of line, the checks above
    // would pass without having covered it.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 4, 5})) << "a line of every kind";
}

}  // namespace
}  // namespace game
