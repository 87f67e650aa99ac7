// The guardian preview and the promotion rank popup on their real layouts against the local server:
// level-1 values, owned and not, join, leave, a full party, the second tap, a failed deploy, the skill
// tabs, and the rank popup's reached ranks and hidden rows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "guardians/GuardianScreensSupport.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/screens/GuardianModelDetailUI.h"
#include "guardians/ui/GuardianListUI.h"
#include "guardians/widgets/GuardianRankInfoUI.h"
#include "platform/ui/Toggle.h"
#include "shell/ui/UIManager.h"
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

// Drives the preview as a player would, by pressing elements of its real layout, and reads the
// outcome from four places: the elements shown, the toasts, the fields the server received, and
// the party in GuardianDataSet. Some tests call the screen's handlers directly, because the button
// that leads to them is hidden in that state. settle() must run between an action and its checks,
// as the deploy reply arrives later.
class GuardianPreviewTest : public testing_support::ScreenTest {
  protected:
    // One entry per toast, its lines joined.
    static Names toasts() { return guardian_screens::toasts(); }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        guardian_screens::loadSample();
        Updater::addCallbackNoParam(Updater::CallbackKey::guardian_deploy, this, "seen",
                                    [this] { ++deployRaised; });
        ASSERT_TRUE(settle());
    }
    // Looked up at each call instead of being kept, so a test that opens the preview again or
    // opens another screen over it does not hold an old pointer.
    static platform::GameObject* view() { return testing_support::screenView(Type::guardian_model_detail); }
    static GuardianModelDetailUI* preview() {
        return testing_support::screenAs<GuardianModelDetailUI>(Type::guardian_model_detail);
    }
    // A failed ASSERT in here ends only this helper; the calling test carries on and reports its
    // own failures as well.
    void openPreview(const std::string& type) {
        UIManager::load(Type::guardian_model_detail, GuardianModelDetailUI::makeParam(type, true));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::screenShown(Type::guardian_model_detail));
    }
    // The types in party order. The sample starts with Sasquatch, Fatality and Mars, which is the
    // base for the lists expected after a join or a leave.
    static std::vector<std::string> story1() {
        std::vector<std::string> out;
        for (const auto& g : GuardianDataSet::getPartyList(1, 1)) out.push_back(g->guardian_type);
        return out;
    }
    // Gives the fields of the GuardianDeploy request; how many were sent has to be checked
    // separately through receivedFor.
    Names fields() const { return guardian_screens::fields(server, "guardian/GuardianDeploy"); }

    // Counts raises of the guardian_deploy key: one after a deploy that went through, none after a
    // failed one.
    int deployRaised = 0;
};

// The record is put at level 180 before opening, so a preview that read its level from the record
// would not show "Lv.1". Ownership and party membership do come from the record, which is why the
// quit button is the one shown.
TEST_F(GuardianPreviewTest, ShowsTheDefinitionAtLevelOneWhateverTheRecord) {
    GuardianDataSet::getGuardian("Fatality")->set_level(180);
    openPreview("Fatality");
    struct Row {
        const char* path;
        const char* text;
    };
    const std::vector<Row> rows = {
        {"PopUp/text_level", "Lv.1"},
        {"PopUp/dmg/main/Text_amount", "180"},
        {"PopUp/dmg/content/attack_speed/text_amount", "0.8/s"},  // 1 / 1.2 s
        {"PopUp/dmg/content/move_speed/text_amount", "1"},
        {"PopUp/dmg/content/critical_rate/text_amount", "10%"},
        {"PopUp/dmg/content/critical_dmg/text_amount", "160%"},
        {"PopUp/life/main/Text_amount", "900"},
        {"PopUp/life/content/def/text_amount", "40"},
        {"PopUp/life/content/reg/text_amount", "60"},
        {"PopUp/life/content/dmg_reduce/text_amount", "0%"},
        {"PopUp/life/content/dodge/text_amount", "0.05%"},
        {"PopUp/title/Text", "SETTING_NAME_5"},
        {"PopUp/join_btn/join/Text", "PARTICIPATE_TO_PARTY_TITLE"},
    };
    // The text of the join button is read although that button is hidden for a member, so the
    // label has to be set whichever button is visible.
    for (const auto& r : rows) EXPECT_EQ(textOf(view(), r.path), r.text) << r.path;
    // Grade 4, Publi, ability damage, ranged, on the ground ("G").
    struct Mark {
        const char* path;
        bool shown;
    };
    // Both sides of a pair are listed, the one shown and the one hidden, so a layout that leaves
    // both switched on fails too.
    const std::vector<Mark> marks = {
        {"PopUp/portrait/grade/4", true},
        {"PopUp/portrait/frame_grade4", true},
        {"PopUp/portrait/grade/5", false},
        {"PopUp/owned/on", true},
        {"PopUp/owned/off", false},
        {"PopUp/icon/group/publi", true},
        {"PopUp/icon/group/cheat", false},
        {"PopUp/icon/attack_type/mag", true},
        {"PopUp/icon/attack_type/phy", false},
        {"PopUp/icon/attack_range/ranged", true},
        {"PopUp/icon/attack_range/mili", false},
        {"PopUp/icon/move_type/ground", true},
        {"PopUp/icon/move_type/sky", false},
        {"PopUp/dmg/main/icon/mag", true},
        {"PopUp/dmg/main/icon/phy", false},
        {"PopUp/portrait/btn_GuardianClothes", true},
        {"PopUp/join_btn/quit", true},
        {"PopUp/join_btn/join", false},
        {"PopUp/join_btn/off", false},
    };
    for (const auto& m : marks) EXPECT_EQ(isShown(view(), m.path), m.shown) << m.path;
}

// With no record there is nothing to join or leave, and the "off" button stands in for the other
// two. The handlers have to refuse by themselves as well, since they can be reached without the
// buttons.
TEST_F(GuardianPreviewTest, AGuardianNotOwnedHasNoPartyButtonsAndIsRefused) {
    openPreview("Wisp");
    EXPECT_TRUE(isShown(view(), "PopUp/join_btn/off"));
    EXPECT_EQ(textOf(view(), "PopUp/join_btn/off/Text"), "NO_OWN_TITLE");
    EXPECT_TRUE(isShown(view(), "PopUp/owned/off"));
    EXPECT_FALSE(isShown(view(), "PopUp/owned/on"));
    for (const char* hidden :
         {"PopUp/join_btn/join", "PopUp/join_btn/quit", "PopUp/portrait/btn_GuardianClothes"})
        EXPECT_FALSE(isShown(view(), hidden)) << hidden;
    EXPECT_TRUE(isShown(view(), "PopUp/icon/attack_range/mili"));
    // Called directly because both buttons are hidden. Each call must add its own toast, hence two
    // equal entries, and neither may reach the server.
    preview()->onClickJoin();
    preview()->onClickQuit();
    EXPECT_EQ(toasts(), (Names{"NO_OWN_TITLE", "NO_OWN_TITLE"}));
    EXPECT_TRUE(server.receivedFor("guardian/GuardianDeploy").empty());
}

// Both presses land on a button that is still visible, as the asserts require, so it is the
// pending request and not a hidden button that stops the second one. After the reply the party
// list, the button, the toast and the raised key must all agree.
TEST_F(GuardianPreviewTest, JoinSendsOnceAndTheQuitButtonReplacesTheJoinButton) {
    openPreview("Goblet");
    ASSERT_TRUE(isShown(view(), "PopUp/join_btn/join"));
    ASSERT_TRUE(press(view(), "PopUp/join_btn/join"));
    ASSERT_TRUE(press(view(), "PopUp/join_btn/join"));  // before the reply: ignored
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.receivedFor("guardian/GuardianDeploy").size(), 1u);
    EXPECT_EQ(fields(),
              (Names{"current_guardian_deck=1", "join_guardian_type=Goblet", "exit_guardian_type="}));
    EXPECT_EQ(toasts(), (Names{"PARTY_SUCCESS_PARTICIPATE"}));
    EXPECT_TRUE(isShown(view(), "PopUp/join_btn/quit"));
    EXPECT_FALSE(isShown(view(), "PopUp/join_btn/join"));
    EXPECT_EQ(story1(), (std::vector<std::string>{"Sasquatch", "Fatality", "Mars", "Goblet"}));
    EXPECT_EQ(deployRaised, 1);
}

// The counterpart of the join: the type travels in the exit field and the join field is sent
// empty. The sample's three members become two, enough to pass the rule that one must stay.
TEST_F(GuardianPreviewTest, LeaveSendsTheExitAndTheJoinButtonComesBack) {
    openPreview("Mars");
    ASSERT_TRUE(press(view(), "PopUp/join_btn/quit"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(fields(), (Names{"current_guardian_deck=1", "join_guardian_type=", "exit_guardian_type=Mars"}));
    EXPECT_EQ(toasts(), (Names{"PARTY_SUCCESS_EXCEPT"}));
    EXPECT_TRUE(isShown(view(), "PopUp/join_btn/join"));
    EXPECT_EQ(story1(), (std::vector<std::string>{"Sasquatch", "Fatality"}));
    EXPECT_EQ(deployRaised, 1);
}

TEST_F(GuardianPreviewTest, LeavingTheLastMemberIsRefusedBeforeTheMembershipCheck) {
    // Empties the party down to Sasquatch directly in the data set, without requests, so the check
    // at the end can demand that no deploy was sent at all.
    for (const char* t : {"Mars", "Fatality"}) GuardianDataSet::getGuardian(t)->party_one = false;
    openPreview("Sasquatch");
    ASSERT_TRUE(press(view(), "PopUp/join_btn/quit"));
    // Rebuilds the open preview for Goblet, who is outside the party, while Sasquatch is still its
    // only member. Both refusals would apply now, and the toast tells which check comes first.
    preview()->build(GuardianModelDetailUI::makeParam("Goblet", false));  // not a member
    preview()->onClickQuit();
    EXPECT_EQ(toasts(), (Names{"DIALOG_PARTY_NEED_OVER_ONE_ALLY", "DIALOG_PARTY_NEED_OVER_ONE_ALLY"}));
    EXPECT_TRUE(server.receivedFor("guardian/GuardianDeploy").empty());
}

// Three sample members plus Goblet and Thorn make five, and with five the join opens the picker
// instead of sending. Picking Mars then sends a single request with Quill joining and Mars
// leaving, so the party still has five members afterwards.
TEST_F(GuardianPreviewTest, AFullPartyGoesThroughThePickerAndTheDeployNamesBoth) {
    for (const char* t : {"Goblet", "Thorn"}) {
        openPreview(t);
        ASSERT_TRUE(press(view(), "PopUp/join_btn/join"));
        ASSERT_TRUE(settle());
    }
    // A precondition of the rest: with fewer members the join of Quill would be sent at once and
    // the picker would not open.
    ASSERT_EQ(story1().size(), 5u);
    // Drops the two joins used to fill the party, so the check for no request below speaks only of
    // Quill.
    server.clearReceived();
    openPreview("Quill");
    ASSERT_TRUE(press(view(), "PopUp/join_btn/join"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::guardian_list));
    EXPECT_TRUE(server.receivedFor("guardian/GuardianDeploy").empty());
    auto* picker = testing_support::screenAs<GuardianListUI>(Type::guardian_list);
    ASSERT_NE(picker, nullptr);
    picker->selectSlotCb("Mars");  // the picker hands the leaving member to the preview's swap
    ASSERT_TRUE(settle());
    EXPECT_EQ(fields(),
              (Names{"current_guardian_deck=1", "join_guardian_type=Quill", "exit_guardian_type=Mars"}));
    EXPECT_TRUE(isShown(view(), "PopUp/join_btn/quit"));
    EXPECT_EQ(story1(), (std::vector<std::string>{"Sasquatch", "Fatality", "Goblet", "Thorn", "Quill"}));
}

TEST_F(GuardianPreviewTest, AMemberAlreadyJoinedIsToldSoAndAFailedDeployChangesNothing) {
    openPreview("Mars");
    // The handler is called directly because a member's preview shows the quit button in place of
    // the join button.
    preview()->onClickJoin();
    EXPECT_EQ(toasts(), (Names{"DIALOG_ALREADY_PARTICIPATED_PARTY_DESCRIPTION"}));

    openPreview("Goblet");
    // The forced status makes the reply fail. The screen has to keep the join button, raise an
    // alert and leave the deploy key alone, because nothing was stored.
    server.setStatus("guardian/GuardianDeploy", 500);
    ASSERT_TRUE(press(view(), "PopUp/join_btn/join"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(isShown(view(), "PopUp/join_btn/join"));
    EXPECT_EQ(deployRaised, 0);
    EXPECT_FALSE(alerts.empty());
    // The failure frees the next tap.
    server.clearReply("guardian/GuardianDeploy");
    ASSERT_TRUE(press(view(), "PopUp/join_btn/join"));
    ASSERT_TRUE(settle());
    // The failed request counts as received too, so two means that the second tap was really sent.
    // If the pending state survived a failure, this would stay at one.
    EXPECT_EQ(server.receivedFor("guardian/GuardianDeploy").size(), 2u);
    EXPECT_TRUE(isShown(view(), "PopUp/join_btn/quit"));
}

// Tab 0 is the active skill, and the tabs of the passive slots carry the slot's number. Choosing a
// slot without a skill still moves curTab, here to 4, but the texts stay those of slot 2, the last
// skill shown.
TEST_F(GuardianPreviewTest, SkillTabsShowTheirSkillAndAnEmptySlotKeepsTheTexts) {
    openPreview("Fatality");
    EXPECT_EQ(preview()->curTab, 0);
    const std::string activeName = textOf(view(), "PopUp/hero_skill/text_skillname");
    EXPECT_FALSE(activeName.empty());
    // The toggle must agree with curTab: on opening, the active skill's toggle is the one switched
    // on.
    EXPECT_TRUE(dynamic_cast<platform::ui::Toggle*>(
                    platform::ui::findElement(view(), "PopUp/hero_skill/SkillPortrait/ActiveSkill")
                        ->getComponent<platform::ui::Toggle>())
                    ->isOn());
    const std::string slot = "PopUp/hero_skill/SkillPortrait/PassiveSkill/slot";
    ASSERT_TRUE(testing_support::clickToggle(view(), slot + "2"));
    EXPECT_EQ(preview()->curTab, 2);
    const std::string name2 = textOf(view(), "PopUp/hero_skill/text_skillname");
    EXPECT_FALSE(name2.empty());
    EXPECT_NE(name2, activeName);
    ASSERT_TRUE(testing_support::clickToggle(view(), slot + "4"));  // Fatality has no fourth passive
    EXPECT_EQ(preview()->curTab, 4);
    EXPECT_EQ(textOf(view(), "PopUp/hero_skill/text_skillname"), name2);
    // Every opening starts on the active skill again.
    openPreview("Fatality");
    EXPECT_EQ(preview()->curTab, 0);
}

// Checks that the screen removes its own listener when destroyed. Without that, a toggle still
// held elsewhere would keep a callback into a screen that no longer exists.
TEST_F(GuardianPreviewTest, DestroyingThePreviewTakesItsListenerOffAToggleThatOutlivesIt) {
    openPreview("Fatality");
    // One skill toggle is held past the screen; the others are freed before the screen's own destroy.
    auto kept = platform::ui::findElement(view(), "PopUp/hero_skill/SkillPortrait/PassiveSkill/slot2");
    // `kept` holds the element alive through the destroy below. The raw toggle pointer taken from
    // it is valid only as long as `kept` is.
    ASSERT_TRUE(kept);
    auto* toggle = kept->getComponent<platform::ui::Toggle>();
    ASSERT_TRUE(toggle);
    const size_t withScreen = toggle->onValueChanged.listenerCount();
    // At least one listener has to be there first. It proves that the screen had registered, and
    // it keeps the unsigned withScreen - 1 from wrapping round.
    ASSERT_GE(withScreen, 1u);
    view()->destroy();
    // Exactly one fewer: the screen takes off its own listener and leaves any others on the toggle
    // in place.
    EXPECT_EQ(toggle->onValueChanged.listenerCount(), withScreen - 1);
}

// The preview stays open beneath the screens it opens, so its info button and close icon are
// pressed in turn on the same view. Only the close icon takes the preview down.
TEST_F(GuardianPreviewTest, TheClothesAndRankButtonsOpenTheirScreens) {
    openPreview("Mars");
    ASSERT_TRUE(press(view(), "PopUp/portrait/btn_GuardianClothes"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::clothes));
    ASSERT_TRUE(press(view(), "PopUp/button_info"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::guardian_rank_info));
    auto* info = testing_support::screenAs<GuardianRankInfoUI>(Type::guardian_rank_info);
    // Tests both pointers before the type is read, so a popup opened without its guardian fails
    // here and does not crash.
    ASSERT_TRUE(info && info->guardianInfo);
    EXPECT_EQ(info->guardianInfo->guardian_type, "Mars");
    ASSERT_TRUE(press(view(), "PopUp/close_icon"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::guardian_model_detail));
}

// ---- the rank popup

class GuardianRankInfoTest : public GuardianPreviewTest {
  protected:
    static platform::GameObject* popup() { return testing_support::screenView(Type::guardian_rank_info); }
    // Takes the guardian's model and not its record, which is what lets the popup open for a
    // guardian the player does not hold.
    void openRankInfo(const std::string& type) {
        UIManager::load(Type::guardian_rank_info,
                        GuardianRankInfoUI::makeParam(GuardianDataSet::getModel(type)));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::screenShown(Type::guardian_rank_info));
    }
    // Path of the row for rank n; rows are numbered from 1, so the number is the rank itself.
    static std::string row(int n) { return "Popup/frame/SpecialSkill/content/" + std::to_string(n); }
    // Mars gets rows for ranks 3 to 7; rank 6 names an effect without a row.
    static void addMarsRanks() {
        // Must run before the popup opens, since the rows are built from this table. Ranks 3 to 7
        // get effect 2, except rank 6, whose effect 99 has no row to show. The entries stand under
        // "Mars" alone and do not touch other guardians.
        auto& rows = GuardianDataSet::promotion_model_dict["Mars"];
        for (int n = 3; n <= 7; ++n) {
            auto p = std::make_shared<PromotionModel>();
            p->guardian_type = "Mars";
            p->rank = n;
            p->effect_id = n == 6 ? 99 : 2;
            rows[n] = p;
        }
    }
};

// The effects section is hidden as a whole for this grade, yet its heading is still filled in, as
// the last check reads it from the hidden section. The attributes do not depend on the grade's
// effects and are shown.
TEST_F(GuardianRankInfoTest, AGradeThreeGuardianShowsItsAttributesAndNoEffects) {
    openRankInfo("Sasquatch");
    EXPECT_FALSE(isShown(popup(), "Popup/frame/SpecialSkill"));
    EXPECT_TRUE(isShown(popup(), "Popup/frame/attribute/content/group/icon/patch"));
    EXPECT_TRUE(isShown(popup(), "Popup/frame/attribute/content/attack_type/icon/phy"));
    EXPECT_TRUE(isShown(popup(), "Popup/frame/attribute/content/attack_range/icon/mili"));
    EXPECT_EQ(textOf(popup(), "Popup/frame/attribute/content/attack_type/text"), "DAMAGE_TYPE_1");
    EXPECT_EQ(textOf(popup(), "Popup/frame/attribute/content/attack_range/text"), "ATTACK_RANGE_1");
    EXPECT_EQ(textOf(popup(), "Popup/frame/attribute/Text_subject"), "ATTRIBUTE");
    EXPECT_EQ(textOf(popup(), "Popup/frame/SpecialSkill/Text_subject"), "PROMOTION_SKILL_TITLE_TEXT");
}

// The record's rank is set to 5 before opening, so rows 1 to 5 are on and 7 is off. Row 6 is
// missing because of its effect, which must not stop the later row 7 from showing.
TEST_F(GuardianRankInfoTest, ReachedRanksAreMarkedAndARankWithoutEffectRowIsHidden) {
    addMarsRanks();
    GuardianDataSet::getGuardian("Mars")->rank = 5;
    openRankInfo("Mars");
    ASSERT_TRUE(isShown(popup(), "Popup/frame/SpecialSkill"));
    struct Case {
        int rank;
        bool shown, on;
    };
    const std::vector<Case> cases = {{1, true, true}, {2, true, true},   {3, true, true}, {4, true, true},
                                     {5, true, true}, {6, false, false}, {7, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(isShown(popup(), row(c.rank)), c.shown);
        if (!c.shown) continue;
        EXPECT_EQ(isShown(popup(), row(c.rank) + "/text/icon_on"), c.on);
        EXPECT_EQ(isShown(popup(), row(c.rank) + "/text/icon_off"), !c.on);
        const std::string text = textOf(popup(), row(c.rank) + "/text");
        // rfind with position 0 can match only at the very start, so this asks whether the text
        // begins with the colour tag: white for a reached rank, grey for one still ahead.
        EXPECT_EQ(text.rfind(c.on ? "<color=#ffffff>" : "<color=#808080ff>", 0), 0u) << text;
    }
    // Ranks 1 and 2 carry a possession effect as a second line; rank 3 has none.
    EXPECT_NE(textOf(popup(), row(1) + "/text").find('\n'), std::string::npos);
    EXPECT_EQ(textOf(popup(), row(3) + "/text").find('\n'), std::string::npos);
}

// Without a record the popup treats the guardian as being at rank 1: row 1 is on and row 2 is
// grey. The first assert secures that premise, as a held Orbit could have a higher rank.
TEST_F(GuardianRankInfoTest, AGuardianNotHeldShowsOnlyRankOneReachedAndTheDimCloses) {
    ASSERT_FALSE(GuardianDataSet::getGuardian("Orbit"));
    openRankInfo("Orbit");
    EXPECT_TRUE(isShown(popup(), row(1) + "/text/icon_on"));
    EXPECT_TRUE(isShown(popup(), row(2) + "/text/icon_off"));
    EXPECT_EQ(textOf(popup(), row(2) + "/text").rfind("<color=#808080ff>", 0), 0u);
    for (int n = 3; n <= 7; ++n) EXPECT_FALSE(isShown(popup(), row(n))) << n;  // no promotion rows
    ASSERT_TRUE(press(popup(), "dim"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(testing_support::screenShown(Type::guardian_rank_info));
}

}  // namespace
}  // namespace game
