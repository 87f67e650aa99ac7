// The member's guild panel on the guild tab over the local server: the information area and the buttons
// by grade, the join-request badge, the notice edit, the research cooldown, the periodic refresh, the
// China edition and the refused war entry.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Form.h"
#include "GameServer.h"
#include "core/config/Setting.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "guild/DeptUI.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guild/GuildMainPanel.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/ui/Button.h"
#include "platform/ui/Find.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "raid/GuildbossDataSet.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/assets/PrefabManager.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Parses with exceptions switched off, so a missing or malformed file gives a discarded value
// instead of throwing here. For the two model tables that value goes to initModel, whose result
// the callers assert.
json mainPanelServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The whole-second time the clock is held at. Being a whole number it converts to int64_t without
// loss, so the cooldown cases can subtract seconds from it and expect exact countdowns.
constexpr double kMainPanelNow = 1'800'000'000;

class GuildMainPanelTest : public testing_support::ScreenTest {
  protected:
    // Order matters: the frame step and clock are fixed before screens open, the locale rows and
    // guild table are in place before guild data is asked for, and the guild request is settled
    // last because the tests write straight into the records it fills.
    void SetUp() override {
        platform::FrameLoop::setFixedStep(1.0 / 60);
        platform::Clock::setFixed(kMainPanelNow);
        // A fatal failure inside a helper returns only from that helper, so the wrapper is what
        // stops SetUp when the screens do not open.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        SimpleRoutine::init(&host);
        // Each row is a key, a double bar and the shown text. Tests compare against these short
        // texts, so changing one here means changing the expectations that quote it.
        Locale::localeDataProc(std::string(
            "TEXT_DEFAULT_GUILD_NOTICE||Write a notice\nSTAGE_CHANGING_TRY_LATER||Changing\n"
            "NOT_AVAILABLE_FORCEFIGHT||War closed\n"));
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(mainPanelServerFile("model/tables/guild.json"))));
        PlayerDataSet::setPlayer(
            platform::json::Value(mainPanelServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        // The flag that lets the player switch contents. With it false the war button answers with
        // the "Changing" toast and sends no request.
        GameMain::isRun = true;
        Setting::isChina = false;
        // The material name is static and outlives a test, so the old value is kept for TearDown.
        // The name set here is the one the greyed research button is compared with.
        savedGray = PrefabManager::grayscaleMatetial;
        PrefabManager::grayscaleMatetial = "UI_Grayscale";
        // Fills the guild records from the local server. Without a finished reply curPlayerGuild
        // would be null and the line that clears attendance_reward would dereference it.
        GuildLogic::reqGuildInfo(nullptr);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(GuildDataSet::curPlayerGuild);
        // Today's attendance is taken: its reply would replace the member record.
        GuildDataSet::curPlayerGuild->attendance_reward = false;
    }
    // Puts back the static switches, the material name and the real clock, since they are shared
    // by whatever test runs next in the process.
    void TearDown() override {
        PrefabManager::grayscaleMatetial = savedGray;
        Setting::isChina = false;
        GameMain::isRun = false;
        platform::Clock::reset();
    }

    // Loads the guild tab, runs a frame, then answers the requests it made before checking that it
    // is shown. Records must be set up before the call when a test is about what the panel reads
    // at opening. A failed assert leaves only this helper, not the calling test.
    void open() {
        UIManager::load(Type::guild_main);
        platform::FrameLoop::runFrames(1);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guild_main));
        canvas->updateTree(0);  // starts the components shown, so that the next steps reach them
    }
    // Unloads the tab, so a later open() goes through showing the panel again with whatever
    // records or replies the test has changed in between.
    void close() {
        UIManager::unload(Type::guild_main, false);
        ASSERT_TRUE(settle());
    }
    // Frames of whole seconds, each second's requests answered before the next. The test canvas is in
    // no scene: its active tree's frame step is run here.
    void runSeconds(int n) {
        // Four steps of 0.25 add up to exactly one second in binary, so a second is never missed
        // through rounding. The fixed clock does not move here: countdowns change only when a test
        // calls Clock::advance.
        for (int i = 0; i < n; ++i) {
            for (int f = 0; f < 4; ++f) {
                platform::FrameLoop::runFrames(1);
                canvas->updateTree(0.25);
            }
            ASSERT_TRUE(settle());
        }
    }
    // Two seconds of frames at the fixed step: long enough for a screen fade.
    void fadeThrough() {
        // The frame loop and the canvas both get 120 steps of 1/60 s, so a fade driven by either
        // one has two seconds to finish before the last requests are settled.
        for (int f = 0; f < 120; ++f) {
            platform::FrameLoop::runFrames(1);
            canvas->updateTree(1.0 / 60);
        }
        ASSERT_TRUE(settle());
    }
    // Looked up on each call rather than kept, so a test that closes and reopens the tab does not
    // hold on to the earlier view.
    static platform::GameObject* view() { return screenView(Type::guild_main); }
    static std::string at(const std::string& path) { return "DeptMain/" + path; }
    // Null when the guild tab is not there. Tests dereference the result directly, so they call
    // open() first.
    static GuildMainPanel* panel() {
        auto* tab = testing_support::screenAs<DeptUI>(Type::guild_main);
        return tab ? tab->panelMain : nullptr;
    }
    // Counts requests since the server's record was last cleared. Tests that care only about one
    // step either clear the record or take the count beforehand and compare the difference.
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }

    std::string savedGray;
};

// Runs one opening per grade: grades 2 and 3 get the settings button and ask for the join requests
// once, grade 1 gets neither. The guild texts and the war button are the same for all three.
TEST_F(GuildMainPanelTest, TheInformationAreaShowsTheGuildAndTheButtonsFollowTheGrade) {
    const struct {
        const char* name;
        int grade;
        bool setting;
        size_t reqLists;
    } cases[] = {
        {"master", 3, true, 1},
        {"deputy", 2, true, 1},
        {"member", 1, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row expects its own count of list requests, so those of SetUp and of the previous
        // row must not be included.
        server.clearReceived();
        GuildDataSet::curPlayerGuild->grade = c.grade;
        open();
        EXPECT_EQ(textOf(view(), at("DeptInfo/text_name")), "Night Owls");
        EXPECT_EQ(textOf(view(), at("DeptInfo/FrameLevel/Text")), "Lv.2");
        EXPECT_EQ(textOf(view(), at("Notice/frame/Text")), "Research every day");
        EXPECT_TRUE(isShown(view(), at("DeptInfo/DeptEmblem/Icon_magi")));
        EXPECT_FALSE(isShown(view(), at("DeptInfo/DeptEmblem/Icon_mecha")));
        EXPECT_EQ(isShown(view(), at("Btn_icon/Btn_DeptSetting")), c.setting);
        EXPECT_EQ(sent("guild/GuildReqList"), c.reqLists);
        // The sample guild has three waiting requests.
        if (c.reqLists) {
            EXPECT_TRUE(isShown(view(), at("Btn_icon/Btn_DeptSetting/icon_new")));
        }
        EXPECT_TRUE(isShown(view(), at("Btn_icon/Btn_ForceFight")));
        close();
    }
}

// The order of the steps carries the meaning: the sample list turns the badge on, an empty list
// turns it off, and the failure comes while it is off, so staying off shows the last good state.
// Dropping the canned reply brings the sample list and the badge back.
TEST_F(GuildMainPanelTest, TheBadgeFollowsTheLastJoinRequestListAndAFailedOneKeepsIt) {
    open();
    EXPECT_TRUE(isShown(view(), at("Btn_icon/Btn_DeptSetting/icon_new")));
    close();
    server.setReply("guild/GuildReqList", {{"guild_req_list_response", {{"guild_req_list", json::array()}}}});
    open();
    EXPECT_FALSE(isShown(view(), at("Btn_icon/Btn_DeptSetting/icon_new"))) << "no request waits";
    close();
    server.setStatus("guild/GuildReqList", 500, R"({"message":"boom"})");
    open();
    EXPECT_FALSE(isShown(view(), at("Btn_icon/Btn_DeptSetting/icon_new"))) << "a failure keeps the badge";
    close();
    server.clearReply("guild/GuildReqList");
    open();
    EXPECT_TRUE(isShown(view(), at("Btn_icon/Btn_DeptSetting/icon_new")));
}

// Rows change the record in place while the panel is open. Only the exact legion "Meca" gives the
// mecha emblem; "Sky" falls to the magi one. An empty notice is replaced by the locale's prompt.
TEST_F(GuildMainPanelTest, LegionNoticeAndNameFollowTheGuildRecordAndShowMarkupAsWritten) {
    open();
    const struct {
        const char* name;
        const char* legion;
        const char* notice;
        bool meca;
        const char* noticeShown;
    } cases[] = {
        {"Meca", "Meca", "Bring tea", true, "Bring tea"},
        {"Magi", "Magi", "", false, "Write a notice"},
        {"an unknown legion", "Sky", "<color=red>hi</color>", false, "<color=red>hi</color>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuildDataSet::curGuild->legion = c.legion;
        GuildDataSet::curGuild->notice = c.notice;
        GuildDataSet::curGuild->name = "<b>Owls</b>";
        // Writing to the record does not redraw anything by itself; this callback makes the open
        // panel read it again, with no request to the server.
        Updater::runCallback(Updater::CallbackKey::guild_info_update);
        EXPECT_EQ(isShown(view(), at("DeptInfo/DeptEmblem/Icon_mecha")), c.meca);
        EXPECT_EQ(isShown(view(), at("DeptInfo/DeptEmblem/Icon_magi")), !c.meca);
        EXPECT_EQ(textOf(view(), at("Notice/frame/Text")), c.noticeShown);
        EXPECT_EQ(textOf(view(), at("DeptInfo/text_name")), "<b>Owls</b>");
        // Names and notices are written by players, so rich text has to be off: tags then appear
        // as typed characters instead of changing the look of the panel.
        EXPECT_FALSE(
            testing_support::elementOf<platform::ui::Text>(view(), at("Notice/frame/Text")).richText);
        EXPECT_FALSE(
            testing_support::elementOf<platform::ui::Text>(view(), at("DeptInfo/text_name")).richText);
    }
}

// The same press is made with two grades. Grade 1 gets no input screen and no click; grade 2 gets
// both, and the typed notice reaches the server and then the panel.
TEST_F(GuildMainPanelTest, ANoticeEditIsRefusedSilentlyForAMemberAndSentForADeputy) {
    SoundControl::init(nullptr);
    // The click clip has to be registered for the deputy's press to be recorded as one play, which
    // is what gives the member's count of zero its meaning.
    ResourceManager::addTitleSound("btn_normal",
                                   std::make_shared<platform::AudioClip>(platform::AudioClip{"btn_normal", 0.1}));
    auto clicks = [] { return platform::AudioRecorder::plays("EffectSound").size(); };

    GuildDataSet::curPlayerGuild->grade = 1;
    open();
    // Cleared after opening, so that only sounds caused by the press are counted.
    platform::AudioRecorder::clear();
    ASSERT_TRUE(press(view(), at("Notice/frame")));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::input_text));
    EXPECT_EQ(clicks(), 0u) << "no sound for a member";
    close();

    GuildDataSet::curPlayerGuild->grade = 2;
    open();
    platform::AudioRecorder::clear();
    ASSERT_TRUE(press(view(), at("Notice/frame")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(clicks(), 1u);
    ASSERT_TRUE(screenShown(Type::input_text));
    auto* input = screenView(Type::input_text);
    EXPECT_EQ(textOf(input, "PopUp/Panel/Input/InputField/Text_guide"), "Write a notice");
    EXPECT_EQ(
        testing_support::elementOf<platform::ui::InputField>(input, "PopUp/Panel/Input").characterLimit(),
        100);
    ASSERT_TRUE(testing_support::typeInto(input, "PopUp/Panel/Input", "Raid at <b>nine</b>"));
    // Taken just before confirming, because the chat also polls on its own and earlier polls must
    // not count towards the extra one expected.
    const size_t polls = sent("chat/ChatList");
    ASSERT_TRUE(press(input, "PopUp/Panel/btn/btn_yes"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("guild/GuildModNotice"), 1u);
    EXPECT_EQ(sent("chat/ChatList"), polls + 1) << "the notice's system line is asked for at once";
    // The tags travel unchanged: nothing is stripped or escaped between the input field and the
    // request.
    EXPECT_EQ(server::field(server.lastFields("guild/GuildModNotice"), "notice"), std::optional<std::string>("Raid at <b>nine</b>"));
    EXPECT_EQ(textOf(view(), at("Notice/frame/Text")), "Raid at <b>nine</b>");
}

// The time left is the start plus 3600 minus now. Started 600 seconds ago leaves 3000, shown as
// 00:50:00; 3599 leaves one second; 3600 leaves none, so the text empties and the button opens. A
// start of 0 means never started. The count does not lock the button: 20/20 stays enabled, and
// 25/20 is shown uncapped.
TEST_F(GuildMainPanelTest, TheResearchButtonIsGreyUntilTheCooldownAfterTheLastStartHasPassed) {
    GuildDataSet::guild_info_model->research_cooltime = 3600;
    const int64_t now = static_cast<int64_t>(kMainPanelNow);
    const struct {
        const char* name;
        int64_t createAt;
        int count;
        bool enabled;
        const char* time;
    } cases[] = {
        {"never started", 0, 0, true, ""},
        {"started 10 minutes ago", now - 600, 4, false, "00:50:00"},
        {"started 59 minutes 59 seconds ago", now - 3599, 25, false, "00:00:01"},
        {"the cooldown has passed", now - 3600, 20, true, ""},
    };
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GuildDataSet::curPlayerGuild->research_create_at = c.createAt;
        GuildDataSet::curPlayerGuild->research_count = c.count;
        // The records change while the panel is open, so one second of frames is run to let its
        // tick redraw the button.
        runSeconds(1);
        EXPECT_EQ(textOf(view(), at("Btn_icon/Btn_Research/text_amount")), std::to_string(c.count) + "/20");
        EXPECT_EQ(textOf(view(), at("Btn_icon/Btn_Research/text_time")), c.time);
        EXPECT_EQ(isShown(view(), at("Btn_icon/Btn_Research/img_diamond2")), c.enabled);
        EXPECT_EQ(panel()->researchButton()->interactable, c.enabled);
        EXPECT_EQ(
            testing_support::elementOf<platform::ui::Image>(view(), at("Btn_icon/Btn_Research")).material,
            c.enabled ? "" : "UI_Grayscale");
    }
    // The countdown runs on the clock.
    GuildDataSet::curPlayerGuild->research_create_at = now - 600;
    runSeconds(1);
    // 600 + 61 seconds have now passed, which leaves 2939, or 48 minutes 59 seconds.
    platform::Clock::advance(61);
    runSeconds(1);
    EXPECT_EQ(textOf(view(), at("Btn_icon/Btn_Research/text_time")), "00:48:59");
    // 3661 seconds have passed, beyond the cooldown of 3600, so the button can be pressed below.
    platform::Clock::advance(3000);
    runSeconds(1);
    EXPECT_TRUE(panel()->researchButton()->interactable);
    const size_t polls = sent("chat/ChatList");
    ASSERT_TRUE(press(view(), at("Btn_icon/Btn_Research")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guild/GuildStartResearch"), 1u);
    EXPECT_EQ(sent("chat/ChatList"), polls + 1) << "the new research line is asked for at once";
}

// A period of 0 from the server is taken as 10 seconds, which keeps the panel from asking on every
// tick. Requests are therefore expected at seconds 10, 20 and 30 after opening.
TEST_F(GuildMainPanelTest, WithARefreshPeriodOfZeroTheInformationIsAskedEveryTenSeconds) {
    json reply = {{"guild_info_response",
                   {{"player_guild", {{"guild_id", 77}, {"grade", 3}, {"player_id", 1001}}},
                    {"guild",
                     {{"id", 77}, {"name", "Quiet Reef"}, {"level", 4}, {"legion", "Meca"}, {"emblem", 2},
                      {"notice", "Tea at five"}}},
                    {"add_info_refresh_time", 0}}}};
    server.setReply("guild/GuildInfo", reply);
    GuildLogic::reqGuildInfo(nullptr);
    ASSERT_TRUE(settle());
    ASSERT_EQ(GuildDataSet::getRefreshInfo(), 10);
    open();
    // Written without the update callback, so the label keeps the name drawn at opening until the
    // refresh at the tenth second brings a new record.
    GuildDataSet::curGuild->name = "stale";
    server.clearReceived();
    runSeconds(9);
    EXPECT_EQ(sent("guild/GuildInfo"), 0u);
    EXPECT_EQ(textOf(view(), at("DeptInfo/text_name")), "Quiet Reef") << "set from the record at open";
    runSeconds(1);
    EXPECT_EQ(sent("guild/GuildInfo"), 1u);
    EXPECT_EQ(textOf(view(), at("DeptInfo/text_name")), "Quiet Reef");
    EXPECT_TRUE(isShown(view(), at("DeptInfo/DeptEmblem/Icon_mecha")));
    runSeconds(20);
    EXPECT_EQ(sent("guild/GuildInfo"), 3u);

    // Hidden by another screen on its layer, the counters stand still.
    close();
    // Fifteen seconds is longer than the period of ten, so a counter still running would have sent
    // a fourth request.
    runSeconds(15);
    EXPECT_EQ(sent("guild/GuildInfo"), 3u);
}

// The one-second tick that drives the chat poll and the information refresh counts each whole second on
// its frame: frame 60 at 1/60 s, frame 30 at 1/30 s, with no frame lost over a run of seconds.
TEST_F(GuildMainPanelTest, TheOneSecondTickFallsOnTheFrameOfEachWholeSecond) {
    open();
    // Neither 1/60 nor 1/30 is exact in binary, so a plain sum can land just short of a whole
    // second and push the tick to the next frame. Five seconds in a row also show any drift that
    // builds up.
    for (const int fps : {60, 30}) {
        SCOPED_TRACE(fps);
        // Both counters start from zero for each rate, so time or ticks left over from opening or
        // from the previous rate do not shift the expected frame.
        panel()->curChkTime = 0;
        panel()->chatView.chkCountChatRefresh = 0;
        for (int second = 1; second <= 5; ++second) {
            // Runs all frames of the second but the last; the count must still be the previous
            // second's, and the single step after it must raise it.
            for (int f = 1; f < fps; ++f) canvas->updateTree(1.0 / fps);
            EXPECT_EQ(panel()->chatView.chkCountChatRefresh, second - 1) << "one frame before second " << second;
            canvas->updateTree(1.0 / fps);
            EXPECT_EQ(panel()->chatView.chkCountChatRefresh, second) << "on the frame of second " << second;
        }
        ASSERT_TRUE(settle());
    }
}

// The edition is switched while the tab is closed and checked on the next opening. Going back to
// false must show both the war button and the all-chat tab again, so hiding them is not permanent.
TEST_F(GuildMainPanelTest, TheChinaEditionHidesTheWarButtonAtEveryBuild) {
    Setting::isChina = true;
    open();
    EXPECT_FALSE(isShown(view(), at("Btn_icon/Btn_ForceFight")));
    EXPECT_FALSE(isShown(view(), at("Chat/Tab/Tab_AllChat")));
    close();
    Setting::isChina = false;
    open();
    EXPECT_TRUE(isShown(view(), at("Btn_icon/Btn_ForceFight")));
    EXPECT_TRUE(isShown(view(), at("Chat/Tab/Tab_AllChat")));
}

// Two refusals with different causes: a stopped scene is turned away locally with no request,
// while a closed war is known only from the server's reply. Neither starts the fade, and the
// second must leave isRun true.
TEST_F(GuildMainPanelTest, TheWarEntryIsRefusedWhileTheSceneIsStoppedAndOtherwiseClosed) {
    open();
    GameMain::isRun = false;
    ASSERT_TRUE(press(view(), at("Btn_icon/Btn_ForceFight")));
    ASSERT_TRUE(settle());
    // Compares the whole list, so this also shows that nothing else was announced before the
    // press.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Changing"}));
    EXPECT_FALSE(GameMain::isRun);

    EXPECT_EQ(sent("war/WarInfo"), 0u) << "nothing asked";

    GameMain::isRun = true;
    server.setReply("war/WarInfo", {{"war_info_response", {{"war_available", false}}}});
    ASSERT_TRUE(press(view(), at("Btn_icon/Btn_ForceFight")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("war/WarInfo"), 1u);
    EXPECT_EQ(toasts().back(), "War closed");
    EXPECT_TRUE(GameMain::isRun) << "content switches stay allowed";
    EXPECT_FALSE(screenShown(Type::fadeinout));
}

// The war button must not leave content switching blocked when its request fails, whether by an
// error status or by no answer at all. Each fault has to log the error, alert once and leave isRun
// true.
TEST_F(GuildMainPanelTest, AFailedWarInformationRequestLetsContentsSwitchAgain) {
    // A game scene object that is never started: the battlefield guard every battle content passes.
    auto holder = platform::GameObject::create("GameMain");
    GameMain::instance = holder->addComponent<GameMain>();
    platform::LogCapture logs;
    open();
    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // server is passed in.
        void (*set)(testing_support::TestServer&);
    } faults[] = {
        {"500", [](testing_support::TestServer& s) { s.setStatus("war/WarInfo", 500); }},
        {"no reply", [](testing_support::TestServer& s) { s.setDrop("war/WarInfo"); }},
    };
    // Runs across both faults, since the server's record is not cleared between them: one request
    // after the first, two after the second.
    size_t asked = 0;
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        f.set(server);
        logs.clear();
        // Alerts add up over the test, so they are emptied to expect exactly one per fault.
        alerts.clear();
        ASSERT_TRUE(GameMain::isRun);
        ASSERT_TRUE(press(view(), at("Btn_icon/Btn_ForceFight")));
        ASSERT_TRUE(settle());
        EXPECT_EQ(sent("war/WarInfo"), ++asked);
        EXPECT_TRUE(GameMain::isRun) << "content switches are allowed again";
        EXPECT_TRUE(logs.contains("comm enter error code2"));
        EXPECT_EQ(alerts.size(), 1u) << "the central handling still tells the player";
        EXPECT_FALSE(screenShown(Type::fadeinout));

        // Another content takes the battlefield, and gives it back at its end.
        EXPECT_TRUE(GameMain::instance->beginContentSwitch());
        for (const auto& t : toasts()) EXPECT_NE(t, "Changing");
        GameMain::isRun = true;
    }
}

TEST_F(GuildMainPanelTest, TheRaidButtonAsksTheRaidPageAndFadesFromTheGuildTabIntoTheRaidLobby) {
    // The raid's own table is not part of SetUp, so it is loaded here before the button can lead
    // to the raid lobby.
    ASSERT_TRUE(GuildbossDataSet::initModel(platform::json::Value(mainPanelServerFile("model/tables/guildboss.json"))));
    open();
    ASSERT_TRUE(press(view(), at("Btn_icon/Btn_Raid")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guildboss/GuildbossPage"), 1u);
    // The reply alone does not finish the change of screen; the fade needs frames to run before
    // the lobby is shown and the guild tab is gone.
    fadeThrough();
    EXPECT_TRUE(screenShown(Type::guild_raid_main));
    EXPECT_FALSE(screenShown(Type::guild_main)) << "the guild tab is left";

    // A refused page opens nothing.
    UIManager::unload(Type::guild_raid_main, false);
    ASSERT_TRUE(settle());
    open();
    server.setStatus("guildboss/GuildbossPage", 403, "");
    ASSERT_TRUE(press(view(), at("Btn_icon/Btn_Raid")));
    ASSERT_TRUE(settle());
    // The same two seconds are run after the refusal, so a lobby that opened late would still be
    // noticed.
    fadeThrough();
    EXPECT_EQ(sent("guildboss/GuildbossPage"), 2u);
    EXPECT_FALSE(screenShown(Type::guild_raid_main));
    EXPECT_TRUE(screenShown(Type::guild_main));
}

// SetUp switches the reward off, so this test sets the flag itself before each opening. The record
// of requests is not cleared, and the first opening sends none, so the single request comes from
// the second.
TEST_F(GuildMainPanelTest, TheAttendanceIsSentWhileTodaysRewardIsOpen) {
    GuildDataSet::curPlayerGuild->attendance_reward = false;
    open();
    EXPECT_EQ(sent("guild/GuildAttendance"), 0u);
    close();
    GuildDataSet::curPlayerGuild->attendance_reward = true;
    open();
    EXPECT_EQ(sent("guild/GuildAttendance"), 1u);
}

// The quest is started with no guild so that its count begins at 0; the guild record is then put
// back and only opening the panel may raise the count. A second opening must leave it at 1.
TEST_F(GuildMainPanelTest, ShowingThePanelSetsTheGuildJoinGuideQuestToOne) {
    auto story = json::parse(*server::readFile(server.server().dataDir() + "/model/tables/story.json"));
    // Adds the quest to each set that has a guide quest list, so the test does not depend on which
    // set is chosen. The goal of 3 is above the expected 1, leaving room for a wrongly added 2 to
    // show.
    for (auto& [key, set] : story.items())
        if (set.contains("guide_quest_model_list"))
            set["guide_quest_model_list"].push_back(
                {{"id", 99}, {"condition", "guild_join"}, {"sub_condition", ""}, {"value", 3}, {"reward", "DIA_50"}});
    ASSERT_TRUE(StoryDataSet::initModel(story));
    // Keeps the member record while the global one is null, so the very same record can be
    // restored before the panel opens.
    const auto own = GuildDataSet::curPlayerGuild;
    GuildDataSet::curPlayerGuild = nullptr;  // the quest starts outside a guild
    GuildDataSet::login_in_guild = 0;
    StoryDataSet::setGuideQuestInfo(99);
    ASSERT_TRUE(StoryDataSet::curGuideQuest);
    ASSERT_EQ(StoryDataSet::curGuideQuestCount(), 0);
    GuildDataSet::curPlayerGuild = own;
    open();
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 1);
    close();
    open();
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 1) << "set, not added";
}

}  // namespace
}  // namespace game
