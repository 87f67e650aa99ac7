// The guild war lobby over the local server, opened from the guild panel's war button and driven by taps
// on the fixed step: the three calendar views, each guild state's button, the tournament buttons, the
// ticket line, the polls, auto-join, an ended war's result, watching, exit and back.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Form.h"
#include "core/foundation/SimpleRoutine.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "guild/DeptUI.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guildwar/ForceFightMainUI.h"
#include "guildwar/WarDataSet.h"
#include "platform/Clock.h"
#include "platform/ui/Find.h"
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
using testing_support::isShown;
using testing_support::press;
using testing_support::screenAs;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// The platform clock is held at this value, so countdown labels can be compared to the second.
constexpr double kLobbyNow = 1'800'000'000;
constexpr const char* kLobbyWarData = "war/WarData";

// Parsing runs with exceptions off: a file that is missing or malformed comes back as a discarded
// json value instead of throwing from the parse.
json lobbyServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// The buttons of the action row, as shown.
struct LobbyButtons {
    // The order is part of the contract: the tables below fill these six flags by position, and
    // buttons() reads them in the same order. Comparing the whole struct also checks that the
    // other buttons are hidden.
    bool matching, cancel, join, ready, battleStart, watch;
    bool operator==(const LobbyButtons&) const = default;
};

// Tests stage a reply with serveWarData(), put a calendar in place with setInfo(), then call
// open() and read the lobby by object path. Frame time and the clock are separate here:
// runSeconds() advances the screen's timers, while labels that depend on the time of day change
// only when the clock or a stored time is changed.
class ForceFightMainUITest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // The step and the clock are fixed before the screens open, so that nothing during setup
        // sees real time.
        platform::FrameLoop::setFixedStep(1.0 / 60);
        platform::Clock::setFixed(kLobbyNow);
        // A fatal failure inside a helper leaves only that helper, so the wrapper is needed to
        // stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        SimpleRoutine::init(&host);
        WarDataSet::reset();
        // One KEY||text entry per line. The tests compare labels with these short texts, so an
        // expected label changes together with its entry here.
        Locale::localeDataProc(std::string(
            "FORCEFIGHT_INTRO||Season intro{0}\nFORCEFIGHT_END_SEASON||Season over{0}\n"
            "TOURNAMENT_INTRO_DESCRIPTION||Tournament intro{0}\nFORCEFIGHT_HISTORY_GRADE_RANK||{0} #{1}\n"
            "FORCEFIGHT_WINLOSE_VIEW_MSG||{0}W {1}L\nUNRANK||Unranked\nFORCEFIGHT_GRADE_NAME_8||Silver\n"
            "FORCEFIGHT_MATCHING_CANCEL||Cancel\nFORCEFIGHT_MATCHING_JOIN||Join\nTOURNAMENT_WATCH_BUTTON||Watch\n"
            "TOURNAMENT_PREPARE||Prepare\nTOURNAMENT_ENDED||Ended\nFORCEFIGHT_TOUR_STATE_PREPARE_MSG||Round soon\n"
            "FORCEFIGHT_TOUR_STATE_WATCH_PREPARE_MSG||Watch soon\nFORCEFIGHT_TOUR_STATE_BATTLE_MSG||Round on\n"
            "TOURNAMENT_SEASON_NOREAGUE||No league\nTOURNAMENT_SEASON_NOGROUP||No group\n"
            "TOURNAMENT_MATCH_LEAGUE||League {0}\nTOURNAMENT_MATCH_EMPTY||Not entered\n"
            "TOURNAMENT_SEASON_ROUND8||Round of 8\nTOURNAMENT_MATCH_GROUP3||C\nDIALOG_FORCEFIGHT_SEASONOFF||Season off\n"
            "CANT_WATCH_OWN_GUILD||Own guild\nSERVER_war_invalid||Not yet\nNOT_AVAILABLE_FORCEFIGHT||War closed\n"
            "STAGE_CHANGING_TRY_LATER||Changing\n"));
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(lobbyServerFile("model/tables/guild.json"))));
        // The player comes from the login reply of the local server. The war queues below use id
        // 1001 for this same player.
        PlayerDataSet::setPlayer(
            platform::json::Value(lobbyServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        // The guild arrives through a request, so it exists only once settle() has let the reply
        // in. Later tests write to curGuild directly and need it to be there.
        GuildLogic::reqGuildInfo(nullptr);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(GuildDataSet::curGuild);
        if (GuildDataSet::curPlayerGuild) GuildDataSet::curPlayerGuild->attendance_reward = false;
        // Read after the clock is fixed, through the same conversion the game uses for server
        // time. Every time in the payloads is an offset from this value and not from kLobbyNow.
        now = TimeControl::getServerConvertedTime2();
        // Starts true so that a test can see the lobby turn it off and leaving the lobby turn it
        // on again.
        GameMain::isRun = true;
        GameMain::currentState = GameMain::GAME_MODE::STAGE;
        // Drops the requests made by setup, so that the counts in the tests start from 0.
        server.clearReceived();
    }
    void TearDown() override {
        // These statics outlive the fixture, so they are put back for whichever test runs next.
        GameMain::isRun = false;
        GameMain::currentState = GameMain::GAME_MODE::INIT;
        platform::Clock::reset();
    }

    // A season running (or not) and a tournament window (0: none).
    json info(bool inSeason, int64_t tournyFrom = 0, int64_t tournyTo = 0) const {
        // In season, now lies an hour from either end. Otherwise the season ended an hour ago,
        // which leaves the tournament window to decide between the tournament view and the
        // season's end.
        return {{"start_time", inSeason ? now - 3600 : now - 7200},
                {"end_time", inSeason ? now + 3600 : now - 3600},
                {"war_available", true},
                {"season_date", "Mar 1 - Mar 28"},
                {"season_time", "18:00 - 24:00"},
                {"next_season_date", "Apr 5"},
                {"tourny_start_date", tournyFrom},
                {"tourny_end_date", tournyTo},
                {"tourny_season_date", "Apr 1 - Apr 3"},
                {"tourny_season_time", "20:00"}};
    }
    // Places the calendar in the data set without a request. Only the guild panel test has it
    // fetched through war/WarInfo.
    void setInfo(const json& i) { WarDataSet::setWarInfo(platform::json::Value(json{{"war_info_response", i}})); }
    // The defaults describe a guild with full tickets (5 of 5) and a grade that has a name, so a
    // test passes only what it varies.
    static json guildWar(int state, int tickets = 5, int64_t grade = 3) {
        return {{"guild_id", 5}, {"name", "Night Owls"}, {"state", state}, {"war_ticket", tickets},
                {"grade", grade}, {"rank", 4}, {"win", 7}, {"lose", 2}, {"legion", "Meca"}};
    }
    // A war of the own guild (guild 1) with the player queued or not.
    json war(int id, int state, bool queued, int64_t startAt = 0) const {
        // The player's entry is appended last although its order is 1, so the list is not sorted
        // by order. The other entry is always present, which makes the unqueued case a queue
        // without the player and not an empty one.
        json queue = json::array({{{"order", 2}, {"player_id", 77}, {"name", "Other"}}});
        if (queued) queue.push_back({{"order", 1}, {"player_id", 1001}, {"name", "Me"}});
        return {{"war_id", id}, {"state", state}, {"start_at", startAt}, {"guild1_id", 5}, {"guild2_id", 9},
                {"guild1_queue", queue}, {"guild2_queue", json::array()}};
    }
    // The war-data reply the lobby asks for at each build and poll.
    void serveWarData(const json& payload) { server.setReply(kLobbyWarData, {{"war_data_response", payload}}); }

    // Loads the lobby, lets its war-data request be answered and updates the tree with zero
    // elapsed time, so the poll counters are not advanced. Several tests call it again while the
    // lobby is still up, to have it built from a new reply.
    void open() {
        UIManager::load(Type::forcefight_main);
        platform::FrameLoop::runFrames(1);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::forcefight_main));
        canvas->updateTree(0);
    }
    // Whole seconds of frames, each second's requests answered before the next.
    void runSeconds(double n) {
        // Four steps of 0.25 s make a second: 7.75 becomes 31 steps, and anything below 0.25 runs
        // none. The fixed clock does not move here, so a test that needs a countdown to fall also
        // calls Clock::advance().
        for (int i = 0; i < static_cast<int>(n * 4); ++i) {
            platform::FrameLoop::runFrames(1);
            canvas->updateTree(0.25);
            ASSERT_TRUE(settle());
        }
    }
    // Settles after the press, so the request a button sends has been answered and handled before
    // the next check.
    void tap(const std::string& path) {
        ASSERT_TRUE(press(view(), path)) << path;
        ASSERT_TRUE(settle());
    }
    // Looked up at each use, because tests close and reopen the lobby. A pointer kept across
    // open() could refer to an earlier view.
    static platform::GameObject* view() { return screenView(Type::forcefight_main); }
    static ForceFightMainUI* ui() { return screenAs<ForceFightMainUI>(Type::forcefight_main); }
    static std::string text(const std::string& path) { return textOf(view(), path); }
    static bool shown(const std::string& path) { return isShown(view(), path); }
    // Reads the six buttons in the order of the LobbyButtons fields. A change to one order needs
    // the same change in the other.
    static LobbyButtons buttons() {
        return {shown("Main/Btn_Matching"), shown("Main/Btn_MatchingCancel"), shown("Main/Btn_Join"),
                shown("Main/Btn_tournament_ready"), shown("Main/Btn_BattleStart"), shown("Main/Btn_watchagame")};
    }
    // Counts since the last clearReceived(), not since the lobby was opened.
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
    // Looks at the latest request only. A field that was not sent reads as an empty string, so
    // comparing it with a real value fails instead of crashing.
    std::string field(const char* action, const char* name) const {
        return server::field(server.lastFields(action), name).value_or("");
    }
    std::string lastToast() const {
        const auto t = testing_support::toastTexts();
        return t.empty() ? "" : t.back();
    }

  public:
    // Taken once in SetUp and not moved by Clock::advance(), so offsets written late in a test
    // still count from its start.
    int64_t now = 0;
};

TEST_F(ForceFightMainUITest, TheCalendarChoosesTheAreaGuideLineAndDecoration) {
    struct Case {
        const char* name;
        json info;
        const char* area;
        const char* guide;
        bool decoration, research;
    };
    // The tournament window includes its start side but not its end: with an end equal to now it
    // is already over. Outside the window, and with the season finished, the lobby falls back to
    // the season-end area, for a tournament past as well as one still ahead.
    const std::vector<Case> cases = {
        {"season", info(true), "Main/SeasonRanking_info", "Season intro", true, true},
        {"ended", info(false), "Main/Season_End", "Season over", false, true},
        {"tournament", info(false, now - 10, now + 600), "Main/TournamentRanking_info", "Tournament intro", true,
         false},
        {"tournament over", info(false, now - 600, now), "Main/Season_End", "Season over", false, true},
        {"tournament ahead", info(false, now + 10, now + 600), "Main/Season_End", "Season over", false, true},
    };
    serveWarData({{"guild_war", guildWar(0)}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        setInfo(c.info);
        open();
        // Checks all three areas each time, since an area left visible from the previous case
        // would otherwise go unnoticed.
        for (const char* area : {"Main/SeasonRanking_info", "Main/Season_End", "Main/TournamentRanking_info"})
            EXPECT_EQ(shown(area), std::string(area) == c.area) << area;
        EXPECT_EQ(text("Main/Text"), c.guide);
        EXPECT_EQ(shown("Top/guardians"), c.decoration);
        EXPECT_EQ(shown("Top/guardian_hero"), c.decoration);
        EXPECT_EQ(shown("Top/season_end"), !c.decoration);
        EXPECT_EQ(shown("Main/Btn_forceResearch"), c.research);
        // This decoration belongs to the tournament view alone, while the guardians are shared
        // with the running season.
        EXPECT_EQ(shown("Top/ForceFightTournament"), std::string(c.area) == "Main/TournamentRanking_info");
    }
    EXPECT_EQ(text("Main/text_DeptName"), "Night Owls");
    EXPECT_FALSE(GameMain::isRun) << "no other content starts while the lobby is up";
}

TEST_F(ForceFightMainUITest, TheSeasonAreaShowsTheGradeAndEachStateItsButton) {
    setInfo(info(true));
    struct Case {
        int state;
        LobbyButtons buttons;
    };
    // States 2 and 3 both show the join button, and state 4 shows none of the six. The war data is
    // the same in every case, so the difference comes from the guild's state alone.
    const std::vector<Case> cases = {
        {0, {true, false, false, false, false, false}}, {1, {false, true, false, false, false, false}},
        {2, {false, false, true, false, false, false}}, {3, {false, false, true, false, false, false}},
        {4, {false, false, false, false, false, false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state);
        serveWarData({{"guild_war", guildWar(c.state)}, {"war_data", war(40, 1, true, now + 65)}});
        open();
        EXPECT_EQ(buttons(), c.buttons);
    }
    EXPECT_EQ(text("Main/SeasonRanking_info/Text_Ranking"), "Silver #4");
    EXPECT_EQ(text("Main/SeasonRanking_info/Text_WinningRate"), "(7W 2L)");
    EXPECT_EQ(text("Main/SeasonRanking_info/SeasonTime/Text_Date"), "Mar 1 - Mar 28");
    EXPECT_EQ(text("Main/SeasonRanking_info/ParticipationTime/Text_Date"), "18:00 - 24:00");

    // Grade 42 has no row. The reply still carries 7 wins and 2 losses, but the lobby treats the
    // guild as unranked and shows zeros for both.
    serveWarData({{"guild_war", guildWar(0, 5, 42)}});
    open();
    EXPECT_EQ(text("Main/SeasonRanking_info/Text_Ranking"), "Unranked") << "a grade without a row";
    EXPECT_EQ(text("Main/SeasonRanking_info/Text_WinningRate"), "(0W 0L)");
}

TEST_F(ForceFightMainUITest, TheTicketLineCountsDownToTheNextTicketAndStopsAtZero) {
    setInfo(info(true));
    // The table charges a ticket every 3600 s: 3500 s ago leaves 100 s.
    serveWarData({{"guild_war", [&] {
                       auto g = guildWar(0, 3);
                       g["ticket_charge_time"] = now - 3500;
                       return g;
                   }()}});
    open();
    EXPECT_EQ(text("Main/Btn_Matching/ForceFightTicket/Text"), "3/5 (00:01:40)");
    // The label is computed from the clock, which runSeconds() leaves alone, so the clock is moved
    // first and the frames then redraw the text.
    platform::Clock::advance(1);
    runSeconds(1);
    EXPECT_EQ(text("Main/Btn_Matching/ForceFightTicket/Text"), "3/5 (00:01:39)") << "a second later";
    // Edits the live record instead of the reply. That holds because this test runs only 3 s of
    // frames in all, short of the poll that would replace the record. 4000 s exceeds the 3600 s
    // charge time, so the remainder would be -400 and is shown as 0.
    WarDataSet::curGuildwar->ticket_charge_time = now - 4000;
    runSeconds(1);
    EXPECT_EQ(text("Main/Btn_Matching/ForceFightTicket/Text"), "3/5 (00:00:00)") << "past charge time";
    // With all five tickets there is nothing to charge, and the countdown part disappears although
    // the charge time is still set.
    WarDataSet::curGuildwar->war_ticket = 5;
    runSeconds(1);
    EXPECT_EQ(text("Main/Btn_Matching/ForceFightTicket/Text"), "5/5");
}

TEST_F(ForceFightMainUITest, TheSeasonEndedWithoutAGuildRecordShowsUnrankedAndNoTicketLine) {
    setInfo(info(false));
    // An empty object is still a successful reply, so the lobby is drawn, but without a guild
    // record to read from.
    serveWarData(json::object());
    open();
    EXPECT_EQ(text("Main/Season_End/Text_Ranking"), "Unranked");
    EXPECT_EQ(text("Main/Season_End/Text_WinningRate"), "(0W 0L)");
    EXPECT_EQ(text("Main/Season_End/next_season/Text_Date"), "Apr 5");
    EXPECT_TRUE(shown("Main/Btn_Matching"));
    EXPECT_EQ(text("Main/Btn_Matching/ForceFightTicket/Text"), "");
    EXPECT_FALSE(shown("Main/Btn_tournament_schedule"));
    // The matching button stays visible after the season, so the refusal happens on the tap: a
    // toast appears and no request reaches the server.
    tap("Main/Btn_Matching");
    EXPECT_EQ(lastToast(), "Season off");
    EXPECT_EQ(sent("war/WarRequest"), 0u);
}

TEST_F(ForceFightMainUITest, MatchingAndCancelAskTheServerAndRedraw) {
    setInfo(info(true));
    serveWarData({{"guild_war", guildWar(0)}});
    // The reply moves the guild to state 1 with a request time of now. The 600 s ready time has
    // then only just begun, which gives the full 00:10:00 on the cancel button.
    server.setReply("war/WarRequest", {{"war_request_response", {{"guild_war", [&] {
                                                                      auto g = guildWar(1);
                                                                      g["request_at"] = now;
                                                                      return g;
                                                                  }()}}}});
    open();
    tap("Main/Btn_Matching");
    EXPECT_EQ(sent("war/WarRequest"), 1u);
    EXPECT_EQ(buttons(), (LobbyButtons{false, true, false, false, false, false}));
    EXPECT_EQ(text("Main/Btn_MatchingCancel/Text"), "Cancel\n (00:10:00)") << "the table's 600 s ready time";
    // The reply to the cancel returns the guild to state 0, and the lobby swaps its buttons from
    // that reply without being opened again.
    server.setReply("war/WarRequestCancel", {{"war_request_cancel_response", {{"guild_war", guildWar(0)}}}});
    tap("Main/Btn_MatchingCancel");
    EXPECT_EQ(sent("war/WarRequestCancel"), 1u);
    EXPECT_EQ(buttons(), (LobbyButtons{true, false, false, false, false, false}));
}

TEST_F(ForceFightMainUITest, TheJoinLabelCountsDownAndJoiningOpensTheWarScreen) {
    setInfo(info(true));
    // The player is left out of the queue on purpose. In war state 1 that makes no difference to
    // the label, but in state 2 it turns the button from joining into watching.
    serveWarData({{"guild_war", guildWar(2)}, {"war_data", war(40, 1, false, now + 65)}});
    open();
    EXPECT_EQ(text("Main/Btn_Join/Text"), "Join\n (00:01:05)") << "war state 1 is joined by all";
    WarDataSet::warMain->state = 2;
    platform::Clock::advance(1);
    runSeconds(1);
    EXPECT_EQ(text("Main/Btn_Join/Text"), "Watch\n (00:01:04)") << "a member outside the queue watches";
    // Once the start time has passed, the label drops its countdown line instead of showing zeros.
    WarDataSet::warMain->start_at = now - 5;
    runSeconds(1);
    EXPECT_EQ(text("Main/Btn_Join/Text"), "Watch");

    // State 1 asks to join first, then the war screen replaces the lobby.
    WarDataSet::warMain->state = 1;
    // The reply puts the player in the queue. The tap sends this request first and only afterwards
    // opens the war screen.
    server.setReply("war/WarJoin", {{"join_war_response", {{"guild_war", guildWar(3)}, {"war_data", war(40, 1, true)}}}});
    tap("Main/Btn_Join");
    EXPECT_EQ(sent("war/WarJoin"), 1u);
    EXPECT_FALSE(screenShown(Type::forcefight_main));
    EXPECT_TRUE(screenShown(Type::forcefight_battle));
    EXPECT_FALSE(GameMain::isRun) << "the war screen keeps content switches closed";

    UIManager::unload(Type::forcefight_battle, false);
    // Forgets the war from the first half, so the second visit has only the new reply, a war in
    // state 3, to go by. The join count must then stay at 1.
    WarDataSet::warMain.reset();
    serveWarData({{"guild_war", guildWar(2)}, {"war_data", war(40, 3, true)}});
    open();
    tap("Main/Btn_Join");
    EXPECT_EQ(sent("war/WarJoin"), 1u) << "a running war is entered at once";
    EXPECT_TRUE(screenShown(Type::forcefight_battle));
}

TEST_F(ForceFightMainUITest, TheTournamentButtonsFollowTheTournamentState) {
    // The season is over and the tournament window reaches a day ahead, so every case below is
    // drawn in the tournament view.
    setInfo(info(false, now - 10, now + 86400));
    struct Case {
        const char* name;
        json tourny;  // null: none
        int guildState;
        LobbyButtons buttons;
        const char* label;  // of the one button shown
        const char* path;
    };
    const char* ready = "Main/Btn_tournament_ready/Text";
    const char* watch = "Main/Btn_watchagame/Text";
    const char* start = "Main/Btn_BattleStart/Text";
    const LobbyButtons kReady{false, false, false, true, false, false};
    const LobbyButtons kWatch{false, false, false, false, false, true};
    const LobbyButtons kStart{false, false, false, false, true, false};
    const LobbyButtons kNone{false, false, false, false, false, false};
    // A guild in state 2 or 3 gets the battle button whichever of tournament states 1 and 3 is
    // set, with the countdown taken from the war's start: 65 s gives 00:01:05. A next_battle_at
    // equal to now adds no countdown. In state 7 the 3661 s to the next match are 1 h, 1 min and 1
    // s, shown without parentheses.
    const std::vector<Case> cases = {
        {"none", nullptr, 0, kReady, "Prepare", ready},
        {"prepare", {{"state", 1}, {"next_battle_at", now + 30}}, 0, kReady, "Round soon\n (00:00:30)", ready},
        {"prepare watch", {{"state", 1}, {"is_watch", true}, {"next_battle_at", now}}, 0, kWatch, "Watch soon",
         watch},
        {"prepare matched", {{"state", 1}}, 2, kStart, "Join\n (00:01:05)", start},
        {"battles", {{"state", 3}}, 0, kReady, "Round on", ready},
        {"battles watch", {{"state", 3}, {"is_watch", true}}, 0, kWatch, "Watch", watch},
        {"battles matched", {{"state", 3}}, 3, kStart, "Join\n (00:01:05)", start},
        {"round over", {{"state", 7}, {"next_round", 5}, {"next_match_at", now + 3661}}, 0, kReady,
         "Prepare\n01:01:01", ready},
        {"ended", {{"state", 10}, {"next_round", 0}}, 0, kReady, "Ended", ready},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json payload = {{"guild_war", guildWar(c.guildState)}, {"war_data", war(40, 1, true, now + 65)}};
        // Without a tournament the key is left out altogether instead of being sent as null.
        if (!c.tourny.is_null()) payload["tourny_data"] = c.tourny;
        // Clears the state of the previous case first, because the lobby data outlives a single
        // open().
        WarDataSet::setTournyDataClear();
        serveWarData(payload);
        open();
        // One quarter-second step is run before reading, so the buttons and their labels are
        // checked after the lobby has updated itself.
        runSeconds(0.25);
        EXPECT_EQ(buttons(), c.buttons);
        EXPECT_EQ(text(c.path), c.label);
    }
    // The remaining states between 0 and 11 have no button at all here, with a guild in state 0
    // and no war in the reply.
    for (int state : {0, 2, 4, 5, 6, 8, 9, 11}) {
        SCOPED_TRACE(state);
        serveWarData({{"guild_war", guildWar(0)}, {"tourny_data", {{"state", state}}}});
        open();
        runSeconds(0.25);
        EXPECT_EQ(buttons(), kNone);
    }
}

TEST_F(ForceFightMainUITest, TheTournamentAreaShowsLeagueGroupAndNextRound) {
    setInfo(info(false, now - 10, now + 86400));
    // No tournament data at all differs from data with league 0: the first reads as not entered
    // and hides the schedule button, the second names a missing league and group and shows it.
    serveWarData(json::object());
    open();
    EXPECT_EQ(text("Main/TournamentRanking_info/Text_Ranking"), "Not entered");
    EXPECT_FALSE(shown("Main/Btn_tournament_schedule"));
    EXPECT_EQ(text("Main/TournamentRanking_info/SeasonTime/Text_Date"), "Apr 1 - Apr 3");

    serveWarData({{"tourny_data", {{"state", 1}, {"league", 0}}}});
    open();
    EXPECT_EQ(text("Main/TournamentRanking_info/Text_Ranking"), "No league");
    EXPECT_EQ(text("Main/TournamentRanking_info/Text_WinningRate"), "No group");
    EXPECT_TRUE(shown("Main/Btn_tournament_schedule"));

    // Once a league is set, the second line shows the next round with its time in front, in place
    // of the group message.
    serveWarData({{"tourny_data",
                   {{"state", 1}, {"league", 2}, {"group", "C"}, {"next_round", 7}, {"next_round_time", "21:00"}}}});
    open();
    EXPECT_EQ(text("Main/TournamentRanking_info/Text_Ranking"), "League 2 C");
    EXPECT_EQ(text("Main/TournamentRanking_info/Text_WinningRate"), "(21:00) Round of 8");
}

TEST_F(ForceFightMainUITest, TheWarDataIsPolledEveryTenSecondsAndAPendingMatchingEveryEight) {
    setInfo(info(true));
    serveWarData({{"guild_war", guildWar(0)}});
    open();
    // Opening sends the first request itself. The poll is counted on top of it.
    const size_t first = sent(kLobbyWarData);
    EXPECT_EQ(first, 1u);
    // 40 steps of 0.25 s add up to exactly 10, which is not yet enough because the period must be
    // exceeded. The further half second crosses it.
    runSeconds(10);
    EXPECT_EQ(sent(kLobbyWarData), first) << "only above 10 s";
    runSeconds(0.5);
    EXPECT_EQ(sent(kLobbyWarData), first + 1);

    // Matching whose ready time passed 1 s ago: no extra request.
    auto pending = guildWar(1);
    pending["request_at"] = now - 601;
    serveWarData({{"guild_war", pending}});
    // The staged reply would arrive only with the next poll, so the live record is given the same
    // values by hand.
    WarDataSet::curGuildwar->state = 1;
    WarDataSet::curGuildwar->request_at = now - 601;
    // Both counters go back to 0, so the 9 s below stay within the 10 s period and a request could
    // come only from the pending matching.
    ui()->curCheckValue = 0;
    ui()->stateChangeResend = 0;
    server.clearReceived();
    // 9 s exceeds the 8 s limit, yet nothing is sent. The clock stands still meanwhile, so the
    // matching remains 1 s past its ready time however many frames run.
    runSeconds(9);
    EXPECT_EQ(sent(kLobbyWarData), 0u);

    // 2 s past: once 8 s have gathered, and the 10 s period starts again.
    pending["request_at"] = now - 602;
    serveWarData({{"guild_war", pending}});
    WarDataSet::curGuildwar->request_at = now - 602;
    ui()->curCheckValue = 0;
    ui()->stateChangeResend = 0;
    runSeconds(7.75);
    EXPECT_EQ(sent(kLobbyWarData), 0u);
    // This step brings the gathered time to exactly 8 s, which is enough here, unlike the 10 s
    // period that has to be exceeded.
    runSeconds(0.25);
    EXPECT_EQ(sent(kLobbyWarData), 1u);
    // Sending this request also restarts the regular poll period, so the two timers do not ask
    // twice in quick succession.
    EXPECT_FLOAT_EQ(ui()->curCheckValue, 0.0f);
    EXPECT_EQ(text("Main/Btn_MatchingCancel/Text"), "Cancel") << "no countdown once ready";
}

TEST_F(ForceFightMainUITest, TheAutoJoinSwitchSendsTheOtherModeAndRedrawsFromTheReply) {
    setInfo(info(true));
    serveWarData({{"guild_war", guildWar(0)}});
    struct Case {
        int mode;
        bool mark;
        const char* flag;
        int newMode;
    };
    // Mode 1 alone shows the mark. Modes 1 and 2 both send flag 1, and mode 0 sends flag 2. In the
    // second case the reply changes the mode from 2 to 0, so the box stays empty before and after
    // the tap.
    for (const Case& c : {Case{1, true, "1", 0}, Case{2, false, "1", 0}, Case{0, false, "2", 1}}) {
        SCOPED_TRACE(c.mode);
        PlayerDataSet::player->war_mode = c.mode;
        open();
        EXPECT_EQ(shown("Main/AutoParticipation/background/Toggle/Background/Checkmark"), c.mark);
        // The reply carries a whole player, so the login one is used with only the mode changed.
        // The mark is then checked against the mode in this reply, not against the flag that was
        // sent.
        json player = lobbyServerFile("auth/Login.json")["login_data"]["game_data"]["player"];
        player["war_mode"] = c.newMode;
        server.setReply("war/WarChangeMode", {{"war_change_mode_response", {{"player", player}}}});
        tap("Main/AutoParticipation/buttonarea");
        EXPECT_EQ(field("war/WarChangeMode", "flag"), c.flag);
        EXPECT_EQ(shown("Main/AutoParticipation/background/Toggle/Background/Checkmark"), c.newMode == 1);
    }
}

TEST_F(ForceFightMainUITest, AnEndedWarsResultIsAskedOnlyWhenUnseenAndQueued) {
    setInfo(info(true));
    struct Case {
        const char* name;
        int state, lastSeen;
        bool queued;
        size_t asked;
    };
    // The war has id 40, so a last seen id of 39 means its result is new and 40 means it was shown
    // before. Each of the last three cases breaks one condition: already seen, not in the queue,
    // or not in state 10.
    for (const Case& c : {Case{"unseen", 10, 39, true, 1}, Case{"seen", 10, 40, true, 0},
                          Case{"not queued", 10, 39, false, 0}, Case{"running", 3, 39, true, 0}}) {
        SCOPED_TRACE(c.name);
        // Every case counts its own requests, so the one sent by the first must not carry over.
        server.clearReceived();
        serveWarData({{"guild_war", guildWar(2)},
                      {"war_data", war(40, c.state, c.queued)},
                      {"war_player", {{"view_last_war", c.lastSeen}}}});
        server.setReply("war/WarResultView", {{"war_result_view_response", {{"is_win", true}}}});
        open();
        EXPECT_EQ(sent("war/WarResultView"), c.asked);
        if (c.asked) {
            EXPECT_EQ(field("war/WarResultView", "war_id"), "40");
            // Only the asking case opens the result screen. It is closed here so that the next
            // case starts with the lobby alone.
            UIManager::unload(Type::forcefight_battle_result, false);
            ASSERT_TRUE(settle());
        }
    }
}

TEST_F(ForceFightMainUITest, AWatchRequestIsRefusedForTheOwnGuildAndOtherwiseOpensTheWar) {
    setInfo(info(false, now - 10, now + 600));
    serveWarData({{"tourny_data", {{"state", 3}, {"is_watch", true}}}});
    open();
    // This reply and the one for war 78 name the same two guilds. Besides the id, they differ in
    // whether the player is in the queue: with the player queued the war is refused, without it
    // opens.
    server.setReply("tourny/WatchWarLog", {{"watch_war_log_response", {{"war_data", war(77, 3, true)}}}});
    // The war id travels as an int inside std::any. A reader has to cast to exactly that type, so
    // another integer type would not match.
    const ObjectArray watch{std::any(77)};
    Updater::runParamCallback(Updater::CallbackKey::forcefight_watch_battle, watch);
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("tourny/WatchWarLog", "war_id"), "77");
    EXPECT_EQ(lastToast(), "Own guild");
    EXPECT_TRUE(screenShown(Type::forcefight_main));

    // An id of 0 stands for no war, and the callback returns before asking the server. The count
    // stays at the one request made above.
    const ObjectArray none{std::any(0)};
    Updater::runParamCallback(Updater::CallbackKey::forcefight_watch_battle, none);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("tourny/WatchWarLog"), 1u) << "no war id, no request";

    server.setReply("tourny/WatchWarLog", {{"watch_war_log_response", {{"war_data", war(78, 3, false)}}}});
    const ObjectArray other{std::any(78)};
    Updater::runParamCallback(Updater::CallbackKey::forcefight_watch_battle, other);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::forcefight_main));
    ASSERT_TRUE(screenShown(Type::forcefight_battle));
    // Read from the lobby object after its screen has closed, which shows that the id of the
    // watched war was recorded on the way to the war screen.
    EXPECT_EQ(ui()->curWarId, 78);

    // Closed, the lobby hears no more watch requests.
    Updater::runParamCallback(Updater::CallbackKey::forcefight_watch_battle, watch);
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("tourny/WatchWarLog"), 2u);
}

TEST_F(ForceFightMainUITest, WatchingBeforeTheRoundsBattlesIsRefused) {
    setInfo(info(false, now - 10, now + 600));
    serveWarData({{"tourny_data", {{"state", 1}, {"is_watch", true}, {"next_battle_at", now + 30}}}});
    open();
    // The watch button comes up with the lobby's own update, so one step runs before the tap.
    runSeconds(0.25);
    tap("Main/Btn_watchagame");
    EXPECT_EQ(lastToast(), "Not yet");
    EXPECT_FALSE(screenShown(Type::tour_watch));
    // Moves the battle time to exactly now, the first moment at which watching is allowed. The
    // live data is changed directly, so the lobby needs no new reply.
    WarDataSet::tournyData->next_battle_at = now;
    tap("Main/Btn_watchagame");
    EXPECT_TRUE(screenShown(Type::tour_watch));
}

TEST_F(ForceFightMainUITest, ExitReturnsToTheStageAndTheGuildScreenAndBackClosesTheLobby) {
    setInfo(info(true));
    serveWarData({{"guild_war", guildWar(0)}});
    open();
    tap("Main/Btn_menu/btn_Exit/button");
    EXPECT_FALSE(screenShown(Type::forcefight_main));
    EXPECT_TRUE(screenShown(Type::guild_main));
    EXPECT_TRUE(GameMain::isRun);
    // The exit has opened the guild screen. It is closed so that the second half can tell whether
    // back opens it too.
    UIManager::unload(Type::guild_main, false);
    ASSERT_TRUE(settle());

    open();
    EXPECT_FALSE(GameMain::isRun);
    // Puts the game in the war mode, so that back is tried from the state in which it has a mode
    // to leave.
    GameMain::currentState = GameMain::GAME_MODE::FORCE_FIGHT;
    // Calls the handler directly. True means the lobby has handled the back action itself.
    EXPECT_TRUE(ui()->onBack());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::forcefight_main));
    EXPECT_FALSE(screenShown(Type::guild_main)) << "back only closes the lobby";
    EXPECT_TRUE(GameMain::isRun);
}

TEST_F(ForceFightMainUITest, ExitAndBackLeaveTheWarModeForTheStage) {
    // A game scene object that is never started: its mode switch alone.
    auto holder = platform::GameObject::create("GameMain");
    // Leaving the war mode goes through this instance, so the test supplies one. The local holder
    // keeps the object alive until the test ends.
    GameMain::instance = holder->addComponent<GameMain>();
    setInfo(info(true));
    serveWarData({{"guild_war", guildWar(0)}});

    open();
    GameMain::currentState = GameMain::GAME_MODE::FORCE_FIGHT;
    tap("Main/Btn_menu/btn_Exit/button");
    EXPECT_EQ(GameMain::currentState, GameMain::GAME_MODE::STAGE) << "exit";
    // Closes the guild screen that exit opened, so the back case below starts from the lobby
    // alone.
    UIManager::unload(Type::guild_main, false);
    ASSERT_TRUE(settle());

    open();
    GameMain::currentState = GameMain::GAME_MODE::FORCE_FIGHT;
    EXPECT_TRUE(ui()->onBack());
    ASSERT_TRUE(settle());
    EXPECT_EQ(GameMain::currentState, GameMain::GAME_MODE::STAGE) << "back";
    EXPECT_TRUE(GameMain::isRun);

    // From the stage loop, back switches nothing.
    open();
    // Any mode but the war mode has to survive the back action, so a mode is chosen that is
    // neither the war nor the stage.
    GameMain::currentState = GameMain::GAME_MODE::PVP;
    EXPECT_TRUE(ui()->onBack());
    EXPECT_EQ(GameMain::currentState, GameMain::GAME_MODE::PVP);
    // Cleared before the holder goes out of scope, since the static would otherwise point at a
    // destroyed component.
    GameMain::instance = nullptr;
}

TEST_F(ForceFightMainUITest, TheGuildNameIsShownAsWrittenAndTheLegionItsIcon) {
    setInfo(info(true));
    serveWarData({{"guild_war", guildWar(0)}});
    struct Case {
        const char* name;
        const char* shown;
        const char* legion;
        bool meca;
    };
    // The expected text has three extra bytes after each '<' and is otherwise the name as given.
    // The literals are split because a hex escape takes in every hex digit that follows: without
    // the break, the c of color and the final b would become part of the last escape.
    for (const Case& c : {Case{"<color=red>Owls</color>", "<\xE2\x80\x8B" "color=red>Owls<\xE2\x80\x8B" "/color>", "Meca", true},
                          Case{"a<b", "a<\xE2\x80\x8B" "b", "Magi", false}}) {
        SCOPED_TRACE(c.name);
        // Written to the guild itself. The war record in the reply carries another name, so this
        // shows which of the two the lobby displays.
        GuildDataSet::curGuild->name = c.name;
        GuildDataSet::curGuild->legion = c.legion;
        open();
        EXPECT_EQ(text("Main/text_DeptName"), c.shown);
        EXPECT_EQ(shown("Main/Embelm/icon_mecha"), c.meca);
        EXPECT_EQ(shown("Main/Embelm/icon_magi"), !c.meca);
    }
}

TEST_F(ForceFightMainUITest, AFailedWarDataReplyLeavesTheLobbyUndrawn) {
    setInfo(info(true));
    // The request fails on the server's side while the screen itself still opens, so open()
    // succeeds and only the contents are missing.
    server.setStatus(kLobbyWarData, 500);
    open();
    EXPECT_FALSE(shown("Main/SeasonRanking_info")) << "drawn only after the reply";
    EXPECT_EQ(text("Main/Text"), "");
    // The failed request does not stop the poll timer. Just past 10 s a second request goes out,
    // which makes 2 with the one from opening.
    runSeconds(10.5);
    EXPECT_EQ(sent(kLobbyWarData), 2u) << "the poll retries";
}

TEST_F(ForceFightMainUITest, TheGuildPanelsWarButtonOpensTheLobbyOrRefuses) {
    UIManager::load(Type::guild_main);
    platform::FrameLoop::runFrames(1);
    ASSERT_TRUE(settle());
    auto* guild = screenView(Type::guild_main);
    ASSERT_TRUE(guild);
    canvas->updateTree(0);

    auto closed = info(true);
    closed["war_available"] = false;
    // The button fetches the calendar itself, so it is staged as a server reply here and not
    // placed with setInfo(). A running season alone is not enough: war_available false still
    // refuses.
    server.setReply("war/WarInfo", {{"war_info_response", closed}});
    ASSERT_TRUE(press(guild, "DeptMain/Btn_icon/Btn_ForceFight"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("war/WarInfo"), 1u);
    EXPECT_EQ(lastToast(), "War closed");
    EXPECT_TRUE(GameMain::isRun);
    EXPECT_FALSE(screenShown(Type::forcefight_main));

    // Plants a tournament state as if left from a previous visit, to show that pressing the button
    // removes it.
    WarDataSet::setTournyData(platform::json::Value(json{{"tourny_data", {{"state", 3}}}}));
    server.setReply("war/WarInfo", {{"war_info_response", info(true)}});
    serveWarData({{"guild_war", guildWar(0)}});
    // The same panel is used again, since the refusal left the guild screen open.
    ASSERT_TRUE(press(guild, "DeptMain/Btn_icon/Btn_ForceFight"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(WarDataSet::tournyData) << "the tournament state of an earlier visit is forgotten";
    EXPECT_FALSE(GameMain::isRun) << "closed while the screen fades";
    // The cover darkens over 1.5 s of frames before the lobby is asked for.
    platform::FrameLoop::runFrames(100);
    ASSERT_TRUE(settle());
    // Gives the lobby time to load and to draw from its war-data reply once the cover is dark.
    runSeconds(1);
    EXPECT_TRUE(screenShown(Type::forcefight_main));
    EXPECT_TRUE(shown("Main/SeasonRanking_info"));
    EXPECT_FALSE(GameMain::isRun);
}

}  // namespace
}  // namespace game
