// The hatchery, the hatch animation and the hatch result, pressed through the UI tree against the local
// server: prices, skip, purchases, the ad egg and its countdown, the China line, the result's lock and panel.
#include "dmons/DmonHatcheryPopup.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/config/Setting.h"
#include "core/foundation/Updater.h"
#include "core/platform/AdsPlugIn.h"
#include "core/platform/PluginControl.h"
#include "core/time/TickGenerator.h"
#include "core/time/TimeControl.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonHatchAniPopup.h"
#include "dmons/DmonHatchResultPopup.h"
#include "dmons/DmonIdle.h"
#include "market/StampUI.h"
#include "platform/Analytics.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "player/PlayerDataSet.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using Names = std::vector<std::string>;
using Type = UI::Type;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

// Seconds value that both the platform clock and the server time start from, so expiry times
// written relative to it give exact countdown texts.
constexpr int64_t kHatcheryNow = 1767225600;

// Each test starts on a pinned clock, with the player, stamp and dmon data of the local server's
// own login file and two ad eggs left. Time moves by hand through runSeconds, and screens are
// driven by pressing paths in their views, so the checks see what the popups show rather than
// their internals.
class DmonHatcheryTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // Pinned before the screens open, so nothing set up below sees the real time.
        platform::Clock::setFixed(static_cast<double>(kHatcheryNow));
        ASSERT_NO_FATAL_FAILURE(openScreens());
        TimeControl::setServerTime(kHatcheryNow);
        trackingObject = platform::GameObject::create("StartMain");
        PluginControl::init(trackingObject->addComponent<platform::Component>());
        // Answers still pending from the plugin start are drained here, before a test body runs.
        ASSERT_TRUE(platform::FrameLoop::runUntil([] { return platform::Analytics::pendingAnswers() == 0; }, 20));
        // The placeholders make both arguments visible in the shown text, so a test can read
        // "DMON_HATCHERY_MAKING_FREE_GACHA 2 2" and check the numbers.
        for (const char* key : {"DMON_HATCHERY_MAKING_FREE_GACHA", "DEMON_EGG_DAILY_BUY"})
            Locale::codeDict[key] = std::string(key) + " {0} {1}";
        for (const char* key : {"INCUBATING_DUPLICATED_DESCRIPTION", "DIALOG_BUY_DESCRIPTION"})
            Locale::codeDict[key] = std::string(key) + " {0}";
        // Tables and login come from the directory the local server answers from, so client and
        // server agree on prices and owned dmons.
        const std::string dir = server.server().dataDir();
        const auto tables = server::readFile(dir + "/model/tables/dmon.json");
        const auto login = server::readFile(dir + "/auth/Login.json");
        ASSERT_TRUE(tables && login);
        ASSERT_TRUE(DmonDataSet::initModel(json::parse(*tables)));
        // The copy is const, so the lookups below cannot create a missing key: the login file has
        // to carry player, player_stamp and dmon_data.
        const json game = json::parse(*login)["login_data"]["game_data"];
        PlayerDataSet::setPlayer(game["player"]);
        PlayerDataSet::setPlayerStamp(&game["player_stamp"]);
        DmonDataSet::setLoginDmonData(game["dmon_data"]);
        // No egg bought today, two ad eggs left and a refresh a full day (86400 s) ahead, so no
        // countdown runs unless a test changes these values.
        const json buy = {{"daily_buy_egg_Count", 0}, {"adv_remain", 2}, {"adv_refresh_at", kHatcheryNow + 86400}};
        DmonDataSet::setDmonPage(true, buy);
        // Registered after the player data is loaded, so loading does not count and cashRaises
        // covers only what the test itself causes.
        Updater::addCallbackNoParam(Updater::CallbackKey::resource_change_cash, this, "cash", [this] { ++cashRaises; });
        ASSERT_TRUE(settle());
    }
    // Undoes static state that would outlive the fixture. The cash callback captures this and must
    // go before the object does; the China flag and the back lock are put back even when a test
    // stopped halfway.
    void TearDown() override {
        Updater::removeCallbackNoParam(Updater::CallbackKey::resource_change_cash, this, "cash");
        Setting::isChina = false;
        UIManager::lockBackBtn = false;
    }

    // Looked up again on each call, so a check after a reload uses the current view.
    static platform::GameObject* hatchery() { return screenView(Type::dmon_hatchery); }
    static platform::GameObject* result() { return screenView(Type::dmon_hatch_result); }
    // A failed assertion here leaves only this helper; the calling test carries on with its next
    // line.
    void open() {
        UIManager::load(Type::dmon_hatchery);
        ASSERT_TRUE(screenShown(Type::dmon_hatchery));
    }
    // Buys a paid egg through its row and the confirmation's yes.
    void buy(const char* row) {
        // The row is the child's name under Popup/List, such as "Patch", not the egg id.
        ASSERT_TRUE(press(hatchery(), std::string("Popup/List/") + row + "/btn_buy"));
        ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
        ASSERT_TRUE(press(screenView(Type::yes_no_cost_popup), "PopUp/btn/btn_yes"));
        // Callers check the request and the next screen straight after this, so the purchase has
        // to be finished here.
        ASSERT_TRUE(settle());
    }
    // The result popup's opening plays to its end (the test canvas runs no animators by itself).
    static void finishOpening() {
        // Reports a missing popup and returns instead of dereferencing null.
        auto* popup = testing_support::screenAs<DmonHatchResultPopup>(Type::dmon_hatch_result);
        if (!popup || !popup->animator()) {
            ADD_FAILURE() << "no hatch result popup with its animator";
            return;
        }
        popup->animator()->update(0.5);
    }
    // Moves the clock and the frame loop together in steps of 1/60 s, the clock first so that each
    // frame already sees its new time. Adding 0.5 rounds the step count to the nearest whole: 2.4
    // s gives 144 steps, even if the product lands just below that.
    static void runSeconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5); ++i) {
            platform::Clock::advance(1.0 / 60);
            platform::FrameLoop::step(1.0 / 60);
        }
    }

    // Held by the fixture so that the object whose component was handed to PluginControl lives
    // through the whole test.
    std::shared_ptr<platform::GameObject> trackingObject;
    int cashRaises = 0;
};

TEST_F(DmonHatcheryTest, TheHatcheryShowsItsRowsPricesCounterAndSkipSwitch) {
    open();
    EXPECT_EQ(textOf(hatchery(), "Popup/Title/Text"), "DEMONWORLD_HATCHERY");
    EXPECT_EQ(textOf(hatchery(), "Popup/Cash/Text"), "3,000");
    struct Row {
        const char* row;
        const char* name;
        const char* description;
        const char* price;
    };
    // The number at the end of the title and description keys is not the row's position: the third
    // row, Cheat, uses 4.
    for (const Row r : {Row{"Normal", "DEMONHATCHERY_TITLE_1", "DEMONHATCHERY_DESCRIPTION_1", "300"},
                        Row{"Patch", "DEMONHATCHERY_TITLE_2", "DEMONHATCHERY_DESCRIPTION_2", "500"},
                        Row{"Cheat", "DEMONHATCHERY_TITLE_4", "DEMONHATCHERY_DESCRIPTION_4", "500"}}) {
        const std::string path = std::string("Popup/List/") + r.row;
        EXPECT_EQ(textOf(hatchery(), path + "/Name"), r.name);
        EXPECT_EQ(textOf(hatchery(), path + "/Description"), r.description);
        EXPECT_EQ(textOf(hatchery(), path + "/btn_buy/Price"), r.price) << "the egg row's cost";
        EXPECT_EQ(textOf(hatchery(), path + "/btn_buy/Text"), "BUY");
    }
    // The ad row shares its title with the Normal row and differs only in its description, which
    // has its own key ending in 0.
    EXPECT_EQ(textOf(hatchery(), "Popup/List/Ad/Name"), "DEMONHATCHERY_TITLE_1");
    EXPECT_EQ(textOf(hatchery(), "Popup/List/Ad/Description"), "DEMONHATCHERY_DESCRIPTION_0");
    // The first number is the eggs left and the second the full count: after one ad egg the text
    // reads "1 2".
    EXPECT_EQ(textOf(hatchery(), "Popup/List/Ad/btn_buy/Text"), "DMON_HATCHERY_MAKING_FREE_GACHA 2 2");
    EXPECT_FALSE(isShown(hatchery(), "Popup/List/Ad/Dim"));
    EXPECT_FALSE(isShown(hatchery(), "Popup/ChinaLimit"));
    EXPECT_TRUE(isShown(hatchery(), "Popup/Skip/btn_off"));
    EXPECT_FALSE(isShown(hatchery(), "Popup/Skip/btn_on"));
    int entered = 0;
    // Each comparison adds 0 or 1, so other events in the list do not disturb the count.
    for (const auto& e : platform::Analytics::events()) entered += e.name == "dmonworld_hatcher_enter";
    EXPECT_EQ(entered, 1);

    ASSERT_TRUE(press(hatchery(), "Popup/Skip/btn_off"));
    // The fallback is the opposite of the expected value, here and in the check after switching
    // back, so a key that was never written fails.
    EXPECT_EQ(platform::Prefs::GetInt(DmonHatcheryPopup::kSkipKey, 0), 1);
    EXPECT_TRUE(isShown(hatchery(), "Popup/Skip/btn_on"));
    EXPECT_FALSE(isShown(hatchery(), "Popup/Skip/btn_off"));
    ASSERT_TRUE(press(hatchery(), "Popup/Skip/btn_on"));
    EXPECT_EQ(platform::Prefs::GetInt(DmonHatcheryPopup::kSkipKey, 1), 0);
    EXPECT_TRUE(isShown(hatchery(), "Popup/Skip/btn_off"));

    ASSERT_TRUE(press(hatchery(), "dim"));
    EXPECT_FALSE(screenShown(Type::dmon_hatchery));
}

// Skipping: the result opens at once; a duplicate shows its fragments; taps wait for the opening.
TEST_F(DmonHatcheryTest, ASkippedPurchaseOpensTheResultWhoseTapsWaitForItsOpening) {
    // Written straight to the preferences, where the switch in the popup stores the same value.
    platform::Prefs::SetInt(DmonHatcheryPopup::kSkipKey, 1);
    open();
    buy("Patch");
    // Patch is egg id 2, and the flag travels as the capitalised text "False".
    EXPECT_EQ(server.lastFields("dmon/BuyDmonEgg"), (server::Fields{{"egg_id", "2"}, {"is_ad", "False"}}));
    EXPECT_FALSE(screenShown(Type::dmon_hatch_ani));
    ASSERT_TRUE(screenShown(Type::dmon_hatch_result));
    // 3,000 less the Patch price of 500; the hatchery behind the result is refreshed too.
    EXPECT_EQ(textOf(hatchery(), "Popup/Cash/Text"), "2,500");
    EXPECT_EQ(cashRaises, 1);
    EXPECT_EQ(textOf(result(), "Popup/Title/Text"), "INCUBATION_SUCCESS");
    EXPECT_EQ(textOf(result(), "Popup/Name"), "DMON_NAME_1") << "Sasquatch, owned: a duplicate";
    EXPECT_TRUE(isShown(result(), "Popup/DNA"));
    EXPECT_EQ(textOf(result(), "Popup/DNA/Description"), "INCUBATING_DUPLICATED_DESCRIPTION 30");
    EXPECT_FALSE(isShown(result(), "Popup/NewIcon"));
    EXPECT_TRUE(UIManager::lockBackBtn);
    UIManager::onPressBackButon();
    EXPECT_TRUE(screenShown(Type::dmon_hatch_result)) << "the back key is locked";

    // The press reaches the button, yet the popup stays until its opening has played; the same
    // press after finishOpening closes it and releases the back lock.
    ASSERT_TRUE(press(result(), "Popup/btn_ok"));
    EXPECT_TRUE(screenShown(Type::dmon_hatch_result)) << "before the opening has played";
    finishOpening();
    ASSERT_TRUE(press(result(), "Popup/btn_ok"));
    EXPECT_FALSE(screenShown(Type::dmon_hatch_result));
    EXPECT_FALSE(UIManager::lockBackBtn);
    EXPECT_FALSE(screenShown(Type::stamp)) << "no stamp for a paid egg";
}

// The ad egg: the animation first, the back key opens the result at once with the stamp flag, whose
// confirmation opens the stamp card.
TEST_F(DmonHatcheryTest, TheAdEggPlaysTheAnimationAndEndsOnTheStampCard) {
    open();
    ASSERT_TRUE(press(hatchery(), "Popup/List/Ad/btn_buy"));
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("dmon/BuyDmonEgg").empty()) << "an ad that did not reward sends nothing";

    // With ads reported as removed, the same button goes on to the purchase, and unlike a paid row
    // it asks for no confirmation.
    AdsPlugIn::isAdvRemoved = [] { return true; };
    ASSERT_TRUE(press(hatchery(), "Popup/List/Ad/btn_buy"));
    ASSERT_TRUE(settle());
    EXPECT_EQ(server.lastFields("dmon/BuyDmonEgg"), (server::Fields{{"egg_id", "1"}, {"is_ad", "True"}}));
    ASSERT_TRUE(screenShown(Type::dmon_hatch_ani));
    auto* ani = testing_support::screenAs<DmonHatchAniPopup>(Type::dmon_hatch_ani);
    EXPECT_EQ(ani->animator()->currentState, "NormalAni");
    EXPECT_EQ(textOf(hatchery(), "Popup/List/Ad/btn_buy/Text"), "DMON_HATCHERY_MAKING_FREE_GACHA 1 2");
    // Unlike the result, the animation does not lock the back key: pressing it cuts the animation
    // short and goes on to the result.
    UIManager::onPressBackButon();
    EXPECT_FALSE(screenShown(Type::dmon_hatch_ani));
    ASSERT_TRUE(screenShown(Type::dmon_hatch_result));
    EXPECT_TRUE(isShown(result(), "Popup/DNA")) << "the run's first egg: Sasquatch, owned";
    finishOpening();
    // The dimmed background confirms the result just as the OK button does.
    ASSERT_TRUE(press(result(), "dim"));
    ASSERT_TRUE(screenShown(Type::stamp));
    EXPECT_TRUE(testing_support::screenAs<StampUI>(Type::stamp)->isEarn);
}

TEST_F(DmonHatcheryTest, TheAnimationOpensTheResultAfterItsSecondClip) {
    open();
    buy("Publi");
    ASSERT_TRUE(screenShown(Type::dmon_hatch_ani));
    auto* ani = testing_support::screenAs<DmonHatchAniPopup>(Type::dmon_hatch_ani);
    ASSERT_TRUE(ani && ani->animator());
    EXPECT_EQ(ani->animator()->currentState, "PubliAni");
    // The two runs bracket the change of screens: the animation is still up after 2.4 s and gone
    // by 2.6 s.
    runSeconds(2.4);
    EXPECT_TRUE(screenShown(Type::dmon_hatch_ani));
    runSeconds(0.2);
    EXPECT_FALSE(screenShown(Type::dmon_hatch_ani));
    ASSERT_TRUE(screenShown(Type::dmon_hatch_result));
    EXPECT_TRUE(isShown(result(), "Popup/NewIcon")) << "Fatality was at phase 0";
    EXPECT_FALSE(isShown(result(), "Popup/DNA"));
    EXPECT_EQ(textOf(result(), "Popup/Name"), "DMON_NAME_2");
    struct Id {
        int id;
        const char* state;
    };
    // An unknown id has to give an empty string, not null, since EXPECT_STREQ tells the two apart.
    for (const Id c : {Id{1, "NormalAni"}, Id{4, "CheatAni"}, Id{9, ""}}) EXPECT_STREQ(DmonHatchAniPopup::stateOf(c.id), c.state);
}

// Without ad eggs the row counts down under its dim cover and refills locally, sending nothing.
TEST_F(DmonHatcheryTest, TheAdCountdownRefillsTheAdEggsWithoutARequest) {
    platform::RoutineHost tick;
    TickGenerator::init(tick);
    // Set before the popup opens, replacing the fixture's two eggs: none are left and the refresh
    // is 2 s away, hence "00:00:02".
    DmonDataSet::adv_remain = 0;
    DmonDataSet::adv_refresh_at = kHatcheryNow + 2;
    open();
    EXPECT_EQ(textOf(hatchery(), "Popup/List/Ad/btn_buy/Text"), "00:00:02");
    EXPECT_TRUE(isShown(hatchery(), "Popup/List/Ad/Dim"));
    // Ads count as removed here, so the lack of a rewarded ad is not what holds this press back.
    AdsPlugIn::isAdvRemoved = [] { return true; };
    ASSERT_TRUE(press(hatchery(), "Popup/List/Ad/btn_buy"));
    server.clearReceived();
    // Runs 186 frames, past the refresh at 2 s with about another second for the countdown to
    // notice it.
    runSeconds(3.1);
    EXPECT_EQ(DmonDataSet::adv_remain, 2);
    EXPECT_EQ(textOf(hatchery(), "Popup/List/Ad/btn_buy/Text"), "DMON_HATCHERY_MAKING_FREE_GACHA 2 2");
    EXPECT_FALSE(isShown(hatchery(), "Popup/List/Ad/Dim"));
    // Lets any late request arrive first; otherwise the empty list would prove little.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.received().empty());
}

TEST_F(DmonHatcheryTest, TheChinaEditionShowsTheDailyLineInThePopupAndTheConfirmation) {
    Setting::isChina = true;
    open();
    ASSERT_TRUE(isShown(hatchery(), "Popup/ChinaLimit"));
    // Nothing has been bought today, so the count left and the daily limit are both 10.
    EXPECT_EQ(textOf(hatchery(), "Popup/ChinaLimit/Text"), "DEMON_EGG_DAILY_BUY 10 10");
    ASSERT_TRUE(press(hatchery(), "Popup/List/Cheat/btn_buy"));
    auto* confirm = screenView(Type::yes_no_cost_popup);
    ASSERT_TRUE(screenShown(Type::yes_no_cost_popup));
    EXPECT_EQ(textOf(confirm, "PopUp/Text"), "DIALOG_BUY_DESCRIPTION DEMONHATCHERY_TITLE_4");
    // In the China edition the price sits in the count block, together with the daily line;
    // otherwise it is shown in the charge block, as checked at the end.
    EXPECT_TRUE(isShown(confirm, "PopUp/count"));
    EXPECT_EQ(textOf(confirm, "PopUp/count/content/text_amount"), "500") << "the egg row's cost";
    EXPECT_EQ(textOf(confirm, "PopUp/count/title/text"), "DEMON_EGG_DAILY_BUY 10 10");
    ASSERT_TRUE(press(confirm, "PopUp/btn/btn_no"));
    // Settling before the check means a request sent despite the "no" would be seen.
    ASSERT_TRUE(settle());
    EXPECT_TRUE(server.receivedFor("dmon/BuyDmonEgg").empty());

    Setting::isChina = false;
    // Loading the popup again makes it apply the changed flag.
    UIManager::load(Type::dmon_hatchery);
    EXPECT_FALSE(isShown(hatchery(), "Popup/ChinaLimit"));
    ASSERT_TRUE(press(hatchery(), "Popup/List/Cheat/btn_buy"));
    EXPECT_FALSE(isShown(screenView(Type::yes_no_cost_popup), "PopUp/count"));
    EXPECT_EQ(textOf(screenView(Type::yes_no_cost_popup), "PopUp/charge/content/text_amount"), "500");
}

// Opened by an egg reward without a dmon: the no-data picture, no name, no panel; no stamp card after.
TEST_F(DmonHatcheryTest, AResultWithoutANewlyGotDmonShowsTheNoDataPicture) {
    // Capturing has to start before the popup loads, because the message is logged while it opens.
    platform::LogCapture log;
    // Loaded directly, without a purchase, so there is no newly got dmon to show.
    UIManager::load(Type::dmon_hatch_result);
    ASSERT_TRUE(screenShown(Type::dmon_hatch_result));
    EXPECT_EQ(textOf(result(), "Popup/Name"), "");
    EXPECT_FALSE(isShown(result(), "Popup/DNA"));
    EXPECT_FALSE(isShown(result(), "Popup/NewIcon"));
    EXPECT_TRUE(log.contains("opened without a newly got dmon"));
    auto* idle = result()->find("Popup/DemonIdle").get();
    ASSERT_TRUE(idle);
    EXPECT_TRUE(idle->activeSelf());
    ASSERT_TRUE(idle->getComponent<DmonIdle>());
    EXPECT_EQ(idle->getComponent<DmonIdle>()->spriteName(), "DemonNodata-Idle_1");
    finishOpening();
    ASSERT_TRUE(press(result(), "Popup/btn_ok"));
    EXPECT_FALSE(screenShown(Type::stamp));
}

// The tutorial's routine lifts the highlight a frame later; its button closes the hatchery and goes on.
TEST_F(DmonHatcheryTest, TheTutorialHighlightClosesTheHatcheryAndMovesTheTutorialOn) {
    open();
    int messages = 0;
    // The callback holds a reference to a local counter, so it is removed again at the end of the
    // test.
    Updater::addCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "message", [&] { ++messages; });
    ASSERT_TRUE(UIManager::getUI(Type::tutorial)) << "the overlay the highlight moves to";
    auto* popup = testing_support::screenAs<DmonHatcheryPopup>(Type::dmon_hatchery);
    // The popup takes up only the steps it knows: "DIM4" is refused with false, while
    // "DIM_DEFAULT" starts the routine.
    EXPECT_FALSE(popup->startTutorialRoutine("DIM4", 1407));
    ASSERT_TRUE(popup->startTutorialRoutine("DIM_DEFAULT", 1407));
    auto tutorialObj = hatchery()->find("TutorialObj");
    ASSERT_TRUE(tutorialObj);
    // Starting the routine does not show the highlight yet; it appears only once frames have run.
    EXPECT_FALSE(tutorialObj->activeSelf());
    platform::FrameLoop::runFrames(2);
    EXPECT_TRUE(tutorialObj->activeSelf());
    // The overlay is not open here, so its button is pressed through the popup's handler.
    popup->onClickTutorial();
    EXPECT_FALSE(screenShown(Type::dmon_hatchery));
    // The pointer taken earlier still reaches the object after the popup has closed, which shows
    // that the highlight was put away as well.
    EXPECT_FALSE(tutorialObj->activeSelf());
    EXPECT_EQ(messages, 1);
    Updater::removeCallbackNoParam(Updater::CallbackKey::tutorial_message, this, "message");
}

}  // namespace
}  // namespace game
