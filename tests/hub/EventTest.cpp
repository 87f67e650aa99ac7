// The event page records and the quest orders, and the event screen on its real layout against the
// local server's "quest/EventPopupPage".
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "hub/EventRecords.h"
#include "hub/EventBannerSlot.h"
#include "hub/EventQuestSlot.h"
#include "hub/EventUI.h"
#include "hub/MainContinuations.h"
#include "hub/QuestDataSet.h"
#include "hub/QuestLogic.h"
#include "platform/Analytics.h"
#include "platform/WebLinks.h"
#include "shell/locale/Locale.h"
#include "platform/ui/Find.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Ids = std::vector<int>;
using PageType = EventPageView::EventPageType;

// Builds one quest record in the reply's form. prev 0 means no previous quest, so the state then
// follows from count, max and done alone. A reward_count_text of -1 leaves the row to show the
// reward's own count. The reward key is left out, so a test that needs a reward adds it to the
// returned object.
json eventQuest(int id, int count, int max, bool done, int prev = 0) {
    return {{"quest_id", id}, {"body", "q" + std::to_string(id)}, {"count", count}, {"max_count", max},
            {"is_done", done}, {"prev_quest", prev}, {"reward_count_text", -1}};
}
// Wraps quests in a page of type event_quest. An empty array still writes the list key, which
// gives a page with an empty list, not one without a list.
json questPage(int id, json quests, const std::string& tab = "T") {
    return {{"id", id}, {"type", "event_quest"}, {"tab", tab}, {"content", "c" + std::to_string(id)},
            {"event_quest_view_list", std::move(quests)}};
}
// Builds a banner page with titles b0, b1 and so on. With banners 0 the list is present but empty,
// so the page counts as not available and gets no tab.
json bannerPage(int id, int banners, const std::string& tab = "B") {
    json list = json::array();
    for (int i = 0; i < banners; ++i) list.push_back({{"image", "1"}, {"title", "b" + std::to_string(i)}, {"link", ""}});
    return {{"id", id}, {"type", "event_banner"}, {"tab", tab}, {"content", "c" + std::to_string(id)},
            {"event_banner_view_list", std::move(list)}};
}

// Quest ids and states of a page, in its order after reading.
struct Read {
    // Parallel lists: states[i] belongs to ids[i].
    Ids ids, states;
};
// Reads the quests through a whole page, because the previous-quest check and the sort need all of
// them together. A rejected page gives two empty lists, so a case fails on its comparison and not
// on a null page.
Read readQuests(const json& quests) {
    auto page = EventPageView::read(questPage(1, quests));
    Read out;
    if (!page || !page->event_quest_view_list) return out;
    for (auto& q : *page->event_quest_view_list) {
        out.ids.push_back(q->quest_id);
        out.states.push_back(q->state);
    }
    return out;
}

// The states are 1 claimable (count at its goal), 2 in progress, 3 locked behind a previous quest
// and 4 done. Pages sort by state first and by quest id within a state, so a changed state number
// also changes the row order.
TEST(EventPageViewTest, QuestsGetTheirStateAndComeClaimableFirstThenByQuestId) {
    struct Case {
        const char* name;
        json quests;
        Ids ids, states;
    };
    // In the first case quest 2 names quest 1 as its previous one. Quest 1 stands at 3/3 but is
    // not done, so quest 2 stays locked with state 3: reaching the goal does not free the next
    // quest, only being done does. In the third case quest 1 is done, so quest 2 at 5/5 gets 1,
    // quest 3 at 1/5 gets 2, and quest 1 moves to the end.
    const Case cases[] = {
        {"read C, B, A: A claimable, B locked behind A, C done",
         json::array({eventQuest(3, 1, 1, true), eventQuest(2, 0, 1, false, 1), eventQuest(1, 3, 3, false)}),
         {1, 2, 3},
         {1, 3, 4}},
        {"states 4, 1, 2 of ids 5, 9, 2",
         json::array({eventQuest(5, 1, 1, true), eventQuest(9, 4, 4, false), eventQuest(2, 0, 4, false)}),
         {9, 2, 5},
         {1, 2, 4}},
        {"a done previous quest frees by the count",
         json::array(
             {eventQuest(1, 1, 1, true), eventQuest(2, 5, 5, false, 1), eventQuest(3, 1, 5, false, 1)}),
         {2, 3, 1},
         {1, 2, 4}},
        {"a previous quest not on the page locks, even at the goal",
         json::array({eventQuest(4, 9, 9, false, 77)}),
         {4},
         {3}},
        {"done is done, also behind an open previous quest",
         json::array({eventQuest(1, 0, 1, false), eventQuest(2, 1, 1, true, 1)}),
         {1, 2},
         {2, 4}},
        {"equal states by quest id, whatever the reply order",
         json::array({eventQuest(8, 0, 2, false), eventQuest(3, 0, 2, false), eventQuest(5, 0, 2, false)}),
         {3, 5, 8},
         {2, 2, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Read r = readQuests(c.quests);
        // Ids are compared before states, so a failure tells a wrong order from a wrong state.
        EXPECT_EQ(r.ids, c.ids);
        EXPECT_EQ(r.states, c.states);
    }
}

TEST(EventPageViewTest, PagesOfAnUnknownTypeOrWithRepeatedQuestsAreSkippedAndEmptyListsShowNothing) {
    auto page = EventPageView::read(questPage(4, json::array()));
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->event_quest_view_list) << "empty, not absent";
    EXPECT_TRUE(page->event_quest_view_list->empty());
    EXPECT_FALSE(page->isAvail());

    // Without the list key the optional stays unset, while an empty array sets it to an empty
    // list. Code that walks a list must check the optional first; isAvail() is false in both
    // cases.
    json noLists = {{"id", 5}, {"type", "event_banner"}, {"tab", "x"}};
    page = EventPageView::read(noLists);
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->event_banner_view_list);
    EXPECT_FALSE(page->isAvail());
    page = EventPageView::read(bannerPage(6, 1));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->type, PageType::event_banner);
    EXPECT_TRUE(page->isAvail());
    EXPECT_EQ(page->event_banner_view_list->front()->title, "b0");

    // The type name is matched with its case, so "Event_Quest" is unknown. A missing type, a quest
    // id used twice and a value that is not an object each reject the whole page: read() returns
    // nothing, not a page with the good part.
    EXPECT_FALSE(EventPageView::read(json{{"id", 1}, {"type", "Event_Quest"}}));
    EXPECT_FALSE(EventPageView::read(json{{"id", 1}}));
    EXPECT_FALSE(EventPageView::read(
        questPage(1, json::array({eventQuest(1, 0, 1, false), eventQuest(1, 1, 1, false)}))));
    EXPECT_FALSE(EventPageView::read(json::array()));

    // The data set keeps the good pages in order; a reply without the array keeps the list.
    json list = json::array({questPage(1, json::array({eventQuest(1, 0, 1, false)})),
                             {{"id", 2}, {"type", "nothing"}},
                             bannerPage(3, 2)});
    // Three entries go in and the one of unknown type is dropped, so the page with id 3 moves up
    // to index 1. An index in this list is therefore not an index in the reply.
    QuestDataSet::setEventPageViewList(&list);
    ASSERT_EQ(QuestDataSet::event_page_view_list.size(), 2u);
    EXPECT_EQ(QuestDataSet::event_page_view_list[1]->id, 3);
    // A null pointer stands for a reply without the array. It keeps the two pages already held; it
    // does not clear them.
    QuestDataSet::setEventPageViewList(nullptr);
    EXPECT_EQ(QuestDataSet::event_page_view_list.size(), 2u);
}

TEST(EventPageViewTest, AQuestsRewardIsReadWhenPresent) {
    json q = eventQuest(1, 0, 1, false);
    q["reward"] = {{"reward_type", "crystal"}, {"count", 30}, {"piece_id", 0}};
    auto page = EventPageView::read(questPage(1, json::array({q, eventQuest(2, 0, 1, false)})));
    ASSERT_TRUE(page);
    // Both quests are in progress, so they sort by id: index 0 is the quest with the reward and
    // index 1 the one without.
    auto& quests = *page->event_quest_view_list;
    ASSERT_TRUE(quests[0]->reward);
    EXPECT_EQ(quests[0]->reward->reward_type, Reward::Type::crystal);
    EXPECT_EQ(quests[0]->reward->count, 30);
    EXPECT_FALSE(quests[1]->reward);
}

// A quest of the quest screen as the orders see it.
struct Q {
    int id;
    bool done;
    // Unset means the quest has no pass score, which is not the same as a score of 0.
    std::optional<int> score;
};
// Takes the list by value, since order() sorts in place and the test orders the same list twice.
// The two lambdas tell order() how to read done and score, so it needs no knowledge of Q itself.
Ids ordered(std::vector<Q> list, bool hasPass) {
    QuestOrder::order(list, hasPass, [](const Q& q) { return q.done; }, [](const Q& q) { return q.score; });
    Ids out;
    for (auto& q : list) out.push_back(q.id);
    return out;
}

TEST(QuestOrderTest, PassScoresOrderWithinNotDoneAndDoneQuestsAndTiesKeepTheirOrder) {
    // With a pass, the open quests 1 (30), 3 (none) and 4 (10) become 4, 1, 3, and the done quests
    // 2 (5) and 5 (none) follow as 2, 5. The score 5 of quest 2 is the lowest of all, yet it does
    // not lift a done quest above an open one. Without a pass the scores are ignored and each
    // group keeps its given order.
    const std::vector<Q> list = {{1, false, 30}, {2, true, 5}, {3, false, std::nullopt}, {4, false, 10},
                                 {5, true, std::nullopt}};
    EXPECT_EQ(ordered(list, true), (Ids{4, 1, 3, 2, 5}));
    EXPECT_EQ(ordered(list, false), (Ids{1, 3, 4, 2, 5})) << "no quest pass: done last only";

    // A negative result puts the first argument first. An unset score sorts behind a set one, and
    // two unset scores tie, which leaves their order to the stable sort.
    EXPECT_EQ(QuestOrder::compareDoneLast(false, true), -1);
    EXPECT_EQ(QuestOrder::compareDoneLast(true, false), 1);
    EXPECT_EQ(QuestOrder::compareDoneLast(true, true), 0);
    EXPECT_EQ(QuestOrder::comparePassScore(10, 30), -1);
    EXPECT_EQ(QuestOrder::comparePassScore(std::nullopt, 30), 1);
    EXPECT_EQ(QuestOrder::comparePassScore(std::nullopt, std::nullopt), 0);
    EXPECT_EQ(QuestOrder::comparePassScore(7, 7), 0);
}

TEST(EventUITest, TabsTakeTheFirstFourAvailablePagesAndTheShopPutsTakenProductsLast) {
    std::vector<EventUI::PagePtr> pages;
    // Page 2 gets an empty quest list and the other six pages one banner each, so the table must
    // skip a page in the middle and also stop before pages 6 and 7.
    for (int id = 1; id <= 7; ++id)
        pages.push_back(EventPageView::read(id == 2 ? questPage(id, json::array()) : bannerPage(id, 1)));
    auto table = EventUI::makeTabTable(pages);
    ASSERT_EQ(table.size(), 4u);
    Ids ids;
    // Packs tab and page id into one number, which works because the ids are below 10: page 3 on
    // tab 2 gives 23. Tabs stay numbered 1 to 4 without a gap even though page 2 is skipped.
    for (auto& [tab, page] : table) ids.push_back(tab * 10 + page->id);
    EXPECT_EQ(ids, (Ids{11, 23, 34, 45})) << "page 2 has nothing to show";

    // The second argument is the highest product id already taken. With 3, products 4 and 5 come
    // first and 1 to 3 go behind them, ascending in both groups. With 0 nothing is taken, and with
    // 9 everything is, so both give plain ascending order.
    EXPECT_EQ(EventUI::shopOrder({1, 2, 3, 4, 5}, 3), (Ids{4, 5, 1, 2, 3}));
    EXPECT_EQ(EventUI::shopOrder({5, 1, 4}, 0), (Ids{1, 4, 5}));
    EXPECT_EQ(EventUI::shopOrder({2, 1}, 9), (Ids{1, 2}));
}

// The screen on its real layout, opened as the main screen's event button does.
class EventScreenTest : public testing_support::ScreenTest {
protected:
    void SetUp() override {
        // A fatal failure inside openScreens() would only leave that function. The wrapper makes
        // it end SetUp as well.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Counts each raise of the badge key, so tests can tell a badge that was set again from
        // one left alone.
        Updater::addCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "count", [this] { ++badgeRaises; });
        ASSERT_TRUE(settle());
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        // Fails the set-up if analytics answers are still pending when the wait ends, so a test
        // body does not start in the middle of that exchange.
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
    }
    // The callback captures this, so it must leave the Updater before the fixture is destroyed.
    // Key, owner and name have to match those given in SetUp.
    void TearDown() override { Updater::removeCallbackNoParam(Updater::CallbackKey::event_quest_aval, this, "count"); }

    // The view and the screen are looked up on each call and not kept, because several tests
    // unload the screen and open it again.
    static platform::GameObject* view() { return testing_support::screenView(Type::event_page); }
    static EventUI* ui() { return testing_support::screenAs<EventUI>(Type::event_page); }
    static bool shown() { return testing_support::screenShown(Type::event_page); }
    static std::string tab(int n) { return "PopUP/frame/Tab/Tab_Menu/" + std::to_string(n); }
    static constexpr const char* kContent = "PopUP/frame/scroll/Scroll View/Viewport/Content";

    // Opens the screen from the reply's continuation, so a failed request opens nothing. settle()
    // lets request and continuation finish before the test looks at the screen. With
    // isLimitedDungeon the screen is loaded with a parameter that asks for the shop page instead
    // of the first tab.
    void open(bool isLimitedDungeon = false) {
        if (isLimitedDungeon)
            QuestLogic::eventPopupPage([] { UIManager::load(Type::event_page, EventUI::makeParam(true)); });
        else
            QuestLogic::eventPopupPage(MainContinuations::event());
        ASSERT_TRUE(settle());
    }
    // Names of the shown rows, in content order.
    static std::vector<std::string> rows() {
        // Inactive children are left out, so a row that exists but is hidden does not count. A
        // missing content element also gives an empty list, so check shown() before reading an
        // empty result as "no rows".
        std::vector<std::string> out;
        if (auto content = platform::ui::findElement(view(), kContent))
            for (auto& c : content->children())
                if (c->activeSelf()) out.push_back(c->name());
        return out;
    }
    static std::vector<bool> tabsShown() {
        std::vector<bool> out;
        for (int n = 1; n <= 4; ++n) out.push_back(isShown(view(), tab(n)));
        return out;
    }
    // Adds each comparison as 0 or 1. The tests compare with absolute counts, so they rely on
    // starting without events of that name.
    static int tracked(const std::string& name) {
        int n = 0;
        for (auto& e : platform::Analytics::events()) n += e.name == name;
        return n;
    }
    static platform::ui::Vec2 cell() {
        auto* grid = platform::ui::getGrid(view(), kContent);
        return grid ? grid->cellSize : platform::ui::Vec2{};
    }
    // The position runs from 0 at the bottom to 1 at the top, so -1 can only mean that the scroll
    // view was not found.
    static float scrollPos() {
        auto* s = platform::ui::getScrollRect(view(), "PopUP/frame/scroll/Scroll View");
        return s ? s->verticalNormalizedPosition() : -1;
    }

    std::shared_ptr<platform::GameObject> trackingObject;
    int badgeRaises = 0;
};

TEST_F(EventScreenTest, TheEventButtonsReplyOpensTheQuestPageAndATabSwitchShowsTheBanners) {
    open();
    ASSERT_TRUE(shown());
    EXPECT_EQ(server.receivedFor("quest/EventPopupPage").size(), 1u);
    EXPECT_EQ(tracked("event_enter"), 1);
    // Three pages, the third empty: two tabs.
    EXPECT_EQ(tabsShown(), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(textOf(view(), tab(1) + "/Label"), "Beginner");
    EXPECT_EQ(textOf(view(), tab(2) + "/Label"), "Ongoing");
    EXPECT_EQ(textOf(view(), "PopUP/frame/Text_Tip"), "Clear the beginner quests for rewards.");
    EXPECT_FALSE(isShown(view(), "PopUP/frame/EventNotice"));
    EXPECT_FALSE(isShown(view(), "PopUP/frame/Below"));

    EXPECT_EQ(ui()->curTab, 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"EventQuestSlot1", "EventQuestSlot2", "EventQuestSlot3",
                                                "EventQuestSlot4"}));
    // The cell size belongs to the page type: quest rows are 122 high and banner rows 155, so a
    // tab switch has to set the grid again.
    EXPECT_EQ(cell().x, 530);
    EXPECT_EQ(cell().y, 122);
    // Quest 3 has reached its goal: the event badge turns on.
    EXPECT_TRUE(QuestMarks::eventQuestAval);
    EXPECT_EQ(badgeRaises, 1);
    // The event depends on the page id and not on the tab: page 2 sits on tab 1 here.
    EXPECT_EQ(tracked("event_quest_enter"), 1) << "page 2 is the beginners' page";
    const auto& firstPage = ui()->tabToEventPageDict.at(1);
    ASSERT_TRUE(firstPage && firstPage->event_quest_view_list);
    auto& quests = *firstPage->event_quest_view_list;
    // Quest 3 is claimable, 2 in progress, 4 locked and 1 done, which gives 3, 2, 4, 1. The slot
    // numbers in the row names are positions in this order, not quest ids.
    Ids order;
    for (auto& q : quests) order.push_back(q->quest_id);
    EXPECT_EQ(order, (Ids{3, 2, 4, 1}));

    ASSERT_TRUE(testing_support::clickToggle(view(), tab(2)));
    EXPECT_EQ(ui()->curTab, 2);
    EXPECT_EQ(rows(), (std::vector<std::string>{"EventBannerSlot1", "EventBannerSlot2", "EventBannerSlot3",
                                                "EventBannerSlot4", "EventBannerSlot5", "EventBannerSlot6",
                                                "EventBannerSlot7", "EventBannerSlot8"}));
    EXPECT_EQ(cell().y, 155);
    EXPECT_EQ(textOf(view(), "PopUP/frame/Text_Tip"), "Events running now.");
    EXPECT_EQ(tracked("event_ongoing_enter"), 1);
    EXPECT_EQ(badgeRaises, 1) << "banner rows leave the badge alone";

    ASSERT_TRUE(press(view(), "PopUP/close_icon"));
    EXPECT_FALSE(shown());
    EXPECT_TRUE(alerts.empty());
}

TEST_F(EventScreenTest, AFailedPageRequestOpensNothingAndTracksNothing) {
    server.setStatus("quest/EventPopupPage", 500);
    // Opening the screen and counting event_enter both wait for a usable reply, so after a failed
    // request neither may have happened.
    QuestLogic::eventPopupPage(MainContinuations::event());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown());
    EXPECT_EQ(tracked("event_enter"), 0);

    // A reply without its object is skipped the same way.
    server.setReply("quest/EventPopupPage", {{"something_else", json::object()}});
    QuestLogic::eventPopupPage(MainContinuations::event());
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown());
    EXPECT_EQ(tracked("event_enter"), 0);
}

TEST_F(EventScreenTest, TheBadgeFollowsTheShownQuestsAndNoAvailablePageShowsNoTab) {
    // Starts with the mark on, so that turning it off is a visible change. The quests are one in
    // progress at 0/3 and one done, neither of them claimable.
    QuestMarks::eventQuestAval = true;
    server.setReply("quest/EventPopupPage",
                    {{"event_popup_page_response",
                      {{"event_page_view_list",
                        json::array({questPage(
                            9, json::array({eventQuest(1, 0, 3, false), eventQuest(2, 3, 3, true)}))})}}}});
    open();
    EXPECT_FALSE(QuestMarks::eventQuestAval) << "in progress and done only";
    // The key is raised when the badge turns off too, not only when it turns on.
    EXPECT_EQ(badgeRaises, 1);
    UIManager::unload(Type::event_page);

    // Both pages have empty lists, so no tab is filled and no quest rows are built. The badge is
    // then not worked out again, and the count stays at 1.
    server.setReply("quest/EventPopupPage",
                    {{"event_popup_page_response",
                      {{"event_page_view_list", json::array({questPage(9, json::array()), bannerPage(3, 0)})}}}});
    open();
    ASSERT_TRUE(shown());
    EXPECT_EQ(tabsShown(), (std::vector<bool>{false, false, false, false}));
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(badgeRaises, 1);
}

TEST_F(EventScreenTest, RefreshKeepsTheTabAndScrollForTheSamePagesAndRebuildsFromTabOneOtherwise) {
    json quests = json::array();
    for (int id = 1; id <= 8; ++id) quests.push_back(eventQuest(id, 0, 1, false));
    auto reply = [](json pages) { return json{{"event_popup_page_response", {{"event_page_view_list", pages}}}}; };
    // The banner page comes first so that the quest page sits on tab 2. When the banner page later
    // goes, the same quest page has to move to tab 1.
    server.setReply("quest/EventPopupPage", reply(json::array({bannerPage(3, 1), questPage(2, quests)})));
    open();
    ASSERT_TRUE(testing_support::clickToggle(view(), tab(2)));
    ASSERT_EQ(rows().size(), 8u);
    auto* s = platform::ui::getScrollRect(view(), "PopUP/frame/scroll/Scroll View");
    ASSERT_TRUE(s);
    s->setVerticalNormalizedPosition(0.4f);
    // Read back after setting, so the later check compares with what the scroll view really holds
    // and not with the literal 0.4.
    const float before = scrollPos();

    // A claim: the same pages, quest 1 done now.
    quests[0]["is_done"] = true;
    server.setReply("quest/EventPopupPage", reply(json::array({bannerPage(3, 1), questPage(2, quests)})));
    // Calls refreshSlot() on the open screen instead of loading it again, once the new pages have
    // been read. The screen is looked up inside the continuation because it could be gone by the
    // time the reply comes.
    QuestLogic::eventPopupPage([] {
        if (auto* page = testing_support::screenAs<EventUI>(Type::event_page)) page->refreshSlot();
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ui()->curTab, 2);
    EXPECT_EQ(scrollPos(), before);
    // Tab and scroll look the same before and after the refresh, so the quest order is the proof
    // that new data is shown: quest 1 is done now and has moved from the front to the back.
    const auto& secondPage = ui()->tabToEventPageDict.at(2);
    ASSERT_TRUE(secondPage && secondPage->event_quest_view_list &&
                !secondPage->event_quest_view_list->empty());
    EXPECT_EQ(secondPage->event_quest_view_list->back()->quest_id, 1) << "the new page";

    // The banner page is gone: the quest page becomes tab 1 and is shown from the top.
    server.setReply("quest/EventPopupPage", reply(json::array({questPage(2, quests)})));
    QuestLogic::eventPopupPage([] {
        if (auto* page = testing_support::screenAs<EventUI>(Type::event_page)) page->refreshSlot();
    });
    ASSERT_TRUE(settle());
    EXPECT_EQ(ui()->curTab, 1);
    EXPECT_EQ(tabsShown(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(rows().size(), 8u);
    EXPECT_EQ(scrollPos(), 1.0f);
}

TEST_F(EventScreenTest, ASecondOpeningOnTheSameTabBuildsThePageAgain) {
    open();
    ASSERT_EQ(rows().size(), 4u);
    UIManager::unload(Type::event_page);
    server.setReply("quest/EventPopupPage",
                    {{"event_popup_page_response",
                      {{"event_page_view_list",
                        json::array({questPage(2, json::array({eventQuest(1, 0, 1, false)}))})}}}});
    // Both openings end on tab 1, so the screen must not take "same tab as before" as a reason to
    // skip building. One row instead of four shows that the second reply was used.
    open();
    EXPECT_EQ(ui()->curTab, 1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"EventQuestSlot1"}));
    // The page id is 2 again, so the enter event is counted once per opening.
    EXPECT_EQ(tracked("event_quest_enter"), 2);
}

TEST_F(EventScreenTest, WithoutAPointShopPageTheShopOpeningSelectsNoTab) {
    open(true);
    ASSERT_TRUE(shown());
    // Tab 0 means no tab is selected. The screen does not fall back to tab 1, so no rows are built
    // and no page enter event is tracked.
    EXPECT_EQ(ui()->curTab, 0);
    EXPECT_TRUE(rows().empty());
    EXPECT_EQ(tracked("event_quest_enter"), 0);
}

TEST_F(EventScreenTest, EachBannerLinkKeyClosesTheScreen) {
    for (auto key : {Updater::CallbackKey::banner_link_hq, Updater::CallbackKey::banner_link_worldmap,
                     Updater::CallbackKey::banner_link_market}) {
        // Each pass has to open the screen again, because the pass before closed it.
        open();
        ASSERT_TRUE(shown());
        // The market key carries parameters and has its own run call; the other two take none.
        // Closing does not depend on the parameters, so an empty array is enough.
        if (key == Updater::CallbackKey::banner_link_market) {
            ObjectArray parts;
            Updater::runParamCallback(key, parts);
        } else {
            Updater::runCallback(key);
        }
        EXPECT_FALSE(shown());
    }
}

// The quest rows of the beginners' page: C claimable, B in progress, D locked behind C, A done.
TEST_F(EventScreenTest, QuestRowsShowTheirProgressAmountAndTheButtonOfTheirState) {
    // Sets the texts of the four button labels, so the checks below do not depend on the language
    // data.
    for (auto [key, text] : {std::pair{"RECEIVE_REWARD", "Claim"}, {"PROGRESSING", "Going"},
                             {"PROGRESS_UNABLE", "Locked"}, {"COMPLETE", "Done"}})
        Locale::codeDict[key] = text;
    open();
    struct Row {
        const char* name;
        const char* progress;
        const char* amount;
        const char* button;
        const char* label;
    };
    const Row expected[] = {{"Clear stage 30", "30/30", "0", "Btn_reward", "Claim"},
                            {"Recruit 5 guardians", "2/5", "200", "Btn_ongoing", "Going"},
                            {"Clear stage 50", "0/50", "300", "Btn_disabled", "Locked"},
                            {"Clear stage 10", "10/10", "100", "Btn_complete", "Done"}};
    // Slot names count from 1 while k counts from 0.
    for (size_t k = 0; k < std::size(expected); ++k) {
        const auto& e = expected[k];
        const std::string r = std::string(kContent) + "/EventQuestSlot" + std::to_string(k + 1) + "/";
        SCOPED_TRACE(r);
        EXPECT_EQ(textOf(view(), r + "text_name"), e.name);
        EXPECT_EQ(textOf(view(), r + "text_desc"), e.progress);
        EXPECT_EQ(textOf(view(), r + "Reward/Item/text"), e.amount);
        // Checks all four buttons on each row, so a button left on beside the right one fails as
        // well.
        for (const char* b : {"Btn_reward", "Btn_ongoing", "Btn_disabled", "Btn_complete"})
            EXPECT_EQ(isShown(view(), r + b), std::string(b) == e.button) << b;
        EXPECT_EQ(textOf(view(), r + e.button + "/Text"), e.label);
    }

    // The reward's own count with digit grouping; an unknown state shows no button.
    json q = eventQuest(1, 0, 1, false);
    q["reward"] = {{"reward_type", "gold"}, {"count", 12500}, {"piece_id", 0}};
    server.setReply("quest/EventPopupPage",
                    {{"event_popup_page_response", {{"event_page_view_list", json::array({questPage(9, json::array({q}))})}}}});
    UIManager::unload(Type::event_page);
    open();
    const std::string r = std::string(kContent) + "/EventQuestSlot1/";
    EXPECT_EQ(textOf(view(), r + "Reward/Item/text"), "12,500");
    EXPECT_TRUE(isShown(view(), r + "Btn_ongoing"));
    EXPECT_FALSE(isShown(view(), r + "Btn_complete")) << "hidden again by the row's clear";
}

TEST_F(EventScreenTest, AClaimOnTheBeginnersPageRebuildsTheRowsAndTracksTheQuest) {
    open();
    // Slot 1 holds quest 3, the only claimable one. The request must carry the quest id 3 and not
    // the slot number.
    ASSERT_TRUE(press(view(), std::string(kContent) + "/EventQuestSlot1/Btn_reward"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("quest/EventQuestReceive"), (server::Fields{{"event_quest_id", "3"}}));
    // Quest 4 is free now and in progress; 3 is done.
    EXPECT_EQ(textOf(view(), std::string(kContent) + "/EventQuestSlot2/text_name"), "Clear stage 50");
    EXPECT_TRUE(isShown(view(), std::string(kContent) + "/EventQuestSlot2/Btn_ongoing"));
    EXPECT_TRUE(isShown(view(), std::string(kContent) + "/EventQuestSlot4/Btn_complete"));
    EXPECT_EQ(tracked("event_quest_done"), 1);
    EXPECT_EQ(tracked("event_newbie_3_done"), 1);
    EXPECT_FALSE(QuestMarks::eventQuestAval) << "nothing claimable is left";
    EXPECT_TRUE(alerts.empty());
}

TEST_F(EventScreenTest, AClaimTracksTheQuestIdOnlyForItsTableAndOnlyOnTheBeginnersPage) {
    // Quest 4 is on the beginners' page but has no event of its own, and quest 1 is on page 5,
    // which is not the beginners' page. Each claim thus fails a different condition for the event
    // with the quest id.
    const json pages = json::array({questPage(2, json::array({eventQuest(4, 1, 1, false)})),
                                    questPage(5, json::array({eventQuest(1, 1, 1, false)}))});
    const json reply = {{"event_popup_page_response", {{"event_page_view_list", pages}}}};
    server.setReply("quest/EventPopupPage", reply);
    // The claim answers with the same pages, so both quests stay claimable and tab 2 still has a
    // Btn_reward to press.
    server.setReply("quest/EventQuestReceive", reply);
    open();
    ASSERT_TRUE(press(view(), std::string(kContent) + "/EventQuestSlot1/Btn_reward"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(tracked("event_quest_done"), 1);
    EXPECT_EQ(tracked("event_newbie_4_done"), 0);
    ASSERT_TRUE(testing_support::clickToggle(view(), tab(2)));
    ASSERT_TRUE(press(view(), std::string(kContent) + "/EventQuestSlot1/Btn_reward"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("quest/EventQuestReceive"), (server::Fields{{"event_quest_id", "1"}}));
    EXPECT_EQ(tracked("event_quest_done"), 1) << "page 5 tracks nothing";
    EXPECT_EQ(tracked("event_newbie_1_done"), 0);
    // newbieEvent() returns a C string, or null for a quest without an event. Comparing with
    // std::string checks the text and not the pointer. Quest 25 has a name outside the numbered
    // pattern.
    EXPECT_EQ(EventQuestSlot::newbieEvent(25), std::string("event_quest_entire_done"));
    EXPECT_EQ(EventQuestSlot::newbieEvent(21), std::string("event_newbie_21_done"));
    EXPECT_EQ(EventQuestSlot::newbieEvent(4), nullptr);
}

// The banners of the server's "Ongoing" page, one of each link kind.
TEST_F(EventScreenTest, EachBannerLinkRaisesItsKeyOrOpensOnlyAWebPage) {
    std::vector<std::string> raised;
    using K = Updater::CallbackKey;
    Updater::addCallbackNoParam(K::banner_link_hq, this, "t", [&] { raised.push_back("hq"); });
    Updater::addCallbackNoParam(K::banner_link_worldmap, this, "t", [&] { raised.push_back("worldmap"); });
    // Joins the parameters into one text, so parts 2, 1 and 5 give "market 2 1 5". The cast throws
    // if a part is not a std::string, so the part type is checked as well.
    Updater::addCallback(K::banner_link_market, this, "t", [&](const ObjectArray* a) {
        std::string s = "market";
        for (const auto& v : *a) s += " " + std::any_cast<std::string>(v);
        raised.push_back(s);
    });
    struct Case {
        const char* title;
        int icon;  // 0: none
        bool deco;
        const char* raised;  // "" for none
        const char* opened;  // "" for none
    };
    // The cases stand in the order of the server's banners: case k is read from slot k + 1. Shop,
    // Guild week and Script have a button that can be pressed but neither raise a key nor open a
    // page. Coming soon has no deco and so no button.
    const Case cases[] = {{"Mine week", 1, true, "hq", ""},
                          {"Notice", 2, true, "", "https://example.com/notice"},
                          {"Expedition", 3, true, "worldmap", ""},
                          {"Shop sale", 4, true, "market 2 1 5", ""},
                          {"Shop", 5, true, "", ""},
                          {"Guild week", 6, true, "", ""},
                          {"Script", 0, true, "", ""},
                          {"Coming soon", 2, false, "", ""}};
    int links = 0;
    for (size_t k = 0; k < std::size(cases); ++k) {
        const auto& c = cases[k];
        SCOPED_TRACE(c.title);
        // The hq, worldmap and market banners close the screen, so the next case opens it again. A
        // new opening starts on tab 1, which is why tab 2 is clicked on every pass.
        if (!shown()) open();
        ASSERT_TRUE(testing_support::clickToggle(view(), tab(2)));
        const std::string r = std::string(kContent) + "/EventBannerSlot" + std::to_string(k + 1) + "/";
        EXPECT_EQ(textOf(view(), r + "text_name"), c.title);
        // Icon 0 matches none of 1 to 6, so that case expects all icons hidden.
        for (int i = 1; i <= 6; ++i) EXPECT_EQ(isShown(view(), r + "icon/" + std::to_string(i)), i == c.icon) << i;
        EXPECT_EQ(isShown(view(), r + "deco"), c.deco);
        raised.clear();
        // The list of opened pages grows over the loop, so each case compares with its size just
        // before the press.
        const size_t openedBefore = platform::WebLinks::opened().size();
        // press() returns false when the button is not shown, which is the expected result for the
        // banner without deco. That banner then adds nothing to the link count either.
        EXPECT_EQ(press(view(), r + "deco/ButtonArea"), c.deco);
        if (c.deco) ++links;
        EXPECT_EQ(raised, std::string(c.raised).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.raised});
        if (std::string(c.opened).empty()) {
            EXPECT_EQ(platform::WebLinks::opened().size(), openedBefore);
        } else {
            ASSERT_EQ(platform::WebLinks::opened().size(), openedBefore + 1);
            EXPECT_EQ(platform::WebLinks::opened().back(), c.opened);
        }
        EXPECT_EQ(tracked("event_ongoing_link"), links) << "also for links that open nothing";
        // A web link leaves the screen open, and so does a link that does nothing. Only the cases
        // that raise a key expect it closed.
        EXPECT_EQ(shown(), std::string(c.raised).empty()) << "the screen closes on the three keys";
    }
    Updater::removeCallbackNoParam(K::banner_link_hq, this, "t");
    Updater::removeCallbackNoParam(K::banner_link_worldmap, this, "t");
    Updater::removeCallback(K::banner_link_market, this, "t");
}

TEST(EventBannerSlotTest, MarketLinksNeedThreeDecimalIntegersAndWebLinksHttpOrHttps) {
    using Parts = std::array<std::string, 3>;
    // The three parts come back as text and not as numbers, in the order they have in the link.
    EXPECT_EQ(EventBannerSlot::marketParts("market:2:1:5"), (Parts{"2", "1", "5"}));
    EXPECT_EQ(EventBannerSlot::marketParts("market:4:10:300"), (Parts{"4", "10", "300"}));
    // Each entry breaks one rule: too few or too many parts, a letter, an empty part, a sign,
    // trailing text, a space, too many digits, or another prefix. The ten digits of 1234567890 are
    // refused although the value fits a 32-bit int, so the limit is on length.
    for (const char* bad : {"market:2", "market:2:1", "market:2:1:5:6", "market:a:1:5", "market:2::5", "market:-2:1:5",
                            "market:2:1:5x", "market: 2:1:5", "market:1234567890:1:1", "hq:2:1:5"})
        EXPECT_FALSE(EventBannerSlot::marketParts(bad)) << bad;
    // The scheme is matched without regard to case, unlike the page type names.
    for (const char* web : {"https://example.com", "http://example.com/a?b=1", "HTTPS://Example.com"})
        EXPECT_TRUE(EventBannerSlot::isWebLink(web)) << web;
    // A link needs its http or https scheme written out: a bare host name is refused, and so is
    // every other scheme in this list.
    for (const char* other : {"javascript:alert(1)", "market://details?id=x", "file:///etc/passwd", "ftp://host", "",
                              "example.com"})
        EXPECT_FALSE(EventBannerSlot::isWebLink(other)) << other;
}

}  // namespace
}  // namespace game
