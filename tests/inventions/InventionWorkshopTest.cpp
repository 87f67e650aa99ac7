// The invention inventory, the detail popup and the slot change popup, pressed through the UI tree
// against the local server's sample player (40 inventions, 5000 material, inventory 60).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "core/util/ZUtil.h"
#include "equipment/EquipListSlot.h"
#include "core/foundation/Updater.h"
#include "core/time/TickGenerator.h"
#include "guardians/data/GuardianDataSet.h"
#include "hub/direction/TutorialUI.h"
#include "inventions/InventionAssemblePopup.h"
#include "inventions/InventionBookmarkPopup.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionDeckPopup.h"
#include "inventions/InventionDetailPopup.h"
#include "inventions/InventionDisassemblePopup.h"
#include "inventions/InventionModelDetailPopup.h"
#include "inventions/InventionOptionPopup.h"
#include "inventions/InventionResetUI.h"
#include "inventions/InventionPopup.h"
#include "market/CashDataSet.h"
#include "platform/Clock.h"
#include "platform/Effects.h"
#include "platform/LogSink.h"
#include "platform/ui/Button.h"
#include "platform/ui/Find.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/RecycleScrollList.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/ServerFaults.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;
using Ids = std::vector<int64_t>;

// Path prefixes shared by the tests below. The inventory, the detail, the deck and several other
// popups keep their content under the same frame node, so the view passed along decides which
// popup is meant.
const std::string kWorkshopFrame = "PopUp/frame/";
const std::string kWorkshopBtns = "PopUp/frame/BtnGrid/";
// The action name of a reinforcement request, used to count what the server received and to plant
// faults on it.
constexpr const char* kWorkshopReinforce = "invention/InvenReinforce";

class InventionWorkshopTest : public testing_support::ScreenTest {
  protected:
    // Client and server start from the same sample: the player, guardians and inventions come from
    // the login file and the tables from the model files in the local server's own data folder. A
    // change accepted by the server therefore matches what the client shows. The time source and
    // the frame length are fixed first, so waits are repeatable.
    void SetUp() override {
        platform::Clock::setFixed(1'800'000'000);
        platform::FrameLoop::setFixedStep(1.0 / 60);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        // The tick generator runs on the fixture's own host, which has to live as long as the test
        // does.
        TickGenerator::init(tickHost);
        Setting::cultureInfo.groupSeparator = ',';
        const std::string data = server.server().dataDir();
        // The file result is dereferenced without a check, so the sample files must exist in the
        // data folder.
        const json game = json::parse(*server::readFile(data + "/auth/Login.json"))["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        GuardianDataSet::setGuardianList(game["guardian_data"]["guardian_list"], false);
        ASSERT_TRUE(InventionDataSet::initModel(json::parse(*server::readFile(data + "/model/tables/invention.json"))));
        ASSERT_TRUE(CashDataSet::initModel(json::parse(*server::readFile(data + "/model/tables/cash.json"))));
        InventionDataSet::setInventionData(game["invention_data"]);
        // Templates for the texts that carry numbers. Most other texts are left unregistered, and
        // the tests then expect the code itself, such as INVENTION_EXPAND_INVENTORY.
        Locale::codeDict["INVENTION_EXPAND_INVENTORY_LIMIT"] = "{0} of {1} left";
        Locale::codeDict["INVENTION_INVENTORY_EXPAND_SUCCESS"] = "Room for {0}";
        Locale::codeDict["INVENTION_REMAIN_CHANGE_OPTION"] = "{0} re-rolls";
        // Waits for the exchanges started by the set-up, so that a test begins with nothing under
        // way.
        ASSERT_TRUE(settle());
    }

    static InventionPopup* inventory() { return testing_support::screenAs<InventionPopup>(Type::invention_list); }
    static InventionDetailPopup* detail() { return testing_support::screenAs<InventionDetailPopup>(Type::invention_detail); }
    static platform::GameObject* listView() { return screenView(Type::invention_list); }
    static platform::GameObject* detailView() { return screenView(Type::invention_detail); }
    // Opens the inventory, for a guardian when a type is given. An empty type passes a null
    // parameter, which is the opening without guardian slots or the unequip button.
    static void openInventory(const std::string& guardianType = "") {
        UIManager::load(Type::invention_list, guardianType.empty() ? nullptr : InventionPopup::makeParam(guardianType));
        platform::FrameLoop::runFrames(1);
    }
    // Opens the detail by id. Tests also call it while the detail is open; the popup is then
    // rebuilt for the new invention. An empty guardian type means no equip or unequip.
    static void openDetail(int64_t id, const std::string& guardianType = "") {
        UIManager::load(Type::invention_detail, InventionDetailPopup::makeParam(id, guardianType));
        platform::FrameLoop::runFrames(1);
    }
    static Ids shownIds() {
        Ids out;
        for (const auto& i : inventory()->selectedInventionList) out.push_back(i->id);
        return out;
    }
    // Counts the list behind the scroll view and not the rows, since the scroll list has rows just
    // for the part on screen.
    static size_t shownCount() { return inventory()->selectedInventionList.size(); }
    // Presses "yes" on whichever confirm popup is named. The plain one and the one with a price
    // use the same button path.
    static bool yes(Type popup) { return press(screenView(popup), "PopUp/btn/btn_yes"); }
    // Gives the fields of each request for an action in the order received, so one comparison
    // covers the number of requests, their values and the absence of further fields.
    std::vector<server::Fields> sent(const char* action) const {
        std::vector<server::Fields> out;
        for (const auto& r : server.receivedFor(action)) out.push_back(r.fields);
        return out;
    }
    // Reads one field of the latest request. "(none)" means that nothing was sent and "(missing)"
    // that the request lacks the field, so a failed comparison tells the two apart.
    std::string field(const char* action, const char* name) const {
        auto all = server.receivedFor(action);
        if (all.empty()) return "(none)";
        for (const auto& [k, v] : all.back().fields)
            if (k == name) return v;
        return "(missing)";
    }
    static int material() { return InventionDataSet::getPlayerInvention()->material; }
    // Name of the animation state of the max button, which shows whether it is raised or lowered.
    // A missing animator gives a text that matches no state.
    static std::string maxState() {
        auto* a = platform::ui::getElement<platform::Animator>(detailView(), kWorkshopBtns + "btn_reinforce/SubBtn/Btn_Max_alone");
        return a ? a->currentState : "(no animator)";
    }
    // Runs frames for the given time. The condition is never true, so the full time passes. It
    // does not move platform::Clock, which tests advance separately.
    static void frames(double seconds) { testing_support::runUntil([] { return false; }, seconds); }

    // Host for the tick generator set up in SetUp(); a member so that it outlives the test body.
    platform::RoutineHost tickHost;
};

// ---- inventory

TEST_F(InventionWorkshopTest, WithoutAGuardianTheInventoryListsEveryUnwornInventionAndShowsNoGuardianControls) {
    // Opened without a guardian. The header counts the 40 owned against room for 60, while the
    // list leaves out the two worn ones: 40 - 2 = 38.
    openInventory();
    ASSERT_TRUE(screenShown(Type::invention_list));
    EXPECT_EQ(textOf(listView(), kWorkshopFrame + "Owned/text"), "40/60");
    EXPECT_EQ(shownCount(), 38u) << "11 and 12 are worn";
    EXPECT_FALSE(isShown(listView(), kWorkshopFrame + "Panel/Btn_UnEquipAll"));
    EXPECT_EQ(textOf(listView(), kWorkshopFrame + "ResourceBar_Grid/MicroChip/Text"), "5,000");
    EXPECT_EQ(textOf(listView(), kWorkshopFrame + "ResourceBar_Grid/Diamond/Text"), "3,000");
    // The content node may also hold inactive rows and children that are not slots, so both are
    // skipped. The counter makes sure that the loop has looked at some row at all.
    auto content = platform::ui::findElement(listView(), kWorkshopFrame + "FrameScroll/LoopScroll/Viewport/Content");
    ASSERT_TRUE(content);
    int rows = 0;
    for (auto& child : content->children()) {
        auto* row = child->getComponent<InventionListSlot>();
        if (!row || !child->activeSelf()) continue;
        ++rows;
        EXPECT_FALSE(row->g) << "a row without guardian";
    }
    EXPECT_GT(rows, 0);
    // Both slots draw the empty grade-1 look and take no press.
    EXPECT_FALSE(press(listView(), kWorkshopFrame + "BG/InventionBigSlot/Item"));
    EXPECT_FALSE(screenShown(Type::invention_detail));
}

TEST_F(InventionWorkshopTest, AGuardiansSlotsOpenTheWornInventionAndAFreeSlotDoesNothing) {
    // Sasquatch wears invention 11 in the first slot and nothing in the second.
    openInventory("Sasquatch");
    EXPECT_TRUE(isShown(listView(), kWorkshopFrame + "Panel/Btn_UnEquipAll"));
    // The result of this press is left unchecked on purpose: what counts is that no detail opens
    // for a slot without an invention.
    press(listView(), kWorkshopFrame + "BG/InventionBigSlot2/Item");
    EXPECT_FALSE(screenShown(Type::invention_detail));
    ASSERT_TRUE(press(listView(), kWorkshopFrame + "BG/InventionBigSlot/Item"));
    ASSERT_TRUE(screenShown(Type::invention_detail));
    // The detail receives both the worn id and the guardian, which it needs to offer unequip.
    EXPECT_EQ(detail()->inventionId, 11);
    EXPECT_EQ(detail()->guardianType, "Sasquatch");
}

TEST_F(InventionWorkshopTest, BookmarkTogglesRestrictTheListToTheirGroupAndTheLastOffRestoresIt) {
    openInventory();
    const std::string f = kWorkshopFrame + "Filter/";
    ASSERT_TRUE(testing_support::clickToggle(listView(), f + "BookmarkPatch"));
    EXPECT_EQ(inventory()->_currentBookmark, Invention::Bookmark::Patch);
    // The loop alone would pass on an empty list, so the count of 6 is checked as well.
    for (const auto& i : inventory()->selectedInventionList) EXPECT_EQ(i->bookmark, Invention::Bookmark::Patch) << i->id;
    EXPECT_EQ(shownCount(), 6u);
    // Choosing another group releases the first toggle, and the list changes from one group to the
    // other instead of joining them.
    ASSERT_TRUE(testing_support::clickToggle(listView(), f + "BookmarkForceFight"));
    EXPECT_EQ(inventory()->_currentBookmark, Invention::Bookmark::ForceFight);
    EXPECT_FALSE(testing_support::elementOf<platform::ui::Toggle>(listView(), f + "BookmarkPatch").isOn());
    EXPECT_EQ(shownCount(), 6u);
    // A second press on the active toggle leaves no group chosen, and the 38 unworn inventions
    // come back.
    ASSERT_TRUE(testing_support::clickToggle(listView(), f + "BookmarkForceFight"));
    EXPECT_EQ(inventory()->_currentBookmark, Invention::Bookmark::None);
    EXPECT_EQ(shownCount(), 38u);
}

TEST_F(InventionWorkshopTest, TheFilterConfirmRebuildsTheListAndItsDimKeepsIt) {
    openInventory();
    ASSERT_TRUE(press(listView(), "PopUp/Btn_filter"));
    auto* filter = screenView(Type::invention_filter);
    // The inventory is the owner of this filter: the confirm calls back into it, and it rebuilds
    // its list with grade 6 alone, five inventions.
    ASSERT_TRUE(testing_support::clickToggle(filter, "Frame/Selection/Frame_Promote/GridGroup/6star"));
    ASSERT_TRUE(press(filter, "Frame/Btn/Btn_Ok"));
    EXPECT_FALSE(screenShown(Type::invention_filter));
    for (const auto& i : inventory()->selectedInventionList) EXPECT_EQ(i->model()->grade, 6) << i->id;
    EXPECT_EQ(shownCount(), 5u);
    ASSERT_TRUE(press(listView(), "PopUp/Btn_filter"));
    ASSERT_TRUE(press(screenView(Type::invention_filter), "dim"));
    EXPECT_EQ(shownCount(), 5u) << "the dim clears the choices without a rebuild";
    // The next opening starts without choices.
    ASSERT_TRUE(press(listView(), "PopUp/close_icon"));
    // Reopening builds the list anew. The full 38 shows that the choices were emptied by the dim,
    // although the visible list had not changed then.
    openInventory();
    EXPECT_EQ(shownCount(), 38u);
}

TEST_F(InventionWorkshopTest, ExpansionAsksWithItsCountedPriceAndIsRefusedWithoutAPrice) {
    openInventory();
    ASSERT_TRUE(press(listView(), kWorkshopFrame + "Owned/btn"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    auto* ask = screenView(Type::yes_no_cost_popup);
    EXPECT_EQ(textOf(ask, "PopUp/Text"), "INVENTION_EXPAND_INVENTORY");
    // The numbers hang together: the price of 200 takes the diamonds from 3,000 to 2,800, and one
    // step adds 10 places, from 60 to 70.
    EXPECT_EQ(textOf(ask, "PopUp/count/content/text_amount"), "200");
    EXPECT_EQ(textOf(ask, "PopUp/count/title/text"), "4 of 5 left");
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("invention/InventionInventoryExpand").size(), 1u);
    EXPECT_EQ(textOf(listView(), kWorkshopFrame + "Owned/text"), "40/70");
    EXPECT_EQ(textOf(listView(), kWorkshopFrame + "ResourceBar_Grid/Diamond/Text"), "2,800");
    ASSERT_TRUE(screenShown(Type::alert));
    EXPECT_EQ(textOf(screenView(Type::alert), "PopUp/Text"), "Room for 70");
    // Closes the success message so that the second half starts with the inventory in front.
    UIManager::unload(Type::alert);

    // Without the cash table there is no price. The button must then write the name of the price
    // it looked for to the log and ask nothing. The capture is created before the press, since it
    // has to be there when the line is written.
    CashDataSet::reset();
    platform::LogCapture log;
    ASSERT_TRUE(press(listView(), kWorkshopFrame + "Owned/btn"));
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    EXPECT_TRUE(log.contains("INVENTION_INVENTORY_EXPAND"));
}

TEST_F(InventionWorkshopTest, UnequipAllTakesEverythingOffAndSendsNothingForAVanishedGuardian) {
    // A guardian type that is not in the data set. The question is still asked, but "yes" finds no
    // guardian and sends no request.
    openInventory("Nobody");
    ASSERT_TRUE(press(listView(), kWorkshopFrame + "Panel/Btn_UnEquipAll"));
    ASSERT_TRUE(yes(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("invention/InventionUnEquipAll").empty());

    // Closed before it is opened again for a real guardian.
    UIManager::unload(Type::invention_list);
    openInventory("Sasquatch");
    ASSERT_TRUE(press(listView(), kWorkshopFrame + "Panel/Btn_UnEquipAll"));
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "INVENTION_ALL_UNEQUIPED_ASK");
    ASSERT_TRUE(yes(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("invention/InventionUnEquipAll", "type"), "Sasquatch");
    // 0 marks a free slot. Invention 11 goes back to the list, so 38 becomes 39; invention 12
    // stays on Fatality.
    EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->invention1, 0);
    EXPECT_EQ(shownCount(), 39u);
    EXPECT_EQ(textOf(screenView(Type::alert), "PopUp/Text"), "INVENTION_ALL_UNEQUIPED_SUCCESS");
}

TEST_F(InventionWorkshopTest, TheTutorialLiftsTheHighlightOntoTheOverlayAndItsButtonClosesTheInventory) {
    int messages = 0;
    // Counts the message raised when the tutorial's button is pressed. The pair of owner and name
    // identifies the callback for its removal at the end.
    Updater::addCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "test", [&messages] { ++messages; });
    // The tutorial screen has to be loaded first, because the highlight is moved onto its overlay.
    UIManager::load(Type::tutorial, TutorialUI::makeParam(TutorialType::NONE, false));
    openInventory();
    // The object is kept in a variable, since it leaves its place under the inventory later and
    // could not be found by this path any more.
    auto highlight = platform::ui::findElement(listView(), "PopUp/tutorial");
    ASSERT_TRUE(highlight);
    EXPECT_FALSE(highlight->activeSelf());
    // A dim name that the inventory does not handle is answered with false, and nothing is
    // started.
    EXPECT_FALSE(inventory()->startTutorialRoutine("DIM8", 1813));
    ASSERT_TRUE(inventory()->startTutorialRoutine("DIM_DEFAULT", 1813));
    EXPECT_FALSE(highlight->activeSelf()) << "after one frame";
    // The lift happens some frames after the start: the highlight is still off at first and has
    // moved after a tenth of a second.
    frames(0.1);
    // The overlay is the new parent, and an object counts as active in the hierarchy only when its
    // parents are active too.
    UIManager::data(Type::tutorial)->obj->setActive(true);
    EXPECT_TRUE(highlight->activeInHierarchy());
    EXPECT_FALSE(platform::ui::findElement(listView(), "PopUp/tutorial")) << "lifted onto the overlay";
    ASSERT_TRUE(press(highlight.get(), "frame/Button"));
    EXPECT_FALSE(highlight->activeSelf());
    EXPECT_FALSE(screenShown(Type::invention_list));
    EXPECT_EQ(messages, 1);
    // The callback holds a reference to the local counter, so it must be gone before this function
    // returns.
    Updater::removeCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "test");
}

// ---- detail

TEST_F(InventionWorkshopTest, TheDetailShowsNameLevelCostsAndRefusesAtTheMaximumLevel) {
    openDetail(11, "Sasquatch");  // grade 2, reinforcement 2: cost 200 + 2 x 20
    ASSERT_TRUE(screenShown(Type::invention_detail));
    // The level shown is the reinforcement plus one: 2 reads "Lv.3". The name is the code, as no
    // text is registered for it.
    EXPECT_EQ(textOf(detailView(), kWorkshopFrame + "NameText"), "<color=#FDFCB7><size=24>Lv.3</size></color> INVENTION_1");
    EXPECT_EQ(textOf(detailView(), kWorkshopBtns + "btn_reinforce/Grid/1/Text"), "240");
    EXPECT_EQ(textOf(detailView(), kWorkshopBtns + "btn_reinforce/Grid/2/Text"), "240");
    EXPECT_EQ(textOf(detailView(), kWorkshopFrame + "CountText"), "5 re-rolls");
    // The guardian passed in wears this invention, so unequip takes the place of equip.
    EXPECT_TRUE(isShown(detailView(), kWorkshopBtns + "btn_cancel"));
    EXPECT_FALSE(isShown(detailView(), kWorkshopBtns + "btn_equip"));

    openDetail(16);  // grade 4 with reinforcement 999, past its 30 levels
    EXPECT_EQ(textOf(detailView(), kWorkshopBtns + "btn_reinforce/Grid/1/Text"), "MAX_UPPER_ENG");
    EXPECT_EQ(textOf(detailView(), kWorkshopBtns + "btn_reinforce/Grid/2/Text"), "MAX_UPPER_ENG");
    EXPECT_FALSE(isShown(detailView(), kWorkshopBtns + "btn_equip")) << "no guardian, no equip";
    // Both buttons stay pressable at the maximum and answer with the same toast, one for each
    // press.
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce"));
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce/SubBtn/Btn_Max_alone"));
    EXPECT_EQ(toasts(), (Names{"DIALOG_MAX_REINFORCE_LEVEL", "DIALOG_MAX_REINFORCE_LEVEL"}));
    // Anything sent would arrive during this wait. Without it, the empty check below could pass
    // too early.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor(kWorkshopReinforce).empty());
}

TEST_F(InventionWorkshopTest, MaterialExactlyAtTheCostSendsOneLevelAndOneUnitLessIsRefused) {
    openDetail(13);  // grade 1, reinforcement 0: cost 100
    // Changes the client's stock alone, to one unit below the cost of 100. Both buttons must
    // refuse on the client side, before a request is made.
    InventionDataSet::getPlayerInvention()->material = 99;
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce"));
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce/SubBtn/Btn_Max_alone"));
    EXPECT_EQ(toasts(), (Names{"SERVER_not_enough_material", "SERVER_not_enough_material"}));
    // Exactly the cost is enough: the comparison includes the limit.
    InventionDataSet::getPlayerInvention()->material = 100;
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field(kWorkshopReinforce, "amount"), "1");
    EXPECT_EQ(field(kWorkshopReinforce, "invention_id"), "13");
    EXPECT_EQ(InventionDataSet::getInvention(13)->inven_reinforcement, 1);
    // The next step costs 100 + 10, and the cell is redrawn from the reply.
    EXPECT_EQ(textOf(detailView(), kWorkshopBtns + "btn_reinforce/Grid/1/Text"), "110");
}

TEST_F(InventionWorkshopTest, TheMaxLevelsAreWhatTheMaterialPaysUpToTheLastLevel) {
    // maxReinforce counts levels, and the first level has reinforcement 0, so the last
    // reinforcement is maxReinforce - 1. With 3 levels and ample material, 2 steps remain; from 4
    // of 5 there is none.
    struct Case {
        int reinforcement, maxReinforce, material, expected;
    };
    // Steps cost 100, 110, 120, 130 from reinforcement 0.
    const Case cases[] = {{0, 3, 100000, 2}, {0, 3, 100, 1}, {0, 5, 210, 2}, {0, 5, 209, 1},
                          {0, 5, 99, 0},     {3, 5, 100000, 1}, {4, 5, 100000, 0}, {0, 5, 460, 4}};
    // Initial cost 100, increment 10. Material 210 pays 100 + 110 and gives 2, while 209 leaves
    // the second step one short and gives 1. 460 is the exact sum of the four steps 100 + 110 +
    // 120 + 130.
    for (const auto& c : cases)
        EXPECT_EQ(InventionDetailPopup::affordableLevels(c.reinforcement, c.maxReinforce, c.material, 100, 10),
                  c.expected)
            << c.reinforcement << " of " << c.maxReinforce << " with " << c.material;
}

TEST_F(InventionWorkshopTest, AReinforcementRaisesTheMaxButtonOnceForFiveSecondsAndTheMaxSendsWhatIsPaid) {
    openDetail(13);
    // 0 is the lowered state of the max button; after a reinforcement it is 2, and the animator
    // goes to the matching state.
    EXPECT_EQ(detail()->multiReinforceBtnType, 0);
    // The two presses come without a wait between them, so the second falls into the open request.
    // The button itself takes it, but no second request goes out and the material drops by 100
    // once.
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce"));
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce")) << "a press during the reply";
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor(kWorkshopReinforce).size(), 1u) << "the second press is ignored";
    EXPECT_EQ(detail()->multiReinforceBtnType, 2);
    EXPECT_EQ(maxState(), "SubBtnUpMax");
    EXPECT_EQ(material(), 4900);

    // The clock and the frames are moved by the same amount, so code reading either one sees three
    // seconds pass.
    platform::Clock::advance(3);
    frames(3.0);
    // The second reinforcement happens while the max button is up. It must not restart the five
    // seconds: after another three the button is down, six seconds after the first.
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor(kWorkshopReinforce).size(), 2u);
    EXPECT_EQ(maxState(), "SubBtnUpMax");
    platform::Clock::advance(3);
    frames(3.0);
    EXPECT_EQ(detail()->multiReinforceBtnType, 0) << "down five seconds after the first";
    EXPECT_EQ(maxState(), "SubBtnDownMax");

    // Reinforcement 2 of 15 levels, steps 120, 130, 140, 150: 260 material pays two of them.
    InventionDataSet::getPlayerInvention()->material = 260;
    // 120 + 130 = 250 fits into 260, and the next step of 140 does not. The request carries the
    // number of levels and not the cost.
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce/SubBtn/Btn_Max_alone"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field(kWorkshopReinforce, "amount"), "2");
    // Two single steps and the two just bought give reinforcement 4, shown as "Lv.5".
    EXPECT_EQ(InventionDataSet::getInvention(13)->inven_reinforcement, 4);
    EXPECT_EQ(textOf(detailView(), kWorkshopFrame + "NameText"), "<color=#FDFCB7><size=24>Lv.5</size></color> INVENTION_2");
}

TEST_F(InventionWorkshopTest, AFailedReinforcementLeavesThePopupAsItWasAndTheNextPressSendsAgain) {
    // Runs the same sequence for each kind of server fault. Every round ends with one successful
    // reinforcement, so the values to compare with are read anew at its start.
    for (const auto& fault : testing_support::serverFaults()) {
        SCOPED_TRACE(fault.name);
        openDetail(13);
        const int before = InventionDataSet::getInvention(13)->inven_reinforcement;
        const std::string cell = textOf(detailView(), kWorkshopBtns + "btn_reinforce/Grid/1/Text");
        const size_t sentBefore = server.receivedFor(kWorkshopReinforce).size();
        fault.set(server, kWorkshopReinforce);
        ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(InventionDataSet::getInvention(13)->inven_reinforcement, before);
        EXPECT_EQ(textOf(detailView(), kWorkshopBtns + "btn_reinforce/Grid/1/Text"), cell);
        EXPECT_EQ(detail()->multiReinforceBtnType, 0);
        // The waiting mark has to be cleared on a failure as well. If it stayed, the next press
        // would be ignored like a press during a reply.
        EXPECT_FALSE(detail()->isWaitingReply());
        server.clearReply(kWorkshopReinforce);
        ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce"));
        ASSERT_TRUE(settle());
        // Two more than before: the request that failed also reached the server, and the one after
        // it went through.
        EXPECT_EQ(server.receivedFor(kWorkshopReinforce).size(), sentBefore + 2);
        EXPECT_EQ(InventionDataSet::getInvention(13)->inven_reinforcement, before + 1);
        // Empties the collected alerts before the next fault begins.
        alerts.clear();
    }
}

TEST_F(InventionWorkshopTest, EquipFollowsTheSlotRulesByRank) {
    // Mars, rank 1, both slots free: slot 1.
    openDetail(13, "Mars");
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_equip"));
    ASSERT_TRUE(settle());
    // Mars has both slots free and is allowed the first, so the first is filled without asking.
    EXPECT_EQ(field("invention/InventionEquip", "slot"), "1");
    EXPECT_EQ(GuardianDataSet::getGuardian("Mars")->invention1, 13);
    EXPECT_FALSE(screenShown(Type::invention_detail)) << "closed after the reply";

    // Fatality, rank 1 below the second slot's rank 3, slot 1 full: slot 1 is replaced.
    openDetail(14, "Fatality");
    // Fatality wears invention 12 in the first slot and may not use the second. With just one
    // usable slot there is nothing to choose, so 14 replaces 12 directly.
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_equip"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("invention/InventionEquip", "slot"), "1");
    EXPECT_EQ(GuardianDataSet::getGuardian("Fatality")->invention1, 14);

    // Below the first slot's rank: a toast, nothing sent.
    GuardianDataSet::getGuardian("Goblet")->rank = 0;
    openDetail(15, "Goblet");
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_equip"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), Names{"INVENTION_NOT_UNLOCK"});
    // Still the two requests from Mars and Fatality; the refusal for Goblet added none.
    EXPECT_EQ(server.receivedFor("invention/InventionEquip").size(), 2u);
}

TEST_F(InventionWorkshopTest, UnequipShowsOnlyForThisGuardiansInventionAndSendsItsSlot) {
    openDetail(12, "Sasquatch");  // worn by Fatality
    EXPECT_TRUE(isShown(detailView(), kWorkshopBtns + "btn_equip"));
    EXPECT_FALSE(isShown(detailView(), kWorkshopBtns + "btn_cancel"));
    // Worn by Sasquatch, so the button row changes to unequip. The comparison of the whole list
    // shows a single request with the guardian and the slot that holds the invention.
    openDetail(11, "Sasquatch");
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_cancel"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("invention/InventionUnequip"),
              (std::vector<server::Fields>{{{"guardian_type", "Sasquatch"}, {"slot", "1"}}}));
    EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->invention1, 0);
    EXPECT_FALSE(screenShown(Type::invention_detail));
}

TEST_F(InventionWorkshopTest, BothSlotsFullOpenTheChangePopupWhoseButtonPicksTheSlotAndClosesTheDetail) {
    auto g = GuardianDataSet::getGuardian("Fatality");
    // Written straight into the record, since rank 1 could not fill the second slot through the
    // popup. With two worn inventions the choice is left to the player, whatever the rank.
    g->invention2 = 14;  // both full, rank 1 below the second slot's rank
    openDetail(13, "Fatality");
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_equip"));
    ASSERT_TRUE(screenShown(Type::invention_change));
    EXPECT_TRUE(server.receivedFor("invention/InventionEquip").empty());
    auto* change = screenView(Type::invention_change);
    // The popup shows what each slot holds now: 12 on the left and 14 on the right. The button
    // below each side replaces that side.
    EXPECT_EQ(textOf(change, "PopUp/InventionBigSlot/Item/text_name"), "INVENTION_1");
    EXPECT_EQ(textOf(change, "PopUp/InventionBigSlot2/Item/text_name"), "INVENTION_4");
    EXPECT_EQ(textOf(change, "PopUp/btn_left/Text"), "INVENTION_EQUIP");

    // A refusal leaves both popups open.
    server.setStatus("invention/InventionEquip", 500);
    ASSERT_TRUE(press(change, "PopUp/btn_right"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("invention/InventionEquip", "slot"), "2");
    EXPECT_EQ(field("invention/InventionEquip", "invention_id"), "13");
    EXPECT_TRUE(screenShown(Type::invention_change));
    EXPECT_TRUE(screenShown(Type::invention_detail));

    // Back to the normal reply. The same popup is still usable after the failure, and this time
    // the left button sends slot 1.
    server.clearReply("invention/InventionEquip");
    ASSERT_TRUE(press(change, "PopUp/btn_left"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("invention/InventionEquip", "slot"), "1");
    EXPECT_EQ(GuardianDataSet::getGuardian("Fatality")->invention1, 13);
    // On success the change popup closes together with the detail beneath it.
    EXPECT_FALSE(screenShown(Type::invention_change));
    EXPECT_FALSE(screenShown(Type::invention_detail));
}

TEST_F(InventionWorkshopTest, ReRollAndResetRefuseWithTheirToastsAndAMissingInventionClosesTheDetail) {
    openDetail(13);  // grade 1: no random options
    EXPECT_EQ(textOf(detailView(), kWorkshopFrame + "CountText"), "");
    // Both buttons take the press and answer with a toast: a grade 1 invention has no options to
    // re-roll, and one without reinforcement has nothing to reset.
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_change"));
    ASSERT_TRUE(press(detailView(), kWorkshopFrame + "Btn_Reset"));
    EXPECT_EQ(toasts(), (Names{"SERVER_not_enough_invention_grade", "INVENTION_RESET_ALREADY"}));

    // Set on the stored record before the opening, because the detail decides about the button
    // when it is built.
    InventionDataSet::getInvention(14)->option_change_count = 0;
    openDetail(14);
    EXPECT_FALSE(press(detailView(), kWorkshopBtns + "btn_change")) << "disabled without re-rolls";
    EXPECT_TRUE(isShown(detailView(), kWorkshopBtns + "btn_change/dim"));

    openDetail(15);  // grade 3 with five re-rolls: its cost row asks first
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_change"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/Text"), "INVENTION_CHANGE_OPTION_DESCRIPTION");
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("invention/InventionOptionChange", "invention_id"), "15");
    // One of the five re-rolls is used up, and the detail shows it while the option popup lies on
    // top.
    EXPECT_EQ(textOf(detailView(), kWorkshopFrame + "CountText"), "4 re-rolls");

    platform::LogCapture log;
    // An id that the player does not own. The detail logs the id and closes again instead of
    // showing an empty popup.
    openDetail(424242);
    EXPECT_TRUE(log.contains("Invention is null. Invention ID is 424242"));
    EXPECT_FALSE(screenShown(Type::invention_detail));
}

// ---- bookmark

TEST_F(InventionWorkshopTest, TheBookmarkPopupKeepsOneGroupAndSendsTheChoiceOnlyOnConfirm) {
    const std::string grid = "Frame/Selection/Frame1/GridGroup/";
    // Looks the toggle up in the bookmark popup on each call, so the answer is the state at that
    // moment.
    auto toggleOn = [&](const char* name) {
        return testing_support::elementOf<platform::ui::Toggle>(screenView(Type::invention_bookmark),
                                                                grid + name)
            .isOn();
    };
    // The inventory is opened below the detail because the end of the test checks that its list
    // follows the change.
    openInventory();
    openDetail(13);
    ASSERT_TRUE(press(detailView(), kWorkshopFrame + "Btn_Bookmark"));
    ASSERT_TRUE(screenShown(Type::invention_bookmark));
    auto* view = screenView(Type::invention_bookmark);
    EXPECT_EQ(textOf(view, "Frame/Text_Title"), "INVENTION_BOOKMARK");
    for (const char* name : {"BookmarkPatch", "BookmarkPubli", "BookmarkCheat", "BookmarkStage", "BookmarkForceFight"})
        EXPECT_FALSE(toggleOn(name)) << name;

    // Patch then Stage leaves Stage alone; switching Stage off keeps it.
    ASSERT_TRUE(testing_support::clickToggle(view, grid + "BookmarkPatch"));
    ASSERT_TRUE(testing_support::clickToggle(view, grid + "BookmarkStage"));
    EXPECT_FALSE(toggleOn("BookmarkPatch"));
    EXPECT_TRUE(toggleOn("BookmarkStage"));
    // A press on the chosen toggle keeps it on, unlike the inventory's group toggles, where a
    // second press clears the choice. Here the reset button clears it.
    ASSERT_TRUE(testing_support::clickToggle(view, grid + "BookmarkStage"));
    EXPECT_TRUE(toggleOn("BookmarkStage"));

    // The dim sends nothing, and the next opening starts from the stored group.
    ASSERT_TRUE(press(view, "dim"));
    EXPECT_FALSE(screenShown(Type::invention_bookmark));
    ASSERT_TRUE(press(detailView(), kWorkshopFrame + "Btn_Bookmark"));
    // Stage was chosen but not confirmed, so the stored group is still None and the reopened popup
    // shows the toggle off.
    EXPECT_FALSE(toggleOn("BookmarkStage"));
    ASSERT_TRUE(testing_support::clickToggle(view, grid + "BookmarkStage"));
    ASSERT_TRUE(press(view, "Frame/Btn/Btn_Ok"));
    ASSERT_TRUE(settle());
    // A single request with bookmark 4 for Stage. It also shows that the opening closed by the dim
    // sent nothing.
    EXPECT_EQ(sent("invention/InventionBookmark"),
              (std::vector<server::Fields>{{{"invention_id", "13"}, {"bookmark_id", "4"}}}));
    EXPECT_EQ(InventionDataSet::getInvention(13)->bookmark, Invention::Bookmark::Stage);
    EXPECT_FALSE(screenShown(Type::invention_bookmark));

    // Reset then confirm sends 0; the inventory below refreshes its rows with the stored record.
    ASSERT_TRUE(press(detailView(), kWorkshopFrame + "Btn_Bookmark"));
    // The reset changes the toggles alone; the stored group stays Stage until the confirm sends 0.
    ASSERT_TRUE(press(view, "Frame/Btn/Btn_Refresh"));
    EXPECT_FALSE(toggleOn("BookmarkStage"));
    ASSERT_TRUE(press(view, "Frame/Btn/Btn_Ok"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("invention/InventionBookmark", "bookmark_id"), "0");
    EXPECT_EQ(InventionDataSet::getInvention(13)->bookmark, Invention::Bookmark::None);
    // Becomes true only if 13 is in the inventory's list and that entry already has no group, so
    // both a lost and an outdated entry fail the check.
    bool found = false;
    for (const auto& i : inventory()->selectedInventionList)
        if (i->id == 13) found = i->bookmark == Invention::Bookmark::None;
    EXPECT_TRUE(found);
}

// ---- deck pick

TEST_F(InventionWorkshopTest, TheDeckPickOpensItsDetailWhichEquipsAndUnequipsAndClosingRaisesItsKey) {
    int closedKeys = 0;
    // Counts how often the deck pick reports its closing. The callback refers to a local variable
    // and is removed at the end of the test.
    Updater::addCallbackNoParam(Updater::CallbackKey::unload_invention_deck_popup, this, "test",
                                [&closedKeys] { ++closedKeys; });
    UIManager::load(Type::invention_deck, InventionDeckPopup::makeParam("Mars"));
    platform::FrameLoop::runFrames(1);
    auto* pick = testing_support::screenAs<InventionDeckPopup>(Type::invention_deck);
    ASSERT_TRUE(pick && screenShown(Type::invention_deck));
    // The same list as the inventory without a guardian: 40 owned less the two worn.
    EXPECT_EQ(pick->selectedInventionList.size(), 38u);
    auto* content = platform::ui::findElement(screenView(Type::invention_deck),
                                              kWorkshopFrame + "FrameScroll/LoopScroll/Viewport/Content")
                        .get();
    ASSERT_TRUE(content);
    // Takes the first active child that is a slot. The content may also hold inactive rows, which
    // would not stand for a shown invention.
    platform::GameObject* firstRow = nullptr;
    for (auto& child : content->children())
        if (child->activeSelf() && child->getComponent<InventionListSlot>() && !firstRow) firstRow = child.get();
    ASSERT_TRUE(firstRow);
    ASSERT_TRUE(firstRow->getComponent<InventionListSlot>()->invention);
    // The id is read before the press. Later the list is rebuilt, and the same row may then show
    // another invention.
    const int64_t firstId = firstRow->getComponent<InventionListSlot>()->invention->id;
    auto* rowButton = firstRow->getComponent<platform::ui::Button>();
    ASSERT_TRUE(rowButton && rowButton->click());
    ASSERT_TRUE(screenShown(Type::invention_deck_detail));
    auto* dd = screenView(Type::invention_deck_detail);
    EXPECT_TRUE(isShown(dd, kWorkshopFrame + "BtnGrid/btn_equip"));
    EXPECT_FALSE(isShown(dd, kWorkshopFrame + "BtnGrid/btn_cancel"));
    EXPECT_FALSE(isShown(dd, kWorkshopFrame + "InventionBigSlot/Item/text_level")) << "no level label";

    // A failure leaves the detail as it was.
    server.setStatus("invention/InventionEquip", 500);
    ASSERT_TRUE(press(dd, kWorkshopFrame + "BtnGrid/btn_equip"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screenShown(Type::invention_deck_detail));
    EXPECT_EQ(GuardianDataSet::getGuardian("Mars")->invention1, 0);
    server.clearReply("invention/InventionEquip");
    ASSERT_TRUE(press(dd, kWorkshopFrame + "BtnGrid/btn_equip"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("invention/InventionEquip", "slot"), "1");
    EXPECT_EQ(field("invention/InventionEquip", "invention_id"), std::to_string(firstId));
    EXPECT_FALSE(screenShown(Type::invention_deck_detail));
    // The equipped invention leaves the pick list, 38 - 1, while the pick popup stays open beneath
    // the detail.
    EXPECT_EQ(pick->selectedInventionList.size(), 37u) << "the pick rebuilt on invention_equip";

    // The filled slot opens the deck detail with unequip, which sends the slot holding it.
    ASSERT_TRUE(press(screenView(Type::invention_deck), kWorkshopFrame + "BG/InventionBigSlot/Item"));
    ASSERT_TRUE(screenShown(Type::invention_deck_detail));
    // Opened from the slot, the invention is worn by this guardian, so the same layout now offers
    // unequip.
    EXPECT_TRUE(isShown(dd, kWorkshopFrame + "BtnGrid/btn_cancel"));
    server.setStatus("invention/InventionUnequip", 500);
    ASSERT_TRUE(press(dd, kWorkshopFrame + "BtnGrid/btn_cancel"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screenShown(Type::invention_deck_detail));
    server.clearReply("invention/InventionUnequip");
    ASSERT_TRUE(press(dd, kWorkshopFrame + "BtnGrid/btn_cancel"));
    ASSERT_TRUE(settle());
    // The failed attempt was received as well, so the last entry is the one compared.
    EXPECT_EQ(sent("invention/InventionUnequip").back(), (server::Fields{{"guardian_type", "Mars"}, {"slot", "1"}}));
    EXPECT_FALSE(screenShown(Type::invention_deck_detail));

    // Opening and closing the detail must not raise the key; closing the pick itself raises it
    // exactly once.
    EXPECT_EQ(closedKeys, 0);
    ASSERT_TRUE(press(screenView(Type::invention_deck), "PopUp/close_icon"));
    EXPECT_FALSE(screenShown(Type::invention_deck));
    EXPECT_EQ(closedKeys, 1);
    Updater::removeCallbackNoParam(Updater::CallbackKey::unload_invention_deck_popup, this, "test");
}

TEST_F(InventionWorkshopTest, TheDeckDetailWithoutAGuardianShowsNoButtonAndAMissingInventionClosesIt) {
    // The invention exists but the guardian does not. Name, level and shard stock are still shown;
    // without a guardian there is nobody to equip, so neither button appears.
    UIManager::load(Type::invention_deck_detail, InventionDeckDetailPopup::makeParam(11, "Nobody"));
    platform::FrameLoop::runFrames(1);
    auto* dd = screenView(Type::invention_deck_detail);
    ASSERT_TRUE(screenShown(Type::invention_deck_detail));
    EXPECT_FALSE(isShown(dd, kWorkshopFrame + "BtnGrid/btn_equip"));
    EXPECT_FALSE(isShown(dd, kWorkshopFrame + "BtnGrid/btn_cancel"));
    EXPECT_EQ(textOf(dd, kWorkshopFrame + "NameText"), "<color=#FDFCB7><size=24>Lv.3</size></color> INVENTION_1");
    EXPECT_EQ(textOf(dd, kWorkshopFrame + "ResourceBar_Grid/Flake/Text"), "300");
    platform::LogCapture log;
    // For an unknown id the popup is closed by the time load() returns: no frame is run before the
    // check.
    UIManager::load(Type::invention_deck_detail, InventionDeckDetailPopup::makeParam(424242, "Mars"));
    EXPECT_TRUE(log.contains("Invention is null. Invention ID is 424242"));
    EXPECT_FALSE(screenShown(Type::invention_deck_detail));
}

// ---- re-roll, reset, catalogue

TEST_F(InventionWorkshopTest, TheReRollPopupShowsBothSidesAndKeepsOrChangesOnlyAfterYes) {
    openDetail(15);  // grade 3: two random options
    // The re-roll asks for its price first. The reply brings the drawn options, and the option
    // popup opens with them.
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_change"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::invention_option));
    auto* view = screenView(Type::invention_option);
    const auto inv = InventionDataSet::getInvention(15);
    // Copied before anything is confirmed, because the record's own option is compared with this
    // value after the change. It must not be 0, which would mean that nothing was drawn.
    const int drawn = inv->changed_option1;
    ASSERT_NE(drawn, 0);
    EXPECT_EQ(textOf(view, kWorkshopFrame + "before/text1"), InventionDataSet::getInventionOptionModel(inv->option1)->getOptionStr());
    EXPECT_EQ(textOf(view, kWorkshopFrame + "after/text1"), InventionDataSet::getInventionOptionModel(drawn)->getOptionStr());
    // Grade 3 has two random options, so the third line is empty on both sides.
    EXPECT_EQ(textOf(view, kWorkshopFrame + "before/text3"), "");
    EXPECT_EQ(textOf(view, kWorkshopFrame + "after/text3"), "");
    EXPECT_TRUE(isShown(view, kWorkshopFrame + "before/Title/icon_info"));

    UIManager::onPressBackButon();
    EXPECT_TRUE(screenShown(Type::invention_option)) << "the back key does nothing";
    ASSERT_TRUE(press(view, kWorkshopFrame + "before/Btn_keep"));
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "DIALOG_KEEP_OPTION_CONFIRM");
    // "No" must leave everything as it is: nothing sent and the popup still open, so the player
    // can still choose either side.
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_no"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("invention/InventionOptionCancel").empty());
    EXPECT_TRUE(screenShown(Type::invention_option));

    // A failed change leaves the popup; the next one takes the drawn option and closes it.
    server.setStatus("invention/InventionOptionConfirm", 500);
    ASSERT_TRUE(press(view, kWorkshopFrame + "after/Btn_change"));
    EXPECT_EQ(textOf(screenView(Type::yes_no_popup), "PopUp/Text"), "DIALOG_CHANGE_OPTION_CONFIRM");
    ASSERT_TRUE(yes(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screenShown(Type::invention_option));
    server.clearReply("invention/InventionOptionConfirm");
    ASSERT_TRUE(press(view, kWorkshopFrame + "after/Btn_change"));
    ASSERT_TRUE(yes(Type::yes_no_popup));
    ASSERT_TRUE(settle());
    EXPECT_EQ(field("invention/InventionOptionConfirm", "invention_id"), "15");
    EXPECT_FALSE(screenShown(Type::invention_option));
    // The drawn option has become the invention's own option, and the detail beneath shows the new
    // text.
    EXPECT_EQ(InventionDataSet::getInvention(15)->option1, drawn);
    EXPECT_EQ(textOf(detailView(), kWorkshopFrame + "Info/Grid/Random/text1"),
              InventionDataSet::getInventionOptionModel(drawn)->getOptionStr())
        << "the detail rebuilt on invention_option_change";

    // A model without a pool shows no info button.
    UIManager::load(Type::invention_option, InventionOptionPopup::makeParam(InventionDataSet::getInvention(20)));
    EXPECT_FALSE(isShown(screenView(Type::invention_option), kWorkshopFrame + "before/Title/icon_info"));
}

TEST_F(InventionWorkshopTest, TheResetRefundIsTheSumOfThePaidLevels) {
    // A refund adds up what each level cost. For 3 levels from 100 with step 50 that is 100 + 150
    // + 200 = 450, for 2 levels from 200 with step 20 it is 200 + 220 = 420, and without
    // reinforcement it is 0.
    struct Case {
        int reinforcement, init, increment;
        int64_t refund;
    };
    const Case cases[] = {{0, 100, 50, 0}, {1, 100, 50, 100}, {3, 100, 50, 450}, {2, 200, 20, 420}};
    for (const auto& c : cases)
        EXPECT_EQ(InventionResetUI::refundOf(c.reinforcement, c.init, c.increment), c.refund) << c.reinforcement;
}

TEST_F(InventionWorkshopTest, TheResetShowsItsRefundSendsOnceAndClosesOnItsReplyWithTheDetailRebuilt) {
    openDetail(11);  // grade 2, reinforcement 2
    ASSERT_TRUE(press(detailView(), kWorkshopFrame + "Btn_Reset"));
    ASSERT_TRUE(screenShown(Type::invention_reset));
    auto* view = screenView(Type::invention_reset);
    // Grade 2 starts at 200 and rises by 20, so the two paid levels give 200 + 220.
    EXPECT_EQ(textOf(view, "PopUp/PowerSlot/Material/Text"), "420");
    EXPECT_TRUE(isShown(view, "PopUp/PowerSlot/Material"));
    EXPECT_FALSE(isShown(view, "PopUp/PowerSlot/Invention_fragment"));
    EXPECT_FALSE(isShown(view, "PopUp/PowerSlot/text_noItem"));
    EXPECT_FALSE(isShown(view, "PopUp/TranscendenceSlot/EquipListSlot"));
    // The holder is not shown, but it can still be found by its path, and its single child is the
    // equipment slot checked next.
    auto holder = platform::ui::findElement(view, "PopUp/TranscendenceSlot/EquipListSlot");
    ASSERT_TRUE(holder);
    ASSERT_EQ(holder->children().size(), 1u);
    auto* equipSlot = holder->children().front()->getComponent<EquipListSlot>();
    ASSERT_TRUE(equipSlot) << "the inert half holds an equipment slot";
    EXPECT_FALSE(equipSlot->equipInfo) << "emptied at the build";

    // A failed reset leaves the popup open, and the button has to work again afterwards.
    server.setStatus("invention/InvenReinforceReset", 500);
    ASSERT_TRUE(press(view, "PopUp/PowerSlot/Btn_power"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screenShown(Type::invention_reset));
    server.clearReply("invention/InvenReinforceReset");
    ASSERT_TRUE(press(view, "PopUp/PowerSlot/Btn_power"));
    ASSERT_TRUE(press(view, "PopUp/PowerSlot/Btn_power")) << "a press during the reply";
    ASSERT_TRUE(settle());
    // One request from the failed attempt and one from the double press: the second press of the
    // pair is ignored while the reply is open.
    EXPECT_EQ(server.receivedFor("invention/InvenReinforceReset").size(), 2u);
    EXPECT_EQ(field("invention/InvenReinforceReset", "inven_id"), "11");
    EXPECT_FALSE(screenShown(Type::invention_reset));
    EXPECT_EQ(toasts(), Names{"INVENTION_RESET_SUCCESS"});
    // 5000 + 420. The detail below follows: back to level 1, the first cost of 200 and the new
    // stock.
    EXPECT_EQ(material(), 5420);
    EXPECT_EQ(textOf(detailView(), kWorkshopFrame + "NameText"), "<color=#FDFCB7><size=24>Lv.1</size></color> INVENTION_1");
    EXPECT_EQ(textOf(detailView(), kWorkshopBtns + "btn_reinforce/Grid/1/Text"), "200");
    EXPECT_EQ(textOf(detailView(), kWorkshopFrame + "ResourceBar_Grid/MicroChip/Text"), "5,420");

    // Opened for an invention without reinforcement: the empty label, and the button refuses.
    UIManager::load(Type::invention_reset, InventionResetUI::makeParam(InventionDataSet::getInvention(13)));
    EXPECT_TRUE(isShown(view, "PopUp/PowerSlot/text_noItem"));
    ASSERT_TRUE(press(view, "PopUp/PowerSlot/Btn_power"));
    // The toast from the successful reset is still in the list, so the refusal is the second
    // entry.
    EXPECT_EQ(toasts(), (Names{"INVENTION_RESET_SUCCESS", "DIALOG_INVENTION_REINFORCE_RESET_FAIL"}));
}

// The tables without the cost row of grade 2 (invention 11: grade 2, reinforcement 2).
class InventionNoCostRowTest : public InventionWorkshopTest {
  protected:
    // The normal set-up runs first, because it loads the full tables and the player. The catalogue
    // is then replaced by a copy without the one cost row; the player's inventions stay as loaded.
    void SetUp() override {
        InventionWorkshopTest::SetUp();
        json tables = json::parse(*server::readFile(server.server().dataDir() + "/model/tables/invention.json"));
        auto& costs = tables["invention_model_set"]["invention_cost_value_model_list"];
        // Moves the rows to keep to the front and cuts off the rest, the usual way to remove
        // matching elements from a sequence.
        costs.erase(std::remove_if(costs.begin(), costs.end(), [](const json& row) { return row["invention_grade"] == 2; }),
                    costs.end());
        ASSERT_TRUE(InventionDataSet::initModel(tables));
    }
};

TEST_F(InventionNoCostRowTest, AMissingCostRowRefusesBothReinforcementsAndTheResetWithALogLine) {
    platform::LogCapture log;
    openDetail(11, "Sasquatch");
    ASSERT_TRUE(screenShown(Type::invention_detail));
    // Without a cost row there is no number to show, so the cell is empty and not "0", which would
    // read as free.
    EXPECT_EQ(textOf(detailView(), kWorkshopBtns + "btn_reinforce/Grid/1/Text"), "");
    // Both buttons can still be pressed. Each has to notice the missing row itself, because a cost
    // taken as 0 would let the request through.
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce"));
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce/SubBtn/Btn_Max_alone"));
    EXPECT_TRUE(log.contains("reinforcement refused: no cost row for invention"));

    ASSERT_TRUE(press(detailView(), kWorkshopFrame + "Btn_Reset"));
    ASSERT_TRUE(screenShown(Type::invention_reset));
    auto* view = screenView(Type::invention_reset);
    EXPECT_TRUE(isShown(view, "PopUp/PowerSlot/text_noItem")) << "no refund to show";
    EXPECT_FALSE(isShown(view, "PopUp/PowerSlot/Material"));
    // The reset opens without a refund, and its button refuses with a log line of its own.
    ASSERT_TRUE(press(view, "PopUp/PowerSlot/Btn_power"));
    EXPECT_TRUE(log.contains("reset refused: no cost row for invention"));
    // Gives a wrongly sent request time to reach the server before the lists are checked for being
    // empty.
    ASSERT_TRUE(settle());

    EXPECT_TRUE(server.receivedFor(kWorkshopReinforce).empty());
    EXPECT_TRUE(server.receivedFor("invention/InvenReinforceReset").empty());
    EXPECT_TRUE(screenShown(Type::invention_reset)) << "the reset stays open";
    // Neither the level nor the material has moved on the client.
    EXPECT_EQ(InventionDataSet::getInvention(11)->inven_reinforcement, 2);
    EXPECT_EQ(material(), 5000);
    EXPECT_EQ(toasts(), Names{}) << "refused without a toast";
}

// Fixture with two extra option pools, made to have more lines than the list layout has rows and
// to contain the same option twice.
class InventionCatalogueTest : public InventionWorkshopTest {
  protected:
    void SetUp() override {
        InventionWorkshopTest::SetUp();
        json tables = json::parse(*server::readFile(server.server().dataDir() + "/model/tables/invention.json"));
        auto& set = tables["invention_model_set"];
        // Pool 9 gets eight options for model 2. They yield seven different lines, as two of them
        // read the same.
        for (int option = 1; option <= 8; ++option) set["invention_option_pool_model_list"].push_back({{"pool_id", 9}, {"option_id", option}});
        // Pool 10 holds option 1 twice and option 2 once, for model 4.
        for (int option : {1, 1, 2}) set["invention_option_pool_model_list"].push_back({{"pool_id", 10}, {"option_id", option}});
        for (auto& row : set["invention_model_list"]) {
            if (row["id"] == 2) row["plus_option_pool"] = 9;
            if (row["id"] == 4) row["plus_option_pool"] = 10;
        }
        // The tables are loaded again after the edit; the changes above were made to a copy of the
        // file's content.
        ASSERT_TRUE(InventionDataSet::initModel(tables));
    }
    // Reads the texts of the rows that are switched on. Rows left over from a longer list stay in
    // the array but are inactive, and so are not counted.
    static std::vector<std::string> shownLines() {
        std::vector<std::string> out;
        auto* list = testing_support::screenAs<InventionOptionListPopup>(Type::invention_option_list);
        for (auto* t : list->optionListTextArr)
            if (t->gameObject()->activeSelf()) out.push_back(t->text);
        return out;
    }
    // Height of the scroll content, which must follow the number of visible lines so that the list
    // can be scrolled exactly to its end.
    static float contentHeight() {
        auto content = platform::ui::findElement(screenView(Type::invention_option_list),
                                                 "PopUp/frame/optionlist/List/Viewport/Content");
        return testing_support::ref(platform::ui::rectOf(content.get()), "rect").sizeDelta.y;
    }
};

TEST_F(InventionCatalogueTest, TheCataloguePopupOffersTheOptionListOnlyForAModelWithAPool) {
    // Model 3 has no option pool, so the info icon that would open the list is hidden.
    UIManager::load(Type::invention_model_detail, InventionModelDetailPopup::makeParam(InventionDataSet::getInventionModel(3)));
    auto* view = screenView(Type::invention_model_detail);
    EXPECT_EQ(textOf(view, kWorkshopFrame + "NameText"), "INVENTION_3");
    EXPECT_FALSE(isShown(view, kWorkshopFrame + "Info/Grid/Random/text_name/icon_info"));
    EXPECT_EQ(textOf(view, kWorkshopFrame + "ResourceBar_Grid/Flake/Text"), "300");
    // Loaded again with a model that has a pool, without closing first: the icon has to come back.
    UIManager::load(Type::invention_model_detail, InventionModelDetailPopup::makeParam(InventionDataSet::getInventionModel(1)));
    ASSERT_TRUE(press(view, kWorkshopFrame + "Info/Grid/Random/text_name/icon_info"));
    ASSERT_TRUE(screenShown(Type::invention_option_list));
    EXPECT_EQ(shownLines().size(), 3u);
    ASSERT_TRUE(press(screenView(Type::invention_option_list), "dim"));
    EXPECT_FALSE(screenShown(Type::invention_option_list));
    ASSERT_TRUE(press(view, "PopUp/close_icon"));
    EXPECT_FALSE(screenShown(Type::invention_model_detail));
}

TEST_F(InventionCatalogueTest, TheOptionListGrowsPastItsRowsListsEqualLinesOnceAndHidesLeftoverRows) {
    const auto model = InventionDataSet::getInventionModel(2);  // seven distinct lines, five rows in the layout
    UIManager::load(Type::invention_option_list, InventionOptionListPopup::makeParam(model));
    const auto lines = shownLines();
    ASSERT_EQ(lines.size(), 7u);
    // The order and the colour are part of the line: the first and the last entry are compared
    // with their markup.
    EXPECT_EQ(lines.front(), "<color=#FF4A4A>INVENTION_OPTION_1</color>");
    EXPECT_EQ(lines.back(), "<color=#00000F>INVENTION_OPTION_15</color>");
    // 48 units for each of the seven lines.
    EXPECT_FLOAT_EQ(contentHeight(), 7 * 48.0f);
    auto* list = platform::ui::getElement<platform::ui::ScrollRect>(screenView(Type::invention_option_list),
                                                                    "PopUp/frame/optionlist/List");
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f) << "at the top";
    // Scrolled to the bottom on purpose. Otherwise the next opening would be at the top already,
    // and the check would show nothing.
    list->setVerticalNormalizedPosition(0);
    ASSERT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.0f);
    UIManager::load(Type::invention_option_list, InventionOptionListPopup::makeParam(model));
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1.0f) << "back at the top on the next opening";
    // The two rows added for the first opening are used again.
    EXPECT_EQ(shownLines().size(), 7u) << "no rows added twice";

    UIManager::load(Type::invention_option_list, InventionOptionListPopup::makeParam(InventionDataSet::getInventionModel(4)));
    // Seven rows exist by now and two are needed, so five have to be switched off and the content
    // has to shrink to two lines.
    EXPECT_EQ(shownLines().size(), 2u) << "options 1, 1, 2 give two lines";
    EXPECT_FLOAT_EQ(contentHeight(), 2 * 48.0f);
}

// ---- disassembly

class InventionDisassembleTest : public InventionWorkshopTest {
  protected:
    void SetUp() override {
        InventionWorkshopTest::SetUp();
        Locale::codeDict["INVENTION_DISASSEMBLE_RESULT"] = "Got {0}";
        Locale::codeDict["INVENTION_GRADE"] = "Grade {0}";
        // The disassembly is opened through the inventory's button, because it works on the list
        // that the inventory hands over. The inventory stays open beneath it.
        openInventory();
        ASSERT_TRUE(press(listView(), kWorkshopFrame + "Panel/Btn_decompose"));
        ASSERT_TRUE(screenShown(Type::invention_disassemble));
    }
    static InventionDisassemblePopup* popup() {
        return testing_support::screenAs<InventionDisassemblePopup>(Type::invention_disassemble);
    }
    static platform::GameObject* view() { return screenView(Type::invention_disassemble); }
    // The ids of the chosen inventions in the order of the dictionary, which the expected lists
    // write as ascending ids and not as the order of the taps.
    static Ids chosen() {
        Ids out;
        for (const auto& [id, i] : popup()->selectedDic) out.push_back(id);
        return out;
    }
    static RecycleScrollList* list() {
        return testing_support::nodeOf(view(), kWorkshopFrame + "FrameScroll/LoopScroll")
            .getComponent<RecycleScrollList>();
    }
    // The visible slot of the invention; null when it is not on screen.
    static InventionDisassembleSlot* slotOf(int64_t id) {
        // Looks through the slots the scroll list has at the moment. An invention scrolled out of
        // view has no slot, so null does not mean that it is missing from the list.
        for (auto* s : list()->getISlotList())
            if (auto* slot = dynamic_cast<InventionDisassembleSlot*>(s); slot && slot->invention->id == id) return slot;
        return nullptr;
    }
    // Scrolls until the invention's slot is on screen.
    static InventionDisassembleSlot* scrollTo(int64_t id) {
        // Goes from the bottom (0) to the top (1) in steps of a twentieth and stops once the slot
        // appears; if it is visible already, nothing is scrolled. One frame runs after each step
        // before the slots are looked at again.
        for (int step = 0; step <= 20 && !slotOf(id); ++step) {
            list()->setVerticalNormalizedPosition(step / 20.0f);
            platform::FrameLoop::runFrames(1);
        }
        return slotOf(id);
    }
    // Finds a visible slot whose invention may be disassembled. A minimum grade of 2 leaves out
    // grade 1, which has no re-rolls to show.
    static InventionDisassembleSlot* firstUnreinforced(int minGrade = 1) {
        for (auto* s : list()->getISlotList())
            if (auto* slot = dynamic_cast<InventionDisassembleSlot*>(s);
                slot && slot->invention->inven_reinforcement == 0 && slot->invention->model()->grade >= minGrade)
                return slot;
        return nullptr;
    }
    // The slot has to be on screen: without one the answer is false and nothing is pressed. Scroll
    // to it first when in doubt.
    static bool tap(int64_t id) {
        auto* slot = slotOf(id);
        return slot && slot->thisBtn && slot->thisBtn->click();
    }
    // Chooses by grade through the popup. The grade starts at 1 and each press of plus adds one,
    // so 2 presses mean grade 3 and below.
    static void chooseGrade(int plusTimes) {
        ASSERT_TRUE(press(view(), kWorkshopFrame + "Btn_SelectGrade"));
        auto* grade = screenView(Type::invention_disassemble_select_grade);
        for (int i = 0; i < plusTimes; ++i) ASSERT_TRUE(press(grade, "Popup/SlideFrame/Btn_Plus"));
        ASSERT_TRUE(press(grade, "Popup/btn_ok"));
    }
};

TEST_F(InventionDisassembleTest, ItListsTheInventorysListAndTapsToggleWithTheScrollKept) {
    EXPECT_EQ(popup()->sortedInventionList.size(), 38u);
    // Moved off the top first, so that a list jumping back to its start after a tap would be
    // noticed.
    list()->setVerticalNormalizedPosition(0.5f);
    const float before = list()->verticalNormalizedPosition();
    auto* first = firstUnreinforced();
    ASSERT_TRUE(first);
    const int64_t id = first->invention->id;
    ASSERT_TRUE(tap(id));
    EXPECT_EQ(chosen(), Ids{id});
    // The slot is looked up again after the tap, because the tap rebuilds the list's slots.
    EXPECT_TRUE(isShown(slotOf(id)->gameObject(), "Item/select"));
    EXPECT_FLOAT_EQ(list()->verticalNormalizedPosition(), before);
    // The second tap takes the invention out again and removes its mark, still without moving the
    // list.
    ASSERT_TRUE(tap(id));
    EXPECT_TRUE(chosen().empty());
    EXPECT_FALSE(isShown(slotOf(id)->gameObject(), "Item/select"));
    EXPECT_FLOAT_EQ(list()->verticalNormalizedPosition(), before);
}

TEST_F(InventionDisassembleTest, ChooseByGradeLeavesReinforcedAndBookmarkedOutAndTheSumAndResultFollow) {
    chooseGrade(2);
    EXPECT_EQ(chosen(), (Ids{13, 43, 49})) << "unreinforced, unmarked, grade 3 or lower";
    // A bookmarked invention is still chosen by a tap; a reinforced one is refused.
    ASSERT_TRUE(scrollTo(14));
    ASSERT_TRUE(tap(14));
    // Invention 14 was left out by the grade choice, and the tap adds it to the three already
    // chosen.
    EXPECT_EQ(chosen(), (Ids{13, 14, 43, 49}));

    ASSERT_TRUE(press(view(), kWorkshopFrame + "Btn_decompose"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "80");
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    // One request carries the four ids, joined by commas in the order of the dictionary.
    EXPECT_EQ(field("invention/InventionDisassemble", "invention_list"), "13,14,43,49");
    ASSERT_TRUE(screenShown(Type::success_result));
    EXPECT_EQ(textOf(screenView(Type::success_result), "PopUP/Reward/text_name"), "Got 80");
    // 5,000 plus the 80 promised by the question and shown in the result.
    EXPECT_EQ(textOf(view(), kWorkshopFrame + "ResourceBar_Grid/MicroChip/Text"), "5,080");
    // The inventory handed its new list in before this popup rebuilt.
    EXPECT_EQ(popup()->sortedInventionList.size(), 34u);
    EXPECT_EQ(inventory()->selectedInventionList.size(), 34u);
    EXPECT_TRUE(chosen().empty());
}

TEST_F(InventionDisassembleTest, AReinforcedInventionIsRefusedAndNothingChosenSendsNothing) {
    // With nothing chosen the button can be pressed, but it neither asks nor sends.
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Btn_decompose"));
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup));
    InventionDataSet::getInvention(16)->inven_reinforcement = 3;
    // The highest grade takes in each grade at once, so a reinforced invention would be chosen
    // here if the rule did not hold.
    popup()->selectGrade(7);
    for (auto id : chosen()) EXPECT_EQ(InventionDataSet::getInvention(id)->inven_reinforcement, 0) << id;
    // Emptied directly, so that the check at the end speaks about the tap alone.
    popup()->selectedDic.clear();
    ASSERT_TRUE(scrollTo(16));
    ASSERT_TRUE(tap(16));
    EXPECT_EQ(testing_support::toastTexts(), Names{"INVENTION_DISASSEMBLE_REJECT_REINFORCED"});
    EXPECT_TRUE(chosen().empty());
}

TEST_F(InventionDisassembleTest, SlotsShowTheReRollsLeftWhiteOrRedAndNoneForAGradeWithoutOptions) {
    for (auto* s : list()->getISlotList()) {
        auto* slot = dynamic_cast<InventionDisassembleSlot*>(s);
        ASSERT_TRUE(slot);
        const int grade = slot->invention->model()->grade;
        if (grade == 1) {
            // Grade 1 has no random options, so the label stays empty; the others show what is
            // left of five.
            EXPECT_EQ(slot->optionCountText->text, "") << slot->invention->id;
        } else {
            EXPECT_EQ(slot->optionCountText->text, "5/5") << slot->invention->id;
        }
    }
    // Grade 2 or higher, since the slot must have a count whose colour can change.
    auto* first = firstUnreinforced(2);
    ASSERT_TRUE(first);
    const int64_t id = first->invention->id;
    EXPECT_EQ(first->optionCountText->color, ZUtil::getColor(ZUtil::StrColorType::white));
    // Changes the stored record itself. The visible text is out of date until the slot is rebuilt.
    first->invention->option_change_count = 0;
    ASSERT_TRUE(tap(id));  // the tap rebuilds the slot
    auto* again = slotOf(id);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->optionCountText->text, "0/5");
    EXPECT_EQ(again->optionCountText->color, ZUtil::getColor(ZUtil::StrColorType::red));
}

TEST_F(InventionDisassembleTest, ALongPressOpensTheDetailAndAReinforcementThereEmptiesTheChoice) {
    chooseGrade(2);
    ASSERT_FALSE(chosen().empty());
    auto* slot = firstUnreinforced();
    ASSERT_TRUE(slot);
    const int64_t id = slot->invention->id;
    // A press of half a second is too short and opens nothing. The second one, of 0.8 seconds,
    // passes the limit while the finger is still down.
    ASSERT_TRUE(slot->thisBtn->pointerDown());
    frames(0.5);
    ASSERT_TRUE(slot->thisBtn->pointerUp());
    EXPECT_FALSE(screenShown(Type::invention_detail)) << "released before 0.7 s";
    ASSERT_TRUE(slot->thisBtn->pointerDown());
    frames(0.8);
    ASSERT_TRUE(screenShown(Type::invention_detail));
    EXPECT_EQ(detail()->inventionId, id);
    EXPECT_EQ(detail()->guardianType, "");
    const auto before = chosen();
    // After a long press the release and the click still arrive. They must not count as a tap, or
    // opening the detail would also change the choice.
    slot->thisBtn->pointerUp();
    slot->thisBtn->click();
    EXPECT_EQ(chosen(), before) << "the release after a long press is no tap";
    // A reinforced invention may not be disassembled, so after a reinforcement the choice is
    // emptied as a whole.
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(chosen().empty());
}

TEST_F(InventionDisassembleTest, TheGradeChoiceRunsFromOneToTheHighestGradeAndNoAnswersNothing) {
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Btn_SelectGrade"));
    auto* grade = screenView(Type::invention_disassemble_select_grade);
    EXPECT_EQ(textOf(grade, "Popup/SlideFrame/title_frame/Text_grade"), "Grade 1");
    // At the lower end minus has no effect, and plus has none at grade 7, the upper end.
    ASSERT_TRUE(press(grade, "Popup/SlideFrame/Btn_Minus"));
    EXPECT_EQ(textOf(grade, "Popup/SlideFrame/title_frame/Text_grade"), "Grade 1");
    ASSERT_TRUE(testing_support::slideTo(grade, "Popup/SlideFrame/Slider", 7));
    EXPECT_EQ(textOf(grade, "Popup/SlideFrame/title_frame/Text_grade"), "Grade 7");
    ASSERT_TRUE(press(grade, "Popup/SlideFrame/Btn_Plus"));
    EXPECT_EQ(textOf(grade, "Popup/SlideFrame/title_frame/Text_grade"), "Grade 7");
    // Closing with "no" leaves the choice empty, although grade 7 was set on the slider.
    ASSERT_TRUE(press(grade, "Popup/btn_no"));
    EXPECT_FALSE(screenShown(Type::invention_disassemble_select_grade));
    EXPECT_TRUE(chosen().empty());
}

// ---- assembly

TEST_F(InventionWorkshopTest, TheAutomaticChoiceTakesTheLowestGradeWithTwoUnreinforcedOrTheLastLoneOne) {
    // Catalogue ids by grade: 2 is grade 1, 1 grade 2, 5 grade 3, 7 grade 4, 9 grade 5.
    const std::map<int, int> modelOfGrade = {{1, 2}, {2, 1}, {3, 5}, {4, 7}, {5, 9}};
    // A candidate is given as its grade and its reinforcement, and its position gives the id, so
    // an expected 102 is the third entry.
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> gradeAndReinforcement;  // candidate order, grade highest first
        Ids expected;                                            // ids are 100 + position
    };
    // The list is walked from its end, that is from the lowest grade. In "one per grade" no grade
    // has two, and the last lone one met is 100. In "a lone lowest grade" the single grade 1 is
    // passed over for the pair of grade 2. Six of one grade stop at five, 105 down to 101.
    const std::vector<Case> cases = {
        {"grades 5, 4, 4 and a reinforced 3", {{5, 0}, {4, 0}, {4, 0}, {3, 2}}, {102, 101}},
        {"one per grade", {{5, 0}, {4, 0}, {3, 0}}, {100}},
        {"six of one grade", {{1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}, {1, 0}}, {105, 104, 103, 102, 101}},
        {"a lone lowest grade", {{2, 0}, {2, 0}, {1, 0}}, {101, 100}},
        {"only a reinforced one left beside a lone one", {{3, 0}, {3, 1}}, {100}},
        {"nothing", {}, {}},
        {"everything reinforced", {{2, 1}, {2, 1}}, {}},
    };
    for (const auto& c : cases) {
        InventionAssemblePopup::InventionList list;
        for (size_t i = 0; i < c.gradeAndReinforcement.size(); ++i) {
            auto inv = std::make_shared<Invention>();
            inv->id = 100 + static_cast<int64_t>(i);
            // at() throws for a grade missing from the map, so a new case must stay within grades
            // 1 to 5 or extend the map.
            inv->model_id = modelOfGrade.at(c.gradeAndReinforcement[i].first);
            inv->inven_reinforcement = c.gradeAndReinforcement[i].second;
            list.push_back(inv);
        }
        Ids got;
        // The order is compared too: the choice starts with the entry nearest to the end of the
        // list.
        for (const auto& i : InventionAssemblePopup::autoSelect(list)) got.push_back(i->id);
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

// Fixture for the assembly popup, opened from the inventory. A chosen invention moves from the
// candidates in inventionList to selectedInventionList, and the first one chosen sets
// selectedGrade, which locks the other grades.
class InventionAssembleTest : public InventionWorkshopTest {
  protected:
    void SetUp() override {
        InventionWorkshopTest::SetUp();
        Locale::codeDict["INVENTION_ASSEMBLE_PERCENT"] = "{0}%";
        openInventory();
        ASSERT_TRUE(press(listView(), kWorkshopFrame + "Panel/Btn_compose"));
        ASSERT_TRUE(screenShown(Type::invention_assemble));
    }
    static InventionAssemblePopup* popup() {
        return testing_support::screenAs<InventionAssemblePopup>(Type::invention_assemble);
    }
    static platform::GameObject* view() { return screenView(Type::invention_assemble); }
    static RecycleScrollList* list() {
        return testing_support::nodeOf(view(), kWorkshopFrame + "FrameScroll/LoopScroll")
            .getComponent<RecycleScrollList>();
    }
    static InventionAssembleSlot* visibleSlot(int64_t id) {
        for (auto* s : list()->getISlotList())
            if (auto* slot = dynamic_cast<InventionAssembleSlot*>(s); slot && slot->invention->id == id) return slot;
        return nullptr;
    }
    // Scrolls until the invention's slot is on screen.
    static InventionAssembleSlot* slotOf(int64_t id) {
        for (int step = 0; step <= 20 && !visibleSlot(id); ++step) {
            list()->setVerticalNormalizedPosition(step / 20.0f);
            platform::FrameLoop::runFrames(1);
        }
        return visibleSlot(id);
    }
    // Scrolls to the slot by itself. True means that the button took the click, not that the
    // invention was chosen: locked, reinforced and surplus candidates are clicked as well.
    static bool tap(int64_t id) {
        auto* slot = slotOf(id);
        return slot && slot->thisBtn->click();
    }
    // Ids in the order in which they were chosen, which is also the order of the ids in the
    // assembly request.
    static Ids chosen() {
        Ids out;
        for (const auto& i : popup()->selectedInventionList) out.push_back(i->id);
        return out;
    }
    static std::string title() { return textOf(view(), kWorkshopFrame + "Compose/Title/text"); }
    // Looks at the slots on screen; candidates scrolled out of view have no slot to ask.
    static bool anyLocked() {
        for (auto* s : list()->getISlotList())
            if (auto* slot = dynamic_cast<InventionAssembleSlot*>(s); slot && slot->isLock) return true;
        return false;
    }
    static bool contains(const InventionAssemblePopup::InventionList& l, int64_t id) {
        return std::any_of(l.begin(), l.end(), [id](const auto& i) { return i->id == id; });
    }
};

TEST_F(InventionAssembleTest, AChoiceLocksOtherGradesTheChanceFollowsTheCountAndRemovingUnlocks) {
    // 38 unworn inventions less the five of grade 6.
    EXPECT_EQ(popup()->inventionList.size(), 33u) << "no worn and no 6-star candidates";
    EXPECT_EQ(title(), "0%");
    ASSERT_TRUE(tap(15));  // grade 3
    EXPECT_EQ(chosen(), Ids{15});
    // A chosen invention leaves the candidates, so it cannot be chosen twice.
    EXPECT_FALSE(contains(popup()->inventionList, 15));
    EXPECT_EQ(title(), "0%") << "no chance row for one";
    auto* other = slotOf(13);  // grade 1
    ASSERT_TRUE(other);
    EXPECT_TRUE(other->isLock);
    EXPECT_TRUE(isShown(other->gameObject(), "Item/Icon_lock"));
    EXPECT_TRUE(other->thisBtn->click());
    EXPECT_EQ(chosen(), Ids{15}) << "a locked candidate takes no tap";
    // Another one of the same grade is accepted. Two are the first count with a chance of its own,
    // 20%, and the next free slot shows the add sign.
    ASSERT_TRUE(tap(22));
    EXPECT_EQ(title(), "20%");
    EXPECT_TRUE(isShown(view(), kWorkshopFrame + "Compose/Grid/InventionSlot2/Item/ItemImage"));
    EXPECT_TRUE(isShown(view(), kWorkshopFrame + "Compose/Grid/InventionSlot3/Item/Icon_add"));

    // The same slot is pressed twice: once the first is removed, the second moves up into slot 1.
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Compose/Grid/InventionSlot1"));
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Compose/Grid/InventionSlot1"));
    EXPECT_TRUE(chosen().empty());
    // With nothing chosen the grade is 0 again, which releases the locks.
    EXPECT_EQ(popup()->selectedGrade, 0);
    EXPECT_TRUE(contains(popup()->inventionList, 15));
    EXPECT_FALSE(anyLocked());
}

TEST_F(InventionAssembleTest, NoSixthAReinforcedOneIsRefusedAndFewerThanTwoAssembleNothing) {
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Btn_compose"));
    ASSERT_TRUE(tap(13));
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Btn_compose"));
    EXPECT_FALSE(screenShown(Type::yes_no_cost_popup)) << "one chosen";
    // Invention 13 was already chosen by hand. The automatic choice puts it back and then builds a
    // new choice of its own.
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Btn_select"));
    // Grade 1 ends the list as Coil 20, 34, 48 then Lens 27, 41 and 13 (put back last): walked from the end.
    EXPECT_EQ(chosen(), (Ids{13, 41, 27, 48, 34}));
    EXPECT_EQ(title(), "80%");
    // The click is taken, but five is the limit: the choice stays as it is and 20 remains a
    // candidate.
    ASSERT_TRUE(tap(20));
    EXPECT_EQ(chosen().size(), 5u) << "no sixth";
    EXPECT_TRUE(contains(popup()->inventionList, 20));

    // Each press removes the first of the five, and the others move up, so five presses on one
    // slot empty the choice.
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Compose/Grid/InventionSlot1"));
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Compose/Grid/InventionSlot1"));
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Compose/Grid/InventionSlot1"));
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Compose/Grid/InventionSlot1"));
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Compose/Grid/InventionSlot1"));
    ASSERT_TRUE(chosen().empty());
    // Tapped with an empty choice, so neither a lock nor the limit of five can be the reason for
    // the refusal.
    ASSERT_TRUE(tap(9007199254740993));
    EXPECT_EQ(testing_support::toastTexts(), Names{"INVENTION_ASSEMBLE_REJECT_REINFORCED"});
    EXPECT_TRUE(chosen().empty());
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("invention/InventionAssemble").empty());
}

TEST_F(InventionAssembleTest, AssemblySendsTheFiveSlotsAndShowsSuccessOrFailureWithTheCandidatesRebuilt) {
    ASSERT_TRUE(tap(13));
    ASSERT_TRUE(tap(20));
    // Kept for the comparison below, because the choice is emptied once the reply has come.
    const Ids sentIds = chosen();
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Btn_compose"));
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/Text"), "INVENTION_ASSEMBLE_POPUP");
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "20");
    // The record that the prepared reply hands out as the result. With model 1 it has grade 2, so
    // it must turn up among the candidates afterwards.
    const json made = {{"id", 900}, {"player_id", 1001}, {"model_id", 1}, {"guardian", ""}, {"option1", 0},
                       {"option2", 0}, {"option3", 0}, {"option_change_count", 5}, {"earn_at", 1},
                       {"changed_option1", 0}, {"changed_option2", 0}, {"changed_option3", 0},
                       {"inven_reinforcement", 0}, {"bookmark", 0}};
    // A fixed reply replaces the server's own outcome, so success does not depend on chance. It
    // also brings the new stock of 4980, which is 5000 less the price of 20.
    server.setReply("invention/InventionAssemble",
                    {{"invention_assemble_response",
                      {{"is_success", true},
                       {"reward", {{"reward_type", "invention"}, {"count", 1}, {"piece_id", 0}}},
                       {"reward_result", {{"invention_list", json::array({made})}}},
                       {"player_invention", {{"material", 4980}, {"shard", 300}, {"inventory_expand", 1}, {"invention_fragment", "1.25E3"}}}}}});
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    const auto fields = sent("invention/InventionAssemble").back();
    // The request has five id fields whatever the count; the unused ones are sent as -1.
    EXPECT_EQ(fields, (server::Fields{{"invention_id1", std::to_string(sentIds[0])},
                                      {"invention_id2", std::to_string(sentIds[1])},
                                      {"invention_id3", "-1"},
                                      {"invention_id4", "-1"},
                                      {"invention_id5", "-1"}}));
    ASSERT_TRUE(screenShown(Type::success_result));
    EXPECT_EQ(textOf(screenView(Type::success_result), "PopUP/Title/Text"), "INVENTION_ASSEMBLE_SUCCESS");
    EXPECT_EQ(textOf(screenView(Type::success_result), "PopUP/Invention/text_name"), "INVENTION_1");
    EXPECT_TRUE(chosen().empty());
    // The reply names just the new invention, so the client itself has to take the two it used out
    // of its list.
    EXPECT_FALSE(contains(popup()->inventionList, 13));
    EXPECT_TRUE(contains(popup()->inventionList, 900)) << "the inventory handed in its new list";
    EXPECT_EQ(textOf(view(), kWorkshopFrame + "ResourceBar_Grid/MicroChip/Text"), "4,980");
    ASSERT_TRUE(press(screenView(Type::success_result), "PopUP/Btn_ok"));

    // The real server's outcome for two more, answered as failure here.
    server.setReply("invention/InventionAssemble",
                    {{"invention_assemble_response",
                      {{"is_success", false},
                       {"reward", {{"reward_type", "material"}, {"count", 10}, {"piece_id", 0}}},
                       {"reward_result", json::object()}}}});
    // 27 and 34 are of one grade, so the second is not locked by the first.
    ASSERT_TRUE(tap(27));
    ASSERT_TRUE(tap(34));
    ASSERT_TRUE(press(view(), kWorkshopFrame + "Btn_compose"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(settle());
    // A failed assembly opens a popup of its own, with the material from the reply as consolation.
    ASSERT_TRUE(screenShown(Type::invention_assemble_failed));
    auto* failed = screenView(Type::invention_assemble_failed);
    EXPECT_EQ(textOf(failed, "failed/Frame/Grid/Text"), "10");
    UIManager::onPressBackButon();
    EXPECT_TRUE(screenShown(Type::invention_assemble_failed)) << "the back key does nothing";
    ASSERT_TRUE(press(failed, "failed/Btn_ok"));
    EXPECT_FALSE(screenShown(Type::invention_assemble_failed));
    // The inventions are used up on a failure too, although the reply does not mention them.
    EXPECT_FALSE(contains(popup()->inventionList, 27));
    EXPECT_TRUE(chosen().empty());
}

TEST_F(InventionAssembleTest, AReinforcementInTheLongPressDetailEmptiesTheChoiceAndUnlocksAll) {
    ASSERT_TRUE(tap(15));
    ASSERT_TRUE(tap(22));
    // A third candidate, not chosen, is held long enough to open its detail.
    auto* slot = slotOf(29);
    ASSERT_TRUE(slot);
    ASSERT_TRUE(slot->thisBtn->pointerDown());
    frames(0.8);
    ASSERT_TRUE(screenShown(Type::invention_detail));
    EXPECT_EQ(detail()->inventionId, 29);
    // The finger is lifted over the slot after the detail has opened.
    slot->thisBtn->pointerUp();
    ASSERT_TRUE(press(detailView(), kWorkshopBtns + "btn_reinforce"));
    ASSERT_TRUE(settle());
    // The reinforcement empties the whole choice, even though the reinforced invention was not
    // part of it.
    EXPECT_TRUE(chosen().empty());
    EXPECT_EQ(popup()->selectedGrade, 0);
    EXPECT_FALSE(anyLocked());
    // The count also includes 29 itself: a reinforced invention stays in the list and is refused
    // only when tapped.
    EXPECT_EQ(popup()->inventionList.size(), 33u) << "the chosen ones are candidates again";
    EXPECT_EQ(title(), "0%");
}

}  // namespace
}  // namespace game
