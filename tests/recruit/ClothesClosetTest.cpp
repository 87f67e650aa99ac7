// The Closet tab on the agency popup's layout with the sample clothes: row titles, heights, bonus colours
// and places, the search with capitals and blanks, the stored sort direction, figures by position, a
// transcendence elsewhere, and its two buttons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/foundation/Updater.h"
#include "core/util/ZUtil.h"
#include "platform/LogSink.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "recruit/ClothesSample.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/GuardianClothesInfoPopup.h"
#include "recruit/HueAgencyClosetPanel.h"
#include "shell/data/DataManager.h"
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
using DS = GuardianClothesDataSet;
// Drives the Closet tab with typed text and button presses on a real popup layout, then reads the
// result back from the object tree and from the panel's own members. SetUp loads the tables and
// texts first, and openPanel then puts the panel on its node and builds it. The helpers root,
// order, row, places and search go through the panel pointer, so a test calls them only after
// openPanel has succeeded. The order and places helpers turn rows into ids and short strings, so
// one comparison covers content, order and dimming. These two texts are the level labels of
// transcendence 1 and 2.
const std::string kLevel1 = "<color=\"#EF6BFF\">+1</color>";
const std::string kLevel2 = "<color=\"#EF6BFF\">+2</color>";

class ClothesClosetTest : public testing_support::ScreenTest {
  protected:
    // An ASSERT returns only from the function it stands in, so the wrapper is needed to stop here
    // when openScreens fails. After a fatal failure in SetUp gtest skips the test body.
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(openScreens());
        ASSERT_TRUE(clothes_sample::loadSample());
        // The first entry spells out std::pair to fix the element type for the braced entries
        // after it. The names become part of the clothes names that the search matches, such as
        // "Fatality : Look 4".
        for (auto [type, id] : {std::pair{"Sasquatch", 1}, {"Fatality", 2}, {"Mars", 3}, {"Nova", 26}})
            Locale::codeDict["ALLY_NAME_" + std::to_string(id)] = type;
        for (int i = 1; i <= 12; ++i) Locale::codeDict["GUARDIAN_CLOTHES_LOCALE_" + std::to_string(i)] = "Look " + std::to_string(i);
        Locale::codeDict["HUE_AGENCY_HAVE"] = "Owned";
        // Clears the stored direction, so that each test starts from the default order and not
        // from one saved earlier.
        DataManager::Delete(HueAgencyClosetPanel::FORWARD_KEY);
    }
    // A fresh popup layout with the panel on its Closet node, initialised and built.
    HueAgencyClosetPanel* openPanel() {
        layout = platform::ui::Layout::instantiate("ui/GuardianClothes/UI-PopUp-HueAgency", canvas.get());
        // A missing layout or node gives null, which the tests' ASSERT_TRUE(openPanel()) turns
        // into a failure before anything dereferences panel.
        if (!layout) return nullptr;
        auto node = layout->find("PopUP/frame/Closet");
        if (!node) return nullptr;
        panel = node->addComponent<HueAgencyClosetPanel>();
        panel->init();
        panel->build();
        return panel;
    }
    platform::GameObject* root() const { return panel->gameObject(); }
    // Collection ids of the shown rows in content order.
    std::vector<int> order() const {
        std::vector<int> out;
        const auto content = platform::ui::findElement(root(), "Scroll/Viewport/Content");
        if (!content) {
            // ASSERT macros need a void function, so a function with a result records the failure
            // and returns.
            ADD_FAILURE() << "no list content";
            return out;
        }
        // The slot pointer is checked before use because a child may have no row component. Rows
        // switched off by the search are left out.
        for (auto& c : content->children())
            if (auto* row = c->getComponent<HueAgencyClosetSlot>(); row && c->activeSelf()) out.push_back(row->collectionId());
        return out;
    }
    // Finds hidden rows too. An id without a row makes at() throw, which gtest reports as a
    // failure.
    HueAgencyClosetSlot* row(int id) const { return panel->_closetSlotDic.at(id); }
    // The shown places of a row: clothes id, "~" dimmed, then the count and level texts.
    static Names places(HueAgencyClosetSlot* r) {
        Names out;
        for (auto* p : r->_closetInfoSlotArr) {
            if (!p) {
                // A missing place becomes a text that no expectation contains, so the comparison
                // fails instead of the test crashing.
                out.push_back("<no place>");
                continue;
            }
            if (!p->gameObject()->activeSelf()) continue;
            std::string v = std::to_string(p->clothesInfo.clothesId);
            if (isShown(p->gameObject(), "Dim")) v += "~";
            // The blanks are added even when a text is empty: "103 x5 " has no level, and "301~  "
            // has neither count nor level.
            v += " " + textOf(p->gameObject(), "Count") + " " + textOf(p->gameObject(), "Transcendence");
            out.push_back(v);
        }
        return out;
    }
    static std::string title(HueAgencyClosetSlot* r) { return textOf(r->gameObject(), "Text/ClothesTitle"); }
    static platform::ui::Text* effect(HueAgencyClosetSlot* r) { return platform::ui::getText(r->gameObject(), "Text/ClothesEffect"); }
    // The row's first place; a missing one fails the test.
    static HueAgencyClosetInfoSlot* firstPlace(HueAgencyClosetSlot* r) {
        // A null place is still returned after the failure is recorded, so callers check the
        // result before using it.
        auto* p = r->_closetInfoSlotArr[0];
        if (!p) ADD_FAILURE() << "a row without its first place";
        return p;
    }
    bool search(const std::string& text) { return testing_support::typeInto(root(), "Search/InputField", text) && settle(); }

    std::shared_ptr<platform::GameObject> layout;
    HueAgencyClosetPanel* panel = nullptr;
};

TEST_F(ClothesClosetTest, RowsShowTitlesHeightsBonusColoursAndPlaces) {
    ASSERT_TRUE(openPanel());
    // Counts different clothes and not copies: 101, 103, 202 and 302 make 4.
    EXPECT_EQ(textOf(root(), "btn_Info/Text"), "Owned : 4");
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    // Collection 1 (101, 103, 202, all owned) is complete; 2 holds only 302; 3 has no bonus row.
    EXPECT_EQ(title(row(1)), "Look 1 (3/3)");
    EXPECT_EQ(title(row(2)), "Look 2 (1/5)");
    EXPECT_EQ(title(row(3)), "Look 3 (3/6)");
    ASSERT_TRUE(effect(row(1)) && effect(row(2)) && effect(row(3)));
    // The complete collection has its own bonus colour; collection 2 at 1 of 5 shows the other
    // one.
    EXPECT_EQ(effect(row(1))->color, ZUtil::hexToColor("E9A878"));
    EXPECT_EQ(effect(row(2))->color, ZUtil::hexToColor("62493C"));
    EXPECT_FALSE(effect(row(1))->text.empty());
    EXPECT_EQ(effect(row(3))->text, "");
    ASSERT_TRUE(row(1)->rect() && row(2)->rect() && row(3)->rect());
    // Three clothes give a row 290 high, five or six give 500.
    EXPECT_EQ(row(1)->rect()->size().y, 290);
    EXPECT_EQ(row(2)->rect()->size().y, 500);
    EXPECT_EQ(row(3)->rect()->size().y, 500);
    // Highest grade first, table order within a grade; never owned dimmed.
    EXPECT_EQ(places(row(1)), (Names{"101 x3 " + kLevel1, "103 x5 ", "202 x2 "}));
    // 301 is of grade 5 and 201 of grade 4; 102 and 302 share grade 3 and so keep their table
    // order.
    EXPECT_EQ(places(row(2)), (Names{"301~  ", "201~  ", "102~  ", "302 x2 ", "401~  "}));
}

TEST_F(ClothesClosetTest, ACollectionOfMoreThanSixClothesShowsSix) {
    auto tables = clothes_sample::readSample("model/tables/guardian_clothes.json");
    // Collection 3 has six clothes in the sample, so 401 is its seventh. The changed tables must
    // be loaded before openPanel builds the rows from them.
    tables["guardian_clothes_model_set"]["guardian_clothes_collection_model_list"].push_back({{"collection_id", 3}, {"clothes_id", 401}});
    ASSERT_TRUE(DS::initModel(tables));
    std::vector<std::string> warnings;
    // The listener writes to a local vector by reference, so it is removed before the test ends.
    const int listener = platform::addLogListener([&warnings](platform::LogKind, const std::string& line) {
        if (line.find("more than six") != std::string::npos) warnings.push_back(line);
    });
    ASSERT_TRUE(openPanel());
    platform::removeLogListener(listener);
    // The title counts all seven members although only six places are shown.
    EXPECT_EQ(title(row(3)), "Look 3 (3/7)");
    EXPECT_EQ(places(row(3)).size(), 6u);
    EXPECT_EQ(warnings.size(), 1u);
}

TEST_F(ClothesClosetTest, OwningNoClothesDimsEveryPlace) {
    // Empties only the owned records; the tables stay, so every row is still built.
    DS::_clothesDic.clear();
    ASSERT_TRUE(openPanel());
    EXPECT_EQ(textOf(root(), "btn_Info/Text"), "Owned : 0");
    EXPECT_EQ(title(row(1)), "Look 1 (0/3)");
    EXPECT_EQ(effect(row(1))->color, ZUtil::hexToColor("62493C"));
    EXPECT_EQ(places(row(1)), (Names{"101~  ", "103~  ", "202~  "}));
}

TEST_F(ClothesClosetTest, SearchWithCapitalsAndBlanksHidesRowsItEmpties) {
    ASSERT_TRUE(openPanel());
    // Blanks are dropped and case is ignored, so this searches for "fata".
    ASSERT_TRUE(search("Fat a"));  // "Fatality : Look 4" and the type Fatality
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(places(row(1)), (Names{"202 x2 "}));
    EXPECT_EQ(places(row(2)), (Names{"201~  "}));
    EXPECT_EQ(places(row(3)), (Names{"201~  ", "203~  ", "202 x2 "}));

    ASSERT_TRUE(search("NOVA"));  // only collection 2 holds a Nova clothes
    EXPECT_EQ(order(), (std::vector<int>{2}));
    EXPECT_EQ(places(row(2)), (Names{"401~  "}));

    // Some clothes do match here, but none that a collection holds, so every row is hidden.
    ASSERT_TRUE(search("look 1 2"));  // "look12": Nova : Look 12 is in no collection
    EXPECT_EQ(order(), std::vector<int>{});

    ASSERT_TRUE(search(""));
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(places(row(2)).size(), 5u);

    ASSERT_TRUE(search("nova"));
    panel->build();
    EXPECT_EQ(textOf(root(), "Search/InputField/Text"), "") << "a build empties the field";
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
}

TEST_F(ClothesClosetTest, SortTwiceAndAfterReopeningKeepsTheStoredDirection) {
    ASSERT_TRUE(openPanel());
    EXPECT_TRUE(isShown(root(), "btn_Align/Text_Forward"));
    EXPECT_FALSE(isShown(root(), "btn_Align/Text_Reverse"));
    ASSERT_TRUE(press(root(), "btn_Align"));
    EXPECT_EQ(order(), (std::vector<int>{3, 2, 1}));
    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(DataManager::GetInt(HueAgencyClosetPanel::FORWARD_KEY, -1), 0);
    EXPECT_TRUE(isShown(root(), "btn_Align/Text_Reverse"));
    ASSERT_TRUE(press(root(), "btn_Align"));
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(DataManager::GetInt(HueAgencyClosetPanel::FORWARD_KEY, -1), 1);
    // The third press leaves the reversed order stored for the reopening below.
    ASSERT_TRUE(press(root(), "btn_Align"));

    // After this the panel pointer must not be used until openPanel sets it again.
    layout->destroy();
    ASSERT_TRUE(openPanel());
    EXPECT_FALSE(panel->_isForward);
    EXPECT_EQ(order(), (std::vector<int>{3, 2, 1}));
    EXPECT_TRUE(isShown(root(), "btn_Align/Text_Reverse"));
}

TEST_F(ClothesClosetTest, FiguresFollowTheRowPositionsAfterASort) {
    ASSERT_TRUE(openPanel());
    // Two presses bring back the order 1, 2, 3, so the figures must follow rows that have moved
    // and returned.
    ASSERT_TRUE(press(root(), "btn_Align"));
    ASSERT_TRUE(press(root(), "btn_Align"));
    platform::FrameLoop::runFrames(2);
    // Rows stack from the top of the list: 1 (290 high) and 2 start inside the panel, 3 starts below it.
    auto figureShown = [](HueAgencyClosetSlot* r) {
        auto* p = firstPlace(r);
        // Without this a missing figure would read as hidden, and the check on row 3 would pass
        // for the wrong reason.
        if (p && !p->clothesSD) ADD_FAILURE() << "a place without its figure";
        return p && p->clothesSD && p->clothesSD->gameObject()->activeSelf();
    };
    EXPECT_TRUE(figureShown(row(1)));
    EXPECT_TRUE(figureShown(row(2)));
    // Rows 1 and 2 take up 290 + 500 = 790 before row 3 begins.
    EXPECT_FALSE(figureShown(row(3)));
    ASSERT_TRUE(firstPlace(row(3)));
    EXPECT_TRUE(isShown(firstPlace(row(3))->gameObject(), "Frame")) << "only the figure is switched";
}

TEST_F(ClothesClosetTest, ATranscendenceElsewhereRedrawsRowsAndShowsSearchedOutPlaces) {
    ASSERT_TRUE(openPanel());
    ASSERT_TRUE(search("nova"));
    ASSERT_EQ(order(), (std::vector<int>{2}));
    // The record is changed in place, so nothing is redrawn until the callback below runs.
    auto owned = DS::getGuardianClothes(101);
    owned->transcendence = 2;
    owned->count = 0;
    Updater::runCallback(Updater::CallbackKey::clothes_transcend);
    // The redraw brings back rows 1 and 3, which the search had hidden, though its text is still
    // in the field.
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(places(row(1)), (Names{"101  " + kLevel2, "103 x5 ", "202 x2 "})) << "no copies left: no count, still not dimmed";
    EXPECT_EQ(textOf(root(), "Search/InputField/Text"), "nova") << "the text stays";
}

TEST_F(ClothesClosetTest, TheBonusButtonAndAPlaceOpenTheirPopups) {
    ASSERT_TRUE(openPanel());
    ASSERT_TRUE(press(root(), "btn_Info"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(testing_support::screenShown(Type::hue_agency_buff));
    // The first popup is closed before the place underneath is pressed.
    UIManager::unload(Type::hue_agency_buff);
    ASSERT_TRUE(settle());
    ASSERT_TRUE(firstPlace(row(2)));
    ASSERT_TRUE(press(firstPlace(row(2))->gameObject(), "BG"));  // 301, not owned
    ASSERT_TRUE(settle());
    ASSERT_TRUE(testing_support::screenShown(Type::hue_agency_clothes_info));
    EXPECT_EQ(testing_support::screenAs<GuardianClothesInfoPopup>(Type::hue_agency_clothes_info)->_clothesId, 301);
}

}  // namespace
}  // namespace game
