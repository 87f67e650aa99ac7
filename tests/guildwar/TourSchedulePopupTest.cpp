// The tournament schedule popup opened by the lobby's schedule button over the local server: the calendar's
// rows by round with the live marks, a later calendar without a round and with a round 8, the tab kept
// between openings, the shown tab's toggle doing nothing, and the resource bar with its listeners.
#include <cmath>
#include <cstdio>

#include "TourLobbyFixture.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/Updater.h"
#include "guildwar/MatchPanel.h"
#include "guildwar/TourSchedulePopup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace game::tour_test {
namespace {

// These constants build on one another and are initialised in the order written, so kCalendar must
// stay above kDays. A path ending in a slash is a prefix to append to, while the tab paths name an
// element themselves.
const std::string kCalendar = "PopUP/frame/Schedule/";
const std::string kDays = kCalendar + "frame_List/ScrollView/Viewport/Content/";
const std::string kTabSchedule = "PopUP/frame/TabMenu/tab/Tab_Schedule";
const std::string kTabMatch = "PopUP/frame/TabMenu/tab/Tab_ListofMatches";
const std::string kBar = "PopUP/frame/ResourceBar/";

// The colour as six hex digits.
std::string colourHex(const platform::ui::Color& c) {
    // Six digits and the closing zero take 7 of the 8 bytes, given channels between 0 and 1.
    char out[8];
    // Rounding rather than cutting off keeps a channel stored as 253/255 at FD even if the float
    // product falls just below 253.
    std::snprintf(out, sizeof out, "%02lX%02lX%02lX", std::lround(c.r * 255), std::lround(c.g * 255),
                  std::lround(c.b * 255));
    return out;
}

class TourSchedulePopupTest : public TourLobbyTest {
  protected:
    // Needs the lobby on screen, since it taps the lobby's own button.
    void openSchedule() {
        ASSERT_NO_FATAL_FAILURE(tapIn(Type::forcefight_main, "Main/Btn_tournament_schedule/icon"));
        ASSERT_TRUE(screenShown(Type::tour_schedule));
    }
    void closeSchedule() {
        ASSERT_NO_FATAL_FAILURE(tapIn(Type::tour_schedule, "PopUP/close_icon"));
        ASSERT_FALSE(screenShown(Type::tour_schedule));
    }
    // Looked up on each call, so no pointer is held while the popup is closed and opened again.
    static TourSchedulePopup* popup() { return testing_support::screenAs<TourSchedulePopup>(Type::tour_schedule); }
    static std::string text(const std::string& path) { return textIn(Type::tour_schedule, path); }
    static bool shown(const std::string& path) { return shownIn(Type::tour_schedule, path); }
    // Time | match | round name | delay | live mark of the seven rows, day by day.
    static V rows() {
        // The place in this list is the round number less one: index 3 is day2/Round1, the row of
        // round 4. The days hold three, two and two rows.
        const char* places[7] = {"day1/Round1", "day1/Round2", "day1/Round3", "day2/Round1",
                                 "day2/Round2", "day3/Round1", "day3/Round2"};
        V out;
        for (const char* p : places) {
            const std::string row = kDays + p + "/";
            // An empty field still leaves its bar, so a row without delay or live mark ends in two
            // bars, as in "12:00|Match 1|R64||".
            out.push_back(text(row + "Time/Text") + "|" + text(row + "Info/Text_game") + "|" +
                          text(row + "Info/Text_round") + "|" + text(row + "Info/Text_delay") + "|" +
                          text(row + "Info/Text_realtime"));
        }
        return out;
    }
    // A missing label gives an empty string, which fails a colour comparison instead of crashing
    // the test.
    static std::string labelColour(const std::string& tab) {
        auto* t = platform::ui::getText(screenView(Type::tour_schedule), tab + "/Label");
        return t ? colourHex(t->color) : "";
    }
    static bool toggleOn(const std::string& tab) {
        auto* t = platform::ui::getToggle(screenView(Type::tour_schedule), tab);
        return t && t->isOn();
    }
};

TEST_F(TourSchedulePopupTest, TheCalendarFillsEachRoundsRowAndMarksTheRoundsFromFourLive) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    ASSERT_NO_FATAL_FAILURE(openSchedule());
    // Opening the lobby did not ask for the calendar; the one request belongs to the popup's
    // opening.
    EXPECT_EQ(sent("tourny/TournyInfoPage"), 1u);
    // The live mark depends on the round: rounds 1 to 3 have none and 4 to 7 carry it. The delay
    // field is empty in all seven rows.
    EXPECT_EQ(rows(), (V{"12:00|Match 1|R64||", "16:00|Match 2|R32||", "20:00|Match 3|R16||",
                         "16:00|Match 4|QF||On air", "20:00|Match 5|SF||On air", "16:00|Match 6|Third||On air",
                         "20:00|Match 7|Last||On air"}));
    EXPECT_EQ(text(kDays + "day1/Title/Text"), "Day #1");
    EXPECT_EQ(text(kDays + "day2/Title/Text"), "Day #2");
    EXPECT_EQ(text(kDays + "day3/Title/Text"), "Day #3");
    EXPECT_EQ(text(kCalendar + "text/Text"), "Live from round 4");
    EXPECT_EQ(text(kTabSchedule + "/Label"), "Calendar");
    EXPECT_EQ(text(kTabMatch + "/Label"), "Bracket");
    // FDFCB7 is the label colour of the tab shown and 8B6B63 that of the other; the next test sees
    // them swap.
    EXPECT_EQ(labelColour(kTabSchedule), "FDFCB7");
    EXPECT_EQ(labelColour(kTabMatch), "8B6B63");
    EXPECT_TRUE(shown("PopUP/frame/Schedule"));
    EXPECT_FALSE(shown("PopUP/frame/ListofMatches"));
    EXPECT_TRUE(toggleOn(kTabSchedule));
}

TEST_F(TourSchedulePopupTest, AMovedCalendarKeepsTheMissingRoundsRowAndSkipsRoundEight) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    // This first opening matters: it writes the 20:00 that round 5 must still show after the
    // calendar has moved.
    ASSERT_NO_FATAL_FAILURE(openSchedule());
    ASSERT_NO_FATAL_FAILURE(closeSchedule());
    // The same calendar an hour later, without round 5 and with a round 8 after the last.
    ASSERT_NO_FATAL_FAILURE(useSample("schedule_moved"));
    ASSERT_NO_FATAL_FAILURE(openSchedule());
    EXPECT_EQ(sent("tourny/TournyInfoPage"), 2u);
    // Six rows move by an hour, such as round 1 from 12:00 to 13:00. Round 5 is not in the reply,
    // so its row keeps 20:00, and round 8 has no row to fill.
    EXPECT_EQ(rows(), (V{"13:00|Match 1|R64||", "17:00|Match 2|R32||", "21:00|Match 3|R16||",
                         "17:00|Match 4|QF||On air", "20:00|Match 5|SF||On air", "17:00|Match 6|Third||On air",
                         "21:00|Match 7|Last||On air"}));

    // A later entry of a round wins over an earlier one.
    const json twice = {{"tourny_info_page_response",
                         {{"schedule", json::array({{{"round", 2}, {"time", "08:00"}}, {{"round", 2}, {"time", "09:30"}},
                                                    {{"round", 0}, {"time", "00:00"}}})}}}};
    // The new reply is read at the next opening, hence the close and reopen after each change of
    // reply.
    server.setReply("tourny/TournyInfoPage", twice);
    ASSERT_NO_FATAL_FAILURE(closeSchedule());
    ASSERT_NO_FATAL_FAILURE(openSchedule());
    // Round 2 comes twice, at 08:00 and then 09:30. The entries are applied in order, so the
    // second time is the one left in the row.
    EXPECT_EQ(rows()[1], "09:30|Match 2|R32||");
    EXPECT_EQ(rows()[0], "13:00|Match 1|R64||") << "round 0 fills no row";

    // A reply without a calendar leaves every row as it was.
    server.setReply("tourny/TournyInfoPage", {{"tourny_info_page_response", json::object()}});
    ASSERT_NO_FATAL_FAILURE(closeSchedule());
    ASSERT_NO_FATAL_FAILURE(openSchedule());
    // The held list is dropped although the rows still show their old texts, so the rows are no
    // sign that a schedule is held.
    EXPECT_FALSE(WarDataSet::tourScheduleList);
    EXPECT_EQ(rows()[1], "09:30|Match 2|R32||");
    EXPECT_EQ(rows()[6], "21:00|Match 7|Last||On air");
}

TEST_F(TourSchedulePopupTest, TheTabShownLastIsKeptAndItsOwnToggleDoesNothing) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    ASSERT_NO_FATAL_FAILURE(openSchedule());
    // Taken after the popup is open, so the sound of opening it is not counted.
    const size_t menu = sounds("btn_menu");
    ASSERT_TRUE(testing_support::clickToggle(screenView(Type::tour_schedule), kTabMatch));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds("btn_menu"), menu + 1);
    // Tab 1 is the calendar and tab 2 the bracket.
    EXPECT_EQ(popup()->curTab, 2);
    EXPECT_FALSE(shown("PopUP/frame/Schedule"));
    EXPECT_TRUE(shown("PopUP/frame/ListofMatches"));
    EXPECT_EQ(labelColour(kTabSchedule), "8B6B63");
    EXPECT_EQ(labelColour(kTabMatch), "FDFCB7");
    ASSERT_NE(popup()->matchPanel, nullptr);
    // The panel must sit on the popup's own ListofMatches element, not on a separate object.
    EXPECT_EQ(popup()->matchPanel->gameObject(), platform::ui::findElement(screenView(Type::tour_schedule),
                                                                           "PopUP/frame/ListofMatches")
                                                     .get());
    EXPECT_EQ(text("PopUP/frame/ListofMatches/League/Text"), "League #1") << "the bracket is built";

    // Its own toggle again: no sound, nothing built.
    testing_support::clickToggle(screenView(Type::tour_schedule), kTabMatch);
    // Calls the method directly as well, so the check for the tab already shown is tested without
    // the toggle in between.
    popup()->changeMainTab(2);
    EXPECT_EQ(sounds("btn_menu"), menu + 1);

    ASSERT_NO_FATAL_FAILURE(closeSchedule());
    ASSERT_NO_FATAL_FAILURE(openSchedule());
    EXPECT_EQ(popup()->curTab, 2) << "reopened on the bracket";
    // The toggles must agree with the kept tab after reopening, or the highlighted tab and the
    // panel shown would differ.
    EXPECT_TRUE(toggleOn(kTabMatch));
    EXPECT_FALSE(toggleOn(kTabSchedule));
    EXPECT_TRUE(shown("PopUP/frame/ListofMatches"));
    EXPECT_FALSE(shown("PopUP/frame/Schedule"));
    EXPECT_EQ(sounds("btn_menu"), menu + 1) << "switching the kept tab's toggle on plays nothing";

    // Back to the calendar, whose rows are filled from the schedule now held; the calendar shown again does
    // not rebuild.
    ASSERT_TRUE(testing_support::clickToggle(screenView(Type::tour_schedule), kTabSchedule));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sounds("btn_menu"), menu + 2);
    EXPECT_EQ(rows()[3], "16:00|Match 4|QF||On air");
    // Changes the held schedule behind the popup's back. If asking for the shown tab rebuilt the
    // rows, 07:00 would appear, so the 12:00 still read below proves that nothing was rebuilt.
    WarDataSet::tourScheduleList->front()->time = "07:00";
    popup()->changeMainTab(1);
    EXPECT_EQ(rows()[0], "12:00|Match 1|R64||");
    EXPECT_EQ(sounds("btn_menu"), menu + 2);

    // A true result is expected here, and the lobby under the popup has to stay open.
    EXPECT_TRUE(popup()->onBack());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::tour_schedule));
    EXPECT_TRUE(screenShown(Type::forcefight_main)) << "back closes only the popup";
}

TEST_F(TourSchedulePopupTest, TheResourceBarShowsThePlayersFiguresAndFollowsThemWhileShown) {
    ASSERT_NO_FATAL_FAILURE(openLobby());
    auto& player = PlayerDataSet::player;
    ASSERT_TRUE(player);
    // The figures are set before the popup opens, so the first checks cover what the opening
    // itself writes, without a change callback.
    player->cash = 1234567;
    player->force_coin = 45678;
    player->set_gold(BigDouble(1234567.0));
    ASSERT_TRUE(WarDataSet::warPlayer);
    WarDataSet::warPlayer->force_point = 12400;
    ASSERT_NO_FATAL_FAILURE(openSchedule());
    // Cash and force coins are written in full with commas, while force points and gold are
    // shortened: 12400 reads 12.4K and 1234567 reads 1.23M.
    EXPECT_EQ(text(kBar + "Diamond/Text"), "1,234,567");
    EXPECT_EQ(text(kBar + "ForceCoin/Text"), "45,678");
    EXPECT_EQ(text(kBar + "FP/Text"), "12.4K");
    EXPECT_EQ(text(kBar + "Gold/Text"), "1.23M");

    player->cash = 12;
    // Setting the field is only half of a change; the callback for that resource is what the open
    // bar listens to. Cash and gold have separate keys.
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    EXPECT_EQ(text(kBar + "Diamond/Text"), "12");
    player->set_gold(BigDouble(999.0));
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
    EXPECT_EQ(text(kBar + "Gold/Text"), "999");

    ASSERT_NO_FATAL_FAILURE(closeSchedule());
    // The value differs from the 12 on screen, so a listener left behind by the closed popup would
    // show up as 77.
    PlayerDataSet::player->cash = 77;
    Updater::runCallback(Updater::CallbackKey::resource_change_cash);
    EXPECT_EQ(text(kBar + "Diamond/Text"), "12") << "not listening while closed";
}

}  // namespace
}  // namespace game::tour_test
