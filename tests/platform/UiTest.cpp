// The UI toolkit: layouts into node trees, element look-ups, buttons, toggles, sliders, input fields,
// scroll views, grids and the reference canvas.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/Effects.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/ui/ComponentRef.h"
#include "platform/ui/Find.h"
#include "platform/ui/Layout.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

using namespace platform;
using namespace platform::ui;
using testing_support::press;
using testing_support::textOf;

namespace {

// A layout key relative to the catalog root, written without its file extension.
const char* const kSample = "ui/test/sample_popup";

// A UI scene with a 720 x 1280 canvas holding one instance of the sample popup, updated by the frame loop.
class UiTest : public testing::Test {
protected:
    void SetUp() override {
        // The catalog root has to be set before the scene loads, since the scene builder reads the
        // popup's layout from it.
        AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
        Scenes::registerScene("ui_test", [this](GameObject& root) {
            auto canvas = root.addChild("Canvas");
            canvas->addComponent<RectTransform>();
            canvas->addComponent<Canvas>();
            canvas->addComponent<CanvasScaler>();
            popup = Layout::instantiate(kSample, canvas.get());
        });
        // Loading runs the builder registered above, which fills popup. If that fails, the fatal
        // assertion below ends the set-up and the test body does not run, so the tests can use
        // popup without checking it.
        Scenes::loadSingle("ui_test");
        ASSERT_NE(popup, nullptr);
    }
    // A second owner beside the canvas, shared with the tests as the root for their look-ups.
    std::shared_ptr<GameObject> popup;
};

}  // namespace

// ---- Layouts and look-ups

TEST_F(UiTest, LayoutBuildsTheTreeWithItsComponentsAndTemplates) {
    auto canvas = Scenes::root("ui_test")->find("Canvas");
    ASSERT_EQ(canvas->children().size(), 1u);
    EXPECT_EQ(canvas->children()[0], popup);
    EXPECT_EQ(popup->name(), "sample_popup");  // the root takes the file's name

    EXPECT_EQ(rectOf(popup.get())->size(), (Vec2{720, 1280}));
    EXPECT_EQ(getRect(popup, "PopUp")->size(), (Vec2{600, 900}));

    auto* title = getText(popup, "PopUp/Text");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text, "Question?");
    EXPECT_EQ(title->font.name, "NotoSans");
    EXPECT_EQ(title->fontSize, 32);

    auto* bg = getImage(popup, "PopUp");
    ASSERT_TRUE(bg && bg->sprite);
    EXPECT_EQ(bg->sprite->name, "popup_bg");
    // Colour channels are kept as fractions of 255, so the byte 32 reads as about 0.125 and an
    // alpha of 128 as about 0.502.
    EXPECT_NEAR(bg->color.r, 32 / 255.0, 1e-6);
    EXPECT_NEAR(bg->color.a, 128 / 255.0, 1e-6);

    // The template gives its parts; the referring node its name and position over the template's.
    auto no = popup->find("PopUp/btn/btn_no");
    ASSERT_NE(no, nullptr);
    EXPECT_NE(no->getComponent<Button>(), nullptr);
    EXPECT_EQ(no->getComponent<Image>()->sprite->name, "btn_gray");
    EXPECT_EQ(textOf(popup, "PopUp/btn/btn_no/Text"), "Cancel");
    EXPECT_EQ(rectOf(no.get())->anchoredPosition, (Vec2{150, -350}));
    EXPECT_EQ(rectOf(no.get())->sizeDelta, (Vec2{240, 90}));

    auto* group = getToggleGroup(popup, "tabs");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->toggles().size(), 3u);
    EXPECT_EQ(group->activeToggles(), std::vector<Toggle*>{getToggle(popup, "tab_a")});

    auto* input = getInputField(popup, "PopUp/Input");
    ASSERT_NE(input, nullptr);
    // The layout names this text by a node path. The reference must lead to the text inside this
    // same instance, or typing would show up in another tree.
    EXPECT_EQ(input->textComponent.get(), getText(popup, "PopUp/Input/InputField/text"));

    // A path look-up finds the node although it is switched off.
    EXPECT_FALSE(popup->find("PopUp/hidden")->activeSelf());
}

TEST_F(UiTest, ElementsAreFoundByNameOrPathAndMissingOnesGiveNull) {
    struct Case {
        const char* nameOrPath;
        const char* expectText;  // null: no text element expected
    };
    const Case cases[] = {
        {"PopUp/Text", "Question?"},
        {"Text", "Question?"},  // the nearest node of that name
        {"PopUp/btn/btn_yes/Text", "OK"},
        {"btn_yes/Text", nullptr},  // a path starts at the root's children
        {"txt_missing", nullptr},
        {"PopUp/missing/Text", nullptr},
        {"btn_yes", nullptr},  // a node without a text element
        {"", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nameOrPath);
        auto* t = getText(popup, c.nameOrPath);
        if (c.expectText) {
            ASSERT_NE(t, nullptr);
            EXPECT_EQ(t->text, c.expectText);
        } else {
            EXPECT_EQ(t, nullptr);
        }
    }
    // A null root gives null too. The cast gives the null a raw pointer type, where the other
    // look-ups pass a shared pointer.
    EXPECT_EQ(getButton(static_cast<GameObject*>(nullptr), "btn_yes"), nullptr);
    EXPECT_NE(findDeep(popup, "btn_hidden"), nullptr);  // inactive nodes are found too

    LogCapture log;
    // The successful look-up comes first, while the log can still be checked for being empty. The
    // two failures after it have their own messages: one for a node that does not exist, one for a
    // node without the component asked for.
    EXPECT_NE(requireElement<Button>(popup, "btn_yes"), nullptr);
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(requireElement<Button>(popup, "txt_missing"), nullptr);
    EXPECT_TRUE(log.contains("sample_popup: no element txt_missing"));
    EXPECT_EQ(requireElement<Slider>(popup, "btn_yes"), nullptr);
    EXPECT_TRUE(log.contains("sample_popup: element lacks the expected component: btn_yes"));
}

TEST_F(UiTest, EachInstanceIsItsOwnTree) {
    auto layout = Layout::load(kSample);
    ASSERT_NE(layout, nullptr);
    // Both trees come from one loaded layout, so anything the layout shared between its instances
    // would show up below as a click or a text crossing over.
    auto a = layout->instantiate();
    auto b = layout->instantiate();
    int clicksA = 0, clicksB = 0;
    getButton(a, "btn_yes")->onClick.addListener([&] { clicksA++; });
    getButton(b, "btn_yes")->onClick.addListener([&] { clicksB++; });
    getText(a, "PopUp/Text")->text = "changed";
    EXPECT_TRUE(press(b, "btn_yes"));
    EXPECT_EQ(clicksA, 0);
    EXPECT_EQ(clicksB, 1);
    EXPECT_EQ(textOf(b, "PopUp/Text"), "Question?");
    // Made without a parent, the tree belongs to the caller alone and lives as long as the shared
    // pointer to it.
    EXPECT_EQ(a->parent(), nullptr);
}

TEST_F(UiTest, EveryInstanceGoesUnderItsParentAndLaterOnesAreFresh) {
    auto layout = Layout::load(kSample);
    ASSERT_NE(layout, nullptr);
    auto parent = GameObject::create("parent");
    auto first = layout->instantiate(parent.get());
    // Changed before the second instance is made: if later instances were copied from the first
    // one's live nodes, they would read "changed" here.
    getText(first, "PopUp/Text")->text = "changed";
    auto second = layout->instantiate(parent.get());
    // This call gives no parent, after two that did. The parent of an earlier call must not carry
    // over.
    auto third = layout->instantiate();
    ASSERT_NE(first, second);
    EXPECT_EQ(first->parent(), parent.get());
    EXPECT_EQ(second->parent(), parent.get());
    EXPECT_EQ(third->parent(), nullptr);
    EXPECT_EQ(textOf(second, "PopUp/Text"), "Question?");
    EXPECT_EQ(textOf(third, "PopUp/Text"), "Question?");
}

// A template named by several layouts is read once while its file stays the same: a changed file gives its
// new contents, and each use keeps its own depth bound.
TEST(LayoutTest, ATemplateFollowsItsFileAndTheDepthOfEachUse) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test processes that run at the same time out of each
    // other's files.
    const fs::path root = fs::temp_directory_path() / ("layout-templates-" + std::to_string(getpid()));
    fs::create_directories(root / "ui" / "t");
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the next layout is read.
    auto write = [&](const std::string& name, const std::string& text) { std::ofstream(root / "ui" / "t" / name) << text; };
    auto row = [](const char* label) {
        return std::string(R"({"children": [{"name": "label", "components": [{"type": "Text", "text": ")") + label +
               R"("}]}]})";
    };
    write("row.json", row("one"));
    // Two uses of one template in one layout. The first has no name and takes "row" from the file,
    // the second gives its own, so the label is reached at row/label and at second/label.
    write("list.json", R"({"children": [{"prefab": "ui/t/row"}, {"prefab": "ui/t/row", "name": "second"}]})");
    // The row's label lands at depth 64 (the deepest allowed) under 63 levels, and one deeper under 64.
    auto chain = [](int levels) {
        // With 63 levels the "n" nodes take depths 0 to 62, the row lands at 63 and its label at
        // 64. With 64 levels the row lands at 64 and the label at 65, which is over the bound.
        std::string text;
        for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
        text += R"({"prefab": "ui/t/row"})";
        for (int i = 0; i < levels; ++i) text += "]}";
        return text;
    };
    AssetCatalog::setRoot(root.string());

    auto list = Layout::instantiate("ui/t/list");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(textOf(list, "row/label"), "one");
    EXPECT_EQ(textOf(list, "second/label"), "one");
    // "one" and "two" have the same length, so the file keeps its size. A check on size alone
    // would miss the change and hand out the old row.
    write("row.json", row("two"));
    auto again = Layout::instantiate("ui/t/list");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(textOf(again, "row/label"), "two");
    EXPECT_EQ(textOf(again, "second/label"), "two");

    EXPECT_NE(Layout::fromJson(chain(63), "deep enough"), nullptr);
    LogCapture log;
    // The row has by now been read and used at smaller depths. Its nodes must be counted again
    // from where this use puts them, or the label at depth 65 would slip through.
    EXPECT_EQ(Layout::fromJson(chain(64), "too deep"), nullptr);
    EXPECT_TRUE(log.contains("nodes nest deeper than 64"));
    // The catalog root still names the removed directory after this, so a later test that reads
    // files has to set its own root first, as those here do.
    fs::remove_all(root);
}

TEST(LayoutTest, KeysMapToCatalogFiles) {
    EXPECT_EQ(Layout::keyOf("Common/UI-Popup-YesNo"), "ui/Common/UI-Popup-YesNo");
    EXPECT_EQ(Layout::assetKey("ui/Common/UI-Popup-YesNo"), "ui/Common/UI-Popup-YesNo.json");
    // The extension is not added a second time, so a key that already names its file passes
    // through unchanged.
    EXPECT_EQ(Layout::assetKey("ui/Common/UI-Popup-YesNo.json"), "ui/Common/UI-Popup-YesNo.json");
}

TEST(LayoutTest, MissingOrInvalidLayoutsLogAndGiveNull) {
    AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
    struct Case {
        const char* name;
        const char* text;  // null: instantiate the key below instead
        const char* key;
        const char* reason;
    };
    const Case cases[] = {
        {"missing file", nullptr, "ui/test/nope", "no layout file ui/test/nope.json"},
        {"missing template", R"({"name": "a", "children": [{"prefab": "ui/test/none"}]})", "",
         "no layout file"},
        {"template holding itself", nullptr, "ui/test/cycle", "holds itself"},
        {"not JSON", "{", "", "not JSON"},
        {"root not an object", "[1]", "", "must be an object"},
        {"child not an object", R"({"name": "a", "children": [3]})", "", "must be an object"},
        {"child without name", R"({"name": "a", "children": [{}]})", "", "needs a name"},
        {"unknown node key", R"({"name": "a", "colour": 1})", "", "unknown property \"colour\""},
        {"unknown component", R"({"name": "a", "components": [{"type": "Sprite"}]})", "",
         "unknown component"},
        {"wrong kind of value", R"({"name": "a", "components": [{"type": "Text", "fontSize": "big"}]})", "",
         "\"fontSize\" must be a number"},
        {"unknown property", R"({"name": "a", "components": [{"type": "Text", "fontsize": 3}]})", "",
         "unknown property \"fontsize\""},
        {"bad rect", R"({"name": "a", "rect": {"size": [1]}})", "", "\"size\" must be a pair"},
        {"bad colour", R"({"name": "a", "components": [{"type": "Image", "color": "#12345"}]})", "",
         "\"color\""},
        {"bad choice", R"({"name": "a", "components": [{"type": "GridLayoutGroup", "constraint": "Rows"}]})",
         "", "one of Flexible, FixedColumnCount, FixedRowCount"},
        {"reference to no node", R"({"name": "a", "components": [{"type": "ScrollRect", "content": "x/y"}]})",
         "", "no node at \"x/y\""},
        {"animator clip of negative length",
         R"({"name": "a", "components": [{"type": "Animator", "clips": [{"name": "Play", "length": -1}]}]})", "",
         "\"length\" must be a number from 0"},
        {"reference to a node without the component",
         R"({"name": "a", "children": [{"name": "b", "components": [{"type": "Toggle", "group": ".."}]}]})",
         "", "lacks the component"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Captured anew for each case, so a reason logged for one broken layout cannot count for
        // the next.
        LogCapture log;
        auto parent = GameObject::create("parent");
        std::shared_ptr<GameObject> made;
        if (c.text) {
            // Inline texts are refused while being read. This holds for the reference cases as
            // well: a path to no node, or to a node without the component, is found out before an
            // instance is made.
            auto layout = Layout::fromJson(c.text, "inline");
            EXPECT_EQ(layout, nullptr);
        } else {
            made = Layout::instantiate(c.key, parent.get());
            EXPECT_EQ(made, nullptr);
        }
        // A failed instantiation must not leave a half-built tree under the parent. The inline
        // cases never hand the parent over, so for them this holds trivially.
        EXPECT_TRUE(parent->children().empty());
        // Tag and reason must stand in the same line; finding them in two different lines would
        // not show that the layout reader gave this reason.
        bool logged = false;
        for (auto& l : log.lines())
            logged =
                logged || (l.find("[Layout]") != std::string::npos && l.find(c.reason) != std::string::npos);
        // The whole log is put together by a lambda called on the spot, and gtest evaluates this
        // message only when the expectation fails.
        EXPECT_TRUE(logged) << "log was:\n"
                            << [&] {
                                   std::string all;
                                   for (auto& l : log.lines()) all += l + "\n";
                                   return all;
                               }();
    }
}

// ---- Animators

TEST(AnimatorLayoutTest, LayoutsDeclareTheControllersClipsInOrderAndPlayingRecordsTheState) {
    auto layout = Layout::fromJson(
        R"({"name": "a", "components": [{"type": "Animator", "speed": 2,
            "clips": [{"name": "Show", "length": 1.5}, {"name": "Hide", "length": 0.25}]}]})");
    ASSERT_NE(layout, nullptr);
    auto made = layout->instantiate();
    auto* anim = made->getComponent<platform::Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FLOAT_EQ(anim->speed, 2);
    ASSERT_EQ(anim->clips.size(), 2u);
    EXPECT_EQ(anim->clips[0].name, "Show");
    // The clip's length is given as declared, 0.25, and is not divided by the speed of 2. A clip
    // the controller does not have gives 0, so callers get no error for a misspelt name.
    EXPECT_FLOAT_EQ(anim->clipLength("Hide"), 0.25f);
    EXPECT_FLOAT_EQ(anim->clipLength("Other"), 0);
    anim->play("Hide", 0, 0.5f);
    EXPECT_EQ(anim->currentState, "Hide");
    EXPECT_FLOAT_EQ(anim->startNormalizedTime, 0.5f);
    // Rebinding clears the current state but keeps the count of plays, so a test can still tell
    // afterwards that something was played.
    anim->rebind();
    EXPECT_TRUE(anim->currentState.empty());
    EXPECT_EQ(anim->playCount, 1);
    // The clips belong to what a clone copies, so the copy can be played without its layout.
    auto copy = made->clone();
    EXPECT_EQ(copy->getComponent<platform::Animator>()->clips.size(), 2u);
}

// ---- Buttons and events

TEST(ButtonTest, PointerDownAndUpTellTheirListenersOnlyWhenTheButtonCanBeUsed) {
    auto obj = GameObject::create("b");
    auto* b = obj->addComponent<platform::ui::Button>();
    std::vector<std::string> seen;
    b->onPointerDown.addListener([&] { seen.push_back("down"); });
    b->onPointerUp.addListener([&] { seen.push_back("up"); });
    EXPECT_TRUE(b->pointerDown());
    EXPECT_TRUE(b->pointerUp());
    // From here both calls return false and tell nobody, so the list checked below still holds
    // just the two entries from before.
    b->interactable = false;
    EXPECT_FALSE(b->pointerDown());
    EXPECT_FALSE(b->pointerUp());
    EXPECT_EQ(seen, (std::vector<std::string>{"down", "up"}));
}

TEST(ButtonTest, ClickRunsListenersOnlyWhenTheButtonCanBeUsed) {
    struct Case {
        const char* name;
        // Gets the panel and the button inside it. Several cases change only the panel, which
        // shows that a click also depends on the objects above the button.
        std::function<void(GameObject& panel, GameObject& btn)> setup;
        bool clicks;
    };
    const Case cases[] = {
        {"usable", [](GameObject&, GameObject&) {}, true},
        {"not interactable",
         [](GameObject&, GameObject& b) { b.getComponent<Button>()->interactable = false; }, false},
        {"parent inactive", [](GameObject& p, GameObject&) { p.setActive(false); }, false},
        {"itself inactive", [](GameObject&, GameObject& b) { b.setActive(false); }, false},
        {"component disabled", [](GameObject&, GameObject& b) { b.getComponent<Button>()->enabled = false; },
         false},
        {"group not interactable",
         [](GameObject& p, GameObject&) { p.addComponent<CanvasGroup>()->interactable = false; }, false},
        {"group lets the pointer through",
         [](GameObject& p, GameObject&) { p.addComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
        {"disabled group counts for nothing",
         [](GameObject& p, GameObject&) {
             auto* g = p.addComponent<CanvasGroup>();
             g->interactable = false;
             // With the group switched off, its interactable flag no longer reaches the button,
             // and the click goes through.
             g->enabled = false;
         },
         true},
        {"transparent group still clicks",
         [](GameObject& p, GameObject&) { p.addComponent<CanvasGroup>()->alpha = 0; }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = GameObject::create("root");
        auto panel = root->addChild("panel");
        auto btn = panel->addChild("btn_ok");
        auto* button = btn->addComponent<Button>();
        int calls = 0;
        button->onClick.addListener([&] { calls++; });
        // Runs after the listener is added and before the press, so the case's change is the one
        // thing that can stop the click. The result of the press and the number of calls must
        // agree.
        c.setup(*panel, *btn);
        EXPECT_EQ(press(root, "btn_ok"), c.clicks);
        EXPECT_EQ(calls, c.clicks ? 1 : 0);
    }
}

TEST(ButtonTest, ListenersCanBeRemovedAlsoWhileTheClickRuns) {
    auto root = GameObject::create("root");
    auto* button = root->addChild("b")->addComponent<Button>();
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference. Its id is known only
    // once the second listener has been added, and by the time of the click it holds that id.
    int second = 0;
    int first = button->onClick.addListener([&] {
        calls.push_back("first");
        button->onClick.removeListener(second);  // removed before its turn: not called
    });
    second = button->onClick.addListener([&] { calls.push_back("second"); });
    button->onClick.addListener([&] { calls.push_back("third"); });
    EXPECT_TRUE(button->click());
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
    EXPECT_TRUE(button->onClick.removeListener(first));
    EXPECT_FALSE(button->onClick.removeListener(first));  // twice is harmless
    // Three were added; the second was removed during the click and the first after it, which
    // leaves the third.
    EXPECT_EQ(button->onClick.listenerCount(), 1u);
}

TEST(ButtonTest, AListenerMayReleaseTheButtonsObject) {
    auto root = GameObject::create("root");
    auto btn = root->addChild("b");
    auto* button = btn->addComponent<Button>();
    int after = 0;
    // Captures btn by reference, so the reset empties the test's own pointer. Destroying takes the
    // object out of the root's children, and the reset then drops the remaining outside owner.
    button->onClick.addListener([&] {
        btn->destroy();
        btn.reset();  // the last owner outside the click
    });
    button->onClick.addListener([&] { after++; });
    // The click itself must hold the object until its listeners are done, or the second one would
    // run from freed memory. Once it returns, button points to nothing usable, so the checks below
    // look only at the counter and the root.
    EXPECT_TRUE(button->click());
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(root->children().empty());
}

// ---- Toggles

TEST_F(UiTest, AToggleGroupKeepsOneToggleOn) {
    auto* a = getToggle(popup, "tab_a");
    auto* b = getToggle(popup, "tab_b");
    auto* c = getToggle(popup, "tab_c");
    std::vector<std::string> events;
    for (auto [t, n] : {std::pair{a, "a"}, {b, "b"}, {c, "c"}})
        t->onValueChanged.addListener(
            [&events, name = n](bool on) { events.push_back(std::string(name) + (on ? "+" : "-")); });

    EXPECT_TRUE(testing_support::clickToggle(popup, "tab_b"));
    // The toggle that gives way is heard before the one that takes over, so a listener that hides
    // one page and shows another sees them in that order.
    EXPECT_EQ(events, (std::vector<std::string>{"a-", "b+"}));
    EXPECT_FALSE(a->isOn());
    EXPECT_TRUE(b->isOn());

    // The on toggle of a group that does not allow switching off stays on.
    events.clear();
    // The click counts as accepted and returns true, yet the state stays and no listener is
    // called. The direct call to setIsOn meets the same rule, so code cannot empty the group
    // either.
    EXPECT_TRUE(testing_support::clickToggle(popup, "tab_b"));
    b->setIsOn(false);
    EXPECT_TRUE(b->isOn());
    EXPECT_TRUE(events.empty());

    // The silent setter still keeps the group's rule: b goes off as c comes on, and neither change
    // is heard.
    c->setIsOnWithoutNotify(true);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(getToggleGroup(popup, "tabs")->activeToggles(), std::vector<Toggle*>{c});

    getToggleGroup(popup, "tabs")->allowSwitchOff = true;
    EXPECT_TRUE(testing_support::clickToggle(popup, "tab_c"));
    EXPECT_FALSE(getToggleGroup(popup, "tabs")->anyTogglesOn());
    // Just the click on c is in the list, since the silent change before it added nothing.
    EXPECT_EQ(events, (std::vector<std::string>{"c-"}));

    c->interactable = false;
    // The refused click returns false and c stays off, although its group would now let it be
    // switched on or off.
    EXPECT_FALSE(testing_support::clickToggle(popup, "tab_c"));
    EXPECT_FALSE(c->isOn());
}

TEST(ToggleTest, TogglesAndGroupsForgetEachOtherWhenTheirObjectsGo) {
    auto root = GameObject::create("root");
    auto groupObj = root->addChild("group");
    auto* group = groupObj->addComponent<ToggleGroup>();
    // One toggle sits under the group's object and the other beside it. Both become members
    // through setGroup, so the place in the tree does not decide membership.
    auto one = groupObj->addChild("one");
    auto two = root->addChild("two");
    auto* t1 = one->addComponent<Toggle>();
    auto* t2 = two->addComponent<Toggle>();
    t1->setGroup(group);
    t2->setGroup(group);
    t2->setIsOn(true);
    EXPECT_EQ(group->toggles().size(), 2u);

    t1->setGroup(nullptr);
    EXPECT_EQ(group->toggles(), std::vector<Toggle*>{t2});
    t1->setGroup(group);
    // Destroying detaches the object from its parent and the reset drops the test's own pointer.
    // The group holds plain pointers, so the toggle has to take itself off the list as it goes; t1
    // must not be used from here on.
    one->destroy();
    one.reset();
    EXPECT_EQ(group->toggles(), std::vector<Toggle*>{t2});

    // The other direction: when the group goes first, the toggle that is left must have its link
    // cleared, or its next change would reach into a freed group.
    groupObj->destroy();
    groupObj.reset();
    EXPECT_EQ(t2->group(), nullptr);
    t2->setIsOn(false);  // no group any more: switching off is allowed
    EXPECT_FALSE(t2->isOn());
}

// ---- Sliders and input fields

TEST(SliderTest, ValuesStayInTheRange) {
    struct Case {
        float min, max;
        bool whole;
        float set;
        float expect;
    };
    const Case cases[] = {
        {0, 10, false, 3.25f, 3.25f}, {0, 10, false, -5, 0},  {0, 10, false, 15, 10},
        {0, 10, true, 3.2f, 3},       {0, 10, true, 4.5f, 4}, {0, 10, true, 5.5f, 6},
        {0, 10, true, 12.7f, 10},     {10, 0, false, 20, 10}, {10, 0, false, -1, 0},
        {0, 10, false, NAN, 7},  // not a number is ignored
    };
    // Whole numbers round halves to the even neighbour: 4.5 gives 4 and 5.5 gives 6. With a
    // minimum of 10 above a maximum of 0, values are still held between the two, so 20 gives 10
    // and -1 gives 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << (c.whole ? " whole " : " ") << c.set);
        auto go = GameObject::create("s");
        auto* s = go->addComponent<Slider>();
        s->setMinValue(c.min);
        s->setMaxValue(c.max);
        s->setWholeNumbers(c.whole);
        // The bounds are set one after the other and may clamp the value on the way, so the
        // starting point of 7 is set after them. It is also what must remain when the next value
        // is not a number.
        s->setValue(7);
        s->setValue(c.set);
        EXPECT_EQ(s->value(), c.expect);
    }
}

TEST_F(UiTest, SliderTellsChangesOnlyAndReclampsWithItsBounds) {
    auto* s = getSlider(popup, "volume");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->value(), 5);
    EXPECT_TRUE(s->wholeNumbers());
    std::vector<float> heard;
    s->onValueChanged.addListener([&](float v) { heard.push_back(v); });
    // The slider takes whole numbers, so 8.4 is stored and heard as 8.
    EXPECT_TRUE(testing_support::slideTo(popup, "volume", 8.4f));
    s->setValue(8);  // unchanged: nothing heard
    // The value of 8 no longer fits and is pulled down to 6, which listeners hear as a change. The
    // silent set to 2 after it is why the list ends there.
    s->setMaxValue(6);
    s->setValueWithoutNotify(2);
    EXPECT_EQ(heard, (std::vector<float>{8, 6}));
    EXPECT_FLOAT_EQ(s->normalizedValue(), 2 / 6.0f);
    // Half of the range from 0 to 6 gives 3. The earlier maximum no longer plays a part.
    s->setNormalizedValue(0.5f);
    EXPECT_EQ(s->value(), 3);

    // The group sits on the popup's root, far above the slider, and still refuses the input. The
    // value stays at 3.
    popup->getComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(testing_support::slideTo(popup, "volume", 1));
    EXPECT_EQ(s->value(), 3);
}

TEST_F(UiTest, InputFieldCutsToItsLimitAndTellsTyping) {
    auto* f = getInputField(popup, "Input");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->characterLimit(), 8);
    std::vector<std::string> changed, ended;
    f->onValueChanged.addListener([&](const std::string& s) { changed.push_back(s); });
    f->onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });

    EXPECT_TRUE(testing_support::typeInto(popup, "Input", "guild"));
    // Five letters are there already and the limit is 8, so three of the six typed ones fit:
    // "guild" and "nam". Listeners hear the cut text, not what was typed.
    EXPECT_TRUE(f->type("name!!"));  // typing appends, up to the limit
    EXPECT_EQ(f->text(), "guildnam");
    EXPECT_EQ(textOf(popup, "PopUp/Input/InputField/text"), "guildnam");
    EXPECT_EQ(changed, (std::vector<std::string>{"guild", "guildnam"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"guild", "guildnam"}));
    // Each round of typing ends the edit, which is why onEndEdit was heard twice and the field no
    // longer has the focus.
    EXPECT_FALSE(f->isFocused());

    // The limit counts characters, not bytes.
    f->setText("가나다라마바사아자");
    EXPECT_EQ(f->text(), "가나다라마바사아");
    // Lowering the limit cuts the text already in the field at once, without waiting for the next
    // edit.
    f->setCharacterLimit(2);
    EXPECT_EQ(f->text(), "가나");
    // A limit of 0 means no limit, so all eleven letters stay.
    f->setCharacterLimit(0);
    f->setText("abcdefghijk");
    EXPECT_EQ(f->text(), "abcdefghijk");

    f->activateInputField();
    EXPECT_TRUE(f->isFocused());
    // A field that holds the focus still refuses typing once it is not interactable, and its text
    // stays as it was.
    f->interactable = false;
    EXPECT_FALSE(testing_support::typeInto(popup, "Input", "x"));
    EXPECT_EQ(f->text(), "abcdefghijk");
}

TEST(InputFieldTest, CutsAtCodePointBoundaries) {
    struct Case {
        const char* in;
        int n;
        const char* out;
    };
    const Case cases[] = {
        {"abc", 0, "abc"},  {"abc", 5, "abc"}, {"abc", 2, "ab"},
        {"é한b", 2, "é한"}, {"😀x", 1, "😀"},    {"", 3, ""},
    };
    // The inputs mix characters of one to four bytes in UTF-8, so a cut by bytes would split one
    // of them. A count of 0 returns the whole text, in line with the field's limit.
    for (const auto& c : cases) EXPECT_EQ(cutToCodePoints(c.in, c.n), c.out) << c.in << " " << c.n;
}

// ---- Scroll views and grids

TEST_F(UiTest, ScrollViewNormalisedPosition) {
    auto* list = getScrollRect(popup, "list");
    ASSERT_TRUE(list && list->content);
    auto* content = list->content.get();
    // Content 1000 high in a 300 high viewport, at the top: 700 units hidden below.
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 1);
    EXPECT_FLOAT_EQ(list->horizontalNormalizedPosition(), 0);

    std::vector<Vec2> heard;
    list->onValueChanged.addListener([&](Vec2 p) { heard.push_back(p); });
    struct Case {
        float set, expect, contentY;
    };
    const Case cases[] = {{0, 0, 700}, {0.5f, 0.5f, 350}, {1, 1, 0}, {2, 1, 0}, {-1, 0, 700}};
    // Position 1 is the top and 0 the bottom, so the content's offset is (1 - position) * 700: 0.5
    // gives 350 and 0 gives 700. Under clamped movement 2 ends at 1 and -1 ends at 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        list->setVerticalNormalizedPosition(c.set);  // clamped movement
        EXPECT_NEAR(list->verticalNormalizedPosition(), c.expect, 1e-5);
        EXPECT_NEAR(content->anchoredPosition.y, c.contentY, 1e-3);
    }
    EXPECT_EQ(heard.size(), 4u);  // 2 gives 1 again: no change heard
    EXPECT_NEAR(heard[1].y, 0.5, 1e-5);

    // The width fits: the horizontal position does not move.
    list->setHorizontalNormalizedPosition(1);
    EXPECT_EQ(content->anchoredPosition.x, 0);

    // Elastic content may leave its bounds and returns on the next frame.
    list->movementType = ScrollRect::MovementType::Elastic;
    // Unclamped, the offset becomes 1.5 * 700 = 1050, which is 350 past the bottom. The next frame
    // brings it back to 700.
    list->setVerticalNormalizedPosition(-0.5f);
    EXPECT_NEAR(list->verticalNormalizedPosition(), -0.5, 1e-5);
    FrameLoop::step(FrameLoop::fixedStep());
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 1e-5);

    // Moves made to the content elsewhere are heard on the next frame.
    heard.clear();
    // Written straight to the rectangle, past the scroll view's setters, so the view can notice it
    // only by comparing positions in its frame step: 1 - 350 / 700 = 0.5.
    content->anchoredPosition.y = 350;
    FrameLoop::step(FrameLoop::fixedStep());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_NEAR(heard[0].y, 0.5, 1e-5);
}

TEST_F(UiTest, ScrollViewDragsAndCoastsToRest) {
    auto* list = getScrollRect(popup, "list");
    auto* content = list->content.get();
    FrameLoop::step(FrameLoop::fixedStep());

    ASSERT_TRUE(list->beginDrag());
    list->drag({50, 1});  // horizontal scrolling is off
    EXPECT_EQ(content->anchoredPosition, (Vec2{0, 1}));
    // The velocity is the distance over the time of one step, so a drag of 1 unit gives 1 /
    // fixedStep units a second.
    EXPECT_NEAR(list->velocity.y, 1 / FrameLoop::fixedStep(), 1e-2);
    list->endDrag();
    // Waits for exactly 0, so the slowing must end in a real stop; a speed that merely kept
    // shrinking could use up the 600 frames and fail here.
    EXPECT_TRUE(FrameLoop::runUntil([&] { return list->velocity.y == 0; }, 600));
    float rest = content->anchoredPosition.y;
    // Resting between 1 and 700 shows that the content slowed down by itself and was not stopped
    // by a bound. The ten frames after it make sure it does not creep on.
    EXPECT_GT(rest, 1);  // it coasted on
    EXPECT_LT(rest, 700);
    FrameLoop::runFrames(10);
    EXPECT_EQ(content->anchoredPosition.y, rest);

    // A fast drag coasts into the bottom bound and stops there (clamped).
    ASSERT_TRUE(list->beginDrag());
    list->drag({0, 100});
    list->endDrag();
    EXPECT_TRUE(FrameLoop::runUntil([&] { return list->velocity.y == 0; }, 600));
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 1e-5);

    list->stopMovement();
    popup->getComponent<CanvasGroup>()->blocksRaycasts = false;
    // With the pointer let through, the drag cannot begin, and a drag that has not begun moves
    // nothing. Had it counted, the offset would have gone from 700 to 600 and the position to
    // about 0.14.
    EXPECT_FALSE(list->beginDrag());
    list->drag({0, -100});
    EXPECT_NEAR(list->verticalNormalizedPosition(), 0, 1e-5);
}

TEST_F(UiTest, GridPlacesActiveChildrenRowByRow) {
    auto* grid = getGrid(popup, "Content");
    ASSERT_NE(grid, nullptr);
    struct Case {
        const char* slot;
        Vec2 pos;
    };
    const Case placed[] = {{"slot_0", {50, -50}}, {"slot_2", {270, -50}}, {"slot_3", {50, -160}}};
    // Positions are cell centres, with y going down from the top. Cells of 100 with gaps of 10 put
    // slot_2 at 50 + 2 * 110 = 270, and slot_3 starts the second row at -50 - 110 = -160.
    for (const auto& c : placed) EXPECT_EQ(getRect(popup, c.slot)->anchoredPosition, c.pos) << c.slot;
    // Three columns take 3 * 100 + 2 * 10 = 320 and two rows take 2 * 100 + 10 = 210.
    EXPECT_EQ(grid->preferredSize(), (Vec2{320, 210}));

    // An inactive child leaves its cell to the next one, from the next frame on.
    popup->find("PopUp/list/Viewport/Content/slot_1")->setActive(false);
    FrameLoop::step(FrameLoop::fixedStep());
    EXPECT_EQ(getRect(popup, "slot_2")->anchoredPosition, (Vec2{160, -50}));
    // Three active children fit into one row, so the height falls to 100.
    EXPECT_EQ(grid->preferredSize(), (Vec2{320, 100}));

    grid->constraint = GridLayoutGroup::Constraint::Flexible;  // 330 wide: three cells of 100 with 10 between
    // Three cells need 320 and a fourth would need 430, so three is the most that fits. The count
    // is passed in, so this asks about seven cells whatever the grid holds, with no frame needed.
    EXPECT_EQ(grid->cellsFor(7).columns, 3);
    grid->constraint = GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 2;
    // Seven cells over two fixed rows round up to four columns.
    EXPECT_EQ(grid->cellsFor(7).columns, 4);
    EXPECT_EQ(grid->cellsFor(7).rows, 2);
}

// ---- Canvas and rectangles

TEST(CanvasTest, ScalerFitsTheScreenToTheReferenceResolution) {
    struct Case {
        int w, h;
        float match;
        Vec2 size;
    };
    const Case cases[] = {
        {1080, 1920, 0, {720, 1280}}, {1080, 1920, 1, {720, 1280}},          {1080, 2400, 0, {720, 1600}},
        {1080, 2400, 1, {576, 1280}}, {1080, 2400, 0.5f, {644.0f, 1431.1f}}, {1536, 2048, 1, {960, 1280}},
    };
    // The match goes from width at 0 to height at 1. For 1080 x 2400 the scales are 1.5 and 1.875:
    // by width the canvas is 2400 / 1.5 = 1600 high, by height 1080 / 1.875 = 576 wide. At 0.5 the
    // scale is the geometric mean, about 1.677, which gives 644 x 1431.1.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " match " << c.match);
        // The screen size is shared device state and not part of the canvas, so it is set before
        // the canvas of each case is built.
        Device::info().screenWidth = c.w;
        Device::info().screenHeight = c.h;
        auto canvas = GameObject::create("Canvas");
        canvas->addComponent<RectTransform>();
        canvas->addComponent<CanvasScaler>()->matchWidthOrHeight = c.match;
        auto below = canvas->addChild("below");
        // A stretched child fills its parent, so its size shows the canvas size after scaling.
        below->addComponent<RectTransform>()->stretch();
        EXPECT_NEAR(rectOf(below.get())->size().x, c.size.x, 0.1);
        EXPECT_NEAR(rectOf(below.get())->size().y, c.size.y, 0.1);
    }
}

TEST(CanvasTest, OffsetsMoveTheCornersOfAStretchedRectangle) {
    auto canvas = GameObject::create("Canvas");
    canvas->addComponent<RectTransform>();
    canvas->addComponent<CanvasScaler>();
    auto holder = canvas->addChild("UI_main");
    auto* rt = holder->addComponent<RectTransform>();
    rt->stretch();
    // Moves the top edge down by 44 while the bottom stays: 1280 - 44 = 1236 high, with the centre
    // 22 lower.
    rt->setOffsetMax({0, -44});
    EXPECT_EQ(rt->size(), (Vec2{720, 1236}));
    EXPECT_EQ(rt->offsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(rt->offsetMax(), (Vec2{0, -44}));
    EXPECT_EQ(rt->localPosition(), (Vec2{0, -22}));
    // Moves the left edge in by 10 and the bottom edge up by 20. The upper offset keeps its value,
    // so the size is 720 - 10 by 1236 - 20.
    rt->setOffsetMin({10, 20});
    EXPECT_EQ(rt->size(), (Vec2{710, 1216}));

    auto icon = holder->addChild("icon");
    auto* image = icon->addComponent<Image>();
    icon->addComponent<RectTransform>();
    image->sprite = std::make_shared<Sprite>();
    image->sprite->width = 64;
    image->sprite->height = 48;
    // Takes the size from the sprite, so the sprite and its measures are set first. The rectangle
    // was added after the image, which shows that the order of the two components does not matter.
    image->setNativeSize();
    EXPECT_EQ(rectOf(icon.get())->size(), (Vec2{64, 48}));
    image->setFillAmount(1.5f);
    EXPECT_EQ(image->fillAmount(), 1);
    // Not a number becomes 0 here, unlike on a slider, which ignores it and keeps its value.
    image->setFillAmount(NAN);
    EXPECT_EQ(image->fillAmount(), 0);
}

TEST(ComponentRefTest, HandlesDoNotOutliveTheirObject) {
    auto go = GameObject::create("img");
    auto* image = go->addComponent<Image>();
    Ref<Image> ref = image;
    // The shared handle returned here is a temporary and ends with the statement, so the weak
    // pointer does not keep the object alive.
    std::weak_ptr<Image> weak = shareComponent(image);
    {
        auto shared = shareComponent(image);
        // Drops the test's own pointer to the object. The handle in this block now owns it, which
        // lets the component still be written to on the next lines; when the block ends, the
        // object goes and both kinds of handle turn empty.
        go.reset();
        EXPECT_EQ(ref.get(), image);  // the shared handle keeps the object
        shared->enabled = false;
    }
    EXPECT_EQ(ref.get(), nullptr);
    EXPECT_TRUE(weak.expired());

    // This component was never added to an object, so there is no owner to share or to watch. Both
    // handles come out null instead of pointing at a local variable.
    Image loose;
    EXPECT_EQ(Ref<Image>(&loose).get(), nullptr);
    EXPECT_EQ(shareComponent(&loose), nullptr);
}
