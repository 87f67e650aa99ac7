// The quest screen on its real layout against the local server's per-run quests: tabs, red dots,
// rows, claims and the quest mark, the renewal countdown and its renewal, closing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/time/TickGenerator.h"
#include "hub/QuestDataSet.h"
#include "hub/QuestLogic.h"
#include "hub/QuestUI.h"
#include "hub/WorldMapUI.h"
#include "market/PassDataSet.h"
#include "platform/Clock.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;
using Cycle = QuestDataSet::CycleType;

constexpr double kNow = 1800000000;  // server unix seconds of the tests' fixed clock
// Parent of the quest rows. Its direct children are named "QuestSlot" plus the quest id, which
// rows() and row() below rely on.
constexpr const char* kContent = "PopUP/frame/frame_Questlist/Scroll View/Viewport/Content";

// Builds one quest as the server sends it. Count and done are set apart from each other: 1 of 1
// and not done is a quest that can be claimed, 0 of 1 and not done has its button disabled, and
// done is finished.
json screenQuest(int id, int count, int max, bool done, const char* cycle, bool event = false) {
    return {{"quest_id", id}, {"body", "q" + std::to_string(id)}, {"count", count}, {"max_count", max},
            {"is_done", done}, {"is_event", event}, {"cycle_type", cycle},
            {"reward", {{"reward_type", "cash"}, {"count", 10}, {"piece_id", 0}}}};
}

class QuestScreenTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        // The clock is fixed before the screens open, so what reads it from then on sees kNow, the
        // moment the refresh times in page() are counted from.
        platform::Clock::setFixed(kNow);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        TickGenerator::init(tickHost);
        // Counts the raises of the quest mark's event. The callback holds this fixture, so
        // TearDown removes it under the same key, owner and name; left in place it would point at
        // a destroyed object.
        Updater::addCallbackNoParam(Updater::CallbackKey::quest_aval, this, "mark", [this] { ++markRaises; });
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"cash", 3000}});
        // The first entry spells out std::pair because the element type of the list is deduced
        // from it; the plain braces after it could not be deduced on their own.
        for (auto [key, text] : {std::pair{"CLEARED_QUEST", "Cleared {0}"}, {"NETX_QUEST_REFRESH_IN", "Next {0}"},
                                 {"QUEST_REMAIN_COUNT", "{0} to go"}, {"QUEST_COMPLETE", "Complete!"},
                                 {"RECEIVE_REWARD", "Claim"}, {"COMPLETE", "Done"}, {"DAILY", "Daily"},
                                 {"QUEST_DESCRIPTION", "Tip"}})
            Locale::codeDict[key] = text;
        ASSERT_TRUE(settle());
    }
    void TearDown() override {
        Updater::removeCallbackNoParam(Updater::CallbackKey::quest_aval, this, "mark");
        // The fixed clock is global state and would otherwise carry over into the next test.
        platform::Clock::reset();
    }

    static platform::GameObject* view() { return testing_support::screenView(Type::quest); }
    static QuestUI* ui() { return testing_support::screenAs<QuestUI>(Type::quest); }
    static std::string tab(int n) { return "PopUP/frame/Tab/Tab_Menu/" + std::to_string(n); }
    // Loads the screen from the page request's continuation, when the quests of the reply are
    // already stored. Each call therefore sends one quest page request, which the tests that count
    // requests depend on.
    void open() {
        QuestLogic::questPage([] { UIManager::load(Type::quest); });
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::screenShown(Type::quest));
    }
    // The page the server answers, with refresh times relative to the fixed clock (none: left out).
    void page(json quests, std::optional<int> daily, std::optional<int> weekly = std::nullopt) {
        json body = {{"quest_list", std::move(quests)}};
        // The argument is in seconds from kNow: 3 gives 1800000003 and -10 a time already passed.
        // Without a value the key is left out altogether, which is a different case from a time of
        // zero.
        if (daily) body["quest_daily_refresh_time"] = static_cast<int64_t>(kNow) + *daily;
        if (weekly) body["quest_weekly_refresh_time"] = static_cast<int64_t>(kNow) + *weekly;
        // Installs the answer without sending a request, so it has to be called before the open()
        // or the renewal that should receive it.
        server.setReply("quest/QuestPage", json{{"quest_page_response", body}});
    }
    // The shown rows in content order, each as its quest id and the button shown: G claim, D disabled,
    // F finished.
    static Names rows() {
        Names out;
        auto content = platform::ui::findElement(view(), kContent);
        if (!content) return out;
        for (auto& row : content->children()) {
            // Rows made for other tabs stay in the content as inactive objects, so they are
            // skipped here.
            if (!row->activeSelf()) continue;
            // Cuts the "QuestSlot" prefix, so "QuestSlot102" with its claim button shown becomes
            // "102 G". Two buttons shown at once would both be added, as in "102 G D", and fail
            // the comparison.
            std::string s = row->name().substr(std::string("QuestSlot").size());
            if (isShown(row, "btn_GetReward")) s += " G";
            if (isShown(row, "btn_Disabled")) s += " D";
            if (isShown(row, "btn_Finished")) s += " F";
            out.push_back(s);
        }
        return out;
    }
    static std::string row(int id, const std::string& path) {
        return std::string(kContent) + "/QuestSlot" + std::to_string(id) + "/" + path;
    }
    // The world map's quest mark (the map itself is not open).
    static bool questMark(WorldMapUI* map) {
        auto mark = platform::ui::findElement(map->gameObject(), "Grid/Quest/icon/icon_new");
        // Reads the mark's own switch, which can be on while a parent is inactive; the closed map
        // above it does not matter.
        return mark && mark->activeSelf();
    }
    // Tabs 0 to 3 are event, daily, weekly and monthly, and the results here and in dots() follow
    // that order.
    static std::vector<bool> tabsShown() {
        std::vector<bool> out;
        for (int n = 0; n < 4; ++n) out.push_back(isShown(view(), tab(n)));
        return out;
    }
    static std::vector<bool> dots() {
        std::vector<bool> out;
        for (int n = 0; n < 4; ++n) out.push_back(isShown(view(), tab(n) + "/icon_new"));
        return out;
    }
    // Frames with the clock moving along, until pred holds.
    bool runClock(const std::function<bool()>& pred, double seconds) {
        return testing_support::runUntil(
            [&] {
                // The clock is fixed and does not move by itself, so each check of the condition
                // pushes it on by a sixtieth of a second. Without this a countdown would stand
                // still.
                platform::Clock::advance(1.0 / 60);
                return pred();
            },
            seconds);
    }

    platform::RoutineHost tickHost;  // the one-second tick never ends: kept apart from settle
    // Raises of the quest mark's event since the set-up, counted whether or not the mark changed.
    int markRaises = 0;
};

TEST_F(QuestScreenTest, ItOpensOnTheDailyTabWithItsTabsDotsRowsAndTexts) {
    open();
    EXPECT_EQ(tabsShown(), (std::vector<bool>{true, true, true, true}));
    // Event 401, daily 102 and weekly 202 have reached their goals; monthly 301 has not.
    EXPECT_EQ(dots(), (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(ui()->curCycleType, Cycle::daily);
    EXPECT_FALSE(ui()->isEvent);
    EXPECT_EQ(rows(), (Names{"102 G", "103 D", "101 F"})) << "done last";
    EXPECT_EQ(textOf(view(), row(102, "text_Amount")), "Complete!");
    EXPECT_EQ(textOf(view(), row(103, "text_Amount")), "2 to go");
    EXPECT_EQ(textOf(view(), row(103, "text_name")), "Recruit 3 times");
    // The button labels come from two locale keys: a claimable row reads the COMPLETE text
    // ("Done"), a disabled one the RECEIVE_REWARD text ("Claim").
    EXPECT_EQ(textOf(view(), row(102, "btn_GetReward/Text")), "Done");
    EXPECT_EQ(textOf(view(), row(103, "btn_Disabled/Text")), "Claim");
    EXPECT_FALSE(isShown(view(), row(102, "Event")));
    EXPECT_FALSE(isShown(view(), row(102, "text_Amount/pass_Point_Num")));
    // Counts the quests of the tab in view: of 101, 102 and 103, just 101 is done. 102 has reached
    // its goal but is not claimed, so it does not count yet.
    EXPECT_EQ(textOf(view(), "PopUP/frame/Text_Quest"), "Cleared 1/3");
    EXPECT_EQ(textOf(view(), "PopUP/frame/Text_Tip"), "Tip");
    EXPECT_EQ(textOf(view(), tab(1) + "/Label"), "Daily");
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Diamond/Text"), "3,000");
    // The player record of the set-up has no gold, which reads as 0.
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Gold/Text"), "0");
    auto* label = platform::ui::getText(view(), tab(1) + "/Label");
    ASSERT_TRUE(label);
    // This is the label colour of the tab in view. The next test finds the same label in a darker
    // colour once another tab is selected.
    EXPECT_EQ(label->color, (platform::ui::Color{195 / 255.0f, 157 / 255.0f, 132 / 255.0f, 1}));
}

TEST_F(QuestScreenTest, TabsShowTheirQuestsAndTheTabInViewRebuildsOnlyAfterABuild) {
    open();
    ASSERT_TRUE(clickToggle(view(), tab(2)));
    EXPECT_EQ(ui()->curCycleType, Cycle::weekly);
    EXPECT_EQ(rows(), (Names{"201 D", "202 G"}));
    EXPECT_EQ(textOf(view(), "PopUP/frame/Text_Quest"), "Cleared 0/2");
    EXPECT_EQ(testing_support::elementOf<platform::ui::Text>(view(), tab(1) + "/Label").color,
              (platform::ui::Color{83 / 255.0f, 60 / 255.0f, 45 / 255.0f, 1}));

    ASSERT_TRUE(clickToggle(view(), tab(0)));
    EXPECT_TRUE(ui()->isEvent);
    // The event tab has no cycle of its own. Selecting it sets the cycle back to daily, here from
    // weekly, so the flag isEvent and not the cycle tells the event tab from the daily one.
    EXPECT_EQ(ui()->curCycleType, Cycle::daily);
    EXPECT_EQ(rows(), (Names{"401 G", "402 D"})) << "an event quest of any cycle";
    EXPECT_TRUE(isShown(view(), row(401, "Event")));
    ASSERT_TRUE(clickToggle(view(), tab(3)));
    EXPECT_EQ(rows(), (Names{"301 D"}));

    // The tab in view selected again rebuilds nothing, even on new quests.
    QuestDataSet::setQuestList(QuestDataSet::QuestList{});
    // Calls the handler directly with the quest map just emptied. A rebuild would leave no rows,
    // so the remaining row shows that the handler returned early.
    ui()->onTab3ValueChanged(true);
    EXPECT_EQ(rows(), (Names{"301 D"}));

    // Reopened: the daily tab first, rebuilt; the rows are the ones made before.
    auto* row102 = ui()->curSlotDict.at(102);
    UIManager::unload(Type::quest);
    open();
    EXPECT_EQ(rows(), (Names{"102 G", "103 D", "101 F"}));
    // The same row object as before the close: reopening shows the existing row for a quest id
    // instead of making another.
    EXPECT_EQ(ui()->curSlotDict.at(102), row102);
    // One row for each of the sample's eight quests, since all four tabs were visited: three
    // daily, two weekly, one monthly and two event quests.
    EXPECT_EQ(ui()->curSlotDict.size(), 8u);
    // Daily already on: the handler runs anyway.
    UIManager::unload(Type::quest);
    page(json::array({screenQuest(9, 0, 1, false, "daily")}), std::nullopt);
    open();
    EXPECT_EQ(rows(), (Names{"9 D"}));
}

TEST_F(QuestScreenTest, AClaimUpdatesTheRowTheDotsTheDiamondsAndTheQuestMarkOverEveryQuest) {
    open();
    // The world map is made, so that its quest mark follows.
    auto* map = dynamic_cast<WorldMapUI*>(UIManager::getUI(Type::worldmap));
    ASSERT_TRUE(map);
    ASSERT_TRUE(press(view(), row(102, "btn_GetReward")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("quest/QuestReceive"), (server::Fields{{"quest_id", "102"}}));
    // The claimed quest joins the done group. Within that group the order of the reply holds, so
    // 101 stays ahead of 102.
    EXPECT_EQ(rows(), (Names{"103 D", "101 F", "102 F"}));
    EXPECT_EQ(textOf(view(), "PopUP/frame/ResourceBar/Diamond/Text"), "3,100");
    EXPECT_EQ(dots(), (std::vector<bool>{true, false, true, false}));
    // The daily tab shows nothing to claim; weekly 202 and event 401 still wait.
    EXPECT_TRUE(QuestMarks::questAval);
    // One raise for this claim, although the mark was on before and stays on. The three claims of
    // this test give the 3 expected further down.
    EXPECT_EQ(markRaises, 1);
    EXPECT_TRUE(questMark(map));

    ASSERT_TRUE(clickToggle(view(), tab(2)));
    ASSERT_TRUE(press(view(), row(202, "btn_GetReward")));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(QuestMarks::questAval) << "event 401";
    ASSERT_TRUE(clickToggle(view(), tab(0)));
    ASSERT_TRUE(press(view(), row(401, "btn_GetReward")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(rows(), (Names{"402 D", "401 F"}));
    // Only done quests have reached their goals now, weekly 202 among them: no mark.
    EXPECT_FALSE(QuestMarks::questAval);
    EXPECT_EQ(markRaises, 3);
    EXPECT_FALSE(questMark(map));
    EXPECT_EQ(dots(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(QuestScreenTest, TheSampleDailyGuideQuestIsReachedByClaimingItsDailyQuest) {
    const auto story = server::readFile(server.server().dataDir() + "/model/tables/story.json");
    ASSERT_TRUE(story);
    ASSERT_TRUE(StoryDataSet::initModel(json::parse(*story)));
    StoryDataSet::setGuideQuestInfo(7);
    ASSERT_TRUE(StoryDataSet::curGuideQuest);
    // Read before the quest page has been asked for, so the count of 1 after the claim comes from
    // quest 102 being done.
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 0);
    open();
    ASSERT_TRUE(press(view(), row(102, "btn_GetReward")));
    ASSERT_TRUE(settle());
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 1);
    EXPECT_TRUE(StoryDataSet::isGuideQuestRecvAval());
}

TEST_F(QuestScreenTest, TheCountdownRunsToTheRenewalWhichRebuildsTheTabInView) {
    // The weekly time is 90061 seconds ahead, which is 1 day, 1 hour, 1 minute and 1 second, so it
    // cannot be mistaken for the daily three seconds in the countdown text.
    page(json::array({screenQuest(1, 0, 1, false, "daily"), screenQuest(2, 0, 1, false, "weekly", true)}), 3,
         90061);
    open();
    EXPECT_EQ(textOf(view(), "PopUP/frame/frame_Time/text_time"), "Next 00. 00:00:03");
    EXPECT_TRUE(ui()->chargeTimer.is_tick);
    ASSERT_TRUE(clickToggle(view(), tab(0)));
    EXPECT_EQ(rows(), (Names{"2 D"}));
    // The event quest in view is a weekly one, yet the event tab counts down to the daily renewal.
    EXPECT_EQ(textOf(view(), "PopUP/frame/frame_Time/text_time"), "Next 00. 00:00:03") << "the daily time";

    // The renewal: the page asked again, the event rows rebuilt.
    page(json::array({screenQuest(1, 0, 1, false, "daily"), screenQuest(2, 1, 1, false, "weekly", true),
                      screenQuest(3, 0, 1, false, "monthly", true)}),
         86400);
    // The first request came from open(), so the second is the renewal's own. The new page was
    // installed before this wait because the reply is fetched as soon as the countdown ends; six
    // seconds leave room for the three it runs.
    ASSERT_TRUE(runClock([this] { return server.receivedFor("quest/QuestPage").size() == 2; }, 6));
    // The wait above ends when the request has reached the server; the reply still has to arrive
    // and rebuild the rows.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(ui()->isEvent);
    EXPECT_EQ(rows(), (Names{"2 G", "3 D"}));
    EXPECT_TRUE(ui()->chargeTimer.is_tick) << "toward the next renewal";
    // A day ahead of the fixed start, less the seconds that ran.
    EXPECT_THAT(textOf(view(), "PopUP/frame/frame_Time/text_time"), testing::StartsWith("Next 00. 23:59:5"));
}

// With the sample's quest season, a row whose quest is one of its missions shows the mission's score.
TEST_F(QuestScreenTest, QuestSeasonMissionsShowTheirPassPoints) {
    const auto pass = server::readFile(server.server().dataDir() + "/model/tables/pass.json");
    ASSERT_TRUE(pass);
    ASSERT_TRUE(PassDataSet::initModel(json::parse(*pass)));
    const json seasons = json::array({{{"pass_season_id", 1}}});
    PassDataSet::SetPlayerPassSeason(&seasons);
    open();
    // The order is the same as without a season. Quest 101 is a mission too, but being done keeps
    // it last whatever its score.
    EXPECT_EQ(rows(), (Names{"102 G", "103 D", "101 F"}));
    const std::string badge = "text_Amount/pass_Point_Num";
    EXPECT_TRUE(isShown(view(), row(102, badge)));
    EXPECT_EQ(textOf(view(), row(102, badge + "/Text")), "10");
    EXPECT_TRUE(isShown(view(), row(101, badge)));
    EXPECT_EQ(textOf(view(), row(101, badge + "/Text")), "30");
    EXPECT_FALSE(isShown(view(), row(103, badge))) << "no mission row";
}

TEST_F(QuestScreenTest, APassedOrMissingRenewalTimeReadsZeroAndStartsNoCountdown) {
    // Weekly has a time in the past; monthly has none at all.
    page(json::array({screenQuest(1, 0, 1, false, "daily"), screenQuest(2, 0, 1, false, "weekly"),
                      screenQuest(3, 0, 1, false, "monthly")}),
         std::nullopt, -10);
    open();
    // The text for no countdown has no leading day part, unlike "Next 00. 00:00:03" of a running
    // one.
    EXPECT_EQ(textOf(view(), "PopUP/frame/frame_Time/text_time"), "Next 00:00:00");
    EXPECT_FALSE(ui()->chargeTimer.is_tick);
    ASSERT_TRUE(clickToggle(view(), tab(2)));
    EXPECT_EQ(textOf(view(), "PopUP/frame/frame_Time/text_time"), "Next 00:00:00");
    ASSERT_TRUE(clickToggle(view(), tab(3)));
    EXPECT_EQ(textOf(view(), "PopUP/frame/frame_Time/text_time"), "Next 00:00:00");
    // Reopened while monthly was in view: the countdown goes toward no time.
    UIManager::unload(Type::quest);
    open();
    EXPECT_FALSE(ui()->chargeTimer.is_tick);
    // A condition that never holds makes this run for its full two seconds, which gives a
    // countdown started by mistake time to send a request.
    testing_support::runUntil([] { return false; }, 2);
    // Both requests belong to the two open() calls; a third would be a renewal.
    EXPECT_EQ(server.receivedFor("quest/QuestPage").size(), 2u) << "no renewal request";
}

TEST_F(QuestScreenTest, EmptyListsHideTheirTabsAndTheDailyListMayBeEmpty) {
    // Quest 5 stands at 1 of 1 and is not done, so its tab also gets a red dot. The event, daily
    // and monthly lists stay empty.
    page(json::array({screenQuest(5, 1, 1, false, "weekly")}), 100);
    open();
    EXPECT_EQ(tabsShown(), (std::vector<bool>{false, false, true, false}));
    EXPECT_TRUE(rows().empty()) << "the daily tab is shown first, empty";
    EXPECT_EQ(textOf(view(), "PopUP/frame/Text_Quest"), "Cleared 0/0");
    EXPECT_EQ(dots(), (std::vector<bool>{false, false, true, false}));
}

TEST_F(QuestScreenTest, TheCloseButtonAndTheBackKeyCloseTheScreenAndStopTheCountdown) {
    // A renewal 100 seconds ahead keeps the countdown running while the screen is closed, so the
    // stop must come from closing and not from reaching the end.
    page(json::array({screenQuest(1, 0, 1, false, "daily")}), 100);
    open();
    ASSERT_TRUE(ui()->chargeTimer.is_tick);
    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    EXPECT_FALSE(testing_support::screenShown(Type::quest));
    EXPECT_FALSE(ui()->chargeTimer.is_tick);
    // Opened a second time because the back key takes another way to the close than the button
    // does, and both have to stop the countdown.
    open();
    UIManager::onPressBackButon();
    EXPECT_FALSE(testing_support::screenShown(Type::quest));
    EXPECT_FALSE(ui()->chargeTimer.is_tick);
}

}  // namespace
}  // namespace game
