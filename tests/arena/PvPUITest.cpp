// The arena screen over the local server on the fixed step: the season, credits and my info, the credit
// countdown and its completion, a closed season, the refusals, the diamond question, the challenger
// sequence and the plane's flight at speeds 1 and 2, the start sent and switched into the battle, a failed
// start undone, the one-shot popups, the China edition and back to the world map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "arena/ArenaDataSet.h"
#include "arena/ArenaLogic.h"
#include "arena/PvPUI.h"
#include "battle/ui/BattleDeckPopup.h"
#include "battle/ui/BattleTitleUI.h"
#include "guardians/data/Guardian.h"
#include "core/config/Setting.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "market/CashDataSet.h"
#include "platform/Clock.h"
#include "platform/ui/RectTransform.h"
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
using Country = PvPUI::Country;
using State = PvPEnemySlot::State;
using Names = std::vector<std::string>;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// The action name is the key for three things in these tests: the reply set on the local server,
// the count of requests received and the fields of the last one.
constexpr const char* kStart = "arena/ArenaStart";
// The server's clock, whose arena season runs from its start for a week.
const int64_t kNow = server::nowSeconds();
// One frame of the fixed step. Times given to runSeconds become whole frames of this length: 0.1 s
// is 6 frames, 2 s is 120.
constexpr double kStep = 1.0 / 60;

// Reads a JSON file from the local server's data folder. An unreadable file gives null json
// instead of an exception; malformed text makes json::parse throw.
json pvpUiData(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

// SetUp freezes time and fills the static data sets, state() writes the season and the record,
// open() or a plain load builds the screen from them, and runSeconds() moves clock and frames
// together. The data must be in place before the load, because the build reads it.
class PvPUITest : public testing_support::ScreenTest {
  protected:
    // Calls openScreens itself, after the frame step, the clock and the server time are set. Clock
    // and server time both start at kNow, so a time written as kNow + 10 is exactly ten seconds
    // ahead.
    void SetUp() override {
        platform::FrameLoop::setFixedStep(kStep);
        platform::Clock::setFixed(static_cast<double>(kNow));
        TimeControl::updateVar = false;
        TimeControl::setServerTime(kNow);
        openScreens();
        // The countdown tests need this host: the season text moves on the generator's one-second
        // tick.
        TickGenerator::init(tick);
        // Short invented texts, no two alike, so an expected string also proves which key was
        // used: "Counting" can only be GUILD_RAID_IN_CALCULATE and "No season" only
        // GUILD_RAID_NOT_SEASON.
        Locale::localeDataProc(std::string(
            "SEASON_ENG||Season\nPVP_REMAIN||{0} days {1}\nMAX_ENG||Full\nSCORE||{0} points\nHERO_ENG||Hero\n"
            "PVP_RANK_NAME_1||Bronze\nPVP_RANK_NAME_4||Silver\nGUILD_RAID_IN_CALCULATE||Counting\n"
            "GUILD_RAID_NOT_SEASON||No season\nSTAGE_CHANGING_TRY_LATER||Changing\n"
            "DIALOG_PARTY_NEED_OVER_ONE_ALLY||Need one\nNOT_ENOUGH_CASH||Few diamonds\n"
            "NOT_ENOUGH_CASH_COUNT||No diamond starts\nDIALOG_NOT_ENOUGH_DUNGEON_TICKET||Pay? ({0}/{1} left)\n"
            "HALL_OF_FAME_SEASON||Season no.\nPVP_ALL_CLEAR_TITLE||World done\nGUILD_RAID_OK||OK\n"));
        const json game = pvpUiData("auth/Login.json")["login_data"]["game_data"];
        ASSERT_TRUE(GuardianDataSet::initModel(pvpUiData("model/tables/guardian.json")));
        ASSERT_TRUE(ArenaDataSet::initModel(pvpUiData("model/tables/arena.json")));
        ASSERT_TRUE(CashDataSet::initModel(pvpUiData("model/tables/cash.json")));
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        ArenaDataSet::setPartyList();
        // isRun is static and outlives the test, so its value is kept for TearDown. The tests need
        // it true, since a tap while it is false is refused with the "Changing" toast.
        savedRun = GameMain::isRun;
        GameMain::isRun = true;
    }
    // Puts back the static flags that tests change. Otherwise a speed of 2, the China edition or a
    // locked back button would reach the next test in the same process.
    void TearDown() override {
        GameMain::isRun = savedRun;
        GameMain::game_spd_ratio = 1;
        Setting::isChina = false;
        UIManager::lockBackBtn = false;
    }

    // The season running for a week, and the record.
    static void state(const json& record) {
        // The end lies 2 days and 3661 s ahead, and 3661 s is 1 h 1 min 1 s, so the season text
        // must read "2 days 01:01:01". The start lies 100 s back, so the season is already open.
        ArenaDataSet::setArenaSeason(json{{"id", 3}, {"start_at", kNow - 100}, {"end_at", kNow + 2 * 86400 + 3661},
                                          {"finish_at", kNow + 3 * 86400}, {"state", "running"}});
        // All eight slots default to false, which the screen shows as open to a challenge; true
        // shows a slot as off.
        json open = json::object();
        for (const char* c : {"US", "UK", "Spain", "Russia", "China", "Korea", "Japan", "Mexico"}) open[c] = false;
        // These defaults need no countdown: 5 credits is the cap, and credit_update_at 0 means
        // that no next credit is awaited. League 4 reads "Silver" through PVP_RANK_NAME_4.
        json r = {{"season_id", 3}, {"score", 1234}, {"credit_count", 5}, {"cash_start_count", 10},
                  {"credit_update_at", 0}, {"league_id", 4}, {"arena_slot", open}};
        // state({}) passes null json, and update throws on anything but an object, so null just
        // keeps the defaults. The merge goes by top-level key: an arena_slot given by a test
        // replaces the whole map, so that test has to name all eight countries.
        if (record.is_object()) r.update(record);
        ArenaDataSet::setPlayerArena(r);
    }
    // Builds from what the data sets hold, without a page request. An ASSERT in a void helper
    // leaves only the helper, so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test
    // too.
    void open() {
        UIManager::load(Type::pvp);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::pvp));
    }
    // The page from the server, then the screen.
    void openFromPage() {
        // The load sits in the reply's callback, so the build reads the season and the record the
        // server has just sent.
        ArenaLogic::arenaPage([] { UIManager::load(Type::pvp); });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::pvp));
    }
    static platform::GameObject* view() { return screenView(Type::pvp); }
    static PvPUI* ui() { return screenAs<PvPUI>(Type::pvp); }
    static std::string text(const std::string& path) { return textOf(view(), path); }
    // at() throws for a country without a slot, so a missing slot fails the test.
    static State slot(Country c) { return ui()->enemySlotDic.at(c)->state; }
    // The states come in the dictionary's own order, and the expected list relies on it: US, UK,
    // Spain, Russia, China, Korea, Japan, Mexico.
    static std::vector<State> slots() {
        std::vector<State> out;
        for (const auto& [c, s] : ui()->enemySlotDic) out.push_back(s->state);
        return out;
    }
    // Taps the part of the slot that shows while it can be challenged; in the off state "select"
    // is hidden.
    void tapSlot(const std::string& name) {
        ASSERT_TRUE(press(view(), "EnemySelect/EnemySlot/" + name + "/select")) << name;
    }
    bool coverShown() const { return isShown(canvas.get(), "cover_screen"); }
    // The clock moves before the frame, so code run in that frame already sees the new time.
    // Rounding protects the frame count: 1.9 s divided by 1/60 may come out just below 114, and a
    // plain cast would then lose a frame.
    void runSeconds(double s) {
        for (int i = 0, n = static_cast<int>(std::lround(s / kStep)); i < n; ++i) {
            platform::Clock::advance(kStep);
            platform::FrameLoop::step(kStep);
        }
    }
    // Counts over the whole test, so a loop compares with a count taken beforehand or expects the
    // running total.
    size_t sent(const std::string& action) const { return server.receivedFor(action).size(); }
    std::string startField(const std::string& name) const {
        return server::field(server.lastFields(kStart), name).value_or("<none>");
    }
    // The anchored position is what the flight changes. Tests take it before the tap and compare
    // it during the flight or after the undo.
    platform::ui::Vec2 planePos() const {
        return testing_support::ref(
                   platform::ui::rectOf(platform::ui::findElement(view(), "Icon_airplane").get()), "rect")
            .anchoredPosition;
    }

    platform::RoutineHost tick;
    bool savedRun = false;
};

TEST_F(PvPUITest, TheBuildShowsSeasonCreditsSlotsAndMyInfoFromTheRecord) {
    state({{"score", 12345}, {"arena_slot", {{"US", true}, {"UK", false}, {"Spain", true}, {"Russia", false},
                                              {"China", false}, {"Korea", false}, {"Japan", false}, {"Mexico", false}}}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(text("Top/PvP_season/Text_upper"), "Season <color=\"#FBFAB6\">3</color>");
    EXPECT_EQ(text("Top/PvP_season/Text_below"), "2 days 01:01:01");
    EXPECT_EQ(text("Top/PvP_Ticket/Text_upper"), "5 / 5");
    EXPECT_EQ(text("Top/PvP_Ticket/Text_below"), "Full");
    EXPECT_EQ(text("Frame_myinfo/text"), "<color=\"#EECD25\">Silver</color> 12,345 points");
    EXPECT_EQ(text("Img/Player/Hero_text"), "Hero");
    EXPECT_EQ(slots(), (std::vector<State>{State::off, State::select, State::off, State::select, State::select,
                                           State::select, State::select, State::select}));
    EXPECT_TRUE(isShown(view(), "EnemySelect/EnemySlot/Enemy1_us/off"));
    EXPECT_FALSE(isShown(view(), "EnemySelect/EnemySlot/Enemy1_us/select"));
    // The banner, the flag marker and the plane belong to a challenge and stay hidden until a tap
    // starts one.
    for (const char* hidden : {"block", "Challenger", "Img/Icon_flag/select", "Icon_airplane"})
        EXPECT_FALSE(isShown(view(), hidden)) << hidden;
    EXPECT_TRUE(isShown(view(), "Grid_btn/Icon_reward"));
    // Neither popup opens unless a result is pending in ArenaDataSet, and this test sets none.
    EXPECT_FALSE(screenShown(Type::pvp_new_season));
    EXPECT_FALSE(screenShown(Type::pvp_world));

    // The season counts down on the one-second tick.
    runSeconds(2);
    EXPECT_EQ(text("Top/PvP_season/Text_below"), "2 days 01:00:59");

    // A record without slot data leaves the slots as they were.
    state({});
    // state({}) has just put US back to false, so a build that read it would show the slot as
    // open. With the dictionary emptied there is nothing to read, and US must stay off from the
    // first build.
    ArenaDataSet::player_arena->arena_slot_dict.clear();
    UIManager::load(Type::pvp);
    EXPECT_EQ(slot(Country::US), State::off);
}

TEST_F(PvPUITest, TheCreditCountdownCountsInTheNextCreditAndStopsAtTheCap) {
    // One credit below the cap, with the next one ten seconds away, so a single countdown reaches
    // the cap.
    state({{"credit_count", 4}, {"credit_update_at", kNow + 10}});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_EQ(text("Top/PvP_Ticket/Text_upper"), "4 / 5");
    EXPECT_EQ(text("Top/PvP_Ticket/Text_below"), "(00:10)");
    EXPECT_TRUE(ui()->creditTimer.is_tick);
    runSeconds(4);
    EXPECT_EQ(text("Top/PvP_Ticket/Text_below"), "(00:06)");
    // 4 s and 6.5 s together pass the ten-second mark by half a second. The credit goes from 4 to
    // 5, and at the cap the timer stops instead of starting another period.
    runSeconds(6.5);
    EXPECT_EQ(text("Top/PvP_Ticket/Text_upper"), "5 / 5");
    EXPECT_EQ(text("Top/PvP_Ticket/Text_below"), "Full");
    EXPECT_FALSE(ui()->creditTimer.is_tick);
    // The countdown writes the credit into the shared record, not only into the text.
    EXPECT_EQ(ArenaDataSet::player_arena->credit_count, 5);
}

// The device slept through several credit periods (30 min each): every whole period passed counts, up to
// the cap, and the countdown goes on to the next one.
TEST_F(PvPUITest, APassedNextCreditTimeCountsEveryWholePeriodToTheCap) {
    // A period is 1800 s. In the first case the passed time gives one credit and the 3700 s since
    // then hold two more whole periods, so 1 + 3 = 4. The next time is -3700 + 3 * 1800 = 1700 s
    // ahead, shown as 28:20.
    struct Case {
        int count;
        int64_t updateAt;
        const char* credits;
        const char* countdown;
        int64_t nextAt;
    };
    // In the second case the cap stops the count after 4 periods, and the stored time moves on by
    // those 4 only. In the third, a time equal to now already counts as passed. In the fourth, 0
    // means that no credit is awaited: none is added, and the text reads "Full" even at 2 of 5.
    for (const auto& c : {Case{1, kNow - 3700, "4 / 5", "(28:20)", kNow + 1700},
                          Case{1, kNow - 20000, "5 / 5", "Full", kNow - 20000 + 4 * 1800},
                          Case{3, kNow, "4 / 5", "(30:00)", kNow + 1800},
                          Case{2, 0, "2 / 5", "Full", 0}}) {
        state({{"credit_count", c.count}, {"credit_update_at", c.updateAt}});
        // No frame runs between the load and the checks, so the catching up has to happen in the
        // build and not on a later tick.
        UIManager::load(Type::pvp);
        EXPECT_EQ(text("Top/PvP_Ticket/Text_upper"), c.credits) << c.updateAt - kNow;
        EXPECT_EQ(text("Top/PvP_Ticket/Text_below"), c.countdown) << c.updateAt - kNow;
        EXPECT_EQ(ArenaDataSet::player_arena->credit_update_at, c.nextAt) << c.updateAt - kNow;
    }
}

TEST_F(PvPUITest, AClosedSeasonShowsTheCountingTextAndRefusesEveryChallenge) {
    // Three ways to be closed: a calculating state while the end is still ahead, an end equal to
    // now, since the end second no longer belongs to the season, and no season at all. state({})
    // renews the season that the round before has changed.
    for (const char* closing : {"state", "end_at", "none"}) {
        state({});
        if (std::string(closing) == "state")
            ArenaDataSet::arena_season->state = ArenaSeason::SeasonState::calculating;
        else if (std::string(closing) == "end_at")
            ArenaDataSet::arena_season->end_at = kNow;
        else
            ArenaDataSet::arena_season = nullptr;
        UIManager::load(Type::pvp);
        EXPECT_EQ(text("Top/PvP_season/Text_below"), "Counting") << closing;
        ASSERT_NO_FATAL_FAILURE(tapSlot("Enemy6_korea"));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(isShown(view(), "Challenger")) << closing;
    }
    // The toasts collect over the loop, one for each round.
    EXPECT_EQ(toasts(), (Names{"No season", "No season", "No season"}));
    EXPECT_EQ(sent(kStart), 0u);
    // An accepted tap sets isRun to false at once, so a refusal has to come before that step.
    EXPECT_TRUE(GameMain::isRun);
}

TEST_F(PvPUITest, AChallengeIsRefusedWhileTheStageChangesOrWithoutAParty) {
    state({});
    ASSERT_NO_FATAL_FAILURE(open());
    // False plays the stage change here. It goes back to true before the second tap, or the same
    // refusal would answer again and the party check would not be reached.
    GameMain::isRun = false;
    ASSERT_NO_FATAL_FAILURE(tapSlot("Enemy6_korea"));
    GameMain::isRun = true;
    ArenaDataSet::partyGuardianTypeList.clear();
    ASSERT_NO_FATAL_FAILURE(tapSlot("Enemy6_korea"));
    EXPECT_EQ(toasts(), (Names{"Changing", "Need one"}));
    // 3 s outlast the 2 s banner and the 0.4 s flight, so a sequence started in spite of the
    // refusal would have sent its request by now.
    runSeconds(3);
    EXPECT_FALSE(isShown(view(), "Challenger"));
    EXPECT_FALSE(coverShown());
    EXPECT_FALSE(UIManager::lockBackBtn);
    EXPECT_EQ(slot(Country::Korea), State::select);
    EXPECT_EQ(sent(kStart), 0u);
}

TEST_F(PvPUITest, WithoutCreditsTheDiamondQuestionChecksDiamondsThenStartsLeftThenStartsPaid) {
    // With no credit left a tap leads to the diamond question instead of straight into the
    // sequence.
    state({{"credit_count", 0}, {"cash_start_count", 0}, {"credit_update_at", kNow + 600}});
    ASSERT_NO_FATAL_FAILURE(open());
    auto ask = [&] {
        ASSERT_NO_FATAL_FAILURE(tapSlot("Enemy6_korea"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    };
    // No diamond starts left: the question still opens, yes toasts; too few diamonds toasts that first.
    ASSERT_NO_FATAL_FAILURE(ask());
    // The 0 is the record's cash_start_count, which holds the starts left and not the starts used.
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/Text"), "Pay? (0/10 left)");
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "50");
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // 49 is one short of the price of 50, and there are still no starts left. Both refusals apply,
    // and the "Few diamonds" toast shows that diamonds are checked first.
    PlayerDataSet::player->cash = 49;
    ASSERT_NO_FATAL_FAILURE(ask());
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), (Names{"No diamond starts", "Few diamonds"}));
    EXPECT_FALSE(isShown(view(), "Challenger"));

    // Without the price the paid start is refused before anything shows.
    PlayerDataSet::player->cash = 3000;
    ArenaDataSet::player_arena->cash_start_count = 2;
    // Copied before the erase, because the paid start further down needs the price again.
    const auto price = CashDataSet::cashModelDic.at("ARENA_CASH_START_COST");
    CashDataSet::cashModelDic.erase("ARENA_CASH_START_COST");
    ASSERT_NO_FATAL_FAILURE(ask());
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "-");
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    runSeconds(3);
    EXPECT_FALSE(isShown(view(), "Challenger"));
    EXPECT_EQ(sent(kStart), 0u);

    // With diamonds and starts left the paid challenge runs and sends a diamond start.
    CashDataSet::cashModelDic["ARENA_CASH_START_COST"] = price;
    ASSERT_NO_FATAL_FAILURE(ask());
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    // No frame runs after the press, so the banner must appear within the yes callback itself.
    EXPECT_TRUE(isShown(view(), "Challenger"));
    ASSERT_TRUE(testing_support::runUntil([this] { return sent(kStart) == 1; }, 5));
    // "True" marks a start paid with diamonds; one paid with a credit sends "False" in the same
    // field.
    EXPECT_EQ(startField("diamond_start"), "True");
    EXPECT_EQ(startField("target_slot"), "Korea");
}

// The plane starts at (0, 40) in the map's space; Korea's flag lies to its right, the US flag to its left.
TEST_F(PvPUITest, TheChallengerSequenceHoldsTheGameThenThePlaneFliesAndTheStartIsSent) {
    // The turn is 180 for a flight to the right and 0 for one to the left. The flight takes 0.4 s
    // divided by the speed, so 0.2 s at speed 2, while the banner's 2 s are the same in both
    // cases.
    struct Case {
        float speed;
        const char* slotName;
        Country country;
        float turn;
        double flight;
    };
    for (const auto& c : {Case{1, "Enemy6_korea", Country::Korea, 180, 0.4}, Case{2, "Enemy1_us", Country::US, 0, 0.2}}) {
        SCOPED_TRACE(c.slotName);
        // The refusal keeps the map on screen. An accepted start would fade into the battle and
        // leave the second case no map to fly over.
        server.setStatus(kStart, 403, R"({"message": "held"})");
        state({{"credit_count", 1}, {"credit_update_at", kNow + 600}});
        UIManager::load(Type::pvp);
        GameMain::game_spd_ratio = c.speed;
        const size_t before = sent(kStart);
        const auto base = planePos();
        // No frame runs between the tap and the next four checks: the tap itself must show the
        // banner, cover the screen, hold the game and lock the back button.
        ASSERT_NO_FATAL_FAILURE(tapSlot(c.slotName));
        EXPECT_TRUE(isShown(view(), "Challenger"));
        EXPECT_TRUE(coverShown());
        EXPECT_FALSE(GameMain::isRun);
        EXPECT_TRUE(UIManager::lockBackBtn);
        // The banner stays 2 s.
        runSeconds(1.9);
        EXPECT_TRUE(isShown(view(), "Challenger"));
        EXPECT_FALSE(isShown(view(), "Icon_airplane"));
        // The extra frame carries the time past the 2 s: 114 frames before and 7 now make 121.
        runSeconds(0.1 + kStep);
        EXPECT_FALSE(isShown(view(), "Challenger"));
        EXPECT_TRUE(isShown(view(), "Icon_airplane"));
        EXPECT_TRUE(isShown(view(), "Img/Icon_flag/select"));
        EXPECT_EQ(slot(c.country), State::on);
        EXPECT_EQ(ui()->airplaneRotationY, c.turn);
        // The flight: nothing sent before it lands.
        runSeconds(c.flight - 0.05);
        // With 0.05 s of flight left the plane is under way, but the request must not have gone
        // out.
        EXPECT_EQ(sent(kStart), before);
        EXPECT_NE(planePos().x, base.x);
        // Ends 0.05 s after the landing; runUntil then allows up to a second for the request to
        // reach the server.
        runSeconds(0.1);
        ASSERT_TRUE(testing_support::runUntil([&] { return sent(kStart) == before + 1; }, 1));
        // Compares the whole set of fields, so an additional field fails the test as well.
        EXPECT_EQ(server.lastFields(kStart),
                  (server::Fields{{"reload", "False"},
                                  {"target_slot", PlayerArena::countryName(c.country)},
                                  {"diamond_start", "False"}}));
        // Lets the refusal undo this challenge before the next slot is tapped.
        ASSERT_TRUE(settle());
        GameMain::game_spd_ratio = 1;
    }
}

// A refused or failed start undoes the challenge: cover, back lock, the running game, banner, plane, marker
// and slot are as before the tap, and a new challenge can start.
TEST_F(PvPUITest, AFailedStartUndoesTheChallenge) {
    for (int status : {403, 500}) {
        SCOPED_TRACE(status);
        server.setStatus(kStart, status, R"({"message": "no"})");
        state({{"credit_count", 1}, {"credit_update_at", kNow + 600}});
        UIManager::load(Type::pvp);
        const auto base = planePos();
        ASSERT_NO_FATAL_FAILURE(tapSlot("Enemy6_korea"));
        // The 2 s banner and the 0.4 s flight make 2.4 s, so the start has gone out by now, and
        // settle takes in the reply.
        runSeconds(2.5);
        ASSERT_TRUE(settle());
        runSeconds(0.5);
        EXPECT_FALSE(coverShown());
        EXPECT_FALSE(UIManager::lockBackBtn);
        EXPECT_TRUE(GameMain::isRun);
        for (const char* hidden : {"Challenger", "Img/Icon_flag/select", "Icon_airplane"})
            EXPECT_FALSE(isShown(view(), hidden)) << hidden;
        // The plane has to be back at its start, or the next flight would begin at Korea's flag.
        EXPECT_EQ(planePos().x, base.x);
        EXPECT_EQ(planePos().y, base.y);
        EXPECT_EQ(slot(Country::Korea), State::select);
        EXPECT_FALSE(screenShown(Type::pvp_battle));
        EXPECT_EQ(ArenaDataSet::player_arena->credit_count, 1) << "the record is untouched";
        alerts.clear();
    }
    // One start for each status: the second round could send its own because the first was undone.
    EXPECT_EQ(sent(kStart), 2u);
}

// The start reply: the fade's middle step closes the main screen and opens the battle screen and its title
// bar; the cover and the back lock end.
TEST_F(PvPUITest, TheStartReplyFadesIntoTheArenaBattle) {
    UIManager::load(Type::main);
    // The record comes from the server here and not from state(). The main screen was loaded first
    // because the fade must be seen to close it.
    ASSERT_NO_FATAL_FAILURE(openFromPage());
    ASSERT_TRUE(screenShown(Type::main));
    ASSERT_NO_FATAL_FAILURE(tapSlot("Enemy8_mexico"));
    ASSERT_TRUE(testing_support::runUntil([this] { return sent(kStart) == 1; }, 5));
    ASSERT_TRUE(testing_support::runUntil([] { return screenShown(Type::pvp_battle); }, 3));
    EXPECT_TRUE(screenShown(Type::battle_title));
    EXPECT_FALSE(screenShown(Type::main));
    EXPECT_FALSE(coverShown());
    EXPECT_FALSE(UIManager::lockBackBtn);
    // Kept in a local because leaving the battle sets the static id back to 0, and the report is
    // checked against it afterwards.
    const int battle = ArenaDataSet::battle_id;
    EXPECT_NE(battle, 0);
    EXPECT_EQ(textOf(screenView(Type::battle_title), "Bar/Text_Floor"), "Bronze");

    // Given up from the title bar's confirmed back: a loss is reported, then the arena screen again
    // without a result popup.
    auto* title = screenAs<BattleTitleUI>(Type::battle_title);
    ASSERT_TRUE(title);
    // Calls the confirmed step directly, past the question. The game must be held at once, before
    // any reply.
    title->onConfirmExit();
    EXPECT_FALSE(GameMain::isRun);
    ASSERT_TRUE(testing_support::runUntil([] { return screenShown(Type::pvp) && !screenShown(Type::pvp_battle); }, 3));
    EXPECT_EQ(server.lastFields("arena/ArenaEnd"),
              (server::Fields{{"battle_id", std::to_string(battle)}, {"is_win", "False"}, {"e_is_win", ""}}));
    EXPECT_FALSE(screenShown(Type::battle_title));
    EXPECT_TRUE(screenShown(Type::main));
    EXPECT_FALSE(screenShown(Type::pvp_lose));
    EXPECT_EQ(ArenaDataSet::battle_id, 0);

    // Without a battle under way the back reports nothing.
    ui()->backBattleConfirmCb();
    // battle_id is already 0, so the callback has nothing to report and the count stays at 1.
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("arena/ArenaEnd"), 1u);
}

TEST_F(PvPUITest, PendingResultsOpenTheSeasonPopupThenTheWorldPopupEachClearedOnConfirm) {
    // League 4 is the current one and league 1 comes from the season result, so the popup has to
    // name Bronze as previous and Silver as current.
    state({{"league_id", 4}});
    ArenaDataSet::setPreseasonResult(json{{"pre_season_league_id", 1},
                                          {"season_diamond_reward", {{"reward_type", "cash"}, {"count", 1500}, {"piece_id", 0}}},
                                          {"season_honor_coin_reward",
                                           {{"reward_type", "honor_coin"}, {"count", 200}, {"piece_id", 0}}}});
    ArenaDataSet::world_reward = Reward(RewardType::cash, 50);
    ASSERT_NO_FATAL_FAILURE(open());
    // The season popup opened first; the world popup over it on the same layer.
    ASSERT_TRUE(screenShown(Type::pvp_world));
    EXPECT_FALSE(screenShown(Type::pvp_new_season));
    // The layer shows only the popup opened last, so the season popup waits hidden until the world
    // popup is confirmed.
    EXPECT_EQ(UIManager::hiddenOn(UILayer::popup)->type, Type::pvp_new_season);
    EXPECT_EQ(textOf(screenView(Type::pvp_world), "World/Frame_result/text"), "50");
    EXPECT_EQ(textOf(screenView(Type::pvp_world), "World/Icon_ribbon/text"), "World done");
    ASSERT_TRUE(press(screenView(Type::pvp_world), "World/Btn_ok"));
    ASSERT_TRUE(settle());
    // Confirming drops only this popup's pending reward; the season result is held until its own
    // button is pressed.
    EXPECT_FALSE(ArenaDataSet::world_reward);
    ASSERT_TRUE(screenShown(Type::pvp_new_season));
    auto* season = screenView(Type::pvp_new_season);
    EXPECT_EQ(textOf(season, "PopUP/Title/Text"), "Season no. 1");
    EXPECT_EQ(textOf(season, "PopUP/Frame/Result_frame/Text_previous/text_quantity"), "Bronze");
    EXPECT_EQ(textOf(season, "PopUP/Frame/Result_frame/Text_current/text_quantity"), "Silver");
    EXPECT_EQ(textOf(season, "PopUP/Frame/Reward_frame/Reward_Honor/text"), "200");
    // Thousands are shortened, 1500 to "1.5K", while the 200 above is written in full.
    EXPECT_EQ(textOf(season, "PopUP/Frame/Reward_frame/Reward_Diamond/text"), "1.5K");
    EXPECT_EQ(textOf(season, "PopUP/Frame/Btn_Yellow/Text"), "OK");
    ASSERT_TRUE(press(season, "PopUP/Frame/Btn_Yellow"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::pvp_new_season));
    EXPECT_FALSE(ArenaDataSet::preseason_result);

    // Shown once: the next build opens neither.
    UIManager::load(Type::pvp);
    EXPECT_FALSE(screenShown(Type::pvp_world));
    EXPECT_FALSE(screenShown(Type::pvp_new_season));
}

TEST_F(PvPUITest, TheChinaEditionShowsNoRewardButton) {
    // Set before the build that decides on the button; TearDown puts it back. The ranking button
    // is not affected.
    Setting::isChina = true;
    state({});
    ASSERT_NO_FATAL_FAILURE(open());
    EXPECT_FALSE(isShown(view(), "Grid_btn/Icon_reward"));
    EXPECT_TRUE(isShown(view(), "Grid_btn/Icon_rank"));
}

TEST_F(PvPUITest, BackAndTheBackKeyAskTheQuestFlagsAndOpenTheWorldMap) {
    state({});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(press(view(), "Top/Btn_Back"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("quest/QuestRecvAvail"), 1u);
    EXPECT_TRUE(screenShown(Type::worldmap));
    EXPECT_FALSE(screenShown(Type::pvp));

    UIManager::load(Type::pvp);
    // True tells the caller that the key was handled. It takes the same way as the button, so the
    // request count rises to 2.
    EXPECT_TRUE(ui()->onBack());
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("quest/QuestRecvAvail"), 2u);
    EXPECT_TRUE(screenShown(Type::worldmap));
}

TEST_F(PvPUITest, TheDeckShowsTheArenaPartyAndADeploySendsBothTypes) {
    state({});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(press(view(), "Btn_Deck"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::battle_deck));
    ASSERT_TRUE(ui()->battleDeck);
    EXPECT_EQ(ui()->battleDeck->partyList.size(), ArenaDataSet::partyList().size());
    EXPECT_EQ(ui()->battleDeck->standbyList.size(), ArenaDataSet::standbyList().size());
    // front() on an empty list is undefined, so the list is checked first.
    ASSERT_FALSE(ArenaDataSet::standbyList().empty());
    // Both types are copied out, because the deployment may change the lists they come from.
    const std::string join = ArenaDataSet::standbyList().front()->guardian_type;
    const std::string leave = ArenaDataSet::partyList().front()->guardian_type;
    // The joining type goes first and the leaving one second, matching the request's two fields.
    ui()->battleDeck->deployCb(join, leave);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("arena/GuardianArenaDeploy"),
              (server::Fields{{"join_guardian_type", join}, {"exit_guardian_type", leave}}));
    EXPECT_EQ(ui()->battleDeck->partyList.size(), ArenaDataSet::partyList().size());
}

TEST_F(PvPUITest, TheRankingButtonOpensTheBoardOnTheArenaTab) {
    state({});
    ASSERT_NO_FATAL_FAILURE(open());
    ASSERT_TRUE(press(view(), "Grid_btn/Icon_rank"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::ranking));
    // The board is chosen by number: 3 is the arena, while the tower popup asks for 4.
    EXPECT_EQ(server::field(server.lastFields("ranking/RankingPage"), "tab").value_or(""), "3");
    EXPECT_TRUE(screenShown(Type::pvp));
}

}  // namespace
}  // namespace game
