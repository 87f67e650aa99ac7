// The tower ranking popup over the local server's tower board: opening on the running season's ranking,
// the previous season with and without the own entry, the rank cell and floor line, the reward table's rows
// and the own row it shows, the tabs and their group, closing by button and dim, the team button, refused
// requests, the diamonds, escaped names and the texts again after a language change.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "RankingActions.h"
#include "arena/PyramidRankingPopup.h"
#include "arena/RankingDataSet.h"
#include "arena/TowerDataSet.h"
#include "core/foundation/Updater.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianListUI.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game::pyramid_ranking_popup_test {
namespace {

using nlohmann::json;
using Type = UI::Type;
using Tab = PyramidRankingPopup::Tab;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using V = std::vector<std::string>;

// The two requests of the popup: the board, asked before it opens, and one player's team, asked by
// a row's team button.
constexpr const char* kBoard = "ranking/RankingPage";
constexpr const char* kTeam = "ranking/RankingTeam";
constexpr const char* kTabReward = "PopUP/frame/Tab/Tab_Menu/reward";
constexpr const char* kTabRank = "PopUP/frame/Tab/Tab_Menu/rank";
constexpr const char* kTabPrev = "PopUP/frame/Tab/Tab_Menu/previous";
// The own row lies outside both scroll lists and stays in place on all three tabs; only its
// content depends on the tab.
constexpr const char* kMine = "PopUP/frame/MyInfo";
constexpr const char* kRankContent = "PopUP/frame/ranking/Loop Vertical Scroll Rect/Viewport/Content";
constexpr const char* kRewardContent = "PopUP/frame/seasonreward/Loop Vertical Scroll Rect/Viewport/Content";

// An unreadable file gives null json, while malformed text makes json::parse throw.
json pyramidRankingData(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

// Builds one ranking entry. A percent of -1 means that there is none, so the rank decides the
// cell; floor is the raw number, which the row shows one lower.
std::shared_ptr<TowerRankView> pyramidRankRecord(int rank, int percent, const std::string& name, int floor, int best,
                                          int score) {
    auto r = std::make_shared<TowerRankView>();
    r->rank = rank;
    r->percent_rank = percent;
    r->player_name = name;
    r->floor = floor;
    r->best_floor = best;
    r->score = score;
    return r;
}

// Builds one row of the reward table. Both bounds belong to the grade, so lo equal to hi is a
// grade for a single rank.
std::shared_ptr<const TowerSeasonRewardModel> pyramidRewardRow(int id, TowerSeasonRewardModel::Type type, int lo, int hi,
                                                        int reward) {
    auto m = std::make_shared<TowerSeasonRewardModel>();
    m->id = id;
    m->type = type;
    m->min_value = lo;
    m->max_value = hi;
    m->reward = reward;
    return m;
}

// Two ways lead into the popup. openFromBoard asks the server and replaces the rankings; openHeld
// only loads the screen, so a test can first put its own entries into RankingDataSet. The row
// helpers turn cells into one string, so a single comparison covers rank, name, score and floors.
class PyramidRankingPopupTest : public testing_support::ScreenTest {
  protected:
    // The rankings are static, so reset() drops what an earlier test left. The tables are loaded
    // anew as well, because one test replaces the reward table.
    void SetUp() override {
        ScreenTest::SetUp();
        RankingDataSet::reset();
        Locale::localeDataProc(std::string(
            "PYRAMID_SEASON_REWARD_TAB||Rewards\nPYRAMID_SEASON_RANKING_TAB||Now\n"
            "PYRAMID_SEASON_PREV_RANKING_TAB||Before\nPYRAMID_SEASON_RANKING||No. {0}\n"
            "PYRAMID_SEASON_SCORE||{0} pts\nPYRAMID_RANKING_SLOT_SCORE||F{0} B{1}\n"
            "PYRAMID_SEASON_NOT_JOIN||Unranked\nSOMEONE_ALLY||{0}'s deck\n"));
        const json game = pyramidRankingData("auth/Login.json")["login_data"]["game_data"];
        ASSERT_TRUE(GuardianDataSet::initModel(pyramidRankingData("model/tables/guardian.json")));
        ASSERT_TRUE(TowerDataSet::initModel(pyramidRankingData("model/tables/tower.json")));
        PlayerDataSet::setPlayer(game["player"]);
        // Seven digits, so the diamond text must show its grouping twice: 1,234,567.
        PlayerDataSet::player->cash = 1234567;
    }

    // The tower screen's ranking button: the board, then the popup.
    void openFromBoard() {
        // Sends the board request and shows the popup from its reply; a refused request leaves it
        // closed.
        PyramidRankingPopup::open();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::pyramid_ranking));
    }
    // Without a parameter the popup opens on the running season's ranking.
    void openHeld(UIParam param = nullptr) {
        UIManager::load(Type::pyramid_ranking, std::move(param));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::pyramid_ranking));
    }
    void tab(const char* path) {
        ASSERT_TRUE(clickToggle(view(), path));
        ASSERT_TRUE(settle());
    }
    static platform::GameObject* view() { return screenView(Type::pyramid_ranking); }
    static PyramidRankingPopup* popup() { return screenAs<PyramidRankingPopup>(Type::pyramid_ranking); }
    static std::string text(const std::string& path) { return textOf(view(), path); }

    // A row's rank cell: "medal N" or the shown rank text.
    static std::string rankOf(platform::GameObject* row) {
        for (int i = 1; i <= 3; ++i)
            if (isShown(row, "Rank/Icon/" + std::to_string(i))) return "medal " + std::to_string(i);
        return isShown(row, "Rank/Text") ? textOf(row, "Rank/Text") : std::string("<none>");
    }
    // A ranking row: rank cell, name, score, floor line.
    static std::string rankingRow(platform::GameObject* row) {
        return rankOf(row) + " | " + textOf(row, "text_nickname") + " | " + textOf(row, "text_rank") + " | " +
               textOf(row, "text_floor");
    }
    static std::string rewardRowText(platform::GameObject* row) {
        return rankOf(row) + " | " + textOf(row, "dia/Text");
    }
    // Rows switched off are skipped, so only those in use count. The pointers belong to the list,
    // so tests fetch them again after a refill. A missing list gives an empty result, which then
    // fails the comparison instead of crashing.
    static std::vector<platform::GameObject*> shownRows(const char* content) {
        std::vector<platform::GameObject*> out;
        auto list = platform::ui::findElement(view(), content);
        if (!list) return out;
        for (const auto& row : list->children())
            if (row->activeSelf()) out.push_back(row.get());
        return out;
    }
    // Stops after n rows, since the number made depends on the height of the view. With fewer rows
    // the result is shorter and the comparison fails.
    static V rankingRows(size_t n) {
        V out;
        for (auto* row : shownRows(kRankContent)) {
            if (out.size() == n) break;
            out.push_back(rankingRow(row));
        }
        return out;
    }
    // The shown ranking row whose rank cell reads cell.
    static std::string rankingRowRanked(const std::string& cell) {
        // Only rows made for the view can be found here, so a test scrolls with refillCells before
        // it asks for a rank further down.
        for (auto* row : shownRows(kRankContent))
            if (rankOf(row) == cell) return rankingRow(row);
        return "<no row " + cell + ">";
    }
    static V rewardRows() {
        V out;
        for (auto* row : shownRows(kRewardContent)) out.push_back(rewardRowText(row));
        return out;
    }
    static std::string mine() {
        auto row = platform::ui::findElement(view(), kMine);
        return row ? rankingRow(row.get()) : std::string("<no row>");
    }
    static bool on(const char* path) {
        auto node = platform::ui::findElement(view(), path);
        auto* t = node ? node->getComponent<platform::ui::Toggle>() : nullptr;
        return t && t->isOn();
    }
    // Collects every tab that is on, so a broken group shows up as two paths or none.
    static V tabsOn() {
        V out;
        for (const char* p : {kTabReward, kTabRank, kTabPrev})
            if (on(p)) out.push_back(p);
        return out;
    }
    size_t sent(const std::string& action) const { return server.receivedFor(action).size(); }
};

TEST_F(PyramidRankingPopupTest, TheRankingButtonAsksTheTowerBoardAndOpensOnTheRunningSeason) {
    ASSERT_NO_FATAL_FAILURE(openFromBoard());
    // The tower's board is number 4.
    EXPECT_EQ(server::field(server.lastFields(kBoard), "tab").value_or("<none>"), "4");
    EXPECT_EQ(tabsOn(), (V{kTabRank}));
    EXPECT_TRUE(isShown(view(), "PopUP/frame/ranking"));
    EXPECT_FALSE(isShown(view(), "PopUP/frame/seasonreward"));
    EXPECT_EQ(text(std::string(kTabReward) + "/Label"), "Rewards");
    EXPECT_EQ(text(std::string(kTabRank) + "/Label"), "Now");
    EXPECT_EQ(text(std::string(kTabPrev) + "/Label"), "Before");
    // The floor is shown one below the record and the best floor as it is: floor 60 with best 60
    // reads "F59 B60". From rank 4 on, text replaces the medal.
    EXPECT_EQ(text("PopUP/frame/ResourceBar_Grid/Diamond/Text"), "1,234,567");
    // The server's first rows: floors 60, 60, 59, 59 ... and a best floor one higher every third row.
    EXPECT_EQ(rankingRows(5), (V{"medal 1 | Ranker001 | 6,099 pts | F59 B60", "medal 2 | Ranker002 | 6,098 pts | F59 B60",
                                 "medal 3 | Ranker003 | 5,997 pts | F58 B60", "No. 4 | Ranker004 | 5,996 pts | F58 B59",
                                 "No. 5 | Ranker005 | 5,895 pts | F57 B58"}));
    // Only the rows in view are made: a hundred records, far fewer rows.
    EXPECT_EQ(popup()->rankingScroll->totalCount(), 100);
    // The upper bound proves that rows are reused rather than made for all hundred records; the
    // lower one that the view is filled.
    EXPECT_LT(shownRows(kRankContent).size(), 20u);
    EXPECT_GE(shownRows(kRankContent).size(), 5u);
    // The sample player is unplaced in the running season: rank 0, floor 3 of best 4, 120 points.
    EXPECT_EQ(mine(), "- | Sample | 120 pts | F2 B4");
}

TEST_F(PyramidRankingPopupTest, ThePreviousSeasonShowsItsOwnEntryOrTheEmptyOwnRow) {
    ASSERT_NO_FATAL_FAILURE(openFromBoard());
    ASSERT_NO_FATAL_FAILURE(tab(kTabPrev));
    EXPECT_EQ(tabsOn(), (V{kTabPrev}));
    // The entry's floor 57 reads F56, while its best floor 57 stays B57.
    EXPECT_EQ(mine(), "No. 8 | Sample | 5,792 pts | F56 B57");
    // Starts the list further down, because the row of rank 8 may not exist while the top is in
    // view.
    popup()->rankingScroll->refillCells(4);
    EXPECT_EQ(rankingRowRanked("No. 8"), "No. 8 | Sample | 5,792 pts | F56 B57");
    EXPECT_EQ(sent(kBoard), 1u) << "a tab reads what the board left";

    // A board of a player who did not climb last season: no "prev_my_tower_rank".
    UIManager::unload(Type::pyramid_ranking, false);
    ASSERT_TRUE(settle());
    // The server's own reply with the one entry taken out, so the rest of the board stays the
    // same.
    const auto board = server::towerBoardWithoutPrevEntry(server.server());
    ASSERT_TRUE(board);
    // Checks the premise: if the entry were still there, the checks on the empty row would prove
    // nothing.
    ASSERT_FALSE((*board)["ranking_page_response"].contains("prev_my_tower_rank"));
    server.setReply(kBoard, *board);
    ASSERT_NO_FATAL_FAILURE(openFromBoard());
    EXPECT_EQ(tabsOn(), (V{kTabRank})) << "every opening starts on the running season";
    ASSERT_NO_FATAL_FAILURE(tab(kTabPrev));
    // A missing entry differs from rank 0: it reads "Unranked" with dashes for the numbers, while
    // rank 0 reads "-" and keeps its score and floors. The name still shows, although there is no
    // entry to give it.
    EXPECT_EQ(mine(), "Unranked | Sample | - pts | F- B-");
    popup()->rankingScroll->refillCells(4);
    // The same place now carries another name, so the own entry is gone from the list as well as
    // from the own row.
    EXPECT_EQ(rankingRowRanked("No. 8"), "No. 8 | Ranker008 | 5,792 pts | F56 B57");

    // The empty own row asks no team.
    ASSERT_TRUE(press(view(), std::string(kMine) + "/Btn_team"));
    ASSERT_TRUE(settle());
    // The button can still be pressed; it is the request that must not be sent.
    EXPECT_EQ(sent(kTeam), 0u);
}

struct PyramidRankCase {
    int rank, percent, floor, best;
    const char* cell;
    const char* floorLine;
};

TEST_F(PyramidRankingPopupTest, TheRankCellAndTheFloorLineFollowTheRecord) {
    // Ranks 1 and 3 give medals. Beyond that a percent goes before the rank: 250 with 4 reads
    // "4%", 250 with -1 reads "No. 250". Rank 0 reads "-" even with a percent of 5, while rank -1
    // with 7 reads "7%". Floors 1 and 0 both read F0, so the subtraction stops at zero, and 1001
    // reads "F1,000".
    const PyramidRankCase cases[] = {
        {1, -1, 15, 20, "medal 1", "F14 B20"},  {3, -1, 0, 0, "medal 3", "F0 B0"},
        {250, 4, 10, 12, "4%", "F9 B12"},       {250, -1, 10, 12, "No. 250", "F9 B12"},
        {-1, 7, 1, 2, "7%", "F0 B2"},           {0, 5, 1, 3, "-", "F0 B3"},
        {12345, -1, 1001, 1002, "No. 12,345", "F1,000 B1,002"},
    };
    // A reference to the static pointer, so giving it a new list changes what the popup will read
    // when it opens.
    auto& list = RankingDataSet::towerRankingList;
    list = std::make_shared<std::vector<std::shared_ptr<TowerRankView>>>();
    for (const auto& c : cases) list->push_back(pyramidRankRecord(c.rank, c.percent, "P" + std::to_string(c.rank), c.floor, c.best, 1500));
    RankingDataSet::myTowerRanking = pyramidRankRecord(1, -1, "Sample", 4, 5, 100);
    ASSERT_NO_FATAL_FAILURE(openHeld());
    const auto rows = shownRows(kRankContent);
    // Seven rows are few enough to be made at once. A wrong count stops the test here, before it
    // would read past the cases.
    ASSERT_EQ(rows.size(), std::size(cases));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(cases[i].cell);
        EXPECT_EQ(rankOf(rows[i]), cases[i].cell);
        EXPECT_EQ(textOf(rows[i], "text_floor"), cases[i].floorLine);
        EXPECT_EQ(textOf(rows[i], "text_rank"), "1,500 pts");
    }
    // An own entry of rank 1 shows the first medal and no rank text.
    EXPECT_EQ(mine(), "medal 1 | Sample | 100 pts | F3 B5");
    // The medal and the text share one cell, so the text has to be off when the medal is on.
    EXPECT_FALSE(isShown(view(), std::string(kMine) + "/Rank/Text"));
}

TEST_F(PyramidRankingPopupTest, TheRewardTabListsTheTableWithTheRunningSeasonsOwnEntry) {
    // The two own entries differ in every number, so the own row shows which one the reward tab
    // took: 4% and 321 points, or rank 8 and 900.
    RankingDataSet::myTowerRanking = pyramidRankRecord(250, 4, "Sample", 4, 5, 321);
    RankingDataSet::prevMyTowerRanking = pyramidRankRecord(8, -1, "Sample", 9, 9, 900);
    ASSERT_NO_FATAL_FAILURE(openHeld());
    ASSERT_NO_FATAL_FAILURE(tab(kTabReward));
    EXPECT_EQ(tabsOn(), (V{kTabReward}));
    EXPECT_TRUE(isShown(view(), "PopUP/frame/seasonreward"));
    EXPECT_FALSE(isShown(view(), "PopUP/frame/ranking"));
    // The server's table: ranks 1, 2 to 3, 4 to 10, then the percentages.
    EXPECT_EQ(rewardRows(), (V{"medal 1 | 1,000", "medal 2 | 500", "4~10 | 300", "0~10% | 200", "10~50% | 100",
                               "50~100% | 50"}));
    EXPECT_EQ(mine(), "4% | Sample | 321 pts | F3 B5") << "the running season's entry, not the previous one's";

    // More grades: a single rank, wide bounds grouped, and a rank row below 1 written out.
    using T = TowerSeasonRewardModel::Type;
    // A rank row takes its medal from the lower bound: 1 to 3 shows medal 1 and 3 to 3 shows medal
    // 3. Equal bounds without a medal read "No. 4", and different ones "11~20". Bounds of 0 get no
    // medal and read "No. 0".
    TowerDataSet::towerSeasonRewardModelDic = {pyramidRewardRow(1, T::rank, 1, 3, 5000), pyramidRewardRow(2, T::rank, 3, 3, 4000),
                                               pyramidRewardRow(3, T::rank, 4, 4, 3000), pyramidRewardRow(4, T::rank, 11, 20, 2000),
                                               pyramidRewardRow(5, T::rank, 1000, 2000, 1500),
                                               pyramidRewardRow(6, T::percentage, 10, 20, 1000),
                                               pyramidRewardRow(7, T::rank, 0, 0, 10)};
    // Leaving the tab and coming back fills the list again, this time from the new table.
    ASSERT_NO_FATAL_FAILURE(tab(kTabRank));
    ASSERT_NO_FATAL_FAILURE(tab(kTabReward));
    EXPECT_EQ(rewardRows(), (V{"medal 1 | 5,000", "medal 3 | 4,000", "No. 4 | 3,000", "11~20 | 2,000",
                               "1,000~2,000 | 1,500", "10~20% | 1,000", "No. 0 | 10"}));
}

TEST_F(PyramidRankingPopupTest, ClosingByButtonOrDimAndReopeningStartsOnTheRunningRanking) {
    ASSERT_NO_FATAL_FAILURE(openFromBoard());
    ASSERT_NO_FATAL_FAILURE(tab(kTabReward));
    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::pyramid_ranking));
    // The closed popup can still be read because its view is kept. The reopening below therefore
    // has to set the tab itself, or it would come up on the rewards.
    EXPECT_EQ(tabsOn(), (V{kTabReward})) << "the toggles keep their state while closed";

    ASSERT_NO_FATAL_FAILURE(openFromBoard());
    EXPECT_EQ(sent(kBoard), 2u) << "fresh data at every press of the ranking button";
    EXPECT_EQ(tabsOn(), (V{kTabRank}));
    EXPECT_TRUE(isShown(view(), "PopUP/frame/ranking"));
    EXPECT_FALSE(isShown(view(), "PopUP/frame/seasonreward"));
    EXPECT_EQ(rankingRows(1), (V{"medal 1 | Ranker001 | 6,099 pts | F59 B60"}));

    // The selected tab's toggle stays on when clicked again.
    ASSERT_TRUE(clickToggle(view(), kTabRank));
    // Within the group a click cannot switch the last tab off, which would leave none selected.
    EXPECT_EQ(tabsOn(), (V{kTabRank}));

    // A press on the dimmed background closes the popup just as the button does.
    ASSERT_TRUE(press(view(), "dim"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::pyramid_ranking));

    // Asked for another tab, the popup opens on it.
    ASSERT_NO_FATAL_FAILURE(openHeld(PyramidRankingPopup::makeParam(Tab::prevRanking)));
    // The parameter decides the tab, and the entries are those the last board request left.
    EXPECT_EQ(tabsOn(), (V{kTabPrev}));
    EXPECT_EQ(mine(), "No. 8 | Sample | 5,792 pts | F56 B57");
    UIManager::unload(Type::pyramid_ranking, false);
    ASSERT_TRUE(settle());
    ASSERT_NO_FATAL_FAILURE(openHeld(PyramidRankingPopup::makeParam(Tab::reward)));
    EXPECT_EQ(tabsOn(), (V{kTabReward}));
    EXPECT_EQ(rewardRows().size(), 6u);
}

TEST_F(PyramidRankingPopupTest, ATeamButtonShowsThatPlayersGuardians) {
    ASSERT_NO_FATAL_FAILURE(openFromBoard());
    auto rows = shownRows(kRankContent);
    // The second row is pressed next, so it has to exist.
    ASSERT_GE(rows.size(), 2u);
    ASSERT_TRUE(press(rows[1], "Btn_team"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server::field(server.lastFields(kTeam), "player_name").value_or("<none>"), "Ranker002");
    ASSERT_TRUE(screenShown(Type::guardian_list));
    // The guardian list screen serves several kinds of list; this one must be opened as a team and
    // titled with the name of the player asked for.
    EXPECT_EQ(screenAs<GuardianListUI>(Type::guardian_list)->listType, GuardianListUI::GuardianListType::team);
    EXPECT_EQ(textOf(screenView(Type::guardian_list), "PopUp/frame/text_content"), "Ranker002's deck");
    EXPECT_EQ(RankingDataSet::teamGuardianList.size(), 5u);
    // The team list has to go before the own row underneath is pressed.
    UIManager::unload(Type::guardian_list, false);
    ASSERT_TRUE(settle());

    // The own row with an entry asks for the own team.
    ASSERT_TRUE(press(view(), std::string(kMine) + "/Btn_team"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server::field(server.lastFields(kTeam), "player_name").value_or("<none>"), "Sample");
    UIManager::unload(Type::guardian_list, false);
    ASSERT_TRUE(settle());
}

TEST_F(PyramidRankingPopupTest, RefusedRequestsOpenNothingAndLeaveThePopupAsItWas) {
    // 403 stands for a refusal and 500 for a server failure; neither may open the popup. The reply
    // is cleared after each, so the server answers normally again afterwards.
    for (int status : {403, 500}) {
        SCOPED_TRACE(status);
        server.setStatus(kBoard, status, R"({"message":"not_now"})");
        PyramidRankingPopup::open();
        ASSERT_TRUE(settle());
        EXPECT_FALSE(screenShown(Type::pyramid_ranking));
        server.clearReply(kBoard);
    }
    ASSERT_NO_FATAL_FAILURE(openFromBoard());
    // Taken before the failing requests and compared after each one, to show that the rows were
    // not touched.
    const V before = rankingRows(3);
    for (int status : {403, 500}) {
        SCOPED_TRACE(status);
        server.setStatus(kTeam, status, R"({"message":"not_found_player"})");
        ASSERT_TRUE(press(shownRows(kRankContent)[0], "Btn_team"));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(screenShown(Type::guardian_list));
        EXPECT_TRUE(screenShown(Type::pyramid_ranking));
        EXPECT_EQ(rankingRows(3), before);
        server.clearReply(kTeam);
    }
}

TEST_F(PyramidRankingPopupTest, DiamondsNamesAndLanguageFollowWhileShown) {
    auto& list = RankingDataSet::towerRankingList;
    list = std::make_shared<std::vector<std::shared_ptr<TowerRankView>>>();
    list->push_back(pyramidRankRecord(4, -1, "<b>Bo</b>", 3, 3, 10));
    // No own entry, so the own row takes its empty form and its texts are covered by the language
    // change too.
    RankingDataSet::myTowerRanking.reset();
    ASSERT_NO_FATAL_FAILURE(openHeld());
    // A zero-width space, the bytes E2 80 8B, follows each "<" so that the name's tags are shown
    // and not applied. The literal is split before the first "b" because that letter is a hex
    // digit and would otherwise be read as part of the \x8B escape; the "/" later needs no split.
    EXPECT_EQ(rankingRows(1), (V{"No. 4 | <\xE2\x80\x8B" "b>Bo<\xE2\x80\x8B/b> | 10 pts | F2 B3"}));
    EXPECT_EQ(mine(), "Unranked | Sample | - pts | F- B-");

    // The assignment alone changes no text; the callback after it makes the popup read the new
    // amount.
    PlayerDataSet::player->cash = 42;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    EXPECT_EQ(text("PopUP/frame/ResourceBar_Grid/Diamond/Text"), "42");

    // A language change: the labels, the shown rows and the own row take the new texts.
    Locale::localeDataProc(std::string("PYRAMID_SEASON_RANKING_TAB||Current\nPYRAMID_SEASON_RANKING||#{0}\n"
                                       "PYRAMID_SEASON_SCORE||{0} points\nPYRAMID_SEASON_NOT_JOIN||None\n"));
    // Only four keys were given anew, and the floor line keeps its form below, so new texts are
    // laid over the old ones and do not replace the whole table.
    UIManager::reloadLocale();
    ASSERT_TRUE(settle());
    EXPECT_EQ(text(std::string(kTabRank) + "/Label"), "Current");
    EXPECT_EQ(rankingRows(1), (V{"#4 | <\xE2\x80\x8B" "b>Bo<\xE2\x80\x8B/b> | 10 points | F2 B3"}));
    EXPECT_EQ(mine(), "None | Sample | - points | F- B-");

    // The reward rows in view follow too.
    TowerDataSet::towerSeasonRewardModelDic = {pyramidRewardRow(1, TowerSeasonRewardModel::Type::rank, 4, 4, 3000)};
    // The rows are built after the change, so they start with the new "#{0}" form; the next change
    // must then reach rows already shown.
    ASSERT_NO_FATAL_FAILURE(tab(kTabReward));
    EXPECT_EQ(rewardRows(), (V{"#4 | 3,000"}));
    Locale::localeDataProc(std::string("PYRAMID_SEASON_RANKING||Place {0}\n"));
    UIManager::reloadLocale();
    ASSERT_TRUE(settle());
    EXPECT_EQ(rewardRows(), (V{"Place 4 | 3,000"}));

    // Closed, it follows nothing.
    UIManager::unload(Type::pyramid_ranking, false);
    ASSERT_TRUE(settle());
    // The same change and callback as before, now with the popup closed: the text stays at 42, so
    // closing has ended the popup's part in the callback.
    PlayerDataSet::player->cash = 7;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    EXPECT_EQ(text("PopUP/frame/ResourceBar_Grid/Diamond/Text"), "42");
}

}  // namespace
}  // namespace game::pyramid_ranking_popup_test
