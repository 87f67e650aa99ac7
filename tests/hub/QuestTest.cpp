// Quests: the quest map and its orders, the cleared list and refresh times, timed contents, and the
// quest requests against the local server's per-run quests, with what failures and odd replies leave.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/config/Setting.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "hub/EventRecords.h"
#include "hub/QuestDataSet.h"
#include "hub/QuestLogic.h"
#include "market/PassDataSet.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/ServerFaults.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using Ids = std::vector<int>;
using Names = std::vector<std::string>;
using Cycle = QuestDataSet::CycleType;

// Builds one quest as the server sends it; by default an open daily quest at 0 of 1. It has no
// reward key, so tests that need a reward add it.
json quest(int id, bool done = false, const char* cycle = "daily", bool event = false, int count = 0, int max = 1) {
    return {{"quest_id", id}, {"body", "q" + std::to_string(id)}, {"count", count}, {"max_count", max},
            {"is_done", done}, {"is_event", event}, {"cycle_type", cycle}};
}

// Reduces a list to its ids and keeps its order, so one comparison checks both which quests are
// there and how they are sorted.
Ids idsOf(const QuestDataSet::QuestList& list) {
    Ids out;
    for (const auto& q : list) out.push_back(q->quest_id);
    return out;
}

Ids mapIds() { return idsOf(QuestDataSet::quest_dict.inOrder()); }

// The data set takes a pointer so that an absent list (null) can be told from an empty one: the
// first keeps the quests, the second removes them.
void setList(const json& list) { QuestDataSet::setQuestList(&list); }

TEST(QuestDataSetTest, AQuestListReplacesTheMapInReplyOrderAndAnAbsentOneKeepsIt) {
    // The ids are deliberately out of numeric order, so a map that sorted by id would give 2, 5, 9
    // and fail.
    setList(json::array({quest(5), quest(2), quest(9)}));
    EXPECT_EQ(mapIds(), (Ids{5, 2, 9}));

    QuestDataSet::setQuestList(nullptr);
    EXPECT_EQ(mapIds(), (Ids{5, 2, 9})) << "absent: kept";
    setList(json("quests"));
    EXPECT_EQ(mapIds(), (Ids{5, 2, 9})) << "no array: kept";

    // A repeated id replaces the earlier record in its place; a bad element is left out.
    json second = quest(5, true);
    second["body"] = "again";
    json badCount = quest(7);
    badCount["count"] = "many";
    // Step by step: 5 and 3 are added, the second 5 overwrites the first in its place, 42 is no
    // object, 7 has a text as its count, and 1 is added. That leaves 5, 3, 1. One bad element
    // costs itself and not the rest of the list.
    setList(json::array({quest(5), quest(3), second, 42, badCount, quest(1)}));
    EXPECT_EQ(mapIds(), (Ids{5, 3, 1}));
    ASSERT_TRUE(QuestDataSet::getQuest(5));
    EXPECT_EQ(QuestDataSet::getQuest(5)->body, "again");
    EXPECT_TRUE(QuestDataSet::getQuest(5)->is_done);
    EXPECT_FALSE(QuestDataSet::getQuest(7));

    setList(json::array());
    EXPECT_TRUE(mapIds().empty()) << "an empty array empties the map";

    // One record set alone adds or replaces; the list form holds exactly its records.
    auto rec = std::make_shared<PlayerQuestView>();
    rec->quest_id = 8;
    QuestDataSet::setQuest(rec);
    const json obj = quest(4);
    QuestDataSet::setQuest(&obj);
    // The cast names the overload that takes JSON; the next line passes an empty record pointer to
    // the other one. Neither null adds an entry or disturbs the two records set before.
    QuestDataSet::setQuest(static_cast<const Json*>(nullptr));
    QuestDataSet::setQuest(QuestDataSet::QuestPtr());
    EXPECT_EQ(mapIds(), (Ids{8, 4}));
    // The record is fetched from the map before the map is replaced by a list that holds it. The
    // shared pointer in the list keeps it alive meanwhile.
    QuestDataSet::setQuestList(QuestDataSet::QuestList{QuestDataSet::getQuest(4)});
    EXPECT_EQ(mapIds(), (Ids{4}));
    QuestDataSet::setQuestList(QuestDataSet::QuestList{});
    EXPECT_TRUE(mapIds().empty());
}

TEST(QuestDataSetTest, ARecordReadsItsFieldsAndItsRewardWhenPresent) {
    json q = quest(12, false, "monthly", true, 3, 7);
    q["reward"] = {{"reward_type", "cash"}, {"count", 40}, {"piece_id", 0}};
    setList(json::array({q, quest(13)}));
    const auto r = QuestDataSet::getQuest(12);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->body, "q12");
    EXPECT_EQ(r->count, 3);
    EXPECT_EQ(r->max_count, 7);
    EXPECT_TRUE(r->is_event);
    EXPECT_EQ(r->cycle_type, "monthly");
    ASSERT_TRUE(r->reward);
    EXPECT_EQ(r->reward->reward_type, Reward::Type::cash);
    EXPECT_EQ(r->reward->count, 40);
    // A quest without the key leaves the pointer null, so code that uses a reward has to test for
    // it.
    EXPECT_FALSE(QuestDataSet::getQuest(13)->reward);
}

TEST(QuestDataSetTest, CycleAndEventListsPickTheirQuestsAndPutDoneOnesLast) {
    // Made before the lists are built, since it has to be listening when a message would be
    // logged.
    platform::LogCapture log;
    // Quest 2 has the cycle "Daily" with a capital letter. It appears among all quests but in no
    // cycle list, because the cycle is matched by case. Quests 3 and 6 are event quests and are
    // left out of the cycle lists whatever their cycle.
    setList(json::array({quest(1, true, "daily"), quest(2, false, "Daily"), quest(3, false, "weekly", true),
                         quest(4, false, "daily"), quest(5, false, "weekly"), quest(6, true, "daily", true),
                         quest(7, false, "monthly"), quest(8, false, "daily")}));
    struct Case {
        const char* name;
        std::function<QuestDataSet::QuestList()> list;
        Ids ids;
    };
    const Case cases[] = {
        {"every quest", [] { return QuestDataSet::getQuestList(); }, {2, 3, 4, 5, 7, 8, 1, 6}},
        {"daily: not Daily, no event quest", [] { return QuestDataSet::getQuestList(Cycle::daily); }, {4, 8, 1}},
        {"weekly: the event quest is not in it", [] { return QuestDataSet::getQuestList(Cycle::weekly); }, {5}},
        {"monthly", [] { return QuestDataSet::getQuestList(Cycle::monthly); }, {7}},
        {"event quests of any cycle", [] { return QuestDataSet::getEventQuestList(); }, {3, 6}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(c.list()), c.ids);
    }
    // Sorting happens on the returned lists. If it touched the map, done quests 1 and 6 would have
    // moved to the end here.
    EXPECT_EQ(mapIds(), (Ids{1, 2, 3, 4, 5, 6, 7, 8})) << "the lists are new; the map keeps its order";
    // Without a quest season the order has no pass rule, and nothing is missing.
    EXPECT_FALSE(QuestDataSet::passRule().hasQuestPass);
    EXPECT_FALSE(log.contains("not built yet"));
}

// With a season pass of the quest kind, its missions come first by ascending score in each group.
TEST(QuestDataSetTest, TheQuestSeasonsMissionsLeadByTheirScore) {
    // Season 1 is of the quest kind and scores missions 4, 8 and 1 with 30, 10 and 5. Season 2 is
    // an arena season whose mission 2 has score 1, the lowest of all, so using it by mistake would
    // put quest 2 first.
    ASSERT_TRUE(PassDataSet::initModel(json{
        {"pass_model_set",
         {{"pass_season_model_list",
           json::array({{{"pass_season_id", 1}, {"type", "quest"}}, {{"pass_season_id", 2}, {"type", "arena"}}})},
          {"pass_season_mission_model_list",
           json::array({{{"pass_season_id", 1}, {"mission_id", 4}, {"score", 30}},
                        {{"pass_season_id", 1}, {"mission_id", 8}, {"score", 10}},
                        {{"pass_season_id", 1}, {"mission_id", 1}, {"score", 5}},
                        {{"pass_season_id", 2}, {"mission_id", 2}, {"score", 1}}})}}}}));
    setList(json::array({quest(1, true), quest(2), quest(4), quest(8), quest(9)}));
    struct Case {
        const char* name;
        json seasons;
        Ids order;
    };
    // With the quest season the open quests come as 8 (10), 4 (30), then 2 and 9 without a score
    // in reply order. Quest 1 has the lowest score of that season but is done, so it stays last.
    // The case with both seasons has to remain the final one, because the checks after the loop
    // use the seasons it sets.
    const Case cases[] = {
        {"no season pass", json::array(), {2, 4, 8, 9, 1}},
        {"an arena season only", json::array({{{"pass_season_id", 2}}}), {2, 4, 8, 9, 1}},
        {"the quest season", json::array({{{"pass_season_id", 1}}, {{"pass_season_id", 2}}}), {8, 4, 2, 9, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PassDataSet::SetPlayerPassSeason(&c.seasons);
        EXPECT_EQ(idsOf(QuestDataSet::getQuestList()), c.order);
    }
    const auto rule = QuestDataSet::passRule();
    ASSERT_TRUE(rule.hasQuestPass);
    EXPECT_EQ(rule.missionScore(4), std::optional<int>(30));
    // The player holds season 2 as well, but a look-up covers the missions of the quest season and
    // not those of the arena one.
    EXPECT_EQ(rule.missionScore(2), std::nullopt) << "a mission of another season";
}

TEST(QuestDataSetTest, WithAQuestPassTheSeasonsMissionsComeFirstByScoreWithinEachDoneGroup) {
    setList(json::array({quest(1), quest(2), quest(3), quest(4, true), quest(5, true), quest(6)}));
    // A rule made by hand, so the order can be tested without pass tables. Quests 3 and 6 tie on
    // 10, and quests 2 and 4 have no score.
    const QuestDataSet::PassRule pass{true, [](int32_t id) -> std::optional<int> {
                                          switch (id) {
                                              case 1: return 30;
                                              case 3: return 10;
                                              case 5: return 5;
                                              case 6: return 10;
                                              default: return std::nullopt;
                                          }
                                      }};
    struct Case {
        const char* name;
        QuestDataSet::PassRule rule;
        Ids ids;
    };
    // In the first case the open quests 3 and 6 tie and keep the reply order, 1 follows with 30
    // and 2 without a score; then done quest 5 goes ahead of 4. In the last case the flag is set
    // but there is no look-up to call, so the order has to fall back to the plain one.
    const Case cases[] = {
        {"scores 10, 10 (reply order), 30, then without; done: 5 then without", pass, {3, 6, 1, 2, 5, 4}},
        {"no quest pass: done last only", {false, pass.missionScore}, {1, 2, 3, 6, 4, 5}},
        {"a pass without a mission look-up counts as none", {true, nullptr}, {1, 2, 3, 6, 4, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh list for each case, because order() sorts in place and a list sorted by the case
        // before would hide the reply order that decides ties.
        auto list = QuestDataSet::quest_dict.inOrder();
        QuestDataSet::order(list, c.rule);
        EXPECT_EQ(idsOf(list), c.ids);
    }
}

TEST(QuestDataSetTest, RefreshTimesFollowTheKeysAPageHas) {
    // The second page gives a new daily time, a weekly one that is text, and no monthly one. Just
    // the daily time changes; a bad or missing value keeps the time from the earlier page.
    QuestDataSet::setRefreshAt(json{{"quest_daily_refresh_time", 1700000000},
                                    {"quest_weekly_refresh_time", 1700500000},
                                    {"quest_monthly_refresh_time", 1701000000}});
    QuestDataSet::setRefreshAt(json{{"quest_daily_refresh_time", 1700086400},
                                    {"quest_weekly_refresh_time", "soon"},
                                    {"quest_list", json::array()}});
    const std::map<Cycle, int64_t> expected = {
        {Cycle::daily, 1700086400}, {Cycle::weekly, 1700500000}, {Cycle::monthly, 1701000000}};
    EXPECT_EQ(QuestDataSet::refresh_at, expected);
    // Emptied as a whole: after the reset a cycle has no entry, which differs from an entry of 0.
    QuestDataSet::reset();
    EXPECT_TRUE(QuestDataSet::refresh_at.empty());
}

TEST(QuestDataSetTest, AQuestCountsAsClearedWhenDoneInTheMapOrElseWhenTheLoginListedIt) {
    const json cleared = json::array({3, 4, "x", 6});
    QuestDataSet::setClearedQuestList(&cleared);
    // The text "x" is dropped and the ids around it are kept.
    EXPECT_EQ(QuestDataSet::login_cleared_quest_list, (std::vector<int32_t>{3, 4, 6}));
    QuestDataSet::setClearedQuestList(nullptr);
    const json notList = json::object();
    QuestDataSet::setClearedQuestList(&notList);
    EXPECT_EQ(QuestDataSet::login_cleared_quest_list, (std::vector<int32_t>{3, 4, 6})) << "kept";

    // Quest 3 is the case that matters: the login listed it as cleared, but the map has it as
    // open, and the map wins. The login's list decides for quests the map does not hold: 4 is
    // listed and counts as cleared, 5 is not.
    setList(json::array({quest(1, true), quest(2, false), quest(3, false)}));
    struct Case {
        int id;
        bool cleared;
    };
    for (auto c : {Case{1, true}, Case{2, false}, Case{3, false}, Case{4, true}, Case{5, false}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(QuestDataSet::isQuestCleared(c.id), c.cleared);
    }
}

TEST(PlayerEventContentTest, ViewableFromTheStartToTheWholeSecondUntilTheEnd) {
    constexpr double kNow = 1700000000;
    platform::Clock::setFixed(kNow);
    // Ties the server time to the fixed clock at kNow. Moving the clock later moves the server
    // time by the same amount, and that is what the cases below rely on.
    TimeControl::setServerTime(static_cast<int64_t>(kNow));
    PlayerEventContent c;
    // The content opens 100 seconds after kNow and ends 200 seconds after it.
    c.start_at = 1700000100;
    c.end_at = 1700000200;
    struct Case {
        double at;
        bool open;
    };
    // The time is compared in whole seconds after rounding to the nearest: 99.4 becomes 99 and is
    // still closed, 99.6 becomes 100 and is open. At the other end 199.4 becomes 199 and is open,
    // 199.6 becomes 200 and is closed, so the start belongs to the span and the end does not.
    const Case cases[] = {{kNow, false},       {kNow + 99.4, false}, {kNow + 99.6, true}, {kNow + 100, true},
                          {kNow + 199.4, true}, {kNow + 199.6, false}, {kNow + 200, false}, {kNow + 500, false}};
    for (auto k : cases) {
        SCOPED_TRACE(k.at - kNow);
        platform::Clock::setFixed(k.at);
        EXPECT_EQ(c.CanView(), k.open);
        EXPECT_EQ(c.IsActive(), k.open);
    }
}

// The requests against the local server, whose per-run quests start from data/quest/Quests.sample.json
// and whose event pages start from data/quest/EventPopupPage.json.
class QuestLogicTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Alerts (transport and server errors) and toasts (refusals) of the central handling.
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        // Counts the raises of the cash event. The callback holds this fixture, so TearDown
        // removes it under the same key, owner and name.
        Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_cash, this, "cash", [this] { ++cashRaised; });
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"cash", 3000}});
        Locale::codeDict["OBTAINED_BY_POST"] = "Got {0}";
        Locale::codeDict["ITEM_DIAMOND"] = "Diamond x{0}";
        ASSERT_TRUE(settle());
    }
    void TearDown() override { Updater::removeCallbackNoParam(Updater::CallbackKey::resource_change_cash, this, "cash"); }

    // False also when the overlay has not been made yet. It asks for the state in the hierarchy,
    // so an overlay under an inactive parent counts as hidden.
    static bool overlayShown() {
        return UIManager::commLoading() && UIManager::commLoading()->gameObject()->activeInHierarchy();
    }
    // Quest ids with a trailing "*" for done ones, in map order.
    static Names quests() {
        Names out;
        for (const auto& q : QuestDataSet::quest_dict.inOrder())
            out.push_back(std::to_string(q->quest_id) + (q->is_done ? "*" : ""));
        return out;
    }
    // Per page: its id, then its quests as id:state.
    static Names pages() {
        Names out;
        // A page without a quest list gives its bare id, such as "3". In "2 3:1 2:2 4:3 1:4" page
        // 2 holds four quests with their states. As the claims below show, state 1 can be claimed,
        // 2 is not completed, 3 is locked, and a claimed quest turns to 4.
        for (const auto& p : QuestDataSet::event_page_view_list) {
            std::string s = std::to_string(p->id);
            if (p->event_quest_view_list)
                for (const auto& q : *p->event_quest_view_list)
                    s += " " + std::to_string(q->quest_id) + ":" + std::to_string(q->state);
            out.push_back(s);
        }
        return out;
    }
    // Sends both page requests together and reports whether both brought something. The wait comes
    // first in the condition because the lists are filled by the replies.
    bool loadBoth() {
        QuestLogic::questPage(nullptr);
        QuestLogic::eventPopupPage(nullptr);
        return settle() && !QuestDataSet::quest_dict.inOrder().empty() && !QuestDataSet::event_page_view_list.empty();
    }

    int cashRaised = 0;
};

// The quests of the local server in the order of its page; 101 is the one already done at the
// start.
const Names kSampleQuests = {"101*", "102", "103", "201", "202", "301", "401", "402"};
// The sample's pages, then the limited dungeon's point shop page.
const Names kSamplePages = {"2 3:1 2:2 4:3 1:4", "3", "7", "9"};

TEST_F(QuestLogicTest, TheQuestPageFillsTheQuestsAndTheRefreshTimesThenItsContinuationRuns) {
    int ran = 0;
    // The continuation checks the stored quests itself, since a check after the wait could not
    // tell whether they were there in time.
    QuestLogic::questPage([&] {
        ++ran;
        EXPECT_EQ(quests(), kSampleQuests) << "stored before the continuation";
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(server.receivedFor("quest/QuestPage").size(), 1u);
    EXPECT_TRUE(server.lastFields("quest/QuestPage").empty());
    EXPECT_EQ(QuestDataSet::refresh_at.size(), 3u);
    EXPECT_EQ(idsOf(QuestDataSet::getQuestList(Cycle::daily)), (Ids{102, 103, 101}));
    EXPECT_EQ(idsOf(QuestDataSet::getEventQuestList()), (Ids{401, 402}));
    EXPECT_FALSE(overlayShown());
    EXPECT_TRUE(alerts.empty());

    // A later page without a monthly time keeps the earlier one; one without "quest_list" keeps the quests.
    server.setReply("quest/QuestPage", json{{"quest_page_response",
                                             {{"quest_daily_refresh_time", 1767139200},
                                              {"quest_weekly_refresh_time", 1767571200},
                                              {"quest_monthly_refresh_time", 1767225600}}}});
    // This reply has no quest list; it puts known values in place of all three times, so that the
    // monthly time missing from the next reply has something definite to keep.
    QuestLogic::questPage([&] { ++ran; });
    ASSERT_TRUE(settle());
    server.setReply("quest/QuestPage", json{{"quest_page_response",
                                             {{"quest_daily_refresh_time", 1767225600},
                                              {"quest_weekly_refresh_time", 1767571200},
                                              {"quest_list", json::array({quest(7)})}}}});
    QuestLogic::questPage([&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 3);
    // Daily is the later reply's, one day (86400 seconds) after the earlier one; weekly is equal
    // in both; monthly is still the earlier reply's because the later one had none.
    const std::map<Cycle, int64_t> refresh = {
        {Cycle::daily, 1767225600}, {Cycle::weekly, 1767571200}, {Cycle::monthly, 1767225600}};
    EXPECT_EQ(QuestDataSet::refresh_at, refresh);
    EXPECT_EQ(quests(), (Names{"7"}));
}

TEST_F(QuestLogicTest, AClaimSendsTheQuestIdAndAppliesTheRewardTheToastsAndTheNewQuests) {
    ASSERT_TRUE(loadBoth());
    int ran = 0;
    QuestLogic::questReceive(102, [&] {
        ++ran;
        EXPECT_EQ(cashRaised, 1) << "raised before the continuation";
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("quest/QuestReceive"), (server::Fields{{"quest_id", "102"}}));
    EXPECT_EQ(ran, 1);
    // The 3000 of the set-up plus the reward of 100.
    EXPECT_EQ(PlayerDataSet::player->cash, 3100);
    EXPECT_EQ(quests(), (Names{"101*", "102*", "103", "201", "202", "301", "401", "402"}));
    // The toast may come up some frames after the reply is handled, so the test waits for it
    // instead of reading the toasts at once.
    EXPECT_TRUE(testing_support::runUntil([] { return !toasts().empty(); }, 2.0));
    // Two templates nested: the reward text "Diamond x100" is put into "Got {0}".
    EXPECT_EQ(toasts(), (Names{"Got Diamond x100"}));

    // Received already, not complete, unknown: refused; nothing runs and nothing changes.
    for (int id : {102, 103, 999}) {
        SCOPED_TRACE(id);
        QuestLogic::questReceive(id, [&] { ++ran; });
        ASSERT_TRUE(settle());
    }
    EXPECT_EQ(ran, 1);
    EXPECT_EQ(cashRaised, 1);
    EXPECT_EQ(PlayerDataSet::player->cash, 3100);
    EXPECT_EQ(quests(), (Names{"101*", "102*", "103", "201", "202", "301", "401", "402"}));
    EXPECT_EQ(alerts, (Names{"SERVER_already_received", "SERVER_not_completed_quest", "SERVER_not_found_quest"}));
}

TEST_F(QuestLogicTest, AnEventQuestClaimTakesThePagesOfTheReplyAndLogsThemAtDebugLevelOnly) {
    ASSERT_TRUE(loadBoth());
    EXPECT_EQ(pages(), kSamplePages);
    EXPECT_TRUE(server.lastFields("quest/EventPopupPage").empty());
    platform::LogCapture log;
    int ran = 0;
    QuestLogic::eventQuestReceive(3, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("quest/EventQuestReceive"), (server::Fields{{"event_quest_id", "3"}}));
    EXPECT_EQ(ran, 1);
    // Claiming quest 3 moves it to state 4 at the end of the page, and quest 4 goes from 3 to 2.
    // The new states and the new order come from the reply, which carries the pages again.
    EXPECT_EQ(pages(), (Names{"2 2:2 4:2 1:4 3:4", "3", "7", "9"})) << "quest 4 is free now";
    EXPECT_EQ(PlayerDataSet::player->cash, 3000) << "the client applies no reward";
    EXPECT_EQ(cashRaised, 0);
    EXPECT_FALSE(log.contains("event_page_view_list\t[")) << "not at the default level";

    // The log level is global, so it is put back to INFO before the test ends.
    Setting::logLevel = Log::Level::TRACE;
    QuestLogic::eventQuestReceive(2, [&] { ++ran; });  // 2 of 5
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(log.contains("event_page_view_list\t[")) << "a refused claim logs no pages";
    // The reply holds a single page, and the pages "2", "3" and "7" are gone afterwards: a claim's
    // reply replaces the whole list and does not merge into it.
    server.setReply("quest/EventQuestReceive",
                    json{{"event_popup_page_response",
                          {{"event_page_view_list",
                            json::array({{{"id", 9}, {"type", "event_banner"}, {"tab", "t"}, {"content", "c"}}})}}}});
    QuestLogic::eventQuestReceive(4, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(pages(), (Names{"9"}));
    // The keys appear in alphabetical order and not in the order written above, because the JSON
    // library keeps an object's keys sorted. The separators in the expected text are tab
    // characters.
    EXPECT_TRUE(log.contains(R"([QuestLogic]	event_page_view_list	[{"content":"c","id":9,"tab":"t","type":"event_banner"}])"));
    Setting::logLevel = Log::Level::INFO;
    EXPECT_EQ(alerts, (Names{"SERVER_not_completed_quest"}));
}

TEST_F(QuestLogicTest, TheServerRefusesALockedEventQuest) {
    ASSERT_TRUE(loadBoth());
    int ran = 0;
    // Quest 4 is locked while quest 3 is unclaimed, so this has to run on the untouched sample
    // pages.
    QuestLogic::eventQuestReceive(4, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(pages(), kSamplePages);
    EXPECT_EQ(alerts, (Names{"SERVER_locked_quest"}));
}

// What a failed request or an unusable reply leaves: no continuation, the quests, the pages, the
// player and the guide quest as before, and no overlay.
TEST_F(QuestLogicTest, AFailureOrAnUnusableReplyRunsNothingAndChangesNothing) {
    const auto text = server::readFile(server.server().dataDir() + "/model/tables/story.json");
    ASSERT_TRUE(text);
    ASSERT_TRUE(StoryDataSet::initModel(json::parse(*text)));
    // Guide quest 1 has to be the current one, both for the guide claim below to be sent and for a
    // change of it to be noticed.
    StoryDataSet::setGuideQuestInfo(1);
    ASSERT_TRUE(loadBoth());

    struct Request {
        const char* action;
        // Each request has its own kind of continuation, one of them with six flags. Wrapping them
        // here lets the loop treat them alike, and the counter is passed in so that each round has
        // its own.
        std::function<void(int& ran)> send;
    };
    const Request requests[] = {
        {"quest/QuestPage", [](int& ran) { QuestLogic::questPage([&ran] { ++ran; }); }},
        {"quest/QuestReceive", [](int& ran) { QuestLogic::questReceive(102, [&ran] { ++ran; }); }},
        {"quest/QuestRecvAvail",
         [](int& ran) { QuestLogic::questRecvAvail([&ran](bool, bool, bool, bool, bool, bool) { ++ran; }); }},
        {"quest/EventPopupPage", [](int& ran) { QuestLogic::eventPopupPage([&ran] { ++ran; }); }},
        {"quest/EventQuestReceive", [](int& ran) { QuestLogic::eventQuestReceive(3, [&ran] { ++ran; }); }},
        {"quest/GuideQuestReceive",
         [](int& ran) { EXPECT_TRUE(QuestLogic::guideQuestReceive(1, [&ran] { ++ran; })); }},
    };
    // Runs each fault against each request. The state is not loaded again between rounds, so a
    // change made by one round would also show in those after it.
    for (const auto& f : testing_support::serverFaults()) {
        for (const auto& r : requests) {
            SCOPED_TRACE(std::string(f.name) + " " + r.action);
            // Emptied for each round so that the count below belongs to this fault alone: one
            // alert if the fault is meant to be told to the player, none otherwise.
            alerts.clear();
            f.set(server, r.action);
            int ran = 0;
            r.send(ran);
            ASSERT_TRUE(settle());
            EXPECT_EQ(ran, 0);
            EXPECT_EQ(quests(), kSampleQuests);
            EXPECT_EQ(pages(), kSamplePages);
            EXPECT_EQ(PlayerDataSet::player->cash, 3000);
            ASSERT_TRUE(StoryDataSet::curGuideQuest);
            EXPECT_EQ(StoryDataSet::curGuideQuest->id, 1);
            EXPECT_EQ(cashRaised, 0);
            EXPECT_FALSE(overlayShown());
            EXPECT_EQ(alerts.size(), f.alerted ? 1u : 0u);
            // The flag must drop after a failure too. While it is up a further guide claim is held
            // back, and the next fault's round expects its claim to be sent.
            EXPECT_FALSE(QuestLogic::guideQuestInFlight);
            // Takes the fault away before the next request is tried.
            server.clearReply(r.action);
        }
    }

    // A quest claim without "reward_result" and a guide claim without "reward" are skipped whole.
    server.setReply("quest/QuestReceive",
                    json{{"quest_receive_response",
                          {{"reward_list", json::array({{{"reward_type", "cash"}, {"count", 5}, {"piece_id", 0}}})},
                           {"quest_list", json::array()}}}});
    // This reply offers 9999 cash and guide quest 2. Cash still at 3000 and guide quest 1 show
    // that neither part was taken.
    server.setReply("quest/GuideQuestReceive",
                    json{{"guide_quest_receive_response",
                          {{"reward_result", {{"player", {{"id", 1001}, {"cash", 9999}}}}}, {"next_quest", 2}}}});
    int ran = 0;
    QuestLogic::questReceive(102, [&] { ++ran; });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(QuestLogic::guideQuestReceive(1, [&] { ++ran; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(quests(), kSampleQuests) << "not emptied";
    EXPECT_EQ(PlayerDataSet::player->cash, 3000);
    EXPECT_EQ(StoryDataSet::curGuideQuest->id, 1);
    EXPECT_EQ(cashRaised, 0);
    // Watches for a full second, because a toast shows up with a delay and a single look right
    // after the reply could miss it.
    EXPECT_FALSE(testing_support::runUntil([] { return !toasts().empty(); }, 1.0));
}

// Each request keeps its own continuation: a page request and an event page request, and a quest
// claim and an event quest claim, each pair in flight together with the first answered last.
TEST_F(QuestLogicTest, TwoRequestsInFlightEachReachTheirOwnContinuation) {
    ASSERT_TRUE(loadBoth());
    Names ran;
    // The delay makes the request sent first the one answered last. A continuation shared between
    // the two would then run for the wrong reply, or run twice.
    server.setDelay("quest/QuestPage", 300);
    QuestLogic::questPage([&] { ran.push_back("page"); });
    QuestLogic::eventPopupPage([&] { ran.push_back("event page"); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, (Names{"event page", "page"}));

    ran.clear();
    server.setDelay("quest/QuestReceive", 300);
    // The text depends on the quest's state at the moment the continuation runs, so "claim done"
    // also proves that the reply's quests were stored before it.
    QuestLogic::questReceive(202, [&] { ran.push_back("claim " + std::string(QuestDataSet::getQuest(202)->is_done ? "done" : "open")); });
    QuestLogic::eventQuestReceive(3, [&] { ran.push_back("event claim"); });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ran, (Names{"event claim", "claim done"}));
    EXPECT_EQ(pages().front(), "2 2:2 4:2 1:4 3:4");

    // Two claims of one kind too.
    ran.clear();
    server.clearReply("quest/QuestReceive");
    // Without a delay the two claims may be answered in either order, which is why the marks are
    // sorted before the comparison.
    server.setDelay("quest/QuestReceive", 0);
    QuestLogic::questReceive(102, [&] { ran.push_back("102"); });
    QuestLogic::questReceive(401, [&] { ran.push_back("401"); });
    ASSERT_TRUE(settle());
    std::sort(ran.begin(), ran.end());
    EXPECT_EQ(ran, (Names{"102", "401"}));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(QuestLogicTest, TheRecvAvailReplyGivesItsSixFlagsInOrderAndFalseForAMissingLimitedDungeon) {
    using Flags = std::vector<bool>;
    std::vector<Flags> got;
    // Set from inside the continuation, because after the wait the overlay is gone and its state
    // during the call can no longer be seen.
    bool covered = false;
    auto send = [&] {
        QuestLogic::questRecvAvail([&](bool a, bool b, bool c, bool d, bool e, bool f) {
            got.push_back({a, b, c, d, e, f});
            covered = overlayShown();
        });
    };
    send();
    // Checked before the wait: the overlay has to appear with the sending of the request, not with
    // its reply.
    EXPECT_TRUE(overlayShown()) << "behind the overlay until the reply";
    ASSERT_TRUE(settle());
    EXPECT_TRUE(covered) << "the overlay ends after the continuation";
    EXPECT_FALSE(overlayShown());
    QuestLogic::questPage(nullptr);
    EXPECT_FALSE(overlayShown()) << "the page goes without it";
    ASSERT_TRUE(settle());
    // Five of the six flags, with true and false mixed so that swapped arguments are likely to
    // show. The sixth, for the limited dungeon, is left out.
    server.setReply("quest/QuestRecvAvail", json{{"quest_recv_avail_response",
                                                  {{"quest_recv_avail", false},
                                                   {"quest_event_on", true},
                                                   {"dungeon_event_on", false},
                                                   {"pyramid_event_on", true},
                                                   {"pvp_event_on", true}}}});
    send();
    ASSERT_TRUE(settle());
    // The first row is the local server's own answer. The second follows the keys above in order,
    // false, true, false, true, true, and ends with false for the missing one.
    EXPECT_EQ(got, (std::vector<Flags>{{true, false, true, false, false, true}, {false, true, false, true, true, false}}));
    EXPECT_TRUE(server.lastFields("quest/QuestRecvAvail").empty());
    EXPECT_FALSE(overlayShown());
}

}  // namespace
}  // namespace game
