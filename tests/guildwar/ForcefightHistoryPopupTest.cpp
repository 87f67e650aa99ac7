// The guild war history popup over the local server, opened from the lobby's history button and driven by
// taps on the fixed step: the tab kept and asked anew, the history rows (a shorter list after a longer
// one, unknown grades, escaped names, empty and refused replies), the league ranking with its kept league
// and head and reused medal rows, the tournament ranking's one or two leagues, and the hall of fame.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Form.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guildwar/ForcefightHistoryPopup.h"
#include "guildwar/WarDataSet.h"
#include "guildwar/WarLogic.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/CommLoading.h"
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

constexpr const char* kHistAction = "war/WarHistoryView";
constexpr const char* kHistRankingAction = "war/WarRanking";
constexpr const char* kHistTourAction = "tourny/TournyRankingPage";
constexpr const char* kHistFameAction = "tourny/WarHallOfFamePage";
const std::string kHistTabPath = "PopUP/frame/TabMenu/tab/";
// The two arrays run in parallel: tab n, counted from 1 as in the popup, is entry n - 1 in both.
// Changing the order of one without the other would pair a tab with the wrong panel in panelShown
// and labelLit.
const char* const kHistTabs[4] = {"Tab_History", "Tab_DeptRanking", "Tab_TournamentRanking", "Tab_HallofFame"};
const char* const kHistPanels[4] = {"PopUP/frame/History", "PopUP/frame/DeptRanking", "PopUP/frame/TournamentRanking",
                                "PopUP/frame/HallofFame"};
const std::string kHistPanel = "PopUP/frame/History/";
const std::string kHistLeague = "PopUP/frame/DeptRanking/";
const std::string kHistTour = "PopUP/frame/TournamentRanking/";
const std::string kHistFame = "PopUP/frame/HallofFame/";
// This path and the two after it are relative: they are appended to a panel's path, since the
// panels name their head, row container and empty text alike.
const std::string kHistHead = "DeptRankingInfo/";
const std::string kHistRows = "frame_List/ScrollView/Viewport/Content";
const std::string kHistEmpty = "frame_List/DeptInfo_0";
const std::string kHistDusk = "<\u200Bb>Dusk<\u200B/b>";

// The cover may not have been created yet, so a null pointer counts as not shown.
bool historyCoverShown() {
    return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
}

// A file that cannot be read or parsed gives a discarded value, not an exception; the callers'
// ASSERTs then stop the set-up.
json historyFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// One war of the reply, with the own side's and the opponent's fields apart. The row builds its
// columns from them: remain_me 3 of total_me 9 reads "3/9", and prev_ladder 1500 with get_point 30
// reads "1500 (30)".
json historyWar(bool win, const std::string& oppo, int leagueMe, int64_t startAt) {
    return {{"is_win", win},          {"name_me", "Night Owls"}, {"league_me", leagueMe}, {"remain_me", 3},
            {"total_me", 9},          {"prev_ladder", 1500},     {"get_point", 30},       {"legion_me", "Magi"},
            {"legion_oppo", "Meca"},  {"name_oppo", oppo},       {"league_oppo", 1},      {"remain_oppo", 0},
            {"total_oppo", 10},       {"mvp", "Mika"},           {"mvp_kill", 2},         {"start_at", startAt}};
}

// Points, wins and id are derived from the rank, so a drawn row can be traced to its entry: rank 7
// gives 907 points and "7W 1L". The grade is separate, as it decides the league column.
json historyRankEntry(int rank, const std::string& name, int grade) {
    return {{"rank", rank}, {"name", name}, {"level", 8}, {"id", 60 + rank}, {"legion", "Meca"}, {"ladder", 900 + rank},
            {"grade", grade}, {"emblem", 4}, {"lose", 1}, {"win", rank}};
}

// The popup is opened through the real lobby screen, not built alone, so its opening, closing and
// reopening take the same path as in play. The helpers below turn what is on screen into strings,
// and the tests compare whole lists of them.
class ForcefightHistoryPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        platform::FrameLoop::setFixedStep(1.0 / 60);
        // An ASSERT in a called function leaves only that function. This wrapper stops the caller
        // as well, and so every helper here that contains an ASSERT is called through it.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // A device in UTC+9 in step with the server: war times read as the server's.
        platform::Clock::setUtcOffset(9 * 3600);
        TimeControl::setServerTime(static_cast<int64_t>(platform::Clock::unixNow()));
        // The war data is static and keeps its ranking lists per league, so lists from an earlier
        // test would otherwise still be there.
        WarDataSet::reset();
        // A small table of the test's own, one "KEY||text" per line with {0} and {1} filled in by
        // the code. The expected strings below depend on these words and not on the shipped
        // translation.
        Locale::localeDataProc(std::string(
            "FORCEFIGHT_HISTORY||History\nGUILD_RANKING||Leagues\nTOURNAMENT_RANKING||Tournament\n"
            "HALL_OF_FAME||Fame\nFORCEFIGHT_STATICS||Record\nFORCEFIGHT_NO_HISTORY_MEMBER||No wars yet\n"
            "FORCEFIGHT_HISTORY_GRADE_RANK||{0} #{1}\nFORCEFIGHT_WINLOSE_VIEW_MSG||{0}W {1}L\nUNRANK||Unranked\n"
            "FORCEFIGHT_HISTORY_SCORE||{0} ({1})\nFORCEFIGHT_RESULT_RANKING_2||{0} kills\n"
            "FORCEFIGHT_GRADE_NAME_10||Master\nFORCEFIGHT_GRADE_NAME_9||Gold\nFORCEFIGHT_GRADE_NAME_8||Silver\n"
            "FORCEFIGHT_GRADE_NAME_7||Bronze\nFORCEFIGHT_GRADE_NAME_6||Iron\nFORCEFIGHT_LEAGUE_1||Makina\n"
            "FORCEFIGHT_LEAGUE_2||Trato\nFORCEFIGHT_LEAGUE_3||Fehrsto\nFORCEFIGHT_LEAGUE_4||Muto\n"
            "FORCEFIGHT_RANKING_EMPTY||No ranks\nRANK||#{0}\nPOINT||{0} pts\nTOURNAMENT_MATCH_LEAGUE||League {0}\n"
            "HALL_OF_FAME_SEASON||Season\nHALL_OF_FAME_FF_NUMBERONE||War first\nHALL_OF_FAME_TOURNAMENT||Winner\n"
            "HALL_OF_FAME_SEASON_INBOX||No.\nFORCEFIGHT_RESULT_RANK_POINT_VALUE||{0} pts won\n"));
        SoundControl::init(nullptr);
        // Registers the two button clips under the names that sounds() counts in the recorder.
        for (const char* clip : {"btn_normal", "btn_menu"})
            ResourceManager::addTitleSound(clip, std::make_shared<platform::AudioClip>(platform::AudioClip{clip, 0.1}));
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(historyFile("model/tables/guild.json"))));
        PlayerDataSet::setPlayer(
            platform::json::Value(historyFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        // Large enough to show the thousands separators in the resource bar: 1,234,567 and 4,321.
        PlayerDataSet::player->cash = 1234567;
        PlayerDataSet::player->force_coin = 4321;
        GuildLogic::reqGuildInfo(nullptr);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(GuildDataSet::curGuild);
        if (GuildDataSet::curPlayerGuild) GuildDataSet::curPlayerGuild->attendance_reward = false;
        // Overrides the server's guild after it was fetched. The popup's heads use these values
        // when a reply brings no own entry, while the rows use what the reply says. That is why
        // the head shows magi and the own side of the war rows shows meca.
        auto& guild = *GuildDataSet::curGuild;
        guild.name = "Night Owls";
        guild.level = 7;
        guild.legion = "Magi";
        guild.emblem = 3;
        WarLogic::reqWarInfo(nullptr);
        ASSERT_TRUE(settle());
        GameMain::isRun = true;
        GameMain::currentState = GameMain::GAME_MODE::STAGE;
        UIManager::load(Type::forcefight_main);
        platform::FrameLoop::runFrames(1);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::forcefight_main));
        // The lobby has sent its own requests by now; the counts in the tests are to start at the
        // popup.
        server.clearReceived();
    }
    void TearDown() override {
        // These are statics of the running game and would carry over into the next test.
        GameMain::isRun = false;
        GameMain::currentState = GameMain::GAME_MODE::INIT;
        platform::Clock::reset();
    }

    // The lobby's history button; the popup shown.
    void openHistory() {
        // Waits with settleStill after the press, since the popup asks for its current tab's data
        // as it opens and the tests read the result at once.
        ASSERT_TRUE(press(screenView(Type::forcefight_main), "Main/Btn_menu/btn_History/button"));
        ASSERT_TRUE(settleStill());
        ASSERT_TRUE(screenShown(Type::forcefight_history));
    }
    // Takes the path of whatever closes the popup, the dim behind it or the close icon, and checks
    // that it really went away, so that a following openHistory is a true reopening.
    void closeBy(const char* path) {
        ASSERT_TRUE(press(view(), path)) << path;
        ASSERT_TRUE(settle());
        ASSERT_FALSE(screenShown(Type::forcefight_history));
    }
    // Numbered from 1 like the panels, hence the n - 1. Clicking the tab already shown is allowed;
    // one test does so to see that nothing is asked.
    void tab(int n) {
        ASSERT_TRUE(clickToggle(view(), kHistTabPath + kHistTabs[n - 1]));
        ASSERT_TRUE(settleStill());
    }
    void tap(const std::string& path) {
        ASSERT_TRUE(press(view(), path)) << path;
        ASSERT_TRUE(settleStill());
    }
    // Looked up again on each call and not stored, so the helpers do not hold a pointer from an
    // earlier opening.
    static platform::GameObject* view() { return screenView(Type::forcefight_history); }
    static ForcefightHistoryPopup* popup() { return screenAs<ForcefightHistoryPopup>(Type::forcefight_history); }
    static std::string text(const std::string& path) { return textOf(view(), path); }
    static bool shown(const std::string& path) { return isShown(view(), path); }
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
    // The league named in the latest ranking request, or an empty string if it carried none. It
    // tells what was asked, which can differ from what is drawn.
    std::string league() const { return server::field(server.lastFields(kHistRankingAction), "league").value_or(""); }
    // Counts since the recorder was last cleared. Tests clear it just before the taps they listen
    // to, so the sounds of opening the popup stay out.
    static size_t sounds(const char* clip) {
        size_t n = 0;
        for (const auto& e : platform::AudioRecorder::plays("EffectSound")) n += e.clip == clip ? 1 : 0;
        return n;
    }

    // The shown panel's number (1 to 4), 0 for none, -1 for several; the lit labels the same way.
    static int panelShown() {
        // Once two panels are seen the result is -1, and as that is not zero a third one leaves it
        // at -1.
        int out = 0;
        for (int i = 0; i < 4; ++i)
            if (shown(kHistPanels[i])) out = out ? -1 : i + 1;
        return out;
    }
    // Two more results point to a broken label: -2 when one is not found, -3 when its colour is
    // neither the lit nor the unlit one.
    static int labelLit() {
        int out = 0;
        for (int i = 0; i < 4; ++i) {
            auto* label = platform::ui::getText(view(), kHistTabPath + kHistTabs[i] + "/Label");
            if (!label) return -2;
            if (label->color == ZUtil::hilightColor)
                out = out ? -1 : i + 1;
            else if (label->color != ZUtil::noselectColor)
                return -3;
        }
        return out;
    }
    // Returns "both" or "none" as well, so a reused row that turned one icon on without turning
    // the other off fails with a readable text.
    static std::string legionOf(platform::GameObject* row, const std::string& at) {
        const bool magi = isShown(row, at + "icon_magi"), meca = isShown(row, at + "icon_mecha");
        return magi && meca ? "both" : magi ? "magi" : meca ? "meca" : "none";
    }
    static std::string medalOf(platform::GameObject* row) {
        const std::string at = "frame/icon_ranking/";
        // The + 5 skips the "icon_" of the name, so icon_gold adds "gold". Two medals left on
        // together would read "goldsilver" and match no expected row.
        std::string m;
        for (const char* medal : {"icon_gold", "icon_silver", "icon_bronze"})
            if (isShown(row, at + medal)) m += medal + 5;
        return m;
    }
    // Goes by the row's own active flag, so rows kept for reuse but switched off are left out. The
    // pointers are borrowed from the container and are meant for use at once. An absent container
    // gives an empty list.
    static std::vector<platform::GameObject*> shownRows(const std::string& panel) {
        std::vector<platform::GameObject*> out;
        auto content = platform::ui::findElement(view(), panel + kHistRows);
        if (!content) return out;
        for (const auto& row : content->children())
            if (row->activeSelf()) out.push_back(row.get());
        return out;
    }
    // Counts the switched-off rows too. Compared with shownRows, it tells whether rows were reused
    // or made anew.
    static size_t rowsMade(const std::string& panel) {
        auto content = platform::ui::findElement(view(), panel + kHistRows);
        return content ? content->children().size() : 0;
    }
    // me | grade | legion | opponent | grade | legion | result | members | score | MVP | kills of each shown row.
    static V historyRows() {
        V out;
        for (auto* r : shownRows(kHistPanel)) {
            const bool win = isShown(r, "frame/BattleResult/Image_Victory");
            const bool loss = isShown(r, "frame/BattleResult/Image_Defeat");
            // A row with both result images, or with neither, reads "?" and not as a win or a
            // loss.
            out.push_back(textOf(r, "frame/DeptInfo/Text_name") + "|" + textOf(r, "frame/DeptInfo/Text_Grade") + "|" +
                          legionOf(r, "frame/DeptInfo/icon/") + "|" + textOf(r, "frame/DeptInfo_Enemy/Text_name") +
                          "|" + textOf(r, "frame/DeptInfo_Enemy/Text_Grade") + "|" +
                          legionOf(r, "frame/DeptInfo_Enemy/icon/") + "|" +
                          (win && !loss ? "won" : loss && !win ? "lost" : "?") + "|" +
                          textOf(r, "frame/VS/Text_DeptMember") + " " + textOf(r, "frame/VS/Text_EnemyDeptMember") +
                          "|" + textOf(r, "frame/frame/ForceFightScore/Text_Score") + "|" +
                          textOf(r, "frame/frame/ForceFightMVP/Text_mvp") + "|" +
                          textOf(r, "frame/frame/ForceFightMVP/Text_Win"));
        }
        return out;
    }
    // medal or rank | name | level | win/loss | last column(s) of each shown ranking row.
    static V rankRows(const std::string& panel, bool tour) {
        V out;
        for (auto* r : shownRows(panel)) {
            // Medal and rank number share the first column without a separator. A medal row must
            // therefore have an empty number: "gold", not "gold#1".
            std::string line = medalOf(r) + textOf(r, "frame/Text_ranking") + "|" + textOf(r, "frame/Text_name") + "|" +
                               textOf(r, "frame/Text_Level") + "|" + textOf(r, "frame/Text_winningrate") + "|" +
                               legionOf(r, "frame/Embelm/") + "|";
            // The + binds tighter than the ?:, so the grade, the bar and the points all belong to
            // the league case; a tournament row ends after its league.
            line += tour ? textOf(r, "frame/Text_League")
                         : textOf(r, "frame/Text_DeptRankingGrade") + "|" + textOf(r, "frame/Text_ForcefightScore");
            out.push_back(line);
        }
        return out;
    }
    // rank | name | level | win/loss | league | legion of a ranking tab's head (+ points on the league tab).
    static V head(const std::string& panel, bool score) {
        V out = {text(panel + kHistHead + "Text_ranking"),     text(panel + kHistHead + "Text_name"),
                 text(panel + kHistHead + "Text_Level"),       text(panel + kHistHead + "Text_winningrate"),
                 text(panel + kHistHead + "Text_DeptRankingGrade"), legionOf(view(), panel + kHistHead + "Embelm/")};
        // Points go last, so the other columns have the same index on both ranking tabs; the
        // tournament test reads the league as head()[4].
        if (score) out.push_back(text(panel + kHistHead + "Text_ForcefightScore"));
        return out;
    }
};

TEST_F(ForcefightHistoryPopupTest, TheHistoryTabListsTheWarsAndAShorterListHidesTheRestOnReopening) {
    ASSERT_NO_FATAL_FAILURE(openHistory());
    EXPECT_EQ(panelShown(), 1);
    EXPECT_EQ(labelLit(), 1);
    EXPECT_TRUE(
        testing_support::elementOf<platform::ui::Toggle>(view(), kHistTabPath + "Tab_History").isOn());
    EXPECT_EQ(V({text(kHistTabPath + "Tab_History/Label"), text(kHistTabPath + "Tab_DeptRanking/Label"),
                 text(kHistTabPath + "Tab_TournamentRanking/Label"), text(kHistTabPath + "Tab_HallofFame/Label")}),
              (V{"History", "Leagues", "Tournament", "Fame"}));
    EXPECT_EQ(sent(kHistAction), 1u);
    // The head: the own guild, and the server's war record (grade 3, rank 4, 5 won, 2 lost).
    EXPECT_EQ(V({text(kHistPanel + "Info/text_name"), text(kHistPanel + "Info/FrameLevel/Text"), text(kHistPanel + "Info/Text"),
                 text(kHistPanel + "Info/ForceFight/Text_Grade"), text(kHistPanel + "Info/ForceFight/Text_WiningRate"),
                 legionOf(view(), kHistPanel + "Info/Embelm/")}),
              (V{"Night Owls", "Lv.7", "Record", "Silver #4", "(5W 2L)", "magi"}));
    EXPECT_EQ(V({text("PopUP/frame/ResourceBar/Diamond/Text"), text("PopUP/frame/ResourceBar/ForceCoin/Text"),
                 text("PopUP/frame/ResourceBar/FP/Text")}),
              (V{"1,234,567", "4,321", "120"}));
    // The server's five wars in its order; grade 12 has no rank row, an empty legion is Magi.
    EXPECT_EQ(historyRows(), (V{
        "Night Owls|Silver|meca|Halo|Silver|magi|won|4/10 0/9|1490 (30)|Mika|6 kills",
        "Night Owls|Silver|meca|Quill|Silver|meca|lost|0/10 2/8|1520 (-30)|Vale|5 kills",
        "Night Owls|Bronze|meca|" + kHistDusk + "||magi|won|6/9 0/9|1460 (60)|Tess|4 kills",
        "Night Owls|Bronze|meca|Frost|Iron|magi|won|1/9 0/10|1430 (30)|Mika|3 kills",
        "Night Owls|Bronze|meca|Ember|Bronze|magi|lost|0/8 3/10|1460 (-30)|Brisk|7 kills",
    }));
    EXPECT_FALSE(shown(kHistPanel + kHistEmpty));

    // The diamonds and gold follow their keys while shown.
    PlayerDataSet::player->cash = 42;
    // Setting the values draws nothing; the two keys do that. The gold is shortened, 2,340,000 to
    // "2.34M", while the diamonds are written out in full.
    PlayerDataSet::player->set_gold(BigDouble(2'340'000));
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
    EXPECT_EQ(text("PopUP/frame/ResourceBar/Diamond/Text"), "42");
    EXPECT_EQ(text("PopUP/frame/ResourceBar/Gold/Text"), "2.34M");

    // Closed by the dim, reopened: asked again; three wars now, the last two rows hidden, none made anew.
    ASSERT_NO_FATAL_FAILURE(closeBy("dim"));
    // The label of the closed popup can still be read, as the popup is hidden and not destroyed.
    // It keeps 42 although the key ran, and shows 7 after the reopening, which reads the amounts
    // afresh.
    PlayerDataSet::player->cash = 7;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    EXPECT_EQ(text("PopUP/frame/ResourceBar/Diamond/Text"), "42") << "no listener while closed";
    ASSERT_NO_FATAL_FAILURE(openHistory());
    EXPECT_EQ(sent(kHistAction), 2u);
    EXPECT_EQ(text("PopUP/frame/ResourceBar/Diamond/Text"), "7");
    EXPECT_EQ(historyRows(), (V{
        "Night Owls|Silver|meca|Crown|Master|magi|lost|0/10 5/10|1550 (-30)|Ash|8 kills",
        "Night Owls|Silver|meca|Halo|Silver|magi|won|4/10 0/9|1490 (30)|Mika|6 kills",
        "Night Owls|Silver|meca|Quill|Silver|meca|lost|0/10 2/8|1520 (-30)|Vale|5 kills",
    }));
    // Five rows exist from the first opening and three are in use, while the list behind them
    // holds just the three new wars.
    EXPECT_EQ(rowsMade(kHistPanel), 5u);
    EXPECT_EQ(popup()->historyPanel->historyList->size(), 3u);

    // The time of a war, in the server's zone.
    server.setReply(kHistAction, {{"war_history_response",
                                      {{"war_history_list", json::array({historyWar(true, "Tide", 2, 1'800'000'000)})}}}});
    ASSERT_NO_FATAL_FAILURE(closeBy("PopUP/close_icon"));
    ASSERT_NO_FATAL_FAILURE(openHistory());
    ASSERT_EQ(shownRows(kHistPanel).size(), 1u);
    // 1,800,000,000 is 15 January 2027, 08:00 UTC; nine hours on, that is 17:00.
    EXPECT_EQ(textOf(shownRows(kHistPanel)[0], "frame/frame/Text_time"), "01/15 17:00 \n (GMT+9)");
    // Grade names are numbered against the grades: grade 1 takes name 10 and grade 2 name 9. So
    // league_me 2 reads Gold and league_oppo 1 reads Master.
    EXPECT_EQ(historyRows(), (V{"Night Owls|Gold|magi|Tide|Master|meca|won|3/9 0/10|1500 (30)|Mika|2 kills"}));
}

TEST_F(ForcefightHistoryPopupTest, ALongHistoryKeepsEveryWarButMakesRowsOnlyForTheWarsInView) {
    json wars = json::array();
    for (int i = 1; i <= 40; ++i)
        wars.push_back(historyWar(i % 2 == 0, "Foe " + std::to_string(i), 2, 1'800'000'000 + i));
    server.setReply(kHistAction, {{"war_history_response", {{"war_history_list", wars}}}});
    ASSERT_NO_FATAL_FAILURE(openHistory());
    EXPECT_EQ(popup()->historyPanel->historyList->size(), 40u);
    // Sorted, because reused rows need not stand in the container in the order of the wars.
    // Sorting as text serves here, since the numbers compared together have equally many digits.
    auto opponents = [] {
        V out;
        for (auto* r : shownRows(kHistPanel)) out.push_back(textOf(r, "frame/DeptInfo_Enemy/Text_name"));
        std::sort(out.begin(), out.end());
        return out;
    };
    // A 700-high view of 150-high rows 8 apart: five rows, the first five wars.
    EXPECT_EQ(opponents(), (V{"Foe 1", "Foe 2", "Foe 3", "Foe 4", "Foe 5"}));
    EXPECT_EQ(rowsMade(kHistPanel), 5u);
    // Scrolled to the end: the last wars, on the same rows.
    popup()->historyPanel->scrollList->setVerticalNormalizedPosition(1);
    ASSERT_TRUE(settleStill());
    // Position 1 is the end of the list. Forty rows take 40 x 150 + 39 x 8 = 6312, so the view
    // then begins at 5612. War 35 ends at 5522, above it, and war 36 ends at 5680, partly in view,
    // which again makes five rows.
    EXPECT_EQ(opponents(), (V{"Foe 36", "Foe 37", "Foe 38", "Foe 39", "Foe 40"}));
    EXPECT_EQ(rowsMade(kHistPanel), 5u) << "none made anew";
}

TEST_F(ForcefightHistoryPopupTest, EmptyMissingAndRefusedHistoriesAndAHeadWithoutARankRow) {
    // Tells an answer without wars from no answer at all. The first shows the empty text; the
    // second leaves it hidden, as nothing is known about the wars.
    struct Case {
        const char* name;
        json reply;   // the body, or null for a refusal
        bool empty;   // the empty text shown
    };
    const Case cases[] = {
        {"an empty list", {{"war_history_response", {{"war_history_list", json::array()}}}}, true},
        {"no list", {{"war_history_response", json::object()}}, true},
        {"no response object", {{"other_response", json::object()}}, true},
        {"refused", nullptr, false},
    };
    ASSERT_NO_FATAL_FAILURE(openHistory());
    // Rows must be on screen before the first case, or finding none afterwards would prove
    // nothing.
    ASSERT_EQ(shownRows(kHistPanel).size(), 5u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.reply.is_null())
            server.setStatus(kHistAction, 500);
        else
            server.setReply(kHistAction, c.reply);
        // The reply is set before the popup is closed and opened again, because opening is what
        // sends the request.
        ASSERT_NO_FATAL_FAILURE(closeBy("PopUP/close_icon"));
        alerts.clear();
        ASSERT_NO_FATAL_FAILURE(openHistory());
        EXPECT_TRUE(shownRows(kHistPanel).empty());
        EXPECT_EQ(shown(kHistPanel + kHistEmpty), c.empty);
        EXPECT_EQ(text(kHistPanel + kHistEmpty), "No wars yet");
        EXPECT_FALSE(historyCoverShown()) << "the spinner ended";
    }

    // Without a war record, and with a grade the rank table lacks: "UNRANK" and no wins.
    server.clearReply(kHistAction);
    // The second record has 9 wins and 1 loss, yet "(0W 0L)" is expected: with a grade outside the
    // rank table the whole record is treated as absent, not the grade name alone.
    for (const json& record : {json(nullptr), json{{"grade", 42}, {"rank", 3}, {"win", 9}, {"lose", 1}}}) {
        SCOPED_TRACE(record.dump());
        // Set before the reopening, since that is when the head is drawn from it.
        WarDataSet::curGuildwar = record.is_null() ? nullptr : Bean::makeBean<GuildWar>(record);
        ASSERT_NO_FATAL_FAILURE(closeBy("PopUP/close_icon"));
        ASSERT_NO_FATAL_FAILURE(openHistory());
        EXPECT_EQ(text(kHistPanel + "Info/ForceFight/Text_Grade"), "Unranked");
        EXPECT_EQ(text(kHistPanel + "Info/ForceFight/Text_WiningRate"), "(0W 0L)");
    }
}

TEST_F(ForcefightHistoryPopupTest, ThePopupReopensOnItsLastTabAndAsksItAgainButNotForTheTabShown) {
    ASSERT_NO_FATAL_FAILURE(openHistory());
    // Opening the popup may have played sounds of its own; the counts below are for tab clicks.
    platform::AudioRecorder::clear();
    ASSERT_NO_FATAL_FAILURE(tab(3));
    EXPECT_EQ(sounds("btn_menu"), 1u);
    EXPECT_EQ(panelShown(), 3);
    EXPECT_EQ(labelLit(), 3);
    EXPECT_EQ(sent(kHistTourAction), 1u);

    // The tab shown: no sound, nothing asked.
    ASSERT_NO_FATAL_FAILURE(tab(3));
    EXPECT_EQ(sounds("btn_menu"), 1u);
    EXPECT_EQ(sent(kHistTourAction), 1u);
    EXPECT_TRUE(
        testing_support::elementOf<platform::ui::Toggle>(view(), kHistTabPath + "Tab_TournamentRanking")
            .isOn());

    // Closed and reopened: on tab 3, asked again, the history not asked.
    ASSERT_NO_FATAL_FAILURE(closeBy("PopUP/close_icon"));
    ASSERT_NO_FATAL_FAILURE(openHistory());
    EXPECT_EQ(panelShown(), 3);
    EXPECT_EQ(labelLit(), 3);
    EXPECT_TRUE(
        testing_support::elementOf<platform::ui::Toggle>(view(), kHistTabPath + "Tab_TournamentRanking")
            .isOn());
    EXPECT_FALSE(
        testing_support::elementOf<platform::ui::Toggle>(view(), kHistTabPath + "Tab_History").isOn());
    EXPECT_EQ(sent(kHistTourAction), 2u);
    EXPECT_EQ(sent(kHistAction), 1u);

    // Each tab in turn asks for its own data.
    ASSERT_NO_FATAL_FAILURE(tab(2));
    ASSERT_NO_FATAL_FAILURE(tab(4));
    ASSERT_NO_FATAL_FAILURE(tab(1));
    // The ranking and the hall of fame were each asked once. The history was asked twice: at the
    // first opening and now on coming back to tab 1.
    EXPECT_EQ(V({std::to_string(sent(kHistRankingAction)), std::to_string(sent(kHistFameAction)),
                 std::to_string(sent(kHistAction))}),
              (V{"1", "1", "2"}));
    EXPECT_EQ(panelShown(), 1);
    // Four changes of tab, to 3, 2, 4 and 1. The second click on tab 3 and the reopening on it
    // added no sound.
    EXPECT_EQ(sounds("btn_menu"), 4u);

    // The back key closes it.
    EXPECT_TRUE(popup()->onBack());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::forcefight_history));
}

TEST_F(ForcefightHistoryPopupTest, TheLeagueTabKeepsItsLeagueAndHeadAndReusesItsRowsWithoutTheirMedals) {
    ASSERT_NO_FATAL_FAILURE(openHistory());
    ASSERT_NO_FATAL_FAILURE(tab(2));
    // League 1 is the choice of a popup that has not been used yet.
    EXPECT_EQ(league(), "1");
    // League 1 comes without the own row: no head yet.
    EXPECT_EQ(head(kHistLeague, true), (V{"Unranked", "Night Owls", "Lv.7", "0W 0L", "", "magi", "0 pts"}));
    EXPECT_EQ(rankRows(kHistLeague, false), (V{"gold|Crown|Lv.9|12W 0L|magi|Makina|4200 pts"}));
    EXPECT_EQ(V({text(kHistLeague + "Btn_ForcefightRanking/btn_makina/Text"), text(kHistLeague + "Btn_ForcefightRanking/btn_muto/Text")}),
              (V{"Makina", "Muto"}));

    platform::AudioRecorder::clear();
    ASSERT_NO_FATAL_FAILURE(tap(kHistLeague + "Btn_ForcefightRanking/btn_fehrsto"));
    EXPECT_EQ(sounds("btn_normal"), 1u);
    EXPECT_EQ(league(), "3");
    EXPECT_EQ(head(kHistLeague, true), (V{"#4", "Night Owls", "Lv.7", "5W 2L", "Trato", "magi", "1520 pts"}));
    // The league column follows each row's grade and not the button tapped, so this list, asked
    // for as league 3, reads Trato.
    EXPECT_EQ(rankRows(kHistLeague, false), (V{"gold|Halo|Lv.6|7W 1L|magi|Trato|1900 pts",
                                           "silver|Quill|Lv.5|6W 2L|meca|Trato|1800 pts",
                                           "bronze|Dusk|Lv.5|6W 2L|magi|Trato|1700 pts"}));

    // The league shown: the sound only.
    ASSERT_NO_FATAL_FAILURE(tap(kHistLeague + "Btn_ForcefightRanking/btn_fehrsto"));
    EXPECT_EQ(sounds("btn_normal"), 2u);
    // Two requests so far: league 1 on entering the tab and league 3 on the first tap.
    EXPECT_EQ(sent(kHistRankingAction), 2u);

    // League 1 again: no own row in the reply, the head keeps league 3's.
    ASSERT_NO_FATAL_FAILURE(tap(kHistLeague + "Btn_ForcefightRanking/btn_makina"));
    EXPECT_EQ(head(kHistLeague, true), (V{"#4", "Night Owls", "Lv.7", "5W 2L", "Trato", "magi", "1520 pts"}));
    EXPECT_EQ(rankRows(kHistLeague, false).size(), 1u);

    // Rows reused for ranks 7 and 2: the first shows no medal, the second silver; grade 11 has no league.
    server.setReply(kHistRankingAction, {{"war_ranking_response",
                                      {{"war_rank_list", json::array({historyRankEntry(7, "<b>Vex</b>", 11), historyRankEntry(2, "Oak", 9)})}}}});
    ASSERT_NO_FATAL_FAILURE(tap(kHistLeague + "Btn_ForcefightRanking/btn_trato"));
    EXPECT_EQ(league(), "2");
    // The rows stand in the order of the reply, rank 7 before rank 2; they are not sorted by rank.
    // The first row showed the gold medal for the lists before and must drop it here. Grade 9
    // reads Muto although league 2 was asked.
    EXPECT_EQ(rankRows(kHistLeague, false), (V{"#7|<\u200Bb>Vex<\u200B/b>|Lv.8|7W 1L|meca||907 pts",
                                           "silver|Oak|Lv.8|2W 1L|meca|Muto|902 pts"}));
    // Three is the most that any list needed so far, league 3's; the shorter lists made none.
    EXPECT_EQ(rowsMade(kHistLeague), 3u);

    // League 4 filled once, then asked of the server, which has no list for it: the cached list emptied.
    server.setReply(kHistRankingAction, {{"war_ranking_response", {{"war_rank_list", json::array({historyRankEntry(1, "Moss", 9)})}}}});
    ASSERT_NO_FATAL_FAILURE(tap(kHistLeague + "Btn_ForcefightRanking/btn_muto"));
    EXPECT_EQ(rankRows(kHistLeague, false).size(), 1u);
    server.clearReply(kHistRankingAction);
    // Tapping the league already shown would ask nothing, so the test leaves the tab and comes
    // back, which asks for the kept league again.
    ASSERT_NO_FATAL_FAILURE(tab(1));
    ASSERT_NO_FATAL_FAILURE(tab(2));
    EXPECT_EQ(league(), "4");
    EXPECT_TRUE(rankRows(kHistLeague, false).empty());
    EXPECT_TRUE(shown(kHistLeague + kHistEmpty));
    EXPECT_EQ(text(kHistLeague + kHistEmpty), "No ranks");
    // The stored list is emptied too and not only the screen, so Moss cannot come back from the
    // data set.
    EXPECT_TRUE(WarDataSet::getWarRankList(4)->empty());

    // Reopened on the league tab: league 4 asked again; a refusal leaves rows and empty text hidden.
    server.setStatus(kHistRankingAction, 500);
    ASSERT_NO_FATAL_FAILURE(closeBy("PopUP/close_icon"));
    ASSERT_NO_FATAL_FAILURE(openHistory());
    EXPECT_EQ(panelShown(), 2);
    EXPECT_EQ(league(), "4");
    // League 4 is still the one kept and asked for. As on the history tab, a refusal is not shown
    // as an empty league: both the rows and the empty text stay hidden.
    EXPECT_TRUE(rankRows(kHistLeague, false).empty());
    EXPECT_FALSE(shown(kHistLeague + kHistEmpty));
}

TEST_F(ForcefightHistoryPopupTest, ALateReplyOfALeagueLeftBehindDrawsNothing) {
    ASSERT_NO_FATAL_FAILURE(openHistory());
    ASSERT_NO_FATAL_FAILURE(tab(2));
    // League 3 asked slowly, league 2 at once: league 2's reply comes first, league 3's after it.
    server.setDelay(kHistRankingAction, 400);
    // From here waitForRequests(1) can only be met by league 3's request, not by that of league 1
    // when the tab opened.
    server.clearReceived();
    // Uses press and not tap, because tap settles and would sit out the slow reply before league 2
    // is asked.
    ASSERT_TRUE(press(view(), kHistLeague + "Btn_ForcefightRanking/btn_fehrsto"));
    // The request must have reached the server while the delay is still set. Otherwise clearReply
    // could lift the delay first, and league 3 would be answered at once, in the usual order.
    ASSERT_TRUE(server.waitForRequests(1));
    server.clearReply(kHistRankingAction);
    ASSERT_TRUE(press(view(), kHistLeague + "Btn_ForcefightRanking/btn_trato"));
    // Waits for both replies, the late one included, so the checks below see the state after
    // league 3 has come in.
    ASSERT_TRUE(settleStill());
    ASSERT_EQ(sent(kHistRankingAction), 2u);
    EXPECT_EQ(popup()->rankingPanel->curTab, 2);
    // The screen follows the league chosen last and not the reply that came last.
    EXPECT_EQ(rankRows(kHistLeague, false), (V{"gold|Ember|Lv.7|9W 2L|meca|Makina|3100 pts",
                                               "silver|Frost|Lv.7|8W 3L|magi|Makina|3000 pts"}));
    EXPECT_EQ(WarDataSet::getWarRankList(3)->size(), 3u) << "the late list stored all the same";
}

TEST_F(ForcefightHistoryPopupTest, TheTournamentTabShowsOneOrTwoLeaguesUnderTheOwnStanding) {
    ASSERT_NO_FATAL_FAILURE(openHistory());
    ASSERT_NO_FATAL_FAILURE(tab(3));
    // The server's two leagues and the own guild 9th in league 2.
    EXPECT_EQ(head(kHistTour, false), (V{"#9", "Night Owls", "Lv.5", "0W 0L", "League 2", "meca"}));
    EXPECT_EQ(text(kHistTour + "League/LeagueFrame/Text"), "League 1");
    // The last column is the league number in the guild's own entry, 0 in these rows, and not the
    // league named above the list.
    EXPECT_EQ(rankRows(kHistTour, true), (V{"gold|Crown|Lv.0|0W 0L|magi|League 0"}));
    EXPECT_TRUE(shown(kHistTour + "League/Btn_next"));
    EXPECT_FALSE(shown(kHistTour + "League/Btn_prev"));

    platform::AudioRecorder::clear();
    ASSERT_NO_FATAL_FAILURE(tap(kHistTour + "League/Btn_next"));
    EXPECT_EQ(sounds("btn_normal"), 1u);
    // Going to the next league asks the server again; the league list already received is not
    // simply turned over.
    EXPECT_EQ(sent(kHistTourAction), 2u);
    EXPECT_EQ(text(kHistTour + "League/LeagueFrame/Text"), "League 2");
    // The own standing stays the same when another league is viewed; only the name above the list
    // and the rows change.
    EXPECT_EQ(head(kHistTour, false)[4], "League 2");
    EXPECT_EQ(rankRows(kHistTour, true), (V{"gold|Ember|Lv.0|0W 0L|meca|League 0", "#9|Night Owls|Lv.0|0W 0L|meca|League 0"}));
    EXPECT_FALSE(shown(kHistTour + "League/Btn_next"));
    EXPECT_TRUE(shown(kHistTour + "League/Btn_prev"));

    // Two views of league 2, the last one shown; no own entry: the own guild unranked.
    auto guild = [](const std::string& name, int position) {
        return json{{"name", name}, {"legion", "Magi"}, {"emblem", 5}, {"league", 2}, {"level", 4},
                    {"win", 3}, {"loss", 1}, {"position", position}};
    };
    server.setReply(kHistTourAction, {{"tourny_ranking_page_response",
                                   {{"league_list", json::array({{{"league", 2}, {"guild_list", json::array({guild("Old", 1)})}},
                                                                 {{"league", 2}, {"guild_list", json::array({guild("Fen", 5), guild("Ash", 2)})}}})}}}});
    ASSERT_NO_FATAL_FAILURE(closeBy("PopUP/close_icon"));
    ASSERT_NO_FATAL_FAILURE(openHistory());
    EXPECT_EQ(panelShown(), 3);
    EXPECT_EQ(text(kHistTour + "League/LeagueFrame/Text"), "League 2") << "the league kept";
    // No own entry came, so nothing of the earlier ninth place may remain: name, level and legion
    // come from the local guild, the record is zero and the league is blank.
    EXPECT_EQ(head(kHistTour, false), (V{"Unranked", "Night Owls", "Lv.7", "0W 0L", "", "magi"}));
    EXPECT_EQ(rankRows(kHistTour, true), (V{"#5|Fen|Lv.4|3W 1L|magi|League 2", "silver|Ash|Lv.4|3W 1L|magi|League 2"}));
    // League 2 is the last there can be, so there is no next one. The way back goes by the number
    // of entries, even though both of them are for league 2 here.
    EXPECT_FALSE(shown(kHistTour + "League/Btn_next"));
    EXPECT_TRUE(shown(kHistTour + "League/Btn_prev")) << "the list holds two entries";

    // A single league: neither way shows.
    server.setReply(kHistTourAction, {{"tourny_ranking_page_response",
                                       {{"league_list", json::array({{{"league", 2}, {"guild_list", json::array({guild("Fen", 5)})}}})}}}});
    // Leaving for another tab and returning makes the popup ask again, without closing it.
    ASSERT_NO_FATAL_FAILURE(tab(4));
    ASSERT_NO_FATAL_FAILURE(tab(3));
    EXPECT_EQ(rankRows(kHistTour, true), (V{"#5|Fen|Lv.4|3W 1L|magi|League 2"}));
    EXPECT_FALSE(shown(kHistTour + "League/Btn_next"));
    EXPECT_FALSE(shown(kHistTour + "League/Btn_prev"));

    // A league list without the league shown, then none at all: the empty text.
    for (const json& leagues : {json::array({{{"league", 1}, {"guild_list", json::array({guild("Kin", 1)})}}}), json()}) {
        SCOPED_TRACE(leagues.dump());
        json body = json::object();
        // The null value stands for a reply without league_list at all; the key is left out and
        // not sent as null.
        if (!leagues.is_null()) body["league_list"] = leagues;
        server.setReply(kHistTourAction, {{"tourny_ranking_page_response", body}});
        ASSERT_NO_FATAL_FAILURE(tab(4));
        ASSERT_NO_FATAL_FAILURE(tab(3));
        EXPECT_TRUE(rankRows(kHistTour, true).empty());
        EXPECT_TRUE(shown(kHistTour + kHistEmpty));
        // The chosen league keeps its name above the list even when the reply has nothing for it.
        EXPECT_EQ(text(kHistTour + "League/LeagueFrame/Text"), "League 2");
    }
    // Checked after the loop, so this is the state left by the reply without any league list.
    EXPECT_FALSE(shown(kHistTour + "League/Btn_next"));
    EXPECT_FALSE(shown(kHistTour + "League/Btn_prev"));
}

TEST_F(ForcefightHistoryPopupTest, TheHallOfFameShowsTheSeasonsThenTheEmptyText) {
    ASSERT_NO_FATAL_FAILURE(openHistory());
    ASSERT_NO_FATAL_FAILURE(tab(4));
    EXPECT_EQ(V({text(kHistFame + "Text_Season"), text(kHistFame + "Text_forcefight1st"), text(kHistFame + "Text_Winner")}),
              (V{"Season", "War first", "Winner"}));
    // Joins one season to a line: label and number, first guild of the war, its points, tournament
    // winner, MVP. It is a lambda so that the same reading is repeated after each change.
    auto fameRows = [] {
        V out;
        for (auto* r : shownRows(kHistFame))
            out.push_back(textOf(r, "frame/Season/Text") + " " + textOf(r, "frame/Season/Text_count") + "|" +
                          textOf(r, "frame/ForceFight1st_Info/Text_name") + "|" +
                          textOf(r, "frame/ForceFight1st_Info/Text_Score") + "|" +
                          textOf(r, "frame/ForceFightWinner_Info/Text_name") + "|" +
                          textOf(r, "frame/ForceFightWinner_Info/MVP/Text_Score"));
        return out;
    };
    // Drawn in the order in which the server sends them, the newest season first.
    EXPECT_EQ(fameRows(), (V{"No. 3|Crown|5100 pts won|Ember|Ash", "No. 2|Halo|4700 pts won|Crown|Mika"}));
    EXPECT_FALSE(shown(kHistFame + kHistEmpty));

    // A language change sets the tab labels, the fixed texts and the rows' season label again.
    Locale::localeDataProc(std::string("FORCEFIGHT_HISTORY||Chronik\nHALL_OF_FAME_SEASON||Saison\n"
                                       "HALL_OF_FAME_SEASON_INBOX||Nr.\nFORCEFIGHT_STATICS||Bilanz\n"));
    // The new table has four keys. "No ranks" and "pts won", still expected further down, come
    // from the first table, so loading adds to the texts and does not replace them all.
    popup()->reloadLocale();
    // The history panel is hidden at this point, yet its "Record" must change too; otherwise it
    // would show the old language when its tab is opened.
    EXPECT_EQ(V({text(kHistTabPath + "Tab_History/Label"), text(kHistFame + "Text_Season"),
                 text(kHistPanel + "Info/Text")}),
              (V{"Chronik", "Saison", "Bilanz"}));
    EXPECT_EQ(fameRows(), (V{"Nr. 3|Crown|5100 pts won|Ember|Ash", "Nr. 2|Halo|4700 pts won|Crown|Mika"}));

    // Shown again: the server has no seasons now.
    ASSERT_NO_FATAL_FAILURE(tab(1));
    ASSERT_NO_FATAL_FAILURE(tab(4));
    // Two requests, one for each time tab 4 was opened: the change of language redrew the rows
    // without asking.
    EXPECT_EQ(sent(kHistFameAction), 2u);
    EXPECT_TRUE(fameRows().empty());
    EXPECT_TRUE(shown(kHistFame + kHistEmpty));
    EXPECT_EQ(text(kHistFame + kHistEmpty), "No ranks");

    // A reply without its object, then an escaped name in a season.
    server.setReply(kHistFameAction, {{"other_response", json::object()}});
    ASSERT_NO_FATAL_FAILURE(tab(1));
    ASSERT_NO_FATAL_FAILURE(tab(4));
    EXPECT_TRUE(shown(kHistFame + kHistEmpty));
    // A reply lacking the expected object must still end the wait; the popup would otherwise stay
    // under the loading cover.
    EXPECT_FALSE(historyCoverShown());
    server.setReply(kHistFameAction, {{"war_hall_of_fame_page_response",
                                   {{"season_list", json::array({{{"season", 9}, {"ff_guild", "<i>Rue</i>"}, {"ff_point", 10},
                                                                  {"tourny_guild", "Bay"}, {"tourny_mvp", "Lin"}}})}}}});
    ASSERT_NO_FATAL_FAILURE(tab(1));
    ASSERT_NO_FATAL_FAILURE(tab(4));
    // Only the first guild's name holds tags here, and each "<" gets a zero-width space after it,
    // as on the other tabs. The empty text of the reply before has to go once a season is listed.
    EXPECT_EQ(fameRows(), (V{"Nr. 9|<\u200Bi>Rue<\u200B/i>|10 pts won|Bay|Lin"}));
    EXPECT_FALSE(shown(kHistFame + kHistEmpty));
}

}  // namespace
}  // namespace game
