// The guardian detail screen on its real layout against the local server: panels, reinforcement with its
// offers and resets, and the party actions.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/time/TickGenerator.h"
#include "guardians/GuardianScreensSupport.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/ui/GuardianListUI.h"
#include "guardians/screens/GuardianDetailUI.h"
#include "player/ContentOpenModel.h"
#include "hub/direction/TutorialUI.h"
#include "inventions/InventionDataSet.h"
#include "platform/Clock.h"
#include "platform/Effects.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "player/PlayerDataSet.h"
#include "shell/ui/ToastManager.h"
#include "shell/ui/ToastTestSlot.h"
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
using Names = std::vector<std::string>;

const std::string kReinforce = "guardian/GuardianReinforce";
const std::string kReset = "guardian/GuardianReinforceReset";
const std::string kDeploy = "guardian/GuardianDeploy";
const std::string kPower = "PopUp/btn/PowerUP/";
const std::string kAdmin = "PopUp/btn/Admin/Btn_S/";

// A big number as replies carry it.
json big(double v) {
    int e = 0;
    while (v >= 10) {
        v /= 10;
        ++e;
    }
    return {{"significand", v}, {"exponent", e}};
}

// `gems` is what the reinforcement tests vary. It goes through big(), while cash is a plain
// number.
json playerJson(double gems, int cash = 3000) {
    return {{"id", 1001},
            {"name", "Sample"},
            {"dragon_gem", big(gems)},
            {"cash", cash},
            {"current_guardian_deck", 1}};
}

// Fixture that prepares one player, the cost constants and the model of "Mars". A test then
// usually builds an owned guardian with guardian(), shows it with open(), and reads the result
// from the layout, from the screen's own fields or from the requests the test server received.
class GuardianDetailUITest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // The clock stands still from here on. A test that needs time to pass must advance it by
        // hand.
        platform::Clock::setFixed(1'800'000'000);
        // openScreens() asserts inside itself, and a fatal assertion only leaves the function it
        // stands in. The wrapper makes SetUp stop as well.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        TickGenerator::init(tickHost);  // the offer's countdown ticks on it; settle waits for host only
        PlayerDataSet::setPlayer(playerJson(1e6));
        // With both constants at 1 the costs can be worked out by hand. The step from 100, for
        // example, costs 1 + 10 + 500 = 511.
        auto c = std::make_shared<GuardianConstModel>();
        c->reinforce_init_cost = 1;
        c->reinforce_effect_base_rate = 1;  // step r costs 1 + 0.1 r + 0.05 r^2
        GuardianDataSet::guardian_const_model = c;
        model("Mars", 5);
    }

    // Replaces the entry for `type` with a fresh model, so a test can call it again to change the
    // grade. The "P" attack attribute is what the physical damage icons are checked against, and
    // "Patch" the group icon.
    static void model(const std::string& type, int grade) {
        auto m = std::make_shared<GuardianModel>();
        m->guardian_type = type;
        m->grade = grade;
        m->group = "Patch";
        m->attack_attribute = "P";
        m->move_type = "G";
        GuardianDataSet::guardian_model_dict[type] = m;
    }
    // Puts an owned record into the data set and returns the data set's entry for it. The record's
    // grade is 5 whatever grade the model has. `inParty` marks it as a member of the first deck.
    static std::shared_ptr<Guardian> guardian(const std::string& type, int reinforcement,
                                              bool inParty = false, int rank = 1) {
        const json record = {
            {"guardian_type", type},          {"is_has_ally", true}, {"grade", 5}, {"rank", rank},
            {"reinforcement", reinforcement}, {"party_one", inParty}};
        GuardianDataSet::setGuardian(&record, false);
        return GuardianDataSet::getGuardian(type);
    }
    // `inParty` is passed to the screen separately from the record's party flag, so a test of a
    // party member sets both. The assertions require this helper to return void.
    void open(const std::shared_ptr<Guardian>& g, bool inParty = false) {
        UIManager::load(Type::guardian_detail, GuardianDetailUI::makeParam(g, inParty));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(shown());
    }
    // The reply of the next reinforcement: the guardian at `reinforcement`, the player with `gems`.
    void reinforceReply(int reinforcement, double gems) {
        server.setReply(kReinforce, {{"guardian_reinforce_response",
                                      {{"player", playerJson(gems)},
                                       {"guardian",
                                        {{"guardian_type", "Mars"},
                                         {"is_has_ally", true},
                                         {"grade", 5},
                                         {"rank", 1},
                                         {"reinforcement", reinforcement}}}}}});
    }
    // Steps the frame loop for that much frame time.
    static void frames(double seconds) {
        testing_support::runUntil([] { return false; }, seconds);
    }
    // Story deck 1 holds these owned guardians besides any opened one.
    void partyMembers(int count) {
        for (int i = 0; i < count; ++i) guardian("Member" + std::to_string(i), 0, true);
        // The returned list is dropped: the call is made for its effect on the data set, and it
        // comes after the members are stored so that they are counted.
        GuardianDataSet::getPartyList(1, 1);
    }
    static platform::GameObject* view() { return testing_support::screenView(Type::guardian_detail); }
    static GuardianDetailUI* detail() {
        return testing_support::screenAs<GuardianDetailUI>(Type::guardian_detail);
    }
    static bool shown() { return testing_support::screenShown(Type::guardian_detail); }
    // Confirms a popup and waits for what follows. It returns false when the popup is not shown.
    // The press result is kept first, so that settle() runs even after a failed press.
    bool yes(Type popup) {
        if (!testing_support::screenShown(popup)) return false;
        const bool ok = press(testing_support::screenView(popup), "PopUp/btn/btn_yes");
        return settle() && ok;
    }
    static platform::Animator* animator(const std::string& path) {
        auto* a = platform::ui::getElement<platform::Animator>(view(), path);
        EXPECT_NE(a, nullptr) << path;
        // Callers use the result without a null check. A missing animator is recorded as a
        // failure, and this empty one then lets the test go on to its comparison.
        static platform::Animator none;
        return a ? a : &none;
    }
    // The value of a form field of the action's latest request; "<none>" when it was not sent.
    std::string field(const std::string& action, const std::string& name) const {
        for (const auto& [n, v] : server.lastFields(action))
            if (n == name) return v;
        return "<none>";
    }
    // Counts everything received since the start or the last clearReceived(), so tests compare
    // running totals.
    size_t sent(const std::string& action) const { return server.receivedFor(action).size(); }

    platform::RoutineHost tickHost;
};

// ---- panels

TEST_F(GuardianDetailUITest, StatsReadZeroWithoutAStatObjectAndFormattedWithOne) {
    // A record the data set does not hold has no stat object.
    auto stray = std::make_shared<Guardian>();
    stray->guardian_type = "Stray";
    stray->grade = 5;
    open(stray);
    EXPECT_EQ(textOf(view(), "PopUp/dmg/main/Text_amount"), "0");
    EXPECT_EQ(textOf(view(), "PopUp/dmg/content/attack_speed/text_amount"), "0/s");
    EXPECT_EQ(textOf(view(), "PopUp/dmg/content/critical_dmg/text_amount"), "0%");
    EXPECT_EQ(textOf(view(), "PopUp/life/content/dmg_reduce/text_amount"), "0%");
    EXPECT_EQ(textOf(view(), "PopUp/life/content/dodge/text_amount"), "0%");
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));

    // An owned guardian without any stat source: critical damage 0 reads 100 %, a reduction of 0 stays 0 %.
    open(guardian("Mars", 3));
    EXPECT_EQ(textOf(view(), "PopUp/dmg/content/critical_dmg/text_amount"), "100%");
    EXPECT_EQ(textOf(view(), "PopUp/life/content/dmg_reduce/text_amount"), "0%");
    // Only the unit at the end is compared. The speed itself is left open.
    EXPECT_EQ(textOf(view(), "PopUp/dmg/content/attack_speed/text_amount")
                  .substr(textOf(view(), "PopUp/dmg/content/attack_speed/text_amount").size() - 2),
              "/s");
    EXPECT_EQ(textOf(view(), "PopUp/portrait/reinforce_text"), "+3");
    EXPECT_TRUE(isShown(view(), "PopUp/portrait/grade/5"));
    EXPECT_FALSE(isShown(view(), "PopUp/portrait/grade/4"));
    EXPECT_TRUE(isShown(view(), "PopUp/icon/group/patch"));
    EXPECT_TRUE(isShown(view(), "PopUp/icon/attack_type/phy"));
    EXPECT_TRUE(isShown(view(), "PopUp/dmg/main/icon/phy"));
    EXPECT_FALSE(isShown(view(), "PopUp/dmg/main/icon/mag"));
}

TEST_F(GuardianDetailUITest, PassiveLevelsAtTheirBoundaryLevels) {
    struct Case {
        int level;
        std::array<int, 5> levels;
    };
    // The expected values fit slot k gaining a level at 20k and another 100 levels later. At 139
    // slot 1 has passed 20 and 120 and stands at 2, while slot 2 has passed 40 but not 140 and
    // stands at 1. At 199 only slot 5 still waits for its second level, which comes at 200.
    for (const Case& c : {Case{1, {0, 0, 0, 0, 0}}, Case{19, {0, 0, 0, 0, 0}}, Case{20, {1, 0, 0, 0, 0}},
                          Case{139, {2, 1, 1, 1, 1}}, Case{180, {2, 2, 2, 2, 1}}, Case{199, {2, 2, 2, 2, 1}},
                          Case{200, {2, 2, 2, 2, 2}}}) {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(GuardianDetailUI::passiveLevels(c.level), c.levels);
    }
    // Level 1 without a bonus: every slot at 0 and locked, the active tab selected.
    open(guardian("Mars", 0));
    for (int k = 1; k <= 5; ++k) {
        const std::string slot = "PopUp/SkillInfo/SkillPortrait/PassiveSkill/slot" + std::to_string(k);
        EXPECT_EQ(textOf(view(), slot + "/Skill/Text"), "Lv.0") << k;
        EXPECT_TRUE(isShown(view(), slot + "/Lock")) << k;
    }
    // Tab 0 is the active skill, and tabs 1 to 5 are the passive slots, so clicking slot2 gives 2.
    EXPECT_EQ(detail()->curTab, 0);
    ASSERT_TRUE(testing_support::clickToggle(view(), "PopUp/SkillInfo/SkillPortrait/PassiveSkill/slot2"));
    EXPECT_EQ(detail()->curTab, 2);
    // Reopening starts again on the active tab.
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));
    open(guardian("Mars", 0));
    EXPECT_EQ(detail()->curTab, 0);
}

// A toggle that is already on need not report a change when the screen opens again, so the skill
// text has to be drawn by the opening itself and not only by a tab click.
TEST_F(GuardianDetailUITest, ReopeningForAnotherGuardianShowsItsOwnActiveSkill) {
    for (const char* id : {"1001", "2002"}) {
        auto row = std::make_shared<ActiveSkillModel>();
        row->id = id;
        GuardianDataSet::active_skill_model_dict[id] = row;
    }
    model("Onyx", 5);
    // The dictionary hands out pointers to const models. The cast is allowed because model()
    // created the objects as non-const.
    std::const_pointer_cast<GuardianModel>(GuardianDataSet::guardian_model_dict["Mars"])->active_skill_id =
        "1001";
    std::const_pointer_cast<GuardianModel>(GuardianDataSet::guardian_model_dict["Onyx"])->active_skill_id =
        "2002";
    open(guardian("Mars", 0));
    // No translation is set for this title, so the expected text is the key itself with the skill
    // id at its end.
    EXPECT_EQ(textOf(view(), "PopUp/SkillInfo/text_skillname"), "ACTIVE_SKILL_TITLE_1001");
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));
    // The active tab is still on from the first opening.
    open(guardian("Onyx", 0));
    EXPECT_EQ(textOf(view(), "PopUp/SkillInfo/text_skillname"), "ACTIVE_SKILL_TITLE_2002");
}

// The cases run before the info button is pressed, because that press stores a preference which
// hides the arrow on later openings too.
TEST_F(GuardianDetailUITest, RankMaximumFollowsTheGradeAndTheGuideArrowShowsOnce) {
    struct Case {
        int grade;
        const char* tail;
        bool arrow;
    };
    for (const Case& c : {Case{3, "/1)", false}, Case{4, "/5)", true}, Case{6, "/7)", true}}) {
        SCOPED_TRACE(c.grade);
        // The record stays at grade 5 in each round, so the changing maximum can only come from
        // the model's grade. Grade 3 allows just rank 1, and there the arrow stays hidden.
        model("Mars", c.grade);
        open(guardian("Mars", 0));
        const std::string rank = textOf(view(), "PopUp/LevelRank/Text_Rank");
        // Keeps the subtraction below from wrapping around on a text shorter than three
        // characters.
        ASSERT_GE(rank.size(), 3u);
        EXPECT_EQ(rank.substr(rank.size() - 3), c.tail);
        EXPECT_EQ(isShown(view(), "PopUp/info/ArrowIconVFX"), c.arrow);
        ASSERT_TRUE(press(view(), "PopUp/close_icon"));
    }
    open(guardian("Mars", 0));  // grade 6
    ASSERT_TRUE(press(view(), "PopUp/info"));
    EXPECT_FALSE(isShown(view(), "PopUp/info/ArrowIconVFX"));
    EXPECT_EQ(platform::Prefs::GetInt("guardian_rank_guide_done", 0), 1);
    // The press opened the rank info popup. It is removed so that the detail screen can be closed
    // and opened again.
    UIManager::unload(Type::guardian_rank_info, false);
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));
    open(guardian("Mars", 0));
    EXPECT_FALSE(isShown(view(), "PopUp/info/ArrowIconVFX"));
}

TEST_F(GuardianDetailUITest, TranscendenceMarkAndTransforceIconFollowTheTranscendence) {
    struct Case {
        int transcendence;
        int transforce;
        bool text;
        int icon;  // -1: none
    };
    // The first case carries a transforce of 3 with transcendence 0 and expects no icon, so
    // transforce counts only once there is a transcendence. In the second, transforce 0 is a real
    // value with an icon of its own.
    for (const Case& c : {Case{0, 3, false, -1}, Case{1, 0, true, 0}, Case{2, 5, true, 5}}) {
        SCOPED_TRACE(c.transcendence);
        // Built here because guardian() writes neither of these two fields.
        const json record = {
            {"guardian_type", "Mars"},          {"is_has_ally", true},       {"grade", 5}, {"rank", 1},
            {"transcendence", c.transcendence}, {"transforce", c.transforce}};
        GuardianDataSet::setGuardian(&record, false);
        open(GuardianDataSet::getGuardian("Mars"));
        EXPECT_EQ(isShown(view(), "PopUp/Guardian/text_transcendence"), c.text);
        if (c.text) {
            EXPECT_EQ(textOf(view(), "PopUp/Guardian/text_transcendence"),
                      "+" + std::to_string(c.transcendence));
        }
        // Checks all six icons, so one left on from the round before would be noticed as well.
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(isShown(view(), "PopUp/Guardian/icon_transforce" + std::to_string(i)), i == c.icon)
                << i;
        ASSERT_TRUE(press(view(), "PopUp/close_icon"));
    }
}

TEST_F(GuardianDetailUITest, InventionTapsStopAtTheLockedContentThenAtTheSlotsRank) {
    // The rule is kept so that the test can lift the content lock later, while the screen stays
    // open.
    auto rule = guardian_screens::lockedInventionSlots();
    open(guardian("Mars", 0, false, 2));
    ASSERT_TRUE(press(view(), "PopUp/InventionBigSlot/Item"));
    // Rank 2 would be enough for slot 1, so this toast shows that the content lock is checked
    // before the rank. The toasts add up over the test, which is why the next list holds both.
    EXPECT_EQ(toasts(), Names{"CONTENT_OPEN_LIMIT_LEVEL"});

    rule->limit_value = 0;
    ASSERT_TRUE(press(view(), "PopUp/InventionBigSlot2/Item"));  // rank 2 is below slot 2's rank 5
    EXPECT_EQ(toasts(), (Names{"CONTENT_OPEN_LIMIT_LEVEL", "INVENTION_NOT_UNLOCK"}));

    ASSERT_TRUE(press(view(), "PopUp/InventionBigSlot/Item"));  // rank 2 opens slot 1
    // Still two toasts: this tap was accepted and opened the list instead.
    EXPECT_EQ(toasts().size(), 2u);
    EXPECT_TRUE(testing_support::screenShown(Type::invention_list));
}

TEST_F(GuardianDetailUITest, TheTwoInventionSlotsShowTheWornInventionAndTheLockOfTheSecondSlot) {
    guardian_screens::lockedInventionSlots();
    // This local hides the fixture's model() helper for the rest of the test.
    auto model = std::make_shared<InventionModel>();
    model->id = 4;
    model->grade = 3;
    InventionDataSet::invention_model_dict[4] = model;
    // Bookmark 2 is the one the test expects to see as BookmarkPubli.
    InventionDataSet::setInvention(json{{"id", 31}, {"model_id", 4}, {"guardian", "Mars"}, {"bookmark", 2}});
    auto g = guardian("Mars", 0, false, 2);
    // guardian() has no argument for a worn invention, so the id is written into the entry before
    // the screen is opened and draws its slots.
    g->invention1 = 31;
    open(g);
    EXPECT_TRUE(isShown(view(), "PopUp/InventionBigSlot/Item/ItemImage"));
    EXPECT_TRUE(isShown(view(), "PopUp/InventionBigSlot/Item/Bookmark/BookmarkPubli"));
    EXPECT_FALSE(isShown(view(), "PopUp/InventionBigSlot/Item/add"));
    EXPECT_FALSE(isShown(view(), "PopUp/InventionBigSlot2/Item/ItemImage"));
    EXPECT_TRUE(isShown(view(), "PopUp/InventionBigSlot2/Item/Disabled")) << "rank 2 is below slot 2's rank 5";
    EXPECT_EQ(textOf(view(), "PopUp/InventionBigSlot2/Item/Disabled/text"), "INVENTION_UNLOCK_2");
}

TEST_F(GuardianDetailUITest, PromotionOpensOnlyWithATicketCostAndTranscendenceAlways) {
    open(guardian("Mars", 0));
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_Promote"));
    // With no cost row for grade 5 at rank 1, the guardian counts as fully promoted.
    EXPECT_EQ(toasts(), Names{"DIALOG_PROMOTION_MAX_ALREADY"});
    EXPECT_FALSE(testing_support::screenShown(Type::guardian_promote));

    auto cost = std::make_shared<PromotionCostValueModel>();
    cost->guardian_grade = 5;
    cost->current_rank = 1;
    cost->ticket_cost = 1;
    // The keys are the guardian's grade and its current rank. The row is added while the screen is
    // open, and the next press finds it, so the cost is looked up at the press and not at the
    // opening.
    GuardianDataSet::promotion_cost_value_model_dict[5][1] = cost;
    ASSERT_TRUE(press(view(), "PopUp/btn/btn_Promote"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::guardian_promote));
    EXPECT_FALSE(shown());  // hidden beneath it on the same layer
    UIManager::unload(Type::guardian_promote, false);
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown());

    ASSERT_TRUE(press(view(), "PopUp/btn/btn_Awakening"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::guardian_transelect));
    // Unlike the promotion screen, this one leaves the detail screen visible.
    EXPECT_TRUE(shown());
}

TEST_F(GuardianDetailUITest, ClosesOnTheBackKeyAndTheMarketLinkAndIgnoresOtherGuardiansClothes) {
    open(guardian("Mars", 4));
    guardian("Onyx", 9);
    // std::any keeps the exact type it is given. The explicit std::string matters, because a bare
    // literal would be stored as a const char pointer.
    const ObjectArray other{std::any(std::string("Onyx"))};
    // Changes the stored level without telling the screen. The text can then show whether a
    // callback caused a redraw: it stays at +4 after the event for Onyx and turns to +7 after the
    // one for Mars.
    GuardianDataSet::getGuardian("Mars")->reinforcement = 7;
    Updater::runParamCallback(Updater::CallbackKey::guardian_clothes_change, other);
    EXPECT_EQ(textOf(view(), "PopUp/portrait/reinforce_text"), "+4");
    const ObjectArray mine{std::any(std::string("Mars"))};
    Updater::runParamCallback(Updater::CallbackKey::guardian_clothes_change, mine);
    EXPECT_EQ(textOf(view(), "PopUp/portrait/reinforce_text"), "+7");

    Updater::runParamCallback(Updater::CallbackKey::banner_link_market, nullptr);
    EXPECT_FALSE(shown());
    // The market link has closed the screen, so it is opened again to try the back key by itself.
    open(guardian("Mars", 4));
    UIManager::onPressBackButon();
    EXPECT_FALSE(shown());
}

TEST_F(GuardianDetailUITest, TutorialHookHandsTheStepsObjectToTheOverlay) {
    struct Case {
        int scriptId;
        const char* path;  // from the screen root
    };
    for (const Case& c : {Case{1307, "TranscendenceTutorial"}, Case{1308, "PopUp/btn/btn_Promote/Tutorial"},
                          Case{1309, "PopUp/btn/PowerUP/btn_PowerUP/Tutorial"},
                          Case{1310, "PopUp/btn/Admin/btn_admin/Tutorial"}}) {
        SCOPED_TRACE(c.scriptId);
        // The overlay has to be loaded before the hook runs, since the step's object is moved onto
        // it.
        UIManager::load(Type::tutorial, TutorialUI::makeParam(TutorialType::NONE, false));
        open(guardian("Mars", 0));
        // Fetched before the hook starts. Once the object is lifted, its path no longer leads to
        // it and only this pointer does.
        auto obj = platform::ui::findElement(view(), c.path);
        ASSERT_TRUE(obj);
        EXPECT_FALSE(obj->activeInHierarchy());
        ASSERT_TRUE(detail()->startTutorialRoutine("DIM8", c.scriptId));
        // The hook has accepted the step but has not shown anything yet. That happens in a later
        // frame, hence the short run below.
        EXPECT_FALSE(obj->activeSelf());
        frames(0.1);
        // The overlay closed itself for want of a script; hold it up as during a tutorial.
        UIManager::data(Type::tutorial)->obj->setActive(true);
        EXPECT_TRUE(obj->activeInHierarchy());
        EXPECT_FALSE(platform::ui::findElement(view(), c.path));  // lifted onto the overlay
        ASSERT_TRUE(press(obj, "frame"));
        EXPECT_FALSE(obj->activeSelf());
        EXPECT_EQ(shown(), c.scriptId != 1310);  // the admin step closes the screen first
        // Three of the four steps leave the screen open, so each round removes it before the next
        // one opens it.
        UIManager::unload(Type::guardian_detail, false);
    }
    // A script id the screen knows is not enough: the same 1307 is refused under another dim name.
    EXPECT_FALSE(detail()->startTutorialRoutine("DIM9", 1307));
}

// ---- reinforcement

TEST_F(GuardianDetailUITest, OneStepAsksOnlyAtTheThresholdStep) {
    struct Case {
        int reinforcement;
        bool asks;
    };
    for (const Case& c : {Case{198, false}, Case{199, true}, Case{200, false}, Case{250, false}}) {
        SCOPED_TRACE(c.reinforcement);
        // sent() counts all requests received, so without this the later rounds would not see
        // exactly one.
        server.clearReceived();
        reinforceReply(c.reinforcement + 1, 1e6);
        open(guardian("Mars", c.reinforcement));
        ASSERT_TRUE(press(view(), kPower + "btn_PowerUP"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(testing_support::screenShown(Type::yes_no_popup), c.asks);
        if (c.asks) {
            // The request waits for the answer. Opening the popup alone sends nothing.
            EXPECT_EQ(sent(kReinforce), 0u);
            ASSERT_TRUE(yes(Type::yes_no_popup));
        }
        ASSERT_EQ(sent(kReinforce), 1u);
        EXPECT_EQ(field(kReinforce, "amount"), "1");
        EXPECT_EQ(field(kReinforce, "guardian_type"), "Mars");
        ASSERT_TRUE(press(view(), "PopUp/close_icon"));
    }
}

TEST_F(GuardianDetailUITest, TooFewDragonGemsToastsAndSendsNothing) {
    // Replaces the million gems from SetUp.
    PlayerDataSet::setPlayer(playerJson(10));  // the step from 100 costs 511
    open(guardian("Mars", 100));
    ASSERT_TRUE(press(view(), kPower + "btn_PowerUP"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), Names{"DIALOG_NOT_ENOUGH_HONOR_TOKEN"});
    EXPECT_EQ(sent(kReinforce), 0u);
}

// The player could pay for many steps here, yet both offers are off: they are made from a
// reinforcement reply, not from the opening. The small button can still be pressed, but it sends
// nothing.
TEST_F(GuardianDetailUITest, NoOfferBeforeTheFirstReply) {
    open(guardian("Mars", 150));
    EXPECT_FALSE(detail()->multiReinforceBtnAval1);
    EXPECT_FALSE(detail()->multiReinforceBtnAval2);
    ASSERT_TRUE(press(view(), kPower + "Btn_PowerUP_Small1/button"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kReinforce), 0u);
}

// Steps 150 to 349 cost 200 + 4990 + 655835 = 661025, which 700000 covers, while 300 steps would
// cost 1467287.5. The first button stops exactly at 200 and the second goes on to 350, so both
// have to ask.
TEST_F(GuardianDetailUITest, TwoButtonOfferAsksAcrossTheThreshold) {
    // From 150, 700000 gems pay 200 steps (661025) but not 300.
    reinforceReply(150, 700000);
    open(guardian("Mars", 149));
    ASSERT_TRUE(press(view(), kPower + "btn_PowerUP"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(view(), "PopUp/portrait/reinforce_text"), "+150");
    EXPECT_EQ(textOf(view(), kPower + "Btn_PowerUP_Small1/button/Text"), "+50");
    EXPECT_EQ(textOf(view(), kPower + "Btn_PowerUP_Small2/button/Text"), "+200");
    EXPECT_TRUE(detail()->multiReinforceBtnAval2);
    EXPECT_EQ(animator(kPower + "Btn_PowerUP_Small2")->currentState, "BtnPowerUPSlide2_On");
    for (const char* button : {"Btn_PowerUP_Small1/button", "Btn_PowerUP_Small2/button"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(press(view(), kPower + button));
        ASSERT_TRUE(settle());
        EXPECT_TRUE(testing_support::screenShown(Type::yes_no_popup));
        // Dismissed without an answer, so neither round sends anything and the total stays at the
        // one single step.
        UIManager::unload(Type::yes_no_popup, false);
    }
    EXPECT_EQ(sent(kReinforce), 1u);
    reinforceReply(350, 0);
    ASSERT_TRUE(press(view(), kPower + "Btn_PowerUP_Small2/button"));
    ASSERT_TRUE(yes(Type::yes_no_popup));
    ASSERT_EQ(sent(kReinforce), 2u);
    EXPECT_EQ(field(kReinforce, "amount"), "200");
}

// Steps 210 to 239 cost 30 + 673.5 + 75712.75 = 76416.25, and 40 steps would cost 106565. At 210
// the threshold is already passed, so the offered +30 needs no question.
TEST_F(GuardianDetailUITest, OneButtonOfferSendsWithoutQuestionAndVanishesAfterFiveSeconds) {
    // From 210, 80000 gems pay 30 steps (76416) but not 40.
    reinforceReply(210, 80000);
    open(guardian("Mars", 209));
    ASSERT_TRUE(press(view(), kPower + "btn_PowerUP"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(view(), kPower + "Btn_PowerUP_Small1/button/Text"), "+30");
    EXPECT_TRUE(detail()->multiReinforceBtnAval1);
    EXPECT_FALSE(detail()->multiReinforceBtnAval2);
    EXPECT_EQ(detail()->multReinforce2, 0);

    // A reply within the five seconds renews the offer and restarts its time.
    platform::Clock::advance(3);
    frames(3.0);
    // The reply reports the same level and gems again, so the renewed offer is +30 once more.
    reinforceReply(210, 80000);
    ASSERT_TRUE(press(view(), kPower + "Btn_PowerUP_Small1/button"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::yes_no_popup));
    EXPECT_EQ(field(kReinforce, "amount"), "30");
    platform::Clock::advance(3);
    frames(3.0);
    // Six seconds after the first offer but three after its renewal. Without the restart it would
    // already be gone. The next three seconds take it past five.
    EXPECT_TRUE(detail()->multiReinforceBtnAval1);
    platform::Clock::advance(3);
    frames(3.0);
    EXPECT_FALSE(detail()->multiReinforceBtnAval1);
    EXPECT_EQ(animator(kPower + "Btn_PowerUP_Small1")->currentState, "BtnPowerUPSlide1_Off");
    // Taken after the offer has ended, to show that a press on the small button then adds no
    // request.
    const size_t before = sent(kReinforce);
    ASSERT_TRUE(press(view(), kPower + "Btn_PowerUP_Small1/button"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(sent(kReinforce), before);
}

// Three ranges: level 0 has nothing to reset and only toasts, 199 still has the free button, and
// 200 has the diamond button in its place.
TEST_F(GuardianDetailUITest, ResetsFreeBelowTheThresholdAndRefusedWithoutADiamondPrice) {
    open(guardian("Mars", 0));
    ASSERT_TRUE(press(view(), kAdmin + "ResetPowerUP/Btn_ResetPowerUp/button"));
    EXPECT_EQ(toasts(), Names{"DIALOG_RESET_REINFORCEMENT_FAIL"});
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));

    open(guardian("Mars", 199));
    EXPECT_TRUE(isShown(view(), kAdmin + "ResetPowerUP/Btn_ResetPowerUp/button"));
    EXPECT_FALSE(isShown(view(), kAdmin + "ResetPowerUP/Btn_ResetPowerUpDiamond/button"));
    ASSERT_TRUE(press(view(), kAdmin + "ResetPowerUP/Btn_ResetPowerUp/button"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_EQ(sent(kReset), 1u);
    EXPECT_EQ(field(kReset, "guardian_type"), "Mars");
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));

    // From 200 the diamond button asks, and while the price table is absent the reset is refused.
    open(guardian("Mars", 200));
    EXPECT_FALSE(isShown(view(), kAdmin + "ResetPowerUP/Btn_ResetPowerUp/button"));
    ASSERT_TRUE(press(view(), kAdmin + "ResetPowerUP/Btn_ResetPowerUpDiamond/button"));
    // Has to exist before the answer is given, since the refusal is logged while yes() runs.
    platform::LogCapture log;
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    // Still the one request from the free reset above.
    EXPECT_EQ(sent(kReset), 1u);
    EXPECT_TRUE(log.contains("paid reset refused"));
}

TEST_F(GuardianDetailUITest, FailedRequestsLeaveTheScreenAsItWas) {
    server.setStatus(kReinforce, 500);
    server.setStatus(kReset, 500);
    server.setStatus(kDeploy, 500);
    // A second member is needed. With Mars alone in the party, leaving would be refused on the
    // spot and no deploy request would reach the server.
    partyMembers(1);
    open(guardian("Mars", 150, true), true);
    ASSERT_TRUE(press(view(), kPower + "btn_PowerUP"));
    ASSERT_TRUE(settle());
    // 150 is below 200, so the free reset button is the one in use.
    ASSERT_TRUE(press(view(), kAdmin + "ResetPowerUP/Btn_ResetPowerUp/button"));
    ASSERT_TRUE(yes(Type::yes_no_cost_popup));
    ASSERT_TRUE(press(view(), kAdmin + "Btn_Party/button"));
    ASSERT_TRUE(settle());
    // All three actions did reach the server, so the unchanged screen below is the result of the
    // failed replies and not of a refusal beforehand.
    EXPECT_EQ(sent(kReinforce) + sent(kReset) + sent(kDeploy), 3u);
    EXPECT_TRUE(shown());
    EXPECT_EQ(textOf(view(), "PopUp/portrait/reinforce_text"), "+150");
    // A failed reply makes no offer, although the gems would pay for one.
    EXPECT_FALSE(detail()->multiReinforceBtnAval1);
    EXPECT_EQ(GuardianDataSet::getGuardian("Mars")->reinforcement, 150);
}

// ---- party

TEST_F(GuardianDetailUITest, LeavingAsTheOnlyMemberIsRefused) {
    guardian("Mars", 0, true);
    // Reads the party while Mars is its only member, so that the screen finds a party of one.
    GuardianDataSet::getPartyList(1, 1);
    open(guardian("Mars", 0, true), true);
    EXPECT_TRUE(isShown(view(), kAdmin + "Btn_Party/button/icon_quit"));
    ASSERT_TRUE(press(view(), kAdmin + "Btn_Party/button"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(toasts(), Names{"DIALOG_PARTY_NEED_OVER_ONE_ALLY"});
    EXPECT_EQ(sent(kDeploy), 0u);
    EXPECT_TRUE(shown());
}

TEST_F(GuardianDetailUITest, JoiningWithRoomSendsAndClosesOnTheReply) {
    partyMembers(2);
    // The extra pair of braces around the guardian makes the list a JSON array with one object.
    // Without it the pairs would form an object directly.
    server.setReply(
        kDeploy,
        {{"guardian_deploy_response",
          {{"guardian_list", {{{"guardian_type", "Mars"}, {"is_has_ally", true}, {"party_one", true}}}}}}});
    open(guardian("Mars", 0));
    EXPECT_TRUE(isShown(view(), kAdmin + "Btn_Party/button/icon_join"));
    ASSERT_TRUE(press(view(), kAdmin + "Btn_Party/button"));
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent(kDeploy), 1u);
    EXPECT_EQ(field(kDeploy, "join_guardian_type"), "Mars");
    EXPECT_EQ(field(kDeploy, "exit_guardian_type"), "");
    EXPECT_FALSE(shown());
}

TEST_F(GuardianDetailUITest, FullPartyGoesThroughThePickerAndClosesAtOnce) {
    partyMembers(5);
    // Holds the reply back, so that the checks right after the pick see the time before it
    // arrives.
    server.setDelay(kDeploy, 200);
    open(guardian("Mars", 0));
    ASSERT_TRUE(press(view(), kAdmin + "Btn_Party/button"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::guardian_list));
    // With five members the button asks who should leave, and nothing is sent until that is
    // chosen.
    EXPECT_EQ(sent(kDeploy), 0u);
    // The picker's party list is not built: hand it the pick as a row's tap would.
    auto* picker = testing_support::screenAs<GuardianListUI>(Type::guardian_list);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->listType, GuardianListUI::GuardianListType::party);
    picker->selectSlotCb("Onyx");
    // No settle() before these two checks: both screens must be closed by the callback itself.
    // Waiting first would also let the reply arrive and prove nothing about the order.
    EXPECT_FALSE(testing_support::screenShown(Type::guardian_list));
    EXPECT_FALSE(shown());  // before the reply
    ASSERT_TRUE(settle());
    ASSERT_EQ(sent(kDeploy), 1u);
    EXPECT_EQ(field(kDeploy, "join_guardian_type"), "Mars");
    EXPECT_EQ(field(kDeploy, "exit_guardian_type"), "Onyx");
}

}  // namespace
}  // namespace game
