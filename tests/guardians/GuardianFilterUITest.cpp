// The guardian filter popup on its real layout: controls drawn from the opening screen's criteria,
// the handlers editing them in place, clear, confirm and the dim background.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "guardians/ui/GuardianFilterUI.h"
#include "platform/AssetCatalog.h"
#include "platform/ui/Layout.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

using namespace game;
using testing_support::clickToggle;
using testing_support::press;
using testing_support::textOf;
using testing_support::typeInto;
using Type = UI::Type;

namespace {

// Stands in for a screen that opens the filter. The popup gets its address and edits its criteria
// directly, so the tests read the results here. `completed` counts how often a confirmation was
// reported.
struct Screen : IGuardianFilter {
    int completed = 0;
    // Prepares the criteria lists. Tests dereference lists they never filled themselves, so this
    // has to run before the popup opens.
    Screen() { GuardianFilterAssistant::init(*this); }
    void completeGuardianFilter() override { ++completed; }
};

// Paths are relative to the popup's root. Each one names a toggle whose state stands for one value
// in a criteria list.
const std::string kSel = "Frame/Selection/";
const std::string kPatch = kSel + "Frame_group/GridGroup/icon_Patch_selected";
const std::string kPubli = kSel + "Frame_group/GridGroup/icon_Publi_selected";
const std::string kAbility = kSel + "Frame_Type/GridGroup/icon_A_selected";
const std::string kRanged = kSel + "Frame_Position/GridGroup/icon_Ranged_selected";
const std::string kPresident = kSel + "Frame_Promote/GridGroup/Btn_President";  // rank 7
const std::string kManager = kSel + "Frame_Promote/GridGroup/Btn_Manager";      // rank 4
const std::string kInvention = "Frame/InventionEquippedOnOff/icon_Off";

// Members are destroyed in reverse order, so the canvas goes before the host it was opened with.
// `popup` is a plain pointer that open() sets anew each time, and root() and on() need it set.
struct GuardianFilterUITest : testing::Test {
    platform::RoutineHost host;
    std::shared_ptr<platform::GameObject> canvas;
    GuardianFilterUI* popup = nullptr;

    void SetUp() override {
        canvas = testing_support::openManagerCanvas(host);
        ASSERT_TRUE(canvas);
        // Set before any popup opens, so that its texts show these words.
        Locale::codeDict["PROMOTION_GRADE_7"] = "President";
        Locale::codeDict["GUARDIAN_FILTER_TITLE"] = "Filter";
    }
    void open(Screen& s) {
        UIManager::load(Type::guardian_filter, GuardianFilterUI::makeParam(&s));
        popup = testing_support::screenAs<GuardianFilterUI>(Type::guardian_filter);
        ASSERT_NE(popup, nullptr);
    }
    platform::GameObject* root() const { return popup->gameObject(); }
    bool on(const std::string& path) const {
        return testing_support::elementOf<platform::ui::Toggle>(root(), path).isOn();
    }
    static bool shown() { return testing_support::screenShown(Type::guardian_filter); }
};

}  // namespace

// Opens the popup for two screens in turn with opposite ranks. A toggle left over from the first,
// such as rank 4, would show up in the second.
TEST_F(GuardianFilterUITest, ControlsAreDrawnFromTheCriteriaOfTheScreenThatOpensIt) {
    Screen first;
    first.rankList = std::vector<int>{4};
    open(first);
    EXPECT_TRUE(on(kManager));
    EXPECT_FALSE(on(kPresident));
    EXPECT_EQ(textOf(root(), "Frame/Text_Title"), "Filter");
    EXPECT_EQ(textOf(root(), kPresident + "/Text_President"), "President");
    UIManager::unload(Type::guardian_filter, false);

    Screen second;
    second.rankList = std::vector<int>{7};
    second.selectedGroupList = std::vector<UnitGroup>{UnitGroup::Publi};
    second.selectedEquipInvention = true;
    second.selectedSearchStr = "fox";
    open(second);
    EXPECT_TRUE(on(kPresident));
    EXPECT_FALSE(on(kManager));
    EXPECT_TRUE(on(kPubli));
    EXPECT_FALSE(on(kPatch));
    EXPECT_TRUE(on(kInvention));
    EXPECT_EQ(popup->inputChat->text(), "fox");
    // Drawing left the criteria as they were, and the first screen's untouched.
    EXPECT_EQ(*second.rankList, std::vector<int>{7});
    EXPECT_EQ(*second.selectedGroupList, std::vector<UnitGroup>{UnitGroup::Publi});
    EXPECT_EQ(*first.rankList, std::vector<int>{4});
}

// Patch is already in the list when the popup opens, and its toggle is drawn on. After Publi is
// clicked the list holds Patch once, followed by Publi.
TEST_F(GuardianFilterUITest, HandlersEditTheCriteriaInPlaceWithoutDuplicates) {
    Screen s;
    s.selectedGroupList = std::vector<UnitGroup>{UnitGroup::Patch};
    open(s);
    ASSERT_TRUE(on(kPatch));
    ASSERT_TRUE(clickToggle(root(), kPubli));
    ASSERT_TRUE(clickToggle(root(), kAbility));
    ASSERT_TRUE(clickToggle(root(), kRanged));
    ASSERT_TRUE(clickToggle(root(), kManager));
    ASSERT_TRUE(clickToggle(root(), kInvention));
    ASSERT_TRUE(typeInto(root(), "Frame/Input_Chat/FrameInput", "Big Fox"));
    EXPECT_EQ(*s.selectedGroupList, (std::vector<UnitGroup>{UnitGroup::Patch, UnitGroup::Publi}));
    EXPECT_EQ(*s.selectedAttackDamageTypeList, std::vector<AttackDamageType>{AttackDamageType::AbilityPower});
    EXPECT_EQ(*s.selectedRangeTypeList, std::vector<StatData::RangeType>{StatData::RangeType::range});
    EXPECT_EQ(*s.rankList, std::vector<int>{4});
    EXPECT_TRUE(s.selectedEquipInvention);
    EXPECT_EQ(s.selectedSearchStr, "Big Fox");
    // Off again removes.
    ASSERT_TRUE(clickToggle(root(), kPatch));
    ASSERT_TRUE(clickToggle(root(), kManager));
    EXPECT_EQ(*s.selectedGroupList, std::vector<UnitGroup>{UnitGroup::Publi});
    // Removing the last value leaves an empty list that can still be dereferenced.
    EXPECT_TRUE(s.rankList->empty());
    // Each edit is already in the criteria, but the screen is not told before a confirmation.
    EXPECT_EQ(s.completed, 0);
}

// Follows one set of criteria through the three ways out. Clear empties it and leaves the popup
// open, confirm keeps it, reports once and closes, and the dim empties it and closes without a
// report.
TEST_F(GuardianFilterUITest, ClearResetsWithoutTellingConfirmTellsAndTheDimResetsAndCloses) {
    Screen s;
    s.rankList = std::vector<int>{7};
    open(s);
    ASSERT_TRUE(press(root(), "Frame/Btn/Btn_Refresh"));
    EXPECT_TRUE(s.rankList->empty());
    EXPECT_FALSE(on(kPresident));
    EXPECT_EQ(s.completed, 0);
    EXPECT_TRUE(shown());

    ASSERT_TRUE(clickToggle(root(), kManager));
    ASSERT_TRUE(press(root(), "Frame/Btn/Btn_Ok"));
    EXPECT_EQ(s.completed, 1);
    EXPECT_EQ(*s.rankList, std::vector<int>{4});
    EXPECT_FALSE(shown());

    // Opened again with the same screen, so rank 4 kept by the confirmation is drawn as on.
    open(s);
    EXPECT_TRUE(on(kManager));
    UIManager::onPressBackButon();  // as the dim
    EXPECT_FALSE(shown());
    EXPECT_TRUE(s.rankList->empty());
    // Still the one report from the confirmation, although the criteria have just changed.
    EXPECT_EQ(s.completed, 1);
}
