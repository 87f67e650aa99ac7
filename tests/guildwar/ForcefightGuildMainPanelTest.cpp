// The war screen's guild panel over the local server on the fixed step: the guild drawn with its markup
// shown as written, the check-in, the notice edit and its refusal, the exit, the China edition, the
// all-guild tab refusal, the 6 s polling only once logged in, guild_break and the send block's clock.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "core/config/Setting.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "guild/ChatLogic.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guildwar/ForcefightGuildMainPanel.h"
#include "guildwar/WarDataSet.h"
#include "platform/Clock.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using platform::GameObject;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Key = Updater::CallbackKey;

// Parses with exceptions turned off: a file that is absent or malformed gives a discarded value
// instead of throwing here, so the trouble shows at the caller, such as the ASSERT on
// GuildDataSet::initModel.
nlohmann::json guildPanelServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str(), nullptr, false);
}

// Each test gets a freshly built panel over guild data fetched from the local server. The tests
// then change GuildDataSet's shared objects directly and call Build or run an Updater key to have
// them drawn, so no guild edit has to pass through the server.
class ForcefightGuildMainPanelTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        SimpleRoutine::init(&host);
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/locale/English.txt");
        std::stringstream texts;
        texts << in.rdbuf();
        Locale::localeDataProc(texts.str());
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(guildPanelServerFile("model/tables/guild.json"))));
        PlayerDataSet::setPlayer(
            platform::json::Value(guildPanelServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        bool done = false;
        // The reply arrives during settle, not inside this call. The lambda writes to a local by
        // reference, so the reply has to be in before SetUp returns; the ASSERT on done checks
        // that it was.
        GuildLogic::reqGuildInfo([&] { done = true; });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(done);
        ASSERT_TRUE(GuildDataSet::curGuild && GuildDataSet::curPlayerGuild);
        // Drops the requests made by the set-up, so that count() in a test starts from zero.
        server.clearReceived();

        platform::Scenes::registerScene("ForcefightGuildMainPanelTest", [](GameObject&) {});
        platform::Scenes::loadSingle("ForcefightGuildMainPanelTest");
        obj = platform::ui::Layout::instantiate("ui/ForceFight/ForceFightGuildMain",
                                                platform::Scenes::root("ForcefightGuildMainPanelTest").get());
        ASSERT_TRUE(obj);
        obj->setName("Main");
        panel = obj->addComponent<ForcefightGuildMainPanel>();
        panel->initUI();
        // The panel does not close itself in these tests; it only runs this callback, which the
        // exit test reads through the counter.
        panel->setCloseCallback([this] { ++closes; });
        panel->linkEvent();
    }
    void TearDown() override {
        // A static that outlives the fixture. If an ASSERT ends the China test while the flag is
        // true, the tests after it would otherwise build the China edition.
        Setting::isChina = false;
        platform::Clock::reset();
    }
    // Turns seconds into whole frames. The quotient is rounded because a plain cast would lose a
    // frame whenever the division lands just under a whole number. At a step of 1/60 s, 7.5 s is
    // 450 frames.
    static void runSeconds(double s) {
        platform::FrameLoop::runFrames(static_cast<int>(std::lround(s / platform::FrameLoop::fixedStep())));
    }
    // Frame time stands still while a reply is awaited, so that a poll's phase does not follow the server.
    void wait(double s) {
        // Moves the frame clock by s, lets open requests finish without moving it, then gives the
        // reply 0.05 s of frames to take effect. A call therefore advances 0.05 s more than its
        // argument, which counts when several calls are added up.
        runSeconds(s);
        ASSERT_TRUE(settleStill());
        runSeconds(0.05);
    }
    size_t count(const char* action) const { return server.receivedFor(action).size(); }

    std::shared_ptr<GameObject> obj;
    ForcefightGuildMainPanel* panel = nullptr;
    int closes = 0;
};

TEST_F(ForcefightGuildMainPanelTest, GuildDrawnWithMarkupShownAsWrittenAndTheDefaultNotice) {
    auto& guild = *GuildDataSet::curGuild;
    guild.name = "Red<color=red>";
    guild.level = 7;
    guild.legion = "Meca";
    guild.notice = "";
    GuildDataSet::curPlayerGuild->attendance_reward = false;
    panel->Build();
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(obj.get(), "DeptInfo/FrameLevel/Text"), "Lv.7");
    // The drawn name must differ from the raw one, since its tag was broken up, yet still begin
    // with "Red<": the bracket is shown to the player and not swallowed as markup. The notice is
    // checked in the same way below.
    EXPECT_NE(textOf(obj.get(), "DeptInfo/text_name"), "Red<color=red>");
    EXPECT_EQ(textOf(obj.get(), "DeptInfo/text_name").rfind("Red<", 0), 0u);
    EXPECT_EQ(textOf(obj.get(), "Notice/frame/Text"), "Please enter a notice.");
    EXPECT_TRUE(isShown(obj.get(), "DeptInfo/DeptEmblem/Icon_mecha"));
    EXPECT_FALSE(isShown(obj.get(), "DeptInfo/DeptEmblem/Icon_magi"));
    EXPECT_EQ(count("guild/GuildAttendance"), 0u);

    guild.legion = "Magi";
    guild.notice = "War at <b>nine</b>";
    // No Build here: the key alone has to redraw the emblem and the notice.
    Updater::runCallback(Key::guild_info_update);
    EXPECT_NE(textOf(obj.get(), "Notice/frame/Text"), "War at <b>nine</b>");
    EXPECT_EQ(textOf(obj.get(), "Notice/frame/Text").rfind("War at <", 0), 0u);
    EXPECT_TRUE(isShown(obj.get(), "DeptInfo/DeptEmblem/Icon_magi"));
}

// Nothing is pressed: Build itself sends the check-in when attendance_reward is set. The first
// test clears the flag and expects no such request.
TEST_F(ForcefightGuildMainPanelTest, CheckInSentWhileTheFlagIsSet) {
    GuildDataSet::curPlayerGuild->attendance_reward = true;
    panel->Build();
    ASSERT_TRUE(settle());
    EXPECT_EQ(count("guild/GuildAttendance"), 1u);
}

TEST_F(ForcefightGuildMainPanelTest, ExitRunsTheCloseCallback) {
    ASSERT_TRUE(press(obj.get(), "Btn_icon/Btn_Exit"));
    EXPECT_EQ(closes, 1);
}

TEST_F(ForcefightGuildMainPanelTest, ChinaEditionHidesTheAllGuildTab) {
    // China comes first, so the second pass also proves that a rebuild brings the hidden tab back.
    for (bool china : {true, false}) {
        Setting::isChina = china;
        panel->Build();
        ASSERT_TRUE(settle());
        EXPECT_EQ(isShown(obj.get(), "Chat/Tab/Tab_AllChat"), !china);
    }
}

TEST_F(ForcefightGuildMainPanelTest, AllGuildTabRefusedWithoutTheWarInformation) {
    WarDataSet::warInfo.reset();
    panel->Build();
    ASSERT_TRUE(settle());
    // Build has already asked for the chat list, so the count is taken after it. The refused tab
    // must add nothing and leave tab 1 current.
    const size_t lists = count("chat/ChatList");
    ASSERT_TRUE(press(obj.get(), "Chat/Tab/Tab_AllChat"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(testing_support::toastTexts().back(), "All-guild chat is open only in the tournament season.");
    EXPECT_EQ(panel->chatView.curChatTab, 1);
    EXPECT_EQ(count("chat/ChatList"), lists);
}

TEST_F(ForcefightGuildMainPanelTest, NoticeEditRefusedForGradeOneAndSentForOthers) {
    GuildDataSet::curPlayerGuild->grade = 1;
    ASSERT_TRUE(press(obj.get(), "Notice/frame"));
    // The press itself succeeds even for grade 1; the refusal shows in the popup. It may never
    // have been created, or exist but be hidden, and both count as refused.
    auto* popup = UIManager::getUI(UIType::input_text);
    EXPECT_TRUE(!popup || !popup->gameObject()->activeInHierarchy());

    GuildDataSet::curPlayerGuild->grade = 3;
    ASSERT_TRUE(press(obj.get(), "Notice/frame"));
    ASSERT_TRUE(settle());
    popup = UIManager::getUI(UIType::input_text);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->gameObject()->activeInHierarchy());

    panel->Build();
    ASSERT_TRUE(settle());
    const size_t polls = count("chat/ChatList");
    // Hands the text straight to the handler instead of typing it into the popup. The poll count
    // is read just before, so Build's own list request is not taken for the one that follows the
    // notice.
    panel->onNoticeStrBack("Meet at nine");
    ASSERT_TRUE(settle());
    ASSERT_EQ(count("guild/GuildModNotice"), 1u);
    EXPECT_EQ(server.lastFields("guild/GuildModNotice"),
              (server::Fields{{"notice", "Meet at nine"}}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(count("chat/ChatList"), polls + 1);  // the current tab asked at once
}

TEST_F(ForcefightGuildMainPanelTest, PollsEverySixSecondsOnlyOnceLoggedInUntilGuildBreak) {
    // The failed first list request keeps isChatLogin false. The 7 s that follow are longer than
    // the polling period, so a poll that ignored the log-in would show, and the refresh counter
    // must not have moved either.
    server.setStatus("chat/ChatList", 500);
    panel->Build();
    ASSERT_TRUE(settle());
    EXPECT_EQ(count("chat/ChatList"), 1u);
    EXPECT_FALSE(panel->chatView.isChatLogin);
    wait(7);
    EXPECT_EQ(count("chat/ChatList"), 1u);  // not logged in: no polling
    EXPECT_EQ(panel->chatView.chkCountChatRefresh, 0);

    server.clearReply("chat/ChatList");
    // The second ticks keep their phase across the log-in: set half-way here (the failed first poll left
    // it wherever its reply took), the sixth falls 5.5 s after it.
    panel->curChkTime = 0.5f;
    panel->Build();
    ASSERT_TRUE(settleStill());
    EXPECT_EQ(count("chat/ChatList"), 2u);
    EXPECT_TRUE(panel->chatView.isChatLogin);
    // Sums with the extra 0.05 s of each wait: about 4.9 s after the log-in, before the sixth tick
    // at 5.5; then 6.15, past it; then 12.2, past the next poll at 11.5 but short of the one at
    // 17.5.
    wait(4.85);
    EXPECT_EQ(count("chat/ChatList"), 2u);
    wait(1.2);
    EXPECT_EQ(count("chat/ChatList"), 3u);
    wait(6.0);
    EXPECT_EQ(count("chat/ChatList"), 4u);

    Updater::runCallback(Key::guild_break);
    wait(7);
    EXPECT_EQ(count("chat/ChatList"), 4u);
}

TEST_F(ForcefightGuildMainPanelTest, SendBlockRunsOnlyInTheAllGuildTab) {
    // The block is set by hand, so no message has to be sent. In tab 1 its clock stands still: 9 s
    // would have ended it otherwise. In tab 2 it still holds after 7.5 s and is gone by 8.1 s, so
    // time spent in the other tab was not counted.
    auto& chat = panel->chatView;
    chat.isBlockChatSend = true;
    chat.chatSendBlockChk = 0;
    chat.curChatTab = 1;
    runSeconds(9);
    EXPECT_TRUE(chat.isBlockChatSend);
    chat.curChatTab = 2;
    runSeconds(7.5);
    EXPECT_TRUE(chat.isBlockChatSend);
    runSeconds(0.6);
    EXPECT_FALSE(chat.isBlockChatSend);
}

}  // namespace
}  // namespace game
