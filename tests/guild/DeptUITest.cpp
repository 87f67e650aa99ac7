// The guild tab's container over the local server: which panel shows, the switches on founding, joining
// and leaving, the rejoin-lock notice with its check, and back and close restoring the base bar.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "guild/DeptUI.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guild/GuildMainPanel.h"
#include "platform/Clock.h"
#include "player/PlayerDataSet.h"
#include "player/ResourceBarUI.h"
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
using Key = Updater::CallbackKey;
using testing_support::isShown;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Parsing runs with exceptions off: a path that can't be opened gives empty text, and empty or
// malformed text gives a discarded value instead of a throw, so a bad table surfaces at the ASSERT
// on initModel in SetUp.
json deptServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The fixed clock in seconds. Exit times in the rejoin test are offsets from it, so the countdown
// texts come out the same on every run.
constexpr double kDeptNow = 1'800'000'000;

// Each test starts from a guild member's state loaded by SetUp, changes the static GuildDataSet
// records directly, and then opens the tab or runs an Updater callback to see which panel results.
class DeptUITest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        platform::FrameLoop::setFixedStep(1.0 / 60);
        platform::Clock::setFixed(kDeptNow);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        SimpleRoutine::init(&host);
        // One "key||text" entry per line, holding just the three texts the tests read. {0} is the
        // place the remaining time or the guild's name is written into.
        Locale::localeDataProc(std::string("DIALOG_GUILD_BANNED||Locked {0} left\n"
                                           "DIALOG_REGIST_GUILD||Welcome to {0}\n"
                                           "DIALOG_SIMPLE_CREATE_GUILD||Founded\n"));
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(deptServerFile("model/tables/guild.json"))));
        PlayerDataSet::setPlayer(
            platform::json::Value(deptServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        // The reply fills curPlayerGuild and curGuild. The tests write through both without
        // checking them, so SetUp stops here if either is still null after settling.
        GuildLogic::reqGuildInfo(nullptr);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(GuildDataSet::curPlayerGuild && GuildDataSet::curGuild);
    }
    // The fixed time is global to the process, so it is given back or it would hold in the next
    // test too.
    void TearDown() override { platform::Clock::reset(); }

    // A failed ASSERT in here leaves only this helper; the calling test goes on and fails at its
    // own checks.
    void open() {
        UIManager::load(Type::guild_main);
        platform::FrameLoop::runFrames(1);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guild_main));
    }
    void close() {
        UIManager::unload(Type::guild_main, false);
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* view() { return screenView(Type::guild_main); }
    static DeptUI* tab() { return testing_support::screenAs<DeptUI>(Type::guild_main); }
    // "main", "list" or "-" by the panel shown.
    static std::string panelShown() {
        // "both" is a value no test expects, so two panels shown at once fail the comparison
        // instead of passing as one of them.
        const bool main = isShown(view(), "DeptMain"), list = isShown(view(), "DeptList");
        return main && list ? "both" : main ? "main" : list ? "list" : "-";
    }
    // An empty string stands for no alert, so comparing with "" checks that the notice is closed.
    static std::string alertShown() {
        return screenShown(Type::alert) ? textOf(screenView(Type::alert), "PopUp/Text") : "";
    }
    // Counts since the last clearReceived, which is why the loops clear before each opening.
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
};

TEST_F(DeptUITest, TheMemberPanelShowsForAGuildAndTheListPanelOtherwise) {
    const struct {
        const char* name;
        bool record;
        int guildId;
        const char* shown;
        size_t recommends;
    } cases[] = {
        {"a member of a guild", true, 7, "main", 0},
        {"no membership record", false, 0, "list", 1},
        {"a record without a guild", true, 0, "list", 1},
        {"a guild id below zero", true, -1, "list", 1},
    };
    // Keeps the record at hand while curPlayerGuild is null in the second case, so its guild_id
    // can still be set and the next case can put it back.
    const auto own = GuildDataSet::curPlayerGuild;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearReceived();
        GuildDataSet::curPlayerGuild = c.record ? own : nullptr;
        own->guild_id = c.guildId;
        open();
        EXPECT_EQ(panelShown(), c.shown);
        // The recommended guilds are asked for once when the list panel shows and not at all for a
        // member.
        EXPECT_EQ(sent("guild/GuildRecommendList"), c.recommends);
        EXPECT_EQ(alertShown(), "") << "no lock, no notice";
        EXPECT_EQ(sent("guild/GuildCheckExile"), 0u);
        close();
    }
}

TEST_F(DeptUITest, FoundingJoiningAndLeavingSwitchThePanels) {
    const auto own = GuildDataSet::curPlayerGuild;
    const auto guild = GuildDataSet::curGuild;
    own->guild_id = 0;
    open();
    ASSERT_EQ(panelShown(), "list");

    // Founding shows its toast even when the switch finds no guild yet.
    Updater::runCallback(Key::create_guild_success);
    EXPECT_EQ(panelShown(), "list");
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Founded"}));
    // The switch reads the record when the callback runs, so the id is set first; the same
    // callback with id 0 left the list panel up.
    own->guild_id = 7;
    Updater::runCallback(Key::create_guild_success);
    EXPECT_EQ(panelShown(), "main");

    // Joining welcomes with the guild's name as written, only with a current guild.
    guild->name = "<b>Owls</b>";
    Updater::runCallback(Key::guild_join_success);
    EXPECT_EQ(panelShown(), "main");
    // A zero-width space (the bytes E2 80 8B) follows each "<", so the name's tags are no longer
    // read as markup. The literal is split before "b" because a hex escape takes in every hex
    // digit that follows it; the "/" of the second one ends the escape by itself.
    EXPECT_EQ(alertShown(), "Welcome to <\xE2\x80\x8B" "b>Owls<\xE2\x80\x8B/b>");
    // The alert is taken down first, or the next check would read the text of this one.
    UIManager::unload(Type::alert);
    GuildDataSet::curGuild = nullptr;
    Updater::runCallback(Key::guild_join_success);
    EXPECT_EQ(alertShown(), "");

    own->guild_id = 0;
    Updater::runCallback(Key::guild_break);
    EXPECT_EQ(panelShown(), "list");

    // A closed tab follows nothing.
    close();
    own->guild_id = 7;
    // Runs while the tab is closed and must reach no handler. The opening after it reads the
    // record afresh and finds guild 7.
    Updater::runCallback(Key::guild_break);
    open();
    EXPECT_EQ(panelShown(), "main");
}

TEST_F(DeptUITest, TheRejoinNoticeShowsAtEachActivationUntilTheCheckClearsTheExile) {
    auto& own = *GuildDataSet::curPlayerGuild;
    own.guild_id = 0;
    // With no guild, a non-zero exile id is what brings up the notice and sends the check.
    own.exile_guild_id = 5;
    // rejoin_delay of the table: 86400 s.
    const int64_t now = static_cast<int64_t>(kDeptNow);
    // The time left is exit time plus 86400 minus now: 86400 - 3600 = 82800 s, shown as 23:00:00,
    // and 86400 - 86399 = 1 s, shown as 00:00:01. After 90000 s the lock is over and a plain 0 is
    // shown, not a negative time.
    const struct {
        const char* name;
        int64_t exitAt;
        const char* alert;
    } cases[] = {
        {"left an hour ago", now - 3600, "Locked 23:00:00 left"},
        {"a second before the end", now - 86399, "Locked 00:00:01 left"},
        {"the lock has run out", now - 90000, "Locked 0 left"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.clearReceived();
        GuildDataSet::curPlayerGuild->exile_guild_id = 5;
        GuildDataSet::curPlayerGuild->exit_at = c.exitAt;
        // The check is answered without clearing, so the notice shows again.
        server.setReply("guild/GuildCheckExile", {{"guild_check_exile_response", json::object()}});
        open();
        EXPECT_EQ(alertShown(), c.alert);
        // One check goes out for each activation, even when the lock has already run out.
        EXPECT_EQ(sent("guild/GuildCheckExile"), 1u);
        UIManager::unload(Type::alert);
        close();
    }
    // The local server's check clears the exile: no notice at the next activation.
    server.clearReply("guild/GuildCheckExile");
    open();
    ASSERT_TRUE(settle());
    EXPECT_EQ(GuildDataSet::curPlayerGuild->exile_guild_id, 0);
    UIManager::unload(Type::alert);
    close();
    // Cleared here so that the count below covers the last opening alone, without the check sent
    // by the one before.
    server.clearReceived();
    open();
    EXPECT_EQ(alertShown(), "");
    EXPECT_EQ(sent("guild/GuildCheckExile"), 0u);
}

TEST_F(DeptUITest, TheBackKeyAndThePanelsCloseBothUnloadTheTabAndRestoreTheBaseBar) {
    // The bar may be null, so its type is compared only when there is one; the closing itself is
    // checked either way.
    auto* bar = ResourceBarUI::instance();
    using Bar = ResourceBarUI::ResourceBarType;
    // Two passes also show that closing leaves the tab reusable: the second opening has to link
    // the close continuation again for the call below.
    for (const char* way : {"back key", "close continuation"}) {
        SCOPED_TRACE(way);
        open();
        if (bar) {
            EXPECT_EQ(bar->resourceBarType, Bar::guild);
        }
        // Compared as a std::string because == on two const char pointers compares addresses.
        if (std::string(way) == "back key") {
            // True tells the caller that the key was used up by this screen.
            EXPECT_TRUE(tab()->onBack());
        } else {
            ASSERT_TRUE(tab()->panelMain && tab()->panelMain->closeCallback);
            tab()->panelMain->closeCallback();
        }
        ASSERT_TRUE(settle());
        EXPECT_FALSE(screenShown(Type::guild_main));
        if (bar) {
            EXPECT_EQ(bar->resourceBarType, Bar::worldmap);
        }
    }
    // Unlinked, the panel holds no close continuation.
    EXPECT_FALSE(tab()->panelMain->closeCallback);
}

}  // namespace
}  // namespace game
