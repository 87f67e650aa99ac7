// The expedition board and its popups on their real layouts, driven by taps against the local server's
// per-run slots, from the board's entry (the research island's dispatch button).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "core/time/TickGenerator.h"
#include "core/util/ZUtil.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DispatchDeckPopup.h"
#include "dungeons/DispatchIconPopup.h"
#include "dungeons/DispatchLevelPopup.h"
#include "dungeons/DispatchLogic.h"
#include "dungeons/DispatchPopup.h"
#include "dungeons/DispatchPreparationPopup.h"
#include "dungeons/DispatchTestSupport.h"
#include "guardians/ui/GuardianListUI.h"
#include "inventions/InventionDataSet.h"
#include "market/CashDataSet.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/ui/Slider.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/HeldClockScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using namespace dispatch_test;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Key = Updater::CallbackKey;

// Taps through the dispatch board and its popups on their real layouts and compares what they show
// with the static data sets and the requests the server received. Tests open the board with
// openBoard(), press controls by path, call settle() for the reply, and look rows up again by slot
// because the list reorders. The clock is held, so countdowns move when runSeconds() advances
// device, server and frames together.
class DispatchScreensTest : public testing_support::HeldClockScreenTest {
  protected:
    // The helpers contain ASSERTs, which return from the helper alone. The ASSERT_NO_FATAL_FAILURE
    // wrappers stop the set-up when one of them fails.
    void SetUp() override {
        // The server's slot times start where the device's clock stands.
        ASSERT_NO_FATAL_FAILURE(openAtNow());
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        testing_support::loadEnglishTexts();
        ASSERT_NO_FATAL_FAILURE(startTracking(trackingObject));
        // The paid refresh reads its price from this table and refuses to run without it.
        ASSERT_TRUE(CashDataSet::initModel(serverData("model/tables/cash.json")));
        const auto game = gameNow(server.server());
        loadDispatchSample(true, &game);
        // The temporary json lives until the end of this statement, so the pointer is valid during
        // the call and not after it. The amounts return on the board as "1,234" and "56".
        InventionDataSet::setPlayerInvention(
            std::make_unique<json>(json{{"material", 1234}, {"shard", 56}}).get());
        platform::Analytics::clearCalls();
        ASSERT_TRUE(settle());
    }

    // The fixed time belongs to the server's namespace and not to the fixture, so it would carry
    // over into the next test if it were left set.
    void TearDown() override { server::setFixedNowSeconds(0); }

    // The research island's dispatch button: the page, then the board.
    void openBoard() {
        // Opening sends the page request, and the board appears with the reply; hence the wait
        // before checking for the screen.
        DispatchPopup::open();
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::screenShown(Type::dispatch));
    }
    static platform::GameObject* view(Type t) { return testing_support::screenView(t); }
    static DispatchPopup* board() { return testing_support::screenAs<DispatchPopup>(Type::dispatch); }
    // Needs a loaded board, as board() is dereferenced without a check.
    static std::vector<DispatchSlot*> rows() { return board()->shownRows(); }
    // Slot numbers in display order, as text, so that one comparison checks both which quests are
    // listed and how they are sorted.
    static Names rowSlots() {
        Names out;
        for (auto* r : rows()) out.push_back(std::to_string(r->dispatch->slot));
        return out;
    }
    // Searches by slot number because a row's position changes when quests start, end or are
    // collected. Null means the slot is not listed.
    static DispatchSlot* row(int slot) {
        for (auto* r : rows())
            if (r->dispatch->slot == slot) return r;
        return nullptr;
    }
    // The row's object; none (the test failed) when no shown row has the slot.
    static platform::GameObject* rowObject(int slot) {
        auto* r = row(slot);
        // Records the failure without leaving the test, so the caller goes on with a null object.
        if (!r) ADD_FAILURE() << "no row of slot " << slot;
        return r ? r->gameObject() : nullptr;
    }
    // What a row shows: its buttons and texts by state.
    static std::string rowState(DispatchSlot* r) {
        // Each visible button adds its part, so an exact match also proves the other two hidden.
        // An open quest takes its text from a different object (Time_text) than a running or
        // finished one (Time/text).
        if (!r) return "<no row>";
        auto* o = r->gameObject();
        std::string s;
        if (isShown(o, "Btn_ready")) s += "ready " + textOf(o, "Time_text");
        if (isShown(o, "Btn_info")) s += "info " + textOf(o, "Time/text");
        if (isShown(o, "Btn_reward")) s += "collect " + textOf(o, "Time/text");
        return s;
    }
    // Runs frames covering seconds of game and device time.
    void runSeconds(double seconds) {
        // Moves in quarter seconds: device clock first, then the server's time, then the frame, so
        // that a frame sees both at the new time. The server gets whole seconds with the fraction
        // dropped. A length that is no multiple of 0.25 rounds up; 0.3 takes two steps, or half a
        // second.
        for (double t = 0; t < seconds; t += 0.25) {
            platform::Clock::advance(0.25);
            server::setFixedNowSeconds(static_cast<long long>(platform::Clock::unixNow()));
            platform::FrameLoop::step(0.25);
        }
    }
    static int events(const std::string& name) {
        int n = 0;
        for (auto& e : platform::Analytics::events()) n += e.name == name;
        return n;
    }

    // Passed to startTracking() in SetUp and held for as long as the fixture lives.
    std::shared_ptr<platform::GameObject> trackingObject;
};

TEST_F(DispatchScreensTest, TheBoardListsFinishedThenOpenThenRunningSlotsWithTheirRows) {
    openBoard();
    // Finished slot 3 leads, then open slots 1 and 4, then running slot 2. The two open ones stand
    // in slot order.
    EXPECT_EQ(rowSlots(), (Names{"3", "1", "4", "2"})) << "slot 5 is collected and not listed";
    EXPECT_EQ(rowState(row(3)), "collect Complete");
    // An open row shows how long the quest will take (90 seconds here), while the running row of
    // slot 2 shows the time left.
    EXPECT_EQ(rowState(row(1)), "ready Time 00:01:30");
    EXPECT_EQ(rowState(row(4)), "ready Time 00:30:00");
    EXPECT_EQ(rowState(row(2)), "info 01:00:00");
    // The sample has slot 4 locked from the start; the lock and refresh tests rely on this too.
    EXPECT_TRUE(isShown(rowObject(4), "Tran_lock_off/Tran_lock_on"));
    EXPECT_FALSE(isShown(rowObject(1), "Tran_lock_off/Tran_lock_on"));

    // Quest 101 (slot 1): grade 1, three pieces of piece 1, pictured by what piece 1 assembles.
    auto* r1 = rowObject(1);
    // rowObject() returns null for a missing row, so stop here before its children are read.
    ASSERT_TRUE(r1);
    EXPECT_TRUE(isShown(r1, "Grade/1/on"));
    EXPECT_FALSE(isShown(r1, "Grade/2/on"));
    EXPECT_EQ(textOf(r1, "Reward/Item/text"), "3");
    EXPECT_TRUE(isShown(r1, "Reward/Item/Icon_piece"));
    // The piece mark belongs to piece rewards; slot 3 pays with a guardian.
    EXPECT_FALSE(isShown(rowObject(3), "Reward/Item/Icon_piece")) << "a guardian reward";

    auto* v = view(Type::dispatch);
    EXPECT_EQ(textOf(v, "PopUp/frame/Info/grid/text"), "Lv. 3");
    EXPECT_EQ(textOf(v, "PopUp/frame/ResourceBar_Grid/MicroChip/Text"), "1,234");
    EXPECT_EQ(textOf(v, "PopUp/frame/ResourceBar_Grid/Flake/Text"), "56");
    EXPECT_EQ(textOf(v, "PopUp/frame/ResourceBar_Grid/Diamond/Text"), "3,000");
    EXPECT_EQ(events("island_dispatch_enter"), 1);
}

TEST_F(DispatchScreensTest, AQuestWithoutARowIsNotListed) {
    // Quest 999 has no row in the quest table and 140 has one. One bad entry has to cost its own
    // row and not the whole board.
    server.setReply(
        "dispatch/DispatchPage",
        json{{"dispatch_page_response",
              {{"player", sampleGame()["player"]},
               {"player_dispatch", {{"level", 3}, {"exp", 0}, {"refresh_at", now + 600}}},
               {"dispatch_list", json::array({{{"slot", 1}, {"state", 0}, {"dispatch_id", 999}},
                                              {{"slot", 2}, {"state", 0}, {"dispatch_id", 140}}})}}}});
    // Has to exist before the board opens, since the message is logged while the list is built.
    platform::LogCapture log;
    openBoard();
    EXPECT_EQ(rowSlots(), (Names{"2"}));
    // Grade 8 lights all eight stars.
    for (int i = 1; i <= 8; ++i)
        EXPECT_TRUE(isShown(rowObject(2), "Grade/" + std::to_string(i) + "/on")) << i;
    EXPECT_TRUE(log.contains("names a quest without a row"));
}

TEST_F(DispatchScreensTest, ARunningQuestWithoutADurationShowsAFullGauge) {
    // The gauge shows a fraction of the quest's duration, and zero would be the divisor. The value
    // is set before the board opens so that the first drawing already meets it.
    DispatchDataSet::getDispatchModel(112)->tick = 0;  // slot 2, an hour to go
    openBoard();
    EXPECT_EQ(rowState(row(2)).substr(0, 5), "info ");
    auto* gauge = platform::ui::getImage(rowObject(2), "Time/gauge");
    ASSERT_TRUE(gauge);
    // Without a duration the gauge settles on full instead of an undefined fraction.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.0f);
}

TEST_F(DispatchScreensTest, ACountdownEndingWhileOpenMovesItsQuestToTheTop) {
    openBoard();
    // Start quest 101 (90 seconds) on slot 1 with Mars.
    DispatchLogic::dispatchStart(1, {"Mars"}, nullptr);
    // The start was sent with a null continuation, so nothing here redraws the board on its
    // behalf; the test raises dispatch_changed itself below.
    ASSERT_TRUE(settle());
    // The server stamps its own running clock; the client's stands at now.
    DispatchDataSet::getDispatch(1)->reward_at = now + 90;
    // Makes the board sort and draw again with the changed reward_at. Slot 1 leaves the open group
    // and lands behind slot 4, ahead of slot 2 with its hour to go.
    Updater::runCallback(Key::dispatch_changed);
    EXPECT_EQ(rowSlots(), (Names{"3", "4", "1", "2"}));
    EXPECT_EQ(rowState(row(1)), "info 00:01:30");
    int changed = 0;
    auto counter = [&changed] { ++changed; };
    // The updater takes an object and a member function, so the lambda is wrapped in a small
    // struct. It is registered after the manual call above, which is therefore not counted.
    struct Listener {
        std::function<void()> fn;
        void call() { fn(); }
    } listener{counter};
    Updater::addCallbackNoParam(Key::dispatch_changed, &listener, &Listener::call);
    runSeconds(45);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(rowState(row(1)), "info 00:00:45");
    auto* gauge = platform::ui::getImage(rowObject(1), "Time/gauge");
    ASSERT_TRUE(gauge);
    // 45 of 90 seconds is one half. The tolerance of 0.02 allows for 1.8 seconds of this quest.
    EXPECT_NEAR(gauge->fillAmount(), 0.5, 0.02);
    // 45 plus 46 makes 91 seconds, one past the end.
    runSeconds(46);
    // The listener is a local of this test, so it has to be removed before it goes out of scope.
    Updater::removeCallback(Key::dispatch_changed, &listener, &Listener::call);
    EXPECT_EQ(changed, 1) << "raised once by the row";
    // Slot 1 now sorts ahead of slot 3, although slot 3 finished earlier.
    EXPECT_EQ(rowSlots(), (Names{"1", "3", "4", "2"})) << "finished ones in slot order";
    EXPECT_EQ(rowState(row(1)), "collect Complete");
}

TEST_F(DispatchScreensTest, TheLockTogglesWithItsToast) {
    openBoard();
    ASSERT_TRUE(press(rowObject(1), "Tran_lock_off"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(isShown(rowObject(1), "Tran_lock_off/Tran_lock_on"));
    // Slot 4 begins locked, so the same tap that locked slot 1 unlocks this one, and the two
    // toasts differ.
    ASSERT_TRUE(press(rowObject(4), "Tran_lock_off"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(isShown(rowObject(4), "Tran_lock_off/Tran_lock_on"));
    EXPECT_EQ(toasts(), (Names{"Locked for the next refresh", "Unlocked"}));
    EXPECT_EQ(events("island_dispatch_done"), 2);
    EXPECT_EQ(server.receivedFor("dispatch/DispatchRefreshLock").size(), 2u);
}

TEST_F(DispatchScreensTest, ACollectionShowsItsResultByRewardType) {
    // One collected reward and what it has to cause: the screen that opens, the key that is
    // raised, and whether a guardian counts as newly acquired. An empty opens means no result
    // screen at all.
    struct Case {
        const char* name;
        json reward;
        json result;
        std::optional<Type> opens;
        Key raised;  // dispatch_changed when nothing more
        bool acquired;
    };
    // Builds the reward object. piece_id is sent in each case, 0 when it does not apply, while
    // guardian_type is added only when given, because a null C string must not be turned into a
    // json string.
    auto reward = [](const char* kind, int count, const char* guardian = nullptr, int piece = 0) {
        json r = {{"reward_type", kind}, {"count", count}, {"piece_id", piece}};
        if (guardian) r["guardian_type"] = guardian;
        return r;
    };
    // Equal to the Mars record below except for the name. The sample already owns Mars but not
    // Zephyr, and that alone decides whether guardian_acquire is recorded.
    const json zephyr = {
        {"guardian_list",
         json::array({{{"guardian_type", "Zephyr"}, {"grade", 5}, {"rank", 1}, {"is_has_ally", true}}})}};
    const json mars = {
        {"guardian_list",
         json::array({{{"guardian_type", "Mars"}, {"grade", 5}, {"rank", 1}, {"is_has_ally", true}}})}};
    // The currency rewards raise their own resource key; the others are checked through
    // dispatch_changed. A ticket whose result lists no guardian has nobody to show, so it opens
    // nothing and records no acquisition.
    const Case cases[] = {
        {"flask", reward("flask", 500), json::object(), Type::get_reward, Key::resource_change_flask, false},
        {"cash", reward("cash", 50), json::object(), Type::get_reward, Key::resource_change_cash, false},
        {"material", reward("material", 30), json::object(), Type::get_reward, Key::resource_change_material,
         false},
        {"a new guardian", reward("guardian", 1, "Zephyr"), zephyr, Type::get_reward, Key::dispatch_changed,
         true},
        {"an owned guardian", reward("guardian", 1, "Mars"), mars, Type::get_reward, Key::dispatch_changed,
         false},
        {"a ticket", reward("five_star_recruit", 1), zephyr, Type::recruit_ticket, Key::dispatch_changed,
         true},
        {"a ticket naming nobody", reward("four_star_recruit", 1), json::object(), std::nullopt,
         Key::dispatch_changed, false},
        {"a dmon egg", reward("dmon_egg", 1), json::object(), Type::dmon_hatch_result, Key::dispatch_changed,
         false},
        {"pieces", reward("piece", 3, nullptr, 1), json::object(), Type::get_reward, Key::dispatch_changed,
         false},
    };
    openBoard();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto game = gameNow(server.server());
        // Restores the owned guardians before each case. Two cases grant Zephyr, and without this
        // the ticket would find Zephyr already owned and record no acquisition.
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        platform::Analytics::clearCalls();
        // The reply leaves slot 3 in state 1 with reward_at ten seconds in the past. The row
        // therefore stays listed as finished and the next case can collect it again.
        server.setReply(
            "dispatch/DispatchEnd",
            json{{"dispatch_end_response",
                  {{"player", sampleGame()["player"]},
                   {"reward", c.reward},
                   {"reward_result", c.result},
                   {"player_dispatch", {{"level", 3}, {"exp", 440}, {"refresh_at", now + 600}}},
                   {"dispatch",
                    {{"slot", 3}, {"state", 1}, {"dispatch_id", 106}, {"reward_at", now - 10}}}}}});
        int raised = 0;
        struct Listener {
            int* n;
            void call() { ++*n; }
        } listener{&raised};
        // Registered just before the tap and removed right after the reply, so that the count
        // covers this collection and nothing else.
        Updater::addCallbackNoParam(c.raised, &listener, &Listener::call);
        ASSERT_TRUE(row(3));
        ASSERT_TRUE(press(rowObject(3), "Btn_reward"));
        ASSERT_TRUE(settle());
        Updater::removeCallback(c.raised, &listener, &Listener::call);
        EXPECT_EQ(raised, 1);
        // An empty optional equals no screen type, so the ticket naming nobody requires all three
        // result screens to be closed.
        EXPECT_EQ(testing_support::screenShown(Type::get_reward), c.opens == Type::get_reward);
        EXPECT_EQ(testing_support::screenShown(Type::recruit_ticket), c.opens == Type::recruit_ticket);
        // The loaded object is checked first, so screenShown() is not asked about a screen that
        // has not been loaded yet.
        EXPECT_EQ(UIManager::data(Type::dmon_hatch_result)->obj != nullptr &&
                      testing_support::screenShown(Type::dmon_hatch_result),
                  c.opens == Type::dmon_hatch_result);
        EXPECT_EQ(events("guardian_acquire"), c.acquired ? 1 : 0);
        EXPECT_EQ(events("island_dispatch_done"), 1);
        // Closes the result so that the next case does not find this one's screen still open.
        if (c.opens) UIManager::unload(*c.opens, false);
    }
}

TEST_F(DispatchScreensTest, PreparationWithAutoSetAndDeckPicksThenStart) {
    openBoard();
    // Slot 4, quest 123: promotion rank 1 for one, one star or more for two.
    ASSERT_TRUE(press(rowObject(4), "Btn_ready"));
    ASSERT_TRUE(testing_support::screenShown(Type::dispatch_preparation));
    auto* prep = view(Type::dispatch_preparation);
    const std::string grid = "PopUp/frame/Condition/Grid/";
    // Only the conditions the quest has are shown; patch is not one of them and stays hidden.
    EXPECT_TRUE(isShown(prep, grid + "intern"));
    EXPECT_TRUE(isShown(prep, grid + "1star"));
    EXPECT_FALSE(isShown(prep, grid + "patch"));
    // Members who qualify against members needed. The party is empty, so both counts start at 0.
    EXPECT_EQ(textOf(prep, grid + "intern/text"), "0/1");
    EXPECT_EQ(textOf(prep, grid + "1star/text"), "0/2");
    EXPECT_FALSE(isShown(prep, grid + "1star/on"));
    // An unmet condition is written in this colour; once met, it changes to ZUtil::hilightColor,
    // as checked after the auto-set.
    EXPECT_EQ(testing_support::elementOf<platform::ui::Text>(prep, grid + "1star/text").color,
              ZUtil::hexToColor("FD7474"));

    // Auto-set takes the two lowest guardians meeting both.
    ASSERT_TRUE(press(prep, "PopUp/frame/Btn_auto"));
    EXPECT_EQ(DispatchDataSet::partyGList, (Names{"Pebble", "Ember"}));
    // The count is not capped at the need: both picked members hold the rank, so it reads 2 of 1.
    EXPECT_EQ(textOf(prep, grid + "intern/text"), "2/1");
    EXPECT_EQ(textOf(prep, grid + "1star/text"), "2/2");
    EXPECT_TRUE(isShown(prep, grid + "1star/on"));
    EXPECT_EQ(testing_support::elementOf<platform::ui::Text>(prep, grid + "1star/text").color,
              ZUtil::hilightColor);
    // Pressed again the outcome is the same: nothing redrawn.
    ASSERT_TRUE(press(prep, "PopUp/frame/Btn_auto"));
    EXPECT_EQ(DispatchDataSet::partyGList, (Names{"Pebble", "Ember"}));

    // Any place opens the deck; the standby tab lacks the guardians away.
    ASSERT_TRUE(press(prep, "PopUp/frame/Guardian/Grid/GuardianListSlot7/ButtonArea"));
    ASSERT_TRUE(testing_support::screenShown(Type::dispatch_deck));
    auto* deck = testing_support::screenAs<DispatchDeckPopup>(Type::dispatch_deck);
    // The deck opens on the party tab, so the standby list is checked only after
    // changeParty(false).
    EXPECT_TRUE(deck->isParty);
    EXPECT_EQ(types(deck->partyList), (Names{"Pebble", "Ember"}));
    // Searches for the count alone, since the label around it is a localised text.
    EXPECT_NE(textOf(view(Type::dispatch_deck), "PopUP/frame/Tab/Tab_Menu/Party/Text_on").find("(2/8)"),
              std::string::npos);
    deck->changeParty(false);
    EXPECT_EQ(deck->standbyList.size(), 8u);
    for (const char* away : {"Fatality", "Nova", "Goblet", "Thorn", "Quill"})
        for (const auto& g : deck->standbyList) EXPECT_NE(g->guardian_type, away);

    // Six more make eight; a ninth opens the swap picker on the party.
    for (const char* t : {"Sasquatch", "Mars", "Gale", "Onyx", "Frost", "Vale"}) deck->addParty(t);
    // Two from the auto-set plus six make the limit of eight.
    EXPECT_EQ(DispatchDataSet::partyGList.size(), 8u);
    // The preparation popup lies beneath the deck and still has to follow each change of the
    // party.
    EXPECT_EQ(textOf(prep, grid + "intern/text"), "8/1") << "the preparation popup redrew";
    deck->addParty("Raven");
    ASSERT_TRUE(testing_support::screenShown(Type::guardian_list));
    auto* picker = testing_support::screenAs<GuardianListUI>(Type::guardian_list);
    ASSERT_TRUE(picker);
    // The test calls the picker's callback directly in place of a tap on a guardian, so it has to
    // be set.
    ASSERT_NE(picker->selectCb, nullptr);
    picker->selectCb("Vale");
    // A swap puts Raven in and takes Vale out. Counting catches a name that was added twice or
    // left behind, whatever its position.
    EXPECT_EQ(std::count(DispatchDataSet::partyGList.begin(), DispatchDataSet::partyGList.end(), "Raven"), 1);
    EXPECT_EQ(std::count(DispatchDataSet::partyGList.begin(), DispatchDataSet::partyGList.end(), "Vale"), 0);
    UIManager::unload(Type::guardian_list, false);

    // Down to one, the last member is not removable.
    deck->changeParty(true);
    // Removes seven of the eight, leaving Raven, who came in by the swap.
    for (const char* t : {"Pebble", "Ember", "Sasquatch", "Mars", "Gale", "Onyx", "Frost"})
        deck->removeParty(t);
    EXPECT_EQ(DispatchDataSet::partyGList, (Names{"Raven"}));
    deck->removeParty("Raven");
    // The refused removal leaves the party as it was and explains itself with a toast.
    EXPECT_EQ(DispatchDataSet::partyGList, (Names{"Raven"}));
    EXPECT_EQ(toasts().back(), "The party needs at least one guardian.");
    deck->changeParty(false);
    deck->addParty("Pebble");
    // Raven and Pebble together meet the two-member condition again, which the start below needs
    // to be accepted.
    EXPECT_EQ(textOf(prep, grid + "1star/text"), "2/2");
    ASSERT_TRUE(press(view(Type::dispatch_deck), "PopUP/close_icon"));
    // Closing the deck leaves the preparation popup and the chosen party in place for the start.
    EXPECT_FALSE(testing_support::screenShown(Type::dispatch_deck));

    // Start: the party goes, the popup closes and the board lists slot 4 as running.
    ASSERT_TRUE(press(prep, "PopUp/frame/Btn_ready"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dispatch/DispatchStart"),
              (server::Fields{{"slot", "4"}, {"guardian_list", "Raven,Pebble"}}))
        << "in the base order";
    EXPECT_FALSE(testing_support::screenShown(Type::dispatch_preparation));
    // The server stamps the end by its own running clock, so the exact seconds vary. Half an hour
    // keeps the hours at 00, and that much can be compared.
    EXPECT_EQ(rowState(row(4)).substr(0, 8), "info 00:") << "running for half an hour";
}

TEST_F(DispatchScreensTest, ARefusedStartKeepsThePopupAndTheParty) {
    openBoard();
    ASSERT_TRUE(press(rowObject(4), "Btn_ready"));
    auto* prep = view(Type::dispatch_preparation);
    ASSERT_TRUE(press(prep, "PopUp/frame/Btn_ready"));  // nobody: the server refuses
    ASSERT_TRUE(settle());
    // The client does not hold back an empty party: it sends the field with no names and leaves
    // the refusal to the server.
    EXPECT_EQ(server.lastFields("dispatch/DispatchStart"),
              (server::Fields{{"slot", "4"}, {"guardian_list", ""}}));
    // The popup closes on an accepted start alone, so the player can change the party and try
    // again.
    EXPECT_TRUE(testing_support::screenShown(Type::dispatch_preparation));
    EXPECT_EQ(alerts.size(), 1u);
    // A second opening starts with an empty party.
    ASSERT_TRUE(press(prep, "PopUp/frame/Btn_auto"));
    // The party has to be filled first, or finding it empty after the second opening would prove
    // nothing.
    EXPECT_FALSE(DispatchDataSet::partyGList.empty());
    ASSERT_TRUE(press(prep, "PopUp/close_icon"));
    ASSERT_TRUE(press(rowObject(4), "Btn_ready"));
    EXPECT_TRUE(DispatchDataSet::partyGList.empty());
}

TEST_F(DispatchScreensTest, TheStartOfAPartyClosesThePreparationAndRefreshesTheBoard) {
    openBoard();
    ASSERT_TRUE(press(rowObject(1), "Btn_ready"));  // quest 101: no conditions
    // Fills the party through the data set, without the deck. The start button has to read it from
    // there.
    DispatchDataSet::addParty("Mars");
    ASSERT_TRUE(press(view(Type::dispatch_preparation), "PopUp/frame/Btn_ready"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::dispatch_preparation));
    EXPECT_EQ(rowSlots(), (Names{"3", "4", "1", "2"}));
    // The server stamps its own clock, which runs on while this client's stands.
    EXPECT_EQ(rowState(row(1)).substr(0, 5), "info ");
    ASSERT_TRUE(row(1) && row(1)->dispatch);
    // The quest lasts 90 seconds from the server's time, which cannot be earlier than now. The
    // upper limit lets the server's clock be up to a minute ahead.
    EXPECT_GE(row(1)->dispatch->reward_at, now + 90);
    EXPECT_LE(row(1)->dispatch->reward_at, now + 150);
    EXPECT_EQ(events("island_dispatch_play"), 1);
}

TEST_F(DispatchScreensTest, ThePaidRefreshAsksWithItsPriceAndRebuildsTheBoard) {
    openBoard();
    ASSERT_TRUE(press(view(Type::dispatch), "PopUp/frame/Info/btn_refresh"));
    // The tap sends nothing yet; the request goes out after btn_yes.
    ASSERT_TRUE(testing_support::screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(textOf(view(Type::yes_no_cost_popup), "PopUp/Text"), "Refresh the quest list?");
    EXPECT_EQ(textOf(view(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "100");
    ASSERT_TRUE(press(view(Type::yes_no_cost_popup), "btn_yes"));
    ASSERT_TRUE(settle());
    // One confirmation makes one request, so the player pays once: 3,000 less 100 leaves 2,900.
    EXPECT_EQ(server.receivedFor("dispatch/DispatchRefresh").size(), 1u);
    EXPECT_EQ(textOf(view(Type::dispatch), "PopUp/frame/ResourceBar_Grid/Diamond/Text"), "2,900");
    // Checks the rows and their quest rows for null before the ids are read.
    ASSERT_TRUE(row(1) && row(1)->dm && row(4) && row(4)->dm);
    EXPECT_NE(row(1)->dm->id, 101);
    EXPECT_EQ(row(4)->dm->id, 123) << "locked";

    // Without a price the refresh is refused on the client.
    CashDataSet::reset();
    // With the price table emptied, the button has to stop on the client with a log entry, before
    // asking the player or the server.
    platform::LogCapture log;
    ASSERT_TRUE(press(view(Type::dispatch), "PopUp/frame/Info/btn_refresh"));
    EXPECT_FALSE(testing_support::screenShown(Type::yes_no_cost_popup));
    EXPECT_TRUE(log.contains("refresh refused"));
}

TEST_F(DispatchScreensTest, TheRefreshCountdownRequestsThePageAndClosingStopsIt) {
    // This reply puts refresh_at five seconds ahead and is given to each page request until it is
    // replaced.
    server.setReply("dispatch/DispatchPage",
                    json{{"dispatch_page_response",
                          {{"player", sampleGame()["player"]},
                           {"player_dispatch", {{"level", 3}, {"exp", 0}, {"refresh_at", now + 5}}},
                           {"dispatch_list", sampleGame()["dispatch_data"]["dispatch_list"]}}}});
    openBoard();
    runSeconds(7);
    ASSERT_TRUE(settle());
    // Seven seconds pass the mark at five: one request from opening the board and one from the
    // countdown.
    EXPECT_EQ(server.receivedFor("dispatch/DispatchPage").size(), 2u) << "the countdown asked again";
    EXPECT_TRUE(testing_support::screenShown(Type::dispatch));

    // Closed, the board asks nothing more and a late reply does not reopen it.
    server.setReply("dispatch/DispatchPage",
                    json{{"dispatch_page_response",
                          {{"player", sampleGame()["player"]},
                           {"player_dispatch", {{"level", 3}, {"exp", 0}, {"refresh_at", now + 20}}},
                           {"dispatch_list", sampleGame()["dispatch_data"]["dispatch_list"]}}}});
    // Sent by hand to store the new refresh_at of 20 seconds; this is the third page request.
    DispatchLogic::page(nullptr);
    ASSERT_TRUE(settle());
    // Rebuilds the board so that its countdown works with the newly stored time.
    board()->build(nullptr);
    // Holds the next reply back long enough for the board to be closed while it is still on its
    // way.
    server.setDelay("dispatch/DispatchPage", 400);
    // 7 and 14 seconds make 21, just past the mark at 20.
    runSeconds(14);  // refresh_at passes
    // Waits until the fourth request has reached the server. Closing before that would test a
    // board that had not asked yet.
    ASSERT_TRUE(testing_support::runUntil(
        [&] { return server.receivedFor("dispatch/DispatchPage").size() == 4u; }, 5));
    ASSERT_TRUE(press(view(Type::dispatch), "PopUp/close_icon"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::dispatch)) << "the reply did not reopen it";
    runSeconds(30);
    ASSERT_TRUE(settle());
    // Thirty more seconds bring no fifth request, so closing ended the countdown itself and not
    // just the display.
    EXPECT_EQ(server.receivedFor("dispatch/DispatchPage").size(), 4u);
}

TEST_F(DispatchScreensTest, TheLevelPopupShowsExperienceSlotsAndChances) {
    openBoard();
    ASSERT_TRUE(press(view(Type::dispatch), "PopUp/frame/Info/grid/btn"));
    ASSERT_TRUE(testing_support::screenShown(Type::dispatch_level));
    auto* v = view(Type::dispatch_level);
    // Level 3 (weights 30, 20, 10), 400 towards level 4 at 600.
    EXPECT_EQ(textOf(v, "PopUp/frame/Text_level"), "Lv.3");
    EXPECT_EQ(textOf(v, "PopUp/frame/Text_exp"), "400/600");
    // 400 divided by 600.
    EXPECT_NEAR(testing_support::elementOf<platform::ui::Slider>(v, "PopUp/frame/Exp").value(), 0.6667,
                0.001);
    EXPECT_EQ(textOf(v, "PopUp/frame/Info/Level/1/text_count"), "4 expeditions");
    // A grade's chance is its weight over the sum of all weights: 30 of 60 is 50%, 20 of 60 is
    // 33.33% and 10 of 60 is 16.67%.
    EXPECT_EQ(textOf(v, "PopUp/frame/Info/Grade/1/ProbText"), "50%");
    EXPECT_EQ(textOf(v, "PopUp/frame/Info/Grade/2/ProbText"), "33.33%");
    EXPECT_EQ(textOf(v, "PopUp/frame/Info/Grade/3/ProbText"), "16.67%");
    // Level 3 has no weight for grade 4, and a grade without one is hidden, not shown as 0%.
    EXPECT_FALSE(isShown(v, "PopUp/frame/Info/Grade/4"));
    EXPECT_EQ(textOf(v, "PopUp/frame/ResourceBar_Grid/Diamond/Text"), "3,000");
    ASSERT_TRUE(press(v, "PopUp/close_icon"));
    EXPECT_FALSE(testing_support::screenShown(Type::dispatch_level));

    // A level and its experience, with what the popup has to show for them.
    struct Case {
        const char* name;
        int level;
        int exp;
        const char* expText;
        float bar;
        const char* count;
        Names chances;  // grades 1 to 8, "" hidden
    };
    // Extra levels for the edge cases. The threshold shown at level 20 is the accum_exp of level
    // 21, which the next row sets to 0.
    DispatchDataSet::levelModelDic[20] = Bean::makeBean<DispatchLevelModel>(json{
        {"dispatch_level", 20}, {"dispatch_count", 6}, {"change_1", 5}, {"change_2", 3}, {"change_3", 2}});
    // Has no level after it, so level 21 itself reads MAX. Weights on grades 1, 4 and 8 leave
    // gaps, which shows that a chance stays with its own grade and does not move up.
    DispatchDataSet::levelModelDic[21] = Bean::makeBean<DispatchLevelModel>(json{{"dispatch_level", 21},
                                                                                 {"accum_exp", 0},
                                                                                 {"dispatch_count", 7},
                                                                                 {"change_1", 1},
                                                                                 {"change_4", 1},
                                                                                 {"change_8", 1}});
    // Level 10 reads MAX although levels 20 and 21 exist, so it is the very next level that
    // counts. With a threshold of 0 the bar is full and no division takes place. The three equal
    // weights are rounded one by one and add up to 99.99%. Level 30 has no row: the count is blank
    // and every chance hidden.
    const Case cases[] = {
        {"the highest level",
         10,
         5500,
         "MAX",
         1.0f,
         "8 expeditions",
         {"25%", "21.43%", "17.86%", "14.29%", "10.71%", "7.14%", "3.57%", ""}},
        {"a next threshold of 0",
         20,
         70,
         "70/0",
         1.0f,
         "6 expeditions",
         {"50%", "30%", "20%", "", "", "", "", ""}},
        {"weights 1, 1, 1",
         21,
         0,
         "MAX",
         1.0f,
         "7 expeditions",
         {"33.33%", "", "", "33.33%", "", "", "", "33.33%"}},
        {"no row of the level", 30, 10, "MAX", 1.0f, "", {"", "", "", "", "", "", "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DispatchDataSet::playerDispatch->level = c.level;
        DispatchDataSet::playerDispatch->exp = c.exp;
        // Loading again redraws from the values just set. v still points to the view of the first
        // opening, so unloading with false below has to leave that object in place.
        UIManager::load(Type::dispatch_level);
        EXPECT_EQ(textOf(v, "PopUp/frame/Text_exp"), c.expText);
        EXPECT_FLOAT_EQ(testing_support::elementOf<platform::ui::Slider>(v, "PopUp/frame/Exp").value(),
                        c.bar);
        EXPECT_EQ(textOf(v, "PopUp/frame/Info/Level/1/text_count"), c.count);
        for (size_t g = 0; g < c.chances.size(); ++g) {
            const std::string path = "PopUp/frame/Info/Grade/" + std::to_string(g + 1);
            // A hidden grade is compared as an empty text, so one list covers both which grades
            // show and what they say.
            EXPECT_EQ(isShown(v, path) ? textOf(v, path + "/ProbText") : "", c.chances[g]) << g + 1;
        }
        UIManager::unload(Type::dispatch_level, false);
    }
}

TEST(DispatchSlotTexts, DurationsShowHoursMinutesAndSecondsWithoutDays) {
    // 90000 seconds are 25 hours; the full day is dropped and one hour remains. A negative
    // duration, as when the end has already passed, reads as zero.
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00:00"}, {90, "00:01:30"}, {3599, "00:59:59"}, {90000, "01:00:00"}, {-5, "00:00:00"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(DispatchSlot::hourMinSec(seconds), text) << seconds;
}

TEST_F(DispatchScreensTest, TheIconPopupShowsItsSixteenTextsAndClosesOnTheDim) {
    // Loaded directly, without the board, because its texts depend on no dispatch data.
    UIManager::load(Type::dispatch_icon_info);
    auto* v = view(Type::dispatch_icon_info);
    const std::map<std::string, std::string> shown = {
        {"DISPATCH_ICON_INFO_TITLE", "Condition icons"}, {"DISPATCH_ICON_INFO_PATCH", "Patch guardian"},
        {"DISPATCH_ICON_INFO_PUBLI", "Publi guardian"},  {"DISPATCH_ICON_INFO_CHEAT", "Cheat guardian"},
        {"DISPATCH_ICON_INFO_3STAR", "3-star guardian"}, {"DISPATCH_ICON_INFO_4STAR", "4-star guardian"},
        {"DISPATCH_ICON_INFO_5STAR", "5-star guardian"}, {"DISPATCH_ICON_INFO_6STAR", "6-star guardian"},
        {"DISPATCH_ICON_INFO_7STAR", "7-star guardian"}, {"DISPATCH_ICON_INFO_1GRADE", "Rank 1 guardian"},
        {"DISPATCH_ICON_INFO_2GRADE", "Rank 2 guardian"}, {"DISPATCH_ICON_INFO_3GRADE", "Rank 3 guardian"},
        {"DISPATCH_ICON_INFO_4GRADE", "Rank 4 guardian"}, {"DISPATCH_ICON_INFO_5GRADE", "Rank 5 guardian"},
        {"DISPATCH_ICON_INFO_6GRADE", "Rank 6 guardian"}, {"DISPATCH_ICON_INFO_7GRADE", "Rank 7 guardian"}};
    // Together with the lookup below, the size check catches an item added to the popup without
    // its expected text here.
    ASSERT_EQ(DispatchIconPopup::items().size(), shown.size());
    for (const auto& item : DispatchIconPopup::items()) {
        // Has to stop the test on an unknown key, because shown.at() would throw on the next line.
        ASSERT_TRUE(shown.count(item.key)) << item.key;
        EXPECT_EQ(textOf(v, item.path), shown.at(item.key)) << item.key;
    }
    ASSERT_TRUE(press(v, "dim"));
    EXPECT_FALSE(testing_support::screenShown(Type::dispatch_icon_info));
}

}  // namespace
}  // namespace game
