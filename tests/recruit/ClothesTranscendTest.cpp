// The clothes information popup, the transcendence screen, its material picker and its result popup by
// taps against the local server: refusals, the collection, wearing, pickers that leave out what is
// chosen, both transcend buttons, the last level, and the information popup following.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "platform/LogSink.h"
#include "recruit/ClothesSample.h"
#include "recruit/ClothesTranscendUI.h"
#include "recruit/GuardianClothesInfoPopup.h"
#include "recruit/GuardianClothesListUI.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;
using DS = GuardianClothesDataSet;
// Taps through the clothes information popup, the transcendence screen opened from it, the
// material picker opened from that screen and the result popup, with the local server answering.
// All of them draw on the static clothes data set, so a test changes counts, levels or rows there
// before opening the view that reads them. A pick returns to the transcendence screen, an accepted
// request updates the data set, and the result and the information popup then show the new level.
// Server answers are scripted only where a test needs a fixed outcome.
constexpr const char* kClothesTranscendAction = "guardian_clothes/GuardianClothesTranscendence";

// The helpers turn each view into a short list of strings, so one comparison covers what is shown,
// what is hidden and the order.
class ClothesTranscendTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        ASSERT_TRUE(clothes_sample::loadSample());
        // The third effect title has no text on purpose or otherwise in this list, so lines using
        // it are expected to show the key itself.
        for (auto [key, text] : {std::pair{"HUE_AGENCY_EFFECT_TITLE_1", "Damage"}, {"HUE_AGENCY_EFFECT_TITLE_2", "Health"},
                                 {"SELECT_CLOTHES", "Grade {0} x{1}"}, {"GUARDIAN_CLOTHES_TRANSCEND_EFFECT_DESC", "Effect {0}"},
                                 {"CLOTHES_TRANSCEND_DESCRIPTION", "Each level adds {0}"},
                                 {"EQUIPMENT_TRANSCEND_BONUS_TITLE", "Bonus"}, {"TRANSCEND_GRADE", "Level"}})
            Locale::codeDict[key] = text;
    }
    static platform::GameObject* info() { return screenView(Type::hue_agency_clothes_info); }
    static platform::GameObject* transcend() { return screenView(Type::clothes_transcend); }
    static platform::GameObject* picker() { return screenView(Type::guardian_clothes_list); }
    void openInfo(int id) {
        // The popup takes the clothes id as its load parameter. It is loaded again for each
        // clothes, also while it is still open from the one before.
        UIManager::load(Type::hue_agency_clothes_info, GuardianClothesInfoPopup::makeParam(id));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::hue_agency_clothes_info));
    }
    static Names wearControls() {
        Names out;
        // The three paths exclude one another, so a correct popup yields one entry. The first six
        // characters, "PopUp/", are cut off.
        for (const char* p : {"PopUp/btn_Equip", "PopUp/CannotEquip", "PopUp/Equipped"})
            if (isShown(info(), p)) out.push_back(std::string(p).substr(6));
        return out;
    }
    static Names infoEffects() {
        Names out;
        // Hidden lines are skipped, so an empty list means that the clothes has no effect at all.
        for (int i = 1; i <= 5; ++i)
            if (isShown(info(), "PopUp/Effect/Line" + std::to_string(i)))
                out.push_back(textOf(info(), "PopUp/Effect/Line" + std::to_string(i)));
        return out;
    }
    // The collection places shown: clothes id, "~" when dimmed.
    static Names collection() {
        Names out;
        auto* popup = testing_support::screenAs<GuardianClothesInfoPopup>(Type::hue_agency_clothes_info);
        // Places without a slot or with a hidden one are left out, so the size of the list is the
        // number of members shown.
        for (auto* slot : popup->_collectionSlotArr)
            if (slot && slot->gameObject()->activeSelf())
                out.push_back(std::to_string(slot->clothesInfo.clothesId) + (isShown(slot->gameObject(), "Dim") ? "~" : ""));
        return out;
    }
    // The picker's entries: clothes id and the have / need text.
    static Names entries() {
        Names out;
        // The order is that of the picker's own slots, which matters where a test checks that new
        // entries come last.
        for (auto* slot : testing_support::ref(
                              testing_support::screenAs<GuardianClothesListUI>(Type::guardian_clothes_list),
                              "clothes picker")
                              .shownSlots())
            out.push_back(std::to_string(slot->clothesInfo.clothesId) + " " + textOf(slot->gameObject(), "MaterialCount"));
        return out;
    }
    bool pickEntry(int id) {
        // Taps the first entry with this id and returns false when the picker does not list it, so
        // an id that was left out fails the caller's assertion.
        for (auto* slot : testing_support::ref(
                              testing_support::screenAs<GuardianClothesListUI>(Type::guardian_clothes_list),
                              "clothes picker")
                              .shownSlots())
            if (slot->clothesInfo.clothesId == id) return press(slot->gameObject(), "BG");
        return false;
    }
    static ClothesTranscendUI* screen() { return testing_support::screenAs<ClothesTranscendUI>(Type::clothes_transcend); }
    void openTranscend(int id) {
        // Goes through the information popup instead of loading the screen directly. That popup
        // therefore stays open beneath, and the clothes must pass its refusals by ownership, grade
        // and level.
        ASSERT_NO_FATAL_FAILURE(openInfo(id));
        ASSERT_TRUE(press(info(), "PopUp/btn_Transcend"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::clothes_transcend));
    }
};

TEST_F(ClothesTranscendTest, AClothesNeverOwnedShowsItsCollectionDimmedAndRefusesTheTranscendButton) {
    openInfo(102);  // Sasquatch, grade 3, not owned; first named in collection 2
    EXPECT_FALSE(isShown(info(), "PopUp/Main/Dim"));
    EXPECT_FALSE(isShown(info(), "PopUp/Main/Count"));
    // Neither the wear button nor the worn mark may appear for a clothes the player lacks.
    EXPECT_EQ(wearControls(), (Names{"CannotEquip"}));
    // A grade 3 clothes shows three lines, one for each grade up to its own.
    EXPECT_EQ(infoEffects(), (Names{"Health 2%", "Damage 3%", "HUE_AGENCY_EFFECT_TITLE_3 2%"}));
    // Five members in table order, not sorted by id. Only 302 is owned, so it alone is not dimmed.
    EXPECT_EQ(collection(), (Names{"301~", "201~", "102~", "302", "401~"}));
    EXPECT_EQ(textOf(info(), "PopUp/Collection/Name"), "GUARDIAN_CLOTHES_LOCALE_2");
    EXPECT_EQ(textOf(info(), "PopUp/Collection/Effect"), "Damage 5%");
    ASSERT_TRUE(press(info(), "PopUp/btn_Transcend"));
    // The whole list is compared, so the tap must give exactly one toast.
    EXPECT_EQ(toasts(), (Names{"DIALOG_CLOTHES_NOT_UNLOCKED"}));
    EXPECT_FALSE(screenShown(Type::clothes_transcend));
}

TEST_F(ClothesTranscendTest, RefusalsByGradeAndLevelAndWearControls) {
    struct Case {
        int id;
        const char* toast;
    };
    // The level is written straight into the data set, so no request is needed to reach the limit.
    DS::getGuardianClothes(101)->transcendence = 3;  // grade 2's last level
    // 103 is grade 1 and is refused for its grade at any level. 101 is grade 2 and is refused only
    // because of the level set above.
    for (auto c : {Case{103, "DIALOG_CLOTHES_CAN_NOT_TRANSCEND"}, Case{101, "DIALOG_CLOTHES_MAX_TRANSCEND_LEVEL"}}) {
        SCOPED_TRACE(c.id);
        openInfo(c.id);
        ASSERT_TRUE(press(info(), "PopUp/btn_Transcend"));
        // Only the newest toast is compared, since the toast of the first case is still in the
        // list.
        EXPECT_EQ(toasts().back(), c.toast);
        EXPECT_FALSE(screenShown(Type::clothes_transcend));
    }
    // 101 is worn by Sasquatch; its collection (1) is complete: three places, none dimmed.
    openInfo(101);
    EXPECT_EQ(wearControls(), (Names{"Equipped"}));
    EXPECT_EQ(collection(), (Names{"101", "103", "202"}));
    // Grade 2 gives two effect lines.
    EXPECT_EQ(infoEffects().size(), 2u);
    // The event clothes has no effect lines.
    openInfo(303);
    EXPECT_TRUE(infoEffects().empty());
    // 302 is Mars's and not worn: the wear button sends and the worn mark follows.
    openInfo(302);
    EXPECT_EQ(wearControls(), (Names{"btn_Equip"}));
    ASSERT_TRUE(press(info(), "PopUp/btn_Equip"));
    ASSERT_TRUE(settle());
    // The request names the guardian as well as the clothes.
    EXPECT_EQ(server.lastFields("guardian_clothes/GuardianClothesChange"),
              (server::Fields{{"clothes_id", "302"}, {"guardian_type", "Mars"}}));
    EXPECT_EQ(wearControls(), (Names{"Equipped"}));
    // An owned clothes of a guardian not owned: the greyed mark, yet transcendence opens.
    GuardianDataSet::getGuardian("Nova")->is_has_ally = false;
    const nlohmann::json granted = {{{"player_id", 1001}, {"clothes_id", 401}, {"count", 2}}};
    DS::setGuardianClothesDic(&granted);
    openInfo(401);
    EXPECT_EQ(wearControls(), (Names{"CannotEquip"}));
    // Transcending depends on owning the clothes, not on owning the guardian who wears it.
    ASSERT_TRUE(press(info(), "PopUp/btn_Transcend"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(screenShown(Type::clothes_transcend));
}

TEST_F(ClothesTranscendTest, OptionRowsBeyondFiveLinesAndMembersBeyondSixPlacesAreDroppedAndLogged) {
    nlohmann::json models = nlohmann::json::array(), members = nlohmann::json::array(), grades = nlohmann::json::array();
    for (int i = 1; i <= 7; ++i) {
        // Only 901 gets grade 6, which calls for six effect lines where the popup has five. All
        // seven clothes join collection 5, one more than its six places.
        models.push_back({{"id", 900 + i}, {"guardian_type", "Mars"}, {"grade", i == 1 ? 6 : 1}, {"locale_id", i}});
        members.push_back({{"collection_id", 5}, {"clothes_id", 900 + i}});
    }
    // Each option value equals its grade, so the texts show which rows were kept.
    for (int g = 1; g <= 6; ++g) grades.push_back({{"grade", g}, {"option_type", "inc_health"}, {"option_value", g}});
    ASSERT_TRUE(DS::initModel(nlohmann::json{{"guardian_clothes_model_set",
                                              {{"guardian_clothes_model_list", models},
                                               {"guardian_clothes_collection_model_list", members},
                                               {"guardian_clothes_grade_model_list", grades}}}}));
    // The capture starts before the popup opens, because both messages are written while it fills
    // its lines and places.
    platform::LogCapture log;
    openInfo(901);
    // Grades 1 to 5 fill the lines in order and the row of grade 6 is the one dropped.
    EXPECT_EQ(infoEffects(), (Names{"Health 1%", "Health 2%", "Health 3%", "Health 4%", "Health 5%"}));
    EXPECT_EQ(collection().size(), 6u);
    EXPECT_TRUE(log.contains("more grade options than effect lines"));
    EXPECT_TRUE(log.contains("a collection of more than six clothes"));
}

TEST_F(ClothesTranscendTest, PickersLeaveOutTheChosenAndTheTranscendButtonNeedsEveryPlace) {
    // A second grade-2 clothes for chosen place 1.
    const nlohmann::json granted = {{{"player_id", 1001}, {"clothes_id", 401}, {"count", 2}}};
    // The grant is merged into the owned clothes: 101, 103 and 202 are still there for the pickers
    // below.
    DS::setGuardianClothesDic(&granted);
    openTranscend(101);  // grade 2, level 1, 3 copies; level 2 takes 2 copies, 1 in place 1, none in 2 and 3
    // The view numbers its places from the fixed one: Material1 holds the clothes' own copies, and
    // Material2 to Material4 are the chosen places 1 to 3.
    EXPECT_EQ(textOf(transcend(), "PopUp/Material1/MaterialCount"), "<color='#FFFFFF'>3</color> / 2");
    // The bonus goes from the present level 1 to level 2, at 1% a level.
    EXPECT_EQ(textOf(transcend(), "PopUp/Bonus"), "Bonus <color=#EF6BFF>1%>2%</color>");
    EXPECT_EQ(textOf(transcend(), "PopUp/Desc"), "Each level adds 1");
    EXPECT_FALSE(isShown(transcend(), "PopUp/Material2/BG/Figure")) << "an empty place";
    ASSERT_TRUE(press(transcend(), "PopUp/btn_Transcend"));
    EXPECT_EQ(toasts().back(), "DIALOG_NO_SELECTED_REQUIRED_GUARDIAN");
    // Enough own copies are not sufficient. Chosen place 1 needs one clothes, so the button
    // refuses before anything is sent.
    EXPECT_TRUE(server.receivedFor(kClothesTranscendAction).empty());

    // The fixed place opens nothing.
    ASSERT_TRUE(press(transcend(), "PopUp/Material1/BG"));
    EXPECT_FALSE(screenShown(Type::guardian_clothes_list));
    ASSERT_TRUE(press(transcend(), "PopUp/Material2/BG"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(screenShown(Type::guardian_clothes_list));
    // The title's two numbers are the grade asked for and the number of copies needed.
    EXPECT_EQ(textOf(picker(), "PopUp/Title"), "Grade 2 x1");
    EXPECT_EQ(entries(), (Names{"401 <color='#FFFFFF'>2</color> / 1"})) << "101 itself is left out";
    ASSERT_TRUE(pickEntry(401));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(screenShown(Type::guardian_clothes_list));
    EXPECT_EQ(screen()->select1Info.clothesId, 401);
    // This is the list the next picker leaves out. It begins with the base clothes and then holds
    // what has been chosen.
    EXPECT_EQ(screen()->getSelectedList(), (std::vector<int>{101, 401}));

    // Place 2 asks for grade 1 with no need; place 3 then leaves out what place 2 took.
    ASSERT_TRUE(press(transcend(), "PopUp/Material3/BG"));
    ASSERT_TRUE(settle());
    // Both grade 1 clothes are offered, and a need of 0 still shows them as have / 0.
    EXPECT_EQ(entries(), (Names{"103 <color='#FFFFFF'>5</color> / 0", "202 <color='#FFFFFF'>2</color> / 0"}));
    ASSERT_TRUE(pickEntry(103));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(transcend(), "PopUp/Material4/BG"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(entries(), (Names{"202 <color='#FFFFFF'>2</color> / 0"}));
    // The picker is left without a choice, so chosen place 3 stays empty. Its need is 0, and the
    // button below sends all the same.
    ASSERT_TRUE(press(picker(), "PopUp/btn_Exit"));
    EXPECT_FALSE(screenShown(Type::guardian_clothes_list));

    // Every place filled: one level; the request names no material.
    ASSERT_TRUE(press(transcend(), "PopUp/btn_Transcend"));
    ASSERT_TRUE(settle());
    // Only the base clothes and the number of levels go out. What was picked for the places stays
    // on the client.
    EXPECT_EQ(server.lastFields(kClothesTranscendAction), (server::Fields{{"base_clothes_id", "101"}, {"amount", "1"}}));
    EXPECT_EQ(DS::getGuardianClothes(101)->transcendence, 2);
    // The screen stays for level 3, its chosen places emptied; the result sits above it.
    EXPECT_TRUE(screenShown(Type::clothes_transcend));
    // An id of 0 marks an empty place. The choice is dropped because the next level has needs of
    // its own.
    EXPECT_EQ(screen()->select1Info.clothesId, 0);
    EXPECT_EQ(textOf(transcend(), "PopUp/Base/Transcendence"), "<color=\"#EF6BFF\">+2</color>");
    ASSERT_TRUE(screenShown(Type::clothes_transcend_result));
    auto* result = screenView(Type::clothes_transcend_result);
    EXPECT_EQ(textOf(result, "PopUp/Transcend"), "Level <color=#EF6BFF>+2</color>");
    // Grade 2's option is 3, plus 2 levels of 1: 5, shown less 10.
    EXPECT_EQ(textOf(result, "PopUp/BaseEffect"), "Effect -5");
    // The key is pressed while the result is on top, so only its OK button can close it.
    UIManager::onPressBackButon();
    EXPECT_TRUE(screenShown(Type::clothes_transcend_result)) << "the back key does not close it";
    ASSERT_TRUE(press(result, "PopUp/btn_OK"));
    EXPECT_FALSE(screenShown(Type::clothes_transcend_result));
    // The information popup beneath followed at once.
    EXPECT_EQ(textOf(info(), "PopUp/Main/Transcendence"), "<color=\"#EF6BFF\">+2</color>");
    // The second line is grade 2's option: 3, plus two levels of 1, gives 5%.
    EXPECT_EQ(textOf(info(), "PopUp/Effect/Line2"), "Damage 5%");
}

TEST_F(ClothesTranscendTest, AGradeOneClothesAsksForGradeZeroAndThePickerListsEveryOwnedClothes) {
    // Place 2 of a grade-1 clothes asks for grade 0: no test at all (count and left-out list ignored).
    const nlohmann::json granted = {{{"player_id", 1001}, {"clothes_id", 403}, {"count", 0}}};
    // A count of 0 still makes a record. This separates a clothes that was once owned from one
    // that never was.
    DS::setGuardianClothesDic(&granted);
    // The array holds the grade and the place. It is followed by the ids to leave out and the
    // number needed, here 202 and 103, and 1.
    UIManager::load(Type::guardian_clothes_list,
                    GuardianClothesListUI::makeParam("t", ObjectArray{0, 2}, nullptr, {202, 103}, 1));
    ASSERT_TRUE(settle());
    // 202 and 103 appear although they are on the left-out list, and 403 appears with no copies,
    // its count in the other colour because 0 is below the need of 1.
    EXPECT_EQ(entries(), (Names{"101 <color='#FFFFFF'>3</color> / 1", "103 <color='#FFFFFF'>5</color> / 1",
                                "202 <color='#FFFFFF'>2</color> / 1", "302 <color='#FFFFFF'>2</color> / 1",
                                "403 <color='#F35967'>0</color> / 1"}));
    // A later opening keeps the entries made before in their places and adds new ones after them.
    UIManager::unload(Type::guardian_clothes_list);
    // An ordinary grade filter follows, so that the entries for other grades exist but are hidden.
    UIManager::load(Type::guardian_clothes_list, GuardianClothesListUI::makeParam("t", ObjectArray{3, 1}, nullptr, {}, 1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(entries(), (Names{"302 <color='#FFFFFF'>2</color> / 1"}));
    const nlohmann::json more = {{{"player_id", 1001}, {"clothes_id", 402}, {"count", 1}}};
    DS::setGuardianClothesDic(&more);
    UIManager::unload(Type::guardian_clothes_list);
    // Grade 0 again, now with 402 granted in between. The earlier entries are reused, which is why
    // 402 follows 403 instead of standing before it.
    UIManager::load(Type::guardian_clothes_list, GuardianClothesListUI::makeParam("t", ObjectArray{0, 1}, nullptr, {}, 1));
    ASSERT_TRUE(settle());
    EXPECT_EQ(entries(), (Names{"101 <color='#FFFFFF'>3</color> / 1", "103 <color='#FFFFFF'>5</color> / 1",
                                "202 <color='#FFFFFF'>2</color> / 1", "302 <color='#FFFFFF'>2</color> / 1",
                                "403 <color='#F35967'>0</color> / 1", "402 <color='#FFFFFF'>1</color> / 1"}))
        << "402 is new: after every entry made before";
    // A tap reports the clothes and the place, then closes.
    std::vector<int> reported;
    // The arguments arrive as untyped values, and the cast throws unless each one is exactly an
    // int.
    Updater::addCallback(Updater::CallbackKey::clothes_transcend_list_slot_clicked, this, "picker test",
                         [&](const ObjectArray* a) {
                             for (auto& v : *a) reported.push_back(std::any_cast<int>(v));
                         });
    ASSERT_TRUE(pickEntry(302));
    // The 1 is the place given in the last opening's array, which tells the receiver which place
    // to fill.
    EXPECT_EQ(reported, (std::vector<int>{302, 1}));
    EXPECT_FALSE(screenShown(Type::guardian_clothes_list));
    // The callback refers to the local vector, so it must not outlive this test.
    Updater::removeCallback(Updater::CallbackKey::clothes_transcend_list_slot_clicked, this, "picker test");
}

TEST_F(ClothesTranscendTest, TheSeveralButtonWalksTheOwnCopiesAsksOnceAndTheLastLevelCloses) {
    // 302: grade 3, level 0, its levels take 1, 2, 3, 4, 5 copies; six copies pay for three levels.
    DS::getGuardianClothes(302)->count = 6;
    openTranscend(302);
    EXPECT_EQ(screen()->multiAmount(), 3);
    // The scripted answer matches that walk: six copies spent leave a count of 0, at level 3.
    server.setReply(kClothesTranscendAction,
                    nlohmann::json{{"guardian_clothes_transcendence_response",
                                    {{"clothes_list", {{{"player_id", 1001}, {"clothes_id", 302}, {"count", 0}, {"transcendence", 3}}}}}}});
    ASSERT_TRUE(press(transcend(), "PopUp/btn_TranscendMulti"));
    ASSERT_TRUE(settle());
    // Unlike the single button, this one spends several levels' copies at once, so a question
    // comes before the request.
    ASSERT_TRUE(screenShown(Type::yes_no_popup));
    EXPECT_TRUE(server.receivedFor(kClothesTranscendAction).empty()) << "asked first";
    ASSERT_TRUE(press(screenView(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields(kClothesTranscendAction), (server::Fields{{"base_clothes_id", "302"}, {"amount", "3"}}));
    EXPECT_EQ(DS::getGuardianClothes(302)->transcendence, 3);
    ASSERT_TRUE(press(screenView(Type::clothes_transcend_result), "PopUp/btn_OK"));
    // No copies left: the several button refuses.
    ASSERT_TRUE(press(transcend(), "PopUp/btn_TranscendMulti"));
    EXPECT_EQ(toasts().back(), "DIALOG_NO_SELECTED_REQUIRED_GUARDIAN");

    // More copies than the levels left: the walk stops at the last level (5).
    DS::getGuardianClothes(302)->count = 100;
    // The screen counts from its own clothesInfo, so it is given the changed count before the
    // amount is asked for again.
    screen()->clothesInfo = ClothesInfo::getClothesModelInfo(302);
    EXPECT_EQ(screen()->multiAmount(), 2);
    // A missing row below the last level stops the walk there.
    DS::_clothes_transcendence_model_dict[3].erase(5);
    EXPECT_EQ(screen()->multiAmount(), 1);

    // Reaching the last row closes the screen and still shows the result.
    server.setReply(kClothesTranscendAction,
                    nlohmann::json{{"guardian_clothes_transcendence_response",
                                    {{"clothes_list", {{{"player_id", 1001}, {"clothes_id", 302}, {"count", 90}, {"transcendence", 4}}}}}}});
    // The places are filled directly, without the picker, which would leave out the base clothes
    // itself. The button then has nothing to refuse.
    screen()->select1Info = ClothesInfo::getClothesModelInfo(302);
    screen()->select2Info = ClothesInfo::getClothesModelInfo(302);
    screen()->select3Info = ClothesInfo::getClothesModelInfo(302);
    ASSERT_TRUE(press(transcend(), "PopUp/btn_Transcend"));
    ASSERT_TRUE(settle());
    // Level 4 has no row after it, so there is no next level for the screen to show.
    EXPECT_FALSE(screenShown(Type::clothes_transcend));
    EXPECT_TRUE(screenShown(Type::clothes_transcend_result));
}

TEST_F(ClothesTranscendTest, AFailedTranscendenceLeavesEverythingAsItWas) {
    const nlohmann::json granted = {{{"player_id", 1001}, {"clothes_id", 401}, {"count", 2}}};
    DS::setGuardianClothesDic(&granted);
    openTranscend(101);
    // Only chosen place 1 has a need at this level, so filling it alone is enough for the request
    // to go out.
    screen()->select1Info = ClothesInfo::getClothesModelInfo(401);
    server.setStatus(kClothesTranscendAction, 500);
    ASSERT_TRUE(press(transcend(), "PopUp/btn_Transcend"));
    ASSERT_TRUE(settle());
    // Exactly one request: the failure is not followed by a second attempt.
    EXPECT_EQ(server.receivedFor(kClothesTranscendAction).size(), 1u);
    EXPECT_EQ(DS::getGuardianClothes(101)->transcendence, 1);
    EXPECT_FALSE(screenShown(Type::clothes_transcend_result));
    // The choice survives a failure, so the player can press again without picking anew. An
    // accepted request would have emptied it.
    EXPECT_EQ(screen()->select1Info.clothesId, 401);
    // The exit closes the screen; the information popup on its own layer stays.
    ASSERT_TRUE(press(transcend(), "PopUp/btn_Exit"));
    EXPECT_FALSE(screenShown(Type::clothes_transcend));
    EXPECT_TRUE(screenShown(Type::hue_agency_clothes_info));
}

}  // namespace
}  // namespace game
