// The recruit tab and its popups on their real layouts, driven by taps against the local server's per-run
// player: candidate buttons, the refresh flow with its warning and prices, attempts through all four
// result kinds, the banner, the ad button and its refill, the auto grade picker and the mailed ticket.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/config/Setting.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "core/platform/AdsPlugIn.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/mail/MailLogic.h"
#include "market/CashDataSet.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Skeleton.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "recruit/AutoRecruitFilterUI.h"
#include "recruit/GuardianTicketUI.h"
#include "recruit/RecruitDataSet.h"
#include "recruit/RecruitResultUI.h"
#include "recruit/RecruitUI.h"
#include "shell/assets/ResourceManager.h"
#include "shell/data/DataManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Builds a recruit state from the parts that vary: guardian, availability and attempts left for
// each side. The rest is fixed at 2 free refreshes, a daily paid count of 1, 2 ads and both times
// 0, which means that nothing is pending; tests that need other values overwrite them in the
// result.
json recruitOf(const char* one, bool oneAvail, int oneLeft, const char* two, bool twoAvail, int twoLeft) {
    return {{"guardian_one_type", one}, {"guardian_one_avail", oneAvail}, {"guardian_one_counter", oneLeft},
            {"guardian_two_type", two}, {"guardian_two_avail", twoAvail}, {"guardian_two_counter", twoLeft},
            {"refresh_count", 2},       {"refresh_update_at", 0},         {"daily_cash_refresh_count", 1},
            {"adv_remain_count", 2},    {"adv_refresh_at", 0}};
}

// Runs the recruit tab on a clock that stands still until wait() moves it, so that countdown texts
// can be compared exactly. A test fills the tab with open(), which shows the login's state, or
// hold(), which takes its own, then presses buttons on the view and reads labels, sent requests
// and stored settings.
class RecruitScreensTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // Whole seconds, so that a time of now + 2 shows as exactly "00:02".
        now = static_cast<int64_t>(std::floor(platform::Clock::unixNow()));
        platform::Clock::setFixed(static_cast<double>(now));
        // With no offset between server and local time, a server time of now + 2 is due after 2 s
        // of the fixed clock.
        TimeControl::diffServerLocalSecondsVar = 0;
        ASSERT_NO_FATAL_FAILURE(openScreens());
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        TickGenerator::init(tick);
        const std::string dir = server.server().dataDir();
        // The cash table is loaded along with the other two because the buttons and popups take
        // their prices from it.
        for (const char* table : {"guardian", "recruit", "cash"}) {
            const auto text = server::readFile(dir + "/model/tables/" + table + ".json");
            ASSERT_TRUE(text) << table;
            const json doc = json::parse(*text);
            const std::string name = table;
            const bool loaded = name == "guardian"  ? GuardianDataSet::initModel(doc)
                                : name == "recruit" ? RecruitDataSet::initModel(doc)
                                                    : CashDataSet::initModel(doc);
            ASSERT_TRUE(loaded) << table;
        }
        // The login's recruit state with its times as of the fixed now (the file was taken at its server_time).
        const auto file = json::parse(*server::readFile(dir + "/auth/Login.json"))["login_data"];
        login = file["game_data"];
        // Shifts the stored times by the distance between now and the file's server_time: one that
        // lies 300 s after server_time becomes now + 300 and shows as "05:00".
        for (const char* key : {"refresh_update_at", "adv_refresh_at"})
            login["recruit"][key] = login["recruit"][key].get<int64_t>() + now - file["server_time"].get<int64_t>();
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"cash", 3000}});
        GuardianDataSet::setGuardianData(login["guardian_data"], false);
        RecruitDataSet::setRecruit(&login["recruit"]);
        // Makes the shown name equal to the guardian type, so label checks can compare with the
        // type directly.
        for (auto [type, id] : {std::pair{"Xeno", 35}, {"Vale", 18}, {"Warden", 34}, {"Nova", 26}, {"Coral", 21}, {"Fatality", 2}})
            Locale::codeDict["ALLY_NAME_" + std::to_string(id)] = type;
        // Each text becomes its own key plus the argument, so a label such as "RECRUIT_FREE_CHANCE
        // 2/3" shows both which text was used and what was put in.
        for (const char* key : {"RECRUIT_FREE_CHANCE", "ALLY_REFRESH_WARNING_DESCRIPTION", "DIALOG_RECRUIT_CONCESSION",
                                "RECRUITING_DUPLICATED_DESCRIPTION"})
            Locale::codeDict[key] = std::string(key) + " {0}";
        Locale::codeDict["OBTAINED_BY_POST"] = "got {0}";
        for (const char* key : {"RECRUIT_MAKING_FREE_GACHA", "RECRUIT_REFRESH_REMAIN_COUNT"})
            Locale::codeDict[key] = std::string(key) + " {0} {1}";
        ASSERT_TRUE(settle());
    }
    // The setting lives in DataManager and not in the fixture, so a test that turned the auto
    // refresh on would otherwise hand it to the next one.
    void TearDown() override { DataManager::SetInt(RecruitDataSet::AUTO_RECRUIT, 0); }

    void open() {
        UIManager::load(Type::recruit);
        ASSERT_TRUE(screenShown(Type::recruit));
    }
    // Loading the tab while it is already open builds it again from the new state, so a loop can
    // call this for case after case.
    void hold(const json& state) {
        RecruitDataSet::setRecruit(&state);
        UIManager::load(Type::recruit);
    }
    static platform::GameObject* view() { return screenView(Type::recruit); }
    static RecruitUI* ui() { return testing_support::screenAs<RecruitUI>(Type::recruit); }
    // Frames of frame and clock time.
    void wait(double seconds) {
        // Rounds to whole frames: 2.5 s are 150 steps. Cutting instead could lose a frame where
        // the product falls just below a whole number.
        for (int i = 0; i < static_cast<int>(std::lround(seconds * 60)); ++i) {
            // The clock moves before the frame, so that code run in this step already sees the new
            // time.
            platform::Clock::advance(1.0 / 60);
            platform::FrameLoop::step(1.0 / 60);
        }
    }
    // Confirms a popup and lets the request finish. It returns false at once if the popup is not
    // shown; after a failed press it still settles before returning false.
    bool yes(Type popup) {
        if (!screenShown(popup)) return false;
        const bool ok = press(screenView(popup), "PopUp/btn/btn_yes");
        return settle() && ok;
    }
    // The shown parts of a side among the recruit buttons and marks.
    static Names buttons(const char* side) {
        Names out;
        // The parts are tested in this order, so expected lists have to name them in the same
        // order.
        for (const char* part : {"btn_special", "btn_recruit", "failed", "success"})
            if (isShown(view(), std::string(side) + "/" + part)) out.push_back(part);
        return out;
    }
    static std::string shownGrade(const std::string& path, int from, int to) {
        std::string out;
        for (int g = from; g <= to; ++g)
            if (isShown(screenView(Type::recruit_result) ? screenView(Type::recruit_result) : view(), path + "/" + std::to_string(g)))
                out += std::to_string(g);
        return out;
    }
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }

    int64_t now = 0;
    json login;
    platform::RoutineHost tick;
};

// Uses the login's state for the labels first, then prepared states for the buttons. There the
// left side varies while the right stays at three attempts, which shows that one side does not
// change the other.
TEST_F(RecruitScreensTest, EachCandidateShowsItsFigureGradeGroupAndButtonsByItsState) {
    open();
    EXPECT_EQ(textOf(view(), "Left/text_name"), "Xeno");
    EXPECT_EQ(textOf(view(), "Right/text_name"), "Vale");
    EXPECT_TRUE(isShown(view(), "Left/grade/5"));
    EXPECT_FALSE(isShown(view(), "Left/grade/3"));
    EXPECT_TRUE(isShown(view(), "Right/grade/3"));
    EXPECT_TRUE(isShown(view(), "Left/group/Publi"));
    EXPECT_FALSE(isShown(view(), "Left/group/Patch"));
    EXPECT_TRUE(isShown(view(), "Right/group/Cheat"));
    EXPECT_TRUE(isShown(view(), "Left/hero"));
    EXPECT_EQ(textOf(view(), "Left/btn_special/text_cost"), "500");
    EXPECT_EQ(textOf(view(), "Left/btn_recruit/text_count"), "RECRUIT_FREE_CHANCE 2/3");
    EXPECT_EQ(textOf(view(), "Right/btn_recruit/text_count"), "RECRUIT_FREE_CHANCE 3/3");
    EXPECT_EQ(textOf(view(), "Ticket/text_amount"), "2/5");
    EXPECT_EQ(textOf(view(), "Ticket/text_time"), "05:00") << "growth 300 s ahead";
    EXPECT_FALSE(isShown(view(), "Left/five_star_effect"));

    struct Case {
        const char* name;
        bool avail;
        int left;
        Names shown;
    };
    // A diamond recruit stays on offer when the attempts are used up, next to the failed mark;
    // once the candidate is recruited just the success mark is left.
    const Case cases[] = {
        {"attempts left", true, 1, {"btn_special", "btn_recruit"}},
        {"no attempt left", true, 0, {"btn_special", "failed"}},
        {"recruited", false, 0, {"success"}},
    };
    for (const auto& c : cases) {
        hold(recruitOf("Xeno", c.avail, c.left, "Vale", true, 3));
        EXPECT_EQ(buttons("Left"), c.shown) << c.name;
        EXPECT_EQ(buttons("Right"), (Names{"btn_special", "btn_recruit"})) << c.name;
    }
    // The last case has hidden this part, yet its label can still be read. The two spaces before
    // 0/3 belong to the expected text.
    EXPECT_EQ(textOf(view(), "Left/failed/text_count"), "RECRUIT_FREE_CHANCE  0/3") << "the fixed line";
    EXPECT_FALSE(isShown(view(), "Ticket/text_time")) << "no growth pending";
    ASSERT_TRUE(press(view(), "Right/btn_info"));
    EXPECT_TRUE(screenShown(Type::guardian_model_detail));
}

struct RecruitWarningCase {
    const char* name;
    int autoGrade;  // 0: auto refresh off
    json state;
    const char* warning;  // none: the refresh is sent at once
};

TEST_F(RecruitScreensTest, TheRefreshWarnsOfAnAvailableCandidateAtTheThresholdAndNamesTheHigherGrade) {
    // Xeno is grade 5, Nova 4 and Vale 3. The threshold is 5 with the auto refresh off and the
    // chosen grade with it on; an available candidate at or above it triggers the warning. The
    // grade named is the higher of the two candidates, even of a recruited one: at 3 the available
    // Vale triggers, and 5 is named for the recruited Xeno.
    const RecruitWarningCase cases[] = {
        {"auto off: an available 5", 0, recruitOf("Xeno", true, 2, "Vale", true, 3), "ALLY_REFRESH_WARNING_DESCRIPTION 5"},
        {"auto off: 4 and 3", 0, recruitOf("Nova", true, 2, "Vale", true, 3), nullptr},
        {"auto off: the 5 recruited", 0, recruitOf("Xeno", false, 2, "Vale", true, 3), nullptr},
        {"auto at 3: an available 3, the recruited 5 named", 3, recruitOf("Xeno", false, 2, "Vale", true, 3),
         "ALLY_REFRESH_WARNING_DESCRIPTION 5"},
        {"auto at 4: an available 4", 4, recruitOf("Vale", true, 2, "Nova", true, 3), "ALLY_REFRESH_WARNING_DESCRIPTION 4"},
        {"auto at 5: 4 and 3", 5, recruitOf("Nova", true, 2, "Vale", true, 3), nullptr},
        {"both recruited", 3, recruitOf("Xeno", false, 2, "Nova", false, 3), nullptr},
    };
    for (const auto& c : cases) {
        DataManager::SetInt(RecruitDataSet::AUTO_RECRUIT, c.autoGrade ? 1 : 0);
        DataManager::SetInt(RecruitDataSet::AUTO_RECRUIT_GRADE, c.autoGrade);
        const char* action = c.autoGrade ? "recruit/AutoRecruitRefresh" : "recruit/RecruitRefresh";
        // The reply hands back the same state, so the refresh does not change what the checks of
        // this case look at.
        server.setReply(action, json{{c.autoGrade ? "auto_recruit_refresh_response" : "recruit_refresh_response",
                                      {{"recruit", c.state}}}});
        hold(c.state);
        // Requests from earlier cases are still counted, so the checks use the difference.
        const size_t before = sent(action);
        ASSERT_TRUE(press(view(), "btn_refresh")) << c.name;
        ASSERT_TRUE(settle()) << c.name;
        if (c.warning) {
            ASSERT_TRUE(screenShown(Type::yes_no_popup)) << c.name;
            EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), c.warning) << c.name;
            // Nothing may go out while the question is open; the request follows the yes.
            EXPECT_EQ(sent(action), before) << c.name;
            ASSERT_TRUE(yes(Type::yes_no_popup)) << c.name;
        } else {
            EXPECT_FALSE(screenShown(Type::yes_no_popup)) << c.name;
        }
        ASSERT_EQ(sent(action), before + 1) << c.name;
        // Two free refreshes are left in each state, so diamonds are not used. The auto refresh
        // adds the chosen grade as its last field.
        EXPECT_EQ(server.lastFields(action).front(), (std::pair<std::string, std::string>{"diamond_refresh", "False"}))
            << c.name;
        if (c.autoGrade) {
            EXPECT_EQ(server.lastFields(action).back().second, std::to_string(c.autoGrade)) << c.name;
        }
        server.clearReply(action);
    }
}

// Takes a tab with no free refresh through four outcomes in a row: short of diamonds, paid, the
// count line of the China edition, and no price. The last step expects the request count to stay
// at the 1 of the paid refresh.
TEST_F(RecruitScreensTest, WithoutAFreeRefreshThePaidOneAsksItsPriceAndAShortPurseOpensTheDiamondOffer) {
    json state = recruitOf("Nova", true, 2, "Vale", true, 3);
    state["refresh_count"] = 0;
    state["refresh_update_at"] = now + 120;
    // This is the tab's own copy of the count. The server keeps its own, still at 1, so the paid
    // refresh further down is accepted.
    state["daily_cash_refresh_count"] = 20;
    hold(state);
    ASSERT_TRUE(press(view(), "btn_refresh"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup)) << "asked even past the daily count";
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "50");
    EXPECT_FALSE(isShown(screenView(Type::yes_no_cost_popup), "PopUp/count")) << "the count line only in the China edition";
    // Lowered after the popup opened: the purse is compared with the price when yes is pressed, so
    // 10 against 50 leads to the offer and not to a request.
    PlayerDataSet::player->cash = 10;
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    EXPECT_TRUE(server.receivedFor("recruit/RecruitRefresh").empty());
    ASSERT_TRUE(screenShown(Type::yes_no_popup)) << "the diamond offer";

    UIManager::unload(Type::yes_no_popup, false);
    PlayerDataSet::player->cash = 3000;
    ASSERT_TRUE(press(view(), "btn_refresh"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_EQ(server.receivedFor("recruit/RecruitRefresh").size(), 1u);
    EXPECT_EQ(server.lastFields("recruit/RecruitRefresh"), (server::Fields{{"diamond_refresh", "True"}}));
    // The reply rebuilt the screen from the server's new pair.
    EXPECT_EQ(textOf(view(), "Ticket/text_amount"), std::to_string(RecruitDataSet::recruit->refresh_count) + "/5");

    // The China edition shows the count line, counted against a fixed 20 whatever the table's limit.
    Setting::isChina = true;
    state["refresh_count"] = 0;
    state["refresh_update_at"] = now + 120;
    state["daily_cash_refresh_count"] = 20;
    hold(state);
    ASSERT_TRUE(press(view(), "btn_refresh"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    EXPECT_TRUE(isShown(screenView(Type::yes_no_cost_popup), "PopUp/count"));
    // The 0 is what is left of the 20 after 20 uses.
    EXPECT_EQ(testing_support::outline(screenView(Type::yes_no_cost_popup)).find("RECRUIT_REFRESH_REMAIN_COUNT 0 20") != std::string::npos, true)
        << testing_support::outline(screenView(Type::yes_no_cost_popup));
    UIManager::unload(Type::yes_no_cost_popup, false);
    // A static flag, so it has to be set back or the following steps and tests would run as the
    // China edition.
    Setting::isChina = false;

    // Without a price the paid refresh is refused.
    ASSERT_TRUE(CashDataSet::initModel(json{{"cash_model_set", {{"cash_model_list", json::array()}}}}));
    state = recruitOf("Nova", true, 2, "Vale", true, 3);
    state["refresh_count"] = 0;
    hold(state);
    platform::LogCapture log;
    ASSERT_TRUE(press(view(), "btn_refresh"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    EXPECT_EQ(server.receivedFor("recruit/RecruitRefresh").size(), 1u);
    EXPECT_TRUE(log.contains("no price for RECRUIT_REFRESH"));
}

TEST_F(RecruitScreensTest, AnAutoRefreshToastsWhatItRecruitedAndShowsTheFiveStarEffect) {
    DataManager::SetInt(RecruitDataSet::AUTO_RECRUIT, 1);
    DataManager::SetInt(RecruitDataSet::AUTO_RECRUIT_GRADE, 5);
    hold(recruitOf("Nova", true, 2, "Vale", true, 3));
    // Warden comes back on the left as recruited and is also in the recruited list, while Vale on
    // the right is still available. That is why the success mark and the effect appear on the left
    // side alone.
    server.setReply("recruit/AutoRecruitRefresh",
                    json{{"auto_recruit_refresh_response",
                          {{"recruit", recruitOf("Warden", false, 3, "Vale", true, 3)},
                           {"recruited_guardian_list", json::array({{{"guardian_type", "Warden"}, {"is_has_ally", true}}})}}}});
    EXPECT_TRUE(isShown(view(), "btn_auto_on"));
    ASSERT_TRUE(press(view(), "btn_refresh"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(buttons("Left"), (Names{"success"}));
    EXPECT_TRUE(isShown(view(), "Left/five_star_effect"));
    EXPECT_FALSE(isShown(view(), "Right/five_star_effect"));
    ASSERT_TRUE(testing_support::runUntil([] { return testing_support::toastTexts().size() == 1; }, 2.0));
    ASSERT_TRUE(GuardianDataSet::getGuardian("Warden"));
}

TEST_F(RecruitScreensTest, FreeRefreshesGrowWhileShownAndAnInterviewTicketRecountsThem) {
    json state = recruitOf("Nova", true, 2, "Vale", true, 3);
    state["refresh_update_at"] = now + 2;
    hold(state);
    EXPECT_EQ(textOf(view(), "Ticket/text_amount"), "2/5");
    EXPECT_EQ(textOf(view(), "Ticket/text_time"), "00:02");
    EXPECT_EQ(ui()->chargeTimer.end_time, now + 2);
    // 2.5 s go past the due time of 2 s, so one refresh has grown and the count goes from 2 to 3.
    wait(2.5);
    EXPECT_EQ(textOf(view(), "Ticket/text_amount"), "3/5");
    EXPECT_TRUE(ui()->chargeTimer.is_tick);
    // The next due time is the old one plus 600 s, not the current time plus 600: now + 2 becomes
    // now + 602 although the clock is at now + 2.5.
    EXPECT_EQ(ui()->chargeTimer.end_time, now + 602) << "on to the next growth";
    // Another source grants a ticket and raises the key: the count is read again.
    state["refresh_count"] = 5;
    RecruitDataSet::setRecruit(&state);
    Updater::runCallback(Updater::CallbackKey::resource_change_interview_ticket);
    EXPECT_EQ(textOf(view(), "Ticket/text_amount"), "5/5");
    EXPECT_FALSE(isShown(view(), "Ticket/text_time")) << "capped: nothing grows";
    // At 5 of 5 the timer stops as well as the label, although the state still holds a due time.
    EXPECT_FALSE(ui()->chargeTimer.is_tick);
}

TEST_F(RecruitScreensTest, ARefreshAndAnAttemptReportTheirEventsAndTheRefreshCountsTheGuideQuest) {
    auto story = json::parse(*server::readFile(server.server().dataDir() + "/model/tables/story.json"));
    for (auto& [key, set] : story.items())
        if (set.contains("guide_quest_model_list"))
            set["guide_quest_model_list"].push_back(
                {{"id", 99}, {"condition", "recruit_refresh"}, {"sub_condition", ""}, {"value", 3}, {"reward", "DIA_50"}});
    ASSERT_TRUE(StoryDataSet::initModel(story));
    StoryDataSet::setGuideQuestInfo(99);
    ASSERT_TRUE(StoryDataSet::curGuideQuest);
    const int before = StoryDataSet::curGuideQuestCount();
    auto trackingObject = platform::GameObject::create("StartMain");
    PluginControl::init(trackingObject->addComponent<platform::Component>());
    ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
    platform::Analytics::clearCalls();
    const auto events = [] {
        Names out;
        for (const auto& e : platform::Analytics::events())
            if (e.name.rfind("recruitment_", 0) == 0) out.push_back(e.name);
        return out;
    };

    hold(recruitOf("Nova", true, 2, "Vale", true, 3));
    ASSERT_TRUE(press(view(), "btn_refresh"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), before + 1);
    EXPECT_EQ(events(), (Names{"recruitment_interview"}));

    // The first normal attempt on a grade-5 candidate, then a diamond recruit of it with no attempt left.
    platform::Analytics::clearCalls();
    // Three attempts left means that none was used, so the next press is the first attempt on this
    // candidate. Xeno's grade 5 ends up in the event names.
    hold(recruitOf("Xeno", true, 3, "Vale", true, 3));
    server.setReply("recruit/Recruit", json{{"recruit_response", {{"recruit", recruitOf("Xeno", true, 2, "Vale", true, 3)}}}});
    ASSERT_TRUE(press(view(), "Left/btn_recruit"));
    ASSERT_TRUE(settle());
    // The result popup is closed so that the diamond button is pressed on the tab itself.
    UIManager::unload(Type::recruit_result, false);
    // Before this reply the candidate had 2 attempts left; the reply sets 0 and marks it
    // recruited. The one diamond recruit then reports two events, one with the grade and one for
    // having no free attempt.
    server.setReply("recruit/Recruit", json{{"recruit_response", {{"recruit", recruitOf("Xeno", false, 0, "Vale", true, 3)}}}});
    ASSERT_TRUE(press(view(), "Left/btn_special"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    EXPECT_EQ(events(), (Names{"recruitment_hire_free_5", "recruitment_hire_dia_5", "recruitment_hire_dia_no_free"}));
}

// first and last name parts of the result popup; they are equal when the popup goes straight to
// the outcome.
struct RecruitAttemptCase {
    const char* name;
    int kind;  // recruit_type
    bool skip;
    bool recruited;
    const char* first;  // part shown at once
    const char* last;   // part shown after 1.5 s
};

TEST_F(RecruitScreensTest, AttemptsOpenTheirResultKindBySkipAndOutcome) {
    // The Try part appears for a normal attempt that is not skipped. A diamond recruit goes
    // straight to its outcome with the skip on or off.
    const RecruitAttemptCase cases[] = {
        {"normal, animated, success", 1, false, true, "Try", "Success"},
        {"normal, animated, failure", 1, false, false, "Try", "Fail"},
        {"normal, skipped, success", 1, true, true, "Success", "Success"},
        {"normal, skipped, failure", 1, true, false, "Fail", "Fail"},
        {"diamonds, not skipped", 2, false, true, "Success", "Success"},
        {"diamonds, left available", 2, true, false, "Fail", "Fail"},
    };
    for (const auto& c : cases) {
        hold(recruitOf("Xeno", true, 2, "Vale", true, 3));
        RecruitDataSet::setIsRecruitSkip(c.skip);
        // Availability in the reply tells the outcome. A normal attempt uses one of the two
        // chances, a diamond recruit leaves both.
        json body = {{"player", {{"id", 1001}, {"cash", 2500}}},
                     {"recruit", recruitOf("Xeno", !c.recruited, c.kind == 1 ? 1 : 2, "Vale", true, 3)}};
        if (c.recruited) body["guardian"] = {{"guardian_type", "Xeno"}, {"is_has_ally", true}};
        server.setReply("recruit/Recruit", json{{"recruit_response", body}});
        if (c.kind == 1) {
            ASSERT_TRUE(press(view(), "Left/btn_recruit")) << c.name;
        } else {
            ASSERT_TRUE(press(view(), "Left/btn_special")) << c.name;
            EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/Text"), "DIALOG_RECRUIT_CONCESSION Xeno");
            ASSERT_TRUE(yes(Type::yes_no_cost_popup)) << c.name;
        }
        ASSERT_TRUE(settle()) << c.name;
        auto* result = screenView(Type::recruit_result);
        ASSERT_TRUE(screenShown(Type::recruit_result)) << c.name;
        EXPECT_TRUE(isShown(result, c.first)) << c.name;
        EXPECT_EQ(server.lastFields("recruit/Recruit").back().second, std::to_string(c.kind)) << c.name;
        UIManager::onPressBackButon();
        EXPECT_TRUE(screenShown(Type::recruit_result)) << "the back key is ignored: " << c.name;
        // A little over the 1.5 s after which the outcome replaces Try.
        wait(1.6);
        EXPECT_TRUE(isShown(result, c.last)) << c.name;
        EXPECT_FALSE(isShown(result, std::string(c.last) == "Try" ? "Success" : "Try")) << c.name;
        if (std::string(c.last) == "Success") {
            EXPECT_TRUE(isShown(result, "Success/grade/5")) << c.name;
            EXPECT_EQ(textOf(result, "Success/text_name"), "Xeno");
        }
        ASSERT_TRUE(press(result, std::string(c.last) + "/btn_ok")) << c.name;
        EXPECT_FALSE(screenShown(Type::recruit_result)) << c.name;
        EXPECT_EQ(buttons("Left"), (c.recruited ? Names{"success"} : Names{"btn_special", "btn_recruit"})) << c.name;
        server.clearReply("recruit/Recruit");
        RecruitDataSet::setIsRecruitSkip(false);
        // Puts Xeno back to not owned, so that a success in the next case again starts from a
        // guardian the player does not have.
        GuardianDataSet::setGuardianData(json{{"guardian_list", json::array({{{"guardian_type", "Xeno"}, {"is_has_ally", false}}})}}, false);
    }
}

TEST_F(RecruitScreensTest, ADiamondRecruitNeedsItsPriceAndEnoughDiamonds) {
    hold(recruitOf("Xeno", true, 2, "Vale", true, 3));
    // One short of the price of 500, the closest amount that must still lead to the offer.
    PlayerDataSet::player->cash = 499;
    ASSERT_TRUE(press(view(), "Left/btn_special"));
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "500");
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    EXPECT_TRUE(screenShown(Type::yes_no_popup)) << "the diamond offer";
    UIManager::unload(Type::yes_no_popup, false);
    // No price for the grade: refused, logged, nothing sent.
    ASSERT_TRUE(CashDataSet::initModel(json{{"cash_model_set", {{"cash_model_list", json::array()}}}}));
    PlayerDataSet::player->cash = 3000;
    hold(recruitOf("Xeno", true, 2, "Vale", true, 3));
    // With no row for the price the button shows -1. The purse of 3000 would cover that number, so
    // the refusal comes from the absent price and not from a comparison with the purse.
    EXPECT_EQ(textOf(view(), "Left/btn_special/text_cost"), "-1");
    platform::LogCapture log;
    ASSERT_TRUE(press(view(), "Left/btn_special"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    EXPECT_TRUE(server.receivedFor("recruit/Recruit").empty());
    EXPECT_TRUE(log.contains("no diamond price"));
}

TEST_F(RecruitScreensTest, AFailureOnAnOwnedGuardianPlaysItsDamageOnceAndASuccessIdles) {
    // Mars is owned and has its skeleton loaded.
    std::ifstream in(std::string(GAME_ASSETS_DIR) + "/sd/mars_SkeletonData.json");
    std::stringstream text;
    text << in.rdbuf();
    auto data = platform::SkeletonData::fromJson(text.str(), "mars_SkeletonData");
    ASSERT_TRUE(data);
    // The figure needs its skeleton data to play an animation, so the data is registered by name
    // before the tab and the result popup are built.
    ResourceManager::loadedUnitSpine.put(data->name, data);
    RecruitDataSet::setIsRecruitSkip(true);
    hold(recruitOf("Xeno", true, 2, "Mars", true, 3));
    // Gives the animation on track 0 and whether it loops, or "none" when the popup has no
    // skeleton or nothing is playing, so a check fails with a readable value and not on a null.
    const auto figure = [](const char* path) -> std::pair<std::string, bool> {
        auto* sd = platform::ui::getElement<platform::SkeletonAnimation>(screenView(Type::recruit_result), path);
        auto* state = sd ? sd->animationState() : nullptr;
        if (!state || !state->getCurrent(0)) return {"none", false};
        return {state->getCurrent(0)->animationName(), state->getCurrent(0)->loop};
    };
    // Mars stays available with 2 attempts left: a failure, after which the button can be pressed
    // again for the success below.
    server.setReply("recruit/Recruit", json{{"recruit_response", {{"recruit", recruitOf("Xeno", true, 2, "Mars", true, 2)}}}});
    ASSERT_TRUE(press(view(), "Right/btn_recruit"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(isShown(screenView(Type::recruit_result), "Fail"));
    EXPECT_EQ(figure("Fail/hero"), (std::pair<std::string, bool>{"damage", false}));
    EXPECT_TRUE(isShown(screenView(Type::recruit_result), "Fail/grade/5"));
    ASSERT_TRUE(press(screenView(Type::recruit_result), "Fail/btn_ok"));
    server.setReply("recruit/Recruit", json{{"recruit_response", {{"recruit", recruitOf("Xeno", true, 2, "Mars", false, 2)}}}});
    ASSERT_TRUE(press(view(), "Right/btn_recruit"));
    ASSERT_TRUE(settle());
    // The reply names no guardian here; the slot no longer being available is enough for a
    // success.
    EXPECT_EQ(figure("Success/hero"), (std::pair<std::string, bool>{"idle", true}));
}

TEST_F(RecruitScreensTest, ASuccessOnAnOwnedGuardianShowsItsSoulStones) {
    RecruitDataSet::setIsRecruitSkip(true);
    hold(recruitOf("Xeno", true, 2, "Vale", true, 3));
    EXPECT_TRUE(isShown(view(), "btn_skip_on"));
    // Two presses turn the skip off and on again, so it is on for the attempt, and each button is
    // seen to follow the setting.
    ASSERT_TRUE(press(view(), "btn_skip_on"));
    EXPECT_FALSE(RecruitDataSet::getIsRecruitSkip());
    EXPECT_TRUE(isShown(view(), "btn_skip_off"));
    ASSERT_TRUE(press(view(), "btn_skip_off"));
    EXPECT_TRUE(RecruitDataSet::getIsRecruitSkip());
    // Entry 11 of the login's list is Vale, owned already, so the success shows soul stones
    // instead of the new mark.
    server.setReply("recruit/Recruit",
                    json{{"recruit_response", {{"recruit", recruitOf("Xeno", true, 2, "Vale", false, 2)},
                                               {"guardian", login["guardian_data"]["guardian_list"][11]}}}});
    ASSERT_TRUE(press(view(), "Right/btn_recruit"));
    ASSERT_TRUE(settle());
    auto* result = screenView(Type::recruit_result);
    EXPECT_TRUE(isShown(result, "Success/SoulStone"));
    EXPECT_FALSE(isShown(result, "Success/new"));
    // 15 for a grade 3 guardian; the ticket test has 20 for grade 4 and 30 for grade 5.
    EXPECT_EQ(textOf(result, "Success/SoulStone/Text"), "RECRUITING_DUPLICATED_DESCRIPTION 15");
    EXPECT_FALSE(isShown(result, "Try")) << "never shown when skipped";
}

// A null type is left out of the event. With one featured guardian the offset is 240 at whichever
// place it stands; with two, place 1 has 345, place 2 has 135 and place 3 has 125; with three they
// are 380, 240 and 100.
TEST_F(RecruitScreensTest, TheBannerPlacesEachFeaturedGuardianByCountAndPlace) {
    struct Case {
        const char* one;
        const char* two;
        const char* three;
        std::vector<float> xs;  // shown figures in place order
        const char* names;
    };
    // Warden, Nova and Coral have no banner position of their own: (offset, -20).
    const Case cases[] = {
        {"Warden", nullptr, nullptr, {240}, "Warden"},
        {nullptr, "Nova", nullptr, {240}, "Nova"},
        {nullptr, nullptr, "Coral", {240}, "Coral"},
        {"Warden", "Nova", nullptr, {345, 135}, "Warden,Nova"},
        {"Warden", nullptr, "Coral", {345, 125}, "Warden,Coral"},
        {nullptr, "Nova", "Coral", {135, 125}, "Nova,Coral"},
        {"Warden", "Nova", "Coral", {380, 240, 100}, "Warden,Nova,Coral"},
    };
    open();
    for (const auto& c : cases) {
        // 3661 s are one hour, one minute and one second, so each field of the countdown is
        // checked with a value other than 0.
        json event = {{"event_end_time", now + 3661}};
        if (c.one) event["guardian_type1"] = c.one;
        if (c.two) event["guardian_type2"] = c.two;
        if (c.three) event["guardian_type3"] = c.three;
        RecruitDataSet::setRecruitEvent(&event);
        // The banner is rebuilt by a direct call, so the tab does not have to be loaded for each
        // case.
        ui()->buildBanner();
        ASSERT_TRUE(isShown(view(), "Banner")) << c.names;
        std::vector<float> xs;
        for (int place = 1; place <= 3; ++place) {
            const std::string path = "Banner/guardian" + std::to_string(place);
            // Hidden places are skipped, which keeps xs in place order but without gaps.
            if (!isShown(view(), path)) continue;
            auto* sd = platform::ui::getElement<platform::SkeletonAnimation>(view(), path);
            ASSERT_TRUE(sd) << path;
            xs.push_back(sd->localPosition().x);
            EXPECT_EQ(sd->localPosition().y, -20) << path;
        }
        EXPECT_EQ(xs, c.xs) << c.names;
        EXPECT_EQ(textOf(view(), "Banner/text_names"), c.names);
        EXPECT_EQ(textOf(view(), "Banner/text_time"), "01:01:01");
        // The buttons make room for the banner: both sit at -174 with it, and the guide button
        // goes back to -64 without it.
        EXPECT_EQ(
            testing_support::elementOf<platform::ui::RectTransform>(view(), "btn_guide").anchoredPosition.y,
            -174);
        EXPECT_EQ(
            testing_support::elementOf<platform::ui::RectTransform>(view(), "btn_ad").anchoredPosition.y,
            -174);
    }
    // An event without types or an end time counts as no event.
    const json noEvent = json::object();
    RecruitDataSet::setRecruitEvent(&noEvent);
    ui()->buildBanner();
    EXPECT_FALSE(isShown(view(), "Banner"));
    EXPECT_EQ(testing_support::elementOf<platform::ui::RectTransform>(view(), "btn_guide").anchoredPosition.y,
              -64);
}

TEST_F(RecruitScreensTest, TheBannerHidesAtTheEventsEndAndSixSecondsLaterAsksForTheNextEvent) {
    const json event = {{"guardian_type1", "Warden"}, {"event_end_time", now + 2}};
    RecruitDataSet::setRecruitEvent(&event);
    open();
    ASSERT_TRUE(isShown(view(), "Banner"));
    EXPECT_EQ(textOf(view(), "Banner/text_time"), "00:00:02");
    server.setReply("recruit/CheckRecruitEvent",
                    json{{"check_recruit_event_response", {{"guardian_type2", "Nova"}, {"event_end_time", now + 3600}}}});
    // At 3.5 s the end at 2 s is past, but the six seconds of waiting are not over, so the banner
    // is gone and no request has been sent.
    wait(3.5);
    EXPECT_FALSE(isShown(view(), "Banner")) << "hidden at the tick after the end";
    EXPECT_TRUE(server.receivedFor("recruit/CheckRecruitEvent").empty());
    // Now 8.5 s in all, past the end at 2 s plus six.
    wait(5.0);
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("recruit/CheckRecruitEvent").size(), 1u);
    ASSERT_TRUE(isShown(view(), "Banner"));
    EXPECT_EQ(textOf(view(), "Banner/text_names"), "Nova");
    // The new event fills place 2 alone, so the figure of the ended one must be gone from place 1.
    EXPECT_FALSE(isShown(view(), "Banner/guardian1"));
}

TEST_F(RecruitScreensTest, TheAdButtonCountsDimsAtZeroAndRefillsWithoutARequest) {
    json state = recruitOf("Xeno", true, 2, "Vale", true, 3);
    state["adv_remain_count"] = 0;
    state["adv_refresh_at"] = now + 2;
    hold(state);
    EXPECT_TRUE(isShown(view(), "btn_ad/dim"));
    EXPECT_EQ(textOf(view(), "btn_ad/Text"), "00:00:02");
    // Ads count as removed for both presses of this test. The later one sends its claim under the
    // same setting, so it is the count of 0 that stops this one.
    AdsPlugIn::isAdvRemoved = [] { return true; };
    ASSERT_TRUE(press(view(), "btn_ad"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("recruit/RecruitRewardAd").empty()) << "a tap only plays the sound";
    // Leaving the tab stops the other countdowns; the refill still comes.
    ui()->offTimer();
    EXPECT_TRUE(ui()->advTimer.is_tick);
    wait(3.0);
    EXPECT_FALSE(isShown(view(), "btn_ad/dim"));
    EXPECT_EQ(textOf(view(), "btn_ad/Text"), "RECRUIT_MAKING_FREE_GACHA 3 3");
    // The refill takes the count from 0 to 3 on the client's side, without asking the server.
    EXPECT_EQ(RecruitDataSet::recruit->adv_remain_count, 3);
    EXPECT_TRUE(server.receivedFor("recruit/RecruitRewardAd").empty());

    // A watched ad claims its reward: one more free refresh, one ad less.
    RecruitDataSet::setRecruit(&login["recruit"]);
    UIManager::load(Type::recruit);
    EXPECT_EQ(textOf(view(), "btn_ad/Text"), "RECRUIT_MAKING_FREE_GACHA 2 3");
    ASSERT_TRUE(press(view(), "btn_ad"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(server.receivedFor("recruit/RecruitRewardAd").size(), 1u);
    EXPECT_EQ(textOf(view(), "btn_ad/Text"), "RECRUIT_MAKING_FREE_GACHA 1 3");
    EXPECT_EQ(textOf(view(), "Ticket/text_amount"), "3/5");
}

TEST_F(RecruitScreensTest, TheGradePickerStoresTheChosenGradeAndTurnsTheAutoRefreshOn) {
    open();
    ASSERT_TRUE(isShown(view(), "btn_auto_off"));
    ASSERT_TRUE(press(view(), "btn_auto_off"));
    ASSERT_TRUE(screenShown(Type::auto_recruit_grade));
    // The pointer is used again after the popup was closed and reopened, so it relies on the view
    // being kept between openings.
    auto* picker = screenView(Type::auto_recruit_grade);
    auto toggleOn = [&](int grade) {
        return testing_support::elementOf<platform::ui::Toggle>(
                   picker, "Popup/Toggles/toggle_" + std::to_string(grade))
            .isOn();
    };
    EXPECT_TRUE(toggleOn(4)) << "the default grade";
    ASSERT_TRUE(testing_support::clickToggle(picker, "Popup/Toggles/toggle_3"));
    ASSERT_TRUE(press(picker, "Popup/btn_confirm"));
    EXPECT_FALSE(screenShown(Type::auto_recruit_grade));
    // The default passed to GetInt differs from the expected value here and in the checks below,
    // so a key that was not stored fails the check.
    EXPECT_EQ(DataManager::GetInt(RecruitDataSet::AUTO_RECRUIT_GRADE, 0), 3);
    EXPECT_EQ(DataManager::GetInt(RecruitDataSet::AUTO_RECRUIT, 0), 1);
    EXPECT_TRUE(isShown(view(), "btn_auto_on")) << "rebuilt on change_auto_recruit";
    // Turning it off needs no picker: the press stores 0 at once.
    ASSERT_TRUE(press(view(), "btn_auto_on"));
    EXPECT_EQ(DataManager::GetInt(RecruitDataSet::AUTO_RECRUIT, 1), 0);
    EXPECT_TRUE(isShown(view(), "btn_auto_off"));

    // A stored grade outside 3 to 5 turns no toggle on; confirming stores it again unchanged.
    DataManager::SetInt(RecruitDataSet::AUTO_RECRUIT_GRADE, 7);
    ASSERT_TRUE(press(view(), "btn_auto_off"));
    EXPECT_TRUE(toggleOn(3)) << "the last opening's state stays";
    EXPECT_FALSE(toggleOn(4));
    EXPECT_EQ(testing_support::screenAs<AutoRecruitFilterUI>(Type::auto_recruit_grade)->autoRecruitGrade, 7);
    // The popup keeps the stored 7 as its grade, so confirming without touching a toggle writes 7
    // back and not the 3 whose toggle still looks on.
    ASSERT_TRUE(press(picker, "Popup/btn_confirm"));
    EXPECT_EQ(DataManager::GetInt(RecruitDataSet::AUTO_RECRUIT_GRADE, 0), 7);
    // Cancel closes without storing.
    ASSERT_TRUE(press(view(), "btn_auto_on"));
    // The auto refresh was turned off just before; cancel must leave that 0 in place, where
    // confirm would have stored 1.
    ASSERT_TRUE(press(view(), "btn_auto_off"));
    ASSERT_TRUE(press(picker, "Popup/btn_cancel"));
    EXPECT_EQ(DataManager::GetInt(RecruitDataSet::AUTO_RECRUIT, 1), 0);
}

// A mailed ticket and what its popup must show. soulStones is null for a new guardian, which has
// the new mark instead.
struct RecruitTicketCase {
    const char* kind;
    int ticketType;
    const char* guardian;
    bool isNew;
    const char* grade;  // shown grade icon
    const char* soulStones;
};

TEST_F(RecruitScreensTest, AMailedTicketShowsItsPictureTheGuardianAndANewMarkOrItsSoulStones) {
    const RecruitTicketCase cases[] = {
        {"four_star_recruit", 4, "Nova", true, "4", nullptr},
        {"four_five_star_recruit", 45, "Xeno", true, "5", nullptr},
        {"five_star_recruit", 5, "Warden", false, "5", "RECRUITING_DUPLICATED_DESCRIPTION 30"},
        {"pickable_group_ticket", 555, "Fatality", false, "4", "RECRUITING_DUPLICATED_DESCRIPTION 20"},
    };
    // Gold is no recruit ticket and gives 0, while the ticket kinds in the table give the numbers
    // listed with them.
    EXPECT_EQ(GuardianTicketUI::ticketTypeOf(RewardType::gold), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(GuardianTicketUI::ticketTypeOf(*Reward::typeOf(c.kind)), c.ticketType);
        // Known before the claim, owned when it is a duplicate.
        GuardianDataSet::setGuardianList(
            json::array({{{"guardian_type", c.guardian}, {"is_has_ally", !c.isNew}, {"level", 1}, {"awaken", 0}}}), false);
        const json reward = {{"reward_type", c.kind}, {"count", 1}, {"piece_id", 0}, {"guardian_type", c.guardian}};
        // The claim's result lists the guardian as owned in both situations, so whether it is new
        // must come from what was known before the claim: is_has_ally in the list set above.
        const json result = {{"guardian_list", json::array({{{"guardian_type", c.guardian}, {"is_has_ally", true}, {"level", 1}, {"awaken", 0}}})}};
        server.setReply("mail/RecvMail", {{"recv_mail_response", {{"result", "success"}, {"reward_result", result}, {"reward", reward}}}});
        MailLogic::recvMail("event", 3, "snapshot");
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::recruit_ticket));
        auto* popup = screenView(Type::recruit_ticket);
        auto* ticket = testing_support::screenAs<GuardianTicketUI>(Type::recruit_ticket);
        EXPECT_EQ(ticket->isNew, c.isNew);
        auto* anim = platform::ui::getElement<platform::Animator>(popup, "Result");
        ASSERT_TRUE(anim);
        EXPECT_EQ(anim->currentState, c.isNew ? "NewGuardianTicketAni" : "GuardianTicketAni");
        // 0 starts the animation at its beginning and 1 at its end, which is how a skip is told
        // apart from the first play.
        EXPECT_EQ(anim->startNormalizedTime, 0);
        for (const char* g : {"4", "5", "6"})
            EXPECT_EQ(isShown(popup, std::string("Result/grade/") + g), std::string(g) == c.grade) << g;
        EXPECT_EQ(textOf(popup, "Result/text_name"), c.guardian);
        // The amount depends on the grade: 30 for Warden at 5, 20 for Fatality at 4.
        if (c.soulStones) {
            EXPECT_EQ(textOf(popup, "Result/SoulStone/Text"), c.soulStones);
        }
        EXPECT_EQ(testing_support::elementOf<platform::ui::Image>(popup, "Result/ticket").sprite,
                  Reward::getSprite(*Reward::typeOf(c.kind), false, 0, ""));
        // Skip shows the end; the back key does nothing; the dim closes.
        ASSERT_TRUE(press(popup, "btn_skip"));
        EXPECT_EQ(anim->startNormalizedTime, 1);
        EXPECT_EQ(anim->currentState, c.isNew ? "NewGuardianTicketAni" : "GuardianTicketAni");
        wait(2.0);
        ASSERT_TRUE(press(popup, "btn_skip"));
        EXPECT_EQ(anim->startNormalizedTime, 1) << "after the end, the end again";
        UIManager::onPressBackButon();
        EXPECT_TRUE(screenShown(Type::recruit_ticket));
        ASSERT_TRUE(press(popup, "dim"));
        EXPECT_FALSE(screenShown(Type::recruit_ticket));
    }
}

}  // namespace
}  // namespace game
