// The tower screen on the fixed step: the floor rows' looks and the buttons for the floor cases, the list's
// start offsets, the tickets (full, above the cap, countdown, completion, periods slept through), the
// refusals of try, training, clear and ad, and the countdowns' completion while the screen is hidden.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "arena/PyramidSlot.h"
#include "arena/PyramidUI.h"
#include "arena/TowerDataSet.h"
#include "arena/TowerLogic.h"
#include "core/net/Comm.h"
#include "core/platform/AdsPlugIn.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "platform/Clock.h"
#include "player/PlayerDataSet.h"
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
using Look = PyramidSlot::Look;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Drives the tower screen against a fixed clock and compares its texts, buttons and rows with the
// record in TowerDataSet. A test gets its record in one of two ways: state() writes it straight
// into the data set and open() loads the screen, while openSample() puts the local server into a
// named state and loads the screen from its page reply. Taps and direct handler calls then lead to
// requests, which are counted on the server. Time moves only as runSeconds() advances the clock,
// so times written relative to this constant give exact countdown texts.
const int64_t kTowerNow = server::nowSeconds();
constexpr double kTowerStep = 1.0 / 60;

// Reads a data file of the local server, so the tests and the server work from the same tables. An
// unreadable file gives a null json; malformed text makes json::parse throw.
json pyramidData(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

class PyramidUITest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // Frame step, clock and server time are set before openScreens(), so nothing on the
        // screens starts from the real time.
        platform::FrameLoop::setFixedStep(kTowerStep);
        platform::Clock::setFixed(static_cast<double>(kTowerNow));
        TimeControl::updateVar = false;
        TimeControl::setServerTime(kTowerNow);
        openScreens();
        TickGenerator::init(tick);
        Locale::localeDataProc(std::string(
            "MAX_ENG||Full\nFLOOR||Floor {0}\nTRY_COUNT||Tries {0}\nGUILD_RAID_NOT_SEASON||No season\n"
            "GUILD_RAID_IN_CALCULATE||Counting\nPYRAMID_SEASON_REMAIN||{0}d {1}\nALERT_LAST_STAGE||Last floor\n"
            "TOWER_MAKING_FREE_GACHA||Free {0}/{1}\nPYRAMID_RANKING_BTN_SCORE||{0} pts\n"
            "DIALOG_NOT_ENOUGH_DUNGEON_TICKET||Pay? ({0}/{1} left)\nNOT_ENOUGH_DIAMOND_2||Few diamonds\n"
            "CANNOT_ENTRY_DUNGEON_REASON_EXCESS_DIA_BUY_COUNT||No diamond starts of {0}\n"
            "DIALOG_PYRAMID_TRANING||Train?\nCANNOT_ENTRY_PYRAMID_REASON_NO_IN_PARTY||None may enter\n"));
        // Player, guardians and floor tables come from the server's own data. Expectations such as
        // 60 floors, or the group banned on floors 1 and 5, depend on these files and change with
        // them.
        const json game = pyramidData("auth/Login.json")["login_data"]["game_data"];
        ASSERT_TRUE(GuardianDataSet::initModel(pyramidData("model/tables/guardian.json")));
        ASSERT_TRUE(TowerDataSet::initModel(pyramidData("model/tables/tower.json")));
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        // isRun is static and shared with other tests, so its old value is kept here and put back
        // in TearDown.
        savedRun = GameMain::isRun;
        GameMain::isRun = true;
    }
    void TearDown() override {
        GameMain::isRun = savedRun;
        // Some tests set this static hook to a lambda returning true; clearing it keeps that from
        // reaching the next test.
        AdsPlugIn::isAdvRemoved = nullptr;
    }

    // A running season of a week and the record (cap 5, a ticket every 600 s, 3 ads a day).
    static void state(const json& record) {
        // The season closes in 86400 + 3661 seconds, which is one day, one hour, one minute and
        // one second, shown as "1d 01:01:01".
        TowerDataSet::setTowerSeason(json{{"id", 1}, {"start_at", kTowerNow - 100},
                                          {"close_at", kTowerNow + 86400 + 3661}, {"end_at", kTowerNow + 90000},
                                          {"state", "running"}});
        // Defaults for a full record: 5 tickets of 5, all 3 ads left, and a bonus factor of 1.05
        // that the screen shows as "+5%".
        json r = {{"floor", 1}, {"best_floor", 0}, {"current_party", 1}, {"try_count", 2}, {"ticket_count", 5},
                  {"cash_start_count", 3}, {"score", 1234}, {"adv_remain_count", 3},
                  {"tower_bonus", {{"significand", 1.05}, {"exponent", 0}}}};
        // Keys given by the test replace the defaults. state({}) passes a null json, and update()
        // throws on anything but an object, hence the check.
        if (record.is_object()) r.update(record);
        TowerDataSet::setPlayerTower(r);
    }
    void open() {
        UIManager::load(Type::pyramid);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::pyramid));
    }
    static platform::GameObject* view() { return screenView(Type::pyramid); }
    static PyramidUI* ui() { return screenAs<PyramidUI>(Type::pyramid); }
    static std::string text(const std::string& path) { return textOf(view(), path); }
    // Searches only the rows the list holds at the moment. A floor without a row gives Look::none,
    // so a missing row fails the comparison instead of crashing the test.
    static Look lookOf(int stage) {
        for (auto* s : ui()->scrollRect->getISlotList())
            if (auto* row = dynamic_cast<PyramidSlot*>(s); row && row->idx == stage) return row->look;
        return Look::none;
    }
    // Runs whole frames: 10.5 seconds are 630 steps of 1/60. The clock moves before each frame, so
    // a countdown updated in that frame already sees the new time.
    void runSeconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kTowerStep)); i < n; ++i) {
            platform::Clock::advance(kTowerStep);
            platform::FrameLoop::step(kTowerStep);
        }
    }
    size_t sent(const std::string& action) const { return server.receivedFor(action).size(); }
    std::string lastField(const std::string& action, const std::string& name) const {
        return server::field(server.lastFields(action), name).value_or("<none>");
    }
    // The server's tower set to the named state, its page asked and the screen opened on the reply.
    void openSample(const std::string& sample) {
        // The fixed clock at the server's now, which the sample's times count from.
        const int64_t now = server::nowSeconds();
        // kTowerNow was read once when the program started, while the server counts from its own
        // present time. Without setting the clock again, the sample's countdowns would be off by
        // the time the tests have already taken.
        platform::Clock::setFixed(static_cast<double>(now));
        TimeControl::setServerTime(now);
        bool used = false;
        // The callback holds a reference to the local flag, so the reply has to arrive within the
        // settle() below. The flag then proves that the server accepted the sample.
        Comm::send("tower/UseSample", "tower_use_sample_response", {"name", sample},
                   [&used](const auto&) { used = true; });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(used) << sample;
        // Takes the normal page request, so the record shown has been through the real reply
        // handling. The screen loads only in the callback, once the data is there.
        TowerLogic::towerPage([] { UIManager::load(Type::pyramid); });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::pyramid));
    }
    void tap(const std::string& path) { ASSERT_TRUE(press(view(), path)) << path; }
    // Works for both the plain and the cost question, as they share the button's path. It settles
    // before returning, so a request sent on yes has been answered by then.
    void yes(Type popup) {
        ASSERT_TRUE(screenShown(popup));
        ASSERT_TRUE(press(screenView(popup), "PopUp/btn/btn_yes"));
        ASSERT_TRUE(settle());
    }
    // What the screen shows of the record.
    static std::vector<std::string> shownRecord() {
        // Made to be compared before and after a request. The season countdown is left out because
        // it changes with time; the ticket and ad texts can also be countdowns, so a comparison
        // after running the clock needs full tickets and an ad left.
        std::vector<std::string> out;
        for (const char* path : {"FloorInfo/Title/Text", "FloorInfo/Middle/Text_upper", "FloorInfo/Middle/Grid_Bonus/Text",
                                 "Top/Pyramid_Ticket/Text_upper", "Top/Pyramid_Ticket/Text_below", "Btn_ad/remain_time",
                                 "Btn_Ranking/text_point"})
            out.push_back(text(path));
        for (const char* path : {"FloorInfo/BtnGrid/Btn_Green", "FloorInfo/BtnGrid/Btn_Yellow",
                                 "FloorInfo/BtnGrid/Btn_Clear", "Btn_ad/dim"})
            out.push_back(isShown(view(), path) ? "shown" : "hidden");
        return out;
    }

    platform::RoutineHost tick;
    bool savedRun = false;
};

TEST(PyramidUIOffset, TheStartOffsetFollowsTheShownFloorAndIsNeverBelowZero) {
    struct Case {
        int n, stage, offset;
    };
    // From floor 3 on the offset is n - stage - 1, as in 60 - 10 - 1 = 49. Floors 1 and 2 take one
    // more off, 60 - 1 - 2 = 57 and 60 - 2 - 2 = 56, so floors 2 and 3 share an offset. The cases
    // expecting 0 would all come out negative, for example 60 - 60 - 1 = -1.
    for (const Case& c : {Case{60, 1, 57}, Case{60, 2, 56}, Case{60, 3, 56}, Case{60, 10, 49}, Case{60, 60, 0},
                          Case{2, 1, 0}, Case{3, 2, 0}, Case{1, 1, 0}})
        EXPECT_EQ(PyramidUI::startOffsetOf(c.n, c.stage), c.offset) << c.n << " floors, floor " << c.stage;
}

// With best floor 0, floor 1 has never been passed. That is the case in which training is offered
// and clear is not; clear needs a floor at or below the best one.
TEST_F(PyramidUITest, FloorOneBestZeroShowsTryAndTrainingAndTheRowsLocked) {
    state({});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(text("FloorInfo/Title/Text"), "Floor 1");
    EXPECT_EQ(text("FloorInfo/Middle/Text_upper"), "Tries 2");
    EXPECT_EQ(text("FloorInfo/Middle/Grid_Bonus/Text"), "+5%");
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_upper"), "5/5");
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_below"), "Full");
    EXPECT_EQ(text("Top/Pyramid_Season/Text_below"), "1d 01:01:01");
    EXPECT_EQ(text("Btn_Ranking/text_point"), "1,234 pts");
    EXPECT_EQ(text("Btn_ad/remain_time"), "Free 3/3");
    EXPECT_TRUE(isShown(view(), "FloorInfo/BtnGrid/Btn_Yellow"));
    EXPECT_TRUE(isShown(view(), "FloorInfo/BtnGrid/Btn_Green"));
    EXPECT_FALSE(isShown(view(), "FloorInfo/BtnGrid/Btn_Clear"));
    // Floor 1 bans Patch and its boss reduces physical damage by 10%.
    EXPECT_TRUE(isShown(view(), "FloorInfo/Middle/Grid_Group/Icon_Patch/CanEnter"));
    // The CanEnter mark is visible on a group the floor bans and hidden on one that may enter, so
    // Cheat must not show it here.
    EXPECT_FALSE(isShown(view(), "FloorInfo/Middle/Grid_Group/Icon_Cheat/CanEnter"));
    EXPECT_TRUE(isShown(view(), "FloorInfo/Frame_immune/Icon/ad"));
    EXPECT_EQ(text("FloorInfo/Frame_immune/text_num"), "10%");
    EXPECT_EQ(ui()->startOffset, 57);
    EXPECT_EQ(lookOf(1), Look::current);
    EXPECT_EQ(lookOf(2), Look::never_reached);
}

TEST_F(PyramidUITest, FloorFiveBestEightShowsPassedReachedAndNeverReachedRows) {
    state({{"floor", 5}, {"best_floor", 8}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(isShown(view(), "FloorInfo/BtnGrid/Btn_Clear"));
    EXPECT_TRUE(isShown(view(), "FloorInfo/BtnGrid/Btn_Yellow"));
    EXPECT_FALSE(isShown(view(), "FloorInfo/BtnGrid/Btn_Green"));
    // 60 floors - floor 5 - 1 = 54.
    EXPECT_EQ(ui()->startOffset, 54);
    for (auto* s : ui()->scrollRect->getISlotList()) {
        auto* row = dynamic_cast<PyramidSlot*>(s);
        ASSERT_NE(row, nullptr);
        const int st = row->idx;
        // Index -1 is the ground row below floor 1, so it is tested before the comparison with the
        // current floor, which it would otherwise satisfy as a passed one.
        const Look want = st == -1 ? Look::ground
                          : st < 5 ? Look::passed
                          : st == 5 ? Look::current
                          : st <= 8 ? Look::reached
                                    : Look::never_reached;
        EXPECT_EQ(row->look, want) << "floor " << st;
        // Only floors above the best one carry this lock. Floors 6 to 8 lie above the current
        // floor but were reached before, so they stay unlocked.
        EXPECT_EQ(row->lock2Obj->activeSelf(), st > 8) << "floor " << st;
    }
}

TEST_F(PyramidUITest, OneAboveTheTopShowsTheTopFloorAndOnlyTraining) {
    // Floor 61 is one past the last of the 60 floors, which is how a record with every floor
    // cleared looks. The title and the list fall back to floor 60.
    state({{"floor", 61}, {"best_floor", 60}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(ui()->maxFloorClear);
    EXPECT_EQ(text("FloorInfo/Title/Text"), "Floor 60");
    EXPECT_FALSE(isShown(view(), "FloorInfo/BtnGrid/Btn_Clear"));
    EXPECT_FALSE(isShown(view(), "FloorInfo/BtnGrid/Btn_Yellow"));
    EXPECT_TRUE(isShown(view(), "FloorInfo/BtnGrid/Btn_Green"));
    EXPECT_EQ(ui()->startOffset, 0);
    // The start button is hidden in this state, so the handler is called directly to show that it
    // refuses by itself.
    ui()->onClickTryBtn();
    EXPECT_EQ(sent("tower/TowerStart"), 0u);
}

TEST_F(PyramidUITest, TicketsAboveTheCapCountdownAndCompletion) {
    // Tickets above the cap are kept as they are, not cut to 5, and no countdown runs while there
    // is nothing to refill.
    state({{"ticket_count", 7}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_upper"), "7/5");
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_below"), "Full");
    EXPECT_FALSE(ui()->ticketTimer.is_tick);

    state({{"ticket_count", 3}, {"ticket_update_at", kTowerNow + 10}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_below"), "(00:10)");
    // Half a second more than the 10 seconds left, so the completion surely falls inside the run.
    // It adds one ticket and moves the next time on by one period from the old one: 10 + 600 =
    // 610.
    runSeconds(10.5);
    EXPECT_EQ(TowerDataSet::player_tower->ticket_count, 4);
    EXPECT_EQ(TowerDataSet::player_tower->ticket_update_at, kTowerNow + 610);
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_upper"), "4/5");
}

// Slept through two whole periods: both tickets count, up to the cap.
TEST_F(PyramidUITest, APassedNextTicketTimeCountsEveryWholePeriodToTheCap) {
    // Tickets were due 700 and 100 seconds ago, so two are added, 1 + 2 = 3. The next one is due
    // at -700 + 2 * 600 = 500 seconds from now.
    state({{"ticket_count", 1}, {"ticket_update_at", kTowerNow - 700}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(TowerDataSet::player_tower->ticket_count, 3);
    EXPECT_EQ(TowerDataSet::player_tower->ticket_update_at, kTowerNow + 500);
    // 5000 seconds back covers the due ticket and 8 more whole periods, 9 in all. 4 + 9 would be
    // 13, but the refill stops at the cap of 5.
    state({{"ticket_count", 4}, {"ticket_update_at", kTowerNow - 5000}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(TowerDataSet::player_tower->ticket_count, 5);
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_below"), "Full");
}

TEST_F(PyramidUITest, AClosedSeasonRefusesTryTrainingClearAndAdWithoutSending) {
    state({{"floor", 5}, {"best_floor", 8}});
    // Set after state(), which writes a running season and would overwrite it.
    TowerDataSet::currentSeason->state = TowerSeason::SeasonState::calculating;
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(text("Top/Pyramid_Season/Text_below"), "Counting");
    ui()->onClickTryBtn();
    ui()->onClickClear();
    ui()->onClickAd();
    ASSERT_TRUE(settle());
    for (const char* a : {"tower/TowerStart", "tower/TowerClear", "tower/TowerRewardAd"}) EXPECT_EQ(sent(a), 0u) << a;
}

TEST_F(PyramidUITest, NoAdLeftDimsTheButtonAndCountsDown) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
    state({{"adv_remain_count", 0}, {"adv_refresh_at", kTowerNow + 3725}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(isShown(view(), "Btn_ad/dim"));
    EXPECT_EQ(text("Btn_ad/remain_time"), "01:02:05");
    ui()->onClickAd();
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("tower/TowerRewardAd"), 0u);
}

// The countdowns' completion of a hidden screen asks for nothing; the next build sets them again.
TEST_F(PyramidUITest, ASeasonEndWhileHiddenSendsNothing) {
    state({});
    // Changed before open(), because the screen sets its countdown from close_at when it is built.
    TowerDataSet::currentSeason->close_at = kTowerNow + 3;
    ASSERT_NO_FATAL_FAILURE(open());
    // Hidden, not unloaded: the screen object lives on, and the 4 seconds below take it past the
    // season's end at 3.
    view()->setActive(false);
    runSeconds(4);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("tower/TowerPage"), 0u);
}

// No ticket, one diamond start and 29 diamonds: the battle's question refuses on yes; training and clear
// send their diamond request and leave the refusal to the server, whose 403 leaves the screen as it was.
TEST_F(PyramidUITest, NoTicketAndOneDiamondStartAskTheDiamondQuestion) {
    ASSERT_NO_FATAL_FAILURE(openSample("no_ticket_one_diamond"));
    // One diamond short of the price of 30 that the question shows, so the refusal on yes comes
    // from the amount alone.
    PlayerDataSet::player->cash = 29;
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_upper"), "0/5");
    // The server's clock runs on from the test's fixed one.
    EXPECT_THAT(text("Top/Pyramid_Ticket/Text_below"), testing::MatchesRegex(R"(\((09:5[0-9]|10:0[0-9])\))"));
    EXPECT_TRUE(ui()->ticketTimer.is_tick);
    // Taken after the cash is changed and before the first tap, as the state that the refused
    // requests must leave untouched.
    const auto before = shownRecord();

    ASSERT_NO_FATAL_FAILURE(tap("FloorInfo/BtnGrid/Btn_Yellow"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/Text"), "Pay? (1/3 left)");
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "30");
    ASSERT_NO_FATAL_FAILURE(yes(Type::yes_no_cost_popup));
    // The battle checks the diamonds on the client, so a toast appears and no request goes out.
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Few diamonds"}));
    EXPECT_EQ(sent("tower/TowerStart"), 0u);

    // Clear (floor 3, best floor 4): the question, then the diamond request.
    ASSERT_TRUE(isShown(view(), "FloorInfo/BtnGrid/Btn_Clear"));
    ASSERT_NO_FATAL_FAILURE(tap("FloorInfo/BtnGrid/Btn_Clear"));
    ASSERT_NO_FATAL_FAILURE(yes(Type::yes_no_cost_popup));
    ASSERT_EQ(sent("tower/TowerClear"), 1u);
    // Flags travel as the texts "True" and "False"; this one tells the server that diamonds pay
    // for the start instead of a ticket.
    EXPECT_EQ(lastField("tower/TowerClear", "diamond_start"), "True");
    EXPECT_EQ(shownRecord(), before);
    EXPECT_FALSE(screenShown(Type::get_reward));

    // Training, on a floor never reached: its question, the diamond one, then the request.
    TowerDataSet::player_tower->best_floor = 2;
    // The best floor was lowered only in the client's record, so the screen has to be loaded again
    // before floor 3 counts as never reached and offers training.
    UIManager::load(Type::pyramid);
    ASSERT_TRUE(settle());
    // A new snapshot is needed, since the loading above swapped the clear button for the training
    // one.
    const auto training = shownRecord();
    ASSERT_NO_FATAL_FAILURE(tap("FloorInfo/BtnGrid/Btn_Green"));
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "Train?");
    // Two questions follow each other here: first whether to train at all, then whether to pay
    // with diamonds. The request goes out only after the second yes.
    ASSERT_NO_FATAL_FAILURE(yes(Type::yes_no_popup));
    ASSERT_NO_FATAL_FAILURE(yes(Type::yes_no_cost_popup));
    ASSERT_EQ(sent("tower/TowerTrain"), 1u);
    EXPECT_EQ(lastField("tower/TowerTrain", "diamond_start"), "True");
    EXPECT_EQ(shownRecord(), training);
    EXPECT_FALSE(screenShown(Type::clear_result));
    // trainedTicket is set before the reply and goes back to 0 when training succeeds, so a
    // refused request leaves it standing.
    EXPECT_EQ(ui()->trainedTicket, 1) << "kept for the reply that never came";
}

TEST_F(PyramidUITest, NoDiamondStartLeftAlertsTheDailyTotalWithoutAsking) {
    ASSERT_NO_FATAL_FAILURE(openSample("no_ticket_one_diamond"));
    // The tap reads the count from the record at that moment, so no reload is needed after
    // changing it.
    TowerDataSet::player_tower->cash_start_count = 0;
    ASSERT_NO_FATAL_FAILURE(tap("FloorInfo/BtnGrid/Btn_Clear"));
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    ASSERT_TRUE(screenShown(Type::alert));
    // The 3 in the text is the daily total of diamond starts, not the number left, which is 0.
    EXPECT_EQ(textOf(screenView(Type::alert), "PopUp/Text"), "No diamond starts of 3");
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("tower/TowerClear"), 0u);
}

// Training spends every ticket: the result popup, the tickets and the bonus from the reply.
TEST_F(PyramidUITest, TrainingByTapsShowsItsResultAndTheNewBonus) {
    ASSERT_NO_FATAL_FAILURE(openSample("floor1_best0"));
    EXPECT_EQ(text("FloorInfo/Middle/Grid_Bonus/Text"), "+0%");
    ASSERT_NO_FATAL_FAILURE(tap("FloorInfo/BtnGrid/Btn_Green"));
    ASSERT_NO_FATAL_FAILURE(yes(Type::yes_no_popup));
    ASSERT_EQ(sent("tower/TowerTrain"), 1u);
    EXPECT_EQ(lastField("tower/TowerTrain", "diamond_start"), "False");
    EXPECT_TRUE(screenShown(Type::clear_result));
    // All 5 tickets go in one request, which takes the bonus from "+0%" to "+5%" and leaves "0/5"
    // with the refill countdown started.
    EXPECT_EQ(TowerDataSet::used_ticket, 5);
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_upper"), "0/5");
    // The server's clock runs on from the test's fixed one.
    EXPECT_THAT(text("Top/Pyramid_Ticket/Text_below"), testing::MatchesRegex(R"(\((09:5[0-9]|10:0[0-9])\))"));
    EXPECT_TRUE(ui()->ticketTimer.is_tick);
    EXPECT_EQ(text("FloorInfo/Middle/Grid_Bonus/Text"), "+5%");
    EXPECT_EQ(ui()->trainedTicket, 0);
}

// Clear passes the floors up to the best one: floor 9 shown, training offered, the reward popup once.
TEST_F(PyramidUITest, ClearByTapsMovesToTheFloorAboveTheBestAndShowsTheRewardOnce) {
    ASSERT_NO_FATAL_FAILURE(openSample("floor5_best8"));
    ASSERT_NO_FATAL_FAILURE(tap("FloorInfo/BtnGrid/Btn_Clear"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("tower/TowerClear"), 1u);
    // A ticket was there to pay with, so no diamond question came up. Clear costs one ticket
    // however many floors it passes: 5 becomes 4, while the floor goes from 5 to 8 + 1 = 9.
    EXPECT_EQ(lastField("tower/TowerClear", "diamond_start"), "False");
    EXPECT_EQ(text("FloorInfo/Title/Text"), "Floor 9");
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_upper"), "4/5");
    EXPECT_TRUE(isShown(view(), "FloorInfo/BtnGrid/Btn_Green"));
    EXPECT_FALSE(isShown(view(), "FloorInfo/BtnGrid/Btn_Clear"));
    EXPECT_EQ(lookOf(8), Look::passed);
    EXPECT_EQ(lookOf(9), Look::current);
    EXPECT_TRUE(screenShown(Type::get_reward));
    // Showing the popup uses up the stored reward. If it stayed in the data set, the loading below
    // would open the popup a second time.
    EXPECT_FALSE(TowerDataSet::reward.has_value());
    UIManager::unload(Type::get_reward);
    UIManager::load(Type::pyramid);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::get_reward)) << "shown once";
}

TEST_F(PyramidUITest, TheAdButtonBringsTwoTicketsAndTheLastAdDimsIt) {
    // With ads counted as removed, a tap leads on to the reward request without an ad having to be
    // watched.
    AdsPlugIn::isAdvRemoved = [] { return true; };
    ASSERT_NO_FATAL_FAILURE(openSample("floor1_best0"));
    for (int left : {2, 1, 0}) {
        ASSERT_NO_FATAL_FAILURE(tap("Btn_ad"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(TowerDataSet::player_tower->adv_remain_count, left);
    }
    EXPECT_EQ(sent("tower/TowerRewardAd"), 3u);
    // 5 tickets and three ads with 2 each give 11; the reward may pass the cap of 5, unlike the
    // timed refill.
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_upper"), "11/5");
    EXPECT_TRUE(isShown(view(), "Btn_ad/dim"));
    EXPECT_TRUE(ui()->advTimer.is_tick);
    // The dimmed button can still be pressed, so it is the handler that has to refuse, shown by
    // the count staying at 3.
    ASSERT_NO_FATAL_FAILURE(tap("Btn_ad"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("tower/TowerRewardAd"), 3u) << "no ad left: the button does nothing";
}

// A 403 or a 500 on each request the screen sends leaves the screen and the record as they were.
TEST_F(PyramidUITest, ARefusedOrFailedRequestLeavesTheScreenAsItWas) {
    AdsPlugIn::isAdvRemoved = [] { return true; };
    struct Case {
        const char* sample;
        const char* action;
        const char* button;
        bool asks;  // a yes/no question comes first
    };
    // Two statuses with four requests make eight rounds in one fixture, so each round has to leave
    // the server and the popups clean for the next.
    for (int status : {403, 500}) {
        for (const Case& c : {Case{"floor1_best0", "tower/TowerTrain", "FloorInfo/BtnGrid/Btn_Green", true},
                              Case{"floor5_best8", "tower/TowerClear", "FloorInfo/BtnGrid/Btn_Clear", false},
                              Case{"floor1_best0", "tower/TowerRewardAd", "Btn_ad", false},
                              Case{"floor1_best0", "ranking/RankingPage", "Btn_Ranking", false}}) {
            SCOPED_TRACE(std::string(c.action) + " " + std::to_string(status));
            ASSERT_NO_FATAL_FAILURE(openSample(c.sample));
            const auto before = shownRecord();
            const int floor = TowerDataSet::player_tower->floor;
            const int tickets = TowerDataSet::player_tower->ticket_count;
            server.setStatus(c.action, status, R"({"message": "no"})");
            // The server's log grows over the rounds, so the count is taken just before the tap.
            // Exactly one more is expected, which also rules out a repeated request.
            const size_t asked = sent(c.action);
            ASSERT_NO_FATAL_FAILURE(tap(c.button));
            if (c.asks) {
                ASSERT_NO_FATAL_FAILURE(yes(Type::yes_no_popup));
            }
            ASSERT_TRUE(settle());
            EXPECT_EQ(sent(c.action), asked + 1);
            EXPECT_EQ(shownRecord(), before);
            EXPECT_EQ(TowerDataSet::player_tower->floor, floor);
            EXPECT_EQ(TowerDataSet::player_tower->ticket_count, tickets);
            // These are the popups that a successful reply to one of the requests would open.
            for (Type t : {Type::clear_result, Type::get_reward, Type::pyramid_ranking})
                EXPECT_FALSE(screenShown(t)) << static_cast<int>(t);
            EXPECT_TRUE(screenShown(Type::pyramid));
            // The forced status is held for the action until it is cleared, and popups left open
            // would still be there in the next round.
            server.clearReply(c.action);
            alerts.clear();
            for (Type t : {Type::alert, Type::yes_no_popup}) UIManager::unload(t);
        }
    }
}

// The season's end asks for the page; a failed page leaves the screen as it was, a good one builds it again.
TEST_F(PyramidUITest, TheSeasonEndAsksThePageAndAFailedOneLeavesTheScreen) {
    state({});
    // Set before open() so that the countdown starts with 2 seconds; the 3 seconds run below pass
    // it.
    TowerDataSet::currentSeason->close_at = kTowerNow + 2;
    server.setStatus("tower/TowerPage", 500, R"({"message": "no"})");
    ASSERT_NO_FATAL_FAILURE(open());
    const auto before = shownRecord();
    runSeconds(3);
    ASSERT_TRUE(settle());
    // open() loads the screen without asking for a page, so this single request comes from the
    // season's end. It also shows that a failed page isn't asked for again.
    EXPECT_EQ(sent("tower/TowerPage"), 1u);
    EXPECT_EQ(shownRecord(), before);
    EXPECT_TRUE(screenShown(Type::pyramid));
    // The finished countdown stays stopped, since only a new build of the screen would set it
    // again.
    EXPECT_FALSE(ui()->seasonTimer.is_tick);
}

TEST_F(PyramidUITest, TheRankingButtonAsksTheTowerTabAndOpensTheTowerRanking) {
    ASSERT_NO_FATAL_FAILURE(openSample("floor1_best0"));
    ASSERT_NO_FATAL_FAILURE(tap("Btn_Ranking"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("ranking/RankingPage"), 1u);
    EXPECT_EQ(lastField("ranking/RankingPage", "tab"), "4");
    EXPECT_TRUE(screenShown(Type::pyramid_ranking));
}

// Each named state of the local server, from its page: the floor, the buttons, the tickets and the ad button.
TEST_F(PyramidUITest, TheServerStatesShowTheirFloorButtonsTicketsAndAdButton) {
    struct Case {
        const char* sample;
        const char* floor;
        bool training, start, clear;
        const char* tickets;
        bool adDim;
    };
    for (const Case& c : {Case{"floor1_best0", "Floor 1", true, true, false, "5/5", false},
                          Case{"floor5_best8", "Floor 5", false, true, true, "5/5", false},
                          Case{"above_top", "Floor 60", true, false, false, "5/5", false},
                          Case{"no_ticket_one_diamond", "Floor 3", false, true, true, "0/5", false},
                          Case{"no_ad_left", "Floor 3", false, true, true, "5/5", true}}) {
        SCOPED_TRACE(c.sample);
        ASSERT_NO_FATAL_FAILURE(openSample(c.sample));
        EXPECT_EQ(text("FloorInfo/Title/Text"), c.floor);
        EXPECT_EQ(isShown(view(), "FloorInfo/BtnGrid/Btn_Green"), c.training);
        EXPECT_EQ(isShown(view(), "FloorInfo/BtnGrid/Btn_Yellow"), c.start);
        EXPECT_EQ(isShown(view(), "FloorInfo/BtnGrid/Btn_Clear"), c.clear);
        EXPECT_EQ(text("Top/Pyramid_Ticket/Text_upper"), c.tickets);
        EXPECT_EQ(isShown(view(), "Btn_ad/dim"), c.adDim);
        // The ad countdown runs only when no ad is left. With ads left, the same text field shows
        // the free count instead, checked below.
        EXPECT_EQ(ui()->advTimer.is_tick, c.adDim);
        if (!c.adDim) {
            EXPECT_EQ(text("Btn_ad/remain_time"), "Free 3/3");
        }
    }
    // Past the top floor a start (as from the result's next button) is refused with its toast.
    ASSERT_NO_FATAL_FAILURE(openSample("above_top"));
    // Called directly because the start button is hidden past the top floor.
    ui()->onClickTryBtn();
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), (std::vector<std::string>{"Last floor"}));
    EXPECT_EQ(sent("tower/TowerStart"), 0u);
}

// Floor 5 bans Cheat: a party of Cheat guardians only may neither start nor watch the ad.
TEST_F(PyramidUITest, AFloorBanningThePartysOnlyGroupRefusesTryAndAd) {
    AdsPlugIn::isAdvRemoved = [] { return true; };
    ASSERT_NO_FATAL_FAILURE(openSample("floor5_best8"));
    // Rewrites party one so that it holds just these two types. The size check below makes sure
    // that both are owned, as an empty party could be refused for another reason.
    for (const auto& g : GuardianDataSet::getGuardianList())
        g->tower_one = g->guardian_type == "Mars" || g->guardian_type == "Vale";
    TowerDataSet::setCurrentParty(1);
    ASSERT_EQ(TowerDataSet::partyList().size(), 2u);
    EXPECT_TRUE(isShown(view(), "FloorInfo/Middle/Grid_Group/Icon_Cheat/CanEnter"));
    ASSERT_NO_FATAL_FAILURE(tap("FloorInfo/BtnGrid/Btn_Yellow"));
    ASSERT_TRUE(screenShown(Type::alert));
    EXPECT_EQ(textOf(screenView(Type::alert), "PopUp/Text"), "None may enter");
    // The first alert has to go, or the check after the ad tap would pass on the old one.
    UIManager::unload(Type::alert);
    ASSERT_NO_FATAL_FAILURE(tap("Btn_ad"));
    ASSERT_TRUE(screenShown(Type::alert));
    EXPECT_EQ(textOf(screenView(Type::alert), "PopUp/Text"), "None may enter");
    // Settling first gives a wrongly sent request time to reach the server before the counts are
    // read.
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("tower/TowerStart"), 0u);
    EXPECT_EQ(sent("tower/TowerRewardAd"), 0u);
}

}  // namespace
}  // namespace game
