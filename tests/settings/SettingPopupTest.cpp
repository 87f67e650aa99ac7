// The settings popup opened from the main screen and its handlers, the other settings screens, the
// account change and the catalogue tile's grade, through the UI tree against the local server.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "GameServer.h"
#include "core/config/Setting.h"
#include "core/config/SettingInfo.h"
#include "core/foundation/Scene.h"
#include "core/net/CommUi.h"
#include "core/platform/AnalyticsMessagingService.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/widgets/SettingCatalogueSlot.h"
#include "hub/MainUI.h"
#include "player/PlayerStamp.h"
#include "platform/Device.h"
#include "platform/Prefs.h"
#include "platform/Push.h"
#include "platform/WebLinks.h"
#include "platform/ui/Image.h"
#include "platform/ui/Layout.h"
#include "player/PlayerDataSet.h"
#include "player/Reward.h"
#include "player/StoryDataSet.h"
#include "settings/SettingChinaChangeAccountPopup.h"
#include "settings/SettingPopup.h"
#include "shell/locale/Locale.h"
#include "shell/start/GameView.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::press;
using Type = UI::Type;
using Names = std::vector<std::string>;

// Drives the settings popups through the UI tree and checks stored preferences, opened links,
// shown screens and the requests that reach a local server. The fixture loads a sample player and
// the story table before each test, and openSettings then goes through the main screen as a player
// would. Tests press buttons by their path in the layout and let requests settle before they read
// what the server received. The preferences, settings and screen manager are static state, so each
// test sets the values it depends on.
class SettingPopupTest : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        // A fixed step of a sixtieth of a second makes the frames run by the tests independent of
        // the real clock.
        platform::FrameLoop::setFixedStep(1.0 / 60);
        openScreens();
        Reward::initType();
        PlayerDataSet::setPlayer(json{{"id", 1001}, {"name", "Sample"}, {"level", 12}, {"rebirth_count", 0}});
        PlayerDataSet::playerStamp = std::make_shared<PlayerStamp>();
        const auto story = server::readFile(server.server().dataDir() + "/model/tables/story.json");
        // The result is dereferenced on the next line. A fatal failure in SetUp also makes
        // googletest skip the test body.
        ASSERT_TRUE(story);
        ASSERT_TRUE(StoryDataSet::initModel(json::parse(*story)));
        GameView::fixedCanvasWidth = 720;
        // Gives the push token request a plain successful body, so the push test depends only on
        // what the client sends.
        server.setReply("plugin/FCMUpdate", json::object());
        ASSERT_TRUE(settle());
    }

    static bool shown(Type t) { return testing_support::screenShown(t); }
    static platform::GameObject* view(Type t) { return testing_support::screenView(t); }
    // The main screen, then the settings popup through its settings icon.
    void openSettings() {
        // An ASSERT in this helper returns from the helper alone; the calling test goes on and
        // fails at its own next check.
        UIManager::load(Type::main);
        platform::FrameLoop::runFrames(1);
        ASSERT_TRUE(shown(Type::main));
        ASSERT_TRUE(press(view(Type::main), "PlayWorldmap/Menu_icon/Option/icon"));
        platform::FrameLoop::runFrames(1);
        ASSERT_TRUE(shown(Type::setting));
        ASSERT_NE(testing_support::screenAs<SettingPopup>(Type::setting), nullptr);
    }
    // A missing child gives false just like a hidden one. That is why the push test checks both
    // "on" and "off" after a press: one of them has to be true.
    static bool lookShown(const char* name) {
        auto obj = view(Type::setting)->find(std::string("Popup/btn_push/") + name);
        return obj && obj->activeSelf();
    }
};

TEST_F(SettingPopupTest, PushFlipsTheStoredTextRedrawsTheSwitchAndRenewsTheTokenEachTime) {
    AnalyticsMessagingService::isServiceInit = true;
    platform::Push::script().token = "tok-7";
    // The service flag and the token are set before the popup opens, so they are in place for the
    // first press.
    openSettings();
    struct Case {
        std::optional<std::string> stored;
        const char* written;
        const char* disabledSent;
    };
    // A missing value counts as on, so the first press writes "False". The padded lower-case "
    // false " is read as off, so its press writes "True". The value sent is the opposite of the
    // one written, as it says whether push is disabled.
    const std::vector<Case> cases = {
        {std::nullopt, "False", "True"},
        {"True", "False", "True"},
        {"False", "True", "False"},
        {" false ", "True", "False"},
    };
    // The server's record is not cleared between cases, so the expected number of requests grows
    // by one with each.
    size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(absent)"));
        if (c.stored)
            platform::Prefs::SetString("PUSH", *c.stored);
        else
            platform::Prefs::DeleteKey("PUSH");
        // Loading the popup again makes it draw the switch from the value just stored.
        UIManager::load(Type::setting);
        // Before the press the switch must show the opposite of what will be written: stored
        // "True" shows "on", and the press then writes "False".
        EXPECT_EQ(lookShown("on"), std::string(c.written) == "False");
        ASSERT_TRUE(press(view(Type::setting), "Popup/btn_push"));
        EXPECT_EQ(platform::Prefs::GetString("PUSH", ""), c.written);
        EXPECT_EQ(lookShown("on"), std::string(c.written) == "True");
        EXPECT_EQ(lookShown("off"), std::string(c.written) == "False");
        // The preference and the switch change at once, but the request has to finish before it
        // can be counted.
        ASSERT_TRUE(settle());
        ASSERT_EQ(server.receivedFor("plugin/FCMUpdate").size(), ++sent);
        const auto fields = server.lastFields("plugin/FCMUpdate");
        ASSERT_GE(fields.size(), 3u);
        // The field is compared by position, so adding a field before it in the request breaks
        // this line.
        EXPECT_EQ(fields[2], (std::pair<std::string, std::string>{"isPushDisable", c.disabledSent}));
    }
}

TEST_F(SettingPopupTest, CommunityAsksForTheBannerListOnEachPress) {
    openSettings();
    // The count must rise with each press, which shows that a list already fetched does not stop
    // the next request.
    for (size_t n = 1; n <= 3; ++n) {
        ASSERT_TRUE(press(view(Type::setting), "Popup/btn_community"));
        ASSERT_TRUE(settle());
        EXPECT_EQ(server.receivedFor("etc/BannerListPage").size(), n);
    }
}

TEST_F(SettingPopupTest, TheContactMailIsAMailtoLinkWithTheFourLoginValues) {
    Setting::version = "9.8.7";
    Locale::setCurLocaleLang(Language::English);
    platform::Device::info().model = "Pixel 9";
    platform::Device::info().operatingSystem = "Android 15";
    Locale::codeDict[SettingPopup::CONTACT_SUBJECT_KEY] = "Support request";
    const Params login = Setting::getParamForGameLogin();
    // Index 15 is the highest one read below, so the list needs at least 16 entries.
    ASSERT_GE(login.size(), 16u);
    EXPECT_EQ(login[3].str(), "9.8.7");
    EXPECT_EQ(login[11].str(), "English");
    // The login values are already percent-encoded here, which matters for the mail body below.
    EXPECT_EQ(login[13].str(), "Pixel%209");
    EXPECT_EQ(login[15].str(), "Android%2015");
    openSettings();

    ASSERT_TRUE(press(view(Type::setting), "Popup/btn_contact"));

    ASSERT_FALSE(platform::WebLinks::opened().empty());
    // The body is encoded as a whole, on top of values that are encoded already: "Pixel 9" is
    // "Pixel%209" in the login values and "Pixel%25209" in the link. Each line end becomes %0A.
    EXPECT_EQ(
        platform::WebLinks::opened().back(),
        "mailto:support@idle-client.invalid?subject=Support%20request&body="
        "Version%3A%209.8.7%0ALanguage%3A%20English%0AModel%3A%20Pixel%25209%0AOS%3A%20Android%252015%0A");
    EXPECT_EQ(SettingPopup::contactBody(),
              "Version: 9.8.7\nLanguage: English\nModel: Pixel%209\nOS: Android%2015\n");

    // The address is a setting; characters that would open a new header are encoded.
    SettingInfo::contactMailAddress = "help@example.org?cc=x@y.z";
    ASSERT_TRUE(press(view(Type::setting), "Popup/btn_contact"));
    // The first 40 characters reach just past the address into the link's own query. The "?" and
    // "=" of the address appear as %3F and %3D, while "@" stays as it is.
    EXPECT_EQ(platform::WebLinks::opened().back().substr(0, 40), "mailto:help@example.org%3Fcc%3Dx@y.z?sub");
}

TEST_F(SettingPopupTest, ChangingTheAccountClosesBothPopupsAndRunsTheTitleAgain) {
    int titles = 0;
    // The scene builder only counts its runs, so a second title run shows as titles == 2.
    platform::Scenes::registerScene("Title", [&titles](platform::GameObject&) { ++titles; });
    platform::Scenes::registerScene("Game", [](platform::GameObject&) {});
    Scene::init(&host);
    Scene::load(Scene::Type::title);
    ASSERT_TRUE(testing_support::runUntil([&] { return titles == 1; }, 2.0));
    Scene::load(Scene::Type::game);
    // Waits for the scene change to end as well as for the game scene to exist, so the account
    // change does not start in the middle of a transition.
    ASSERT_TRUE(testing_support::runUntil([] { return Scene::isExistGameScene() && !Scene::onAction; }, 2.0));

    openSettings();
    UIManager::load(Type::setting_change_account);
    ASSERT_TRUE(shown(Type::setting_change_account));
    auto* change = testing_support::screenAs<SettingChinaChangeAccountPopup>(Type::setting_change_account);
    ASSERT_NE(change, nullptr);

    // Calls the step after a finished account change directly, so no account request is needed.
    change->afterAlterAccount();

    // No frame runs between the call and these checks, so both popups must close within the call
    // itself; the title may take up to two seconds.
    EXPECT_FALSE(shown(Type::setting_change_account));
    EXPECT_FALSE(shown(Type::setting));
    ASSERT_TRUE(testing_support::runUntil([&] { return titles == 2; }, 2.0))
        << "the title runs a second time";
    EXPECT_FALSE(Scene::isExistGameScene());
}

TEST_F(SettingPopupTest, TheNineScreensOpenAndCloseOnTheirLayers) {
    struct Case {
        Type type;
        UILayer layer;
    };
    // Seven of the nine share popup2, so each must leave its layer empty before the next case.
    const std::vector<Case> cases = {
        {Type::setting, UILayer::popup},
        {Type::setting_stat, UILayer::popup2},
        {Type::setting_catalogue, UILayer::popup2},
        {Type::setting_replay, UILayer::popup2},
        {Type::setting_nickname, UILayer::popup2},
        {Type::setting_withdraw, UILayer::popup2},
        {Type::setting_server, UILayer::popup2},
        {Type::setting_change_account, UILayer::popup2},
        {Type::setting_stat_tooltip, UILayer::popup3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(uiTypeName(c.type));
        UIManager::load(c.type);
        ASSERT_TRUE(shown(c.type));
        ASSERT_NE(UIManager::openedOn(c.layer), nullptr);
        EXPECT_EQ(UIManager::openedOn(c.layer)->type, c.type);
        // The screen's object must hang under the object of its layer, not just be recorded as
        // open there.
        EXPECT_EQ(UIManager::data(c.type)->obj->parent(), UIManager::layerObject(c.layer));
        UIManager::unload(c.type, false);
        EXPECT_FALSE(shown(c.type));
        EXPECT_EQ(UIManager::openedOn(c.layer), nullptr);
    }
}

TEST_F(SettingPopupTest, UnloadGradeHidesTheGradeImageOnly) {
    const auto tables = server::readFile(server.server().dataDir() + "/model/tables/guardian.json");
    const auto login = server::readFile(server.server().dataDir() + "/auth/Login.json");
    // Both files are dereferenced below. The model tables go in first, then the player's guardian
    // data, and only then is a guardian looked up.
    ASSERT_TRUE(tables && login);
    ASSERT_TRUE(GuardianDataSet::initModel(json::parse(*tables)));
    GuardianDataSet::setGuardianData(json::parse(*login)["login_data"]["game_data"]["guardian_data"], false);
    auto guardian = GuardianDataSet::getGuardian("Sasquatch");
    ASSERT_TRUE(guardian);
    auto tile = platform::ui::Layout::instantiate("ui/Guardian/GuardianListSlot", canvas.get());
    ASSERT_TRUE(tile);
    auto* slot = tile->addComponent<SettingCatalogueSlot>();
    slot->build(SettingCatalogueSlot::makeParam(guardian, false, nullptr, false));
    ASSERT_TRUE(slot->gradeImage && slot->bgImage && slot->frameImage);
    // The grade has to be visible beforehand, or finding it hidden afterwards would prove nothing.
    ASSERT_TRUE(slot->gradeImage->gameObject()->activeSelf());
    const auto bgSprite = slot->bgImage->sprite;

    slot->unloadGrade();

    EXPECT_FALSE(slot->gradeImage->gameObject()->activeSelf());
    EXPECT_TRUE(slot->bgImage->gameObject()->activeSelf());
    EXPECT_TRUE(slot->frameImage->gameObject()->activeSelf());
    // The background must keep its sprite as well as stay active; an image can be active with its
    // picture gone.
    EXPECT_EQ(slot->bgImage->sprite, bgSprite);
    EXPECT_EQ(slot->guardianInfo, guardian);
}

}  // namespace
}  // namespace game
