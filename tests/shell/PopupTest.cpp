// The generic popups on their real layouts: yes/no, alert, yes/no with a cost line and text input —
// their callbacks and arrays, the back key, labels and fonts, and the request layer's alert.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/LogSink.h"
#include "platform/ui/Layout.h"
#include "player/Reward.h"
#include "shell/assets/PrefabManager.h"
#include "shell/locale/Locale.h"
#include "shell/ui/AlertPopup.h"
#include "shell/ui/InputTextPopup.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/YesNoCostPopup.h"
#include "shell/ui/YesNoPopup.h"
#include "support/ScreenCanvas.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

using namespace game;
using platform::GameObject;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using testing_support::typeInto;
using Type = UI::Type;

namespace {

// Drives the popups the way a player would: a test loads one through UIManager, presses a button
// of its view or the back key, then checks which callback ran and whether the popup closed. SetUp
// opens the manager's canvas on the fixture's host before each test, and the small helpers read
// the manager's static tables by screen type. Callbacks made by record() append to calls in the
// order they run, so one vector shows order, arrays and absence together. Texts, settings and
// sprites are set on static tables outside the fixture, so a test puts them in place before the
// load that reads them.
struct PopupTest : testing::Test {
    platform::RoutineHost host;
    std::shared_ptr<GameObject> canvas;
    std::vector<std::string> calls;

    void SetUp() override {
        canvas = testing_support::openManagerCanvas(host);
        // A fatal failure here makes gtest skip the test body, so the tests can look up views
        // without checking the canvas again.
        ASSERT_TRUE(canvas);
    }

    // A callback that records its name and the first string of its array ("-" without one).
    UICallback record(const std::string& name) {
        // The name is copied into the lambda but calls is reached through this, so the callback
        // must not outlive the fixture. A null array and an empty one both give "-". The first
        // element has to hold a std::string, since any_cast throws on another type; record("yes")
        // run with array("Y") adds "yes:Y".
        return [this, name](const ObjectArray* a) {
            calls.push_back(name + ":" + (a && !a->empty() ? std::any_cast<std::string>(a->at(0)) : "-"));
        };
    }
    // The parameter type turns a literal such as "Y" into a std::string before it is stored, which
    // the any_cast in record() depends on. A stored const char* would throw there.
    static UICallbackParam array(const std::string& s) {
        return std::make_shared<ObjectArray>(ObjectArray{s});
    }
    static GameObject* view(Type t) { return testing_support::screenView(t); }
    static bool shown(Type t) { return testing_support::screenShown(t); }
    // Gives nullopt when nothing is open on the layer, so comparing the result with a type is
    // false instead of reading through a null pointer.
    static std::optional<Type> openOn(UILayer layer) {
        auto* d = UIManager::openedOn(layer);
        return d ? std::optional<Type>(d->type) : std::nullopt;
    }
    template <class T>
    static T* popup(Type t) {
        // The cast yields null when the component behind this screen type is of another class, so
        // T has to match the type passed in.
        return dynamic_cast<T*>(UIManager::data(t)->ui);
    }
};

// ---- yes/no

TEST_F(PopupTest, YesNoButtonsAndBackKeyRunTheirCallbackWithItsArrayThenClose) {
    // Three ways to answer, each with and without callbacks. The back key expects "no:N", the same
    // result as the no button, and the rows without callbacks check that a null callback still
    // lets the popup close.
    struct Case {
        const char* action;  // "yes", "no" or "back"
        bool withCallbacks;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"yes", true, {"yes:Y"}}, {"no", true, {"no:N"}}, {"back", true, {"no:N"}},
        {"yes", false, {}},       {"no", false, {}},      {"back", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.action) + (c.withCallbacks ? " with callbacks" : " without callbacks"));
        // The rows share one fixture. Without this the second row would see "yes:Y" from the first
        // in front of its own "no:N".
        calls.clear();
        if (c.withCallbacks)
            UIManager::loadYesNoPopup("Sure?", record("yes"), array("Y"), record("no"), array("N"));
        else
            UIManager::loadYesNoPopup("Sure?", nullptr);
        ASSERT_TRUE(shown(Type::yes_no_popup));
        EXPECT_EQ(textOf(view(Type::yes_no_popup), "PopUp/Text"), "Sure?");

        const std::string action = c.action;
        // The back key goes through the manager, not through a node of the layout. The other
        // actions complete the button's path, so "yes" becomes PopUp/btn/btn_yes.
        if (action == "back")
            UIManager::onPressBackButon();
        else
            ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_" + action));
        EXPECT_EQ(calls, c.expected);
        EXPECT_FALSE(shown(Type::yes_no_popup));
        // A hidden view alone does not show that the manager let go of the popup, so the layer's
        // entry is checked as well.
        EXPECT_EQ(openOn(UILayer::system_popup), std::nullopt);
    }
}

TEST_F(PopupTest, CallbackRunsWhileThePopupIsStillOpenAndRegistered) {
    // Both flags start false and are set inside the callback, so a callback that does not run
    // fails the checks after the press.
    bool openDuring = false, registeredDuring = false;
    UIManager::openYesPopup("q", [&](const ObjectArray* a) {
        // openYesPopup was given no array, and the callback receives that as a null pointer, not
        // as an empty array.
        EXPECT_EQ(a, nullptr);
        openDuring = shown(Type::yes_no_popup);
        registeredDuring = openOn(UILayer::system_popup) == Type::yes_no_popup;
    });
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    EXPECT_TRUE(openDuring);
    EXPECT_TRUE(registeredDuring);
    EXPECT_FALSE(shown(Type::yes_no_popup));
}

TEST_F(PopupTest, AYesCallbackThatAsksAgainRebuildsThePopupWhichItsButtonThenCloses) {
    // The callback loads the same screen type it was called from. The order is: press, callback,
    // second load into the same popup, then the first button's handler goes on and closes it. The
    // second question is therefore gone after the press although nobody answered it.
    UIManager::openYesPopup("first", [&](const ObjectArray*) {
        UIManager::loadYesNoPopup("second", record("second-yes"), nullptr, nullptr, nullptr);
        // Checked inside the callback, because once the press returns the popup is closed and the
        // moment in which the second text stands on screen is over.
        EXPECT_EQ(textOf(view(Type::yes_no_popup), "PopUp/Text"), "second");
    });
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    EXPECT_FALSE(shown(Type::yes_no_popup));
    EXPECT_TRUE(calls.empty());
    // The popup kept the new question's callback.
    auto& kept = popup<YesNoPopup>(Type::yes_no_popup)->yesCb;
    ASSERT_TRUE(kept);
    // Running the stored callback by hand proves it is the second question's: with a null array it
    // records "second-yes:-".
    kept(nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"second-yes:-"});
}

TEST_F(PopupTest, LabelsComeFromTheTextsAndFollowALanguageChange) {
    Locale::codeDict["DIALOGUE_OK"] = "OK";
    Locale::codeDict["DIALOGUE_NO"] = "Cancel";
    // The alert's button sits on the same path as the yes button of the question, yet takes its
    // label from a key of its own.
    Locale::codeDict["ALERT_POPUP_BTN_NAME"] = "Close";
    UIManager::loadYesNoPopup("q", nullptr);
    UIManager::openAlertPopup("a");
    EXPECT_EQ(textOf(view(Type::yes_no_popup), "PopUp/btn/btn_yes/Text"), "OK");
    EXPECT_EQ(textOf(view(Type::yes_no_popup), "PopUp/btn/btn_no/Text"), "Cancel");
    EXPECT_EQ(textOf(view(Type::alert), "PopUp/btn/btn_yes/Text"), "Close");

    Locale::codeDict["DIALOGUE_OK"] = "Oui";
    Locale::codeDict["ALERT_POPUP_BTN_NAME"] = "Fermer";
    // Both popups stay open across the change, so the new labels must come from this call and not
    // from a fresh load.
    UIManager::reloadLocale();
    EXPECT_EQ(textOf(view(Type::yes_no_popup), "PopUp/btn/btn_yes/Text"), "Oui");
    EXPECT_EQ(textOf(view(Type::alert), "PopUp/btn/btn_yes/Text"), "Fermer");
}

// ---- alert

TEST_F(PopupTest, AlertRunsItsCallbackOnItsButtonAndTheBackKeyClosesItWithout) {
    UIManager::openAlertPopupCall("Saved", record("ok"));
    EXPECT_EQ(textOf(view(Type::alert), "PopUp/Text"), "Saved");
    // The back key closes an ordinary alert without running its callback, unlike the yes/no popup,
    // where it counts as a no.
    UIManager::onPressBackButon();
    EXPECT_FALSE(shown(Type::alert));
    EXPECT_TRUE(calls.empty());

    // The back key closed the first alert, so it is opened again to follow the button's path with
    // the same callback.
    UIManager::openAlertPopupCall("Saved", record("ok"));
    ASSERT_TRUE(press(view(Type::alert), "PopUp/btn/btn_yes"));
    EXPECT_EQ(calls, std::vector<std::string>{"ok:-"});
    EXPECT_FALSE(shown(Type::alert));

    // This alert comes after one that had a callback and has none itself; its button must still
    // close it.
    UIManager::openAlertPopup("Plain");
    ASSERT_TRUE(press(view(Type::alert), "PopUp/btn/btn_yes"));
    EXPECT_FALSE(shown(Type::alert));
}

TEST_F(PopupTest, BlockedAlertUsesUpTheBackKeyAndStays) {
    // The question below gets a callback on its no side, which is the one the back key runs. If a
    // press got past the alert, calls would hold "no:-".
    UIManager::load(Type::yes_no_popup, YesNoPopup::makeParam("below", nullptr, nullptr, record("no"), nullptr));
    UIManager::openAlertPopupCallBlock("Maintenance", record("ok"));
    // Pressed three times, so that an alert which absorbs the first press and gives way to a later
    // one also fails.
    for (int i = 0; i < 3; ++i) UIManager::onPressBackButon();
    EXPECT_TRUE(shown(Type::alert));
    // Both popups belong to the system layer, and the one loaded last is the one reported as open.
    EXPECT_EQ(openOn(UILayer::system_popup), Type::alert);
    EXPECT_TRUE(calls.empty());  // neither the alert's callback nor the question under it
    ASSERT_TRUE(press(view(Type::alert), "PopUp/btn/btn_yes"));
    EXPECT_EQ(calls, std::vector<std::string>{"ok:-"});
}

TEST_F(PopupTest, RequestLayerAlertsOpenTheAlertAndAQuittingOneQuitsOnItsButtonOnly) {
    // With false the request layer opens an ordinary alert, which the back key may close.
    CommUi::alert("Server trouble", false);
    EXPECT_EQ(textOf(view(Type::alert), "PopUp/Text"), "Server trouble");
    UIManager::onPressBackButon();
    EXPECT_FALSE(shown(Type::alert));

    // With true the alert holds against the back key, and that press must not ask for the quit
    // either. The request is expected after the button alone.
    CommUi::alert("Duplicate login", true);
    UIManager::onPressBackButon();
    EXPECT_TRUE(shown(Type::alert));
    EXPECT_FALSE(platform::Device::quitRequested());
    ASSERT_TRUE(press(view(Type::alert), "PopUp/btn/btn_yes"));
    EXPECT_TRUE(platform::Device::quitRequested());
}

// ---- cost

TEST_F(PopupTest, CostPopupShowsOnlyTheGroupOfItsFormWithIconAndAmount) {
    PrefabManager::initAtlas();
    // The sides differ, 40 by 36, so the size check below notices swapped sides or an icon left at
    // some square size. The sprite is made here so the icon can be compared with it by pointer.
    auto diamond = std::make_shared<platform::Sprite>();
    diamond->width = 40;
    diamond->height = 36;
    diamond->name = "ui_icon_diamond";
    (*PrefabManager::spriteDict)["ui_icon_diamond"] = diamond;

    // The expected amount depends on isEarn alone: the popup is given "1,200" in every row and
    // puts a "+" in front when it is earned. The flag counted picks the parameter maker and with
    // it the group that is shown.
    struct Case {
        bool counted;
        bool isEarn;
        const char* amount;
    };
    for (auto c : {Case{false, false, "1,200"}, Case{true, false, "1,200"}, Case{false, true, "+1,200"},
                   Case{true, true, "+1,200"}}) {
        SCOPED_TRACE(std::string(c.counted ? "counted" : "plain") + (c.isEarn ? ", earned" : ""));
        UIParam p = c.counted ? YesNoCostPopup::makeCountParam("Buy?", Reward::Type::cash, "1,200", "3 / 5 left",
                                                              c.isEarn, nullptr, nullptr, nullptr, nullptr)
                              : YesNoCostPopup::makeParam("Buy?", Reward::Type::cash, "1,200", c.isEarn, nullptr,
                                                         nullptr, nullptr, nullptr);
        UIManager::load(Type::yes_no_cost_popup, p);
        GameObject* v = view(Type::yes_no_cost_popup);
        EXPECT_EQ(textOf(v, "PopUp/Text"), "Buy?");
        // The two groups exclude each other, so both are checked; showing the right one while the
        // other stays visible would be wrong.
        EXPECT_EQ(isShown(v, "PopUp/count"), c.counted);
        EXPECT_EQ(isShown(v, "PopUp/charge"), !c.counted);
        const std::string group = c.counted ? "PopUp/count" : "PopUp/charge";
        EXPECT_EQ(textOf(v, group + "/content/text_amount"), c.amount);
        auto* icon = platform::ui::getImage(v, group + "/content/icon");
        ASSERT_TRUE(icon);
        EXPECT_EQ(icon->sprite, diamond);
        EXPECT_EQ(testing_support::elementOf<platform::ui::RectTransform>(v, group + "/content/icon").size(),
                  (platform::ui::Vec2{40, 36}));
        // The remaining count is passed by makeCountParam only, so its title is checked just for
        // that form.
        if (c.counted) {
            EXPECT_EQ(textOf(v, "PopUp/count/title/text"), "3 / 5 left");
        }
        // Closes the popup between rows, so each form is opened afresh and not on top of the
        // previous one.
        UIManager::unload(Type::yes_no_cost_popup, false);
    }
}

TEST_F(PopupTest, CountedCostFormOnlyForChinaOrALimit) {
    struct Case {
        bool isChina;
        bool isLimit;
        bool counted;
    };
    // The counted form is expected when either flag is set: of the four combinations only
    // false/false gives the plain charge group. The text "1 left" is passed each time, so its
    // presence does not decide the form.
    for (auto c : {Case{false, false, false}, Case{true, false, true}, Case{false, true, true},
                   Case{true, true, true}}) {
        Setting::isChina = c.isChina;
        UIManager::loadYesNoCostPopup("Buy?", Reward::Type::gold, "500", "1 left", false, nullptr, nullptr,
                                      nullptr, nullptr, c.isLimit);
        GameObject* v = view(Type::yes_no_cost_popup);
        EXPECT_EQ(isShown(v, "PopUp/count"), c.counted) << c.isChina << c.isLimit;
        EXPECT_EQ(isShown(v, "PopUp/charge"), !c.counted) << c.isChina << c.isLimit;
    }
    // The setting is static and the last row leaves it true, which would change the form in tests
    // that run later in the same process. The loop uses only non-fatal checks, so a failed row
    // still reaches this reset.
    Setting::isChina = false;
}

TEST_F(PopupTest, CostButtonsAndBackKeyRunTheirCallbacks) {
    // Three openings share one calls vector: yes adds "yes:Y", the back key adds "no:N", and the
    // third, opened without callbacks, adds nothing.
    UIManager::loadYesNoCostPopup("Buy?", Reward::Type::cash, "10", false, record("yes"), array("Y"),
                                  record("no"), array("N"));
    ASSERT_TRUE(press(view(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    UIManager::loadYesNoCostPopup("Buy?", Reward::Type::cash, "10", false, record("yes"), array("Y"),
                                  record("no"), array("N"));
    UIManager::onPressBackButon();
    UIManager::loadYesNoCostPopup("Buy?", Reward::Type::cash, "10", false, nullptr);
    ASSERT_TRUE(press(view(Type::yes_no_cost_popup), "PopUp/btn/btn_no"));
    EXPECT_EQ(calls, (std::vector<std::string>{"yes:Y", "no:N"}));
    EXPECT_FALSE(shown(Type::yes_no_cost_popup));
}

TEST_F(PopupTest, CostYesThatAsksForDiamondsLeavesTheQuestionWorking) {
    std::vector<std::string> link;
    // Only the address of this variable is used, to name the receiver; its value is not read by
    // the test.
    int receiver = 0;
    Updater::addCallback(Updater::CallbackKey::banner_link_market, &receiver, "link",
                         [&](const ObjectArray* a) { link.push_back(std::any_cast<std::string>(a->at(0))); });
    // The callback opens a popup of another screen type, so the cost popup's own closing
    // afterwards must leave the new question alone. When the callback reloads its own type, the
    // new question is closed instead.
    UIManager::loadYesNoCostPopup("Buy?", Reward::Type::cash, "9,999", false,
                                  [](const ObjectArray*) { UIManager::loadCashBuyPopup(); });
    ASSERT_TRUE(press(view(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
    EXPECT_FALSE(shown(Type::yes_no_cost_popup));
    ASSERT_TRUE(shown(Type::yes_no_popup));
    // The test sets no text for this key, and the label is expected to show the key itself.
    EXPECT_EQ(textOf(view(Type::yes_no_popup), "PopUp/Text"), "DIALOG_NOT_ENOUGH_DIAMOND");
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    EXPECT_EQ(link, std::vector<std::string>{"4"});
    EXPECT_FALSE(shown(Type::yes_no_popup));
}

// ---- text input

TEST_F(PopupTest, TextInputOpensEmptyAndFocusedWithTheLabelOfItsKind) {
    Locale::codeDict["SEARCH"] = "Search";
    Locale::codeDict["SUBMIT"] = "Submit";
    Locale::codeDict["GUILD_RAID_OK"] = "Confirm";
    Locale::codeDict["DIALOG_CANCEL"] = "Cancel";
    struct Case {
        int kind;
        const char* yes;
    };
    // Kinds 1 to 3 each have their label; 0 stands for a value outside them and is expected to use
    // the one of kind 3.
    for (auto c : {Case{1, "Search"}, Case{2, "Submit"}, Case{3, "Confirm"}, Case{0, "Confirm"}}) {
        UIManager::load(Type::input_text, InputTextPopup::makeParam(c.kind, "Guild name", 20, nullptr));
        GameObject* v = view(Type::input_text);
        EXPECT_EQ(textOf(v, "PopUp/Panel/btn/btn_yes/Text"), c.yes) << c.kind;
        EXPECT_EQ(textOf(v, "PopUp/Panel/btn/btn_no/Text"), "Cancel");
        EXPECT_EQ(textOf(v, "PopUp/Panel/Input/InputField/Text_guide"), "Guild name");
        auto* field = platform::ui::getInputField(v, "PopUp/Panel/Input");
        // From the second row on the field last held "typed", so the empty text shows that a load
        // clears it.
        EXPECT_EQ(field->text(), "");
        EXPECT_TRUE(field->isFocused());
        ASSERT_TRUE(typeInto(v, "PopUp/Panel/Input", "typed"));
        UIManager::unload(Type::input_text, false);
    }
    // Typed text does not survive into the next open.
    UIManager::load(Type::input_text, InputTextPopup::makeParam(1, "g", 20, nullptr));
    EXPECT_EQ(
        testing_support::elementOf<platform::ui::InputField>(view(Type::input_text), "PopUp/Panel/Input")
            .text(),
        "");
}

TEST_F(PopupTest, TextInputYesPassesTheTextAsTypedAndNoOrBackPassNothing) {
    std::vector<std::string> got;
    auto cb = [&](const std::string& s) { got.push_back(s); };
    UIManager::load(Type::input_text, InputTextPopup::makeParam(3, "Guild name", 20, cb));
    // The view is looked up once and used again after each later load, so the test relies on the
    // popup keeping its object between openings.
    GameObject* v = view(Type::input_text);
    ASSERT_TRUE(typeInto(v, "PopUp/Panel/Input", "<b>Ace</b>"));
    // The field shows the text as it stands; the callback gets it unchanged.
    auto* shownText = platform::ui::getText(v, "PopUp/Panel/Input/InputField/text");
    // Markup is switched off for the shown text; otherwise the tags would be applied and the
    // player would see a bold Ace instead of what was typed.
    EXPECT_FALSE(shownText->richText);
    ASSERT_TRUE(press(v, "PopUp/Panel/btn/btn_yes"));
    EXPECT_EQ(got, std::vector<std::string>{"<b>Ace</b>"});
    EXPECT_FALSE(shown(Type::input_text));

    UIManager::load(Type::input_text, InputTextPopup::makeParam(3, "Guild name", 20, cb));
    ASSERT_TRUE(press(v, "PopUp/Panel/btn/btn_yes"));  // an empty field is passed too
    UIManager::load(Type::input_text, InputTextPopup::makeParam(3, "Guild name", 20, cb));
    typeInto(v, "PopUp/Panel/Input", "dropped");
    ASSERT_TRUE(press(v, "PopUp/Panel/btn/btn_no"));
    UIManager::load(Type::input_text, InputTextPopup::makeParam(3, "Guild name", 20, cb));
    typeInto(v, "PopUp/Panel/Input", "dropped");
    UIManager::onPressBackButon();
    // Four openings leave two entries: the typed text and the empty field, both confirmed by yes.
    // The two texts "dropped", ended by no and by the back key, do not reach the callback.
    EXPECT_EQ(got, (std::vector<std::string>{"<b>Ace</b>", ""}));
    EXPECT_FALSE(shown(Type::input_text));
}

TEST_F(PopupTest, TextInputWithoutParametersKeepsThePreviousKindGuideAndCallback) {
    std::vector<std::string> got;
    Locale::codeDict["SUBMIT"] = "Submit";
    UIManager::load(Type::input_text,
                    InputTextPopup::makeParam(2, "Notice", 100, [&](const std::string& s) { got.push_back(s); }));
    UIManager::unload(Type::input_text, false);
    // A null parameter leaves the popup's fields as the load before set them, even though it was
    // closed in between. Only the typed text starts anew.
    UIManager::load(Type::input_text, nullptr);
    GameObject* v = view(Type::input_text);
    EXPECT_EQ(textOf(v, "PopUp/Panel/Input/InputField/Text_guide"), "Notice");
    EXPECT_EQ(textOf(v, "PopUp/Panel/btn/btn_yes/Text"), "Submit");
    ASSERT_TRUE(typeInto(v, "PopUp/Panel/Input", "hello"));
    ASSERT_TRUE(press(v, "PopUp/Panel/btn/btn_yes"));
    // The second load brought no callback, so "hello" can only have arrived through the one kept
    // from the first.
    EXPECT_EQ(got, std::vector<std::string>{"hello"});
}

TEST_F(PopupTest, TextInputTakesAtMostItsLimit) {
    std::string got;
    UIManager::load(Type::input_text, InputTextPopup::makeParam(3, "Name", 5, [&](const std::string& s) { got = s; }));
    GameObject* v = view(Type::input_text);
    // Seven syllables of three UTF-8 bytes each, against a limit of 5. Counting characters keeps
    // five of them, 15 bytes; counting bytes would cut inside the second syllable.
    ASSERT_TRUE(typeInto(v, "PopUp/Panel/Input", "가나다라마바사"));
    ASSERT_TRUE(press(v, "PopUp/Panel/btn/btn_yes"));
    EXPECT_EQ(got, "가나다라마");

    // A limit of 0 keeps the layout's own.
    UIManager::load(Type::input_text, InputTextPopup::makeParam(3, "Name", 0, [&](const std::string& s) { got = s; }));
    ASSERT_TRUE(typeInto(v, "PopUp/Panel/Input", std::string(250, 'x')));
    ASSERT_TRUE(press(v, "PopUp/Panel/btn/btn_yes"));
    // 250 characters go in and 200 stay, which is the layout's limit and also shows that the
    // earlier 5 is not carried over. The text is ASCII, so size() counts characters here.
    EXPECT_EQ(got.size(), 200u);
}

}  // namespace
