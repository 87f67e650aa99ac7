// The tower screen on the fixed step: the floor rows' looks and the buttons for the floor cases, the list's
// start offsets, the tickets (full, above the cap, countdown, completion, periods slept through), the
// refusals of try, training, clear and ad, and the countdowns' completion while the screen is hidden.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "arena/PyramidSlot.h"
#include "arena/PyramidUI.h"
#include "arena/TowerDataSet.h"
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

const int64_t kTowerNow = server::nowSeconds();
constexpr double kTowerStep = 1.0 / 60;

json pyramidData(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

class PyramidUITest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        platform::FrameLoop::setFixedStep(kTowerStep);
        platform::Clock::setFixed(static_cast<double>(kTowerNow));
        TimeControl::updateVar = false;
        TimeControl::setServerTime(kTowerNow);
        openScreens();
        TickGenerator::init(tick);
        Locale::localeDataProc(std::string(
            "MAX_ENG||Full\nFLOOR||Floor {0}\nTRY_COUNT||Tries {0}\nGUILD_RAID_NOT_SEASON||No season\n"
            "GUILD_RAID_IN_CALCULATE||Counting\nPYRAMID_SEASON_REMAIN||{0}d {1}\nALERT_LAST_STAGE||Last floor\n"
            "TOWER_MAKING_FREE_GACHA||Free {0}/{1}\nPYRAMID_RANKING_BTN_SCORE||{0} pts\n"));
        const json game = pyramidData("auth/Login.json")["login_data"]["game_data"];
        ASSERT_TRUE(GuardianDataSet::initModel(pyramidData("model/tables/guardian.json")));
        ASSERT_TRUE(TowerDataSet::initModel(pyramidData("model/tables/tower.json")));
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        savedRun = GameMain::isRun;
        GameMain::isRun = true;
    }
    void TearDown() override { GameMain::isRun = savedRun; }

    // A running season of a week and the record (cap 5, a ticket every 600 s, 3 ads a day).
    static void state(const json& record) {
        TowerDataSet::setTowerSeason(json{{"id", 1}, {"start_at", kTowerNow - 100},
                                          {"close_at", kTowerNow + 86400 + 3661}, {"end_at", kTowerNow + 90000},
                                          {"state", "running"}});
        json r = {{"floor", 1}, {"best_floor", 0}, {"current_party", 1}, {"try_count", 2}, {"ticket_count", 5},
                  {"cash_start_count", 3}, {"score", 1234}, {"adv_remain_count", 3},
                  {"tower_bonus", {{"significand", 1.05}, {"exponent", 0}}}};
        r.update(record);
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
    static Look lookOf(int stage) {
        for (auto* s : ui()->scrollRect->getISlotList())
            if (auto* row = dynamic_cast<PyramidSlot*>(s); row && row->idx == stage) return row->look;
        return Look::none;
    }
    void runSeconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kTowerStep)); i < n; ++i) {
            platform::Clock::advance(kTowerStep);
            platform::FrameLoop::step(kTowerStep);
        }
    }
    size_t sent(const std::string& action) const { return server.receivedFor(action).size(); }

    platform::RoutineHost tick;
    bool savedRun = false;
};

TEST(PyramidUIOffset, TheStartOffsetFollowsTheShownFloorAndIsNeverBelowZero) {
    struct Case {
        int n, stage, offset;
    };
    for (const Case& c : {Case{60, 1, 57}, Case{60, 2, 56}, Case{60, 3, 56}, Case{60, 10, 49}, Case{60, 60, 0},
                          Case{2, 1, 0}, Case{3, 2, 0}, Case{1, 1, 0}})
        EXPECT_EQ(PyramidUI::startOffsetOf(c.n, c.stage), c.offset) << c.n << " floors, floor " << c.stage;
}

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
    EXPECT_EQ(ui()->startOffset, 54);
    for (auto* s : ui()->scrollRect->getISlotList()) {
        auto* row = dynamic_cast<PyramidSlot*>(s);
        ASSERT_NE(row, nullptr);
        const int st = row->idx;
        const Look want = st == -1 ? Look::ground
                          : st < 5 ? Look::passed
                          : st == 5 ? Look::current
                          : st <= 8 ? Look::reached
                                    : Look::never_reached;
        EXPECT_EQ(row->look, want) << "floor " << st;
        EXPECT_EQ(row->lock2Obj->activeSelf(), st > 8) << "floor " << st;
    }
}

TEST_F(PyramidUITest, OneAboveTheTopShowsTheTopFloorAndOnlyTraining) {
    state({{"floor", 61}, {"best_floor", 60}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_TRUE(ui()->maxFloorClear);
    EXPECT_EQ(text("FloorInfo/Title/Text"), "Floor 60");
    EXPECT_FALSE(isShown(view(), "FloorInfo/BtnGrid/Btn_Clear"));
    EXPECT_FALSE(isShown(view(), "FloorInfo/BtnGrid/Btn_Yellow"));
    EXPECT_TRUE(isShown(view(), "FloorInfo/BtnGrid/Btn_Green"));
    EXPECT_EQ(ui()->startOffset, 0);
    ui()->onClickTryBtn();
    EXPECT_EQ(sent("tower/TowerStart"), 0u);
}

TEST_F(PyramidUITest, TicketsAboveTheCapCountdownAndCompletion) {
    state({{"ticket_count", 7}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_upper"), "7/5");
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_below"), "Full");
    EXPECT_FALSE(ui()->ticketTimer.is_tick);

    state({{"ticket_count", 3}, {"ticket_update_at", kTowerNow + 10}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_below"), "(00:10)");
    runSeconds(10.5);
    EXPECT_EQ(TowerDataSet::player_tower->ticket_count, 4);
    EXPECT_EQ(TowerDataSet::player_tower->ticket_update_at, kTowerNow + 610);
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_upper"), "4/5");
}

// Slept through two whole periods: both tickets count, up to the cap.
TEST_F(PyramidUITest, APassedNextTicketTimeCountsEveryWholePeriodToTheCap) {
    state({{"ticket_count", 1}, {"ticket_update_at", kTowerNow - 700}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(TowerDataSet::player_tower->ticket_count, 3);
    EXPECT_EQ(TowerDataSet::player_tower->ticket_update_at, kTowerNow + 500);
    state({{"ticket_count", 4}, {"ticket_update_at", kTowerNow - 5000}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(TowerDataSet::player_tower->ticket_count, 5);
    EXPECT_EQ(text("Top/Pyramid_Ticket/Text_below"), "Full");
}

TEST_F(PyramidUITest, AClosedSeasonRefusesTryTrainingClearAndAdWithoutSending) {
    state({{"floor", 5}, {"best_floor", 8}});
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
    TowerDataSet::currentSeason->close_at = kTowerNow + 3;
    ASSERT_NO_FATAL_FAILURE(open());
    view()->setActive(false);
    runSeconds(4);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("tower/TowerPage"), 0u);
}

}  // namespace
}  // namespace game
