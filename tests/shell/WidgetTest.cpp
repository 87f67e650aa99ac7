// Shared widgets: the deck tab's texts and selection, and the toggle text-colour styles.
#include <gtest/gtest.h>

#include "core/config/Setting.h"
#include "platform/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "shell/locale/Locale.h"
#include "shell/ui/DeckTabUI.h"
#include "shell/ui/ZorvToggleType.h"

using namespace game;
using platform::GameObject;

namespace {

// Builds the child tree before the component is added and init() runs, so the named frames and
// texts are already there when the tab is set up. The shared pointer in root keeps the tree alive
// for as long as a test uses tab.
struct DeckTab {
    std::shared_ptr<GameObject> root = GameObject::create("Tab");
    DeckTabUI* tab;
    DeckTab() {
        root->addChild("Frame_off")->addChild("Frame_select")->addComponent<platform::ui::Image>();
        root->addChild("Text_off")->addComponent<platform::ui::Text>();
        root->addChild("Text_on")->addComponent<platform::ui::Text>();
        tab = root->addComponent<DeckTabUI>();
        tab->init();
    }
};

}  // namespace

TEST(WidgetTest, DeckTabTextsOfPartyAndStandby) {
    Locale::codeDict["PARTY_TITLE"] = "Party";
    Locale::codeDict["WAITING_TITLE"] = "Standby";
    Setting::cultureInfo.groupSeparator = ',';
    DeckTab d;
    // True picks the PARTY_TITLE text and the count/maximum form; the group separator set above
    // turns 1200 into 1,200.
    d.tab->setText(true, 3, 1200);
    EXPECT_EQ(d.tab->unselectedText->text, "Party\n<size=\"20\">(3/1,200)</size>");
    EXPECT_EQ(d.tab->selectedText->text, "Party\n<size=\"20\"><color=\"#EECD25\">(3/1,200)</color></size>");
    // False picks WAITING_TITLE and shows the count alone, so the 5 passed as maximum must not
    // appear in either text.
    d.tab->setText(false, 12, 5);
    EXPECT_EQ(d.tab->unselectedText->text, "Standby\n<size=\"20\">(12)</size>");
    EXPECT_EQ(d.tab->selectedText->text, "Standby\n<size=\"20\"><color=\"#EECD25\">(12)</color></size>");
}

TEST(WidgetTest, DeckTabKeepsItsMaximumAcrossALanguageChange) {
    DeckTab d;
    d.tab->setText(true, 2, 7);
    Locale::codeDict["PARTY_TITLE"] = "Equipe";
    // reloadLocale() takes no arguments, so the 2, the 7 and the party form have to come from what
    // setText() left in the tab, while the title is looked up again.
    d.tab->reloadLocale();
    EXPECT_EQ(d.tab->unselectedText->text, "Equipe\n<size=\"20\">(2/7)</size>");
}

TEST(WidgetTest, DeckTabSelectShowsOneText) {
    DeckTab d;
    // Selecting first and deselecting second on the same tab checks that the second call undoes
    // the first.
    for (bool sel : {true, false}) {
        d.tab->select(sel);
        EXPECT_EQ(d.tab->frameSelectImage->gameObject()->activeSelf(), sel);
        EXPECT_EQ(d.tab->selectedText->gameObject()->activeSelf(), sel);
        EXPECT_EQ(d.tab->unselectedText->gameObject()->activeSelf(), !sel);
    }
}

TEST(WidgetTest, ToggleStylesColourTheFirstTextOnChangeOnly) {
    struct Case {
        bool type2;
        platform::ui::Color on, off;
    };
    // The two styles differ in their on colour only; the off colour is the same for both.
    for (auto c : {Case{false, {0.658f, 0.548f, 0.443f, 1}, {0.533f, 0.443f, 0.415f, 1}},
                   Case{true, {0.992f, 0.988f, 0.717f, 1}, {0.533f, 0.443f, 0.415f, 1}}}) {
        auto obj = GameObject::create("Toggle");
        auto* toggle = obj->addComponent<platform::ui::Toggle>();
        auto* label = obj->addChild("Background")->addChild("Label")->addComponent<platform::ui::Text>();
        auto* second = obj->addChild("Other")->addComponent<platform::ui::Text>();
        // Differs from every on and off colour above, so a style that painted during init() would
        // be caught.
        const platform::ui::Color layout{0.1f, 0.2f, 0.3f, 1};
        label->color = layout;
        // The two branches yield unrelated pointer types, so one is cast to the shared base to
        // give the conditional a common type.
        ZorvToggleStyle* style = c.type2 ? static_cast<ZorvToggleStyle*>(obj->addComponent<ZorvToggleType2>())
                                         : obj->addComponent<ZorvToggleType1>();
        style->init();
        style->init();  // no second subscription
        EXPECT_EQ(style->text, label);
        EXPECT_EQ(label->color, layout);  // untouched until the first change
        toggle->setIsOn(true);
        EXPECT_EQ(label->color, c.on);
        toggle->setIsOn(false);
        EXPECT_EQ(label->color, c.off);
        // Nothing here sets this colour, so opaque black after both changes shows that only the
        // first text found is painted.
        EXPECT_EQ(second->color, (platform::ui::Color{0, 0, 0, 1}));
    }
}
