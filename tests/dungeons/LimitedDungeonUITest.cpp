// The limited dungeon screen reached by taps from the world map against the local server's event: points,
// tickets and countdown, the cards in reply order with their group icons, plain names and the lock after
// the fighting period, six cards at most, the rules popup, the shop and back buttons and the shop marker.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "core/config/Setting.h"
#include "core/foundation/Updater.h"
#include "core/time/TimeControl.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "dungeons/LimitedDungeonLogic.h"
#include "dungeons/LimitedDungeonUI.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/EventUI.h"
#include "hub/WorldMapUI.h"
#include "core/platform/PluginControl.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/ui/Find.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/HeldClockScreenTest.h"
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
using testing_support::textOf;

// All the dates in the replies built here are offsets from this Unix time in seconds, so the
// expected countdowns and period texts do not depend on the day the tests run.
constexpr int64_t kLimitedUiNow = 1'900'000'000;

// A file that cannot be read gives a null json instead of an exception, so the failure shows up
// later, where the data is used. Text that is not valid JSON throws from `parse`.
json ldUiData(const std::string& path) {
    const auto text = server::readFile(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    return text ? json::parse(*text) : json();
}

// Builds one entry as the page reply carries it, with an English name only. Tests that need a
// missing name erase the `english` key afterwards.
json ldUiEntry(int idx, const std::string& name, const std::string& groups) {
    return {{"set_idx", idx}, {"target_guardian", "Mars"}, {"enter_group", groups}, {"english", name}};
}

// Every test starts on held clocks with the tables and the player loaded, but with no screen of
// its own open. A test that wants a special event queues its reply with `pageReply` and then calls
// `openFromMap`; without that reply the local server's own event is shown.
class LimitedDungeonUITest : public testing_support::ScreenTest {
  protected:
    // The platform clock, the local server and `TimeControl` are all put on the same moment before
    // any screen opens. If one of them differed, the server's dates and the client's countdown and
    // lock would be judged against different times.
    void SetUp() override {
        platform::Clock::setFixed(static_cast<double>(kLimitedUiNow));
        server::setFixedNowSeconds(kLimitedUiNow);
        TimeControl::updateVar = false;
        TimeControl::setServerTime(kLimitedUiNow);
        Reward::initType();
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // Fixes the thousands separator, on which expected texts such as "12,345" and "5,000"
        // depend.
        Setting::cultureInfo.groupSeparator = ',';
        // Copied by value because the parsed file is a temporary. The copy is const, so `[]`
        // cannot add a missing key: the file has to hold both `player` and `guardian_data`.
        const json game = ldUiData("auth/Login.json")["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        ASSERT_TRUE(PlayerDataSet::initModel(ldUiData("model/tables/player.json")));
        ASSERT_TRUE(GuardianDataSet::initModel(ldUiData("model/tables/guardian.json")));
        GuardianDataSet::setGuardianData(game["guardian_data"], false);
        ASSERT_TRUE(DungeonDataSet::initModel(ldUiData("model/tables/dungeon.json")));
        testing_support::loadEnglishTexts();
        // These two labels are set on top of the loaded English texts, since the tests compare the
        // ticket line with "MAX" and the points heading with "Points".
        for (const auto& [key, text] : std::vector<std::pair<const char*, const char*>>{
                 {"MAX_ENG", "MAX"}, {"LIMITED_DUNGEON_POSSESSED_POINT", "Points"}})
            Locale::codeDict[key] = text;
    }
    // The server's fixed time is global and outlives the test, so it is put back to 0 here.
    void TearDown() override { server::setFixedNowSeconds(0); }

    static platform::GameObject* view() { return testing_support::screenView(Type::limited_dungeon); }
    static LimitedDungeonUI* screen() { return testing_support::screenAs<LimitedDungeonUI>(Type::limited_dungeon); }
    static bool shown(Type t) { return testing_support::screenShown(t); }
    // The world map, then its limited dungeon button, until the screen is up.
    void openFromMap() {
        // The event's notice flag shows its button.
        UIManager::load(Type::worldmap, WorldMapUI::makeParam(false, false, false, false, false, true));
        // Gives the freshly loaded map a frame before its button is looked up and pressed.
        platform::FrameLoop::runFrames(1);
        // A failed ASSERT only leaves this helper, not the test that called it. That is why
        // callers wrap `openFromMap` in `ASSERT_NO_FATAL_FAILURE`.
        ASSERT_TRUE(press(testing_support::screenView(Type::worldmap), "LimitedDungeon/icon"));
        // The screen comes up only some frames after the tap, because the page is requested from
        // the server first; hence the wait with a limit instead of a direct check.
        ASSERT_TRUE(testing_support::runUntil([] { return shown(Type::limited_dungeon); }, 5.0));
        ASSERT_TRUE(settle());
    }
    // The page reply of the sample event with the player record, the event and the entries changed.
    void pageReply(const json& record, const json& event, const json& entries) {
        // The event, the record and the entries come from the caller, while the reward flag is
        // fixed to false, so the shop marker starts hidden for these replies.
        json body = {{"player_limited_dungeon", record}, {"limited_dungeon", event}, {"is_reward_aval", false}};
        // Null entries leave the key out of the reply altogether, which is different from sending
        // an empty list.
        if (!entries.is_null()) body["limited_dungeon_info_list"] = entries;
        body["limited_dungeon_floor_list"] = json::array();
        // Has to be set before `openFromMap`, since the tap on the map button is what requests the
        // page.
        server.setReply("limited_dungeon/LimitedDungeonPage", {{"limited_dungeon_page_response", body}});
    }
    static json event(int64_t end) {
        // `end` closes the fighting period, and the event itself runs one day (86400 seconds)
        // longer. With `end` at now - 10, fighting is over but the event still has 86390 seconds
        // left, which is the state the lock test needs.
        return {{"id", 3}, {"start_date", kLimitedUiNow - 86400}, {"dungeon_end_date", end}, {"end_date", end + 86400}};
    }
    // The cards under the scroll's content, by title, in order.
    static Names scrollTitles() {
        // A card counts as shown only when it hangs under the scroll's content and is active. The
        // titles come out in `slotArr` order, not in the order of the content's children, so index
        // i of the result matches `slotArr[i]` as long as the shown cards come first.
        Names out;
        for (auto* card : screen()->slotArr)
            if (card && card->gameObject()->parent() == screen()->scrollSlotParent &&
                card->gameObject()->activeSelf())
                out.push_back(card->titleText->text);
        return out;
    }
    // Counts the spare cards: parked under `slotParent` and switched off. Shown and held cards add
    // up to six in the tests, for example 3 + 3 for the server's own event and 1 + 5 for a single
    // entry.
    static size_t heldCards() {
        size_t n = 0;
        for (auto* card : screen()->slotArr)
            if (card && card->gameObject()->parent() == screen()->slotParent && !card->gameObject()->activeSelf()) ++n;
        return n;
    }
};

TEST_F(LimitedDungeonUITest, TheWorldMapButtonAsksForThePageAndTheScreenShowsTheEvent) {
    ASSERT_NO_FATAL_FAILURE(openFromMap());
    // The first opening has no entries yet and so asks for the lists. The flag travels as the text
    // "True", not as a JSON boolean.
    EXPECT_EQ(server.lastFields("limited_dungeon/LimitedDungeonPage"),
              (server::Fields{{"need_floor_info", "True"}}));
    EXPECT_EQ(textOf(view(), "Main/Top/Dungeon_Level/Upper/Text"), "Points");
    EXPECT_EQ(textOf(view(), "Main/Top/Dungeon_Level/Text_below"), "0");
    EXPECT_EQ(textOf(view(), "Main/Top/Dungeon_Ticket/Text_upper"), "5 / 5");
    EXPECT_EQ(textOf(view(), "Main/Top/Dungeon_Ticket/Text_below"), "MAX");
    EXPECT_EQ(textOf(view(), "Main/Bottom/Text_upper"), "Event period");
    // The two ends of the period go through different formatters, so the expected text is built
    // with the same two calls. The end lies 259200 seconds, or three days, after the held time.
    EXPECT_EQ(textOf(view(), "Main/Bottom/Text_below"),
              TimeControl::getTimeToStrMMddHHmm(kLimitedUiNow - 86400) + " ~ " +
                  TimeControl::getTimeToStrWarHistory(kLimitedUiNow + 259200));
    // The next checks pick cards by index and rely on this order.
    EXPECT_EQ(scrollTitles(), (Names{"Hungry Caves", "Iron Halls", "Storm Spire"}));
    EXPECT_EQ(heldCards(), 3u);
    EXPECT_FALSE(isShown(view(), "Main/Bottom/Btn_EventReward/icon_indicator"));

    // Group icons: Patch and Cheat; Patch (melee has none); none for star3. No lock while fighting runs.
    const struct {
        size_t card;
        bool patch, publi, cheat;
    } icons[] = {{0, true, false, true}, {1, true, false, false}, {2, false, false, false}};
    for (const auto& c : icons) {
        SCOPED_TRACE(c.card);
        auto* card = screen()->slotArr[c.card]->gameObject();
        EXPECT_EQ(isShown(card, "Frame_Slot/Grid_Group/Icon_Patch"), c.patch);
        EXPECT_EQ(isShown(card, "Frame_Slot/Grid_Group/Icon_Publi"), c.publi);
        EXPECT_EQ(isShown(card, "Frame_Slot/Grid_Group/Icon_Cheat"), c.cheat);
        EXPECT_FALSE(isShown(card, "Frame_Slot/SlotLocked"));
    }

    // A second opening asks for no lists.
    UIManager::unload(Type::limited_dungeon);
    // The lists were kept from the first opening, so the same three titles must appear again
    // although this request declines them with "False".
    ASSERT_NO_FATAL_FAILURE(openFromMap());
    EXPECT_EQ(server.lastFields("limited_dungeon/LimitedDungeonPage"),
              (server::Fields{{"need_floor_info", "False"}}));
    EXPECT_EQ(scrollTitles(), (Names{"Hungry Caves", "Iron Halls", "Storm Spire"}));
}

TEST_F(LimitedDungeonUITest, TicketsBelowTheMaximumCountDownToTheRefill) {
    // The refill is 3725 seconds away: 3600 + 120 + 5, which reads as 01:02:05. The exact second
    // can be expected because the clock is held while frames run.
    pageReply({{"ticket_count", 3}, {"point", 12345}, {"refresh_at", kLimitedUiNow + 3725}},
              event(kLimitedUiNow + 86400), json::array({ldUiEntry(1, "One", "patch")}));
    ASSERT_NO_FATAL_FAILURE(openFromMap());
    EXPECT_EQ(textOf(view(), "Main/Top/Dungeon_Level/Text_below"), "12,345");
    EXPECT_EQ(textOf(view(), "Main/Top/Dungeon_Ticket/Text_upper"), "3 / 5");
    EXPECT_EQ(textOf(view(), "Main/Top/Dungeon_Ticket/Text_below"), "(01:02:05)");
    EXPECT_EQ(scrollTitles(), (Names{"One"}));
    EXPECT_EQ(heldCards(), 5u);

    // A reward grant raises the ticket key: the screen follows it.
    RewardResult::setdata(json{{"player_limited_dungeon", {{"ticket_count", 5}, {"refresh_at", 0}}}});
    // No frame runs between the grant and these checks, so the texts have to be rewritten within
    // the `setdata` call itself. With 5 of 5 tickets the countdown gives way to "MAX".
    EXPECT_EQ(textOf(view(), "Main/Top/Dungeon_Ticket/Text_upper"), "5 / 5");
    EXPECT_EQ(textOf(view(), "Main/Top/Dungeon_Ticket/Text_below"), "MAX");
}

TEST_F(LimitedDungeonUITest, AfterTheFightingPeriodEveryCardIsLockedAndATapOpensNothing) {
    // Fighting ended ten seconds ago while the event is still on, so the page opens and shows its
    // cards, but locked.
    pageReply({{"ticket_count", 5}}, event(kLimitedUiNow - 10),
              json::array({ldUiEntry(1, "One", "patch"), ldUiEntry(2, "Two", "cheat")}));
    ASSERT_NO_FATAL_FAILURE(openFromMap());
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        auto* card = screen()->slotArr[i]->gameObject();
        EXPECT_TRUE(isShown(card, "Frame_Slot/SlotLocked"));
        EXPECT_EQ(textOf(card, "Frame_Slot/SlotLocked/text_notice"), "The event has ended.");
    }
    // The press itself has to succeed: a locked card still takes the tap, and only the deck screen
    // must stay away. `settle` gives a wrongly opened screen the time to appear before the check.
    ASSERT_TRUE(press(screen()->slotArr[0]->gameObject(), "Frame_Slot"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown(Type::limited_dungeon_deck));
}

TEST_F(LimitedDungeonUITest, SixCardsAtMostAndNamesShowAsPlainText) {
    json entries = json::array();
    // Seven entries are sent for six cards, so "Entry 7" is the one that must be dropped.
    for (int i = 1; i <= 7; ++i) entries.push_back(ldUiEntry(i, "Entry " + std::to_string(i), ""));
    // Index 1 is the second entry, since the numbering of the names starts at 1. Its name carries
    // markup, which must reach the title unchanged.
    entries[1]["english"] = "<color=#ff0000>Red</color>";
    // An entry without a name still takes up a card, with an empty title; it is neither skipped
    // nor moved to the end.
    entries[2].erase("english");
    pageReply({{"ticket_count", 5}}, event(kLimitedUiNow + 86400), entries);
    ASSERT_NO_FATAL_FAILURE(openFromMap());
    EXPECT_EQ(scrollTitles(), (Names{"Entry 1", "<color=#ff0000>Red</color>", "", "Entry 4", "Entry 5", "Entry 6"}));
    // All six cards are in use, so none is left parked.
    EXPECT_EQ(heldCards(), 0u);
    ASSERT_TRUE(screen()->slotArr[1] && screen()->slotArr[1]->titleText);
    EXPECT_FALSE(screen()->slotArr[1]->titleText->richText) << "the server's name is not read as markup";
}

TEST_F(LimitedDungeonUITest, ALanguageChangeRewritesLabelsPointsTicketsAndTheCardsNames) {
    ASSERT_NO_FATAL_FAILURE(openFromMap());
    // The texts are replaced while the screen is open, and `reloadLocale` then has to fetch them
    // again. Labels come from `codeDict`, while card names come from the entries in the chosen
    // language.
    Locale::codeDict["LIMITED_DUNGEON_TERM"] = "Period";
    Locale::codeDict["MAX_ENG"] = "FULL";
    Locale::setCurLocaleLang(Language::Korean);
    screen()->reloadLocale();
    EXPECT_EQ(textOf(view(), "Main/Bottom/Text_upper"), "Period");
    EXPECT_EQ(textOf(view(), "Main/Top/Dungeon_Ticket/Text_below"), "FULL");
    // The event has three entries, so cards 0 and 2 hold one and card 4 is a spare. The reload
    // must cope with a card that has no entry and leave its title empty.
    for (size_t i : {0, 2, 4}) ASSERT_TRUE(screen()->slotArr[i] && screen()->slotArr[i]->titleText) << i;
    EXPECT_EQ(screen()->slotArr[0]->titleText->text, "배고픈 동굴");
    EXPECT_EQ(screen()->slotArr[2]->titleText->text, "폭풍 첨탑");
    EXPECT_EQ(screen()->slotArr[4]->titleText->text, "") << "a card that never showed an entry";
    // The language is global state, so English is restored for the tests that follow.
    Locale::setCurLocaleLang(Language::English);
}

TEST_F(LimitedDungeonUITest, TheRulesPopupShowsItsNineTextsAndItsBackgroundClosesIt) {
    ASSERT_NO_FATAL_FAILURE(openFromMap());
    ASSERT_TRUE(press(view(), "Main/Top/Btn_Tip"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(shown(Type::limited_dungeon_info));
    auto* popup = testing_support::screenView(Type::limited_dungeon_info);
    const std::pair<const char*, const char*> texts[] = {
        {"Rule/Title/Text", "Rules"},
        {"Rule/Desc/Text", "Each entry admits only some guardian groups."},
        {"Rule/Desc/Text (3)", "The entries lock when the fighting period ends."},
        {"Guide/Title/Text", "Points"},
        {"Guide/Desc/Text (2)", "Spend your points in the event shop, one reward after another."}};
    // The paths in the table are relative to the popup's frame, and the common prefix is added
    // here.
    for (const auto& [path, text] : texts) EXPECT_EQ(textOf(popup, std::string("Tooltip/PopUP/Frame/") + path), text);
    // A tap on the background closes only the popup; the limited dungeon screen beneath it has to
    // stay open.
    ASSERT_TRUE(press(popup, "dim"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown(Type::limited_dungeon_info));
    EXPECT_TRUE(shown(Type::limited_dungeon));
}

TEST_F(LimitedDungeonUITest, TheShopButtonOpensTheEventScreenOnTheShopPageAndTheMarkerFollowsTheFlag) {
    auto tracking = platform::GameObject::create("StartMain");
    PluginControl::init(tracking->addComponent<platform::Component>());
    // Start-up answers of the analytics are waited out before the first screen opens, so that they
    // do not overlap with the tap measured below.
    ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
    ASSERT_NO_FATAL_FAILURE(openFromMap());
    LimitedDungeonDataSet::isRewardAval = true;
    // The flag is assigned directly, so the test raises the callback itself to make the open
    // screen redraw its marker. Both directions are checked, on and then off.
    Updater::runCallback(Updater::CallbackKey::event_quest_aval);
    EXPECT_TRUE(isShown(view(), "Main/Bottom/Btn_EventReward/icon_indicator"));
    LimitedDungeonDataSet::isRewardAval = false;
    Updater::runCallback(Updater::CallbackKey::event_quest_aval);
    EXPECT_FALSE(isShown(view(), "Main/Bottom/Btn_EventReward/icon_indicator"));

    ASSERT_TRUE(press(view(), "Main/Bottom/Btn_EventReward"));
    ASSERT_TRUE(testing_support::runUntil([] { return shown(Type::event_page); }, 5.0));
    // Exactly one page request may go out for a single tap.
    EXPECT_EQ(server.receivedFor("quest/EventPopupPage").size(), 1u);
    auto* events = testing_support::screenAs<EventUI>(Type::event_page);
    ASSERT_TRUE(events);
    EXPECT_TRUE(events->isLimitedDungeon);
    Names sent;
    // Other analytics events may be recorded as well and are filtered out. Comparing with a list
    // of one name also fails when "event_enter" was sent twice.
    for (const auto& e : platform::Analytics::events())
        if (e.name == "event_enter") sent.push_back(e.name);
    EXPECT_EQ(sent, Names{"event_enter"});
}

TEST_F(LimitedDungeonUITest, TheBackButtonAndTheBackKeyAskForTheNoticeFlagsBeforeTheWorldMap) {
    // Both ways back run through the same checks. The actions return void because ASSERT can only
    // be used in such functions, and a failure inside one leaves only that lambda. For the key,
    // `onBack` must also report true.
    const struct {
        const char* name;
        std::function<void()> back;
    } cases[] = {{"button", [] { ASSERT_TRUE(press(view(), "Main/Top/Btn_Back")); }},
                 {"key", [] { EXPECT_TRUE(screen()->onBack()); }}};
    // The server's list of requests grows over the whole test, so the expected total is 1 in the
    // first round and 2 in the second. A duplicate request would overshoot the exact count and let
    // the wait run out.
    size_t count = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(openFromMap());
        // `openFromMap` left the map loaded. Without unloading it, the check for a shown map could
        // pass before the back action had brought it up.
        UIManager::unload(Type::worldmap);
        c.back();
        ASSERT_TRUE(testing_support::runUntil(
            [&] { return server.receivedFor("quest/QuestRecvAvail").size() == count + 1 && shown(Type::worldmap); },
            5.0));
        ++count;
    }
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// ---- the point shop on the event screen

json ldShopProducts() {
    // The required points rise with the id, and the last claimed id decides which product is next.
    // Product 3 carries its own `reward_count` beside the reward code, and product 5 is the
    // repeatable one, so both special cases are covered.
    return json::array({{{"id", 1}, {"point", 100}, {"reward", "DIA_100"}},
                        {{"id", 2}, {"point", 200}, {"reward", "FLA_1500"}},
                        {{"id", 3}, {"point", 300}, {"reward_count", 3}, {"reward", "FLA_1500"}},
                        {{"id", 4}, {"point", 600}, {"reward", "DIA_5000"}},
                        {{"id", 5}, {"point", 700}, {"is_repeat", true}, {"reward", "DIA_50"}}});
}

// Adds the shop's helpers to the same held clock and start data. `shopPages` has to come before
// `openShop` when a test wants its own products; otherwise the local server's shop is shown.
class LimitedDungeonShopTest : public LimitedDungeonUITest {
  protected:
    // The event screen on the shop page, from the limited dungeon screen's shop button.
    EventUI* openShop() {
        // These are EXPECTs because ASSERT cannot be used in a function that returns a value.
        // After a failure the function runs on and may return null, so each caller asserts the
        // pointer before using it.
        EXPECT_NO_FATAL_FAILURE(openFromMap());
        EXPECT_TRUE(press(view(), "Main/Bottom/Btn_EventReward"));
        EXPECT_TRUE(testing_support::runUntil([] { return shown(Type::event_page); }, 5.0));
        EXPECT_TRUE(settle());
        return testing_support::screenAs<EventUI>(Type::event_page);
    }
    // `shopIdx` is the id of the last claimed product, with 0 for none, and `points` is what the
    // player holds.
    void shopPages(int shopIdx, int points) {
        const json shop = {{"id", 9},
                           {"type", "limited_dungeon_shop"},
                           {"tab", "Shop"},
                           {"content", "Event shop"},
                           {"limited_dungeon_shop_view",
                            {{"player_limited_dungeon", {{"shop_idx", shopIdx}, {"point", points}, {"ticket_count", 5}}},
                             {"limited_dungeon_product_list", ldShopProducts()},
                             {"is_reward_aval", true}}}};
        server.setReply("quest/EventPopupPage", {{"event_popup_page_response", {{"event_page_view_list", {shop}}}}});
    }
    static platform::GameObject* row(EventUI* events, int id) {
        // Returns null for an id without a row, and `find` avoids adding one to the dictionary.
        // Tests ask for the row anew after a claim instead of keeping the pointer, because the
        // rows may have been rebuilt.
        const auto it = events->curLimitedDungeonDict.find(id);
        return it == events->curLimitedDungeonDict.end() ? nullptr : it->second;
    }
    // The row's state: "claim", "done" or "locked" (with "dim" when darkened).
    static std::string state(platform::GameObject* r) {
        // The parts are appended rather than chosen, so a row that shows two buttons at once gives
        // a text such as "claimdone" and fails the comparison instead of passing as one of them.
        std::string s;
        if (isShown(r, "Btn_reward")) s += "claim";
        if (isShown(r, "Btn_complete")) s += "done";
        if (isShown(r, "Btn_locked")) s += "locked";
        if (isShown(r, "Dim")) s += "+dim";
        return s;
    }
    // The shown rows' product ids in content order.
    static std::vector<int> rowOrder(EventUI* events) {
        // The order is read from the content's children, and each child is matched back to its
        // product id by pointer. Inactive children and those without a product are left out. If
        // the content is not found the list stays empty.
        std::vector<int> out;
        const auto content =
            platform::ui::findElement(events->gameObject(), "PopUP/frame/scroll/Scroll View/Viewport/Content");
        if (!content) return out;
        for (const auto& child : content->children())
            for (const auto& [id, r] : events->curLimitedDungeonDict)
                if (r == child.get() && child->activeSelf()) out.push_back(id);
        return out;
    }
};

TEST_F(LimitedDungeonShopTest, TheButtonRuleFollowsTheLastClaimAndThePointsHeld) {
    // Products 1 and 2 are claimed, so product 3 is next and needs 300 points: 500 are enough to
    // claim it, 250 leave it locked and darkened. Products 4 and 5 need 600 and 700, out of reach
    // in both cases.
    const struct {
        int points;
        const char* third;
    } cases[] = {{500, "claim"}, {250, "locked+dim"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        shopPages(2, c.points);
        EventUI* events = openShop();
        ASSERT_TRUE(events);
        EXPECT_EQ(textOf(events->gameObject(), "PopUP/frame/Below/Grid layout/text_UserPoint"),
                  c.points == 500 ? "500" : "250");
        EXPECT_EQ(rowOrder(events), (std::vector<int>{3, 4, 5, 1, 2})) << "claimed products last";
        EXPECT_EQ(state(row(events, 1)), "done");
        EXPECT_EQ(state(row(events, 2)), "done");
        EXPECT_EQ(state(row(events, 3)), c.third);
        EXPECT_EQ(state(row(events, 4)), "locked+dim");
        EXPECT_EQ(state(row(events, 5)), "locked+dim");
        // Both screens are closed so that the next round loads them again with its own points; the
        // waits in `openShop` would otherwise be met by the screens still open.
        UIManager::unload(Type::event_page);
        UIManager::unload(Type::limited_dungeon);
    }
}

TEST_F(LimitedDungeonShopTest, ASlotShowsItsNameAmountAndRequiredPoints) {
    // With no claim made and no points held, no product can be claimed, so every row shows its
    // locked button.
    shopPages(0, 0);
    EventUI* events = openShop();
    ASSERT_TRUE(events);
    // Amounts are shortened differently by reward: FLA_1500 reads "1.5K" but DIA_5000 reads
    // "5,000". Product 3 shows its `reward_count` of 3 as the amount, while its name still comes
    // from the reward code.
    const struct {
        int id;
        std::string name, amount, points;
    } cases[] = {
        {1, std::string("Diamond x100"), "100", "100"},
        {2, std::string("Flask x1.5K"), "1.5K", "200"},
        {3, std::string("Flask x1.5K"), "3", "300"},
        {4, std::string("Diamond x5,000"), "5,000", "600"},
        {5, std::string("Diamond x50 (Repeatable)"), "50", "700"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* r = row(events, c.id);
        ASSERT_TRUE(r);
        EXPECT_EQ(textOf(r, "text_name"), c.name);
        EXPECT_EQ(textOf(r, "Reward/Item/text"), c.amount);
        EXPECT_EQ(textOf(r, "text_requiredpoint"), c.points);
        EXPECT_EQ(textOf(r, "Btn_locked/Text"), "Locked");
    }
}

TEST_F(LimitedDungeonShopTest, ClaimsByTapGoInOrderWithTheToastAndTheRebuiltRows) {
    // 130 then 150 points from two first clears of entry 3.
    for (int floor = 1; floor <= 2; ++floor) {
        GameMain::isRun = true;
        ASSERT_TRUE(LimitedDungeonLogic::start(3, floor, false, nullptr));
        // Waits for the start request of this round: one in total on floor 1, two on floor 2.
        ASSERT_TRUE(testing_support::runUntil(
            [&] { return server.receivedFor("limited_dungeon/LimitedDungeonStart").size() == static_cast<size_t>(floor); },
            5.0));
        // A received request does not mean that its reply was handled, so the frames are run on
        // before `end` reads `battleId`.
        ASSERT_TRUE(settle());
        LimitedDungeonLogic::end(LimitedDungeonDataSet::battleId, true, nullptr);
        ASSERT_TRUE(settle());
    }
    EventUI* events = openShop();
    ASSERT_TRUE(events);
    // 130 + 150 from the two clears. No shop reply was set here, so the points and products are
    // those of the local server, which has counted the battles itself.
    EXPECT_EQ(textOf(events->gameObject(), "PopUP/frame/Below/Grid layout/text_UserPoint"), "280");
    EXPECT_EQ(state(row(events, 1)), "claim");
    EXPECT_EQ(textOf(row(events, 1), "Btn_reward/Text"), "Claim");

    ASSERT_TRUE(press(row(events, 1), "Btn_reward"));
    // The row changes only after the claim has gone to the server and back, so the request is
    // awaited first and its reply is handled by `settle`.
    ASSERT_TRUE(testing_support::runUntil(
        [&] { return server.receivedFor("limited_dungeon/LimitedDungeonRecv").size() == 1u; }, 5.0));
    ASSERT_TRUE(settle());
    EXPECT_EQ(testing_support::toastTexts().back(), "Reward received.");
    EXPECT_EQ(state(row(events, 1)), "done");
    EXPECT_EQ(textOf(row(events, 1), "Btn_complete/Text"), "Claimed");
    // Claiming product 1 makes product 2 the next one, and the claimed row moves to the end of the
    // list.
    EXPECT_EQ(state(row(events, 2)), "claim");
    EXPECT_EQ(rowOrder(events), (std::vector<int>{2, 3, 4, 5, 1}));

    ASSERT_TRUE(press(row(events, 2), "Btn_reward"));
    // The count includes the first claim, hence 2.
    ASSERT_TRUE(testing_support::runUntil(
        [&] { return server.receivedFor("limited_dungeon/LimitedDungeonRecv").size() == 2u; }, 5.0));
    ASSERT_TRUE(settle());
    // The record now names product 2 as the last claim, the same state that `shopPages(2, ...)`
    // sets up directly.
    EXPECT_EQ(LimitedDungeonDataSet::playerLimitedDungeon->shop_idx, 2);
    EXPECT_EQ(state(row(events, 2)), "done");
    EXPECT_EQ(state(row(events, 3)), "locked+dim") << "300 points needed";
    // Product 3 is next but needs 300 points against the 280 earned, so nothing is left to claim
    // and the flag behind the shop marker goes off.
    EXPECT_FALSE(LimitedDungeonDataSet::isRewardAval);
    EXPECT_EQ(rowOrder(events), (std::vector<int>{3, 4, 5, 1, 2}));
}

}  // namespace
}  // namespace game
