// The piece bag on its real layouts against the local server's sample pieces: the rows' gauges and
// buttons at, below and above the needed count, the reward icons, each reward kind's result after an
// assembly, the refresh on piece_changed, and what a failed assembly leaves.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/platform/PluginControl.h"
#include "dungeons/DispatchDataSet.h"
#include "dungeons/DispatchTestSupport.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDataSet.h"
#include "inventions/PiecePopup.h"
#include "inventions/widgets/PieceInventionSlot.h"
#include "platform/Analytics.h"
#include "platform/LogSink.h"
#include "platform/ui/Slider.h"
#include "recruit/GuardianTicketUI.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/HeldClockScreenTest.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/ServerFaults.h"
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

// Fixture for the tests below: SetUp opens the screens and fills the data sets with sample pieces,
// and the helpers then read the bag through its live layout. They look the screen and rows up on
// each call instead of keeping pointers, so they also work after a redraw, a scroll or a
// reopening.
class PieceBagTest : public testing_support::ScreenTest {
  protected:
    // The helper calls are wrapped in ASSERT_NO_FATAL_FAILURE because a failed ASSERT inside a
    // helper only returns from that helper; without the wrapper SetUp would carry on. The recorded
    // analytics calls are cleared after the loading steps, so events raised by those steps don't
    // count in a test.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        CommUi::toast = [this](const std::string& text) { alerts.push_back(text); };
        testing_support::loadEnglishTexts();
        ASSERT_NO_FATAL_FAILURE(startTracking(trackingObject));
        ASSERT_TRUE(InventionDataSet::initModel(serverData("model/tables/invention.json")));
        loadDispatchSample(true);
        platform::Analytics::clearCalls();
        ASSERT_TRUE(settle());
    }

    void openBag() {
        UIManager::load(Type::piece_inven);
        ASSERT_TRUE(testing_support::screenShown(Type::piece_inven));
    }
    static PiecePopup* bag() { return testing_support::screenAs<PiecePopup>(Type::piece_inven); }
    // The row of a piece id, scrolling the list to it when it is out of view.
    static PieceSlot* row(int id) {
        // The first pass searches the rows now shown and, failing that, scrolls and runs a frame;
        // the second pass searches the rows as they stand after the scroll. An id that is in no
        // row by then gives nullptr, which callers must check.
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (auto* r : bag()->shownRows())
                if (r->pm.id == id) return r;
            auto list = DispatchDataSet::getPieceModelList();
            // The list is scrolled by position, not by piece id, so the id is first turned into
            // its index in the model list. This relies on the bag listing its pieces in that same
            // order.
            for (size_t i = 0; i < list.size(); ++i)
                if (auto* s = scroll(); s && list[i]->id == id) s->refreshIndex(static_cast<int>(i));
            platform::FrameLoop::runFrames(1);
        }
        return nullptr;
    }
    static RecycleScrollList* scroll() {
        return platform::ui::getElement<RecycleScrollList>(testing_support::screenView(Type::piece_inven),
                                                           "PopUp/LoopScroll");
    }
    // The row's gauge value; -1 (the test failed) without a gauge.
    static float gauge(PieceSlot* r) {
        auto* g = r ? platform::ui::getElement<platform::ui::Slider>(r->gameObject(), "Gauge") : nullptr;
        if (!g) ADD_FAILURE() << "no gauge";
        // A filled gauge runs from 0 to 1, so -1 can't match an expected value by accident.
        return g ? g->value() : -1.f;
    }
    // The row's object; none (the test failed) when the row is not shown.
    static platform::GameObject* rowObject(int id) {
        auto* r = row(id);
        // ADD_FAILURE rather than ASSERT, because the fatal gtest macros can't be used in a
        // function that returns a value.
        if (!r) ADD_FAILURE() << "no row " << id;
        return r ? r->gameObject() : nullptr;
    }
    // "assemble", "disabled" or "none" by the row's buttons.
    static std::string button(PieceSlot* r) {
        if (!r) return "no row";
        // Both objects are read so that a row showing the two at once reports "both", which
        // matches no expected state, instead of passing as whichever was tested first.
        const bool a = isShown(r->gameObject(), "Btn_assemble"), d = isShown(r->gameObject(), "Disabled");
        return a && d ? "both" : a ? "assemble" : d ? "disabled" : "none";
    }
    static int events(const std::string& name) {
        int n = 0;
        for (auto& e : platform::Analytics::events()) n += e.name == name;
        return n;
    }

    std::shared_ptr<platform::GameObject> trackingObject;
};

TEST_F(PieceBagTest, RowsShowOwnedAgainstNeededWithTheButtonOfTheirState) {
    struct Case {
        int id;
        const char* gaugeText;
        float gauge;
        const char* button;
    };
    // The gauge is owned divided by needed, capped at 1: piece 8 gives 7/8 = 0.875, while piece 2
    // would give 6/5 = 1.2 and shows 1. The text keeps the uncapped numbers.
    const Case cases[] = {
        {1, "25/30", 25.f / 30.f, "disabled"},  // short
        {2, "6/5", 1.f, "assemble"},            // above the count
        {4, "10/10", 1.f, "assemble"},          // exactly the count
        {8, "7/8", 0.875f, "disabled"},         // one short
        {11, "0/10", 0.f, "disabled"},          // never owned
        {13, "21/20", 1.f, "assemble"},
    };
    openBag();
    EXPECT_EQ(textOf(testing_support::screenView(Type::piece_inven), "PopUp/Title"), "Piece Bag");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* r = row(c.id);
        ASSERT_TRUE(r);
        EXPECT_EQ(textOf(r->gameObject(), "Gauge/Text"), c.gaugeText);
        EXPECT_FLOAT_EQ(gauge(r), c.gauge);
        EXPECT_EQ(button(r), c.button);
        EXPECT_EQ(textOf(r->gameObject(), "Btn_assemble/Text"), "Assemble");
        EXPECT_EQ(textOf(r->gameObject(), "Disabled/Text"), "Assemble");
    }
    // A kind never owned has no record: its assembly sends nothing.
    auto* never = row(11);
    ASSERT_TRUE(never);
    // The handler is called directly because this row shows its disabled object, not the assemble
    // button. That tests the handler's own guard rather than the button's visibility.
    never->onClickAssembleBtn();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("dispatch/PieceAssemble").empty());
}

TEST_F(PieceBagTest, ARowNeedingNoPiecesShowsAnEmptyGaugeAndTheDisabledObject) {
    // A needed count of 0 with 3 owned is the edge case: 3/0 has no usable ratio, and a plain
    // "owned >= needed" test would enable the button. The model and the owned count are set before
    // the bag opens, so its rows are built from them.
    DispatchDataSet::pieceModelDic[20] = PieceModel{20, 0, Reward(Reward::Type::cash, 5)};
    DispatchDataSet::setPlayerPiece(json{{"piece_id", 20}, {"count", 3}});
    // Capturing starts before the bag opens, since the message is expected while the rows are
    // being drawn.
    platform::LogCapture log;
    openBag();
    auto* r = row(20);
    ASSERT_TRUE(r);
    EXPECT_EQ(textOf(r->gameObject(), "Gauge/Text"), "3/0");
    EXPECT_FLOAT_EQ(gauge(r), 0.f);
    EXPECT_EQ(button(r), "disabled");
    EXPECT_TRUE(log.contains("piece row with a count below 1"));
}

TEST_F(PieceBagTest, TheRewardIconShowsTheInventionTheRandomIconOrTheShortAmount) {
    struct Case {
        int id;
        const char* amount;  // empty when hidden
        bool grade;          // grade background and frame shown
        bool typeIcon;
        bool noBackground;
        const char* name;
    };
    // Inventions show the grade background and frame, and only the known one (4) has a type icon,
    // as a random one (5) has no type yet. The amount rewards swap the grade images for the plain
    // background and frame, and shorten from the thousands: 1.5K and 2K, but 300 in full.
    const Case cases[] = {
        {4, "", true, true, false, ""},
        {5, "", true, false, false, ""},
        {11, "1.5K", false, false, true, ""},
        {3, "2K", false, false, true, ""},
        {9, "300", false, false, true, ""},
    };
    openBag();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* r = row(c.id);
        ASSERT_TRUE(r);
        auto* icon = r->gameObject()->find("Reward").get();
        // A hidden amount counts as empty whatever text its object still holds.
        const bool amountShown = isShown(icon, "Item/text_amount");
        EXPECT_EQ(amountShown ? textOf(icon, "Item/text_amount") : "", c.amount);
        EXPECT_EQ(isShown(icon, "Item/BGImage"), c.grade);
        EXPECT_EQ(isShown(icon, "Item/FrameImage"), c.grade);
        EXPECT_EQ(isShown(icon, "Item/Icon_type"), c.typeIcon);
        EXPECT_EQ(isShown(icon, "Item/BGNo"), c.noBackground);
        EXPECT_EQ(isShown(icon, "Item/FrameReward"), c.noBackground);
        EXPECT_TRUE(isShown(icon, "Item/ItemImage"));
    }
    EXPECT_EQ(textOf(rowObject(9), "Text_name"), "Piece of " + Reward(Reward::Type::cash, 300).getMsg(true));
    // A tap on the icon does nothing in the bag; a callback given runs.
    auto* icon = platform::ui::getElement<PieceInventionSlot>(rowObject(4), "Reward");
    ASSERT_TRUE(icon);
    EXPECT_FALSE(icon->clickCb);
    int taps = 0;
    // Building the icon again with a callback replaces the bag's own setup, which left clickCb
    // empty.
    icon->build(PieceInventionSlot::makeParam(Reward(Reward::Type::cash, 1), [&] { ++taps; }));
    ASSERT_TRUE(press(rowObject(4), "Reward"));
    EXPECT_EQ(taps, 1);
}

TEST_F(PieceBagTest, EachAssemblyShowsTheResultOfItsRewardKindAndRedrawsTheRow) {
    struct Case {
        int id;
        std::optional<Type> opens;
        std::optional<Key> raised;
        bool acquired;   // "guardian_acquire"
        const char* after;
    };
    // The last column is the owned count less the needed one: piece 2 goes from 6/5 to 1/5, piece
    // 13 from 21/20 to 1/20, and piece 4 from 10/10 to 0/10.
    const Case cases[] = {
        {4, Type::get_reward, std::nullopt, false, "0/10"},                    // an invention
        {5, Type::get_reward, std::nullopt, false, "0/20"},                    // a random invention
        {2, std::nullopt, std::nullopt, false, "1/5"},                         // its guardian not held before: nothing opens
        {6, Type::recruit_ticket, std::nullopt, true, "0/5"},                 // Zephyr, held and not owned
        {9, Type::get_reward, Key::resource_change_cash, false, "0/12"},
        {10, Type::get_reward, Key::resource_change_material, false, "0/15"},
        {12, Type::get_reward, Key::resource_change_flask, false, "0/10"},
        {13, Type::get_reward, std::nullopt, true, "1/20"},                    // Aurora, a new guardian
    };
    openBag();
    // Requests add up on the server across the cases, so the expected total grows by one per
    // assembly; a double send would break the count.
    size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        platform::Analytics::clearCalls();
        int raised = 0, changed = 0;
        struct Listener {
            int* n;
            void call() { ++*n; }
        } listener{&raised}, pieces{&changed};
        // The reward's own key is listened to only where a case names one, while piece_changed is
        // counted for each case.
        if (c.raised) Updater::addCallbackNoParam(*c.raised, &listener, &Listener::call);
        Updater::addCallbackNoParam(Key::piece_changed, &pieces, &Listener::call);
        auto* r = row(c.id);
        ASSERT_TRUE(r);
        ASSERT_TRUE(press(r->gameObject(), "Btn_assemble"));
        ASSERT_TRUE(settle());
        // The listeners are locals of this iteration, and a registration that outlived them would
        // call through a dangling pointer. Removal takes the same key, object and method as the
        // registration.
        if (c.raised) Updater::removeCallback(*c.raised, &listener, &Listener::call);
        Updater::removeCallback(Key::piece_changed, &pieces, &Listener::call);
        ASSERT_EQ(server.receivedFor("dispatch/PieceAssemble").size(), ++sent);
        EXPECT_EQ(server.lastFields("dispatch/PieceAssemble"),
                  (server::Fields{{"piece_id", std::to_string(c.id)}}));
        EXPECT_EQ(raised, c.raised ? 1 : 0);
        EXPECT_EQ(changed, 1);
        // An empty optional equals no screen type, so a case without a screen expects both of
        // these to stay hidden.
        EXPECT_EQ(testing_support::screenShown(Type::get_reward), c.opens == Type::get_reward);
        EXPECT_EQ(testing_support::screenShown(Type::recruit_ticket), c.opens == Type::recruit_ticket);
        if (c.opens == Type::recruit_ticket) {
            auto* ticket = testing_support::screenAs<GuardianTicketUI>(Type::recruit_ticket);
            ASSERT_TRUE(ticket);
            EXPECT_TRUE(ticket->isNew) << "taken before the grant made it owned";
            EXPECT_EQ(textOf(testing_support::screenView(Type::recruit_ticket), "Result/text_name"), "Zephyr");
        }
        EXPECT_EQ(events("guardian_acquire"), c.acquired ? 1 : 0);
        // The row is looked up afresh, because a recycling list may show the piece in another row
        // object after the redraw.
        auto* again = row(c.id);
        ASSERT_TRUE(again);
        EXPECT_EQ(textOf(again->gameObject(), "Gauge/Text"), c.after);
        // Closing the result screen lets the next case start with both hidden; otherwise its check
        // could pass on a screen left from this one.
        if (c.opens) UIManager::unload(*c.opens, false);
    }
    EXPECT_TRUE(InventionDataSet::getInvention(900001)) << "the assembled invention is stored";
    EXPECT_TRUE(GuardianDataSet::getGuardian("Aurora")->is_has_ally);
}

TEST_F(PieceBagTest, AFailedAssemblyLeavesTheRowAsItWas) {
    openBag();
    // The bag stays open across the faults, so each one also shows that the row can still be
    // pressed after the previous failure.
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "dispatch/PieceAssemble");
        int changed = 0;
        struct Listener {
            int* n;
            void call() { ++*n; }
        } pieces{&changed};
        Updater::addCallbackNoParam(Key::piece_changed, &pieces, &Listener::call);
        // Piece 2 has enough pieces to send the request, and a success would turn 6/5 into 1/5, so
        // a deduction made despite the fault would show.
        ASSERT_TRUE(press(rowObject(2), "Btn_assemble"));
        ASSERT_TRUE(settle());
        Updater::removeCallback(Key::piece_changed, &pieces, &Listener::call);
        EXPECT_EQ(changed, 0);
        EXPECT_EQ(textOf(rowObject(2), "Gauge/Text"), "6/5");
        EXPECT_EQ(button(row(2)), "assemble");
        // The stored count is checked apart from the drawn text, since a row that wasn't redrawn
        // would still read 6/5 over changed data.
        EXPECT_EQ(DispatchDataSet::getPlayerPiece(2)->count, 6);
        EXPECT_FALSE(testing_support::screenShown(Type::get_reward));
        EXPECT_FALSE(testing_support::screenShown(Type::recruit_ticket));
        // The fault is lifted before the next one is set, so that two don't overlap.
        server.clearReply("dispatch/PieceAssemble");
    }
}

TEST_F(PieceBagTest, ALanguageChangeSetsTheTextsAgainAndTheCloseButtonsClose) {
    openBag();
    // Overwriting the entries under an open bag stands in for a language change; reloadLocale then
    // has to read them again for both the title and the rows already drawn.
    Locale::codeDict["PIECE_BAG_TITLE"] = "Bag of pieces";
    Locale::codeDict["INVENTION_ASSEMBLE"] = "Build";
    bag()->reloadLocale();
    EXPECT_EQ(textOf(testing_support::screenView(Type::piece_inven), "PopUp/Title"), "Bag of pieces");
    EXPECT_EQ(textOf(rowObject(2), "Btn_assemble/Text"), "Build");
    ASSERT_TRUE(press(testing_support::screenView(Type::piece_inven), "PopUp/close_icon"));
    EXPECT_FALSE(testing_support::screenShown(Type::piece_inven));
    // The first press closed the bag, so it is opened again to try the second way out, a press on
    // the dimmed area.
    openBag();
    ASSERT_TRUE(press(testing_support::screenView(Type::piece_inven), "dim"));
    EXPECT_FALSE(testing_support::screenShown(Type::piece_inven));
}

}  // namespace
}  // namespace game
