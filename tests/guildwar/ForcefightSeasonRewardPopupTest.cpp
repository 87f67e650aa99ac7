// The guild war reward popup over the local server, opened by the lobby's reward button and driven by taps on
// the fixed step: the running and ended season with and without the records it reads, the league table with
// grade 1 by rank and the league colours, the tournament table of either league with its surplus rows, the
// tab and league kept, and the receive button asking each time with a toast for each payment and none for a
// refusal.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "Form.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "core/net/Comm.h"
#include "core/time/TimeControl.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guildwar/ForcefightSeasonRewardPopup.h"
#include "guildwar/TournyDataSet.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/Audio.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "player/PlayerDataSet.h"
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
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

constexpr const char* kRewardAction = "war/WarSeasonReward";
const std::string kFrame = "PopUP/frame/";
// These prefixes are built from one another at start-up. Within one source file such objects are
// initialised in the order they are written, so kFrame has to stay above the paths that use it.
const std::string kSeason = kFrame + "SeasonReward/";
const std::string kInfo = kSeason + "frame_inner/SeasonInfo/";
const std::string kResult = kSeason + "frame_inner/SeasonResult/";
const std::string kLeague = kFrame + "LeagueReward/";
const std::string kTour = kFrame + "TournamentReward/";
// The order matches the numbers used by tab() and shownPanel(): index 0 is the season tab, 1 the
// league tab and 2 the tournament tab.
const std::string kTabs[3] = {kFrame + "TabMenu/tab/Tab_SeasonReward",
                              kFrame + "TabMenu/tab/Tab_LeagueReward",
                              kFrame + "TabMenu/tab/Tab_TournamentReward"};

// A file that is missing or cannot be parsed gives a discarded value and no exception.
json rewardServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// "rrggbb" of a colour.
std::string rewardHex(const platform::ui::Color& c) {
    // Holds six hex digits and the closing null. Each channel is a fraction from 0 to 1 and is
    // rounded rather than cut off, so that a value stored slightly below its step still gives the
    // right digits.
    char out[8];
    std::snprintf(out, sizeof out, "%02x%02x%02x", static_cast<int>(std::lround(c.r * 255)),
                  static_cast<int>(std::lround(c.g * 255)), static_cast<int>(std::lround(c.b * 255)));
    return out;
}

json tourRow(int id, int league, int rankEnd, int fc, int d) {
    // Rewards are written as a kind and an amount joined by an underscore. With fc 1500 and d 750
    // the row holds "forcecoin_1500" and "diamond_750", and the popup later shows them as "1,500"
    // and "750". Only the end of the rank range varies, as the start is fixed at 1.
    return {{"id", id},
            {"league", league},
            {"rank_start", 1},
            {"rank_end", rankEnd},
            {"reward_fc", "forcecoin_" + std::to_string(fc)},
            {"reward_d", "diamond_" + std::to_string(d)}};
}

class ForcefightSeasonRewardPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // With a fixed step, each frame advances the clock by the same 1/60 second, so animations
        // and waits do not depend on how fast the machine runs.
        platform::FrameLoop::setFixedStep(1.0 / 60);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        SimpleRoutine::init(&host);
        SoundControl::init(nullptr);
        // The two clips are registered so that button and tab presses have something to play,
        // which the sounds() counter then reads from the recorder.
        for (const char* clip : {"btn_normal", "btn_menu"})
            ResourceManager::addTitleSound(
                clip, std::make_shared<platform::AudioClip>(platform::AudioClip{clip, 0.1}));
        WarDataSet::reset();
        TournyDataSet::reset();
        Locale::localeDataProc(std::string(
            "FORCEFIGHT_REWARD_SEASON_TITLE||Season reward\nFORCEFIGHT_REWARD_LEAGUE_TITLE||League rewards\n"
            "TOURNAMENT_REWARD||Tournament reward\nFORCEFIGHT_REWARD_PRESEASON_DESCRIPTION||Claim after the "
            "season\n"
            "FORCEFIGHT_REWARD_ENDSEASON_TITLE||Last season\nFORCEFIGHT_REWARD_ENDSEASON_DESCRIPTION||Claim "
            "it now\n"
            "FORCE_REWARD_COUNT||{0} of {1} battles\nFORCEFIGHT_REWARD_ACCEPT_INFO||Join to earn\n"
            "FORCEFIGHT_HISTORY_GRADE_RANK||{0} #{1}\nFORCEFIGHT_WINLOSE_VIEW_MSG||{0}W "
            "{1}L\nUNRANK||Unranked\n"
            "FORCEFIGHT_LEAGUE_REWARD_SLOT_NAME||{0} {1} to {2}\nRANK||#{0}\nRANK_TIED||Top {0}\n"
            "TOURNAMENT_MATCH_LEAGUE||League {0}\nRAID_REWARD_SEASON||Season\nREWARD_ACCEPT||Reward "
            "received\n"
            "SERVER_already_rewarded||Already received\nFORCEFIGHT_GRADE_NAME_10||Marshal\n"
            "FORCEFIGHT_GRADE_NAME_9||General\nFORCEFIGHT_GRADE_NAME_8||Colonel\nFORCEFIGHT_GRADE_NAME_7||"
            "Major\n"
            "FORCEFIGHT_GRADE_NAME_6||Captain\nFORCEFIGHT_GRADE_NAME_5||Lieutenant\nFORCEFIGHT_GRADE_NAME_4||"
            "Sergeant\n"
            "FORCEFIGHT_GRADE_NAME_3||Corporal\nFORCEFIGHT_GRADE_NAME_2||Private\nFORCEFIGHT_GRADE_NAME_1||"
            "Recruit\n"));
        // The guild table supplies the grades. Their names run opposite to the grade numbers:
        // grade 1 uses FORCEFIGHT_GRADE_NAME_10, "Marshal", and grade 3 uses number 8, "Colonel".
        ASSERT_TRUE(
            GuildDataSet::initModel(platform::json::Value(rewardServerFile("model/tables/guild.json"))));
        ASSERT_TRUE(
            TournyDataSet::initModel(platform::json::Value(rewardServerFile("model/tables/tourny.json"))));
        PlayerDataSet::setPlayer(
            platform::json::Value(rewardServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        PlayerDataSet::player->set_gold(BigDouble(12345678.0));
        // Guild and war records come from real requests to the local server, so the later tests
        // start from what it sends. warInfo has to be there, because setSeason writes through it.
        GuildLogic::reqGuildInfo(nullptr);
        WarLogic::reqWarInfo(nullptr);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(WarDataSet::warInfo);
        GameMain::isRun = true;
        GameMain::currentState = GameMain::GAME_MODE::STAGE;
        // The lobby must be on screen before any test, since open() presses a button on it.
        UIManager::load(Type::forcefight_main);
        platform::FrameLoop::runFrames(1);
        ASSERT_TRUE(settleStill());
        ASSERT_TRUE(screenShown(Type::forcefight_main));
        // Drops the requests made during set-up, so that a test can demand that nothing was sent
        // or count its own requests from zero.
        server.clearReceived();
    }
    void TearDown() override {
        // Both values are static and would otherwise leave the game marked as running for later
        // tests.
        GameMain::isRun = false;
        GameMain::currentState = GameMain::GAME_MODE::INIT;
    }

    // The lobby's reward button.
    void open() {
        ASSERT_TRUE(press(screenView(Type::forcefight_main), "Main/Btn_SeasonReward/icon"));
        ASSERT_TRUE(settleStill());
        ASSERT_TRUE(screenShown(Type::forcefight_reward));
    }
    // The default path is the close icon. Tests pass "dim" to close by the background instead, and
    // either way the popup must be gone afterwards.
    void close(const char* path = "PopUP/close_icon") {
        ASSERT_TRUE(press(view(), path)) << path;
        ASSERT_TRUE(settleStill());
        ASSERT_FALSE(screenShown(Type::forcefight_reward));
    }
    void tab(int n) {
        // Tabs are numbered from 1 and kTabs from 0, hence the subtraction. Valid numbers are 1 to
        // 3.
        ASSERT_TRUE(clickToggle(view(), kTabs[n - 1]));
        ASSERT_TRUE(settleStill());
    }
    void tap(const std::string& path) {
        ASSERT_TRUE(press(view(), path)) << path;
        ASSERT_TRUE(settleStill());
    }
    static platform::GameObject* view() { return screenView(Type::forcefight_reward); }
    static std::string text(const std::string& path) { return textOf(view(), path); }
    static bool shown(const std::string& path) { return isShown(view(), path); }
    static std::string colourOf(platform::GameObject* root, const std::string& path) {
        auto* t = platform::ui::getElement<platform::ui::Text>(root, path);
        // Gives "none" for a text that is not there, so the comparison fails with a readable value
        // instead of reading through a null pointer.
        return t ? rewardHex(t->color) : "none";
    }
    // The shown panel of the three: 1 season, 2 league, 3 tournament; 0 for none or several.
    static int shownPanel() {
        const bool s = shown(kFrame + "SeasonReward"), l = shown(kFrame + "LeagueReward"),
                   t = shown(kFrame + "TournamentReward");
        // The three flags add up as numbers, so two visible panels give 2 and the result is 0.
        // That makes a panel that was not hidden fail the test just like a missing one.
        return s + l + t != 1 ? 0 : s ? 1 : l ? 2 : 3;
    }
    static V tabColours() {
        V out;
        for (const auto& t : kTabs) out.push_back(colourOf(view(), t + "/Label"));
        return out;
    }
    // The shown rows of a panel's list, each read by fn.
    template <class Fn>
    static V rows(const std::string& panel, Fn fn) {
        // Surplus rows stay in the list as inactive children, so only active ones are read. A list
        // that cannot be found also gives an empty result.
        V out;
        auto list = platform::ui::findElement(view(), panel + "frame_List/ScrollView/Viewport/Content");
        if (!list) return out;
        for (const auto& row : list->children())
            if (row->activeSelf()) out.push_back(fn(row.get()));
        return out;
    }
    static size_t rowObjects(const std::string& panel) {
        // Counts hidden rows as well, unlike rows(). Comparing the two shows whether row objects
        // are reused when a shorter list follows a longer one.
        auto list = platform::ui::findElement(view(), panel + "frame_List/ScrollView/Viewport/Content");
        return list ? list->children().size() : 0;
    }
    static std::string leagueRow(platform::GameObject* r) {
        // The first force coin text is the reward for a win, and the two after it belong to the
        // season reward. The odd spelling in the paths has to match the names in the view.
        return textOf(r, "frame/Text_League") + "|" + textOf(r, "frame/ForceCoin/Text") + "|" +
               textOf(r, "frame/SeasonRewawrd/Diamond/Text") + "|" +
               textOf(r, "frame/SeasonRewawrd/ForceCoin/Text") + "|" + colourOf(r, "frame/Text_League");
    }
    static std::string tourRowText(platform::GameObject* r) {
        return textOf(r, "frame/Text_League") + "|" + textOf(r, "frame/RewardType/Text") + "|" +
               textOf(r, "frame/TournamentReward/Diamond/Text") + "|" +
               textOf(r, "frame/TournamentReward/ForceCoin/Text");
    }
    static size_t sounds(const char* clip) {
        // The recorder keeps what was played earlier, so the count grows during a test. Tests that
        // care about new sounds take a starting count and compare against it.
        size_t n = 0;
        for (const auto& e : platform::AudioRecorder::plays("EffectSound")) n += e.clip == clip ? 1 : 0;
        return n;
    }
    static size_t toastsOf(const std::string& line) {
        // Counts toasts with exactly this text, so a reward toast and a refusal can be told apart.
        size_t n = 0;
        for (const auto& t : testing_support::toastTexts()) n += t == line ? 1 : 0;
        return n;
    }
    // The season's window around the server's clock.
    static void setSeason(bool running) {
        // Measured from the server's clock, which need not agree with the machine's. The start
        // lies 7200 before now and the end 3600 after or before it, so the season is well inside
        // or well past its window. It edits the record held here and not the server's.
        const int64_t now = TimeControl::getServerConvertedTime2();
        WarDataSet::warInfo->start_time = now - 7200;
        WarDataSet::warInfo->end_time = running ? now + 3600 : now - 3600;
    }
    static void setGuild(int64_t grade, int64_t rank, int win, int lose) {
        // Bound by reference, so the edits reach the shared record itself. The ASSERT leaves this
        // helper alone, and the calling test carries on after a failure.
        auto& g = WarDataSet::curGuildwar;
        ASSERT_TRUE(g);
        g->grade = grade;
        g->rank = rank;
        g->win = win;
        g->lose = lose;
    }
};

TEST_F(ForcefightSeasonRewardPopupTest, TheSeasonTabShowsTheRunningOrEndedSeasonFromTheRecordsHeld) {
    // Section shown (info, result), date, subject, guide, grade, win-loss, force coins, diamonds, battles.
    struct Case {
        const char* name;
        // Changes the stored records before the popup is opened. The changes are not undone
        // between cases, so the order of the list matters: the season ended by the second case
        // stays ended until the last one, and the removed records stay removed.
        std::function<void()> prepare;
        V expected;
    };
    // Three battles come from the server's war record. Once that record is removed the count reads
    // 0 while the 5 stays.
    const std::string battles3 = "3 of 5 battles\nJoin to earn";
    // Rank 7 of grade 1 has no reward row of its own, so its amounts stay blank. They are not
    // taken from the row that the league list shows for ranks 4 to 10. A grade without a rank row
    // counts as unranked, and its win-loss reads "0W 0L" even though the record holds 4 and 4.
    const std::vector<Case> cases = {
        {"running, from the server",
         [] {},
         {"info", "05.08", "Season reward", "Claim after the season", "", "", "", "", battles3}},
        {"ended, grade 3 rank 4",
         [] { setSeason(false); },
         {"result", "05.08", "Last season", "Claim it now", "Colonel #4", "5W 2L", "640", "800", battles3}},
        {"ended, grade 1 rank 2",
         [] { setGuild(1, 2, 9, 1); },
         {"result", "05.08", "Last season", "Claim it now", "Marshal #2", "9W 1L", "1,600", "2,500",
          battles3}},
        {"ended, grade 1 rank 7 without its reward row",
         [] { setGuild(1, 7, 8, 3); },
         {"result", "05.08", "Last season", "Claim it now", "Marshal #7", "8W 3L", "", "", battles3}},
        {"ended, a grade without a rank row",
         [] { setGuild(12, 1, 4, 4); },
         {"result", "05.08", "Last season", "Claim it now", "Unranked", "0W 0L", "", "", battles3}},
        {"ended, no guild war record, no war record",
         [] {
             WarDataSet::curGuildwar.reset();
             WarDataSet::warPlayer.reset();
         },
         {"result", "05.08", "Last season", "Claim it now", "Unranked", "0W 0L", "", "",
          "0 of 5 battles\nJoin to earn"}},
        {"running again, no war record",
         [] { setSeason(true); },
         {"info", "05.08", "Season reward", "Claim after the season", "", "", "", "",
          "0 of 5 battles\nJoin to earn"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to come before open(), because the popup builds its panel from the records when it
        // opens.
        c.prepare();
        open();
        EXPECT_EQ(shownPanel(), 1);
        const bool info = shown(kInfo), result = shown(kResult);
        // Names the visible section and gives a text that matches no expected value when both or
        // neither are shown.
        const std::string section = info && !result ? "info" : result && !info ? "result" : "both or none";
        // While the season runs, the result section is hidden and its texts may be left from an
        // earlier case, so they are entered as blanks instead of being read.
        const V got = {section,
                       text(info ? kInfo + "RewardTime/Text_Date" : kResult + "RewardTime/Text_Date"),
                       text(kSeason + "Text_Subject"),
                       text(kSeason + "Text"),
                       info ? "" : text(kResult + "Grade/Text_Grade"),
                       info ? "" : text(kResult + "Grade/Text_WiningRate"),
                       info ? "" : text(kResult + "Reward/ForceCoin/Text"),
                       info ? "" : text(kResult + "Reward/Diamond/Text"),
                       text(kSeason + "text_RewardAmount")};
        EXPECT_EQ(got, c.expected);
        close();
    }

    // Without the war information both sections stay hidden.
    WarDataSet::warInfo.reset();
    open();
    EXPECT_FALSE(shown(kInfo));
    EXPECT_FALSE(shown(kResult));
    EXPECT_TRUE(shown(kSeason + "Btn_ReceiveReward/button")) << "the button is never hidden";
    EXPECT_TRUE(server.received().empty()) << "opening and building send nothing";
}

TEST_F(ForcefightSeasonRewardPopupTest, TheHeaderTabsAndResourceTextsFollowTheTabAndTheListeners) {
    open();
    EXPECT_EQ(shownPanel(), 1);
    // The chosen tab's label has its own colour and the other two share another, so the three
    // values together show that the old tab was switched back.
    EXPECT_EQ(tabColours(), (V{"fdfcb7", "8b6b63", "8b6b63"}));
    EXPECT_EQ(text(kTabs[1] + "/Label"), "League rewards");
    EXPECT_EQ(text(kFrame + "ResourceBar/Diamond/Text"), "3,000");
    EXPECT_EQ(text(kFrame + "ResourceBar/ForceCoin/Text"), "40");
    EXPECT_EQ(text(kFrame + "ResourceBar/FP/Text"), "120");
    // SetUp set 12345678 gold. Gold is shortened and rounded to two decimals, while diamonds are
    // written out with separators.
    EXPECT_EQ(text(kFrame + "ResourceBar/Gold/Text"), "12.35M");

    tab(3);
    EXPECT_EQ(shownPanel(), 3);
    EXPECT_EQ(tabColours(), (V{"8b6b63", "8b6b63", "fdfcb7"}));
    // Also shows that opening the popup played no tab sound, as the first real tab press brings
    // the count to 1.
    EXPECT_EQ(sounds("btn_menu"), 1u);
    tab(2);
    EXPECT_EQ(shownPanel(), 2);
    EXPECT_EQ(tabColours(), (V{"8b6b63", "fdfcb7", "8b6b63"}));
    EXPECT_EQ(sounds("btn_menu"), 2u);

    // The listeners while shown; a closed popup follows nothing.
    PlayerDataSet::player->cash = 1234567;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    PlayerDataSet::player->set_gold(BigDouble(1500.0));
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
    EXPECT_EQ(text(kFrame + "ResourceBar/Diamond/Text"), "1,234,567");
    EXPECT_EQ(text(kFrame + "ResourceBar/Gold/Text"), "1.5K");
    close("dim");
    PlayerDataSet::player->cash = 5;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    // The closed popup still holds its last text. It does not turn into 5, so the callback raised
    // after closing did not reach it.
    EXPECT_EQ(text(kFrame + "ResourceBar/Diamond/Text"), "1,234,567");

    // Reopened on the league tab, the force points anew; the back key closes too.
    WarDataSet::warPlayer->force_point = 12345;
    PlayerDataSet::player->force_coin = 9876;
    open();
    // The tab chosen before closing is kept, so the popup does not fall back to the season tab.
    EXPECT_EQ(shownPanel(), 2);
    EXPECT_EQ(tabColours(), (V{"8b6b63", "fdfcb7", "8b6b63"}));
    EXPECT_EQ(text(kFrame + "ResourceBar/FP/Text"), "12.35K");
    EXPECT_EQ(text(kFrame + "ResourceBar/ForceCoin/Text"), "9,876");
    EXPECT_EQ(text(kFrame + "ResourceBar/Diamond/Text"), "5");
    EXPECT_EQ(sounds("btn_menu"), 2u) << "no tab sound on reopening";
    auto* popup = screenAs<ForcefightSeasonRewardPopup>(Type::forcefight_reward);
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->onBack());
    ASSERT_TRUE(settleStill());
    EXPECT_FALSE(screenShown(Type::forcefight_reward));
}

TEST_F(ForcefightSeasonRewardPopupTest, TheLeagueTabListsGradeOneByRankThenEachGradeInItsLeagueColour) {
    open();
    tab(2);
    // Name | win reward | season diamonds | season force coins | name colour.
    EXPECT_EQ(rows(kLeague, leagueRow),
              (V{"Marshal #1|100|3,000|2,000|a18663", "Marshal #2|100|2,500|1,600|a18663",
                 "Marshal #3|100|2,000|1,300|a18663", "Marshal 4 to 10|100|1,500|1,000|a18663",
                 "General|90|900|720|a18663", "Colonel|80|800|640|55c5ce", "Major|70|700|560|55c5ce",
                 "Captain|60|600|480|55c5ce", "Lieutenant|50|500|400|f6a51a", "Sergeant|40|400|320|f6a51a",
                 "Corporal|30|300|240|f6a51a", "Private|20|200|160|cb9efb", "Recruit|10|100|80|cb9efb"}));

    // Grade 1 given per rank 1 to 10: ranks 1 to 3, one row for 4 to 10 from the rank-4 row; a grade
    // without its rank row in the default colour with no win reward.
    json rewards = json::array();
    // Diamonds fall by 100 per rank, so each row can be recognised by its amount. Rank 4 gives
    // 1100 - 400 = 700, the figure expected for "4 to 10". The rows for ranks 5 to 10 must add
    // nothing to the list.
    for (int rank = 1; rank <= 10; ++rank)
        rewards.push_back({{"id", rank},
                           {"grade", 1},
                           {"rank", rank},
                           {"reward1", "diamond_" + std::to_string(1100 - rank * 100)},
                           {"reward2", "forcecoin_" + std::to_string(rank)}});
    rewards.push_back(
        {{"id", 20}, {"grade", 11}, {"rank", 0}, {"reward1", "diamond_5"}, {"reward2", "forcecoin_1"}});
    WarDataSet::setDataSet(platform::json::Value(json{{"guildwar_reward", rewards}}));
    // Created before the list is rebuilt, so that the message about the missing rank row is
    // caught.
    platform::LogCapture log;
    // Leaving the league tab and coming back makes the popup build the list from the new table.
    tab(1);
    tab(2);
    // Grade 1 keeps its name and its win reward of 100 although the reward table was replaced, so
    // both come from the rank rows. Grade 11 has no such row, which leaves its name empty and its
    // win reward at 0.
    EXPECT_EQ(rows(kLeague, leagueRow),
              (V{"Marshal #1|100|1,000|1|a18663", "Marshal #2|100|900|2|a18663",
                 "Marshal #3|100|800|3|a18663", "Marshal 4 to 10|100|700|4|a18663", "|0|5|1|a18663"}));
    EXPECT_TRUE(log.contains("no rank row for the reward grade"));
    // Five rows are shown now, but the thirteen objects of the first list are still there and the
    // surplus ones are hidden.
    EXPECT_EQ(rowObjects(kLeague), 13u) << "rows are reused";

    // An empty table leaves the list empty.
    WarDataSet::setDataSet(platform::json::Value(json{{"guildwar_reward", json::array()}}));
    tab(1);
    tab(2);
    EXPECT_TRUE(rows(kLeague, leagueRow).empty());
}

TEST_F(ForcefightSeasonRewardPopupTest, TheTournamentTabShowsTheKeptLeagueAndHidesTheSurplusRows) {
    open();
    tab(3);
    // Taken after the popup is open, because the lobby button may already have added to the count.
    const size_t clicks = sounds("btn_normal");
    EXPECT_EQ(text(kTour + "League/LeagueFrame/Text"), "League 1");
    // The arrows appear only where there is somewhere to go: league 1 has no previous one and
    // league 2, checked below, has no next one.
    EXPECT_FALSE(shown(kTour + "League/Btn_prev"));
    EXPECT_TRUE(shown(kTour + "League/Btn_next"));
    // The server's table by id: 8, 2, 1, 64, 4 and 16 of league 1.
    EXPECT_EQ(rows(kTour, tourRowText),
              (V{"#8|Season|200|400", "#2|Season|500|1,000", "#1|Season|1,000|2,000", "Top 64|Season|58|116",
                 "#4|Season|332|666", "Top 16|Season|110|222"}));

    // League 1 longer than league 2; rank 8 and 9 on either side of the shared places.
    ASSERT_TRUE(TournyDataSet::initModel(platform::json::Value(json{
        {"tourny_model_set",
         {{"tourny_reward_model_list",
           json::array({tourRow(5, 1, 64, 10, 5), tourRow(2, 1, 9, 1200, 600), tourRow(1, 1, 8, 1500, 750),
                        tourRow(7, 2, 1, 3000, 1500), tourRow(9, 3, 16, 20, 10)})}}}})));
    // The table was swapped while league 1 was on screen, and this press draws league 2 from the
    // new one.
    tap(kTour + "League/Btn_next");
    EXPECT_EQ(text(kTour + "League/LeagueFrame/Text"), "League 2");
    EXPECT_TRUE(shown(kTour + "League/Btn_prev"));
    EXPECT_FALSE(shown(kTour + "League/Btn_next"));
    // Everything that is not league 1 is listed as league 2, so the row of league 3 appears here
    // as "Top 16". Its id of 9 places it after the row with id 7.
    EXPECT_EQ(rows(kTour, tourRowText), (V{"#1|Season|1,500|3,000", "Top 16|Season|10|20"}))
        << "every other league";
    // The six row objects from the server's longer list remain, and the four that are not needed
    // are hidden.
    EXPECT_EQ(rowObjects(kTour), 6u);
    EXPECT_EQ(sounds("btn_normal"), clicks + 1);

    // Reopened on the tournament tab and league 2, then back to league 1.
    close("dim");
    open();
    EXPECT_EQ(shownPanel(), 3);
    EXPECT_EQ(text(kTour + "League/LeagueFrame/Text"), "League 2");
    EXPECT_EQ(rows(kTour, tourRowText).size(), 2u);
    tap(kTour + "League/Btn_prev");
    // The rows were given with ids 5, 2 and 1 and come out in id order. Places up to 8 are named
    // as a rank, "#8", and from 9 on as a shared place, "Top 9".
    EXPECT_EQ(rows(kTour, tourRowText),
              (V{"#8|Season|750|1,500", "Top 9|Season|600|1,200", "Top 64|Season|5|10"}));
    EXPECT_TRUE(server.received().empty());
}

TEST_F(ForcefightSeasonRewardPopupTest,
       EveryPressAsksAgainAndEachPaymentToastsAndRebuildsButARefusalDoesNot) {
    int cashRaised = 0;
    // Counts how often the cash callback is raised, as a sign of a payment. The name "count" is
    // what the removal at the end uses to find this entry again.
    Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_cash, this, "count",
                                [&] { ++cashRaised; });
    setSeason(false);
    open();
    EXPECT_EQ(text(kResult + "Grade/Text_WiningRate"), "5W 2L");
    const size_t clicks = sounds("btn_normal");
    const std::string button = kSeason + "Btn_ReceiveReward/button";

    // The server pays grade 3's 800 diamonds and 640 force coins.
    tap(button);
    EXPECT_EQ(server.receivedFor(kRewardAction).size(), 1u);
    // The request carries no fields, so the server works out the grade and the amount from its own
    // records.
    EXPECT_TRUE(server.lastFields(kRewardAction).empty());
    EXPECT_EQ(toastsOf("Reward received"), 1u);
    EXPECT_EQ(PlayerDataSet::player->cash, 3800);
    EXPECT_EQ(PlayerDataSet::player->force_coin, 680);
    EXPECT_EQ(cashRaised, 1);
    EXPECT_EQ(text(kFrame + "ResourceBar/Diamond/Text"), "3,800");
    EXPECT_EQ(text(kFrame + "ResourceBar/ForceCoin/Text"), "680");
    EXPECT_EQ(WarDataSet::warPlayer->get_season_reward, 1);

    // Taken once: the server's refusal, no toast of a reward, nothing raised.
    tap(button);
    // The press is sent although the record held here already says the reward was taken. The popup
    // leaves the decision to the server.
    EXPECT_EQ(server.receivedFor(kRewardAction).size(), 2u);
    EXPECT_EQ(toastsOf("Already received"), 1u);
    EXPECT_EQ(toastsOf("Reward received"), 1u);
    EXPECT_EQ(cashRaised, 1);
    // The refusal is shown as a toast and must not also open an alert.
    EXPECT_TRUE(alerts.empty());

    // A payment with new records: the toast again, the panel and the resource texts built from them.
    server.setReply(
        kRewardAction,
        {{"war_season_reward_response",
          {{"guild_war", {{"name", "Night Owls"}, {"grade", 2}, {"rank", 1}, {"win", 6}, {"lose", 2}}},
           {"war_player", {{"force_point", 300}, {"join_battle", 4}}},
           {"player", {{"id", PlayerDataSet::player->id}, {"cash", 5000}}},
           {"reward_result", {{"player", {{"force_coin", 700}}}}}}}});
    // This reply splits the new balance: cash comes in the player record and the force coins
    // inside reward_result. Both must arrive in the resource texts, as 5,000 and 700.
    tap(button);
    EXPECT_EQ(server.receivedFor(kRewardAction).size(), 3u);
    EXPECT_EQ(toastsOf("Reward received"), 2u);
    EXPECT_EQ(cashRaised, 2);
    // The panel is rebuilt from the guild record in the reply without reopening the popup. Grade 2
    // is "General", and its season reward is 900 diamonds.
    EXPECT_EQ(text(kResult + "Grade/Text_Grade"), "General #1");
    EXPECT_EQ(text(kResult + "Grade/Text_WiningRate"), "6W 2L");
    EXPECT_EQ(text(kResult + "Reward/Diamond/Text"), "900");
    EXPECT_EQ(text(kSeason + "text_RewardAmount"), "4 of 5 battles\nJoin to earn");
    EXPECT_EQ(text(kFrame + "ResourceBar/Diamond/Text"), "5,000");
    EXPECT_EQ(text(kFrame + "ResourceBar/ForceCoin/Text"), "700");
    EXPECT_EQ(text(kFrame + "ResourceBar/FP/Text"), "300");
    EXPECT_EQ(sounds("btn_normal"), clicks + 3);
    // The callback holds a reference to the local counter, so it must be gone before this function
    // ends. The ASSERTs inside tap() leave just tap(), so this line is reached even after a failed
    // press.
    Updater::removeCallbackNoParam(Updater::CallbackKey::resource_change_cash, this, "count");
}

TEST_F(ForcefightSeasonRewardPopupTest, TheServerPaysTheGuildsGradeOnceAndRefusesATakenReward) {
    struct Answer {
        int status = 0;
        json body;
        std::string message;  // the server's "message" of a refusal
    };
    // Sends a request past the popup and returns what the server answered. The handlers write into
    // a local variable by reference, so settle() has to finish the request before the function
    // returns.
    auto ask = [&](const std::string& action, const char* response, const Params& params = {}) {
        Answer a;
        // The same handler serves success and failure, so a refusal fills in its status and
        // message as well. The body stays null when the named response object is not in the reply.
        auto take = [&](const Response& res) {
            a.status = res.statusCode;
            a.message = res.message.value_or("");
            if (const platform::Json* p = Comm::responseOf(res, response)) a.body = *p;
        };
        Comm::request(Comm::Type::main, action, take, take, params);
        EXPECT_TRUE(settle());
        return a;
    };
    const Answer paid = ask(kRewardAction, "war_season_reward_response");
    ASSERT_EQ(paid.status, 200);
    EXPECT_EQ(paid.body["player"]["cash"], 3800);
    EXPECT_EQ(paid.body["player"]["force_coin"], 680);
    // The paid balance is sent twice, once as the player record and once inside the reward result,
    // and the two must agree.
    EXPECT_EQ(paid.body["reward_result"]["player"], paid.body["player"]);
    EXPECT_EQ(paid.body["war_player"]["get_season_reward"], 1);
    EXPECT_EQ(paid.body["war_player"]["available_season_reward"], 0);
    const Answer again = ask(kRewardAction, "war_season_reward_response");
    EXPECT_EQ(again.status, 403);
    EXPECT_EQ(again.message, "already_rewarded");

    // Asks the server to switch to its sample named "reward_taken". The claim that follows is
    // refused without a payment before it in that state.
    ASSERT_EQ(ask("war/UseSample", "war_use_sample_response", {"name", "reward_taken"}).status, 200);
    const Answer taken = ask(kRewardAction, "war_season_reward_response");
    EXPECT_EQ(taken.status, 403);
    EXPECT_EQ(taken.message, "already_rewarded");
    // A refusal carries no response object, so the body keeps its starting null.
    EXPECT_TRUE(taken.body.is_null());
}

}  // namespace
}  // namespace game
