// The deck guardian detail screen on its real layout with the sample guardians: the same panels as the
// guardian detail screen, no actions, its invention slots, its three listeners, shown again and closing.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "guardians/GuardianScreensSupport.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/screens/GuardianDeckDetailUI.h"
#include "guardians/screens/GuardianDetailUI.h"
#include "guardians/ui/GuardianSlot.h"
#include "guardians/ui/GuardianUI.h"
#include "hub/direction/TutorialUI.h"
#include "platform/Clock.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "player/PlayerDataSet.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using guardian_screens::Names;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Key = Updater::CallbackKey;

// A prefix rather than a full path: callers append a slot number from 1 to 5 and then a child, so
// passive 2's lock is this string plus "2/Lock".
const std::string kSkill = "PopUp/SkillInfo/SkillPortrait/PassiveSkill/slot";

// What the panels show, element by element: texts of the shown text elements and the shown marks.
Names panelsOf(platform::GameObject* view) {
    Names out;
    auto textAt = [&](const std::string& path) {
        // A shown text gives an entry such as "PopUp/portrait/SoulStone/Text=12". A hidden one is
        // recorded without its text, so leftover text in a hidden element cannot make two screens
        // differ.
        out.push_back(path + (isShown(view, path) ? "=" + textOf(view, path) : " hidden"));
    };
    auto markAt = [&](const std::string& path) {
        out.push_back(path + (isShown(view, path) ? " on" : " off"));
    };
    for (const char* t :
         {"ResourceBar/Diamond/Text", "ResourceBar/DragonStone/Text", "ResourceBar/Plask/Text",
          "ResourceBar/Gold/Text", "portrait/reinforce_text", "portrait/SoulStone/Text", "Guardian/text_name",
          "Guardian/text_transcendence", "LevelRank/Text_Level", "LevelRank/Text_Level2",
          "LevelRank/Text_Rank", "dmg/main/Text_dmg", "dmg/main/Text_amount", "life/main/Text_hp",
          "life/main/Text_amount", "SkillInfo/Text_subject", "SkillInfo/text_skillname",
          "SkillInfo/SkillContent/Viewport/Content/text_skillcontent"})
        textAt(std::string("PopUp/") + t);
    for (const char* row : {"dmg/content/attack_speed", "dmg/content/move_speed", "dmg/content/critical_rate",
                            "dmg/content/critical_dmg", "life/content/def", "life/content/reg",
                            "life/content/dmg_reduce", "life/content/dodge"}) {
        textAt(std::string("PopUp/") + row + "/text_subject");
        textAt(std::string("PopUp/") + row + "/text_amount");
    }
    for (int i = 1; i <= 7; ++i) {
        markAt("PopUp/portrait/grade/" + std::to_string(i));
        markAt("PopUp/portrait/frame_grade" + std::to_string(i));
    }
    for (int i = 0; i <= 5; ++i) markAt("PopUp/Guardian/icon_transforce" + std::to_string(i));
    for (const char* m : {"icon/group/patch", "icon/group/publi", "icon/group/cheat", "icon/attack_type/phy",
                          "icon/attack_type/mag", "icon/attack_range/mili", "icon/attack_range/ranged",
                          "icon/move_type/ground", "icon/move_type/sky", "info/ArrowIconVFX",
                          "dmg/main/icon/phy", "dmg/main/icon/mag"})
        markAt(std::string("PopUp/") + m);
    for (int k = 1; k <= 5; ++k) {
        textAt(kSkill + std::to_string(k) + "/Skill/Text");
        markAt(kSkill + std::to_string(k) + "/Lock");
        markAt(kSkill + std::to_string(k) + "/Skill/icon");
    }
    return out;
}

// Reads the five level texts in slot order without checking visibility. Entry k - 1 belongs to
// slot k, and the test cases list their expected levels the same way.
Names passiveLevelTexts(platform::GameObject* view) {
    Names out;
    for (int k = 1; k <= 5; ++k) out.push_back(textOf(view, kSkill + std::to_string(k) + "/Skill/Text"));
    return out;
}

class GuardianDeckDetailUITest : public testing_support::ScreenTest {
  protected:
    // The clock is fixed before any screen opens, so nothing drawn depends on when the test runs.
    // A fatal failure in openScreens ends the set-up before the sample is loaded.
    void SetUp() override {
        platform::Clock::setFixed(1'800'000'000);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        guardian_screens::loadSample();
    }

    // Looks the guardian up on each call instead of keeping a pointer. After setGuardian has
    // stored a new record, comparing a screen's guardianInfo with g() therefore tells whether the
    // screen still holds the earlier object.
    static std::shared_ptr<Guardian> g(const std::string& type) { return GuardianDataSet::getGuardian(type); }
    // Opens the deck detail as a deck slot does.
    void open(const std::string& type, bool inParty = false) {
        // The load has to settle before the view is used. The ASSERT macros need a function
        // returning void, so open hands nothing back and the tests fetch the screen through view()
        // and deck().
        UIManager::load(Type::guardian_deck_detail, GuardianDeckDetailUI::makeParam(g(type), inParty));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(shown());
    }
    void openDetail(const std::string& type) {
        UIManager::load(Type::guardian_detail, GuardianDetailUI::makeParam(g(type), false));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::screenShown(Type::guardian_detail));
    }
    static platform::GameObject* view() { return testing_support::screenView(Type::guardian_deck_detail); }
    static GuardianDeckDetailUI* deck() {
        return testing_support::screenAs<GuardianDeckDetailUI>(Type::guardian_deck_detail);
    }
    static bool shown() { return testing_support::screenShown(Type::guardian_deck_detail); }
    // Finds a guardian's row among the slots currently shown, or null when there is none. The
    // guardian screen must be loaded first, because its slots are read straight away.
    static GuardianSlot* row(const std::string& type) {
        auto* screen = testing_support::screenAs<GuardianUI>(Type::guardian);
        for (auto* s : screen->shownSlots())
            if (s->guardianInfo && s->guardianInfo->guardian_type == type) return s;
        return nullptr;
    }

};

TEST_F(GuardianDeckDetailUITest, ShowsTheDetailScreensPanelsForTheSameGuardian) {
    // One guardian with the values expected on its panels. A passive level of "Lv.0" also means
    // that the slot's lock must be shown.
    struct Case {
        const char* type;
        int level;
        Names passives;
        const char* rankTail;  // the rank maximum
        bool transcendence;
        const char* slot1Tail;  // the end of passive slot 1's name; none without its row
    };
    const std::vector<Case> cases = {
        // grade 5, in the party
        {"Mars", 139, {"Lv.2", "Lv.1", "Lv.1", "Lv.1", "Lv.1"}, "/7)", true, " Lv.2(+0)"},
        // grade 4, in the party; its transforce step 1 adds one passive level
        {"Fatality", 180, {"Lv.3", "Lv.3", "Lv.3", "Lv.3", "Lv.2"}, "/5)", true, " Lv.3(+1)"},
        // grade 3, waiting
        {"Onyx", 1, {"Lv.0", "Lv.0", "Lv.0", "Lv.0", "Lv.0"}, "/1)", false, nullptr},
        // grade 5, waiting
        {"Warden", 200, {"Lv.2", "Lv.2", "Lv.2", "Lv.2", "Lv.2"}, "/7)", false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        // Set before either screen opens, so both build their stats from the same level.
        g(c.type)->set_level(c.level);
        openDetail(c.type);
        // The detail screen serves as the reference. Its panels are copied into strings here, so
        // the list stays usable after the screen is unloaded on the next line.
        const Names detail = panelsOf(testing_support::screenView(Type::guardian_detail));
        UIManager::unload(Type::guardian_detail, false);

        open(c.type);
        EXPECT_EQ(panelsOf(view()), detail);
        EXPECT_EQ(textOf(view(), "PopUp/LevelRank/Text_Level"), "Lv." + std::to_string(c.level));
        EXPECT_EQ(passiveLevelTexts(view()), c.passives);
        // The lock must agree with the level text in both directions: Onyx at "Lv.0" shows five
        // locks, Mars shows none. Slots count from 1 and the vector from 0, hence k - 1.
        for (int k = 1; k <= 5; ++k)
            EXPECT_EQ(isShown(view(), kSkill + std::to_string(k) + "/Lock"), c.passives[k - 1] == "Lv.0")
                << k;
        const std::string rank = textOf(view(), "PopUp/LevelRank/Text_Rank");
        // Guards the substr below: with fewer than three characters the unsigned subtraction would
        // wrap around and substr would throw. Three characters are enough for a tail such as
        // "/7)".
        ASSERT_GE(rank.size(), 3u);
        EXPECT_EQ(rank.substr(rank.size() - 3), c.rankTail);
        // Grade alone does not decide this: Mars and Warden are both grade 5, yet the text is
        // expected for Mars and not for Warden.
        EXPECT_EQ(isShown(view(), "PopUp/Guardian/text_transcendence"), c.transcendence);
        EXPECT_EQ(textOf(view(), "PopUp/life/content/dodge/text_subject"), "EVADE_CHANCE");
        // The screen opens on tab 0, and selecting passive slot 1 moves it to tab 1. The skill
        // name is read before the click so that a guardian without a passive row can be checked
        // for keeping it.
        EXPECT_EQ(deck()->curTab, 0);
        const std::string active = textOf(view(), "PopUp/SkillInfo/text_skillname");
        ASSERT_TRUE(testing_support::clickToggle(view(), kSkill + "1"));
        EXPECT_EQ(deck()->curTab, 1);
        const std::string name = textOf(view(), "PopUp/SkillInfo/text_skillname");
        if (c.slot1Tail) {
            // Only the end is compared, leaving the skill's own name free. The level there repeats
            // the slot text, and the brackets hold the added part: " Lv.3(+1)" for Fatality, whose
            // transforce step adds one, and " Lv.2(+0)" for Mars.
            const std::string tail = c.slot1Tail;
            ASSERT_GE(name.size(), tail.size());
            EXPECT_EQ(name.substr(name.size() - tail.size()), tail);
        } else {
            EXPECT_EQ(name, active);  // no passive row: the texts stay
        }
        ASSERT_TRUE(press(view(), "PopUp/close_icon"));
        EXPECT_FALSE(shown());
    }
}

TEST_F(GuardianDeckDetailUITest, HasNoActionsAndLooksTheSameInAndOutOfTheParty) {
    // Capturing starts before the screen opens, because messages about elements that fail to bind
    // would be logged while it is being built.
    platform::LogCapture log;
    open("Mars", false);
    EXPECT_FALSE(log.contains("[UI]"));  // every element of its layout binds
    // Looks for the elements themselves instead of testing visibility: they must be absent from
    // the layout, not merely hidden.
    for (const char* path : {"PopUp/btn", "PopUp/portrait/btn_GuardianClothes",
                             "PopUp/portrait/reinforce_effect", "TranscendenceTutorial"})
        EXPECT_FALSE(platform::ui::findElement(view(), path)) << path;
    EXPECT_EQ(dynamic_cast<TutorialHost*>(deck()), nullptr);
    const Names outside = panelsOf(view());
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));

    // The same guardian with the party flag set. The flag reaches the screen, yet the panels must
    // equal the list taken before closing.
    open("Mars", true);
    EXPECT_TRUE(deck()->isInParty);
    EXPECT_EQ(panelsOf(view()), outside);
}

TEST_F(GuardianDeckDetailUITest, TheGuideArrowGoesForBothDetailScreens) {
    // Onyx has to come first. Once Fatality's tap has stored the flag, a missing arrow would no
    // longer prove anything about the grade, and the stored value could not be expected to be 0.
    open("Onyx");  // grade 3: never an arrow
    EXPECT_FALSE(isShown(view(), "PopUp/info/ArrowIconVFX"));
    ASSERT_TRUE(press(view(), "PopUp/info"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::guardian_rank_info));
    // Opening the rank info from a guardian without an arrow leaves the guide unfinished, so the
    // default 0 is still read.
    EXPECT_EQ(platform::Prefs::GetInt("guardian_rank_guide_done", 0), 0);
    UIManager::unload(Type::guardian_rank_info, false);
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));

    open("Fatality");  // grade 4
    EXPECT_TRUE(isShown(view(), "PopUp/info/ArrowIconVFX"));
    ASSERT_TRUE(press(view(), "PopUp/info"));
    ASSERT_TRUE(settle());
    // The tap both hides the arrow on the open screen and stores the flag, so the arrow goes
    // without reopening.
    EXPECT_FALSE(isShown(view(), "PopUp/info/ArrowIconVFX"));
    EXPECT_EQ(platform::Prefs::GetInt("guardian_rank_guide_done", 0), 1);
    UIManager::unload(Type::guardian_rank_info, false);
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));
    // The flag is shared: the detail screen has not been opened in this test before, and still it
    // shows no arrow for the same guardian.
    openDetail("Fatality");
    EXPECT_FALSE(isShown(testing_support::screenView(Type::guardian_detail), "PopUp/info/ArrowIconVFX"));
}

TEST_F(GuardianDeckDetailUITest, InventionTapsStopAtTheChecksThenReachTheDeckPickCallSite) {
    // The returned rule is changed later in the test, which lifts the level limit while the screen
    // stays open.
    auto rule = guardian_screens::lockedInventionSlots();
    open("Sasquatch");  // rank 2
    ASSERT_TRUE(press(view(), "PopUp/InventionBigSlot/Item"));
    EXPECT_EQ(guardian_screens::toasts(), Names{"CONTENT_OPEN_LIMIT_LEVEL"});

    // With the limit at 0 the level check passes and the rank check is reached. Sasquatch's rank 2
    // is under the 5 that slot 2 needs, so a different toast is added to the first.
    rule->limit_value = 0;
    ASSERT_TRUE(press(view(), "PopUp/InventionBigSlot2/Item"));  // below slot 2's rank 5
    EXPECT_EQ(guardian_screens::toasts(), (Names{"CONTENT_OPEN_LIMIT_LEVEL", "INVENTION_NOT_UNLOCK"}));

    // Started only now, so the lines found below come from the tap that passes the checks and not
    // from the two refused ones.
    platform::LogCapture log;
    ASSERT_TRUE(press(view(), "PopUp/InventionBigSlot/Item"));
    ASSERT_TRUE(settle());
    // Still two toasts: slot 1 accepts rank 2, so this tap was refused by neither check.
    EXPECT_EQ(guardian_screens::toasts().size(), 2u);
    EXPECT_TRUE(log.contains("InventionDeckPopup"));
    EXPECT_FALSE(log.contains("invention inventory"));
    EXPECT_FALSE(testing_support::screenShown(Type::invention_deck));
    EXPECT_FALSE(testing_support::screenShown(Type::invention_list));
    EXPECT_TRUE(shown());
}

TEST_F(GuardianDeckDetailUITest, ListensToInventionChangesAndTheMarketLinkOnly) {
    open("Warden");
    const std::string dmg = textOf(view(), "PopUp/dmg/main/Text_amount");
    const std::string reinforce = textOf(view(), "PopUp/portrait/SoulStone/Text");
    // A newer record of the same guardian: a higher level and more soul stones.
    const nlohmann::json record = {
        {"guardian_type", "Warden"}, {"is_has_ally", true}, {"grade", 5}, {"rank", 1}, {"soul_stone", 99}};
    // Stores a new object for Warden while the open screen keeps the one it was given. The level
    // is set afterwards so that it lands on the new object.
    GuardianDataSet::setGuardian(&record, false);
    g("Warden")->set_level(150);
    // The name is wrapped as a std::string on purpose: std::any keeps the exact type it was given,
    // and a bare literal would be held as a const char pointer.
    const ObjectArray type{std::any(std::string("Warden"))};
    // None of these six events may touch the screen. The checks after the loop confirm it through
    // both texts and through the guardian object, which is still the earlier one.
    for (Key k : {Key::guardian_reinforce, Key::guardian_transcendence, Key::guardian_transforce,
                  Key::guardian_clothes_change, Key::invention_bookmark, Key::invention_reinforce})
        Updater::runParamCallback(k, type);
    EXPECT_EQ(textOf(view(), "PopUp/dmg/main/Text_amount"), dmg);
    EXPECT_EQ(textOf(view(), "PopUp/portrait/SoulStone/Text"), reinforce);
    EXPECT_NE(deck()->guardianInfo, g("Warden"));

    // An invention equipped meanwhile: the guardian is re-read and the stats rebuilt; the portrait stays.
    Updater::runParamCallback(Key::invention_equip, type);
    EXPECT_EQ(deck()->guardianInfo, g("Warden"));
    EXPECT_NE(textOf(view(), "PopUp/dmg/main/Text_amount"), dmg);
    const std::string after = textOf(view(), "PopUp/dmg/main/Text_amount");
    // The new record has 99 soul stones, but the text stays as it was, showing that the update
    // rebuilds the stats and not the portrait.
    EXPECT_EQ(textOf(view(), "PopUp/portrait/SoulStone/Text"), reinforce);
    openDetail("Warden");
    // The detail screen is opened fresh from the current record, so an equal amount confirms that
    // the rebuilt stats are complete, not just different.
    EXPECT_EQ(textOf(testing_support::screenView(Type::guardian_detail), "PopUp/dmg/main/Text_amount"),
              after);
    UIManager::unload(Type::guardian_detail, false);

    // The second event that is listened to. This time the object stays the same and only its level
    // changes, so the text can differ only if the stats are rebuilt.
    g("Warden")->set_level(10);
    Updater::runParamCallback(Key::invention_option_change, type);
    EXPECT_NE(textOf(view(), "PopUp/dmg/main/Text_amount"), after);

    Updater::runParamCallback(Key::banner_link_market, nullptr);
    EXPECT_FALSE(shown());
    // Hidden, it hears nothing.
    g("Warden")->set_level(150);
    Updater::runParamCallback(Key::invention_equip, type);
    // Level 150 produced the text in after and level 10 the one now standing. Had the hidden
    // screen reacted to the event, going back to 150 would have restored after.
    EXPECT_NE(textOf(view(), "PopUp/dmg/main/Text_amount"), after);
}

TEST_F(GuardianDeckDetailUITest, ShownAgainItReReadsTheGuardianOnly) {
    open("Mars");
    EXPECT_EQ(textOf(view(), "PopUp/portrait/SoulStone/Text"), "12");
    UIManager::load(Type::transelect_guide);  // same layer: hides the deck detail
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown());
    const nlohmann::json record = {
        {"guardian_type", "Mars"}, {"is_has_ally", true}, {"grade", 5}, {"rank", 1},
        {"soul_stone", 40},        {"party_one", true}};
    // Replaced while the deck detail is hidden, so the new object can only be picked up when the
    // screen is shown again.
    GuardianDataSet::setGuardian(&record, false);
    UIManager::unload(Type::transelect_guide, false);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(shown());
    EXPECT_EQ(deck()->guardianInfo, g("Mars"));
    // The record now says 40, so the old 12 shows that returning to the screen swaps the guardian
    // without redrawing this text.
    EXPECT_EQ(textOf(view(), "PopUp/portrait/SoulStone/Text"), "12");  // the portrait is not rebuilt
}

TEST_F(GuardianDeckDetailUITest, ClosesByButtonAndBackKeyAndLeavesTheGuardianRowsAlone) {
    UIManager::load(Type::guardian);
    ASSERT_TRUE(settle());
    ASSERT_NE(row("Mars"), nullptr);
    g("Mars")->set_level(10);
    // Draws the rows at level 10. The level is then raised to 30 without another build, which
    // leaves the row out of date on purpose: if something refreshes it, the text turns to "Lv 30".
    testing_support::screenAs<GuardianUI>(Type::guardian)->buildSlot(false);
    ASSERT_EQ(textOf(row("Mars")->gameObject(), "Guardians/text_Level"), "Lv 10");
    g("Mars")->set_level(30);

    open("Mars");
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));
    EXPECT_FALSE(shown());
    open("Mars");
    // The back key must close the deck detail and leave the guardian screen beneath it open.
    UIManager::onPressBackButon();
    EXPECT_FALSE(shown());
    EXPECT_TRUE(testing_support::screenShown(Type::guardian));
    // Two closes later the row still reads level 10, so neither way of closing rebuilt it.
    EXPECT_EQ(textOf(row("Mars")->gameObject(), "Guardians/text_Level"), "Lv 10");

    // The detail screen's close refreshes them.
    openDetail("Mars");
    // The counterpart that shows the check above can fail: the same row, closed from the detail
    // screen, moves from 10 to 30.
    ASSERT_TRUE(press(testing_support::screenView(Type::guardian_detail), "PopUp/close_icon"));
    EXPECT_EQ(textOf(row("Mars")->gameObject(), "Guardians/text_Level"), "Lv 30");
}

}  // namespace
}  // namespace game
