// The invention slots on their layouts, the filter popup with its owners, the filter's selection and
// order, and the success result popup, driven through the UI tree.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "guardians/data/Guardian.h"
#include "inventions/IInventionFilter.h"
#include "inventions/InventionDataSet.h"
#include "inventions/InventionFilterUI.h"
#include "inventions/SuccessResultPopup.h"
#include "inventions/widgets/InventionSlot.h"
#include "platform/AssetCatalog.h"
#include "platform/SpriteAtlas.h"
#include "platform/Reset.h"
#include "platform/ui/Button.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Toggle.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using B = Invention::Bookmark;
using Type = UI::Type;

// Child names under Item/Bookmark in the slot layouts. marksShown() reports in this order, so
// expected lists of several markers would have to follow it.
const char* const kInventionScreensMarks[] = {"BookmarkPatch", "BookmarkPubli", "BookmarkCheat", "BookmarkStage",
                                              "BookmarkForceFight"};

// Builds one catalogue row. The option value is fixed at 1 because the tests here tell models
// apart by grade, type and stat.
json inventionModelRow(int id, int grade, const std::string& type, const std::string& stat) {
    return {{"id", id}, {"grade", grade}, {"type", type}, {"option_stat", stat}, {"option_value", 1}};
}

// Builds an owned invention by hand, without a server record. Fields not set here keep their
// defaults, and grade, type and stat come from the catalogue through model_id, so the tables must
// be loaded before anything asks for them.
std::shared_ptr<Invention> made(int64_t id, int modelId, B mark = B::None, int reinforcement = 0) {
    auto i = std::make_shared<Invention>();
    i->id = id;
    i->model_id = modelId;
    i->bookmark = mark;
    i->inven_reinforcement = reinforcement;
    return i;
}

void loadInventionScreenTables() {
    // Models 1 to 5 have grades 2, 5, 7, 5 and 6. Models 1 and 5 share the type Gear, and models 2
    // and 4 share grade 5, which gives the search and the ordering something to separate. The
    // unlock ranks are 1 for the first equip slot and 3 for the second; there is no entry for a
    // third slot.
    ASSERT_TRUE(InventionDataSet::initModel(
        json{{"invention_model_set",
          {{"invention_const_model", {{"unlock_rank1", 1}, {"unlock_rank2", 3}}},
           {"invention_model_list",
            {inventionModelRow(1, 2, "Gear", "Inc Damage"), inventionModelRow(2, 5, "Lens", "Inc Health"),
             inventionModelRow(3, 7, "Coil", "Inc Speed"), inventionModelRow(4, 5, "Spring", "Inc Armor"),
             inventionModelRow(5, 6, "Gear", "Inc Skill Chance")}}}}}));
}

// ---- slots on their own layouts

class InventionSlotTest : public testing::Test {
  protected:
    // Starts from a reset platform. The asset root is set before the atlas is initialised, and the
    // sprites are added after that, because the dictionary is reached through a pointer that has
    // to be in place by then.
    void SetUp() override {
        platform::resetAll();
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        PrefabManager::initAtlas();
        // Two named sprites are enough to tell backgrounds apart: grade 1 for an equip slot
        // without an invention and grade 5 for one wearing model 2.
        for (const char* name : {"ui_grade_slot_1", "ui_grade_slot_5"}) {
            auto sprite = std::make_shared<platform::Sprite>();
            sprite->name = name;
            (*PrefabManager::spriteDict)[name] = sprite;
        }
        // Needed for the four-digit level: reinforcement 999 is expected as "Lv.1,000".
        Setting::cultureInfo.groupSeparator = ',';
        Locale::codeDict["INVENTION_UNLOCK_2"] = "Rank 3 opens";
        Locale::codeDict["INVENTION_2"] = "Brass Lens";
        loadInventionScreenTables();
    }
    // Static state such as the locale dictionary and the sprites outlives a test object, so the
    // platform is reset again for the test that follows.
    void TearDown() override { platform::resetAll(); }

    // Instantiates a layout, keeps its root in roots and adds the component under test to that
    // root. A layout that does not load gives null and a recorded failure. EXPECT is used because
    // ASSERT cannot stand in a function returning a value, so callers must check the pointer
    // before using it.
    template <class T>
    T* slotOn(const char* layout) {
        roots.push_back(platform::ui::Layout::instantiate(layout));
        EXPECT_TRUE(roots.back());
        return roots.back() ? roots.back()->addComponent<T>() : nullptr;
    }
    // Collects the markers that are visible, so one comparison covers both the expected marker
    // being on and the others being off.
    std::vector<std::string> marksShown(platform::GameObject* root) const {
        std::vector<std::string> out;
        for (const char* m : kInventionScreensMarks)
            if (isShown(root, std::string("Item/Bookmark/") + m)) out.push_back(m);
        return out;
    }
    // Owns the instantiated layouts. The component pointers handed out by slotOn() are raw and
    // stay valid only while their root is held here. The newest layout is roots.back().
    std::vector<std::shared_ptr<platform::GameObject>> roots;
};

TEST_F(InventionSlotTest, AListSlotShowsItsLevelFromTheFirstReinforcementAndOneMarker) {
    auto* slot = slotOn<InventionListSlot>("ui/Invention/InventionSlot");
    ASSERT_TRUE(slot);
    auto* root = slot->gameObject();
    struct Case {
        int reinforcement;
        B mark;
        const char* level;  // empty: hidden
        std::vector<std::string> marks;
    };
    // One slot is rebuilt for the three cases, so each build must also undo the one before: the
    // Stage marker has to go off when Patch comes on. The level is the reinforcement plus one, so
    // 1 reads "Lv.2", and reinforcement 0 hides the label.
    for (const Case& c : {Case{0, B::None, "", {}}, Case{1, B::Stage, "Lv.2", {"BookmarkStage"}},
                          Case{999, B::Patch, "Lv.1,000", {"BookmarkPatch"}}}) {
        // Each round has its own counter and hands a fresh callback to build(), so one press must
        // count exactly one.
        int taps = 0;
        slot->build(InventionListSlot::makeParam(made(7, 2, c.mark, c.reinforcement), nullptr, [&] { ++taps; }));
        // An empty level string has the terminator as its first character, which makes the
        // expected visibility false.
        EXPECT_EQ(isShown(root, "Item/text_level"), *c.level != 0) << c.reinforcement;
        if (*c.level) {
            EXPECT_EQ(textOf(root, "Item/text_level"), c.level);
        }
        EXPECT_EQ(marksShown(root), c.marks) << c.reinforcement;
        EXPECT_TRUE(isShown(root, "Item/ItemImage"));
        // A list slot takes its press on the root object itself, while the equip slot further down
        // is pressed on its "Item" child.
        auto* button = root->getComponent<platform::ui::Button>();
        ASSERT_TRUE(button && button->click());
        EXPECT_EQ(taps, 1);
    }
    EXPECT_EQ(slot->rectTransform(), root->getComponent<platform::ui::RectTransform>());
}

TEST_F(InventionSlotTest, AnEquipSlotShowsTheWornInventionTheFreeMarkerOrTheLockByRank) {
    auto* slot = slotOn<InventionEquipSlot>("ui/Invention/InventionEquipSlot");
    ASSERT_TRUE(slot);
    auto* root = slot->gameObject();
    // Makes a guardian that is not in the guardian data set; the slot gets it through its
    // parameter alone.
    auto rank = [](int r) {
        auto g = std::make_shared<Guardian>();
        g->guardian_type = "Mars";
        g->rank = r;
        return g;
    };
    // "picture" stands for both the item and the grade image. "pressable" is kept apart from
    // "locked" because a locked slot still takes the press and calls back; just the slot with
    // neither guardian nor invention refuses it.
    struct Case {
        const char* name;
        int slotId;
        std::shared_ptr<Invention> worn;
        std::shared_ptr<Guardian> guardian;
        bool picture, free, locked, pressable;
    };
    // Slot 2 needs rank 3, so rank 3 shows the free marker and rank 2 the lock. Slot 3 has no
    // unlock rank in the tables and is open even at rank 0. The worn case must stay last, because
    // the checks after the loop read the state it leaves.
    const std::vector<Case> cases = {
        {"no guardian, no invention", 1, nullptr, nullptr, false, false, false, false},
        {"slot 2 at its rank", 2, nullptr, rank(3), false, true, false, true},
        {"slot 2 a rank below", 2, nullptr, rank(2), false, false, true, true},
        {"slot 3 for any rank", 3, nullptr, rank(0), false, true, false, true},
        {"worn", 1, made(9, 2, B::Cheat, 4), rank(1), true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        slot->build(InventionEquipSlot::makeParam(c.slotId, c.worn, c.guardian, [&] { ++taps; }));
        EXPECT_EQ(isShown(root, "Item/ItemImage"), c.picture);
        EXPECT_EQ(isShown(root, "Item/GradeImage"), c.picture);
        EXPECT_TRUE(isShown(root, "Item/BGImage"));
        EXPECT_EQ(isShown(root, "Item/add"), c.free);
        EXPECT_EQ(isShown(root, "Item/Disabled"), c.locked);
        if (c.locked) {
            EXPECT_EQ(textOf(root, "Item/Disabled/text"), "Rank 3 opens");
        }
        EXPECT_EQ(press(root, "Item"), c.pressable);
        EXPECT_EQ(taps, c.pressable ? 1 : 0);
        // Without an invention the background falls back to grade 1. The worn one is model 2,
        // which has grade 5. A missing sprite compares as an empty name instead of being
        // dereferenced.
        EXPECT_EQ(slot->bgImage->sprite ? slot->bgImage->sprite->name : "",
                  c.worn ? "ui_grade_slot_5" : "ui_grade_slot_1");
    }
    // Still the slot from the last case: marker Cheat, and reinforcement 4 shown as level 5.
    EXPECT_EQ(marksShown(root), std::vector<std::string>{"BookmarkCheat"});
    EXPECT_EQ(textOf(root, "Item/text_level"), "Lv.5");
}

TEST_F(InventionSlotTest, BigSlotWithoutInventionStaysAndTheAmountCellsShortenBigNumbers) {
    auto* big = slotOn<InventionBigSlot>("ui/Common/InventionBigSlot");
    ASSERT_TRUE(big);
    big->buildInvention(made(3, 2, B::Publi));
    EXPECT_EQ(textOf(big->gameObject(), "Item/text_name"), "Brass Lens");
    // A null invention leaves the slot as it was: the name and the marker from the previous build
    // must survive.
    big->buildInvention(nullptr);
    EXPECT_EQ(textOf(big->gameObject(), "Item/text_name"), "Brass Lens");
    EXPECT_TRUE(isShown(big->gameObject(), "Item/Bookmark/BookmarkPubli"));

    // A never initialised cell initialises itself.
    auto* cell = slotOn<MaterialSlot>("ui/Invention/MaterialSlot");
    ASSERT_TRUE(cell);
    // Numbers below a thousand are written out, while 12500 becomes "12.5K". roots.back() is the
    // material layout here, as it was instantiated last.
    cell->setInfo(BigDouble(999.0));
    EXPECT_EQ(textOf(roots.back().get(), "Frame/Text"), "999");
    cell->setInfo(BigDouble(12500.0));
    EXPECT_EQ(textOf(roots.back().get(), "Frame/Text"), "12.5K");
}

// ---- the filter's selection

struct InventionFilterOwner : IInventionFilter {
    // Counts the confirmations reported by the popup, so a test can tell a rebuild request from a
    // plain close.
    int completed = 0;
    void completeInventionFilter() override { ++completed; }
};

// Fixture for the selection alone, with no popup open. The owner's public choice lists are written
// directly and the resulting ids compared.
class InventionSortTest : public testing::Test {
  protected:
    // The locale entry gives model 2 the name that the name search looks for. The owner is
    // initialised before a selection or setBase() reads its choices.
    void SetUp() override {
        platform::resetAll();
        Locale::codeDict["INVENTION_2"] = "Brass Lens";
        loadInventionScreenTables();
        InventionFilterAssistant::init(owner);
    }
    void TearDown() override { platform::resetAll(); }
    // Keeps the order of the list, so comparing the ids checks both what was kept and how it was
    // sorted.
    static std::vector<int64_t> ids(const InventionSortingSystem::InventionList& list) {
        std::vector<int64_t> out;
        for (const auto& i : list) out.push_back(i->id);
        return out;
    }
    // Its choices are overwritten for each case. The inventions below store model ids alone, so
    // they can be built with the fixture, before SetUp() has loaded the tables.
    InventionFilterOwner owner;
    // Grades: 11 is 2, 12 is 5, 13 is 7, 14 is 5 with a stat outside the six, 15 is 6.
    InventionSortingSystem::InventionList list = {made(11, 1), made(12, 2, B::Patch), made(13, 3, B::Stage),
                                                  made(14, 4), made(15, 5, B::Patch)};
};

TEST_F(InventionSortTest, ChoicesGroupsGradesStatsAndSearchSelectAndTheGradeOrders) {
    struct Case {
        const char* name;
        std::vector<B> groups;
        std::vector<int> grades;
        std::vector<std::string> stats;
        const char* search;
        std::vector<int64_t> kept;
    };
    // The result runs from the highest grade down, with 12 ahead of 14 at equal grade 5. Values
    // inside one list are alternatives: two stats keep 13 and 12. Different lists narrow each
    // other: Patch leaves 15 and 12, and the stat then leaves 15. Blanks and case are dropped on
    // both sides of the search, so "brasslens" finds "Brass Lens" and " G eAR " finds the type
    // Gear.
    const std::vector<Case> cases = {
        {"no choices keep everything", {}, {}, {}, "", {13, 15, 12, 14, 11}},
        {"a group hides the unmarked", {B::Patch}, {}, {}, "", {15, 12}},
        {"a grade hides grade 7", {}, {5, 2}, {}, "", {12, 14, 11}},
        {"a stat", {}, {}, {"Inc Health", "Inc Speed"}, "", {13, 12}},
        {"type search ignores case and blanks", {}, {}, {}, " G eAR ", {15, 11}},
        {"name search", {}, {}, {}, "brasslens", {12}},
        {"blanks only match all", {}, {}, {}, "   ", {13, 15, 12, 14, 11}},
        {"all together", {B::Patch}, {5, 6}, {"Inc Skill Chance"}, "gear", {15}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each of the four choices is assigned in each round, so nothing carries over from the
        // case before.
        owner.selectedGroupList = c.groups;
        owner.rankList = c.grades;
        owner.optionStatList = c.stats;
        owner.selectedSearchStr = c.search;
        EXPECT_EQ(ids(InventionSortingSystem::selectSort(list, &owner)), c.kept);
    }
    // A null owner means no choices: the whole list comes back in the same grade order.
    EXPECT_EQ(ids(InventionSortingSystem::selectSort(list, nullptr)), (std::vector<int64_t>{13, 15, 12, 14, 11}));
    // The last case left a group and the search text "gear" in the owner, so setBase() has
    // something to empty here.
    InventionFilterAssistant::setBase(owner);
    EXPECT_TRUE(owner.selectedGroupList->empty());
    EXPECT_TRUE(owner.selectedSearchStr.empty());
}

// ---- screens over the test canvas

class InventionPopupsTest : public testing_support::ScreenTest {
  protected:
    // Opens the screens, then loads the small catalogue and initialises two owners, because one
    // filter popup serves several owners and must keep their choices apart.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        Setting::cultureInfo.groupSeparator = ',';
        Locale::codeDict["INVENTION_DISASSEMBLE_RESULT"] = "Got {0}";
        Locale::codeDict["INVENTION_2"] = "Brass Lens";
        loadInventionScreenTables();
        InventionFilterAssistant::init(first);
        InventionFilterAssistant::init(second);
    }
    static platform::GameObject* filterView() { return testing_support::screenView(Type::invention_filter); }
    static platform::GameObject* resultView() { return testing_support::screenView(Type::success_result); }
    // Reads a toggle's state below the selection frame. A path without a toggle also answers
    // false, so a true result is the stronger statement.
    static bool toggleOn(const std::string& path) {
        auto* t = platform::ui::getToggle(filterView(), "Frame/Selection/" + path);
        return t && t->isOn();
    }
    // Opens the popup for one owner, passed by pointer. The popup edits the lists of that very
    // object, which is why the tests can read the choices from the owner while the popup is still
    // open.
    static void openFilter(IInventionFilter& owner) {
        UIManager::load(Type::invention_filter, InventionFilterUI::makeParam(&owner));
        platform::FrameLoop::runFrames(1);
    }
    InventionFilterOwner first, second;
};

TEST_F(InventionPopupsTest, TheFilterEditsItsOwnersChoicesClearsDimsAndConfirms) {
    openFilter(first);
    ASSERT_TRUE(testing_support::screenShown(Type::invention_filter));
    ASSERT_TRUE(testing_support::clickToggle(filterView(), "Frame/Selection/Frame_group/GridGroup/icon_Patch_selected"));
    ASSERT_TRUE(testing_support::clickToggle(filterView(), "Frame/Selection/Frame_Promote/GridGroup/5star"));
    ASSERT_TRUE(
        testing_support::clickToggle(filterView(), "Frame/Selection/Frame_OptionStat/GridGroup/icon_inc_speed_selected"));
    // The toggles write through at once: the owner holds all three choices before anything has
    // been confirmed.
    EXPECT_EQ(*first.selectedGroupList, std::vector<B>{B::Patch});
    EXPECT_EQ(*first.rankList, std::vector<int>{5});
    EXPECT_EQ(*first.optionStatList, std::vector<std::string>{"Inc Speed"});

    // Clear empties the choices and the toggles; the owner does not rebuild.
    ASSERT_TRUE(press(filterView(), "Frame/Btn/Btn_Refresh"));
    EXPECT_TRUE(first.rankList->empty());
    EXPECT_TRUE(first.selectedGroupList->empty());
    EXPECT_FALSE(toggleOn("Frame_Promote/GridGroup/5star"));
    EXPECT_EQ(first.completed, 0);

    // The dim closes without rebuilding, the choices already emptied.
    ASSERT_TRUE(testing_support::clickToggle(filterView(), "Frame/Selection/Frame_Promote/GridGroup/4star"));
    // The 4-star choice was just made, so the empty list below shows that closing by the dim
    // discards choices. The owner is not told, and the counter stays at 0.
    ASSERT_TRUE(press(filterView(), "dim"));
    EXPECT_FALSE(testing_support::screenShown(Type::invention_filter));
    EXPECT_TRUE(first.rankList->empty());
    EXPECT_EQ(first.completed, 0);

    // The search text is taken when editing ends; confirm rebuilds and closes.
    openFilter(first);
    ASSERT_TRUE(testing_support::clickToggle(filterView(), "Frame/Selection/Frame_Promote/GridGroup/6star"));
    ASSERT_TRUE(testing_support::typeInto(filterView(), "Frame/Input_Chat/FrameInput", "lens"));
    // Typing alone does not hand the text over. Ending the edit does, and the next check sees it
    // in the owner before the confirm button is pressed.
    testing_support::elementOf<platform::ui::InputField>(filterView(), "Frame/Input_Chat/FrameInput")
        .deactivateInputField();
    EXPECT_EQ(first.selectedSearchStr, "lens");
    ASSERT_TRUE(press(filterView(), "Frame/Btn/Btn_Ok"));
    // The first confirmation of this test: Clear and the dim before it did not count.
    EXPECT_EQ(first.completed, 1);
    EXPECT_EQ(*first.rankList, std::vector<int>{6});
    EXPECT_FALSE(testing_support::screenShown(Type::invention_filter));

    // The back key acts as the dim and counts as handled.
    openFilter(first);
    // The owner still holds grade 6 from the confirm above. The back key must empty it and leave
    // the counter at 1.
    UIManager::onPressBackButon();
    EXPECT_FALSE(testing_support::screenShown(Type::invention_filter));
    EXPECT_TRUE(first.rankList->empty());
    EXPECT_EQ(first.completed, 1);
}

TEST_F(InventionPopupsTest, ASecondOwnerGetsTheToggleStatesOfItsOwnChoices) {
    openFilter(first);
    ASSERT_TRUE(testing_support::clickToggle(filterView(), "Frame/Selection/Frame_Promote/GridGroup/5star"));
    ASSERT_TRUE(press(filterView(), "Frame/Btn/Btn_Ok"));
    // The second owner's choices are set from outside, as if made earlier, so that the opening has
    // to bring the toggles in line with them.
    second.optionStatList = std::vector<std::string>{"Inc Health"};
    second.selectedGroupList = std::vector<B>{B::Cheat};
    second.selectedSearchStr = "gear";
    openFilter(second);
    EXPECT_FALSE(toggleOn("Frame_Promote/GridGroup/5star")) << "the first owner's grade is not the second's";
    // Switching the 5-star toggle off for the second owner must not write into either list: the
    // second stays empty and the first keeps its 5.
    EXPECT_TRUE(second.rankList->empty());
    EXPECT_EQ(*first.rankList, std::vector<int>{5});
    EXPECT_TRUE(toggleOn("Frame_group/GridGroup/icon_Cheat_selected"));
    EXPECT_EQ(*second.selectedGroupList, std::vector<B>{B::Cheat});
    // The owner's search text is put back into the input field when the popup opens.
    EXPECT_EQ(textOf(filterView(), "Frame/Input_Chat/FrameInput/Text"), "gear");
    // A stat toggle off in the popup but held by the owner is dropped, and the toggle ends off.
    EXPECT_TRUE(second.optionStatList->empty());
    EXPECT_FALSE(toggleOn("Frame_OptionStat/GridGroup/icon_inc_health_selected"));
}

TEST_F(InventionPopupsTest, TheSuccessResultShowsOneSectionPerOpeningAndOnlyOkCloses) {
    // First opening with a catalogue model: the invention section is shown with the model's name,
    // and the other sections must stay hidden.
    UIManager::load(Type::success_result,
                    SuccessResultPopup::makeInventionParam(InventionDataSet::getInventionModel(2), "Made it"));
    platform::FrameLoop::runFrames(1);
    ASSERT_TRUE(testing_support::screenShown(Type::success_result));
    EXPECT_TRUE(isShown(resultView(), "PopUP/Invention"));
    EXPECT_FALSE(isShown(resultView(), "PopUP/Reward"));
    EXPECT_EQ(textOf(resultView(), "PopUP/Title/Text"), "Made it");
    EXPECT_EQ(textOf(resultView(), "PopUP/Invention/text_name"), "Brass Lens");
    // The outer grade frame is used here, and the one inside the item stays off.
    EXPECT_TRUE(isShown(resultView(), "PopUP/Invention/InventionSlot/GradeOutImage"));
    EXPECT_FALSE(isShown(resultView(), "PopUP/Invention/InventionSlot/Item/GradeImage"));

    // Loaded again while the popup is still open, so the new parameter has to hide the section of
    // the previous one as well as show its own.
    UIManager::load(Type::success_result, SuccessResultPopup::makeDisassembleParam(1250));
    platform::FrameLoop::runFrames(1);
    EXPECT_FALSE(isShown(resultView(), "PopUP/Invention"));
    EXPECT_TRUE(isShown(resultView(), "PopUP/Reward"));
    EXPECT_FALSE(isShown(resultView(), "PopUP/Guardian"));
    // No text is registered for this code here, so the code itself appears. The line below has
    // one, and its {0} takes the amount with the group separator: 1250 becomes "1,250".
    EXPECT_EQ(textOf(resultView(), "PopUP/Title/Text"), "INVENTION_DISASSEMBLE_SUCCESS");
    EXPECT_EQ(textOf(resultView(), "PopUP/Reward/text_name"), "Got 1,250");

    UIManager::onPressBackButon();
    EXPECT_TRUE(testing_support::screenShown(Type::success_result)) << "the back key does nothing";
    ASSERT_TRUE(press(resultView(), "PopUP/Btn_ok"));
    EXPECT_FALSE(testing_support::screenShown(Type::success_result));
}

}  // namespace
}  // namespace game
