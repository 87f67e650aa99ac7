// The guardian screen and its rows on their real layouts against the local server: the opening, tabs
// and party toggles, the party choice and its failure, join and swap, level-up and awakening on the
// device, the multi-level countdown, the lists' content and the tutorial hook.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/time/TickGenerator.h"
#include "core/util/ZUtil.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianListUI.h"
#include "guardians/screens/GuardianDetailUI.h"
#include "guardians/ui/GuardianUI.h"
#include "hub/MainUI.h"
#include "hub/direction/TutorialUI.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Toggle.h"
#include "player/GuideQuestModel.h"
#include "player/PlayerDataSet.h"
#include "player/StoryDataSet.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;
using Key = Updater::CallbackKey;

// A file that is missing or does not parse gives a discarded json value instead of an exception,
// because the last argument turns exceptions off. A bad path therefore shows up at the first use
// of the value, not here.
json readJson(const std::string& path) {
    std::ifstream in(path);
    return json::parse(in, nullptr, false);
}

// Loads the guardian tables and the login's player and guardians from the server's data files.
void loadSample(const char* login, const char* tables) {
    // A failed ASSERT leaves this function alone, not its caller. The lookups below go through
    // const json, where operator[] cannot insert a missing key, so the login file must hold
    // login_data, game_data, player and guardian_data.
    const json set = readJson(std::string(GAME_SERVER_DATA_DIR) + "/model/tables/" + tables);
    ASSERT_TRUE(GuardianDataSet::initModel(set));
    const json doc = readJson(std::string(GAME_SERVER_DATA_DIR) + "/auth/" + login);
    const json& game = doc["login_data"]["game_data"];
    PlayerDataSet::setPlayer(game["player"]);
    GuardianDataSet::setGuardianData(game["guardian_data"], false);
}

// Each test starts from the same state: a fixed clock, the screens opened, the sample login in
// party 1, every guardian at level 10 and no gold. The helpers read the live screen afresh on
// every call, so they stay right after a rebuild or a change of tab.
class GuardianUITest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // With the clock fixed, time in a test moves by Clock::advance, so the countdown test can
        // place its moments exactly.
        platform::Clock::setFixed(1'800'000'000);
        // The wrapper is needed because a fatal failure inside openScreens() would otherwise
        // return from that function alone and SetUp would run on.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        TickGenerator::init(tickHost);
        loadSample("Login.json", "guardian.json");
        // Party 1 of the sample: Mars, Fatality, Sasquatch; every level set here, not from the store.
        for (const auto& g : GuardianDataSet::getGuardianList()) g->set_level(10);
        // Tests that level up set their own gold afterwards. Gold is put in place before open() so
        // that the rows are first drawn with the right buttons.
        gold(BigDouble(0.0));
        // Writes each level-up event as one string, such as "Mars offer twenty" when both flags
        // are set or plain "Mars" when neither is. any_cast throws on another type, so the sender
        // must pass a std::string and two bools in this order.
        Updater::addCallback(Key::guardian_levelup, this, "seen", [this](const ObjectArray* a) {
            levelups.push_back(std::any_cast<std::string>((*a)[0]) +
                               (std::any_cast<bool>((*a)[1]) ? " offer" : "") +
                               (std::any_cast<bool>((*a)[2]) ? " twenty" : ""));
        });
    }
    // The callback captures this fixture, which is gone after the test, while the Updater's
    // registrations are static. The key, owner and name must match those given in SetUp.
    void TearDown() override { Updater::removeCallback(Key::guardian_levelup, this, "seen"); }

    static GuardianUI* screen() { return testing_support::screenAs<GuardianUI>(Type::guardian); }
    static platform::GameObject* view() { return testing_support::screenView(Type::guardian); }
    static void gold(const BigDouble& g) { PlayerDataSet::player->set_gold(g); }
    static std::shared_ptr<Guardian> g(const std::string& t) { return GuardianDataSet::getGuardian(t); }
    // A current guide quest on the party size.
    static void deployQuest() {
        auto q = std::make_shared<GuideQuestModel>();
        q->id = 77;
        q->condition = GuideQuestType::stage_deploy;
        q->value = 10;
        StoryDataSet::curGuideQuest = q;
        StoryDataSet::updateGuideQuestCount(GuideQuestType::stage_deploy, "", false, 0);
    }

    // A failed ASSERT in here is recorded and returns from open(), but the calling test continues
    // with its next line.
    void open() {
        UIManager::load(Type::guardian);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::screenShown(Type::guardian));
    }
    // The shown rows' guardian types, "+" for the expansion row.
    static Names rows() {
        // Reads the slots on display, not the whole data list. On a long list this can be fewer
        // than scrollRect->totalCount(), which is why the large sample checks the two separately.
        Names out;
        for (auto* s : screen()->shownSlots())
            out.push_back(s->guardianInfo ? s->guardianInfo->guardian_type : "+");
        return out;
    }
    // Finds a row among the slots on display and gives nullptr when the guardian is on the other
    // tab or scrolled away. Tests that dereference the result rely on the guardian being in view.
    static GuardianSlot* row(const std::string& type) {
        for (auto* s : screen()->shownSlots())
            if (s->guardianInfo && s->guardianInfo->guardian_type == type) return s;
        return nullptr;
    }
    // False covers both a row that is not on display and a press that did not go through, so one
    // ASSERT_TRUE catches either.
    static bool pressIn(const std::string& type, const char* path) {
        auto* s = row(type);
        return s && press(s->gameObject(), path);
    }
    // Counts what has reached the server so far. A test that expects a request, or expects none
    // after a tap, settles first.
    size_t sent(const std::string& action) const { return server.receivedFor(action).size(); }
    size_t guardianRequests() const {
        size_t n = 0;
        // rfind with position 0 is a prefix test, and its bool adds 0 or 1. "guardian/ChangeParty"
        // counts, "souldust/SouldustPage" does not.
        for (const auto& r : server.received()) n += r.action.rfind("guardian/", 0) == 0;
        return n;
    }
    // A path without a toggle reads as off, so an EXPECT_FALSE on this helper would also pass for
    // a wrong path.
    static bool toggleOn(const char* path) {
        auto* t = platform::ui::requireElement<platform::ui::Toggle>(view(), path);
        return t && t->isOn();
    }

    // Steps the frame loop for that much frame time.
    static void pass(double seconds) {
        // The condition is never met, so the loop runs for its full time. Tests that wait on the
        // clock also call Clock::advance.
        testing_support::runUntil([] { return false; }, seconds);
    }

    platform::RoutineHost tickHost;
    // Filled by the callback from SetUp. A test clears it right before the level-up it wants to
    // look at.
    Names levelups;
};

// ---- opening, tabs, toggles

TEST_F(GuardianUITest, OpeningShowsThePartyTabOfTheCurrentPartyOnceWithoutRequests) {
    open();
    // The count is checked because a list built twice would show the same rows and pass every
    // check below.
    EXPECT_EQ(screen()->listBuilds, 1);
    EXPECT_EQ(rows(), (Names{"Mars", "Fatality", "Sasquatch", "+"}));
    EXPECT_TRUE(toggleOn("Tab/Tab_Menu/Party"));
    EXPECT_TRUE(toggleOn("Tab/Menu/PartySlot/1"));
    EXPECT_EQ(textOf(view(), "Tab/Tab_Menu/Party/Label"), "PARTY_TITLE(3/5)");
    EXPECT_EQ(textOf(view(), "Tab/Tab_Menu/StandBy/Label"), "WAITING_TITLE(12)");

    // The waiting tab with a search text, then away and back: the party tab, unfiltered, one build.
    ASSERT_TRUE(clickToggle(view(), "Tab/Tab_Menu/StandBy"));
    // Menu 2 is the waiting tab and menu 1 the party tab.
    EXPECT_EQ(screen()->curMenu, 2);
    // Writing the text alone changes nothing on display; completeGuardianFilter() applies it. The
    // lower-case "nova" finds "Nova", so the search ignores case.
    screen()->selectedSearchStr = "nova";
    screen()->completeGuardianFilter();
    EXPECT_EQ(rows(), (Names{"Nova"}));
    UIManager::unload(Type::guardian);
    ASSERT_TRUE(settle());
    // The screen object outlives its unloading and can still be read. The count is taken here so
    // that the builds made by the tab change and the filter stay out of the comparison after
    // reopening.
    const int builds = screen()->listBuilds;
    open();
    EXPECT_EQ(screen()->listBuilds, builds + 1);
    EXPECT_EQ(screen()->curMenu, 1);
    EXPECT_TRUE(screen()->selectedSearchStr.empty());
    EXPECT_EQ(rows(), (Names{"Mars", "Fatality", "Sasquatch", "+"}));
    EXPECT_EQ(guardianRequests(), 0u);
}

// Guards against needless work: tapping what is already selected must neither rebuild the list nor
// send a request.
TEST_F(GuardianUITest, TheCurrentPartyAndTheShownTabDoNothing) {
    open();
    const int builds = screen()->listBuilds;
    // Passes whether the click is refused or is taken and leaves the toggle on. It fails in one
    // case: the click was taken and switched the current party off.
    EXPECT_FALSE(clickToggle(view(), "Tab/Menu/PartySlot/1") && !toggleOn("Tab/Menu/PartySlot/1"));
    // The result is left unchecked, since a toggle that is already on may refuse the click. What
    // counts is the unchanged build count below.
    clickToggle(view(), "Tab/Tab_Menu/Party");
    ASSERT_TRUE(settle());
    EXPECT_EQ(screen()->listBuilds, builds);
    EXPECT_EQ(guardianRequests(), 0u);
}

TEST_F(GuardianUITest, TheExpansionRowEndsThePartyTabOnly) {
    open();
    // back() on an empty vector is undefined, so an empty list must stop the test here.
    ASSERT_FALSE(rows().empty());
    EXPECT_EQ(rows().back(), "+");
    // The expansion row is an ordinary GuardianSlot without guardianInfo. It shows its own button
    // in place of the guardian content, so code that walks the slots of the party tab must check
    // guardianInfo for null.
    auto* expand = screen()->shownSlots().back();
    EXPECT_TRUE(isShown(expand->gameObject(), "ExpandBtn"));
    EXPECT_FALSE(isShown(expand->gameObject(), "Guardians"));
    ASSERT_TRUE(clickToggle(view(), "Tab/Tab_Menu/StandBy"));
    for (const auto& r : rows()) EXPECT_NE(r, "+");
    EXPECT_EQ(guardianRequests(), 0u);
}

// Stand-in for the headquarters screen: it keeps the page of each opening.
struct RecordingHq : public UI {
    // Static because the UI registry creates the screen and the test holds no pointer to it. The
    // list survives from one opening to the next and has to be cleared by hand.
    static inline std::vector<int> pages;
    // An opening without a "tab" parameter is kept as 0, which cannot be mistaken for the pages 1
    // and 2 the test expects.
    void build(const UIParam& p) override { pages.push_back(paramOr(p, "tab", 0)); }
};

TEST_F(GuardianUITest, TheExpansionRowOpensTheLabThroughTheMainScreen) {
    UIRegistry::substitute<RecordingHq>("HqUI");
    UIManager::addPrefab(Type::hq, platform::ui::Layout::fromJson(R"({"name": "hq"})"));
    RecordingHq::pages.clear();
    UIManager::load(Type::main);
    ASSERT_TRUE(settle());
    auto* main = testing_support::screenAs<MainUI>(Type::main);
    auto* mainView = testing_support::screenView(Type::main);
    ASSERT_TRUE(main && mainView);
    // Through the tab bar to the guardian screen.
    ASSERT_TRUE(clickToggle(mainView, "Category/tab_hq"));
    // Arriving by the tab bar makes the guardian tab the main screen's current one, so the test
    // can see both toggles change when the row leads away.
    ASSERT_TRUE(clickToggle(mainView, "Category/tab_guardians"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::screenShown(Type::guardian));
    ASSERT_EQ(rows().back(), "+");
    // The click on the headquarters tab on the way here has already recorded a page. It is dropped
    // so that the list starts with the expansion row's opening.
    RecordingHq::pages.clear();

    ASSERT_TRUE(press(screen()->shownSlots().back()->gameObject(), "ExpandBtn"));
    ASSERT_TRUE(settle());
    // The main screen's own state, both toggles and both screens are checked, since the jump comes
    // from a row and not from a click on the tab bar.
    EXPECT_EQ(main->curTab(), MainUI::HQ);
    EXPECT_TRUE(platform::ui::requireElement<platform::ui::Toggle>(mainView, "Category/tab_hq")->isOn());
    EXPECT_FALSE(platform::ui::requireElement<platform::ui::Toggle>(mainView, "Category/tab_guardians")->isOn());
    EXPECT_TRUE(testing_support::screenShown(Type::hq));
    EXPECT_FALSE(testing_support::screenShown(Type::guardian));
    // The lab page once; the next headquarters opening is the mine.
    ASSERT_TRUE(clickToggle(mainView, "Category/tab_guardians"));
    ASSERT_TRUE(clickToggle(mainView, "Category/tab_hq"));
    // Page 2 is the lab, asked for by the expansion row; page 1 is the mine, from the plain tab
    // click. A {2, 2} would mean that the row's request was kept and used a second time.
    EXPECT_EQ(RecordingHq::pages, (std::vector<int>{2, 1}));
    EXPECT_EQ(guardianRequests(), 0u);
}

// ---- party choice

TEST_F(GuardianUITest, APartyChoiceSendsOnceThenShowsTheNewParty) {
    deployQuest();
    open();
    // There is no settle between this click and the next, so the second falls while the request
    // for party 2 is still open.
    ASSERT_TRUE(clickToggle(view(), "Tab/Menu/PartySlot/2"));
    ASSERT_TRUE(clickToggle(view(), "Tab/Menu/PartySlot/3"));  // ignored while the first is on its way
    EXPECT_TRUE(toggleOn("Tab/Menu/PartySlot/2"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("guardian/ChangeParty"), 1u);
    // The party sent is the first one chosen, which shows that the second click neither replaced
    // it nor was queued behind it.
    EXPECT_EQ(server.lastFields("guardian/ChangeParty"), (server::Fields{{"party", "2"}}));
    EXPECT_EQ(PlayerDataSet::player->current_guardian_deck, 2);
    EXPECT_EQ(toasts(), (Names{"ALLY_CHANGE_PARTY_MESSAGE"}));
    // Party 2 of the sample.
    EXPECT_EQ(rows(), (Names{"Sasquatch", "Gale", "Goblet", "Thorn", "Quill", "+"}));
    // The stored count, the label and the quest all have to follow the new party: three members
    // before, five now. The expansion row is not counted.
    EXPECT_EQ(GuardianDataSet::curPartyCount, 5);
    EXPECT_EQ(textOf(view(), "Tab/Tab_Menu/Party/Label"), "PARTY_TITLE(5/5)");
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 5);
}

// The toggle moves at the click, before the server answers, so a failure has to move it back.
TEST_F(GuardianUITest, AFailedPartyChoiceSelectsTheCurrentPartyAgain) {
    open();
    const int builds = screen()->listBuilds;
    // The reply status stays in force until clearReply(), which the second half of the test needs
    // in order to succeed.
    server.setStatus("guardian/ChangeParty", 500);
    ASSERT_TRUE(clickToggle(view(), "Tab/Menu/PartySlot/3"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guardian/ChangeParty"), 1u);
    EXPECT_EQ(PlayerDataSet::player->current_guardian_deck, 1);
    EXPECT_TRUE(toggleOn("Tab/Menu/PartySlot/1"));
    EXPECT_FALSE(toggleOn("Tab/Menu/PartySlot/3"));
    // Party 1 was on display all along, so the failure must reset the toggles without building the
    // list again.
    EXPECT_EQ(screen()->listBuilds, builds);
    // A request left pending would make the screen ignore the next choice for good.
    EXPECT_FALSE(screen()->requestPending());
    EXPECT_FALSE(alerts.empty()) << "the central failure handling ran";
    // The next choice is sent again.
    server.clearReply("guardian/ChangeParty");
    // Party 3 was put back to off by the failure, so it can be clicked again; had it stayed on,
    // this would be a tap on the selected toggle.
    ASSERT_TRUE(clickToggle(view(), "Tab/Menu/PartySlot/3"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guardian/ChangeParty"), 2u);
    EXPECT_EQ(PlayerDataSet::player->current_guardian_deck, 3);
}

// ---- join and swap

TEST_F(GuardianUITest, JoiningBelowCapacityDeploysOnceAndRefreshesInPlace) {
    deployQuest();
    open();
    ASSERT_TRUE(clickToggle(view(), "Tab/Tab_Menu/StandBy"));
    // Taken as a copy, because the list on display changes when the reply arrives.
    const Names waiting = rows();
    ASSERT_FALSE(waiting.empty());
    const std::string first = waiting.front();
    ASSERT_TRUE(pressIn(first, "Guardians/Btn/JoinParty/btn"));
    // The press itself succeeds, as the button is still there; it is the handler that drops it.
    // The count of one request below proves that.
    ASSERT_TRUE(pressIn(first, "Guardians/Btn/JoinParty/btn"));  // ignored until the reply
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("guardian/GuardianDeploy"), 1u);
    // With three of five places taken nobody has to leave, so the exit type is sent as an empty
    // string and no picker opens.
    EXPECT_EQ(server.lastFields("guardian/GuardianDeploy"), (server::Fields{{"current_guardian_deck", "1"},
                                                                            {"join_guardian_type", first},
                                                                            {"exit_guardian_type", ""}}));
    EXPECT_TRUE(g(first)->party_one);
    EXPECT_EQ(toasts(), (Names{"PARTY_SUCCESS_PARTICIPATE"}));
    EXPECT_EQ(screen()->partyCount, 4);
    EXPECT_EQ(StoryDataSet::curGuideQuestCount(), 4);
    // The sample has 15 guardians in all: 3 in the party and 12 waiting before the join, 4 and 11
    // after it.
    EXPECT_EQ(textOf(view(), "Tab/Tab_Menu/StandBy/Label"), "WAITING_TITLE(11)");
    // The view stays on the waiting tab, and the guardian that joined must have gone from it.
    for (const auto& r : rows()) EXPECT_NE(r, first);
}

// A join is taken over when the server confirms it, not at the tap. After a failure the flag, the
// rows and the toasts must look as if nothing was tapped, and the pending mark must be cleared so
// that the retry goes out.
TEST_F(GuardianUITest, AFailedJoinChangesNothingAndTheNextTapSendsAgain) {
    open();
    ASSERT_TRUE(clickToggle(view(), "Tab/Tab_Menu/StandBy"));
    const Names waiting = rows();
    server.setStatus("guardian/GuardianDeploy", 500);
    ASSERT_TRUE(pressIn(waiting.front(), "Guardians/Btn/JoinParty/btn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guardian/GuardianDeploy"), 1u);
    EXPECT_FALSE(g(waiting.front())->party_one);
    EXPECT_TRUE(toasts().empty());
    // Compares the whole list in its order, so a row that was dropped and added again elsewhere
    // would be noticed.
    EXPECT_EQ(rows(), waiting);
    EXPECT_FALSE(GuardianUI::requestPending());
    server.clearReply("guardian/GuardianDeploy");
    ASSERT_TRUE(pressIn(waiting.front(), "Guardians/Btn/JoinParty/btn"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent("guardian/GuardianDeploy"), 2u);
    EXPECT_TRUE(g(waiting.front())->party_one);
}

// With no free place the join becomes a two-step swap: the tap remembers who wants in and opens
// the picker, and the request goes out once the picker names who leaves.
TEST_F(GuardianUITest, AFullPartyWaitsForThePickersChoiceAndSwapsBoth) {
    // Mars, Fatality and Sasquatch are in party 1 already, so these two make it five. The flags
    // are set before open() so that the screen counts them.
    for (const char* t : {"Goblet", "Thorn"}) g(t)->party_one = true;
    open();
    ASSERT_EQ(screen()->partyCount, 5);
    ASSERT_TRUE(clickToggle(view(), "Tab/Tab_Menu/StandBy"));
    ASSERT_TRUE(pressIn("Nova", "Guardians/Btn/JoinParty/btn"));
    ASSERT_TRUE(settle());
    // Nothing may be sent yet, because the guardian that leaves is still unknown. joinGuardian
    // keeps "Nova" until the choice is made.
    EXPECT_EQ(sent("guardian/GuardianDeploy"), 0u);
    EXPECT_EQ(screen()->joinGuardian, "Nova");
    ASSERT_TRUE(testing_support::screenShown(Type::guardian_list));
    auto* picker = testing_support::screenAs<GuardianListUI>(Type::guardian_list);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->listType, GuardianListUI::GuardianListType::party);
    EXPECT_EQ(picker->scrollRect->totalCount(), 5) << "the members of party 1";
    // The scripted reply carries both changed records, Nova in and Mars out. The two flag checks
    // at the end of the test depend on it.
    server.setReply("guardian/GuardianDeploy",
                    json{{"guardian_deploy_response",
                          {{"guardian_list",
                            {{{"guardian_type", "Nova"}, {"is_has_ally", true}, {"party_one", true}},
                             {{"guardian_type", "Mars"}, {"is_has_ally", true}, {"party_one", false}}}}}}});
    // Calls the picker's choice directly instead of pressing one of its rows. The picker must
    // close at once, before the reply, which is why the next check comes before settle().
    picker->selectSlotCb("Mars");
    EXPECT_FALSE(testing_support::screenShown(Type::guardian_list));
    screen()->guardianSwap("Mars");  // ignored until the reply
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent("guardian/GuardianDeploy"), 1u);
    EXPECT_EQ(server.lastFields("guardian/GuardianDeploy"), (server::Fields{{"current_guardian_deck", "1"},
                                                                            {"join_guardian_type", "Nova"},
                                                                            {"exit_guardian_type", "Mars"}}));
    EXPECT_TRUE(g("Nova")->party_one);
    EXPECT_FALSE(g("Mars")->party_one);
}

// ---- level-up and awakening on the device

TEST_F(GuardianUITest, ALevelUpChargesGoldQueuesTheLevelAndSendsNothing) {
    gold(BigDouble(1e6));
    open();
    // The dictionary is static and may still hold entries from an earlier test, which would spoil
    // the size check below.
    ZUtil::level_up_guardian_dict.clear();
    ASSERT_TRUE(pressIn("Mars", "Guardians/Btn/LevelUP/on"));
    EXPECT_EQ(g("Mars")->level(), 11);
    // 50 x 1.08^9 = 99.95, charged as 100.
    EXPECT_EQ(PlayerDataSet::player->gold(), BigDouble(999900.0));
    // The new level is kept here on the device; the test expects one entry for the one guardian
    // levelled.
    EXPECT_EQ(ZUtil::level_up_guardian_dict.size(), 1u);
    EXPECT_EQ(textOf(row("Mars")->gameObject(), "Guardians/text_Level"), "Lv 11");
    EXPECT_EQ(row("Mars")->effectAnimator()->currentState, "LevelUP_VFX");
    // Gives a request that was sent by mistake the time to arrive before the count is taken.
    ASSERT_TRUE(settle());
    EXPECT_EQ(guardianRequests(), 0u);
}

TEST_F(GuardianUITest, AMultipleOfTwentyRecomputesEveryRowOtherwiseOnlyTheLevelledOne) {
    gold(BigDouble(1e9));
    open();
    // What matters is passing a multiple of twenty, not landing on one: 15 + 10 = 25 passes 20 and
    // counts, 19 + 1 = 20 reaches it and counts, while 20 + 1 = 21 starts on it and does not.
    struct Case {
        int from, amount;
        bool twenty;
    } cases[] = {{19, 1, true}, {15, 10, true}, {20, 1, false}, {10, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " by " + std::to_string(c.amount));
        g("Mars")->set_level(c.from);
        // set_level() changes the record behind the screen's back. The rows are rebuilt here,
        // before the counters are read, so that this redraw is not taken for an effect of the
        // level-up.
        screen()->buildSlot(false);
        std::vector<int> before;
        for (auto* s : screen()->shownSlots()) before.push_back(s->statUpdates);
        levelups.clear();
        // Called directly because the amount varies from case to case, while the plain button is
        // used for a single level.
        row("Mars")->procGuardianLevelup(c.amount);
        ASSERT_EQ(levelups.size(), 1u);
        EXPECT_EQ(levelups[0].find("twenty") != std::string::npos, c.twenty) << levelups[0];
        auto slots = screen()->shownSlots();
        for (size_t i = 0; i < slots.size(); ++i) {
            const bool isMars = slots[i]->guardianInfo && slots[i]->guardianInfo->guardian_type == "Mars";
            const bool hasGuardian = slots[i]->guardianInfo != nullptr;
            // The counters are compared by position, so the slots must keep their order through
            // the level-up. The expansion row has no stats and must stay at 0 even when all
            // guardians are recomputed.
            EXPECT_EQ(slots[i]->statUpdates - before[i], hasGuardian && (c.twenty || isMars) ? 1 : 0) << i;
        }
    }
}

// The countdown is shared by all rows: an offer on one row also prolongs the button of another,
// and both go away together.
TEST_F(GuardianUITest, TheMultiLevelButtonSlidesOutAndAwayFiveSecondsAfterTheLastOffer) {
    // Enough gold for ten further levels, without which no multi-level offer of at least 10 could
    // appear.
    gold(BigDouble(1e12));
    open();
    ASSERT_TRUE(pressIn("Mars", "Guardians/Btn/LevelUP/on"));
    auto* mars = row("Mars");
    EXPECT_TRUE(mars->isMultiBtnAvailable);
    EXPECT_EQ(mars->slideAnimator()->currentState, "BtnSlide_On");
    EXPECT_TRUE(isShown(mars->gameObject(), "Guardians/Btn_sub"));
    EXPECT_GE(mars->multLevel, 10);
    platform::Clock::advance(3);
    // The clock decides how much time has gone by; the frames run here let the screen notice it.
    pass(1.5);
    ASSERT_TRUE(pressIn("Sasquatch", "Guardians/Btn/LevelUP/on"));  // restarts the countdown
    platform::Clock::advance(3);
    // It is now 6 s since Mars's offer but 3 s since Sasquatch's. Without the restart, Mars's
    // button would already be gone.
    pass(1.5);
    EXPECT_TRUE(mars->isMultiBtnAvailable) << "3 s after the last offer";
    platform::Clock::advance(3);
    pass(1.5);
    // Now 6 s have passed since the last offer, more than the five allowed, so both buttons are
    // withdrawn.
    EXPECT_FALSE(mars->isMultiBtnAvailable);
    EXPECT_FALSE(row("Sasquatch")->isMultiBtnAvailable);
    EXPECT_EQ(mars->slideAnimator()->currentState, "BtnSlide_Off");
}

TEST_F(GuardianUITest, AwakeningAtAHundredAndTheDisabledButtonsToast) {
    g("Mars")->set_level(99);
    // Exactly the price of level 99 to 100, so the level-up leaves nothing. The disabled button at
    // the end of the test depends on that.
    gold(GuardianDataSet::getLevelupCost(99));
    open();
    ASSERT_TRUE(pressIn("Mars", "Guardians/Btn/LevelUP/on"));
    auto* mars = row("Mars");
    EXPECT_EQ(g("Mars")->level(), 100);
    EXPECT_TRUE(isShown(mars->gameObject(), "Guardians/Btn/Awakening"));
    // While an awakening is due, both forms of the level-up button are hidden, even though the
    // gold is used up and the disabled form would otherwise show.
    EXPECT_FALSE(isShown(mars->gameObject(), "Guardians/Btn/LevelUP/on"));
    EXPECT_FALSE(isShown(mars->gameObject(), "Guardians/Btn/LevelUP/disable"));
    EXPECT_EQ(textOf(mars->gameObject(), "Guardians/Btn/Awakening/btn/atk_amount/Text"), "x2");
    ASSERT_TRUE(press(mars->gameObject(), "Guardians/Btn/Awakening/btn"));
    // awaken() holds the level that was awakened, 100, and not a count of awakenings.
    EXPECT_EQ(g("Mars")->awaken(), 100);
    EXPECT_FALSE(isShown(mars->gameObject(), "Guardians/Btn/Awakening"));
    EXPECT_EQ(mars->effectAnimator()->currentState, "Transcend_VFX");
    // No gold left: the disabled button and its toast.
    ASSERT_TRUE(isShown(mars->gameObject(), "Guardians/Btn/LevelUP/disable"));
    ASSERT_TRUE(press(mars->gameObject(), "Guardians/Btn/LevelUP/disable"));
    EXPECT_EQ(toasts(), (Names{"DIALOG_NOT_ENOUGH_GOLD"}));
    // Neither the awakening nor the refused level-up may change the level.
    EXPECT_EQ(g("Mars")->level(), 100);
}

// Lock k opens at level 20 x k: at 59 two are open (20 and 40), at 99 four (up to 80), and the
// fifth opens at exactly 100. The cases sit on both sides of these limits.
TEST_F(GuardianUITest, PassiveLocksOpenEveryTwentyLevels) {
    struct Case {
        int level;
        std::vector<bool> locked;
    } cases[] = {{19, {true, true, true, true, true}},
                 {20, {false, true, true, true, true}},
                 {59, {false, false, true, true, true}},
                 {99, {false, false, false, false, true}},
                 {100, {false, false, false, false, false}}};
    open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        g("Mars")->set_level(c.level);
        // The locks are drawn when a row is built, so the level set directly on the record needs
        // this rebuild to show.
        screen()->buildSlot(false);
        std::vector<bool> locked;
        for (int k = 1; k <= 5; ++k)
            locked.push_back(
                isShown(row("Mars")->gameObject(),
                        "Guardians/Guardians_Info/PassiveSkill/Skill" + std::to_string(k) + "/lock"));
        EXPECT_EQ(locked, c.locked);
    }
}

// A party row reacts to gold by switching its level-up button. A waiting row shows the join button
// instead, and a gold change must not bring the others back.
TEST_F(GuardianUITest, WaitingRowsJoinAndIgnoreGoldChanges) {
    open();
    ASSERT_TRUE(clickToggle(view(), "Tab/Tab_Menu/StandBy"));
    gold(BigDouble(1e9));
    // Raised by hand, so the test does not depend on whether set_gold() raises it.
    Updater::runCallback(Key::resource_change_gold);
    for (auto* s : screen()->shownSlots()) {
        // guardianInfo can be used without a check here, because the waiting tab has no expansion
        // row.
        SCOPED_TRACE(s->guardianInfo->guardian_type);
        EXPECT_TRUE(isShown(s->gameObject(), "Guardians/Btn/JoinParty"));
        EXPECT_FALSE(isShown(s->gameObject(), "Guardians/Btn/LevelUP"));
        EXPECT_FALSE(isShown(s->gameObject(), "Guardians/Btn/Awakening"));
        EXPECT_FALSE(isShown(s->gameObject(), "Guardians/Btn_sub"));
    }
}

// ---- buttons and event-bus keys

TEST_F(GuardianUITest, TheRowTapOpensTheDetailAndTheButtonsTheFilterAndTheDustList) {
    open();
    ASSERT_TRUE(pressIn("Mars", "Guardians/button_area"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::guardian_detail));
    auto* detail = testing_support::screenAs<GuardianDetailUI>(Type::guardian_detail);
    ASSERT_NE(detail, nullptr);
    ASSERT_TRUE(detail->guardianInfo);
    EXPECT_EQ(detail->guardianInfo->guardian_type, "Mars");
    // Each opened screen is closed again before the next button is pressed, so that the guardian
    // screen is the one that takes the press.
    UIManager::unload(Type::guardian_detail);
    ASSERT_TRUE(press(view(), "Tab/Btn_filter"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::guardian_filter));
    UIManager::unload(Type::guardian_filter);
    ASSERT_TRUE(press(view(), "Tab/Menu/PartySlot/Icon_SoulStone"));
    ASSERT_TRUE(settle());
    // The dust list asks the server for its page when it opens, unlike the detail and the filter,
    // whose checks expect no particular request.
    EXPECT_EQ(sent("souldust/SouldustPage"), 1u);
    EXPECT_TRUE(testing_support::screenShown(Type::guardian_souldust_list));
}

TEST_F(GuardianUITest, RebuildKeysStartTheListAfreshAndAnEarningRedrawsTheMarks) {
    open();
    for (Key k : {Key::rebirth, Key::guardian_deploy}) {
        const int builds = screen()->listBuilds;
        // The keys are handled within the call, so the count can be compared without settling.
        // Exactly one build is expected for each key.
        Updater::runCallback(k);
        EXPECT_EQ(screen()->listBuilds, builds + 1) << callbackKeyName(k);
    }
    // The starting point: without this check a mark that was lit from the beginning would pass for
    // an effect of the earning.
    EXPECT_FALSE(isShown(view(), "Tab/Tab_Menu/StandBy/icon_new"));
    const json earned = {{"guardian_type", "Coral"}, {"is_has_ally", true}};
    // The true makes this count as an earning. The new guardian has no party flag, so it belongs
    // to the waiting tab: that tab gets the mark, and its count goes from 12 to 13.
    GuardianDataSet::setGuardian(&earned, true);  // raises guardian_earn
    EXPECT_TRUE(isShown(view(), "Tab/Tab_Menu/StandBy/icon_new"));
    EXPECT_FALSE(isShown(view(), "Tab/Tab_Menu/Party/icon_new"));
    EXPECT_EQ(textOf(view(), "Tab/Tab_Menu/StandBy/Label"), "WAITING_TITLE(13)");
}

// ---- list content

TEST_F(GuardianUITest, RecordsWithoutADefinitionAreLeftOutAndLoggedOnce) {
    // The party flag would put Ghost on the opening tab, so the row must be left out because its
    // definition is missing and not because it belongs elsewhere.
    const json ghost = {{"guardian_type", "Ghost"}, {"is_has_ally", true}, {"party_one", true}};
    GuardianDataSet::setGuardian(&ghost, false);
    // Capturing starts before open(), since the first list build is where the record is met for
    // the first time.
    platform::LogCapture logs;
    open();
    // Two changes of tab build the list twice more, which would repeat the message if it were
    // logged at every build.
    ASSERT_TRUE(clickToggle(view(), "Tab/Tab_Menu/StandBy"));
    ASSERT_TRUE(clickToggle(view(), "Tab/Tab_Menu/Party"));
    for (const auto& r : rows()) EXPECT_NE(r, "Ghost");
    int logged = 0;
    for (const auto& line : logs.lines())
        logged +=
            line.find("no definition of") != std::string::npos && line.find("Ghost") != std::string::npos;
    EXPECT_EQ(logged, 1);
}

TEST_F(GuardianUITest, TheTutorialPointsAtTheFirstRowsObjectOfTheScript) {
    // The overlay has to be open first, because the routine hands the row's object over to it as a
    // child.
    UIManager::load(Type::tutorial, TutorialUI::makeParam(TutorialType::NONE, false));
    ASSERT_TRUE(settle());
    platform::GameObject* overlay = testing_support::screenView(Type::tutorial);
    ASSERT_NE(overlay, nullptr);
    open();
    // The script number is a valid one, so it is the name "DIM1" that makes the routine decline.
    EXPECT_FALSE(screen()->startTutorialRoutine("DIM1", 409));
    struct Case {
        int script;
        // A pointer to member lets each script name the object of the slot it points at, which is
        // then looked up on whichever slot is first at that moment.
        platform::GameObject* GuardianSlot::*obj;
    } cases[] = {{409, &GuardianSlot::levelUpTutorialObj},
                 {700, &GuardianSlot::guardianTutorialObj},
                 {1306, &GuardianSlot::infoTutorialObj}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        auto* first = screen()->shownSlots().front();
        platform::GameObject* obj = first->*(c.obj);
        ASSERT_NE(obj, nullptr);
        EXPECT_TRUE(screen()->startTutorialRoutine("DIM4", c.script));
        // The routine does its work a frame after the call. The object is inactive in between, and
        // after the short wait it is active again under the overlay.
        EXPECT_FALSE(obj->activeSelf()) << "one frame later";
        pass(0.1);
        EXPECT_TRUE(obj->activeSelf());
        EXPECT_EQ(obj->parent(), overlay);
    }
}

// The large sample login: 300 owned guardians, Legion001 to Legion005 in party 1.
TEST_F(GuardianUITest, TheLargeSampleListsItsWaitingGuardiansBySearchText) {
    // SetUp has already loaded the small sample. Without this reset its guardians could mix with
    // the 300 expected here.
    GuardianDataSet::reset();
    loadSample("Login.large.json", "guardian.large.json");
    ASSERT_EQ(GuardianDataSet::getGuardianList().size(), 300u);
    open();
    EXPECT_EQ(textOf(view(), "Tab/Tab_Menu/Party/Label"), "PARTY_TITLE(5/5)");
    EXPECT_EQ(screen()->scrollRect->totalCount(), 6) << "five members and the expansion row";
    // Set after open(), since opening clears the search text. The change of tab builds the list
    // with it, so completeGuardianFilter() is not needed.
    screen()->selectedSearchStr = "legion01";
    ASSERT_TRUE(clickToggle(view(), "Tab/Tab_Menu/StandBy"));
    // The label counts all waiting guardians, 300 - 5 = 295, and ignores the search.
    EXPECT_EQ(textOf(view(), "Tab/Tab_Menu/StandBy/Label"), "WAITING_TITLE(295)");
    // "legion01" fits Legion010 to Legion019, ten guardians, none of them among the party members
    // Legion001 to Legion005.
    ASSERT_EQ(screen()->scrollRect->totalCount(), 10);
    const Names shown = rows();
    ASSERT_FALSE(shown.empty());
    // Slots exist for the rows in view, which may be fewer than the ten in the list.
    EXPECT_LE(shown.size(), 10u);
    for (const auto& r : shown) EXPECT_EQ(r.rfind("Legion01", 0), 0u) << r;
    EXPECT_EQ(guardianRequests(), 0u);
}

}  // namespace
}  // namespace game
