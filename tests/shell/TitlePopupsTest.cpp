// The title scene's popups on their real layouts: the two-button and one-button popups, the consent and
// agreement popups, and the settings popup with the screens it opens and its requests over HTTP.
#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "core/config/SettingInfo.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Updater.h"
#include "core/login/ExternalLogin.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/GameServices.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "platform/WebLinks.h"
#include "platform/ui/Layout.h"
#include "settings/SettingAccountPopup.h"
#include "shell/locale/Locale.h"
#include "shell/title/PersonalDataPopupUI.h"
#include "shell/title/TitleIosAttPopup.h"
#include "shell/title/TitleOKPopupUI.h"
#include "shell/title/TitleSettingPopupUI.h"
#include "shell/title/TitleYesNoPopupUI.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenCanvas.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using platform::GameObject;
using platform::Prefs;
using testing_support::clickToggle;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;
using Key = Updater::CallbackKey;
using Names = std::vector<std::string>;

// Without loaded texts every text is its key, so the tests read which key a widget shows.
class TitlePopupsTest : public testing::Test {
  protected:
    // The asset root has to be set before a test calls make(), which loads its layouts from there.
    // Derived fixtures call this SetUp first and then add their own parts.
    void SetUp() override {
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        // Toasts arrive as a callback with the text as its first argument. A call with a null or
        // empty argument list is recorded as "(none)", so a toast without a text still counts and
        // can't be mistaken for an empty string. An argument of another type than std::string
        // makes any_cast throw and fails the test.
        Updater::addCallback(Key::title_toast_play, this, "toast", [this](const ObjectArray* a) {
            toasts.push_back(a && !a->empty() ? std::any_cast<std::string>(a->front()) : "(none)");
        });
    }

    // One popup's layout instance with its component attached.
    template <class T>
    T* make(const std::string& key) {
        // Failure is reported with EXPECT and a null return, because the ASSERT macros can't be
        // used in a function that returns a value. Callers therefore assert the pointer before
        // they use it.
        auto root = platform::ui::Layout::instantiate(key);
        EXPECT_TRUE(root) << key;
        if (!root) return nullptr;
        roots.push_back(root);
        return T::attach(*root);
    }

    // Shared references to the layout instances made so far. They keep the objects behind the raw
    // component pointers alive until the test ends or destroys them itself.
    std::vector<std::shared_ptr<GameObject>> roots;
    // Toast texts in the order they were raised. Nothing clears the list during a test unless the
    // test does so itself.
    Names toasts;
};

// ---- the two-button popup

struct YesNoCase {
    // The number handed to Build, which picks the button texts and whether the server button
    // shows.
    int type;
    const char* yes;
    const char* no;
    bool serverShown;
    // Whether the yes button runs the action passed to Build. It is false for types 2 and 6, where
    // yes closes the popup and the passed action is left alone.
    bool confirmRuns;
};

// Attaching the component is enough to hide the popup and fill in its button texts; Build has not
// run yet at this point.
TEST_F(TitlePopupsTest, YesNoStartsHiddenWithTheTextsOfTypeOne) {
    auto* p = make<TitleYesNoPopupUI>("ui/Title/TitleYesNoPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    EXPECT_FALSE(v->activeSelf());
    EXPECT_EQ(textOf(v, "Popup/Text"), "");
    EXPECT_EQ(textOf(v, "Popup/btn_yes/Text"), "DIALOG_YESNO_BTN_YES");
    EXPECT_EQ(textOf(v, "Popup/btn_no/Text"), "DIALOG_YESNO_BTN_NO");
    EXPECT_EQ(textOf(v, "Popup/btn_server/Text"), "LOGIN_MAINTAIN_SELECT_SERVER_BTN");
    // With the popup itself switched on, a hidden server button must come from the button's own
    // state.
    v->setActive(true);
    EXPECT_FALSE(isShown(v, "Popup/btn_server"));
}

// One popup instance goes through the types in turn, so Build has to undo what the type before it
// left behind. The server button, for example, must stay hidden until type 6 asks for it.
TEST_F(TitlePopupsTest, YesNoButtonsFollowTheTypeAndEachRunsItsActionAndCloses) {
    const YesNoCase cases[] = {
        {1, "DIALOG_YESNO_BTN_YES", "DIALOG_YESNO_BTN_NO", false, true},
        {2, "DIALOGUE_TITLE_MAINTAIN_BTN_NAME_RETRY", "DIALOGUE_TITLE_MAINTAIN_BTN_GAME_EXIT", false, false},
        {3, "DIALOGUE_TITLE_NEW_VERSION_DOWN", "DIALOGUE_TITLE_MAINTAIN_BTN_GAME_EXIT", false, true},
        {4, "DIALOGUE_TITLE_NEW_VERSION_DOWN", "DIALOGUE_TITLE_NEW_VERSION_CANCEL", false, true},
        {5, "DIALOGUE_TITLE_MAINTAIN_BTN_NAME_RETRY", "DIALOGUE_TITLE_NEW_VERSION_CANCEL", false, true},
        {6, "DIALOGUE_TITLE_MAINTAIN_BTN_NAME_RETRY", "DIALOGUE_TITLE_MAINTAIN_BTN_GAME_EXIT", true, false},
    };
    auto* p = make<TitleYesNoPopupUI>("ui/Title/TitleYesNoPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        Names ran;
        // A press closes the popup, so it is shown and built again before the next button is
        // tried. The three actions write to the same list, which shows both which of them ran and
        // in what order.
        auto build = [&] {
            v->setActive(true);
            p->Build(
                c.type, "one\\ntwo^three", [&] { ran.push_back("yes"); }, [&] { ran.push_back("no"); },
                [&] { ran.push_back("server"); });
        };
        build();
        EXPECT_EQ(p->curType, c.type);
        // The text passed in holds a backslash and an n as two separate characters, and a caret.
        // Build turns both forms into real line breaks, so one message gives three lines.
        EXPECT_EQ(textOf(v, "Popup/Text"), "one\ntwo\nthree");
        EXPECT_EQ(textOf(v, "Popup/btn_yes/Text"), c.yes);
        EXPECT_EQ(textOf(v, "Popup/btn_no/Text"), c.no);
        EXPECT_EQ(isShown(v, "Popup/btn_server"), c.serverShown);

        ASSERT_TRUE(press(v, "Popup/btn_yes"));
        EXPECT_EQ(ran, c.confirmRuns ? Names{"yes"} : Names{});
        EXPECT_FALSE(v->activeSelf());

        build();
        ASSERT_TRUE(press(v, "Popup/btn_no"));
        EXPECT_FALSE(v->activeSelf());
        if (c.serverShown) {
            build();
            ASSERT_TRUE(press(v, "Popup/btn_server"));
            EXPECT_FALSE(v->activeSelf());
        }
        // The list has grown over the presses of this round. Type 1 ends with yes, no; type 2 with
        // no alone, since its yes adds nothing; type 6 with no, server.
        Names expected = c.confirmRuns ? Names{"yes", "no"} : Names{"no"};
        if (c.serverShown) expected.push_back("server");
        EXPECT_EQ(ran, expected);
    }
}

// Type 7 has no look of its own: the message changes, while the button texts and the visible
// server button stay as the previous Build left them. The confirm action follows the new type, so
// it runs here although type 6 would not run it.
TEST_F(TitlePopupsTest, YesNoOfAnotherTypeKeepsTheButtonsAndRunsItsConfirm) {
    auto* p = make<TitleYesNoPopupUI>("ui/Title/TitleYesNoPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    v->setActive(true);
    // Type 6 comes first because its look differs from the starting one in both button texts and
    // in the server button, so a reset to the starting look would be noticed.
    p->Build(6, "first", nullptr, nullptr, nullptr);
    int runs = 0;
    p->Build(
        7, "second", [&] { ++runs; }, nullptr, nullptr);
    EXPECT_EQ(textOf(v, "Popup/Text"), "second");
    EXPECT_EQ(textOf(v, "Popup/btn_yes/Text"), "DIALOGUE_TITLE_MAINTAIN_BTN_NAME_RETRY");
    EXPECT_EQ(textOf(v, "Popup/btn_no/Text"), "DIALOGUE_TITLE_MAINTAIN_BTN_GAME_EXIT");
    EXPECT_TRUE(isShown(v, "Popup/btn_server"));
    ASSERT_TRUE(press(v, "Popup/btn_yes"));
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(v->activeSelf());
}

// Null actions are accepted by the three buttons. Type 6 is used because it is the type that shows
// the server button as well.
TEST_F(TitlePopupsTest, YesNoWithoutActionsOnlyCloses) {
    auto* p = make<TitleYesNoPopupUI>("ui/Title/TitleYesNoPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    for (const char* button : {"Popup/btn_yes", "Popup/btn_no", "Popup/btn_server"}) {
        SCOPED_TRACE(button);
        v->setActive(true);
        p->Build(6, "q", nullptr, nullptr, nullptr);
        ASSERT_TRUE(press(v, button));
        EXPECT_FALSE(v->activeSelf());
    }
}

// The confirm action may ask a follow-up question in the same popup. A popup that closed itself
// after running the action would hide that second question at once.
TEST_F(TitlePopupsTest, YesNoBuiltAgainByItsOwnActionStaysOpenWithTheNewQuestion) {
    auto* p = make<TitleYesNoPopupUI>("ui/Title/TitleYesNoPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    int secondRuns = 0;
    v->setActive(true);
    p->Build(
        1, "first",
        [&] {
            v->setActive(true);
            // This Build replaces the popup's actions while the first confirm action is still
            // running. The next press must run the new action, and the first one must not come
            // back.
            p->Build(
                4, "second", [&] { ++secondRuns; }, nullptr, nullptr);
        },
        nullptr, nullptr);
    ASSERT_TRUE(press(v, "Popup/btn_yes"));
    EXPECT_TRUE(v->activeSelf());
    EXPECT_EQ(textOf(v, "Popup/Text"), "second");
    ASSERT_TRUE(press(v, "Popup/btn_yes"));
    EXPECT_EQ(secondRuns, 1);
    EXPECT_FALSE(v->activeSelf());
}

// ---- the one-button popup

TEST_F(TitlePopupsTest, OkPopupClosesBeforeItRunsTheAction) {
    auto* p = make<TitleOKPopupUI>("ui/Title/TitleOKPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    EXPECT_FALSE(v->activeSelf());
    EXPECT_EQ(textOf(v, "Popup/Text"), "");
    EXPECT_EQ(textOf(v, "Popup/btn_ok/Text"), "ALERT_POPUP_BTN_NAME");

    // Notes whether the popup was showing at the moment the action ran. The single false expected
    // below proves two things: the popup had already closed, and the action ran once.
    std::vector<bool> shownAtRun;
    // Build comes before the popup is shown, so the text has to reach a widget that is still
    // inactive.
    p->Build("done^really", [&] { shownAtRun.push_back(v->activeSelf()); });
    v->setActive(true);
    // The caret stays in the text here; the two-button popup would have turned it into a line
    // break.
    EXPECT_EQ(textOf(v, "Popup/Text"), "done^really");
    ASSERT_TRUE(press(v, "Popup/btn_ok"));
    EXPECT_EQ(shownAtRun, std::vector<bool>{false});
    EXPECT_FALSE(v->activeSelf());

    // Building with a null action must also drop the earlier one. If it were kept, this second
    // press would add another entry to shownAtRun.
    p->Build("again", nullptr);
    v->setActive(true);
    ASSERT_TRUE(press(v, "Popup/btn_ok"));
    EXPECT_FALSE(v->activeSelf());
    EXPECT_EQ(shownAtRun.size(), 1u);
}

// ---- popups that report to the game server

class TitleServerPopupsTest : public TitlePopupsTest {
  protected:
    // Points the requests at the local test server and lets them run on this fixture's host.
    // Alerts raised by the network layer are collected instead of shown, so a test can assert that
    // a request went through without one.
    void SetUp() override {
        TitlePopupsTest::SetUp();
        Comm::init(&host);
        Comm::setSite(Comm::Type::main, server.baseUrl());
        CommUi::alert = [this](const std::string& text, bool) { alerts.push_back(text); };
        // Gives the consent report an empty but well-formed answer, as the tests look at what was
        // sent and not at what comes back.
        server.setReply("ios/IosAttPopupType", {{"ios_att_popup_type_response", nlohmann::json::object()}});
    }
    // Requests run as routines on the host, so a test has to settle it before it reads what the
    // server received or what the answer changed on screen.
    bool settle() { return testing_support::settle(host); }

    // Members are destroyed in reverse order, so the host goes before the server that its routines
    // talk to.
    testing_support::TestServer server;
    platform::RoutineHost host;
    Names alerts;
};

// build() does two things at once: it shows the popup and sends the report. The device id in the
// request is taken from Setting::uid, which is why that is set first.
TEST_F(TitleServerPopupsTest, ConsentPopupShowsItsTextsAndReportsItsType) {
    Setting::uid = "device-1";
    auto* p = make<TitleIosAttPopup>("ui/Title/TitleIosAttPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    EXPECT_FALSE(v->activeSelf());
    const std::pair<const char*, const char*> texts[] = {
        {"Popup/Title", "IOS_ATT_TITLE_TEXT"},
        {"Popup/Desc", "IOS_ATT_DESC"},
        {"Popup/Use/Toggle/Text", "IOS_ATT_USE_POLICY"},
        {"Popup/Privacy/Toggle/Text", "IOS_ATT_PRIVACY_POLICY"},
        {"Popup/btn_next/Text", "IOS_ATT_NEXT"},
    };
    for (auto& [path, key] : texts) EXPECT_EQ(textOf(v, path), key) << path;

    p->build();
    EXPECT_TRUE(v->activeSelf());
    ASSERT_TRUE(settle());
    // This popup reports popupType2, while the agreement popup uses the same route with
    // popupType1.
    EXPECT_EQ(server.lastFields("ios/IosAttPopupType"),
              (server::Fields{{"device_id", "device-1"}, {"popup_type", "popupType2"}}));
    EXPECT_TRUE(alerts.empty());

    // A language change reaches the popup through the title's locale key.
    Locale::codeDict["IOS_ATT_NEXT"] = "Weiter";
    Updater::runCallback(Key::title_init_locale);
    EXPECT_EQ(textOf(v, "Popup/btn_next/Text"), "Weiter");
}

// A single tick is refused just like none: a toast appears, view_agree stays unset, the popup
// stays open and the title lock stays held. With both ticked, view_agree becomes 10, the popup
// closes, the lock is released and no toast is raised.
TEST_F(TitlePopupsTest, ConsentPopupGoesOnOnlyWithBothToggles) {
    const struct {
        bool use, privacy;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.use) + std::to_string(c.privacy));
        // Clearing the stored values makes view_agree read as the default 0 unless this round
        // writes it.
        Prefs::DeleteAll();
        toasts.clear();
        // The popup releases this lock when the player agrees. It has to be taken here first, or
        // the lock would read as open in the refused cases too.
        Lock::start("title");
        // A fresh popup per round, so its toggles don't carry over the clicks of the round before.
        auto* p = make<TitleIosAttPopup>("ui/Title/TitleIosAttPopup");
        ASSERT_TRUE(p);
        GameObject* v = p->gameObject();
        v->setActive(true);
        if (c.use) {
            ASSERT_TRUE(clickToggle(v, "Popup/Use/Toggle"));
        }
        if (c.privacy) {
            ASSERT_TRUE(clickToggle(v, "Popup/Privacy/Toggle"));
        }
        ASSERT_TRUE(press(v, "Popup/btn_next"));

        const bool agreed = c.use && c.privacy;
        EXPECT_EQ(Prefs::GetInt("view_agree", 0), agreed ? 10 : 0);
        EXPECT_EQ(v->activeSelf(), !agreed);
        EXPECT_EQ(Lock::onLock("title"), !agreed);
        EXPECT_EQ(toasts, agreed ? Names{} : Names{"DIALOG_AGREEMENT_NO_CHK"});
    }
}

// Korean gets the _kor addresses, and the other two languages tried share the _glo ones. Japanese
// is in the list to show that the choice is Korean or not, rather than English or not.
TEST_F(TitlePopupsTest, PolicyPagesFollowTheInterfaceLanguage) {
    SettingInfo::termsOfServiceUrl_kor = "https://example.com/ko/terms";
    SettingInfo::termsOfServiceUrl_glo = "https://example.com/terms";
    SettingInfo::privacyPolicyUrl_kor = "https://example.com/ko/privacy";
    SettingInfo::privacyPolicyUrl_glo = "https://example.com/privacy";
    const struct {
        const char* language;
        Names opened;
    } cases[] = {
        {"Korean", {"https://example.com/ko/terms", "https://example.com/ko/privacy"}},
        {"English", {"https://example.com/terms", "https://example.com/privacy"}},
        {"Japanese", {"https://example.com/terms", "https://example.com/privacy"}},
    };
    auto* p = make<TitleIosAttPopup>("ui/Title/TitleIosAttPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    v->setActive(true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        platform::WebLinks::reset();
        // The language changes while the same popup stays open, so the address has to be chosen at
        // the press and not when the popup is made.
        Prefs::SetString("device_lang", c.language);
        ASSERT_TRUE(press(v, "Popup/Use/btn_view"));
        ASSERT_TRUE(press(v, "Popup/Privacy/btn_view"));
        EXPECT_EQ(platform::WebLinks::opened(), c.opened);
    }
}

TEST_F(TitlePopupsTest, DestroyedPopupsStopListeningToTheLocaleKey) {
    auto* consent = make<TitleIosAttPopup>("ui/Title/TitleIosAttPopup");
    auto* agreement = make<PersonalDataPopupUI>("ui/Title/PersonalDataPopup");
    ASSERT_TRUE(consent && agreement);
    // Destroying the objects ends the popups, and clearing the list then drops the fixture's
    // references to them, so nothing here keeps them alive for the callback that follows.
    for (auto& root : roots) root->destroy();
    roots.clear();
    // Under the sanitizers a listener left behind would touch freed memory here.
    Updater::runCallback(Key::title_init_locale);
}

// ---- the agreement popup

TEST_F(TitlePopupsTest, AgreementStartsHiddenUntickedWithItsTexts) {
    auto* p = make<PersonalDataPopupUI>("ui/Title/PersonalDataPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    EXPECT_FALSE(v->activeSelf());
    // The box starts unticked, so the player has to tick it before OK is accepted.
    EXPECT_FALSE(p->isChecked);
    const std::pair<const char*, const char*> texts[] = {
        {"Popup/Title", "TITLE_AGREE_POPUP_TITLE"},
        {"Popup/Desc", "TITLE_AGREE_POPUP_DESC"},
        {"Popup/btn_ok/Text", "ALERT_POPUP_BTN_NAME"},
        {"Popup/btn_partner/Text", "TITLE_AGREE_POPUP_PARTNER"},
        {"Popup/btn_agree/Text", "TITLE_AGREE_POPUP_CHECK"},
    };
    for (auto& [path, key] : texts) EXPECT_EQ(textOf(v, path), key) << path;

    v->setActive(true);
    p->Build();
    EXPECT_FALSE(isShown(v, "Popup/btn_agree/Check"));
    Locale::codeDict["TITLE_AGREE_POPUP_TITLE"] = "Terms";
    Updater::runCallback(Key::title_init_locale);
    EXPECT_EQ(textOf(v, "Popup/Title"), "Terms");
}

TEST_F(TitlePopupsTest, AgreementOkWithoutTheBoxOnlyShowsAToast) {
    Lock::start("title");
    auto* p = make<PersonalDataPopupUI>("ui/Title/PersonalDataPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    v->setActive(true);
    p->Build();
    ASSERT_TRUE(press(v, "Popup/btn_ok"));
    EXPECT_EQ(toasts, Names{"DIALOG_AGREEMENT_NO_CHK"});
    EXPECT_TRUE(v->activeSelf());
    EXPECT_TRUE(Lock::onLock("title"));
    // Asks for the key itself and not for its value, which shows that a refusal writes nothing at
    // all.
    EXPECT_FALSE(Prefs::HasKey("view_agree"));

    // Ticked and unticked again: still refused.
    ASSERT_TRUE(press(v, "Popup/btn_agree"));
    EXPECT_TRUE(isShown(v, "Popup/btn_agree/Check"));
    ASSERT_TRUE(press(v, "Popup/btn_agree"));
    EXPECT_FALSE(isShown(v, "Popup/btn_agree/Check"));
    ASSERT_TRUE(press(v, "Popup/btn_ok"));
    // The list still holds the toast from the first refusal, so two entries mean that the second
    // press raised one more.
    EXPECT_EQ(toasts.size(), 2u);
    EXPECT_TRUE(Lock::onLock("title"));
}

// Agreeing has the same outcome as in the consent popup: view_agree is stored as 10, the popup
// closes and the title lock is released.
TEST_F(TitlePopupsTest, AgreementOkWithTheBoxTickedLetsTheTitleGoOn) {
    Lock::start("title");
    auto* p = make<PersonalDataPopupUI>("ui/Title/PersonalDataPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    v->setActive(true);
    p->Build();
    ASSERT_TRUE(press(v, "Popup/btn_agree"));
    EXPECT_TRUE(p->isChecked);
    ASSERT_TRUE(press(v, "Popup/btn_ok"));
    EXPECT_EQ(Prefs::GetInt("view_agree", 0), 10);
    EXPECT_FALSE(v->activeSelf());
    EXPECT_FALSE(Lock::onLock("title"));
    EXPECT_TRUE(toasts.empty());
}

TEST_F(TitlePopupsTest, AgreementCloseQuitsAndPartnerOpensThePartnersPage) {
    SettingInfo::partnerPageUrl = "https://example.com/partners";
    auto* p = make<PersonalDataPopupUI>("ui/Title/PersonalDataPopup");
    ASSERT_TRUE(p);
    GameObject* v = p->gameObject();
    v->setActive(true);
    p->Build();
    ASSERT_TRUE(press(v, "Popup/btn_partner"));
    EXPECT_EQ(platform::WebLinks::opened(), Names{"https://example.com/partners"});
    // Checked between the two presses, so the quit request can be tied to the close button and not
    // to the partner button.
    EXPECT_FALSE(platform::Device::quitRequested());
    ASSERT_TRUE(press(v, "Popup/btn_close"));
    EXPECT_TRUE(platform::Device::quitRequested());
}

TEST_F(TitleServerPopupsTest, AgreementReportsTheFirstConsentPopupType) {
    Setting::uid = "device-2";
    auto* p = make<PersonalDataPopupUI>("ui/Title/PersonalDataPopup");
    ASSERT_TRUE(p);
    // Sends the report directly, without showing or building the popup first.
    p->iosAttPopupType();
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("ios/IosAttPopupType"),
              (server::Fields{{"device_id", "device-2"}, {"popup_type", "popupType1"}}));
}

// ---- the settings popup

// The settings popup beside a UI canvas with the screen manager, on the local server.
class TitleSettingPopupTest : public TitleServerPopupsTest {
  protected:
    // The canvas is opened before the manager sets up its screens, and that work is settled before
    // the popup is made. A failed ASSERT in SetUp makes gtest skip the test body, so the tests can
    // use popup and view without checking them.
    void SetUp() override {
        TitleServerPopupsTest::SetUp();
        canvas = testing_support::openManagerCanvas(host);
        ASSERT_TRUE(canvas);
        UIManager::initAllUI(&host);
        ASSERT_TRUE(settle());
        popup = make<TitleSettingPopupUI>("ui/Title/TitleSettingPopup");
        ASSERT_TRUE(popup);
        view = popup->gameObject();
    }

    // As the title's settings button does.
    void open() {
        // Tests also call this to build the popup again after changing stored values or the
        // edition, because the rows take their look from them in Build.
        view->setActive(true);
        popup->Build();
    }
    // False as well when the manager has no entry for the screen or has not created its object.
    // Asking for the state in the hierarchy means that a screen under a hidden parent counts as
    // not shown.
    static bool screenShown(UI::Type t) {
        auto* d = UIManager::data(t);
        return d && d->obj && d->obj->activeInHierarchy();
    }
    // There is no null check here, so use it for a screen that has already been opened.
    static GameObject* screenView(UI::Type t) { return UIManager::data(t)->ui->gameObject(); }
    // Which look a row shows: "on", "off", or what is wrong with it.
    std::string look(const std::string& row) const {
        // Exactly one of the two images should be visible. Equal values mean that both or neither
        // are, which gets its own text so that a failure says what is wrong.
        const bool on = isShown(view, "Popup/" + row + "/btn/On");
        const bool off = isShown(view, "Popup/" + row + "/btn/Off");
        return on == off ? "both or neither" : (on ? "on" : "off");
    }

    std::shared_ptr<GameObject> canvas;
    // Neither popup nor view owns anything: both point into the layout instance held in roots and
    // must not be used after a test has destroyed it.
    TitleSettingPopupUI* popup = nullptr;
    GameObject* view = nullptr;
};

TEST_F(TitleSettingPopupTest, EachEditionShowsItsOwnRows) {
    Setting::version = "3.1.30";
    // The same popup is built for both editions in turn, so Build has to hide the rows of the
    // edition before as well as show its own.
    for (bool china : {false, true}) {
        SCOPED_TRACE(china ? "china" : "other");
        Setting::isChina = china;
        open();
        EXPECT_EQ(isShown(view, "Popup/GlobalPanel"), !china);
        EXPECT_EQ(isShown(view, "Popup/ChinaPanel"), china);
        EXPECT_EQ(isShown(view, "Popup/GlobalPanel/Login"), !china);
        EXPECT_EQ(isShown(view, "Popup/GlobalPanel/Language"), !china);
        EXPECT_EQ(isShown(view, "Popup/ChinaHide/Support"), !china);
        for (const char* row : {"Sound", "Push", "Mode", "Protect"})
            EXPECT_NE(look(row), "both or neither") << row;
        // The version is written into both panels, whichever of them is showing.
        EXPECT_EQ(textOf(view, "Popup/GlobalPanel/Version"), "3.1.30");
        EXPECT_EQ(textOf(view, "Popup/ChinaPanel/Version"), "3.1.30");
        EXPECT_EQ(textOf(view, "Popup/Title"), "SETTING");
        EXPECT_EQ(textOf(view, "Popup/Mode/Label"), "SETTING_NAME_14");
        EXPECT_EQ(textOf(view, "Popup/Account/btn/Text"), "SELECT_ACCOUNT");
        if (!china) {
            EXPECT_TRUE(isShown(view, "Popup/GlobalPanel/Login/btn_login/GoogleIcon"));
            EXPECT_FALSE(isShown(view, "Popup/GlobalPanel/Login/btn_login/IosIcon"));
            EXPECT_EQ(textOf(view, "Popup/GlobalPanel/Language/Label"), "SETTING_NAME_4");
            EXPECT_EQ(textOf(view, "Popup/GlobalPanel/Language/btn/Name"), Locale::getCurLangName());
        }
        ASSERT_TRUE(press(view, "Popup/btn_close"));
        EXPECT_FALSE(view->activeSelf());
    }
}

// A volume that was not stored counts as audible. So 0 and 0 give off, while 0 with nothing stored
// for the other gives on, the same as 0 and 5.
TEST_F(TitleSettingPopupTest, SoundRowIsOffOnlyWithBothVolumesAtZero) {
    const struct {
        int bgm, sfx;  // -1: not stored
        const char* look;
    } cases[] = {{-1, -1, "on"}, {0, 0, "off"}, {0, 5, "on"}, {5, 0, "on"}, {0, -1, "on"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.bgm) + " " + std::to_string(c.sfx));
        Prefs::DeleteAll();
        if (c.bgm >= 0) Prefs::SetInt("BGM", c.bgm);
        if (c.sfx >= 0) Prefs::SetInt("SFX", c.sfx);
        open();
        EXPECT_EQ(look("Sound"), c.look);
    }
}

TEST_F(TitleSettingPopupTest, SoundRowFollowsVolumeChangesOnlyWhileOpen) {
    Prefs::SetInt("BGM", 0);
    Prefs::SetInt("SFX", 0);
    open();
    open();  // built twice while open: one listener all the same
    ASSERT_EQ(look("Sound"), "off");

    ASSERT_TRUE(press(view, "Popup/Sound/btn"));
    ASSERT_TRUE(screenShown(UI::Type::setting_sound_slider));
    // Moves one volume from 0 to 30. The row then has to turn on without another open(), through
    // the popup's own listener.
    ASSERT_TRUE(testing_support::slideTo(screenView(UI::Type::setting_sound_slider), "Popup/BGM/Slider", 30));
    ASSERT_TRUE(press(screenView(UI::Type::setting_sound_slider), "Popup/btn_complete"));
    EXPECT_EQ(look("Sound"), "on");

    ASSERT_TRUE(press(view, "Popup/btn_close"));
    // A popup that still listened after closing would set the row to off when the callback below
    // runs.
    Prefs::SetInt("BGM", 0);
    Updater::runCallback(Key::change_sound);
    // Shown directly and not through open(), since Build would read the volumes again and hide
    // what the callback did or did not do.
    view->setActive(true);
    EXPECT_EQ(look("Sound"), "on");  // not rebuilt while closed
}

// A press writes the opposite of the current flag as the text True or False. With nothing stored,
// Push counts as on and the other two as off, so the first press gives False for Push and True for
// Mode and Protect.
TEST_F(TitleSettingPopupTest, ToggleRowsFlipTheirStoredFlag) {
    const struct {
        const char* row;
        const char* key;
        const char* stored;  // null: nothing stored
        const char* after;
        const char* look;
    } cases[] = {
        {"Push", "PUSH", nullptr, "False", "off"},
        {"Mode", "MODE", nullptr, "True", "on"},
        {"Protect", "SCREEN_SAVER", nullptr, "True", "on"},
        {"Push", "PUSH", "False", "True", "on"},
        {"Mode", "MODE", "True", "False", "off"},
        {"Protect", "SCREEN_SAVER", " true ", "False", "off"},
        {"Push", "PUSH", "maybe", "False", "off"},
        {"Mode", "MODE", "maybe", "True", "on"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + (c.stored ? c.stored : "(none)"));
        Prefs::DeleteAll();
        // Stored text is read without regard to case or surrounding spaces, so " true " counts as
        // on and flips to False. Text that is neither value, such as "maybe", falls back to the
        // row's default: Push goes to False, Mode to True.
        if (c.stored) Prefs::SetString(c.key, c.stored);
        open();
        ASSERT_TRUE(press(view, std::string("Popup/") + c.row + "/btn"));
        EXPECT_EQ(Prefs::GetString(c.key, "(none)"), c.after);
        EXPECT_EQ(look(c.row), c.look);
    }
}

// The order of the cases matters: the successful one comes last and leaves the identity that the
// sign-out part at the end needs.
TEST_F(TitleSettingPopupTest, SignInRowFollowsThePlatformIdentity) {
    using platform::GameServices;
    const struct {
        const char* name;
        GameServices::SignInAnswer answer;
        bool signedIn;
    } cases[] = {
        {"refused", GameServices::SignInAnswer::fail("cancelled"), false},
        {"signed in", GameServices::SignInAnswer::ok("gp-1", "Kim"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExternalLogin::tryLogout();
        open();
        ASSERT_TRUE(isShown(view, "Popup/GlobalPanel/Login/btn_login"));
        EXPECT_FALSE(isShown(view, "Popup/GlobalPanel/Login/btn_logout"));
        EXPECT_EQ(textOf(view, "Popup/GlobalPanel/Login/Conn"), "");

        GameServices::script().signIn = c.answer;
        // The answer is held back for three frames so that the waiting state can be observed: the
        // lock is held, and one frame later the login button is still there.
        GameServices::script().delayFrames = 3;
        platform::LogCapture log;
        ASSERT_TRUE(press(view, "Popup/GlobalPanel/Login/btn_login"));
        EXPECT_TRUE(Lock::onLock("plugin_login"));
        platform::FrameLoop::runFrames(1);
        EXPECT_TRUE(isShown(view, "Popup/GlobalPanel/Login/btn_login"));  // not answered yet
        // Waits at most ten frames, well above the scripted delay of three, so a lock that is not
        // released fails the test instead of hanging it.
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return !Lock::onLock("plugin_login"); }, 10));
        // One more frame after the lock opens, so the row is read once the popup has had a chance
        // to react to the answer.
        platform::FrameLoop::runFrames(1);

        EXPECT_EQ(isShown(view, "Popup/GlobalPanel/Login/btn_logout"), c.signedIn);
        EXPECT_EQ(isShown(view, "Popup/GlobalPanel/Login/btn_login"), !c.signedIn);
        EXPECT_EQ(textOf(view, "Popup/GlobalPanel/Login/Conn"), c.signedIn ? "SINGED_IN_DESCRIPTION" : "");
        EXPECT_TRUE(
            log.contains(std::string("Setting.network_data = ") + (c.signedIn ? "{\"id\":\"gp-1\"" : "")));
        // Applying the texts again keeps the note in step with the identity.
        popup->initLocale();
        EXPECT_EQ(textOf(view, "Popup/GlobalPanel/Login/Conn"), c.signedIn ? "SINGED_IN_DESCRIPTION" : "");
    }
    // Sign-out.
    ASSERT_TRUE(Setting::network_data.has_value());
    // Built again with an identity present, so the row has to come up with the logout button right
    // away.
    open();
    ASSERT_TRUE(press(view, "Popup/GlobalPanel/Login/btn_logout"));
    EXPECT_FALSE(Setting::network_data.has_value());
    EXPECT_TRUE(isShown(view, "Popup/GlobalPanel/Login/btn_login"));
    EXPECT_EQ(textOf(view, "Popup/GlobalPanel/Login/Conn"), "");
}

TEST_F(TitleSettingPopupTest, ChoosingAnAccountDuringTouchToStartGoesOnWithoutATouch) {
    // Two accounts are offered, so the test can pick one that differs from the remembered player.
    server.setReply("auth/SelectAccount", {{"account_list_response",
                                            {{"player_ids", "1001 1002"},
                                             {"player_list",
                                              {{{"id", 1001}, {"name", "Kim"}, {"level", 3}},
                                               {{"id", 1002}, {"name", "Lee"}, {"level", 7}}}}}}});
    // The remembered player is on this device: a touch would not ask, the account button does.
    Prefs::SetInt("last_player_id", 1001);
    // Stands for the title waiting for a touch. Choosing an account has to release this lock, as
    // no touch follows.
    Lock::start("title_touch");
    open();
    ASSERT_TRUE(press(view, "Popup/Account/btn"));
    EXPECT_TRUE(Lock::onLock("select_account"));
    ASSERT_TRUE(settle());
    EXPECT_FALSE(Lock::onLock("select_account"));
    ASSERT_TRUE(screenShown(UI::Type::setting_account));
    // Opening the account list is not yet a choice: the title keeps waiting and the settings popup
    // stays open behind the list.
    EXPECT_TRUE(Lock::onLock("title_touch"));
    EXPECT_TRUE(view->activeSelf());

    auto* accounts = dynamic_cast<SettingAccountPopup*>(UIManager::data(UI::Type::setting_account)->ui);
    // isTitle marks that the list was opened from the title. The cast gives null for a screen of
    // another class, which this line catches too.
    ASSERT_TRUE(accounts && accounts->isTitle);
    ASSERT_EQ(accounts->slots.size(), 2u);
    // The second slot is player 1002. The remembered one is 1001, so the stored id has to change
    // for the check below to pass.
    auto* second = accounts->slots[1]->getComponent<platform::ui::Button>();
    ASSERT_TRUE(second && second->click());

    EXPECT_FALSE(Lock::onLock("title_touch"));
    EXPECT_EQ(Prefs::GetInt("last_player_id", 0), 1002);
    EXPECT_FALSE(view->activeSelf());
    EXPECT_FALSE(screenShown(UI::Type::setting_account));
    EXPECT_TRUE(alerts.empty());
}

TEST_F(TitleSettingPopupTest, LanguageScreenReturnRebuildsTheLanguageRowAndTexts) {
    Prefs::SetString("device_lang", "English");
    Locale::initBaseLocale("English");
    open();
    // The name is kept from before the change, so the test can tell a row that was rebuilt from
    // one that was left alone.
    const std::string before = textOf(view, "Popup/GlobalPanel/Language/btn/Name");
    ASSERT_EQ(before, Locale::getCurLangName());
    ASSERT_TRUE(press(view, "Popup/GlobalPanel/Language/btn"));
    ASSERT_TRUE(screenShown(UI::Type::setting_language));
    ASSERT_TRUE(press(screenView(UI::Type::setting_language), "Popup/List/Korean"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(textOf(view, "Popup/GlobalPanel/Language/btn/Name"), before);  // until the screen closes
    ASSERT_TRUE(press(screenView(UI::Type::setting_language), "Popup/btn_close"));

    // Both checks are needed: this one shows that the name changed, the next that it changed to
    // the current language.
    EXPECT_NE(textOf(view, "Popup/GlobalPanel/Language/btn/Name"), before);
    EXPECT_EQ(textOf(view, "Popup/GlobalPanel/Language/btn/Name"), Locale::getCurLangName());
    EXPECT_EQ(textOf(view, "Popup/Account/btn/Text"), Locale::get("SELECT_ACCOUNT"));
    // The literal text proves that the Korean texts were loaded. Comparing with Locale::get alone
    // would also pass if it merely gave the key back.
    EXPECT_EQ(textOf(view, "Popup/Account/btn/Text"), "계정 선택");
}

TEST_F(TitleSettingPopupTest, ActionsOfScreensThatOutliveThePopupDoNothing) {
    Prefs::SetString("device_lang", "English");
    open();
    ASSERT_TRUE(press(view, "Popup/GlobalPanel/Language/btn"));
    // A language is chosen first, so closing the screen later has a real change to report to the
    // popup that opened it.
    ASSERT_TRUE(press(screenView(UI::Type::setting_language), "Popup/List/Japanese"));
    ASSERT_TRUE(settle());
    // The screens live on the manager's canvas and not in roots, so the language screen stays open
    // while the settings popup that opened it is destroyed.
    for (auto& root : roots) root->destroy();
    roots.clear();
    // Closing runs the return action that the popup handed to the screen. It has to notice that
    // the popup is gone and leave it alone, and the sound listener called next must do the same.
    ASSERT_TRUE(press(screenView(UI::Type::setting_language), "Popup/btn_close"));
    Updater::runCallback(Key::change_sound);
    // The screen itself still closes as usual, although nobody is left to take its result.
    EXPECT_FALSE(screenShown(UI::Type::setting_language));
}

}  // namespace
}  // namespace game
