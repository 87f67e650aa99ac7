// The invention dungeon's screens on the test canvas against the local server's per-run dungeon: the floor
// list's opening, buttons and tickets, the full-inventory refusals, sweeps by ticket and by diamond entry,
// the preparation popup's contents and entry checks in order, the deck popup, and the faults.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "GameServer.h"
#include "battle/BattlePartyManager.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/widgets/BattleDeckSlot.h"
#include "inventions/Invention.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "inventions/InventionDungeonDeckPopup.h"
#include "inventions/InventionDungeonLogic.h"
#include "inventions/InventionDungeonPreparationPopup.h"
#include "inventions/InventionDungeonSlot.h"
#include "inventions/InventionDungeonUI.h"
#include "market/CashDataSet.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/HeldClockScreenTest.h"
#include "support/Rows.h"
#include "support/Screens.h"
#include "support/ServerFaults.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using Key = Updater::CallbackKey;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Fixture that logs a sample player in on the client, fetches the dungeon record from the local
// server and leaves the screens to each test. Tests then either drive the server through real
// requests (deploy, win) or write the client's record directly, and compare what is drawn with
// what the server received.
class InventionDungeonScreensTest : public testing_support::HeldClockScreenTest {
  protected:
    // The order matters: the model tables are loaded before the player data, and the dungeon page
    // is requested last. Its reply has to arrive before any test runs, because record()
    // dereferences pInventionDungeon; the final assertion stops the test here if it never came.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openAtNow());
        CommUi::toast = [this](const std::string& text) { toastsSeen.push_back(text); };
        testing_support::loadEnglishTexts();
        ASSERT_TRUE(InventionDungeonDataSet::initModel(data("model/tables/invention_dungeon.json")));
        ASSERT_TRUE(GuardianDataSet::initModel(data("model/tables/guardian.json")));
        ASSERT_TRUE(CashDataSet::initModel(data("model/tables/cash.json")));
        ASSERT_TRUE(InventionDataSet::initModel(data("model/tables/invention.json")));
        const json game = data("auth/Login.json")["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianData(game["guardian_data"], false);
        InventionDataSet::setInventionData(game["invention_data"]);
        InventionDungeonLogic::startPage(nullptr);
        ASSERT_TRUE(settle());
        ASSERT_NE(InventionDungeonDataSet::pInventionDungeon, nullptr);
    }
    // Both the server's fixed time and GameMain::isRun outlive a test object, so they are put back
    // here. That also covers a win() that returns early on a failed assertion with isRun still
    // true.
    void TearDown() override {
        server::setFixedNowSeconds(0);
        GameMain::isRun = false;
    }
    // Reads from the server's own data directory, so client and server work from the same tables.
    // A file that cannot be read gives a null json instead of an exception; malformed text still
    // throws from the parser.
    json data(const std::string& path) {
        const auto text = server::readFile(server.server().dataDir() + "/" + path);
        return text ? json::parse(*text) : json();
    }
    // Looks the pointer up at each call. Writing through the reference changes only the client's
    // copy: no request is sent, and an open screen keeps its old text until something redraws it.
    static PlayerInventionDungeon& record() { return *InventionDungeonDataSet::pInventionDungeon; }
    // Adds one guardian to party 1 with nobody leaving. An ASSERT returns only from this helper,
    // so callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void deploy(const std::string& join) {
        InventionDungeonLogic::deploy(1, join, "", nullptr);
        ASSERT_TRUE(settle());
    }
    // Wins floor `stage` on the server through the two requests, as a battle would.
    void win(int stage) {
        // isRun is up for the two requests and down again afterwards. The end request names the
        // battle by battle_id, so the start has to settle first. A win also spends a ticket: from
        // 5 the count goes to 4.
        GameMain::isRun = true;
        ASSERT_TRUE(InventionDungeonLogic::start(stage, false, nullptr));
        ASSERT_TRUE(settle());
        InventionDungeonLogic::end(InventionDungeonDataSet::battle_id, true, nullptr);
        ASSERT_TRUE(settle());
        GameMain::isRun = false;
    }
    // Uses EXPECT because gtest's fatal assertions need a void function. Calling it again within a
    // test loads the screen afresh, which is how a changed record reaches the list.
    InventionDungeonUI* openList() {
        UIManager::load(Type::invention_dungeon);
        EXPECT_TRUE(settle());
        return testing_support::screenAs<InventionDungeonUI>(Type::invention_dungeon);
    }
    // Finds the row by the floor it is bound to, not by its position, and passes over rows without
    // a model. The tests look the row up again for each press instead of keeping the pointer
    // across redraws.
    static InventionDungeonSlot* row(InventionDungeonUI* list, int floor) {
        return testing_support::listRow<InventionDungeonSlot>(
            list->scrollRect, [floor](const InventionDungeonSlot& r) { return r.idm && r.idm->id == floor; });
    }
    // The row's buttons shown: "enter", "clear", "again", "lock".
    static Names state(InventionDungeonSlot* r) {
        // Names come back in the order of this table, so a cleared floor compares equal to
        // {"clear", "again"}. Comparing the whole list also proves that the buttons not named are
        // hidden.
        return testing_support::shownParts(r->gameObject(), {{"FloorList/Btn_Enter", "enter"},
                                                             {"FloorList/Btn_Clear", "clear"},
                                                             {"FloorList/Btn_Enter_Clear", "again"},
                                                             {"FloorList/Btn_Lock", "lock"}});
    }
    // A popup that is not shown gives an empty string, so comparing with a real message checks
    // both that the popup is open and what it says.
    static std::string popupText(Type t) { return screenShown(t) ? textOf(screenView(t), "PopUp/Text") : ""; }
    // This and the time below are read from the drawn label, not from the record, so a missed
    // redraw shows up as a failure.
    static std::string ticketCount() { return textOf(screenView(Type::invention_dungeon), "Floorlist/Top/Basement_Ticket/Text_upper"); }
    static std::string ticketTime() { return textOf(screenView(Type::invention_dungeon), "Floorlist/Top/Basement_Ticket/Text_below"); }
    // A capacity of 40 for the 40 inventions of the sample: full.
    static void fillInventory() {
        // The constants are copied, changed and swapped in as a new object, so the loaded model
        // itself is not edited. The assertion at the end proves that the lowered base really makes
        // the inventory count as full.
        auto c = std::make_shared<InventionConstModel>(*InventionDataSet::invention_const_model);
        c->inventory_base = 30;
        InventionDataSet::invention_const_model = c;
        ASSERT_TRUE(InventionDataSet::getPlayerInvention()->isFilledInvention());
    }
    static InventionDungeonPreparationPopup* preparation() {
        return testing_support::screenAs<InventionDungeonPreparationPopup>(Type::invention_dungeon_preperation);
    }
    // Goes round the floor list and its checks, so a floor can be opened whose row would be
    // locked, such as floor 20 when only floor 1 is cleared.
    InventionDungeonPreparationPopup* openPreparation(int floor) {
        UIManager::load(Type::invention_dungeon_preperation,
                        InventionDungeonPreparationPopup::makeParam(InventionDungeonDataSet::getDungeonModel(floor)));
        EXPECT_TRUE(settle());
        return preparation();
    }
    static std::string prep(const std::string& path) {
        return textOf(screenView(Type::invention_dungeon_preperation), "PopUP/frame/" + path);
    }
    // The deck popup's list row of a guardian, or none.
    static BattleDeckSlot* deckRow(InventionDungeonDeckPopup* deck, const std::string& type) {
        // Searches only the slots the scroll holds at this moment. A guardian further along the
        // list is not found until the list has been scrolled to it, so callers scroll first and
        // check for null.
        for (auto* s : deck->scroll->getISlotList())
            if (auto* r = dynamic_cast<BattleDeckSlot*>(s); r && r->guardianInfo && r->guardianInfo->guardian_type == type)
                return r;
        return nullptr;
    }
    // Counts everything the server received for the action during the test, including what the
    // helpers sent: after one win() the count for the start action is already 1.
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
    // The marker keeps a field that was not sent apart from one sent empty, as exit_guardian_type
    // is when nobody leaves the party.
    std::string field(const char* action, const char* name) const {
        for (const auto& [key, value] : server.lastFields(action))
            if (key == name) return value;
        return "<none>";
    }

    Names toastsSeen;
};

// ---- the floor list

TEST_F(InventionDungeonScreensTest, TheListShowsEachFloorsButtonsByProgressAndOpensAtTheRule) {
    // The server's fresh record has no progress, so floor 1 is the only one that can be entered
    // and the list stands at its beginning.
    auto* list = openList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->currentFloor, 0);
    EXPECT_EQ(list->scrollRect->windowStart(), 0);
    EXPECT_FALSE(list->isLastScroll);
    EXPECT_EQ(state(row(list, 1)), (Names{"enter"}));
    EXPECT_EQ(state(row(list, 2)), (Names{"lock"}));
    EXPECT_EQ(textOf(row(list, 2)->gameObject(), "FloorList/InventionInfo/Text_Title"), "Basement 2");
    EXPECT_TRUE(isShown(row(list, 1)->gameObject(), "FloorList/InventionInfo"));
    EXPECT_FALSE(isShown(row(list, 1)->gameObject(), "FloorList/DungeonInfo"));
    EXPECT_TRUE(isShown(list->gameObject(), "Floorlist/Top/Basement_Ticket"));
    EXPECT_FALSE(isShown(list->gameObject(), "Floorlist/Top/Dungeon_Ticket"));
    EXPECT_FALSE(isShown(list->gameObject(), "Floorlist/Top/Dungeon_Level"));

    // Progress 5: cleared floors sweep or re-enter, the next one enters, the list starts at index 4.
    record().current_stage = 5;
    // Floors count from 1 and list indexes from 0. With progress 5 the next floor is 6 at index 5,
    // and a start at index 4 puts floor 5, the last one cleared, in the first row.
    list = openList();
    EXPECT_EQ(list->currentFloor, 5);
    EXPECT_EQ(list->scrollRect->windowStart(), 4);
    const struct {
        int floor;
        Names shown;
    } cases[] = {{5, {"clear", "again"}}, {6, {"enter"}}, {7, {"lock"}}};
    // The three floors sit on either side of the progress: the last cleared one, the next one and
    // the first that is still locked.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.floor);
        // Stops before state() would dereference a missing row.
        ASSERT_NE(row(list, c.floor), nullptr);
        EXPECT_EQ(state(row(list, c.floor)), c.shown);
    }

    // Progress 19 of 20 floors: past the last opening index, the list opens at its end.
    record().current_stage = 19;
    // The end of the window lies one past the last index, so 20 means that floor 20 at index 19 is
    // included.
    list = openList();
    EXPECT_TRUE(list->isLastScroll);
    EXPECT_EQ(list->scrollRect->windowEnd(), 20);
    EXPECT_EQ(state(row(list, 20)), (Names{"enter"}));
}

TEST_F(InventionDungeonScreensTest, TicketsCountDownToTheRefillAndAreFullWhenItComesWithoutARequest) {
    openList();
    EXPECT_EQ(ticketCount(), "5 / 5");
    EXPECT_EQ(ticketTime(), "MAX");

    // 3723 seconds are 1 * 3600 + 2 * 60 + 3, which the label must show as 01:02:03. The record is
    // written behind the screen's back, so the callback is needed before the labels change.
    record().ticket_count = 2;
    record().refresh_at = now + 3723;
    Updater::runCallback(Key::resource_change_invention_dungeon_ticket);
    EXPECT_EQ(ticketCount(), "2 / 5");
    EXPECT_EQ(ticketTime(), "(01:02:03)");

    // The second redraw goes through a different key, the one a sweep uses, so both keys are shown
    // to refresh the ticket labels.
    record().refresh_at = now + 2;
    Updater::runCallback(Key::invention_dungeon_clear);
    EXPECT_EQ(ticketTime(), "(00:00:02)");
    // Taken after the list has opened, so that the requests made by the setup do not count against
    // the refill.
    const size_t before = server.received().size();
    // Twelve steps of 0.25 make 3 seconds, one second past the refill due at 2. The clock is
    // fixed, so it has to be moved by hand along with each frame; stepping frames alone would
    // leave the countdown where it was.
    for (int i = 0; i < 12; ++i) {
        platform::Clock::setFixed(static_cast<double>(now) + 0.25 * (i + 1));
        platform::FrameLoop::step(0.25);
    }
    // The record itself goes from 2 to the full 5, not just the label.
    EXPECT_EQ(record().ticket_count, 5);
    EXPECT_EQ(ticketCount(), "5 / 5");
    EXPECT_EQ(server.received().size(), before) << "the refill sends nothing";
}

TEST_F(InventionDungeonScreensTest, AFullInventoryRefusesEnterReEnterAndSweep) {
    // Winning floor 1 puts all three tested buttons on the list: sweep and re-entry on floor 1,
    // and entry on floor 2.
    ASSERT_NO_FATAL_FAILURE(deploy("Goblet"));
    ASSERT_NO_FATAL_FAILURE(win(1));
    auto* list = openList();
    ASSERT_EQ(state(row(list, 1)), (Names{"clear", "again"}));
    // Filled only now, so that a full inventory plays no part in the win or in opening the list.
    fillInventory();
    const size_t before = server.received().size();
    for (const char* button : {"FloorList/Btn_Enter_Clear", "FloorList/Btn_Clear"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(press(row(list, 1)->gameObject(), button));
    }
    ASSERT_TRUE(press(row(list, 2)->gameObject(), "FloorList/Btn_Enter"));
    ASSERT_TRUE(settle());
    // One toast for each press. The refusal comes before any popup opens and before anything is
    // sent, as the checks below confirm.
    EXPECT_EQ(testing_support::toastTexts(), (Names{"The invention inventory is full.", "The invention inventory is full.",
                                 "The invention inventory is full."}));
    EXPECT_FALSE(screenShown(Type::invention_dungeon_preperation));
    EXPECT_FALSE(screenShown(Type::yes_no_popup));
    EXPECT_EQ(server.received().size(), before);
}

TEST_F(InventionDungeonScreensTest, SweepsTakeATicketThenADiamondEntryAndWithNeitherTheAlert) {
    ASSERT_NO_FATAL_FAILURE(deploy("Goblet"));
    ASSERT_NO_FATAL_FAILURE(win(1));  // 4 tickets left
    auto* list = openList();
    EXPECT_EQ(ticketCount(), "4 / 5");
    // Goes as far as yes on the first question; what follows depends on tickets and diamond
    // entries, so the caller checks it. The assertions leave only the lambda, hence the wrapping
    // at each call.
    auto sweep = [&] {
        ASSERT_TRUE(press(row(list, 1)->gameObject(), "FloorList/Btn_Clear"));
        ASSERT_TRUE(settle());
        ASSERT_EQ(popupText(Type::yes_no_popup), "Sweep this floor for its rewards?");
        ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
        ASSERT_TRUE(settle());
    };
    ASSERT_NO_FATAL_FAILURE(sweep());
    ASSERT_TRUE(screenShown(Type::clear_result));
    // The server gets the flag as text with a capital letter, and the comparison covers the
    // complete field list, so an extra field would fail too.
    EXPECT_EQ(server.lastFields("invention/InventionDungeonClear"),
              (server::Fields{{"stage", "1"}, {"is_dia", "False"}}));
    EXPECT_EQ(InventionDungeonDataSet::reward_material, 100);
    EXPECT_EQ(ticketCount(), "3 / 5") << "redrawn by the sweep's key";
    // The result is closed so that the next check for it can only be met by the second sweep.
    UIManager::unload(Type::clear_result);

    // No ticket: the cost question of the first diamond entry, and yes sweeps with diamonds.
    record().ticket_count = 0;
    // Without a ticket there are two questions in a row: the usual sweep question first, then the
    // one about the cost.
    ASSERT_TRUE(press(row(list, 1)->gameObject(), "FloorList/Btn_Clear"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // Three of three entries left makes this the first diamond entry, priced at 100. The price
    // depends on how many entries are already used.
    EXPECT_EQ(popupText(Type::yes_no_cost_popup), "No tickets left. Enter with diamonds? (3/3 left)");
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "100");
    EXPECT_EQ(sent("invention/InventionDungeonClear"), 1u) << "nothing before yes";
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("invention/InventionDungeonClear"), 2u);
    EXPECT_EQ(field("invention/InventionDungeonClear", "is_dia"), "True");
    EXPECT_TRUE(screenShown(Type::clear_result));
    UIManager::unload(Type::clear_result);

    // Neither: the alert, nothing sent.
    record().ticket_count = 0;
    record().cash_start_count = 0;
    // The sweep question is still asked; only after yes does the lack of both tickets and entries
    // lead to the alert in place of the cost question.
    ASSERT_NO_FATAL_FAILURE(sweep());
    EXPECT_EQ(popupText(Type::alert), "All 3 diamond entries of today are used.");
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(sent("invention/InventionDungeonClear"), 2u);
}

TEST_F(InventionDungeonScreensTest, WithoutThePriceADiamondSweepAndADiamondEntryAreRefused) {
    ASSERT_NO_FATAL_FAILURE(deploy("Goblet"));
    ASSERT_NO_FATAL_FAILURE(win(1));
    // All three entries are still left, so the next one is the first and its price is exactly the
    // one removed. SetUp loads the cash table again for each test.
    CashDataSet::cashModelDic.erase("INVENTION_DUNGEON_CASH_START_COST1");
    record().ticket_count = 0;
    auto* list = openList();
    ASSERT_TRUE(press(row(list, 1)->gameObject(), "FloorList/Btn_Clear"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    EXPECT_TRUE(server.receivedFor("invention/InventionDungeonClear").empty());

    // Raised as for the starts that do send a request, so that the silence here comes from the
    // missing price and not from the flag.
    GameMain::isRun = true;
    openPreparation(1)->onClickEnterBtn();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    EXPECT_FALSE(screenShown(Type::alert));
    // The entry sent nothing: the single start on record was made by win(1).
    EXPECT_EQ(sent("invention/InventionDungeonStart"), 1u) << "only the fixture's win";
}

TEST_F(InventionDungeonScreensTest, TheTipOpensWithItsTextsAndTheDimClosesIt) {
    auto* list = openList();
    ASSERT_TRUE(press(list->gameObject(), "Floorlist/Top/Btn_Tip"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::invention_dungeon_tooltip));
    EXPECT_EQ(textOf(screenView(Type::invention_dungeon_tooltip), "PopUP/Frame/Title/Text"), "Invention Dungeon");
    // Only the first 35 characters are compared, up to and including the space after "its", so the
    // rest of the description can be reworded without touching this test.
    EXPECT_EQ(textOf(screenView(Type::invention_dungeon_tooltip), "PopUP/Frame/Text_desc").substr(0, 35),
              "Each floor is one battle under its ");
    ASSERT_TRUE(press(screenView(Type::invention_dungeon_tooltip), "dim"));
    EXPECT_FALSE(screenShown(Type::invention_dungeon_tooltip));
}

TEST_F(InventionDungeonScreensTest, AFailedSweepShowsNoResultAndKeepsTheTickets) {
    ASSERT_NO_FATAL_FAILURE(deploy("Goblet"));
    ASSERT_NO_FATAL_FAILURE(win(1));
    auto* list = openList();
    // Each kind of fault is tried on the same open list. Only the sweep action is made to fail,
    // and the win before the loop has already brought the tickets to 4.
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        fault.set(server, "invention/InventionDungeonClear");
        ASSERT_TRUE(press(row(list, 1)->gameObject(), "FloorList/Btn_Clear"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(screenShown(Type::clear_result));
        // The record and the label are checked separately: a ticket taken off before the reply
        // would show in either one.
        EXPECT_EQ(record().ticket_count, 4);
        EXPECT_EQ(ticketCount(), "4 / 5");
        // Reply and alert are both cleared at the end of the round, so the next fault starts from
        // a working server and no popup left over.
        server.clearReply("invention/InventionDungeonClear");
        UIManager::unload(Type::alert);
    }
}

// ---- the preparation popup

TEST_F(InventionDungeonScreensTest, ThePreparationShowsTitleRewardsPartyPenaltiesAndTickets) {
    // The deploy order puts a Patch guardian in front of Ember on purpose; the order expected for
    // floor 2 can then only come from sorting the party.
    for (const char* g : {"Goblet", "Ember", "Thorn"}) ASSERT_NO_FATAL_FAILURE(deploy(g));
    auto* list = openList();
    // This one opening goes through the row's button, to check that the list passes the right
    // floor to the popup.
    ASSERT_TRUE(press(row(list, 1)->gameObject(), "FloorList/Btn_Enter"));
    ASSERT_TRUE(settle());
    auto* popup = preparation();
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(screenShown(Type::invention_dungeon_preperation));
    EXPECT_EQ(prep("Title/Text"), "Basement 1");
    EXPECT_EQ(prep("Reward/Title"), "Rewards");
    EXPECT_EQ(prep("Reward/Text_Grade"), "1~2");
    EXPECT_EQ(prep("Reward/MaterialSlot/Frame/Text"), "100");
    EXPECT_EQ(prep("Btn_Enter/Text_Ticket"), "5/5");
    EXPECT_EQ(prep("Mission/Title/Text"), "Penalties");
    // Floor 1 names only penalty2 (row 5): lines one and three stay empty.
    EXPECT_EQ(prep("Mission/Frame/Text1"), "");
    // The text is compared with the model's own, and the line below rules out the case where both
    // are empty and therefore equal.
    EXPECT_EQ(prep("Mission/Frame/Text2"), InventionDungeonDataSet::getPenaltyModel(5)->getPenalty());
    EXPECT_NE(prep("Mission/Frame/Text2"), "");
    EXPECT_EQ(prep("Mission/Frame/Text3"), "");
    ASSERT_EQ(popup->partyList.size(), 3u);

    // Floor 2 bars Patch guardians: Goblet and Thorn go last, behind the lock; slots 3 to 9 are empty.
    popup = openPreparation(2);
    Names order;
    for (const auto& g : popup->partyList) order.push_back(g->guardian_type);
    EXPECT_EQ(order, (Names{"Ember", "Goblet", "Thorn"}));
    auto* grid = screenView(Type::invention_dungeon_preperation);
    // The first slot has no number in its name and the second is "(1)", so the number equals the
    // party index: 0 is Ember without a lock, 1 and 2 are the barred guardians.
    EXPECT_FALSE(isShown(grid, "PopUP/frame/Guardian/Grid/GuardianListSlot/Portrait/Lock"));
    EXPECT_TRUE(isShown(grid, "PopUP/frame/Guardian/Grid/GuardianListSlot (1)/Portrait/Lock"));
    EXPECT_TRUE(isShown(grid, "PopUP/frame/Guardian/Grid/GuardianListSlot (2)/Portrait/Lock"));
    EXPECT_EQ(popup->guardianSlots[3]->guardianInfo, nullptr);
    EXPECT_EQ(popup->guardianSlots[9]->guardianInfo, nullptr);
    // This list is static and shared beyond the popup. Opening floor 2 must have rebuilt it with
    // Ember alone, although floor 1 was opened before.
    EXPECT_EQ(BattlePartyManager::noBanGuardianList.size(), 1u) << "the allowed list follows the floor";

    ASSERT_TRUE(press(grid, "PopUP/close_icon"));
    EXPECT_FALSE(screenShown(Type::invention_dungeon_preperation));
}

// The cases build on each other and their order matters. The party grows from nobody to Goblet to
// Goblet and Ember, then tickets, entries and diamonds are taken away or given back, so each case
// passes the checks before it and is stopped by the next one.
TEST_F(InventionDungeonScreensTest, EntryChecksRunInOrderPartyBansTicketsEntriesAndDiamonds) {
    // Nobody in the party: the alert, the popup stays.
    openPreparation(1);
    ASSERT_TRUE(press(screenView(Type::invention_dungeon_preperation), "PopUP/frame/Btn_Enter"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(popupText(Type::alert), "No guardian of the party can enter.");
    EXPECT_TRUE(screenShown(Type::invention_dungeon_preperation));
    UIManager::unload(Type::alert);

    // Only Patch guardians on the floor that bars them: still the alert, not the toast.
    ASSERT_NO_FATAL_FAILURE(deploy("Goblet"));
    auto* popup = openPreparation(2);
    popup->onClickEnterBtn();
    ASSERT_TRUE(settle());
    EXPECT_EQ(popupText(Type::alert), "No guardian of the party can enter.");
    // Keeps this case apart from the next: the toast is for a mixed party, while a party with
    // nobody admitted gets only the alert.
    EXPECT_TRUE(testing_support::toastTexts().empty());
    UIManager::unload(Type::alert);

    // One allowed, one banned: the toast, the popup stays.
    ASSERT_NO_FATAL_FAILURE(deploy("Ember"));
    popup = openPreparation(2);
    popup->onClickEnterBtn();
    ASSERT_TRUE(settle());
    EXPECT_EQ(testing_support::toastTexts(), (Names{"The party holds a guardian this floor does not admit."}));
    EXPECT_TRUE(screenShown(Type::invention_dungeon_preperation));
    EXPECT_TRUE(server.receivedFor("invention/InventionDungeonStart").empty());

    // No tickets and no entries: the popup closes and the alert shows.
    record().ticket_count = 0;
    record().cash_start_count = 0;
    // Back on floor 1, which admits both guardians, so the entry gets past the ban check and
    // reaches the tickets.
    popup = openPreparation(1);
    popup->onClickEnterBtn();
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::invention_dungeon_preperation));
    EXPECT_EQ(popupText(Type::alert), "All 3 diamond entries of today are used.");
    UIManager::unload(Type::alert);

    // No tickets, entries left, diamonds short: the cost question, then the toast.
    record().cash_start_count = 1;  // the third entry: 300
    // One diamond below the price of 300. The shortage is reported only after yes on the cost
    // question, not in place of it.
    PlayerDataSet::player->cash = 299;
    popup = openPreparation(1);
    popup->onClickEnterBtn();
    ASSERT_TRUE(settle());
    EXPECT_EQ(popupText(Type::yes_no_cost_popup), "No tickets left. Enter with diamonds? (1/3 left)");
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "300");
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    // Takes the last toast because the one from the ban case is still in the list.
    EXPECT_EQ(testing_support::toastTexts().back(), "Not enough diamonds.");
    EXPECT_TRUE(server.receivedFor("invention/InventionDungeonStart").empty());

    // Enough diamonds: the start is sent with diamonds.
    PlayerDataSet::player->cash = 3000;
    // The flag is raised before a start that is meant to go out; the earlier cases were refused
    // before they reached the request.
    GameMain::isRun = true;
    popup = openPreparation(1);
    popup->onClickEnterBtn();
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    // Waits for the request to arrive and stops there: this test is about the checks before the
    // start, not about the battle that follows.
    ASSERT_TRUE(testing_support::runUntil([this] { return sent("invention/InventionDungeonStart") == 1; }, 5));
    EXPECT_EQ(server.lastFields("invention/InventionDungeonStart"),
              (server::Fields{{"stage", "1"}, {"is_dia", "True"}}));
}

TEST_F(InventionDungeonScreensTest, NextFloorChecksTheLastFloorAndTakesTheNextFloorOnlyAtItsReply) {
    ASSERT_NO_FATAL_FAILURE(deploy("Ember"));
    ASSERT_NO_FATAL_FAILURE(win(1));  // floor 2 is the next one
    // Opened directly, since the list would show floor 20 locked. The limit is checked against the
    // floor shown in the popup, not against the player's progress.
    auto* popup = openPreparation(20);
    popup->onClickEnterNextBtn();
    ASSERT_TRUE(settle());
    EXPECT_EQ(testing_support::toastTexts(), (Names{"This is the last floor."}));
    EXPECT_TRUE(screenShown(Type::invention_dungeon_preperation));

    // A failed next-floor start leaves the floor shown as it was.
    popup = openPreparation(1);
    GameMain::isRun = true;
    server.setStatus("invention/InventionDungeonStart", 500);
    popup->onClickEnterNextBtn();
    // The count includes the start made by win(1): the failed attempt is the second and the retry
    // the third.
    ASSERT_TRUE(testing_support::runUntil([this] { return sent("invention/InventionDungeonStart") == 2; }, 5));
    ASSERT_TRUE(settle());
    // The request already names floor 2 while the popup still holds floor 1; the popup may move on
    // only once a good reply has arrived.
    EXPECT_EQ(field("invention/InventionDungeonStart", "stage"), "2");
    EXPECT_EQ(popup->idm->id, 1);
    // The retry below relies on this, as it does not raise the flag again itself.
    EXPECT_TRUE(GameMain::isRun) << "the failed start gives the run back";
    // Removes the 500 reply so that the retry reaches the server's normal answer.
    server.clearReply("invention/InventionDungeonStart");
    UIManager::unload(Type::alert);

    // The reply of a next-floor start moves the popup to that floor.
    popup->onClickEnterNextBtn();
    ASSERT_TRUE(testing_support::runUntil([this] { return sent("invention/InventionDungeonStart") == 3; }, 5));
    ASSERT_TRUE(settle());
    EXPECT_EQ(InventionDungeonDataSet::battle_stage, 2);
    EXPECT_EQ(popup->idm->id, 2);
}

// ---- the deck popup

TEST_F(InventionDungeonScreensTest, OpeningTheDeckSendsOneChangePartyAndRedrawsThePreparationParty) {
    ASSERT_NO_FATAL_FAILURE(deploy("Ember"));
    // Floor 2 is chosen because it bars Patch guardians, which gives the deck both admitted and
    // barred rows. The pointer is kept to check later that changes in the deck reach this popup
    // underneath.
    auto* popup = openPreparation(2);
    ASSERT_EQ(popup->partyList.size(), 1u);
    ASSERT_TRUE(press(screenView(Type::invention_dungeon_preperation), "PopUP/frame/Btn_Deck"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::invention_dungeon_deck));
    // The deploy before this sent no party change, so the single request comes from opening the
    // deck.
    EXPECT_EQ(sent("invention/InventionDungeonChangeParty"), 1u);
    EXPECT_EQ(field("invention/InventionDungeonChangeParty", "party"), "1");
    auto* deck = testing_support::screenAs<InventionDungeonDeckPopup>(Type::invention_dungeon_deck);
    ASSERT_NE(deck, nullptr);
    EXPECT_EQ(textOf(deck->gameObject(), "PopUP/frame/Title/Text"), "Party");
    EXPECT_EQ(textOf(deck->gameObject(), "PopUP/frame/Mission/Frame/Text1"),
              InventionDungeonDataSet::getPenaltyModel(6)->getPenalty());
    ASSERT_EQ(deck->partyList.size(), 1u);
    EXPECT_EQ(deck->partyList[0]->guardian_type, "Ember");

    // The standby tab: banned guardians last and locked; tapping one is refused, nothing sent.
    ASSERT_TRUE(testing_support::clickToggle(deck->gameObject(), "PopUP/frame/Tab/Tab_Menu/Standby"));
    ASSERT_TRUE(settle());
    ASSERT_FALSE(deck->isParty);
    // The count follows from the sample's guardians without Ember, who is in the party. Changing
    // the sample data changes it.
    ASSERT_EQ(deck->standbyList.size(), 14u);
    EXPECT_EQ(deck->standbyList.back()->model()->group, "Patch") << "banned last";
    ASSERT_NE(deckRow(deck, "Fatality"), nullptr);
    EXPECT_FALSE(isShown(deckRow(deck, "Fatality")->gameObject(), "Portrait/Lock"));
    // In this list 1.0 is the far end, where the barred guardians are, and 0.0 the beginning.
    // Goblet's row exists only once the list has been scrolled there, and the frames let the rows
    // be bound again.
    deck->scroll->setVerticalNormalizedPosition(1.0f);
    platform::FrameLoop::runFrames(2);
    ASSERT_NE(deckRow(deck, "Goblet"), nullptr);
    EXPECT_TRUE(isShown(deckRow(deck, "Goblet")->gameObject(), "Portrait/Lock"));
    ASSERT_TRUE(press(deckRow(deck, "Goblet")->gameObject(), "ButtonArea"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(testing_support::toastTexts(), (Names{"This guardian cannot enter this floor."}));
    EXPECT_TRUE(server.receivedFor("invention/InventionDungeonDeploy").size() == 1u) << "only the fixture's";

    // An allowed one joins: one deploy, the lists and the preparation popup redrawn.
    deck->scroll->setVerticalNormalizedPosition(0.0f);
    // Fatality is admitted and stands near the beginning, so its row has to be brought back before
    // it can be pressed.
    platform::FrameLoop::runFrames(2);
    ASSERT_NE(deckRow(deck, "Fatality"), nullptr);
    ASSERT_TRUE(press(deckRow(deck, "Fatality")->gameObject(), "ButtonArea"));
    ASSERT_TRUE(settle());
    // The party has room, so nobody has to leave and the exit field is sent empty.
    EXPECT_EQ(server.lastFields("invention/InventionDungeonDeploy"),
              (server::Fields{{"target_party", "1"}, {"join_guardian_type", "Fatality"}, {"exit_guardian_type", ""}}));
    EXPECT_EQ(deck->partyList.size(), 2u);
    EXPECT_EQ(popup->partyList.size(), 2u);

    // Deck 2: "party" 2 and its (empty) lists.
    ASSERT_TRUE(testing_support::clickToggle(deck->gameObject(), "PopUP/frame/Btn/Btn_Group/Group_2"));
    ASSERT_TRUE(settle());
    // Parties are numbered from 1 both in the request and in the record, matching the number of
    // the button pressed.
    EXPECT_EQ(field("invention/InventionDungeonChangeParty", "party"), "2");
    EXPECT_EQ(record().current_party, 2);
    // Ember belongs to party 1 only, so both popups must now be empty; a list left from the old
    // party would still show two guardians.
    EXPECT_TRUE(deck->partyList.empty());
    EXPECT_TRUE(popup->partyList.empty());

    ASSERT_TRUE(press(deck->gameObject(), "dim"));
    EXPECT_FALSE(screenShown(Type::invention_dungeon_deck));
}

TEST_F(InventionDungeonScreensTest, TheDeckClosesByItsCloseButtonDimAndBackKeyAndThePreparationStays) {
    ASSERT_NO_FATAL_FAILURE(deploy("Ember"));
    openPreparation(2);
    // The first field serves as the path to press and as the trace name. The back key has no path,
    // so the flag picks the direct call instead.
    const struct {
        const char* way;
        bool back;
    } ways[] = {{"PopUP/close_icon", false}, {"dim", false}, {"back key", true}};
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Each round opens the deck again from the preparation popup, so a way of closing that
        // also took this popup down would break the next round.
        ASSERT_TRUE(press(screenView(Type::invention_dungeon_preperation), "PopUP/frame/Btn_Deck"));
        ASSERT_TRUE(settle());
        auto* deck = testing_support::screenAs<InventionDungeonDeckPopup>(Type::invention_dungeon_deck);
        ASSERT_TRUE(deck && screenShown(Type::invention_dungeon_deck));
        if (w.back)
            EXPECT_TRUE(deck->onBack()) << "handled";
        else
            ASSERT_TRUE(press(deck->gameObject(), w.way));
        ASSERT_TRUE(settle());
        EXPECT_FALSE(screenShown(Type::invention_dungeon_deck));
        EXPECT_TRUE(screenShown(Type::invention_dungeon_preperation));
    }
}

TEST_F(InventionDungeonScreensTest, AFullPartySwapsThroughThePickerInOneDeploy) {
    // Five guardians fill the party, so a sixth can only come in by replacing one of them.
    for (const char* g : {"Ember", "Gale", "Frost", "Onyx", "Pebble"}) ASSERT_NO_FATAL_FAILURE(deploy(g));
    openPreparation(1);
    preparation()->onClickDeckBtn();
    ASSERT_TRUE(settle());
    auto* deck = testing_support::screenAs<InventionDungeonDeckPopup>(Type::invention_dungeon_deck);
    ASSERT_EQ(deck->partyList.size(), 5u);
    const size_t deploys = sent("invention/InventionDungeonDeploy");
    // With a full party the picker opens and nothing is sent yet: the deploy waits until it is
    // known who leaves.
    deck->addParty("Fatality");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::guardian_list));
    EXPECT_EQ(sent("invention/InventionDungeonDeploy"), deploys);
    // Calls the picker's handler directly with the guardian who leaves, without pressing a row in
    // the picker.
    deck->afterSelectSwarGuardian("Gale");
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("invention/InventionDungeonDeploy"), deploys + 1);
    // Joining and leaving travel in the same request, so there is no moment at which the server
    // holds a party of four or six.
    EXPECT_EQ(server.lastFields("invention/InventionDungeonDeploy"),
              (server::Fields{{"target_party", "1"}, {"join_guardian_type", "Fatality"}, {"exit_guardian_type", "Gale"}}));
    Names party;
    for (const auto& g : deck->partyList) party.push_back(g->guardian_type);
    // Sorted because the test is about who is in the party, not about the slot the newcomer gets.
    std::sort(party.begin(), party.end());
    EXPECT_EQ(party, (Names{"Ember", "Fatality", "Frost", "Onyx", "Pebble"}));
}

TEST_F(InventionDungeonScreensTest, FailedDeckRequestsLeaveTheListsAsTheyWere) {
    ASSERT_NO_FATAL_FAILURE(deploy("Ember"));
    openPreparation(1);
    preparation()->onClickDeckBtn();
    ASSERT_TRUE(settle());
    auto* deck = testing_support::screenAs<InventionDungeonDeckPopup>(Type::invention_dungeon_deck);
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        // The faults are set only after the deck has opened, because opening it sends a party
        // change of its own that has to succeed.
        fault.set(server, "invention/InventionDungeonDeploy");
        fault.set(server, "invention/InventionDungeonChangeParty");
        // The party has one member, so this goes straight to a deploy without the picker, and it
        // is the request that fails.
        deck->addParty("Gale");
        ASSERT_TRUE(settle());
        deck->changeDeck(2);
        ASSERT_TRUE(settle());
        EXPECT_EQ(deck->partyList.size(), 1u);
        // The deck number is taken over only with a good reply; after the failed change to 2 the
        // record still says 1, and the lists of both popups keep Ember.
        EXPECT_EQ(record().current_party, 1);
        EXPECT_EQ(preparation()->partyList.size(), 1u);
        server.clearReply("invention/InventionDungeonDeploy");
        server.clearReply("invention/InventionDungeonChangeParty");
        UIManager::unload(Type::alert);
    }
}

}  // namespace
}  // namespace game
