// The screen manager: layers with one open and one hidden screen, closing, the back key and the quit
// question, look-ups, start-up preloads, the spinner and the canvas widgets.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "core/foundation/Lock.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/LogSink.h"
#include "platform/Skeleton.h"
#include "platform/ui/Layout.h"
#include "shell/start/GameView.h"
#include "shell/ui/CommLoading.h"
#include "shell/ui/UI.h"
#include "shell/ui/UIManager.h"
#include "shell/ui/UIRegistry.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

using namespace game;
using platform::GameObject;
using testing_support::press;
using testing_support::textOf;
using Type = UI::Type;

namespace {

// A screen that records the manager's calls; shows the "title" parameter and closes on its button.
struct Probe : UI {
    // Shared by all probes, so calls to different screens land in one list and their order across
    // screens can be compared. An entry reads like "mail:unlinkCallback". Being static, it
    // outlives a test, and SetUp has to clear it.
    static inline std::vector<std::string> calls;
    // The answer of onBack for all probes at once. False declines the key, after which the manager
    // closes the screen itself; true means handled and leaves the screen shown.
    static inline bool backResult = false;
    UIParam lastParam;
    // build runs again on the same instance at each opening, so the listener is added only the
    // first time. Without this flag a screen opened twice would call unload twice for one press.
    bool hooked = false;

    void record(const char* what) { calls.push_back(std::string(uiTypeName(type)) + ":" + what); }
    void build(const UIParam& param) override {
        record("build");
        // Kept as received, null included, so a test can tell "no parameters" from an empty set.
        lastParam = param;
        if (auto* t = platform::ui::getText(gameObject(), "txt_title"))
            t->text = paramOr<std::string>(param, "title", "");
        if (!hooked) {
            hooked = true;
            // The false asks for a plain close: the screen hidden below on the same layer comes
            // back. The tests use this button wherever a screen is to close itself.
            if (auto* b = platform::ui::getButton(gameObject(), "btn_close"))
                b->onClick.addListener([this] { UIManager::unload(this, false); });
        }
    }
    void afterActivate() override { record("afterActivate"); }
    void afterReactivate() override { record("afterReactivate"); }
    void linkCallback() override { record("linkCallback"); }
    void unlinkCallback() override { record("unlinkCallback"); }
    // Recorded before the answer is given, so the list shows that the key reached this screen
    // whether it accepts or declines.
    bool onBack() override {
        record("onBack");
        return backResult;
    }
    void reloadLocale() override { record("reloadLocale"); }
};

// Stands in for the yes/no question on its layout: each button runs its callback, then closes; the back
// key is the no button.
struct QuestionProbe : UI {
    // Replaced at each build, while the button listeners read them only when pressed. Listeners
    // added once therefore serve the newest question, not the one they were added under.
    UICallback yes, no;
    UICallbackParam yesParam, noParam;
    bool hooked = false;

    void build(const UIParam& param) override {
        if (!hooked) {
            hooked = true;
            platform::ui::getButton(gameObject(), "PopUp/btn/btn_yes")->onClick.addListener([this] {
                answer(yes, yesParam);
            });
            platform::ui::getButton(gameObject(), "PopUp/btn/btn_no")->onClick.addListener([this] {
                answer(no, noParam);
            });
        }
        platform::ui::getText(gameObject(), "PopUp/Text")->text = paramOr<std::string>(param, "text", "");
        // A callback that was not given becomes an empty function, which answer skips; the button
        // then only closes the question.
        yes = paramOr<UICallback>(param, "yes_cb", nullptr);
        no = paramOr<UICallback>(param, "no_cb", nullptr);
        yesParam = paramOr<UICallbackParam>(param, "yes_param", nullptr);
        noParam = paramOr<UICallbackParam>(param, "no_param", nullptr);
    }
    // Must return true: answer has already closed the screen, and a declined key would make the
    // manager close the layer as well.
    bool onBack() override {
        answer(no, noParam);
        return true;
    }
    // Runs the callback while the question is still open and closes it afterwards. Where no array
    // was given the callback receives a null pointer, so callbacks have to check before reading
    // elements.
    void answer(const UICallback& cb, const UICallbackParam& p) {
        if (cb) cb(p.get());
        UIManager::unload(this, false);
    }
};

// The child names are the paths that Probe::build looks up and that the tests press; renaming one
// here means renaming it there too.
const char* kProbeLayout = R"({
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
  "children": [
    {"name": "txt_title", "components": [{"type": "Text"}]},
    {"name": "btn_close", "components": [{"type": "Button"}]}
  ]
})";

// Prepares the canvas but leaves UIManager::init to the derived fixture or the test, because init
// preloads the layouts known at that moment. Tests of the start-up add their probes first, the
// others afterwards.
struct ManagerBase : testing::Test {
    platform::RoutineHost host;
    std::shared_ptr<GameObject> canvas;

    void SetUp() override {
        platform::AssetCatalog::setRoot(std::string(GAME_TEST_DATA_DIR) + "/fixtures");
        canvas = platform::ui::Layout::instantiate("ui/test/ui_canvas");
        ASSERT_TRUE(canvas);
        // Both values are static and would otherwise carry over from an earlier test in the same
        // process.
        Probe::calls.clear();
        Probe::backResult = false;
    }

    // The type's screen becomes a Probe on the probe layout, loaded already.
    static void probe(Type t) {
        // The registry is keyed by the script name in the type's row, so the substitution has to
        // come before the screen is first made; an instance that exists already is reused and
        // keeps its class.
        UIRegistry::substitute<Probe>(UIManager::data(t)->script);
        UIManager::addPrefab(
            t, platform::ui::Layout::fromJson(kProbeLayout, "ui/probe/" + std::string(uiTypeName(t))));
    }
    // Replaces the class only. The layout is still read from the catalog, so the fixture catalog
    // must hold one with the paths QuestionProbe uses.
    static void question() { UIRegistry::substitute<QuestionProbe>("YesNoPopup"); }

    static UIParam titled(const std::string& title) {
        auto p = UI::newParam();
        (*p)["title"] = title;
        return p;
    }
    // Null until the type's screen has been made, by a preload, getUI or a first opening.
    static GameObject* holder(Type t) { return UIManager::data(t)->obj.get(); }
    // The layout instance inside the holder, from which a screen's paths start.
    static GameObject* view(Type t) { return UIManager::data(t)->ui->gameObject(); }
    // A screen not made yet counts as not shown. The test is on the whole hierarchy, so a screen
    // under an inactive parent is not shown either.
    static bool shown(Type t) {
        auto* h = holder(t);
        return h && h->activeInHierarchy();
    }
    // Reports what the manager has registered, which can differ from what is visible: an earlier
    // system popup stays shown without being registered. Use shown() for visibility.
    static std::optional<Type> openOn(UILayer layer) {
        auto* d = UIManager::openedOn(layer);
        return d ? std::optional<Type>(d->type) : std::nullopt;
    }
    static std::optional<Type> hiddenOn(UILayer layer) {
        auto* d = UIManager::hiddenOn(layer);
        return d ? std::optional<Type>(d->type) : std::nullopt;
    }
    // Null when the type's screen is not a Probe, for instance because probe() was not called for
    // it.
    static Probe* probeOf(Type t) { return dynamic_cast<Probe*>(UIManager::data(t)->ui); }
    // Empties the list while returning it, so each check sees only the calls made since the last
    // one. Many tests call it just to drop the calls of their own preparation.
    static std::vector<std::string> takeCalls() { return std::exchange(Probe::calls, {}); }
};

// Starts the manager before a test has added a probe, so the first preload makes none of them and
// the tests watch screens being made on demand.
struct UIManagerTest : ManagerBase {
    void SetUp() override {
        ManagerBase::SetUp();
        UIManager::init(&host, canvas.get());
    }
};

using Calls = std::vector<std::string>;

}  // namespace

// ---- opening and closing

TEST_F(UIManagerTest, OpenBuildsLinksShowsThenActivatesOnItsLayer) {
    probe(Type::setting);
    platform::LogCapture log;
    UIManager::load(Type::setting, titled("first"));

    // The screen is filled before it is linked, and afterActivate comes last, so a screen may rely
    // on its contents being built in both later calls.
    EXPECT_EQ(takeCalls(), (Calls{"setting:build", "setting:linkCallback", "setting:afterActivate"}));
    GameObject* h = holder(Type::setting);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->name(), "UI_setting");
    EXPECT_EQ(h->parent(), UIManager::layerObject(UILayer::popup));
    EXPECT_TRUE(shown(Type::setting));
    EXPECT_EQ(testing_support::ref(platform::ui::rectOf(h), "rect").size().y, 1280);
    EXPECT_EQ(openOn(UILayer::popup), Type::setting);
    EXPECT_TRUE(UIManager::data(Type::setting)->ui->isLoaded);
    EXPECT_EQ(UIManager::data(Type::setting)->ui->type, Type::setting);
    EXPECT_EQ(textOf(h, "txt_title"), "first");
    EXPECT_TRUE(log.contains("[UI load begin] setting"));
    EXPECT_TRUE(log.contains("load ui "));
    // The end of loading is logged one frame after load returns, although the screen is already
    // shown and registered. The same text must be absent here and present after the next frame.
    EXPECT_FALSE(log.contains("[UI load end] setting"));
    platform::FrameLoop::runFrames(1);
    EXPECT_TRUE(log.contains("[UI load end] setting"));
}

TEST_F(UIManagerTest, OpenWithoutParametersBuildsWithNull) {
    probe(Type::setting);
    UIManager::load(Type::setting);
    // The manager passes the missing parameters on as null instead of making an empty set. paramOr
    // accepts that and gives its default, hence the empty title below.
    EXPECT_EQ(probeOf(Type::setting)->lastParam, nullptr);
    EXPECT_EQ(textOf(holder(Type::setting), "txt_title"), "");
}

TEST_F(UIManagerTest, SecondPopupHidesTheFirstAndItsCloseShowsTheFirstWithoutRebuild) {
    probe(Type::setting);
    probe(Type::mail);
    UIManager::load(Type::setting);
    takeCalls();
    UIManager::load(Type::mail);
    // The open screen is unlinked before the new one is built, so the two are not linked at the
    // same time. It gets no onBack or other notice of being hidden.
    EXPECT_EQ(takeCalls(),
              (Calls{"setting:unlinkCallback", "mail:build", "mail:linkCallback", "mail:afterActivate"}));
    EXPECT_FALSE(shown(Type::setting));
    EXPECT_EQ(hiddenOn(UILayer::popup), Type::setting);
    EXPECT_EQ(openOn(UILayer::popup), Type::mail);

    ASSERT_TRUE(press(holder(Type::mail), "btn_close"));
    // The returning screen is linked again and gets afterReactivate in place of afterActivate.
    // With no build in between it keeps its contents, so anything that may have gone stale has to
    // be refreshed in afterReactivate.
    EXPECT_EQ(takeCalls(), (Calls{"mail:unlinkCallback", "setting:linkCallback", "setting:afterReactivate"}));
    EXPECT_FALSE(shown(Type::mail));
    EXPECT_TRUE(shown(Type::setting));
    EXPECT_EQ(openOn(UILayer::popup), Type::setting);
    EXPECT_EQ(hiddenOn(UILayer::popup), std::nullopt);
}

TEST_F(UIManagerTest, ThirdScreenOnALayerForgetsTheFirst) {
    for (Type t : {Type::setting, Type::mail, Type::hero}) probe(t);
    UIManager::load(Type::setting);
    UIManager::load(Type::mail);
    UIManager::load(Type::hero);
    // A layer remembers one hidden screen. Opening mail hides setting; opening hero then hides
    // mail and overwrites setting, so closing hero brings back mail and closing mail brings back
    // nothing.
    EXPECT_EQ(hiddenOn(UILayer::popup), Type::mail);

    ASSERT_TRUE(press(holder(Type::hero), "btn_close"));
    EXPECT_TRUE(shown(Type::mail));
    ASSERT_TRUE(press(holder(Type::mail), "btn_close"));
    EXPECT_EQ(openOn(UILayer::popup), std::nullopt);
    EXPECT_EQ(hiddenOn(UILayer::popup), std::nullopt);
    EXPECT_FALSE(shown(Type::setting));
}

TEST_F(UIManagerTest, ReopeningAnOpenScreenRebuildsItInPlaceAndAClosedScreenStaysClosed) {
    probe(Type::mail);
    probe(Type::setting);
    UIManager::load(Type::mail);
    UIManager::load(Type::setting, titled("old"));
    takeCalls();
    UIManager::load(Type::setting, titled("new"));
    // An open screen that is opened again is unlinked first and then goes through the full
    // opening, so linkCallback and unlinkCallback stay paired. It is not recorded as its own
    // hidden screen.
    EXPECT_EQ(takeCalls(), (Calls{"setting:unlinkCallback", "setting:build", "setting:linkCallback",
                                  "setting:afterActivate"}));
    EXPECT_EQ(textOf(holder(Type::setting), "txt_title"), "new");
    EXPECT_TRUE(shown(Type::setting));
    EXPECT_EQ(openOn(UILayer::popup), Type::setting);
    EXPECT_EQ(hiddenOn(UILayer::popup), Type::mail) << "the screen below stays remembered";

    // Its close brings back the screen below, not itself.
    ASSERT_TRUE(press(holder(Type::setting), "btn_close"));
    EXPECT_EQ(takeCalls(), (Calls{"setting:unlinkCallback", "mail:linkCallback", "mail:afterReactivate"}));
    EXPECT_FALSE(shown(Type::setting));
    EXPECT_TRUE(shown(Type::mail));
    EXPECT_EQ(openOn(UILayer::popup), Type::mail);
    EXPECT_EQ(hiddenOn(UILayer::popup), std::nullopt);

    // Alone on its layer: opened twice, closed once, it is closed.
    ASSERT_TRUE(press(holder(Type::mail), "btn_close"));
    UIManager::load(Type::setting, titled("one"));
    UIManager::load(Type::setting, titled("two"));
    EXPECT_EQ(hiddenOn(UILayer::popup), std::nullopt);
    takeCalls();
    ASSERT_TRUE(press(holder(Type::setting), "btn_close"));
    // One unlink and no relink: had the second opening stored the screen as hidden below itself,
    // this close would have shown it again.
    EXPECT_EQ(takeCalls(), (Calls{"setting:unlinkCallback"}));
    EXPECT_FALSE(shown(Type::setting));
    EXPECT_FALSE(shown(Type::mail));
    EXPECT_EQ(openOn(UILayer::popup), std::nullopt);
    EXPECT_EQ(hiddenOn(UILayer::popup), std::nullopt);
}

// The system layer stacks differently from the popup layer: a new screen covers the earlier one
// without unlinking or hiding it, and the earlier one is not remembered as hidden.
TEST_F(UIManagerTest, SystemPopupLeavesTheEarlierOneShownWithoutRegistration) {
    probe(Type::yes_no_popup);
    probe(Type::alert);
    UIManager::load(Type::yes_no_popup);
    takeCalls();
    UIManager::load(Type::alert);
    EXPECT_EQ(takeCalls(), (Calls{"alert:build", "alert:linkCallback", "alert:afterActivate"}));
    EXPECT_TRUE(shown(Type::yes_no_popup));
    EXPECT_TRUE(shown(Type::alert));
    EXPECT_EQ(openOn(UILayer::system_popup), Type::alert);
    EXPECT_EQ(hiddenOn(UILayer::system_popup), std::nullopt);

    UIManager::onPressBackButon();
    // The probe declines the key, so the manager closes the alert after asking it.
    EXPECT_EQ(takeCalls(), (Calls{"alert:onBack", "alert:unlinkCallback"}));
    EXPECT_FALSE(shown(Type::alert));
    EXPECT_TRUE(shown(Type::yes_no_popup));
    // The layer now counts as having no open screen although the first popup is still visible on
    // it. The registration does not fall back to the earlier popup.
    EXPECT_EQ(openOn(UILayer::system_popup), std::nullopt);

    UIManager::onPressBackButon();  // the first one is out of the back key's reach
    EXPECT_EQ(takeCalls(), Calls{});
    // The button still works because unload is given the screen itself and does not depend on what
    // the layer has registered.
    ASSERT_TRUE(press(holder(Type::yes_no_popup), "btn_close"));
    EXPECT_FALSE(shown(Type::yes_no_popup));
}

TEST_F(UIManagerTest, CloseByLayerLeavesTheHiddenScreenForTheNextPlainClose) {
    for (Type t : {Type::setting, Type::mail, Type::hero}) probe(t);
    UIManager::load(Type::setting);
    UIManager::load(Type::mail);
    takeCalls();
    platform::LogCapture log;
    // Closing by layer takes only the open screen away. The hidden one is neither shown nor
    // forgotten, and this path does not write the unload line that closing a screen writes.
    UIManager::unload(UILayer::popup);
    EXPECT_EQ(takeCalls(), Calls{"mail:unlinkCallback"});
    EXPECT_FALSE(shown(Type::mail));
    EXPECT_FALSE(shown(Type::setting));
    EXPECT_EQ(openOn(UILayer::popup), std::nullopt);
    EXPECT_EQ(hiddenOn(UILayer::popup), Type::setting);
    EXPECT_FALSE(log.contains("[UI unload]"));

    UIManager::load(Type::hero);  // nothing registered: nothing to hide
    // The layer had no open screen, so opening hero leaves the remembered one alone: setting
    // survives from before the layer was closed and comes back when hero closes.
    EXPECT_EQ(hiddenOn(UILayer::popup), Type::setting);
    UIManager::unload(Type::hero, false);
    EXPECT_TRUE(log.contains("[UI unload] hero"));
    EXPECT_TRUE(shown(Type::setting));
    EXPECT_EQ(openOn(UILayer::popup), Type::setting);
}

TEST_F(UIManagerTest, ClosingAScreenThatIsNotTheOpenOneLeavesTheOpenOneRegistered) {
    for (Type t : {Type::setting, Type::mail, Type::hero}) probe(t);
    UIManager::load(Type::setting);
    UIManager::unload(Type::setting, false);
    UIManager::load(Type::mail);
    // Setting is already closed and mail holds the layer. The manager has to compare the closing
    // screen with the registered one, or this late call would deregister mail.
    UIManager::unload(Type::setting, false);  // closed twice
    EXPECT_EQ(openOn(UILayer::popup), Type::mail);
    EXPECT_TRUE(shown(Type::mail));

    UIManager::load(Type::hero);               // mail hidden
    // Closing the hidden screen clears the layer's memory of it. Otherwise closing hero below
    // would bring mail back after it had been closed.
    UIManager::unload(Type::mail, false);      // closed while hidden: forgotten
    EXPECT_EQ(openOn(UILayer::popup), Type::hero);
    EXPECT_EQ(hiddenOn(UILayer::popup), std::nullopt);
    UIManager::unload(Type::hero, false);
    EXPECT_FALSE(shown(Type::mail));
    EXPECT_EQ(openOn(UILayer::popup), std::nullopt);

    probe(Type::yes_no_popup);
    probe(Type::alert);
    UIManager::load(Type::yes_no_popup);
    UIManager::load(Type::alert);
    // The earlier popup is visible but not registered, so closing it must leave the alert as the
    // screen that the back key reaches.
    ASSERT_TRUE(press(holder(Type::yes_no_popup), "btn_close"));  // the earlier one, by its button
    EXPECT_EQ(openOn(UILayer::system_popup), Type::alert);
    takeCalls();
    UIManager::onPressBackButon();
    EXPECT_EQ(takeCalls(), (Calls{"alert:onBack", "alert:unlinkCallback"}));
}

TEST_F(UIManagerTest, WholeLayerCloseUnlinksAndForgetsTheHiddenScreen) {
    probe(Type::setting);
    probe(Type::mail);
    UIManager::load(Type::setting);
    UIManager::load(Type::mail);
    takeCalls();
    // The true closes the layer as a whole: the hidden screen is dropped instead of being shown
    // again.
    UIManager::unload(UIManager::getUI(Type::mail), true);
    // Setting was unlinked once already when mail hid it, and that call was taken out above. It
    // gets a second one here with no link between, so an unlinkCallback has to bear being called
    // twice.
    EXPECT_EQ(takeCalls(), (Calls{"mail:unlinkCallback", "setting:unlinkCallback"}));
    EXPECT_FALSE(shown(Type::setting));
    EXPECT_EQ(hiddenOn(UILayer::popup), std::nullopt);
    EXPECT_EQ(openOn(UILayer::popup), std::nullopt);
}

TEST_F(UIManagerTest, GetUIMakesTheScreenWithoutOpeningIt) {
    probe(Type::mail);
    // Makes the holder and the instance but runs no build, leaves the screen hidden and registers
    // nothing. Later calls return the same instance, and isLoaded stays false until a real
    // opening.
    UI* ui = UIManager::getUI(Type::mail);
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui, UIManager::getUI(Type::mail));
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_FALSE(ui->isLoaded);
    EXPECT_FALSE(shown(Type::mail));
    EXPECT_EQ(openOn(UILayer::popup), std::nullopt);
}

TEST_F(UIManagerTest, RowWithoutItsClassOpensAsAPlainScreenOnAnEmptyLayout) {
    UIRegistry::withdraw("ForcefightHistoryPopup");
    platform::LogCapture log;
    UIManager::load(Type::forcefight_history);
    UIManager::unload(Type::forcefight_history, false);
    // The second opening reuses the instance made by the first, which is why the note about the
    // missing class is expected only once in the log.
    UIManager::load(Type::forcefight_history);

    UI* ui = UIManager::data(Type::forcefight_history)->ui;
    ASSERT_TRUE(ui);
    const UI& screen = *ui;
    // typeid on a reference to a polymorphic object gives its real class, so this proves a bare UI
    // and not some subclass of it.
    EXPECT_EQ(typeid(screen), typeid(UI));
    EXPECT_TRUE(shown(Type::forcefight_history));
    EXPECT_EQ(openOn(UILayer::popup), Type::forcefight_history);
    // The single child is the layout instance, and it has no children of its own. The holder,
    // layer and registration work as for a complete screen.
    ASSERT_EQ(holder(Type::forcefight_history)->children().size(), 1u);
    EXPECT_TRUE(holder(Type::forcefight_history)->children()[0]->children().empty());
    int notes = 0;
    for (auto& l : log.lines()) notes += l.find("ForcefightHistoryPopup has no registered class") != std::string::npos;
    EXPECT_EQ(notes, 1);
}

TEST_F(UIManagerTest, LayoutThatCannotLoadChangesNothing) {
    probe(Type::setting);
    UIRegistry::substitute<Probe>("MailUI");  // registered, but the catalog has no layout for it
    UIManager::load(Type::setting);
    takeCalls();
    platform::LogCapture log;
    UIManager::load(Type::mail);
    // The end of loading is logged a frame late, so a frame has to pass before its absence below
    // means anything.
    platform::FrameLoop::runFrames(1);

    // Setting was not even unlinked: the layout is obtained before the open screen is touched, so
    // a failed opening leaves the layer as it was.
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_EQ(openOn(UILayer::popup), Type::setting);
    EXPECT_TRUE(shown(Type::setting));
    EXPECT_EQ(UIManager::getUI(Type::mail), nullptr);
    // The failure leaves no empty entry behind that could pass for a loaded layout.
    EXPECT_FALSE(UIManager::prefab_dict.count(Type::mail));
    EXPECT_TRUE(log.contains("layout not loaded\tmail\tui/Mail/UI-PopUp-Postbox"));
    EXPECT_FALSE(log.contains("[UI load end] mail"));
}

TEST_F(UIManagerTest, LayoutMissingFromTheDictionaryIsReadFromTheCatalogOnFirstOpen) {
    question();
    UIManager::loadYesNoPopup("Sure?", nullptr);
    ASSERT_TRUE(UIManager::prefab_dict.count(Type::yes_no_popup));
    EXPECT_EQ(UIManager::prefab_dict.at(Type::yes_no_popup)->key(), "ui/Common/UI-Popup-YesNo");
    EXPECT_EQ(textOf(view(Type::yes_no_popup), "PopUp/Text"), "Sure?");
}

// ---- the back key

TEST_F(UIManagerTest, BackKeyReachesTheTopmostLayerWithAnOpenScreen) {
    // The screens are opened in the listed order; reached is the one that should be asked, or
    // nullopt if the key reaches none.
    struct Case {
        std::vector<Type> open;
        std::optional<Type> reached;
    };
    // Most rows pair a screen with one on a layer further up. In the row with review, alert and
    // tutorial, tutorial is opened last but alert is reached, so the layer decides and not the
    // order of opening. A lone dungeon_main is asked like other screens, while main is not reached
    // at all.
    const std::vector<Case> cases = {
        {{Type::dungeon_main, Type::setting}, Type::setting},
        {{Type::setting, Type::quest}, Type::quest},
        {{Type::quest, Type::equip_list, Type::clothes}, Type::clothes},
        {{Type::clothes, Type::invention_filter, Type::invention_change}, Type::invention_change},
        {{Type::invention_change, Type::tutorial}, Type::tutorial},
        {{Type::tutorial, Type::review}, Type::review},
        {{Type::review, Type::alert, Type::tutorial}, Type::alert},
        {{Type::dungeon_main}, Type::dungeon_main},
        {{Type::main}, std::nullopt},
        {{}, std::nullopt},
    };
    for (auto& c : cases) {
        // Screens opened in one case would still be registered in the next. The manager is reset
        // before the canvas is replaced, because the assignment drops the fixture's hold on the
        // old objects.
        UIManager::reset();
        canvas = platform::ui::Layout::instantiate("ui/test/ui_canvas");
        UIManager::init(&host, canvas.get());
        Probe::backResult = true;  // handled: the screens stay
        for (Type t : c.open) {
            probe(t);
            UIManager::load(t);
        }
        takeCalls();
        UIManager::onPressBackButon();
        Calls expected;
        // At most one entry is expected: after the topmost screen has taken the key, no lower
        // layer is asked.
        if (c.reached) expected.push_back(std::string(uiTypeName(*c.reached)) + ":onBack");
        EXPECT_EQ(takeCalls(), expected)
            << "last opened " << (c.open.empty() ? "none" : uiTypeName(c.open.back()));
        for (Type t : c.open) EXPECT_TRUE(shown(t)) << uiTypeName(t);
    }
}

TEST_F(UIManagerTest, BackKeyDeclinedByAPopupClosesItAndForgetsItsLayersHiddenScreen) {
    probe(Type::setting);
    probe(Type::mail);
    UIManager::load(Type::setting);
    UIManager::load(Type::mail);
    takeCalls();
    UIManager::onPressBackButon();
    // A declined key closes the whole layer, as unload with true does. Setting is unlinked again
    // and not brought back, unlike after a press on mail's own close button.
    EXPECT_EQ(takeCalls(), (Calls{"mail:onBack", "mail:unlinkCallback", "setting:unlinkCallback"}));
    EXPECT_FALSE(shown(Type::mail));
    EXPECT_FALSE(shown(Type::setting));
    EXPECT_EQ(hiddenOn(UILayer::popup), std::nullopt);
}

TEST_F(UIManagerTest, LockedBackKeyDoesNothing) {
    probe(Type::setting);
    UIManager::load(Type::setting);
    takeCalls();
    UIManager::lockBackBtn = true;
    UIManager::onPressBackButon();
    EXPECT_EQ(takeCalls(), Calls{});
    EXPECT_TRUE(shown(Type::setting));
    // The flag is static, so it is put back here; the next press also shows that the lock alone
    // had stopped the key.
    UIManager::lockBackBtn = false;
    UIManager::onPressBackButon();
    EXPECT_FALSE(shown(Type::setting));
}

TEST_F(UIManagerTest, BackKeyOnTheLastBelowScreenAsksToQuit) {
    probe(Type::worldmap);
    question();
    UIManager::load(Type::worldmap);
    takeCalls();

    UIManager::onPressBackButon();
    EXPECT_EQ(takeCalls(), Calls{});  // the screen's own back handling is not asked
    EXPECT_EQ(openOn(UILayer::system_popup), Type::yes_no_popup);
    EXPECT_EQ(textOf(view(Type::yes_no_popup), "PopUp/Text"), "QUIT_GAME");
    EXPECT_TRUE(shown(Type::worldmap));

    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_no"));
    EXPECT_FALSE(shown(Type::yes_no_popup));
    EXPECT_TRUE(shown(Type::worldmap));
    EXPECT_FALSE(platform::Device::quitRequested());

    UIManager::onPressBackButon();
    // The first press opens the question. The second finds it on the system layer, above the world
    // map, and ends in QuestionProbe::onBack, so pressing the key repeatedly does not quit.
    UIManager::onPressBackButon();  // the back key on the question answers no
    EXPECT_FALSE(shown(Type::yes_no_popup));
    EXPECT_FALSE(platform::Device::quitRequested());

    UIManager::onPressBackButon();
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    EXPECT_TRUE(platform::Device::quitRequested());
}

TEST_F(UIManagerTest, BackKeyOnAnInnerBelowScreenGoesToTheScreen) {
    probe(Type::worldmap);
    probe(Type::dungeon_main);
    UIManager::load(Type::worldmap);
    UIManager::load(Type::dungeon_main);
    takeCalls();
    UIManager::onPressBackButon();
    // With a screen hidden beneath it, the open one is asked first and no quit question appears.
    // It declines, so the whole layer closes: the world map is dropped with it and the layer ends
    // up empty.
    EXPECT_EQ(takeCalls(),
              (Calls{"dungeon_main:onBack", "dungeon_main:unlinkCallback", "worldmap:unlinkCallback"}));
    EXPECT_EQ(openOn(UILayer::system_popup), std::nullopt);
    EXPECT_EQ(openOn(UILayer::below), std::nullopt);
}

TEST_F(UIManagerTest, CurrentBelowTypeOutlivesItsScreen) {
    probe(Type::pvp);
    probe(Type::setting);
    UIManager::load(Type::pvp);
    UIManager::load(Type::setting);
    // Opening a popup does not change the value, and neither does closing the screen it names. To
    // learn whether that screen is still open, ask openedOn for the layer.
    EXPECT_EQ(UIManager::currentBelowType(), Type::pvp);
    UIManager::unload(Type::pvp, true);
    EXPECT_EQ(UIManager::currentBelowType(), Type::pvp);
}

TEST_F(UIManagerTest, OnlyThePopupLayersCountAsOpenedPopups) {
    // These five sit on layers that do not count, so even with all of them open the answer is
    // false; one screen such as equip_list turns it true.
    for (Type t : {Type::main, Type::worldmap, Type::review, Type::alert, Type::tutorial}) {
        probe(t);
        UIManager::load(t);
    }
    EXPECT_FALSE(UIManager::isExistOpenedPopup());
    probe(Type::equip_list);
    UIManager::load(Type::equip_list);
    EXPECT_TRUE(UIManager::isExistOpenedPopup());
    UIManager::unload(Type::equip_list, false);
    EXPECT_FALSE(UIManager::isExistOpenedPopup());
}

// ---- generic popups

TEST_F(UIManagerTest, CashBuyQuestionSendsThePlayerToTheMarket) {
    question();
    std::vector<std::string> link;
    int dummy = 0;
    // The market link is not called directly: the yes button sends its array through the Updater,
    // and this listener collects what arrives.
    Updater::addCallback(Updater::CallbackKey::banner_link_market, &dummy, "link", [&](const ObjectArray* a) {
        // any_cast throws unless the element is exactly a std::string, so the test also pins the
        // type of the arguments, not just their text.
        for (auto& v : *a) link.push_back(std::any_cast<std::string>(v));
    });
    UIManager::loadCashBuyPopup();
    EXPECT_EQ(textOf(view(Type::yes_no_popup), "PopUp/Text"), "DIALOG_NOT_ENOUGH_DIAMOND");
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    EXPECT_EQ(link, (std::vector<std::string>{"4", "1", "1"}));
    EXPECT_FALSE(shown(Type::yes_no_popup));

    UIManager::loadCashBuyPopup();
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_no"));
    // Still the three strings from the first question: answering no sends nothing.
    EXPECT_EQ(link.size(), 3u);
}

TEST_F(UIManagerTest, YesNoQuestionPassesEachCallbackItsArray) {
    question();
    std::vector<std::string> got;
    // Builds a callback that notes who ran and with what: "yes:Y" for an array holding Y,
    // "yes:none" for a null array. It keeps got by reference and the name by value.
    auto record = [&](const char* who) {
        return [&got, who](const ObjectArray* a) {
            got.push_back(std::string(who) + (a ? ":" + std::any_cast<std::string>(a->at(0)) : ":none"));
        };
    };
    UIManager::loadYesNoPopup("q", record("yes"),
                              std::make_shared<ObjectArray>(ObjectArray{std::string("Y")}), record("no"),
                              nullptr);
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_yes"));
    UIManager::loadYesNoPopup("q", record("yes"), nullptr, record("no"),
                              std::make_shared<ObjectArray>(ObjectArray{std::string("N")}));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_no"));
    // This form takes a yes callback only. Pressing no closes the question and runs nothing, so
    // the list still has two entries.
    UIManager::openYesPopup("q", record("yes"));
    ASSERT_TRUE(press(view(Type::yes_no_popup), "PopUp/btn/btn_no"));
    EXPECT_EQ(got, (std::vector<std::string>{"yes:Y", "no:N"}));
}

TEST_F(UIManagerTest, AlertsCarryTheirTextCallbackAndBackBlock) {
    probe(Type::alert);
    int ran = 0;
    UICallback cb = [&](const ObjectArray*) { ++ran; };
    struct Case {
        std::function<void()> open;
        bool hasCallback;
        bool isBackBlock;
    };
    platform::LogCapture log;
    const std::vector<Case> cases = {
        {[] { UIManager::openAlertPopup("plain"); }, false, false},
        {[&] { UIManager::openAlertPopupCall("plain", cb); }, true, false},
        {[&] { UIManager::openAlertPopupCallBlock("plain", cb); }, true, true},
    };
    // The alert is not closed between cases, so the second and third open it again in place and
    // lastParam is replaced by the new build.
    for (auto& c : cases) {
        c.open();
        EXPECT_EQ(openOn(UILayer::system_popup), Type::alert);
        const UIParam& p = probeOf(Type::alert)->lastParam;
        EXPECT_EQ(UI::paramOr<std::string>(p, "text", ""), "plain");
        // The fallback is the opposite of the expected value, so a missing key fails too. For the
        // plain alert false is expected and the fallback is true; only a stored false passes.
        EXPECT_EQ(UI::paramOr<bool>(p, "isBackBlock", !c.isBackBlock), c.isBackBlock);
        auto yes = UI::paramOr<UICallback>(p, "yes_cb", nullptr);
        EXPECT_EQ(bool(yes), c.hasCallback);
        if (yes) yes(UI::paramOr<UICallbackParam>(p, "yes_param", nullptr).get());
    }
    // Two of the three cases carry the callback, and each runs it once.
    EXPECT_EQ(ran, 2);
    EXPECT_TRUE(log.contains("text =- plain"));
}

// ---- shared widgets

TEST_F(UIManagerTest, SpinnerShowsAtOnceOrAfterASecondUntilEnded) {
    // A quarter of a second per frame makes the one-second delay exactly four frames: after three
    // (0.75 s) the picture is still off, after the fourth (1.0 s) it is on.
    platform::FrameLoop::setFixedStep(0.25);
    GameObject* loading = canvas->find("loading").get();
    GameObject* picture = canvas->find("loading/UI-Loading").get();
    ASSERT_TRUE(UIManager::commLoading());
    EXPECT_FALSE(loading->activeSelf());

    CommUi::startCommLoading(false);
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_TRUE(picture->activeSelf());
    EXPECT_TRUE(testing_support::nodeOf(canvas, "loading/UI-Loading/BG/Char").activeSelf());
    CommUi::endCommLoading();
    EXPECT_FALSE(loading->activeSelf());
    EXPECT_FALSE(picture->activeSelf());

    CommUi::startCommLoading(true);
    // The outer object is switched on at once even with the delay; only the picture inside it
    // waits.
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FALSE(picture->activeSelf());
    platform::FrameLoop::runFrames(3);
    EXPECT_FALSE(picture->activeSelf());
    platform::FrameLoop::runFrames(1);
    EXPECT_TRUE(picture->activeSelf());

    CommUi::startCommLoading(true);
    platform::FrameLoop::runFrames(2);
    CommUi::endCommLoading();  // cancels the pending show
    // Ended after 0.5 s, then run for 2 s more, well past the moment when the pending show would
    // have come.
    platform::FrameLoop::runFrames(8);
    EXPECT_FALSE(picture->activeSelf());
    EXPECT_FALSE(loading->activeSelf());
}

TEST_F(UIManagerTest, CanvasWidgetsAreSwitchedAsAWhole) {
    GameObject* saver = canvas->find("protect").get();
    EXPECT_FALSE(UIManager::isViewScreenSaver());
    UIManager::startSaver();
    EXPECT_TRUE(saver->activeSelf());
    EXPECT_TRUE(UIManager::isViewScreenSaver());
    UIManager::endSaver();
    EXPECT_FALSE(UIManager::isViewScreenSaver());

    GameObject* cover = canvas->find("cover_screen").get();
    UIManager::loadCoverScreen();
    EXPECT_TRUE(cover->activeSelf());
    UIManager::unloadCoverScreen();
    EXPECT_FALSE(cover->activeSelf());

    GameObject* speed = canvas->find("frame/SpeedUp").get();
    EXPECT_FALSE(speed->activeSelf());
    UIManager::setGameSpeedUIActive(true);
    EXPECT_TRUE(speed->activeSelf());

    EXPECT_FALSE(testing_support::nodeOf(canvas, "below/UI-FadeInOut").activeSelf());
    EXPECT_FALSE(testing_support::nodeOf(canvas, "direction_popup/UI-FadeInOut").activeSelf());
    ASSERT_TRUE(UIManager::resourceBar());
    EXPECT_EQ(UIManager::resourceBar()->gameObject(), canvas->find("below/UI-Resource_bar").get());
    EXPECT_EQ(UIManager::canvasWidth(), 720);
    // The lower band's height plus its offset from the bottom, the same sum that UIMainBelowTest
    // expects.
    EXPECT_EQ(UIManager::getBelowHeight(), 1100 + 90);
}

TEST_F(UIManagerTest, SpinnerCharacterIsDressedOnce) {
    // Only the catalog root changes; the canvas was made from the fixtures in SetUp. The
    // character's skeleton is looked up on the first start of the spinner, so the root must be set
    // before that.
    platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
    UIManager::startCommLoading(false);
    auto* sd = testing_support::nodeOf(canvas, "loading/UI-Loading/BG/Char")
                   .getComponent<platform::SkeletonAnimation>();
    ASSERT_TRUE(sd);
    ASSERT_TRUE(sd->skeleton());
    EXPECT_EQ(sd->skeletonDataAsset->name, "coin_SkeletonData");
    EXPECT_EQ(sd->skeleton()->skinName(), "default");
    EXPECT_EQ(sd->scaleX, 2.5f);
    EXPECT_EQ(sd->scaleY, 2.5f);
    auto entry = sd->animationState()->getCurrent(0);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->animationName(), "attack");
    EXPECT_TRUE(entry->loop);
    UIManager::endCommLoading();
    UIManager::startCommLoading(true);
    // Setting the animation again would have put a new entry on the track. The same pointer shows
    // that the second start skipped the dressing.
    EXPECT_EQ(sd->animationState()->getCurrent(0), entry);
    EXPECT_TRUE(UIManager::commLoading()->isSetting);
}

TEST_F(UIManagerTest, NotchLowersTheBarOnlyWithASafeAreaInset) {
    struct Case {
        float safeX, safeY;
        bool lowered;
    };
    // The horizontal inset helps decide but does not enter the result: 30 and 44 give (0, -44).
    // With 30 and 0 the bar still counts as lowered, and its offset is overwritten with zero. A
    // negative horizontal inset leaves the bar untouched even with 44 above.
    for (auto c : {Case{0, 0, false}, Case{0, 44, true}, Case{30, 44, true}, Case{30, 0, true}, Case{-1, 44, false}}) {
        GameView::lastSafeX = c.safeX;
        GameView::lastSafeY = c.safeY;
        auto bar = platform::GameObject::create("bar");
        auto* rect = bar->addComponent<platform::ui::RectTransform>();
        // Starts from a value other than zero, so that an offset left alone can be told from one
        // set to zero.
        rect->setOffsetMax({5, 7});
        UIManager::notch(rect);
        auto expected = c.lowered ? platform::ui::Vec2{0, -c.safeY} : platform::ui::Vec2{5, 7};
        EXPECT_EQ(rect->offsetMax().x, expected.x) << c.safeX << "," << c.safeY;
        EXPECT_EQ(rect->offsetMax().y, expected.y) << c.safeX << "," << c.safeY;
    }
}

TEST_F(UIManagerTest, LanguageReloadReachesOnlyScreensOpenedOnce) {
    probe(Type::setting);
    probe(Type::mail);
    UIManager::load(Type::setting);
    UIManager::unload(Type::setting, false);
    // Makes the mail screen without opening it. The reload passes it over because it has no built
    // contents yet, while setting is reached although it is closed again.
    UIManager::getUI(Type::mail);
    takeCalls();
    UIManager::reloadLocale();
    EXPECT_EQ(takeCalls(), Calls{"setting:reloadLocale"});
}

// ---- start-up

struct UIManagerStartTest : ManagerBase {};

TEST_F(UIManagerStartTest, FirstPreloadMakesTheLoadedTitleRowsHiddenAndLowersTitlePrefabNextFrame) {
    probe(Type::setting_language);
    probe(Type::alert);
    probe(Type::mail);  // loaded, but not a title row
    Lock::start("title_prefab");
    // The probes were added before this call, so the preload inside init finds their layouts. It
    // makes the title rows only, which is why mail has no holder afterwards.
    UIManager::init(&host, canvas.get());

    for (Type t : {Type::setting_language, Type::alert}) {
        ASSERT_TRUE(holder(t)) << uiTypeName(t);
        EXPECT_FALSE(shown(t));
        EXPECT_EQ(holder(t)->parent(), UIManager::layerObject(UIManager::data(t)->layer));
    }
    EXPECT_EQ(holder(Type::mail), nullptr);
    EXPECT_EQ(holder(Type::setting_server), nullptr);  // its layout was not loaded
    // Preloading creates the screens without building, linking or activating them; that waits for
    // the first opening.
    EXPECT_EQ(takeCalls(), Calls{});
    // The lock is held until the next frame, so code waiting on it cannot go on within the same
    // call.
    EXPECT_TRUE(Lock::onLock("title_prefab"));
    platform::FrameLoop::runFrames(1);
    EXPECT_FALSE(Lock::onLock("title_prefab"));
}

TEST_F(UIManagerStartTest, FullPreloadMakesEveryLoadedLayoutOnceInLoadingOrderAndLowersTitle) {
    probe(Type::alert);
    UIManager::init(&host, canvas.get());
    // init has already made the alert as a title row. The pointer is kept to show that the full
    // preload reuses it instead of making a second one.
    UI* alert = UIManager::data(Type::alert)->ui;
    probe(Type::quest);
    probe(Type::mail);
    probe(Type::setting);
    Lock::start("title");
    UIManager::initAllUI(&host);

    // Unlike title_prefab, this lock is lowered before the call returns; no frame is run in
    // between.
    EXPECT_FALSE(Lock::onLock("title"));
    EXPECT_EQ(UIManager::data(Type::alert)->ui, alert);
    std::vector<std::string> popupChildren;
    for (auto& c : UIManager::layerObject(UILayer::popup)->children()) popupChildren.push_back(c->name());
    // Mail comes before setting, as they were added above. Quest is absent because it belongs to
    // another layer.
    EXPECT_EQ(popupChildren, (std::vector<std::string>{"UI_mail", "UI_setting"}));
    EXPECT_EQ(UIManager::layerObject(UILayer::system_popup)->children().size(), 1u);
    ASSERT_TRUE(holder(Type::quest));
    EXPECT_FALSE(shown(Type::quest));
}

// Even with the layout at hand there is no layer to put a screen on, so opening, looking up and
// the back key all do nothing and must not fail.
TEST_F(UIManagerStartTest, NothingOpensBeforeInit) {
    probe(Type::setting);
    UIManager::load(Type::setting);
    EXPECT_EQ(UIManager::getUI(Type::setting), nullptr);
    UIManager::onPressBackButon();
    EXPECT_EQ(takeCalls(), Calls{});
}

// ---- the animation hook

TEST(UIAniStateTest, RunsTheStoredActionsAndNothingWithoutThem) {
    UIAniState s;
    // Calling an empty std::function would throw, so both runs have to check for a stored action
    // first.
    s.runCallback();
    s.runCallback2();
    int a = 0, b = 0;
    s.setCallback([&] { ++a; });
    s.callback2 = [&] { b += 10; };
    s.runCallback();
    s.runCallback2();
    // The action stays stored after it has run: two runs add 10 each and give 20, while the other
    // callback, run once, stays at 1.
    s.runCallback2();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 20);
}
