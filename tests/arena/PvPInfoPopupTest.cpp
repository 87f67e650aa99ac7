// The arena information popup over the local server on the fixed step, opened from the arena screen's
// buttons: each button's tab, the hall of fame newest first on every selection, the battle rows (icons,
// result colours, points, time ago), the league rows, the loading guard and its release on a failure, the
// team button, the resource figures, and the battle-count reward states with their receive.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "arena/ArenaDataSet.h"
#include "arena/ArenaLogic.h"
#include "arena/PvPInfoPopup.h"
#include "arena/PvPUI.h"
#include "core/foundation/Updater.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "market/CashDataSet.h"
#include "platform/Clock.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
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
using Names = std::vector<std::string>;
using RewardState = PvPRewardSlot::State;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Read once, so the platform clock, the server clock and TimeControl can all be pinned to the same
// second in SetUp. Ages such as "30 s ago" are then exact however long a test runs.
const int64_t kInfoNow = server::nowSeconds();
constexpr double kInfoStep = 1.0 / 60;
constexpr const char* kSeasons = "arena/ArenaSeasonHistory";
constexpr const char* kBattles = "arena/ArenaBattleHistory";
constexpr const char* kCountReward = "arena/GetArenaSeasonBattleCountReward";

// A file that can't be read becomes a null json instead of a failure here, so the problem surfaces
// in whichever caller uses the value. Malformed text throws from json::parse.
json infoData(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

class PvPInfoPopupTest : public testing_support::ScreenTest {
  protected:
    // The clocks are pinned before any screen opens, and the tables, player and guardians are
    // loaded before the arena page is requested. The ASSERTs leave SetUp at the first failure, and
    // gtest then skips the test body but still runs TearDown.
    void SetUp() override {
        platform::FrameLoop::setFixedStep(kInfoStep);
        platform::Clock::setFixed(static_cast<double>(kInfoNow));
        server::setFixedNowSeconds(kInfoNow);
        TimeControl::updateVar = false;
        TimeControl::setServerTime(kInfoNow);
        openScreens();
        TickGenerator::init(tick);
        // One KEY||text pair per line, with {0} as the argument's place. The expectations below
        // compare against these exact texts, and only ranks 1, 13 and 16 are named, so test data
        // using another league id needs its own PVP_RANK_NAME line.
        Locale::localeDataProc(std::string(
            "SEASON_ENG||Season\nSCORE||{0} points\nPVP_RANK_NAME_1||Bronze\nPVP_RANK_NAME_13||Diamond\n"
            "PVP_RANK_NAME_16||Master\nWIN||Win\nLOSE||Lose\nATTACK||Attack\nDEFENCE||Defence\n"
            "DAY_AGO||{0} d ago\nHOUR_AGO||{0} h ago\nMINUTE_AGO||{0} min ago\nSECOND_AGO||{0} s ago\n"
            "OVER_SCORE||{0}+ points\nRANK||No. {0}\nSOMEONE_ALLY||{0}'s team\nHALL_OF_FAME||Fame\n"
            "PVP_BATTLE_COUNT_REWARD_GET||Get\nPVP_BATTLE_COUNT_REWARD_ALREADY_GET||Got\n"
            "PVP_BATTLE_COUNT_REWARD_CONDITION||{0} battles\nPVP_BATTLE_COUNT_REWARD_GET_TOAST||{0} received\n"
            "ITEM_DIAMOND||{0} diamonds\nITEM_HONOR_COIN||{0} honor\n"));
        Reward::initType();
        const json game = infoData("auth/Login.json")["login_data"]["game_data"];
        ASSERT_TRUE(GuardianDataSet::initModel(infoData("model/tables/guardian.json")));
        ASSERT_TRUE(ArenaDataSet::initModel(infoData("model/tables/arena.json")));
        ASSERT_TRUE(CashDataSet::initModel(infoData("model/tables/cash.json")));
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        ArenaDataSet::setPartyList();
        savedRun = GameMain::isRun;
        GameMain::isRun = true;
        // The screen is loaded from arenaPage's callback, not directly, so the frames must settle
        // before screenShown can hold.
        ArenaLogic::arenaPage([] { UIManager::load(Type::pvp); });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::pvp));
    }
    // The run flag and the server's fixed time are process-wide and outlive the fixture; left as
    // they are, they would carry over into the next test.
    void TearDown() override {
        GameMain::isRun = savedRun;
        server::setFixedNowSeconds(0);
    }

    static platform::GameObject* pvp() { return screenView(Type::pvp); }
    static platform::GameObject* view() { return screenView(Type::pvp_info); }
    // Looked up again on each call, so no test keeps a popup pointer across a close and a reopen.
    static PvPInfoPopup* ui() { return screenAs<PvPInfoPopup>(Type::pvp_info); }
    static bool panelShown(const char* name) { return isShown(view(), std::string("PopUP/frame/") + name); }
    // An ASSERT here only returns from this helper, not from the test. Callers wrap the call in
    // ASSERT_NO_FATAL_FAILURE to stop as well, and the function has to return void for ASSERT to
    // compile. The name is that of the toggle object, which can differ from its panel: the toggle
    // "History" shows the panel "Battle".
    void tab(const char* name) {
        ASSERT_TRUE(clickToggle(view(), std::string("PopUP/frame/Tab/Tab_Menu/") + name)) << name;
        ASSERT_TRUE(settle());
    }
    // Takes the real path through an arena button and waits for any request the tab sends. Tests
    // that need a tab without a button, or altered data first, load the popup with makeParam
    // instead.
    void openWith(const char* button) {
        ASSERT_TRUE(press(pvp(), std::string("Grid_btn/") + button)) << button;
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::pvp_info));
    }
    // Counts since the last clearReceived, so repeated selections within one test add up.
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
    // Reads the same child text from every row in display order, so one comparison checks the row
    // count, the order and the content of a column together.
    template <class Row>
    static Names column(const std::vector<Row*>& rows, const char* path) {
        Names out;
        for (auto* r : rows) out.push_back(textOf(r->gameObject(), path));
        return out;
    }
    static Names seasonColumn() { return column(ui()->fame->shownRows(), "Frame_rank/text_number"); }
    // Asks the popup for its rows on each call, so the states are current even after a receive or
    // a tab change.
    static std::vector<RewardState> rewardStates() {
        std::vector<RewardState> out;
        for (auto* r : ui()->reward->shownRows()) out.push_back(r->state());
        return out;
    }

    // A member and not a local of SetUp, so the host given to TickGenerator lives through the test
    // body.
    platform::RoutineHost tick;
    bool savedRun = false;
};

// Each of the arena screen's three buttons opens its tab: the histories after their reply, the rewards at once.
TEST_F(PvPInfoPopupTest, EachButtonOpensItsTab) {
    const struct {
        const char* button;
        const char* panel;
        const char* action;  // the request the tab sends, or none
    } cases[] = {
        {"Icon_history", "Battle", kBattles},
        {"Icon_hof", "Fame", kSeasons},
        {"Icon_reward", "Reward", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // Resets the counts for each case; without it the second pass would still see the first
        // pass's battle request.
        server.clearReceived();
        ASSERT_NO_FATAL_FAILURE(openWith(c.button));
        // Checks all four panels, so a panel left open from the previous tab fails too. Wrapping
        // c.panel in std::string makes this a comparison of text, not of pointers.
        for (const char* p : {"Fame", "Battle", "League", "Reward"}) EXPECT_EQ(panelShown(p), p == std::string(c.panel)) << p;
        // Compares pointers, which works because the table holds these same constants. The reward
        // case has nullptr, which equals neither, so both counts must be 0.
        EXPECT_EQ(sent(kBattles), c.action == kBattles ? 1u : 0u);
        EXPECT_EQ(sent(kSeasons), c.action == kSeasons ? 1u : 0u);
        EXPECT_FALSE(ui()->isLoading);
        ASSERT_TRUE(press(view(), "PopUP/close_icon"));
        EXPECT_FALSE(screenShown(Type::pvp_info));
        // The toggles are read after the close, so the popup object is still reachable while
        // hidden. All four must be off, including the one this pass selected, before the next
        // button opens another tab.
        for (auto* t : {ui()->fameToggle, ui()->battleToggle, ui()->leagueToggle, ui()->rewardToggle})
            EXPECT_FALSE(t->isOn());
    }
    EXPECT_EQ(textOf(view(), "PopUP/frame/Tab/Tab_Menu/Fame/Label"), "Fame");
}

// The hall of fame lists the newest season first on every selection; the data set keeps the reply's order.
TEST_F(PvPInfoPopupTest, TheHallOfFameRunsNewestFirstOnEverySelection) {
    ASSERT_NO_FATAL_FAILURE(openWith("Icon_hof"));
    // The reply lists seasons 1, 2, 3 and the rows run 3, 2, 1.
    EXPECT_EQ(seasonColumn(), (Names{"3", "2", "1"}));
    EXPECT_EQ(column(ui()->fame->shownRows(), "text_nickname"), (Names{"Ranker001", "Ranker002", "Ranker003"}));
    EXPECT_EQ(column(ui()->fame->shownRows(), "text_rank"), (Names{"Master", "Master", "Diamond"}));
    EXPECT_EQ(column(ui()->fame->shownRows(), "text_point"), (Names{"2,480 points", "2,320 points", "2,150 points"}));
    EXPECT_EQ(textOf(ui()->fame->shownRows()[0]->gameObject(), "Frame_rank/text_season"), "Season");
    // A detour: Fame has to be left before it can be selected again.
    ASSERT_NO_FATAL_FAILURE(tab("League"));
    EXPECT_FALSE(panelShown("Fame"));
    ASSERT_NO_FATAL_FAILURE(tab("Fame"));
    // One request from opening and one from coming back, so each selection asks the server anew
    // and does not reuse the first reply.
    EXPECT_EQ(sent(kSeasons), 2u);
    EXPECT_EQ(seasonColumn(), (Names{"3", "2", "1"}));
    ASSERT_EQ(ArenaDataSet::season_history_list.size(), 3u);
    // Together with the second column check this rules out reversing the shared list in place: the
    // order is turned for display only.
    EXPECT_EQ(ArenaDataSet::season_history_list[0]->season_id, 1) << "the reply's order is kept";

    // The winner's team, asked by name, in the picker.
    ASSERT_TRUE(press(ui()->fame->shownRows()[0]->gameObject(), "Btn_team"));
    ASSERT_TRUE(settle());
    // Row 0 is the newest season, so its winner Ranker001 is asked for. The whole field set is
    // compared, so an extra field in the request would fail.
    EXPECT_EQ(server.lastFields("ranking/RankingTeam"), (server::Fields{{"player_name", "Ranker001"}}));
    EXPECT_TRUE(screenShown(Type::guardian_list));
}

// Player names are shown as written, never as markup.
TEST_F(PvPInfoPopupTest, NamesFromTheServerAreEscaped) {
    server.setReply(kSeasons, {{"arena_history_response",
                                {{"arena_season_history_list",
                                  {{{"season_id", 4}, {"winner_name", "<b>Boss</b>"}, {"score", 1}, {"league_id", 1}}}}}}});
    server.setReply(kBattles, {{"arena_battle_history_response",
                                {{"arena_battle_history_list",
                                  {{{"opponent_position", "Attacker"}, {"opponent_name", "<i>Foe"}, {"result", "Win"},
                                    {"score_change", 1}, {"score", 1}, {"battle_tick", kInfoNow}}}}}}});
    ASSERT_NO_FATAL_FAILURE(openWith("Icon_hof"));
    // A zero-width space goes in after each "<", which keeps the tag from being parsed while the
    // name looks the same. The ">" is left alone: "<b>Boss" becomes "<", U+200B, "b>Boss".
    EXPECT_EQ(column(ui()->fame->shownRows(), "text_nickname"), (Names{"<\u200Bb>Boss<\u200B/b>"}));
    ASSERT_NO_FATAL_FAILURE(tab("History"));
    // An unclosed tag is broken up in the same way, so the escape does not depend on a matching
    // end tag.
    EXPECT_EQ(column(ui()->battle->shownRows(), "text_nickname"), (Names{"<\u200Bi>Foe"}));
}

// The battle rows of the server's history: the icon of the player's side, the result's colour, the score
// with its change, and the time ago.
TEST_F(PvPInfoPopupTest, BattleRowsShowSideResultPointsAndTimeAgo) {
    ASSERT_NO_FATAL_FAILURE(openWith("Icon_history"));
    const auto rows = ui()->battle->shownRows();
    // Fatal, because the icon loop below indexes a table of exactly five entries.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(column(rows, "text_nickname"), (Names{"Ranker010", "Ranker011", "Ranker012", "Ranker013", "Ranker014"}));
    // The colour tags are the row's own markup, so this text must not go through the escape used
    // for names. The last row has no result and stays empty, without a colour tag around nothing.
    EXPECT_EQ(column(rows, "text_result"),
              (Names{"<color=\"#6BCDFF\">Win</color>", "<color=\"#F3742E\">Lose</color>",
                     "<color=\"#F3742E\">Lose</color>", "<color=\"#6BCDFF\">Win</color>", ""}));
    // The total is written with thousands separators and the change follows in brackets. A loss
    // carries its minus sign, a gain has no plus, and no change still shows (0).
    EXPECT_EQ(column(rows, "text_point"),
              (Names{"1,000 points(30)", "970 points(-20)", "990 points(-20)", "1,010 points(30)", "980 points(0)"}));
    EXPECT_EQ(column(rows, "text_time"), (Names{"30 s ago", "59 min ago", "3 h ago", "1 d ago", "3 d ago"}));
    // An attacker opponent means the player defended.
    const std::vector<std::pair<bool, bool>> icons = {{false, true}, {true, false}, {false, true}, {true, false},
                                                      {false, false}};
    // Each pair is (Attack shown, Defense shown). The last row has neither, so both icons must be
    // hidden rather than one being a default.
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(isShown(rows[i]->gameObject(), "Attack"), icons[i].first) << i;
        EXPECT_EQ(isShown(rows[i]->gameObject(), "Defense"), icons[i].second) << i;
    }
    EXPECT_EQ(textOf(rows[0]->gameObject(), "Defense/Text"), "Defence");
}

// Each unit is tested on both sides of its boundary, and the division rounds down: 3599 s is 59
// min and 86399 s is 23 h, while 25 h is already 1 d. Days are the largest unit, so ten days and
// five seconds reads "10 d ago".
TEST_F(PvPInfoPopupTest, TimeAgoTakesTheLargestWholeUnit) {
    const struct {
        int64_t ago;
        const char* text;
    } cases[] = {
        {0, "0 s ago"},          {30, "30 s ago"},         {59, "59 s ago"},       {60, "1 min ago"},
        {3599, "59 min ago"},    {3600, "1 h ago"},        {86399, "23 h ago"},    {86400, "1 d ago"},
        {25 * 3600, "1 d ago"},  {10 * 86400 + 5, "10 d ago"},
    };
    // timeAgo takes the moment of the battle, not an age, and measures it against the pinned
    // clock; hence kInfoNow minus the age.
    for (const auto& c : cases) EXPECT_EQ(PvPInfoBattleSlot::timeAgo(kInfoNow - c.ago), c.text) << c.ago;
}

// League rows: a single rank, a rank range, and a league of points alone.
TEST_F(PvPInfoPopupTest, LeagueRowsShowPointsRanksAndRewards) {
    ArenaDataSet::arena_league_model_list.clear();
    // max_rank is the better end of the range, so the smaller number: 2 and 10 give "No. 2~10",
    // and equal ends give a single "No. 1". A max_rank of -1 marks a league without ranks, whose
    // min_rank of 5 is not shown.
    const json rows[] = {
        {{"id", 16}, {"max_rank", 1}, {"min_rank", 1}, {"league_point", 2000}, {"world_reward_count", 1500},
         {"season_reward_a_count", 2000}, {"season_reward_b_count", 12000}},
        {{"id", 13}, {"max_rank", 2}, {"min_rank", 10}, {"league_point", 1800}, {"world_reward_count", 90},
         {"season_reward_a_count", 900}, {"season_reward_b_count", 1800}},
        {{"id", 1}, {"max_rank", -1}, {"min_rank", 5}, {"league_point", 0}, {"world_reward_count", 50},
         {"season_reward_a_count", 100}, {"season_reward_b_count", 200}},
    };
    for (const auto& r : rows) {
        auto m = std::make_shared<ArenaLeagueModel>();
        m->setdata(r);
        ArenaDataSet::arena_league_model_list.push_back(m);
    }
    // None of the arena screen's three buttons leads to the league tab, so the popup is loaded
    // with the tab as its parameter.
    UIManager::load(Type::pvp_info, PvPInfoPopup::makeParam(PvPInfoPopup::InfoPopupType::league));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(panelShown("League"));
    const auto shown = ui()->league->shownRows();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(column(shown, "Left/Text_grade"), (Names{"Master", "Diamond", "Bronze"}));
    EXPECT_EQ(column(shown, "Left/Text_point1-1"), (Names{"2,000+ points", "1,800+ points", ""}));
    EXPECT_EQ(column(shown, "Left/Text_point1-2"), (Names{"No. 1", "No. 2~10", ""}));
    // The league of points alone uses its own centred text and leaves the two ranked texts empty;
    // ranked leagues do the reverse.
    EXPECT_EQ(column(shown, "Left/Text_point2"), (Names{"", "", "0+ points"}));
    // The three reward columns take world_reward_count, season_reward_a_count and
    // season_reward_b_count in that order. The first row's 1500, 2000 and 12000 differ, so a
    // swapped column would show.
    EXPECT_EQ(column(shown, "Reward_trip/Text"), (Names{"1,500", "90", "50"}));
    EXPECT_EQ(column(shown, "Reward_season_dia/Text"), (Names{"2,000", "900", "100"}));
    EXPECT_EQ(column(shown, "Reward_season_honor/Text"), (Names{"12,000", "1,800", "200"}));
    // The league tab is filled from the loaded table alone and never asks for a history.
    EXPECT_EQ(sent(kSeasons) + sent(kBattles), 0u);
}

// While a history request is out every tab change is ignored; the reply, or a failure, frees the tabs.
TEST_F(PvPInfoPopupTest, TabsWaitForAHistoryReplyAndWorkAgainAfterAFailure) {
    server.setDelay(kBattles, 400);
    ASSERT_TRUE(press(pvp(), "Grid_btn/Icon_history"));
    // Two frames are enough to send the request but not to receive the delayed reply. settle()
    // here would wait for the reply and miss the loading state.
    platform::FrameLoop::runFrames(2);
    ASSERT_TRUE(ui()->isLoading);
    ASSERT_TRUE(clickToggle(view(), "PopUP/frame/Tab/Tab_Menu/Fame"));
    ASSERT_TRUE(settle());
    // The click made during loading is dropped, not queued: even after the battle reply has
    // arrived, no season request follows and the Battle panel is the one shown.
    EXPECT_EQ(sent(kSeasons), 0u) << "ignored while loading";
    EXPECT_FALSE(ui()->isLoading);
    EXPECT_TRUE(panelShown("Battle"));
    EXPECT_FALSE(panelShown("Fame"));

    // A failed request leaves the lists as they were and the tabs usable.
    const auto kept = ArenaDataSet::season_history_list;
    // Both a refusal and a server error must release the guard. Each pass starts from League so
    // that choosing Fame is a fresh selection, which also has to work after the previous pass's
    // failure.
    for (const int status : {403, 500}) {
        SCOPED_TRACE(status);
        server.setStatus(kSeasons, status, R"({"message": "no"})");
        ASSERT_NO_FATAL_FAILURE(tab("League"));
        ASSERT_NO_FATAL_FAILURE(tab("Fame"));
        EXPECT_FALSE(ui()->isLoading);
        // The panel is shown only once its reply has succeeded, so a failure leaves it hidden.
        EXPECT_FALSE(panelShown("Fame"));
        EXPECT_EQ(ArenaDataSet::season_history_list, kept);
        ASSERT_NO_FATAL_FAILURE(tab("League"));
        EXPECT_TRUE(panelShown("League"));
        EXPECT_TRUE(screenShown(Type::pvp_info));
    }
}

// The honor and diamond figures follow their keys while the popup is shown.
TEST_F(PvPInfoPopupTest, ResourceFiguresFollowTheirKeysWhileShown) {
    ASSERT_NO_FATAL_FAILURE(openWith("Icon_reward"));
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar_Grid/Honor/Text"), "120");
    PlayerDataSet::player->cash = 12345;
    PlayerDataSet::player->honor_coin = 7000;
    // Changing the player's fields does not by itself redraw a figure; raising the key does, and
    // each key has its own figure.
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar_Grid/Diamond/Text"), "12,345");
    Updater::runCallback(Updater::CallbackKey::resource_change_honor);
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar_Grid/Honor/Text"), "7,000");
    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    PlayerDataSet::player->cash = 1;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    // Cash is now 1, but the closed popup no longer listens, so the hidden text keeps the last
    // value it was given.
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar_Grid/Diamond/Text"), "12,345");
}

// The server's record: three battles, reward 1 received; reward 2 (three battles) reached; 3 (ten) not.
TEST_F(PvPInfoPopupTest, RewardRowsShowTheirStatesAndReceiveOnce) {
    ASSERT_NO_FATAL_FAILURE(openWith("Icon_reward"));
    auto rows = ui()->reward->shownRows();
    ASSERT_EQ(rows.size(), 3u);
    // With three battles on record, the row for 1 is already received, the row for 3 is reached
    // exactly and can be taken (3 >= 3), and the row for 10 has to wait.
    EXPECT_EQ(rewardStates(), (std::vector<RewardState>{RewardState::received, RewardState::ok, RewardState::before}));
    EXPECT_EQ(column(rows, "Text_count"), (Names{"1 battles", "3 battles", "10 battles"}));
    EXPECT_EQ(column(rows, "Reward_trip/Text"), (Names{"50", "100", "100"}));
    // The received label is filled on every row whatever its state, so the text is ready when a
    // row changes over.
    EXPECT_EQ(column(rows, "Btn_received/text"), (Names{"Got", "Got", "Got"}));
    EXPECT_EQ(textOf(view(), "PopUP/frame/Reward/Desc_Reward/Text_right"), "Get");

    // A refused receive keeps the button.
    server.setStatus(kCountReward, 403, R"({"message": "no"})");
    ASSERT_TRUE(press(rows[1]->gameObject(), "Btn_ok"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rewardStates(), (std::vector<RewardState>{RewardState::received, RewardState::ok, RewardState::before}));
    // Removes the forced refusal, so the next press gets the server's own answer.
    server.clearReply(kCountReward);

    // The callback captures this local by reference, so it is removed again before the test ends.
    // Removal uses the same key, owner and name as the registration.
    int honorRaised = 0;
    Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_honor, this, "count",
                                [&] { ++honorRaised; });
    // Uses the row taken before the refused attempt: a failure does not rebuild the list.
    ASSERT_TRUE(press(rows[1]->gameObject(), "Btn_ok"));
    ASSERT_TRUE(settle());
    Updater::removeCallbackNoParam(Updater::CallbackKey::resource_change_honor, this, "count");
    EXPECT_EQ(server.lastFields(kCountReward), (server::Fields{{"id", "2"}}));
    // The row changes to received straight after the reply, without the tab being selected again.
    EXPECT_EQ(rewardStates(),
              (std::vector<RewardState>{RewardState::received, RewardState::received, RewardState::before}));
    EXPECT_EQ(honorRaised, 1);
    // The 120 honor from the login data plus the 100 of this reward.
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar_Grid/Honor/Text"), "220");
    // The refusal's message, then the reward.
    EXPECT_EQ(testing_support::toastTexts(), (Names{"SERVER_no", "100 honor received"}));

    // Selected again, the rows read the refreshed record.
    ASSERT_NO_FATAL_FAILURE(tab("League"));
    ASSERT_NO_FATAL_FAILURE(tab("Reward"));
    EXPECT_EQ(rewardStates(),
              (std::vector<RewardState>{RewardState::received, RewardState::received, RewardState::before}));
}

// A diamond reward names the diamonds and raises the diamond key; a record without a received list offers
// every reached row.
TEST_F(PvPInfoPopupTest, ADiamondRewardRaisesTheDiamondKey) {
    // Thirty battles pass all three thresholds (1, 3 and 10), and with no received list in the
    // record, nothing marks a row as taken.
    ArenaDataSet::setPlayerArena(json{{"season_id", 1}, {"season_battle_count", 30}});
    ASSERT_FALSE(ArenaDataSet::player_arena->get_reward_arr);
    UIManager::load(Type::pvp_info, PvPInfoPopup::makeParam(PvPInfoPopup::InfoPopupType::reward));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rewardStates(), (std::vector<RewardState>{RewardState::ok, RewardState::ok, RewardState::ok}));
    json player = infoData("auth/Login.json")["login_data"]["game_data"]["player"];
    // Deliberately not the old cash plus 100: the figure must come from the player in the reply,
    // not from adding the reward's count locally.
    player["cash"] = 9999;
    server.setReply(kCountReward, {{"arena_season_battle_count_reward_response",
                                    {{"player_arena", {{"season_id", 1}, {"season_battle_count", 30},
                                                       {"recved_season_battle_count_reward", "3"}}},
                                     {"reward", {{"reward_type", "cash"}, {"count", 100}, {"piece_id", 0}}},
                                     {"reward_result", {{"player", player}}}}}});
    // Index 2 is the row of reward 3, the one id the reply's received list names.
    ASSERT_TRUE(press(ui()->reward->shownRows()[2]->gameObject(), "Btn_ok"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar_Grid/Diamond/Text"), "9,999");
    EXPECT_EQ(ui()->reward->shownRows()[2]->state(), RewardState::received);
    EXPECT_EQ(ui()->reward->shownRows()[0]->state(), RewardState::ok) << "the others keep their state";
    EXPECT_EQ(testing_support::toastTexts(), Names{"100 diamonds received"});
}

// The popup still opens on the Reward panel, with no rows, when there is nothing to list. The
// table is static, and SetUp runs ArenaDataSet::initModel again before each test.
TEST_F(PvPInfoPopupTest, AnEmptyRewardTableGivesAnEmptyList) {
    ArenaDataSet::battleCountRewardModelDic.clear();
    UIManager::load(Type::pvp_info, PvPInfoPopup::makeParam(PvPInfoPopup::InfoPopupType::reward));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(panelShown("Reward"));
    EXPECT_TRUE(ui()->reward->shownRows().empty());
}

}  // namespace
}  // namespace game
