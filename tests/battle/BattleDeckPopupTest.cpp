// The battle deck popup on its real layout: the title by deck type, tabs and decks as the content
// sets them, add and remove, the full party's swap through the picker, the long press to the deck
// detail, and the filter of the waiting list.
#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

#include "arena/ArenaDataSet.h"
#include "battle/ui/BattleDeckPopup.h"
#include "battle/ui/DragCheck.h"
#include "dungeons/DungeonDataSet.h"
#include "guardians/screens/GuardianDeckDetailUI.h"
#include "guardians/ui/GuardianListUI.h"
#include "platform/Engine.h"
#include "battle/BattleScreensFixture.h"
#include "support/ScreenTest.h"

using namespace game;
using namespace game::testing_screens;
using DT = BattleDeckPopup::DeckType;
using Names = std::vector<std::string>;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::pointerDownOn;
using testing_support::pointerUpOn;
using testing_support::press;
using testing_support::textOf;

namespace {

// The dungeon party reads its members by type from the held guardians.
void dungeonParty(const BattleDeckPopup::GuardianList& list) {
    // The list is static and outlives one opening, so it is emptied before filling. Otherwise the
    // members of an earlier party would still count as held ones in the picker.
    DungeonDataSet::partyGuardianTypeList.clear();
    for (const auto& g : list) DungeonDataSet::partyGuardianTypeList.push_back(g->guardian_type);
}

// The popup reports through callbacks, and the fixture records each call: tabs holds the tab
// flags, decks the deck numbers, deploys the (joining, leaving) pairs. The vectors run on through
// a whole test, so a second opening appends to what the first one recorded.
struct BattleDeckPopupTest : ScreenCanvasTest {
    std::vector<bool> tabs;
    std::vector<int> decks;
    std::vector<std::pair<std::string, std::string>> deploys;
    BattleDeckPopup* popup = nullptr;
    BattleDeckPopup::GuardianList party, standby;

    void SetUp() override {
        ScreenCanvasTest::SetUp();
        UIManager::initAllUI(nullptr);  // the toasts
        // The {0} placeholders are filled by the code under test. The dungeon title, for example,
        // puts "Weekday dungeon" into "{0}: party" and gives "Weekday dungeon: party".
        texts({{"ALLY_PARTY_TITLE", "{0}: party"},
               {"ALLY_PARTY_DESCRIPTION", "Choose the allies of {0}"},
               {"ENTRY_DAY_OF_WEEK_DUNGEON", "Weekday dungeon"},
               {"PYRAMID", "Pyramid"},
               {"PVP_TITLE", "Arena"},
               {"DIALOG_PARTY_NEED_OVER_ONE_ALLY", "Keep one ally"},
               {"PARTY_SUCCESS_EXCEPT", "{0} left the party"},
               {"PARTY_SUCCESS_PARTICIPATE", "{0} joined the party"},
               {"SELECT_CHANGE_ALLY", "Who leaves?"}});
        // Two members leave the party below its maximum of five and above the single member that
        // may not leave, so adding and removing both work without the picker. The names differ
        // between the lists, so a row's type tells which list is shown.
        party = guardians({"p1", "p2"});
        standby = guardians({"w1", "w2", "w3"});
        // A fixed step of 0.1 s turns frame counts into times: runFrames(5) is 0.5 s of holding a
        // button.
        platform::FrameLoop::setFixedStep(0.1);
    }

    // Opens the popup as the content would. Either flag set to false leaves its std::function
    // empty, which is how a test stands for content that passes no such callback. Calling it again
    // within a test makes a new opening, and popup is fetched anew each time.
    void open(DT type, bool withDeploy = true, bool withDeck = true) {
        BattleDeckPopup::DeckCb deckCb;
        if (withDeck) deckCb = [this](int d) { decks.push_back(d); };
        BattleDeckPopup::DeployCb deployCb;
        if (withDeploy) deployCb = [this](const std::string& j, const std::string& l) { deploys.emplace_back(j, l); };
        UIManager::load(UI::Type::battle_deck,
                        BattleDeckPopup::makeParam(type, [this](bool p) { tabs.push_back(p); }, deckCb, deployCb));
        popup = testing_support::screenAs<BattleDeckPopup>(UI::Type::battle_deck);
        ASSERT_NE(popup, nullptr);
    }
    platform::GameObject* root() const { return popup->gameObject(); }
    // Gives the slots in the order of the list, read afresh on each call. Tests look their rows up
    // again after setInfo instead of keeping pointers from an earlier fill.
    std::vector<BattleDeckSlot*> rows() const {
        std::vector<BattleDeckSlot*> out;
        for (auto* s : popup->scroll->getISlotList()) out.push_back(dynamic_cast<BattleDeckSlot*>(s));
        return out;
    }
    // Keeps the order of the rows, so comparing with a Names value checks the sequence as well as
    // the members.
    Names rowTypes() const {
        Names out;
        for (auto* r : rows()) out.push_back(r->guardianInfo->guardian_type);
        return out;
    }
    // Returns null when the type is not in the list shown, so the matching tab has to be set
    // through setInfo before a row is asked for.
    BattleDeckSlot* row(const std::string& type) const {
        for (auto* r : rows())
            if (r->guardianInfo->guardian_type == type) return r;
        return nullptr;
    }
    // Presses the slot's own button area, the same control for adding and removing. What the tap
    // means depends on the tab that setInfo last chose.
    static bool tap(BattleDeckSlot* r) { return press(r->gameObject(), "ButtonArea"); }
    static Names toasts() { return testing_support::toastLines(); }
};

}  // namespace

// The order of the cases matters: dispatch expects the arena's texts and hidden deck buttons, so
// it has to run directly after pvp.
TEST_F(BattleDeckPopupTest, TitleAndDeckButtonsFollowTheDeckType) {
    struct Case {
        DT type;
        std::string title, desc;
        bool decks;
    };
    const std::vector<Case> cases = {
        {DT::dungeon, "Weekday dungeon: party", "Choose the allies of Weekday dungeon", true},
        {DT::pyramid, "Pyramid: party", "Choose the allies of Pyramid", true},
        {DT::pvp, "Arena: party", "Choose the allies of Arena", false},
        // The subclasses' types leave everything as the last opening set it.
        {DT::dispatch, "Arena: party", "Choose the allies of Arena", false},
    };
    for (const auto& c : cases) {
        // Names the deck type in a failure message, since all cases share the same expectation
        // lines.
        SCOPED_TRACE(static_cast<int>(c.type));
        open(c.type);
        EXPECT_EQ(textOf(root(), "PopUp/Title/Text"), c.title);
        EXPECT_EQ(textOf(root(), "PopUp/Text_Desc"), c.desc);
        EXPECT_EQ(isShown(root(), "PopUp/DeckBtns"), c.decks);
    }
}

TEST_F(BattleDeckPopupTest, TheFirstSetInfoReportsTheCurrentDeckOnceAndMinusOneLeavesTheDecks) {
    open(DT::dungeon);
    // The fourth argument is the current deck. Both deck toggles start off, so switching the
    // second one on is a change and the callback gets 2.
    popup->setInfo(party, standby, true, 2, false);
    EXPECT_EQ(decks, (std::vector<int>{2}));
    EXPECT_TRUE(popup->secondDeckToggle->isOn());
    EXPECT_FALSE(popup->firstDeckToggle->isOn());
    // The same deck again changes no toggle, so nothing is reported. This lets the content refresh
    // the lists as often as it likes without causing another deck change.
    popup->setInfo(party, standby, true, 2, false);
    EXPECT_EQ(decks, (std::vector<int>{2}));
    // With -1 the toggles are left alone: deck 2 stays on and the callback stays silent.
    popup->setInfo(party, standby, true, -1, false);
    EXPECT_EQ(decks, (std::vector<int>{2}));
    EXPECT_TRUE(popup->secondDeckToggle->isOn());
    // The player picks deck 1; the group never switches off.
    EXPECT_TRUE(clickToggle(root(), "PopUp/DeckBtns/Toggle_Deck1"));
    EXPECT_EQ(decks, (std::vector<int>{2, 1}));
    // A click on the toggle that is already on neither switches it off nor reports deck 1 a second
    // time.
    clickToggle(root(), "PopUp/DeckBtns/Toggle_Deck1");
    EXPECT_TRUE(popup->firstDeckToggle->isOn());
    EXPECT_EQ(decks, (std::vector<int>{2, 1}));
    // A new opening starts with both decks off, so it reports its deck again.
    open(DT::dungeon);
    popup->setInfo(party, standby, true, 1, false);
    EXPECT_EQ(decks, (std::vector<int>{2, 1, 1}));
    // The arena passes no deck callback and -1.
    open(DT::pvp, true, false);
    // With an empty deck callback and -1 the call must pass without touching the decks, so the
    // record stays as the dungeon openings left it.
    popup->setInfo(party, standby, true, -1, false);
    EXPECT_EQ(decks, (std::vector<int>{2, 1, 1}));
}

TEST_F(BattleDeckPopupTest, TabsShowTheListsAndTheirCountsAndReportTheTab) {
    open(DT::dungeon);
    popup->setInfo(party, standby, true, 1, false);
    // The third argument true selects the party list, false the waiting list.
    EXPECT_EQ(rowTypes(), (Names{"p1", "p2"}));
    // The same slot type serves both lists. Party rows offer only the remove button, and a waiting
    // row such as w1 below shows the add button.
    EXPECT_TRUE(row("p1")->partyRemoveBtn->gameObject()->activeSelf());
    EXPECT_FALSE(row("p1")->partyAddBtn->gameObject()->activeSelf());
    EXPECT_EQ(textOf(row("p1")->gameObject(), "Portrait/text_power"), "+4");
    // Both tabs carry their count whichever list is showing: here 2 of 5 for the party and 3 for
    // the waiting list, while the party tab is the open one.
    EXPECT_EQ(popup->partyTab->memberCount, 2);
    EXPECT_EQ(popup->partyTab->maxCount, 5);
    EXPECT_EQ(popup->standbyTab->memberCount, 3);
    EXPECT_TRUE(clickToggle(root(), "PopUp/Tabs/Toggle_Standby"));
    // The click reports false for the waiting list. The test then plays the content's part and
    // answers with a setInfo for that tab, after which the rows are checked.
    EXPECT_EQ(tabs, (std::vector<bool>{false}));
    popup->setInfo(party, standby, false, 1, false);
    EXPECT_EQ(rowTypes(), (Names{"w1", "w2", "w3"}));
    EXPECT_TRUE(row("w1")->partyAddBtn->gameObject()->activeSelf());
}

TEST_F(BattleDeckPopupTest, TheLastMemberCannotBeRemoved) {
    open(DT::dungeon);
    // A party of one is the edge case: the tap gives the toast and the deploy callback is never
    // reached, although one was passed.
    popup->setInfo(guardians({"p1"}), standby, true, 1, false);
    ASSERT_TRUE(tap(row("p1")));
    EXPECT_TRUE(deploys.empty());
    EXPECT_EQ(toasts(), (Names{"Keep one ally"}));
}

TEST_F(BattleDeckPopupTest, RemoveAndAddDeployWithOneSideEmpty) {
    open(DT::dungeon);
    popup->setInfo(party, standby, true, 1, false);
    // With two members, p2 may leave. The pair is (joining, leaving), so removing gives {"", "p2"}
    // and adding w3 gives {"w3", ""}.
    ASSERT_TRUE(tap(row("p2")));
    popup->setInfo(party, standby, false, 1, true);
    ASSERT_TRUE(tap(row("w3")));
    EXPECT_EQ(deploys, (std::vector<std::pair<std::string, std::string>>{{"", "p2"}, {"w3", ""}}));
    // Both pending names have to be empty again after a deploy, or the next tap would carry a
    // guardian left over from the last one.
    EXPECT_TRUE(popup->joinGuardianType.empty());
    EXPECT_TRUE(popup->exitGuardianType.empty());
    EXPECT_EQ(toasts().size(), 2u);
}

TEST_F(BattleDeckPopupTest, WithoutADeployCallbackATapOnlyClicks) {
    // Neither removing nor adding may announce a success when there is nobody to carry it out, so
    // no toast appears. The party has free places, so the picker stays closed too.
    open(DT::dungeon, false);
    popup->setInfo(party, standby, true, 1, false);
    ASSERT_TRUE(tap(row("p2")));
    popup->setInfo(party, standby, false, 1, false);
    ASSERT_TRUE(tap(row("w1")));
    EXPECT_TRUE(toasts().empty());
    EXPECT_FALSE(shown(UI::Type::guardian_list));
}

TEST_F(BattleDeckPopupTest, AFullPartySwapsThroughThePickerOfItsDeckType) {
    struct Case {
        DT type;
        GuardianListUI::GuardianListType list;
        std::function<void(const BattleDeckPopup::GuardianList&)> fill;
    };
    // Each deck type has its own picker list type and its own data set naming the party. The
    // matching data set must be filled before the tap, because the picker finds its members there.
    const std::vector<Case> cases = {
        {DT::dungeon, GuardianListUI::GuardianListType::dungeon_party, dungeonParty},
        {DT::pvp, GuardianListUI::GuardianListType::pvp_party,
         [](const BattleDeckPopup::GuardianList& l) {
             ArenaDataSet::partyGuardianTypeList.clear();
             for (const auto& g : l) ArenaDataSet::partyGuardianTypeList.push_back(g->guardian_type);
         }},
    };
    // Five members equal the maximum shown on the party tab, so a sixth can join only in exchange
    // for another.
    const auto full = guardians({"p1", "p2", "p3", "p4", "p5"});
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The record belongs to the fixture and not to the case, so without clearing it the pvp
        // case would also see the dungeon's swap.
        deploys.clear();
        c.fill(full);
        open(c.type);
        popup->setInfo(full, standby, false, 1, false);
        ASSERT_TRUE(tap(row("w2")));
        // The tap on w2 alone deploys nothing: the joining guardian waits until the picker names
        // the one who leaves.
        EXPECT_TRUE(deploys.empty());
        ASSERT_TRUE(shown(UI::Type::guardian_list));
        auto* picker = testing_support::screenAs<GuardianListUI>(UI::Type::guardian_list);
        EXPECT_EQ(picker->listType, c.list);
        EXPECT_EQ(textOf(view(UI::Type::guardian_list), "PopUp/frame/text_content"), "Who leaves?");
        ISlotUI* pick = nullptr;
        // Searches by type, so the test does not depend on how the picker sorts its rows.
        for (auto* s : picker->scrollRect->getISlotList())
            if (dynamic_cast<GuardianListSlot*>(s)->guardianInfo->guardian_type == "p4") pick = s;
        ASSERT_NE(pick, nullptr);
        ASSERT_TRUE(press(dynamic_cast<UI*>(pick)->gameObject(), "ButtonArea"));
        // One call carries both sides of the swap: w2 joins and p4 leaves. The picker then closes
        // and the deck popup beneath it stays open.
        EXPECT_EQ(deploys, (std::vector<std::pair<std::string, std::string>>{{"w2", "p4"}}));
        EXPECT_FALSE(shown(UI::Type::guardian_list));
        EXPECT_TRUE(shown(UI::Type::battle_deck));
    }
}

// A full party takes another path than a party with room: the picker opens even without a deploy
// callback, and the missing callback only shows once a member is chosen. The choice must still
// close the picker.
TEST_F(BattleDeckPopupTest, WithoutADeployCallbackTheSwapStillOpensThePickerButDeploysNothing) {
    const auto full = guardians({"p1", "p2", "p3", "p4", "p5"});
    dungeonParty(full);
    open(DT::dungeon, false);
    popup->setInfo(full, standby, false, 1, false);
    ASSERT_TRUE(tap(row("w1")));
    ASSERT_TRUE(shown(UI::Type::guardian_list));
    auto* picker = testing_support::screenAs<GuardianListUI>(UI::Type::guardian_list);
    auto* first = dynamic_cast<UI*>(picker->scrollRect->getISlotList().front());
    ASSERT_TRUE(press(first->gameObject(), "ButtonArea"));
    EXPECT_TRUE(deploys.empty());
    EXPECT_FALSE(shown(UI::Type::guardian_list));
}

TEST_F(BattleDeckPopupTest, ALongPressOpensTheDetailAndSwallowsItsTap) {
    open(DT::dungeon);
    popup->setInfo(party, standby, false, 1, false);
    auto* w1 = row("w1");
    ASSERT_TRUE(pointerDownOn(w1->gameObject(), "ButtonArea"));
    platform::FrameLoop::runFrames(5);  // 0.5 s: not yet
    EXPECT_FALSE(shown(UI::Type::guardian_deck_detail));
    // Three more frames make 0.8 s of holding, so the long press takes effect somewhere after 0.5
    // s and by 0.8 s.
    platform::FrameLoop::runFrames(3);
    ASSERT_TRUE(shown(UI::Type::guardian_deck_detail));
    auto* detail = testing_support::screenAs<GuardianDeckDetailUI>(UI::Type::guardian_deck_detail);
    EXPECT_EQ(detail->guardianInfo->guardian_type, "w1");
    // The detail learns which list the row came from; w1 was pressed in the waiting list.
    EXPECT_FALSE(detail->isInParty);
    ASSERT_TRUE(pointerUpOn(w1->gameObject(), "ButtonArea"));
    // Lifting the finger after a long press also yields a click. That click must not deploy w1,
    // since the player only wanted to look at it.
    ASSERT_TRUE(tap(w1));
    EXPECT_TRUE(deploys.empty());
    // The detail is closed here so that the later check can tell whether the short press opened it
    // again.
    UIManager::unload(UI::Type::guardian_deck_detail, false);

    // A short press is a plain tap.
    ASSERT_TRUE(pointerDownOn(w1->gameObject(), "ButtonArea"));
    // 0.3 s is below the limit. The ten frames after the release add a full second, so a timer
    // that kept running after the release would open the detail.
    platform::FrameLoop::runFrames(3);
    ASSERT_TRUE(pointerUpOn(w1->gameObject(), "ButtonArea"));
    platform::FrameLoop::runFrames(10);
    EXPECT_FALSE(shown(UI::Type::guardian_deck_detail));
    // Only the one tap after a long press is swallowed; this one deploys as usual.
    ASSERT_TRUE(tap(w1));
    EXPECT_EQ(deploys, (std::vector<std::pair<std::string, std::string>>{{"w1", ""}}));
}

TEST_F(BattleDeckPopupTest, TheFilterAppliesToTheWaitingListOnly) {
    auto ranked = screenGuardian("w9");
    ranked->rank = 5;
    standby.push_back(ranked);
    open(DT::dungeon);
    popup->setInfo(party, standby, false, 1, false);
    EXPECT_EQ(rowTypes().size(), 4u);
    // Sets the filter's result directly and applies it, without the filter window. Of the four
    // waiting guardians only w9 has rank 5.
    popup->rankList = std::vector<int>{5};
    popup->completeGuardianFilter();
    EXPECT_EQ(rowTypes(), (Names{"w9"}));
    // The rank filter is still set here, yet both party members stay visible although neither has
    // rank 5.
    popup->setInfo(party, standby, true, 1, false);
    EXPECT_EQ(rowTypes(), (Names{"p1", "p2"}));
    // A new opening shows everything again.
    open(DT::dungeon);
    popup->setInfo(party, standby, false, 1, false);
    EXPECT_EQ(rowTypes().size(), 4u);
}

TEST_F(BattleDeckPopupTest, BackKeyAndCloseButtonCloseOnlyThePopup) {
    open(DT::dungeon);
    // The popup must close both by the back key and by its own button, so it is opened afresh for
    // each way.
    UIManager::onPressBackButon();
    EXPECT_FALSE(shown(UI::Type::battle_deck));
    open(DT::dungeon);
    ASSERT_TRUE(press(root(), "PopUp/Btn_Close"));
    EXPECT_FALSE(shown(UI::Type::battle_deck));
}

TEST(DragCheckTest, SetFromTheStartOfADragToItsEndAndUnhookedWithItsObject) {
    auto obj = platform::GameObject::create("scroll");
    auto* scroll = obj->addComponent<platform::ui::ScrollRect>();
    auto* check = obj->addComponent<DragCheck>();
    check->bind();
    check->bind();  // once only
    EXPECT_FALSE(check->isDrag);
    scroll->onBeginDrag.invoke();
    EXPECT_TRUE(check->isDrag);
    scroll->onEndDrag.invoke();
    EXPECT_FALSE(check->isDrag);
    // The scroll event is raised once more after the object is destroyed. The flag must stay
    // false, which shows that the listener went with the object.
    obj->destroy();
    scroll->onBeginDrag.invoke();
    EXPECT_FALSE(check->isDrag);
}

TEST_F(BattleDeckPopupTest, TheFilterButtonOpensTheFilterOnThisPopupAndItsConfirmFiltersTheWaitingList) {
    auto ranked = screenGuardian("w9");
    // The toggle clicked below has to select rank 7, because w9 is the only waiting guardian that
    // remains.
    ranked->rank = 7;
    standby.push_back(ranked);
    open(DT::dungeon);
    popup->setInfo(party, standby, false, 1, false);
    ASSERT_TRUE(press(root(), "PopUp/Btn_Filter"));
    ASSERT_TRUE(shown(UI::Type::guardian_filter));
    auto* filter = view(UI::Type::guardian_filter);
    ASSERT_TRUE(clickToggle(filter, "Frame/Selection/Frame_Promote/GridGroup/Btn_President"));
    ASSERT_TRUE(press(filter, "Frame/Btn/Btn_Ok"));
    EXPECT_FALSE(shown(UI::Type::guardian_filter));
    // No setInfo follows the confirm: the popup refilters the waiting list it already holds.
    EXPECT_EQ(rowTypes(), (Names{"w9"}));
}
