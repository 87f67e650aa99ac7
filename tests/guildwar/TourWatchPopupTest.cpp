// The tournament live-watch popup opened by the lobby's watch button over the local server: the wars of a
// league with their headings and guilds, the league buttons on the stored reply with surplus rows hidden,
// the headings of every round and place, the choice kept across a league change and a reopening, each
// refusal of the watch button, replies without a round, a league list or two guilds, and a watched war
// opening the war screen with guild 1 on the left.
#include <functional>

#include "TourLobbyFixture.h"
#include "guildwar/ForceFightMainUI.h"
#include "guildwar/ForcefightPvpUI.h"
#include "guildwar/TourWatchPopup.h"
#include "shell/ui/CommLoading.h"

namespace game::tour_test {
namespace {

// Rows made for wars are named Slot0, Slot1 and so on below this path. The plain Slot is the
// layout's own row and stays hidden.
const std::string kList = "PopUp/frame/frame_List/ScrollView/Viewport/Content";
const std::string kLeagueText = "PopUp/frame/League/LeagueFrame/Text";

class TourWatchPopupTest : public TourLobbyTest {
  protected:
    void openWatch() {
        ASSERT_NO_FATAL_FAILURE(tapIn(Type::forcefight_main, "Main/Btn_watchagame"));
        ASSERT_TRUE(screenShown(Type::tour_watch));
    }
    void closeWatch() {
        ASSERT_NO_FATAL_FAILURE(tapIn(Type::tour_watch, "PopUp/close_icon"));
        ASSERT_FALSE(screenShown(Type::tour_watch));
    }
    // The popup asks the server at each opening, so this is how a test makes it read a reply set
    // in the meantime. It must already be open.
    void reopenWatch() {
        ASSERT_NO_FATAL_FAILURE(closeWatch());
        ASSERT_NO_FATAL_FAILURE(openWatch());
    }
    void tap(const std::string& path) { ASSERT_NO_FATAL_FAILURE(tapIn(Type::tour_watch, path)); }
    // The index starts at 0, so tapRow(1) presses the second war of the league shown.
    void tapRow(int i) { ASSERT_NO_FATAL_FAILURE(tap(kList + "/Slot" + std::to_string(i) + "/frame/btn_this")); }
    static TourWatchPopup* popup() { return testing_support::screenAs<TourWatchPopup>(Type::tour_watch); }
    static std::string text(const std::string& path) { return textIn(Type::tour_watch, path); }
    // Name and legion icon of a guild panel ("-" for its emblem hidden).
    static std::string guildOf(platform::GameObject* row, const std::string& panel) {
        const std::string p = "frame/" + panel + "/";
        // The emblem is checked first because the icons inside it say nothing while it is hidden.
        // A panel without a guild therefore reads as an empty name and a dash.
        if (!testing_support::isShown(row, p + "DeptEmblem")) return testing_support::textOf(row, p + "Text_name") + "|-";
        const bool meca = testing_support::isShown(row, p + "DeptEmblem/Group/icon_mecha");
        const bool magi = testing_support::isShown(row, p + "DeptEmblem/Group/icon_magi");
        // Exactly one icon should show. Both or neither gives "?", which matches no expected row
        // and so fails the test.
        return testing_support::textOf(row, p + "Text_name") + "|" + (meca == magi ? "?" : meca ? "mecha" : "magi");
    }
    // Heading | left guild | right guild of every row shown, with "*" on a row whose frame is shown.
    static V rows() {
        V out;
        // The element is held in a local so that it stays valid while its children are walked.
        auto content = platform::ui::findElement(screenView(Type::tour_watch), kList);
        if (!content) return out;
        for (const auto& row : content->children()) {
            // Rows left over from a longer league are kept but inactive. Counting them would make
            // a league of two wars look like four.
            if (!row->activeSelf()) continue;
            out.push_back(testing_support::textOf(row.get(), "frame/Text_Battle") + "|" + guildOf(row.get(), "DeptInfo") +
                          "|" + guildOf(row.get(), "DeptInfo_Enemy") +
                          (testing_support::isShown(row.get(), "frame/SelectFrame") ? "*" : ""));
        }
        return out;
    }
    static bool coverShown() {
        // The loading cover may not exist yet, which counts as not shown.
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // The legion is Magi for every guild made here, so the expected rows can end each guild in
    // "magi". Place, losses and record are the inputs that vary the heading.
    static json guild(const std::string& name, int placementId2, int loss, const std::string& record2 = "") {
        return {{"name", name}, {"legion", "Magi"}, {"placementId2", placementId2}, {"loss", loss}, {"record2", record2}};
    }
    // The end time is 0 unless a caller gives one.
    static json match(int id, json guilds, int64_t endAt = 0) {
        return {{"war_id", id}, {"war_end_at", endAt}, {"guilds", std::move(guilds)}};
    }
    // A live reply of one league.
    void serveLive(int round, json matches) {
        // The wars are put under league 1, the league the popup starts on, so they are listed
        // without a tap on the league buttons.
        server.setReply("tourny/TournyWatchLive",
                        {{"tourny_watch_live_response",
                          {{"round", round}, {"league_list", json::array({{{"league", 1}, {"match_list", std::move(matches)}}})}}}});
    }
};

TEST_F(TourWatchPopupTest, ALeaguesWarsAreListedAndTheLeagueButtonsWalkTheStoredReply) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    ASSERT_NO_FATAL_FAILURE(openWatch());
    EXPECT_EQ(sent("tourny/TournyWatchLive"), 1u);
    EXPECT_FALSE(coverShown());
    EXPECT_EQ(text("PopUp/frame/title/Text"), "Live wars");
    EXPECT_EQ(text("PopUp/frame/btn/Text"), "Go watch");
    EXPECT_EQ(text("PopUp/frame/btn/frame/Text"), "Now");
    EXPECT_EQ(text(kLeagueText), "League #1");
    // Round 5 and two leagues come from the server's sample, and the "R5" headings and the upper
    // bound of the league buttons follow from them.
    EXPECT_EQ(popup()->curRound, 5);
    EXPECT_EQ(popup()->maxLeague, 2);
    const V league1 = {"R5 M1|Ember|mecha|Frost|magi", "R5 M2|Gale|magi|Harbor|mecha", "R5 M3|Crown|magi|Quartz|magi",
                       "R5 M4|Dune|magi|Stray|magi"};
    EXPECT_EQ(rows(), league1);
    auto* first = popup()->slotDict.at(0);
    ASSERT_TRUE(first->guildLeft->imgEmblem && first->guildLeft->imgEmblem->sprite);
    // The emblem image goes with the legion: Ember, a mecha guild, has the shooting sprite and
    // Frost, a magi guild, the rhythm one. Both sprites were registered by the fixture.
    EXPECT_EQ(first->guildLeft->imgEmblem->sprite->name, "ui_dept_emblem_shooting");
    ASSERT_TRUE(first->guildRight->imgEmblem && first->guildRight->imgEmblem->sprite);
    EXPECT_EQ(first->guildRight->imgEmblem->sprite->name, "ui_dept_emblem_rhythm");
    EXPECT_FALSE(testing_support::isShown(screenView(Type::tour_watch), kList + "/Slot")) << "the layout's row";

    struct Step {
        const char* button;
        const char* league;
        size_t rows;
    };
    // A shorter league hides the surplus rows; the bounds only sound.
    const Step steps[] = {{"Btn_next", "League #2", 2}, {"Btn_next", "League #2", 2}, {"Btn_prev", "League #1", 4},
                          {"Btn_prev", "League #1", 4}};
    // The expected count rises by one at every step, so a tap at the first or last league must
    // sound too although the league stays.
    size_t clicks = sounds("btn_normal");
    for (const Step& s : steps) {
        SCOPED_TRACE(s.button);
        ASSERT_NO_FATAL_FAILURE(tap(std::string("PopUp/frame/League/") + s.button));
        EXPECT_EQ(sounds("btn_normal"), ++clicks);
        EXPECT_EQ(text(kLeagueText), s.league);
        EXPECT_EQ(rows().size(), s.rows);
        if (s.rows == 2) {
            // The guild name contains markup, and the expected text has a zero width space
            // (U+200B) after each "<" so that it shows as plain text. The literal is split before
            // the "b" because that letter is a hex digit and would be read as part of the escape.
            EXPECT_EQ(rows(), (V{"R5 M1|Night Owls|mecha|Pine|magi",
                                 "R5 M4|Moss|magi|<\xE2\x80\x8B" "b>Reed<\xE2\x80\x8B" "/b>|mecha"}));
        }
    }
    EXPECT_EQ(rows(), league1);
    // League 1 needed four rows and league 2 only two, so walking both ways must leave four
    // entries and not add new ones.
    EXPECT_EQ(popup()->slotDict.size(), 4u) << "rows are reused by index";
    EXPECT_EQ(sent("tourny/TournyWatchLive"), 1u) << "league changes use the stored reply";

    // Every opening asks again and starts at league 1 with the rows hidden until the reply.
    ASSERT_NO_FATAL_FAILURE(tap("PopUp/frame/League/Btn_next"));
    // League 2 was on screen just before, so the "League #1" read below shows a real reset. The
    // request count goes from 1 to 2 because of the reopening alone.
    ASSERT_NO_FATAL_FAILURE(reopenWatch());
    EXPECT_EQ(sent("tourny/TournyWatchLive"), 2u);
    EXPECT_EQ(text(kLeagueText), "League #1");
    EXPECT_EQ(rows(), league1);
}

TEST_F(TourWatchPopupTest, EachRoundHeadsItsWarsByTheFirstGuildsPlaceAndLosses) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    // One war of a reply. The index of a case in its reply is also the index of its row, which is
    // how a heading can carry over from the reply before.
    struct Case {
        int round;
        // In round 4 the places pair up: 0 and 1 are match 1, 2 and 3 match 2, up to 7 in match 4.
        // In round 5 a guild without losses gets match 1 at places 0 and 3 and match 2 at 4, while
        // one with losses gets match 3 at place 0 and match 4 at 7. In round 6 the record decides:
        // "LL" is match 3 with 0 or 2 losses, "LW" match 2, and "WL" or an empty record match 1.
        json g0;
        // Place 8 in round 4 has no match, so the ninth row still reads "R7 M1" from the first
        // reply. That reply has nine wars for this reason. Round 3 writes no heading, so its two
        // rows keep "R6 M2" and "R6 M1". Changing the order of the replies changes these
        // expectations.
        const char* heading;  // the heading shown after this reply
    };
    // In order: a row keeps the heading of the war it showed before where nothing writes one.
    const std::vector<std::vector<Case>> replies = {
        {{7, guild("A", 8, 3), "R7 M1"}, {7, guild("B", 0, 0), "R7 M1"}, {7, guild("C", 0, 0), "R7 M1"},
         {7, guild("D", 0, 0), "R7 M1"}, {7, guild("E", 0, 0), "R7 M1"}, {7, guild("F", 0, 0), "R7 M1"},
         {7, guild("G", 0, 0), "R7 M1"}, {7, guild("H", 0, 0), "R7 M1"}, {7, guild("I", 0, 0), "R7 M1"}},
        {{4, guild("A", 0, 0), "R4 M1"}, {4, guild("B", 1, 0), "R4 M1"}, {4, guild("C", 2, 0), "R4 M2"},
         {4, guild("D", 3, 0), "R4 M2"}, {4, guild("E", 4, 0), "R4 M3"}, {4, guild("F", 5, 0), "R4 M3"},
         {4, guild("G", 6, 0), "R4 M4"}, {4, guild("H", 7, 0), "R4 M4"}, {4, guild("I", 8, 0), "R7 M1"}},
        {{5, guild("A", 3, 0), "R5 M1"}, {5, guild("B", 4, 0), "R5 M2"}, {5, guild("C", 0, 1), "R5 M3"},
         {5, guild("D", 7, 2), "R5 M4"}, {5, guild("E", 0, 0), "R5 M1"}},
        {{6, guild("A", 0, 1, "LW"), "R6 M2"}, {6, guild("B", 0, 1, "WL"), "R6 M1"}, {6, guild("C", 0, 1), "R6 M1"},
         {6, guild("D", 0, 0, "LL"), "R6 M3"}, {6, guild("E", 0, 2, "LL"), "R6 M3"}},
        {{3, guild("A", 0, 0), "R6 M2"}, {3, guild("B", 0, 0), "R6 M1"}},
    };
    // The loop closes the popup before each opening, so it has to be open once beforehand.
    ASSERT_NO_FATAL_FAILURE(openWatch());
    int id = 100;
    for (const auto& reply : replies) {
        SCOPED_TRACE(reply.front().round);
        json matches = json::array();
        V expected;
        for (const Case& c : reply) {
            // The second guild is the same in every war, at place 7 without losses. If the heading
            // were taken from it, the first war of round 4 would read match 4 instead of match 1.
            matches.push_back(match(++id, json::array({c.g0, guild("Z", 7, 0)})));
            expected.push_back(std::string(c.heading) + "|" + c.g0["name"].get<std::string>() + "|magi|Z|magi");
        }
        serveLive(reply.front().round, matches);
        // The reply was set just before, and only a new opening fetches it.
        ASSERT_NO_FATAL_FAILURE(reopenWatch());
        EXPECT_EQ(rows(), expected);
    }
}

TEST_F(TourWatchPopupTest, TheChoiceIsKeptAcrossALeagueChangeAndAReopeningAndEachRefusalOnlyToasts) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    ASSERT_NO_FATAL_FAILURE(openWatch());
    ASSERT_TRUE(WarDataSet::tournyData);
    // The sample must allow watching, or the first tap would be refused for the round and not for
    // the missing choice.
    ASSERT_TRUE(WarDataSet::tournyData->is_watch);

    ASSERT_NO_FATAL_FAILURE(tap("PopUp/frame/btn"));
    EXPECT_EQ(lastToast(), "Pick a war") << "nothing chosen yet";

    size_t clicks = sounds("btn_normal");
    ASSERT_NO_FATAL_FAILURE(tapRow(0));
    // The second tap moves the choice: the frame leaves row 0 and marks row 1, and both taps
    // sound.
    ASSERT_NO_FATAL_FAILURE(tapRow(1));
    EXPECT_EQ(sounds("btn_normal"), clicks + 2);
    EXPECT_EQ(rows()[0], "R5 M1|Ember|mecha|Frost|magi");
    EXPECT_EQ(rows()[1], "R5 M2|Gale|magi|Harbor|mecha*");
    ASSERT_NO_FATAL_FAILURE(tap("PopUp/frame/League/Btn_next"));
    // War 78 was chosen in row 1, and league 2 reuses that same row for another war. The frame
    // must go with the war and not stay with the row.
    EXPECT_EQ(rows(), (V{"R5 M1|Night Owls|mecha|Pine|magi", "R5 M4|Moss|magi|<\xE2\x80\x8B" "b>Reed<\xE2\x80\x8B" "/b>|mecha"}))
        << "no row of the other league shows a frame";
    ASSERT_NO_FATAL_FAILURE(reopenWatch());
    EXPECT_EQ(rows()[1], "R5 M2|Gale|magi|Harbor|mecha") << "reopened without a frame";
    // The choice and its frame are separate: after reopening no row is marked, yet the chosen war
    // is still held.
    ASSERT_TRUE(popup()->selectOne);
    EXPECT_EQ(popup()->selectOne->war_id, 78) << "the war chosen before";

    struct Refusal {
        const char* name;
        // When held is false the tournament state is null, and the isWatch and nextRound of that
        // case are not used.
        bool held, isWatch;
        int nextRound;
        // Only the ended war needs a new choice: row 2 is war 79, which stays chosen for the case
        // after it.
        int row;  // chosen first; -1 keeps the choice
        // A null pointer means that the list of toasts must not change at all.
        const char* toast;  // the toast shown, none for none
    };
    // With watching closed, the next round picks the message: 5 gives "Not this round" and 0 gives
    // "All over". The ended war gives one toast of two lines. Without tournament state the tap
    // does nothing beyond its sound.
    const Refusal refusals[] = {
        {"watching closed for the round", true, false, 5, -1, "Not this round"},
        {"tournament over", true, false, 0, -1, "All over"},
        {"an ended war", true, true, 5, 2, "War done\nPick a war"},
        {"no tournament state", false, true, 5, -1, nullptr},
    };
    const auto savedTourny = WarDataSet::tournyData;
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        if (r.row >= 0) {
            ASSERT_NO_FATAL_FAILURE(tapRow(r.row));
        }
        if (r.held) {
            // Each case changes a fresh copy. Writing to the shared object would also change
            // savedTourny, which the end of the test puts back.
            WarDataSet::tournyData = std::make_shared<TournyDataView>(*savedTourny);
            WarDataSet::tournyData->is_watch = r.isWatch;
            WarDataSet::tournyData->next_round = r.nextRound;
        } else {
            WarDataSet::tournyData = nullptr;
        }
        // The whole list is kept because the case without a toast compares it in full; the last
        // text alone would miss a repeat of the same message.
        const auto toastsBefore = testing_support::toastTexts();
        clicks = sounds("btn_normal");
        ASSERT_NO_FATAL_FAILURE(tap("PopUp/frame/btn"));
        EXPECT_EQ(sounds("btn_normal"), clicks + 1);
        const auto toasts = testing_support::toastTexts();
        if (r.toast) {
            EXPECT_EQ(lastToast(), r.toast);
        } else {
            EXPECT_EQ(toasts, toastsBefore);
        }
        EXPECT_TRUE(screenShown(Type::tour_watch)) << "the popup stays";
        // Each of these refusals is made before any request goes out, so the count stays 0 through
        // the loop.
        EXPECT_EQ(sent("tourny/WatchWarLog"), 0u);
    }
    EXPECT_EQ(popup()->selectOne->war_id, 79) << "a refusal keeps the choice";

    // The war chosen before a league change is the one watched: war 78 has not started on the server.
    WarDataSet::tournyData = savedTourny;
    // Row 1 is chosen again because the loop left war 79 chosen. The league is then changed, so
    // the id sent must come from the held choice and not from the row now at that index.
    ASSERT_NO_FATAL_FAILURE(tapRow(1));
    ASSERT_NO_FATAL_FAILURE(tap("PopUp/frame/League/Btn_next"));
    ASSERT_NO_FATAL_FAILURE(tap("PopUp/frame/btn"));
    // Here the refusal comes from the server, so unlike the cases above the popup is already
    // closed and the toast appears over the lobby.
    EXPECT_FALSE(screenShown(Type::tour_watch)) << "closed before the lobby is told";
    EXPECT_EQ(sent("tourny/WatchWarLog"), 1u);
    EXPECT_EQ(field("tourny/WatchWarLog", "war_id"), "78");
    EXPECT_EQ(lastToast(), "Not started");
    EXPECT_TRUE(screenShown(Type::forcefight_main));
    ASSERT_NO_FATAL_FAILURE(openWatch());
    // No row is tapped after reopening; the second request takes its id from the choice kept since
    // before.
    ASSERT_NO_FATAL_FAILURE(tap("PopUp/frame/btn"));
    EXPECT_EQ(sent("tourny/WatchWarLog"), 2u);
    EXPECT_EQ(field("tourny/WatchWarLog", "war_id"), "78") << "the choice outlives the popup's closing";
}

TEST_F(TourWatchPopupTest, RepliesWithoutARoundALeagueListOrTwoGuildsShowWhatTheyHold) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    ASSERT_NO_FATAL_FAILURE(openWatch());
    // Starts with four rows on screen, so rows left visible by a reply without wars would be
    // noticed in the first case.
    ASSERT_EQ(rows().size(), 4u);
    struct Case {
        const char* name;
        std::function<void(testing_support::TestServer&)> serve;
        // The heading follows the round: it is blank for a missing or zero round, a refused
        // request and an unreadable list. With a round it reads "League #1" even if no wars are
        // listed.
        const char* league;
        V rows;
    };
    // The single guild fills the left side and the right one stays blank with its emblem hidden.
    // Heading, "Solo|mecha" and "|-" joined by bars make "R7 M1|Solo|mecha||-".
    const json one = json::array({match(90, json::array({{{"name", "Solo"}, {"legion", "Meca"}}}))});
    // An empty guild list and a missing one must look alike: each gives a shown row with no
    // heading, no names and no emblems, read as "||-||-". The first row also loses the "R7 M1" it
    // had in the case before.
    const json none = json::array({match(91, json::array()), {{"war_id", 92}}});
    const std::vector<Case> cases = {
        {"no round", [](auto& s) { s.setReply("tourny/TournyWatchLive", {{"tourny_watch_live_response", json::object()}}); },
         "", {}},
        {"round 0", [](auto& s) {
             s.setReply("tourny/TournyWatchLive", {{"tourny_watch_live_response", {{"round", 0}, {"league_list", json::array()}}}});
         }, "", {}},
        {"no league list", [](auto& s) { s.setReply("tourny/TournyWatchLive", {{"tourny_watch_live_response", {{"round", 5}}}}); },
         "League #1", {}},
        {"no payload", [](auto& s) { s.setReply("tourny/TournyWatchLive", json::object()); }, "", {}},
        {"refused", [](auto& s) { s.setStatus("tourny/TournyWatchLive", 500); }, "", {}},
        {"a league of another number", [](auto& s) {
             s.setReply("tourny/TournyWatchLive",
                        {{"tourny_watch_live_response", {{"round", 5}, {"league_list", json::array({{{"league", 2}}})}}}});
         }, "League #1", {}},
        {"an unreadable league list", [](auto& s) {
             s.setReply("tourny/TournyWatchLive",
                        {{"tourny_watch_live_response", {{"round", 5}, {"league_list", json::array({{{"league", "first"}}})}}}});
         }, "", {}},
        {"one guild", [&](auto& s) {
             s.setReply("tourny/TournyWatchLive",
                        {{"tourny_watch_live_response", {{"round", 7}, {"league_list", json::array({{{"league", 1}, {"match_list", one}}})}}}});
         }, "League #1", {"R7 M1|Solo|mecha||-"}},
        {"no guilds", [&](auto& s) {
             s.setReply("tourny/TournyWatchLive",
                        {{"tourny_watch_live_response", {{"round", 5}, {"league_list", json::array({{{"league", 1}, {"match_list", none}}})}}}});
         }, "League #1", {"||-||-", "||-||-"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the previous case's reply before the next is set, so that cases do not build on
        // each other.
        server.clearReply("tourny/TournyWatchLive");
        c.serve(server);
        ASSERT_NO_FATAL_FAILURE(reopenWatch());
        // The loading cover must be gone after a failed request too, not only after a usable
        // reply.
        EXPECT_FALSE(coverShown());
        EXPECT_EQ(text(kLeagueText), c.league);
        EXPECT_EQ(rows(), c.rows);
        const int league = popup()->curLeague;
        ASSERT_NO_FATAL_FAILURE(tap("PopUp/frame/League/Btn_next"));
        ASSERT_NO_FATAL_FAILURE(tap("PopUp/frame/League/Btn_prev"));
        // Next followed by previous has to end on the league it began with, whether the first tap
        // moved or was stopped at the bound.
        EXPECT_EQ(popup()->curLeague, league);
        EXPECT_EQ(rows(), c.rows) << "the league buttons build nothing new";
    }
}

TEST_F(TourWatchPopupTest, AWatchedWarOpensTheWarScreenWithGuildOneOnTheLeft) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    ASSERT_NO_FATAL_FAILURE(openWatch());
    // Row 0 is war 77, Ember against Frost, and unlike war 78 in row 1 the server lets it be
    // watched.
    ASSERT_NO_FATAL_FAILURE(tapRow(0));
    ASSERT_NO_FATAL_FAILURE(tap("PopUp/frame/btn"));
    EXPECT_FALSE(screenShown(Type::tour_watch));
    EXPECT_EQ(field("tourny/WatchWarLog", "war_id"), "77");
    // Gives the war screen a quarter second of frames and settles its requests before it is looked
    // up.
    ASSERT_NO_FATAL_FAILURE(step());
    ASSERT_TRUE(screenShown(Type::forcefight_battle));
    EXPECT_FALSE(screenShown(Type::forcefight_main));
    auto* war = testing_support::screenAs<ForcefightPvpUI>(Type::forcefight_battle);
    ASSERT_NE(war, nullptr);
    // The value 1 stands for guild 1 as the left side. It is passed on to getAllyGuildwar below,
    // which must return the same guild that the list showed on the left.
    EXPECT_EQ(war->isAlly, 1);
    auto ally = WarDataSet::getAllyGuildwar(true, war->isAlly);
    ASSERT_TRUE(ally);
    EXPECT_EQ(ally->name, "Ember");
    // The screen's own texts are read as well, since the data could name the right guild while the
    // two sides were drawn the wrong way round.
    EXPECT_EQ(textIn(Type::forcefight_battle, "ForceFight_Start_End/Info/Text_name"), "Ember");
    EXPECT_TRUE(shownIn(Type::forcefight_battle, "ForceFight_Start_End/Info/Icon_Group/icon_mecha"));
    EXPECT_EQ(textIn(Type::forcefight_battle, "ForceFight_Start_End/EnemyInfo/Text_name"), "Frost");
}

}  // namespace
}  // namespace game::tour_test
