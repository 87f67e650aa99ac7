// The wardrobe by taps, opened from both guardian screens against the local server: the worn look
// first, try-on of owned, built-in and not-owned looks, the dims and marks of the list, and a wear that
// moves the worn mark and raises the key once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "guardians/screens/GuardianDetailUI.h"
#include "guardians/screens/GuardianModelDetailUI.h"
#include "recruit/ClothesSample.h"
#include "recruit/GuardianClothesPopup.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;
using Names = std::vector<std::string>;

// Drives the clothes popup of one guardian by taps and reads the outcome back from the UI tree as
// short lists of words, so one comparison covers the visible state. SetUp opens the screens
// against the local server, loads the sample looks and starts recording the guardian types that
// the change key carries. A tap on a slot tries a look on and sends nothing; the equip button
// sends the request, and an accepted reply moves the worn mark and raises the key. Loads and
// server calls are settled before their result is read.
class ClothesWardrobeTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // A fatal assertion inside openScreens returns from openScreens alone. The macro makes
        // SetUp stop as well, before the sample is loaded for screens that never opened.
        ASSERT_NO_FATAL_FAILURE(openScreens());
        ASSERT_TRUE(clothes_sample::loadSample());
        // The expected texts are built from these three entries. Effect title 3 has none, so the
        // popup shows its key as text, which look 102 expects below.
        Locale::codeDict["GUARDIAN_CLOTHES_HAVE_COUNT"] = "Owned {0}";
        Locale::codeDict["HUE_AGENCY_EFFECT_TITLE_2"] = "Health";
        Locale::codeDict["HUE_AGENCY_EFFECT_TITLE_1"] = "Damage";
        // The first element of the array is kept when it is a string. The pointer form of any_cast
        // gives null for another type instead of throwing, so such a call would add nothing to
        // changes.
        Updater::addCallback(Updater::CallbackKey::guardian_clothes_change, this, "wardrobe test",
                             [this](const ObjectArray* a) {
                                 if (a && !a->empty())
                                     if (auto* t = std::any_cast<std::string>(&(*a)[0])) changes.push_back(*t);
                             });
    }
    static platform::GameObject* view() { return testing_support::screenView(Type::clothes); }
    static GuardianClothesPopup* popup() { return testing_support::screenAs<GuardianClothesPopup>(Type::clothes); }
    // Settles twice: the detail screen must stand before its button can be pressed, and the popup
    // that the press opens has to finish loading too.
    void openFromDetail(const std::string& type) {
        UIManager::load(Type::guardian_detail, GuardianDetailUI::makeParam(GuardianDataSet::getGuardian(type), false));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(press(testing_support::screenView(Type::guardian_detail), "PopUp/portrait/btn_GuardianClothes"));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(testing_support::screenShown(Type::clothes));
    }
    // The list's slots as shown: clothes id with "*" selected, "=" worn, "~" dimmed.
    static Names slots() {
        Names out;
        auto* p = popup();
        // With the popup closed the result is an empty list, so the comparison fails without a
        // null pointer being followed.
        if (!p || !p->scroll()) return out;
        for (auto* s : p->scroll()->getISlotList()) {
            auto* slot = dynamic_cast<GuardianClothesPopupSlot*>(s);
            if (!slot) continue;
            auto* root = slot->gameObject();
            // The marks are appended in a fixed order, so a look that is selected and worn reads
            // "101*=" and never "101=*".
            std::string v = std::to_string(slot->clothesInfo.clothesId);
            if (isShown(root, "Selected")) v += "*";
            if (isShown(root, "Equipped")) v += "=";
            if (isShown(root, "Dim")) v += "~";
            out.push_back(v);
        }
        return out;
    }
    // The last two slots, after scrolling the list to its end.
    static Names lastSlots() {
        popup()->scroll()->setVerticalNormalizedPosition(1);
        // Moving the position is not enough to read the new slots; a frame runs first so that the
        // list can follow.
        platform::FrameLoop::runFrames(1);
        Names all = slots();
        // A shorter list is returned whole, since end() - 2 would point before its beginning.
        return all.size() < 2 ? all : Names(all.end() - 2, all.end());
    }
    // The marks and button of the look shown above.
    static Names marks() {
        Names out;
        for (const char* path : {"PopUp/Have", "PopUp/CannotEquip", "PopUp/NonHave", "PopUp/Fitting", "PopUp/btn_Equip"})
            if (isShown(view(), path)) out.push_back(std::string(path).substr(6));
        return out;
    }
    static Names effects() {
        Names out;
        // Unused lines stay in the result as empty strings. An effect on the wrong line, or one
        // left over from the previous look, therefore shows up in the comparison.
        for (int i = 1; i <= 5; ++i) out.push_back(textOf(view(), "PopUp/Effect/Line" + std::to_string(i)));
        return out;
    }
    bool tapSlot(int clothesId) {
        // Searches the slots the list holds at its present scroll position. An id outside them
        // gives false, as does a press that fails.
        for (auto* s : popup()->scroll()->getISlotList())
            if (auto* slot = dynamic_cast<GuardianClothesPopupSlot*>(s); slot && slot->clothesInfo.clothesId == clothesId)
                return press(slot->gameObject(), "BG");
        return false;
    }
    // The callback captures this fixture, which ends with the test, so it must go. Key, owner and
    // label repeat those given in SetUp.
    void TearDown() override { Updater::removeCallback(Updater::CallbackKey::guardian_clothes_change, this, "wardrobe test"); }

    Names changes;
};

TEST_F(ClothesWardrobeTest, FromTheDetailScreenTheWornLookComesFirstWithItsMarks) {
    openFromDetail("Sasquatch");  // grade 3, wears 101 (grade 2, 3 copies, level 1)
    EXPECT_EQ(popup()->_currentClothesInfo.clothesId, 101);
    EXPECT_EQ(marks(), (Names{"Have", "Fitting"}));
    EXPECT_EQ(textOf(view(), "PopUp/Have/Text"), "Owned 3");
    EXPECT_EQ(textOf(view(), "PopUp/Portrait/Transcendence"), "<color=\"#EF6BFF\">+1</color>");
    // Grade 2 at level 1, effect 1: health 2 + 1, damage 3 + 1.
    EXPECT_EQ(effects(), (Names{"Health 3%", "Damage 4%", "", "", ""}));
    // Clothes first in table order, then the normal look; 102 is not owned.
    EXPECT_EQ(slots(), (Names{"101*=", "102~", "103", "0"}));
}

TEST_F(ClothesWardrobeTest, TryingOnOwnedBuiltInAndNotOwnedLooks) {
    openFromDetail("Sasquatch");
    ASSERT_TRUE(tapSlot(103));
    EXPECT_EQ(popup()->_currentClothesInfo.clothesId, 103);
    // An owned look that is not worn offers the equip button where the worn one had the Fitting
    // mark.
    EXPECT_EQ(marks(), (Names{"Have", "btn_Equip"}));
    EXPECT_EQ(textOf(view(), "PopUp/Have/Text"), "Owned 5");
    EXPECT_EQ(effects(), (Names{"Health 2%", "", "", "", ""}));
    // The selection has moved to 103 while "=" stays on 101: trying on does not touch what is
    // worn.
    EXPECT_EQ(slots(), (Names{"101=", "102~", "103*", "0"}));

    ASSERT_TRUE(tapSlot(102));
    EXPECT_EQ(marks(), (Names{"Have", "CannotEquip", "NonHave"}));
    EXPECT_EQ(textOf(view(), "PopUp/Have/Text"), "Owned 0");
    // Not owned: the plain values (1.5 shown without decimals).
    EXPECT_EQ(effects(), (Names{"Health 2%", "Damage 3%", "HUE_AGENCY_EFFECT_TITLE_3 2%", "", ""}));

    ASSERT_TRUE(tapSlot(0));
    // The count is 0 here as it was for 102, yet this look can be worn. The count alone does not
    // decide whether the button appears.
    EXPECT_EQ(marks(), (Names{"Have", "btn_Equip"}));
    EXPECT_EQ(textOf(view(), "PopUp/Have/Text"), "Owned 0");
    EXPECT_EQ(effects(), (Names{"", "", "", "", ""})) << "a built-in look has no effects";
    EXPECT_FALSE(textOf(view(), "PopUp/Effect/Title").empty());
    // Two separate checks: no key was raised locally, and no change request reached the server
    // during the three taps.
    EXPECT_TRUE(changes.empty()) << "trying on sends nothing";
    EXPECT_TRUE(server.receivedFor("guardian_clothes/GuardianClothesChange").empty());
}

TEST_F(ClothesWardrobeTest, WearingMovesTheWornMarkAndRaisesTheKeyOnce) {
    openFromDetail("Sasquatch");
    ASSERT_TRUE(tapSlot(103));
    ASSERT_TRUE(press(view(), "PopUp/btn_Equip"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("guardian_clothes/GuardianClothesChange"),
              (server::Fields{{"clothes_id", "103"}, {"guardian_type", "Sasquatch"}}));
    EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->clothes_id, 103);
    EXPECT_EQ(changes, (Names{"Sasquatch"}));
    // The open popup redraws itself after the reply. 103 keeps its selection and gains the worn
    // mark, and 101 loses it.
    EXPECT_EQ(marks(), (Names{"Have", "Fitting"}));
    EXPECT_EQ(slots(), (Names{"101", "102~", "103*=", "0"}));

    // A refused wear leaves the popup and the guardian as they were.
    server.setStatus("guardian_clothes/GuardianClothesChange", 403, R"({"message":"locked_clothes"})");
    ASSERT_TRUE(tapSlot(0));
    ASSERT_TRUE(press(view(), "PopUp/btn_Equip"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(GuardianDataSet::getGuardian("Sasquatch")->clothes_id, 103);
    EXPECT_EQ(changes.size(), 1u);
    // Look 0 is still being tried on and still not worn, so the equip button remains and the wear
    // can be asked for again.
    EXPECT_EQ(marks(), (Names{"Have", "btn_Equip"}));
}

TEST_F(ClothesWardrobeTest, FromThePreviewByGradeAndRankAndAnUnknownIdShowsTheWornLook) {
    // Mars: grade 5, rank 1: both awakened looks locked; its event clothes 303 shows no effects.
    UIManager::load(Type::guardian_model_detail, GuardianModelDetailUI::makeParam("Mars", true));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(testing_support::screenView(Type::guardian_model_detail), "PopUp/portrait/btn_GuardianClothes"));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::screenShown(Type::clothes));
    EXPECT_EQ(popup()->_currentClothesInfo.clothesId, 0);
    // Four slots exist for six entries. The count and the scrolled end below are needed to see the
    // other two.
    EXPECT_EQ(slots(), (Names{"301~", "302", "303~", "1000002~"}));
    EXPECT_EQ(popup()->scroll()->totalCount(), 6);
    EXPECT_EQ(lastSlots(), (Names{"1000001~", "0*="}));
    // The list still stands at its end. 303 is the third of six entries, so it is among the last
    // four and can be tapped without scrolling back.
    ASSERT_TRUE(tapSlot(303));
    EXPECT_EQ(effects(), (Names{"", "", "", "", ""}));
    ASSERT_TRUE(press(view(), "PopUp/btn_Close"));
    EXPECT_FALSE(testing_support::screenShown(Type::clothes));

    // Fatality (grade 4) lists awaken_01 but no awaken_02; an id none of its looks has shows the worn look.
    UIManager::load(Type::clothes, GuardianClothesPopup::makeParam("Fatality", 101));
    ASSERT_TRUE(settle());
    EXPECT_EQ(popup()->_currentClothesInfo.clothesId, 0);
    // One entry fewer than for Mars; the list still ends with 1000001 and the normal look.
    EXPECT_EQ(popup()->scroll()->totalCount(), 5);
    EXPECT_EQ(lastSlots(), (Names{"1000001~", "0*="}));
    // This Dim is the backdrop at the popup's root, not the mark of the same name inside a slot.
    // Tapping it closes the popup as the close button does.
    ASSERT_TRUE(press(view(), "Dim"));
    EXPECT_FALSE(testing_support::screenShown(Type::clothes));
}

TEST_F(ClothesWardrobeTest, TheClosetButtonOpensTheAgency) {
    UIManager::load(Type::clothes, GuardianClothesPopup::makeParam("Sasquatch", 101));
    ASSERT_TRUE(settle());
    ASSERT_TRUE(press(view(), "PopUp/btn_Closet"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::hue_agency));
}

}  // namespace
}  // namespace game
