// The whole client against hostile replies of the local server at the steps of the title: each ends
// in the popup or retry the step shows, and never in a crash or a title that waits forever.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "core/config/LaunchSettings.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Scene.h"
#include "platform/AssetCatalog.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "player/PlayerDataSet.h"
#include "shell/game/GameMain.h"
#include "shell/locale/Locale.h"
#include "shell/start/StartMain.h"
#include "shell/title/TitleMain.h"
#include "shell/title/TitleYesNoPopupUI.h"
#include "shell/ui/UIManager.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::press;
using testing_support::textOf;
using testing_support::TestServer;

// The reply size bound of these runs; the timeouts are a second each.
constexpr size_t kMaxReply = 1024 * 1024;
constexpr double kDay = 24 * 3600;

// An object whose member "a" holds arrays nested `levels` deep, under `key`.
std::string nestedUnder(const std::string& key, int levels) {
    return "{\"" + key + "\": {\"a\": " + std::string(levels, '[') + std::string(levels, ']') + "}}";
}

// What the player sees once the hostile reply has been handled.
enum class Seen {
    retry,      // the title's retry popup, with the code in brackets at the end of its message
    quitAlert,  // an alert that closes the game, and no retry
    goesOn,     // the title goes on to touch to start
};

struct Case {
    const char* name;
    const char* action;
    std::function<void(TestServer&)> arrange;
    Seen seen;
    std::string code;  // the retry's code, or the alert's text key
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::vector<Case> cases() {
    auto raw = [](const char* action, std::string body) {
        return [action, body](TestServer& s) { s.setRawBody(action, body); };
    };
    auto reply = [](const char* action, json body) { return [action, body](TestServer& s) { s.setReply(action, body); }; };
    auto status = [](const char* action, int code) {
        return [action, code](TestServer& s) { s.setStatus(action, code, R"({"message": "failed"})"); };
    };
    std::vector<Case> out = {
        // The login.
        {"login_nested", "auth/Login", raw("auth/Login", nestedUnder("login_data", 100000)), Seen::retry, "200"},
        {"login_empty", "auth/Login", raw("auth/Login", ""), Seen::retry, "1"},
        {"login_truncated", "auth/Login", raw("auth/Login", R"({"login_data": {"game_data": {"player": {"id": 10)"),
         Seen::retry, "200"},
        {"login_huge", "auth/Login", [](TestServer& s) { s.setSized("auth/Login", 4 * kMaxReply); }, Seen::retry, "5"},
        {"login_player_of_wrong_types", "auth/Login",
         reply("auth/Login", {{"login_data", {{"game_data", {{"player", {{"id", {{"n", 1}}}, {"name", json::array()}}}}}}}}),
         Seen::retry, "1"},
        {"login_player_text", "auth/Login", reply("auth/Login", {{"login_data", {{"game_data", {{"player", "Kim"}}}}}}),
         Seen::retry, "1"},
        {"login_data_an_array", "auth/Login", reply("auth/Login", {{"login_data", json::array()}}), Seen::retry, "1"},
        {"login_not_an_object", "auth/Login", reply("auth/Login", json::array({1, 2})), Seen::retry, "200"},
        {"login_never_answered", "auth/Login", [](TestServer& s) { s.setSilent("auth/Login"); }, Seen::retry, "5"},
        {"login_reset", "auth/Login", [](TestServer& s) { s.setDrop("auth/Login"); }, Seen::retry, "5"},
        {"login_400", "auth/Login", status("auth/Login", 400), Seen::retry, "400"},
        {"login_401", "auth/Login", status("auth/Login", 401), Seen::retry, "401"},
        {"login_403", "auth/Login", status("auth/Login", 403), Seen::retry, "403"},
        {"login_404", "auth/Login", status("auth/Login", 404), Seen::retry, "404"},
        {"login_409", "auth/Login", status("auth/Login", 409), Seen::quitAlert, "SERVER_duplicate_user"},
        {"login_500", "auth/Login", status("auth/Login", 500), Seen::retry, "500"},
        {"login_502", "auth/Login", status("auth/Login", 502), Seen::retry, "502"},
        {"login_503", "auth/Login", status("auth/Login", 503), Seen::quitAlert, "SERVER_server_in_maintenance"},
        // The table list.
        {"tables_nested", "model/List", raw("model/List", nestedUnder("model", 100000)), Seen::retry, "200"},
        {"tables_empty", "model/List", raw("model/List", ""), Seen::retry, "1"},
        {"tables_truncated", "model/List", raw("model/List", R"({"model": [{"key": "guardian", "checks)"), Seen::retry,
         "200"},
        {"tables_huge", "model/List", [](TestServer& s) { s.setSized("model/List", kMaxReply + 1); }, Seen::retry, "5"},
        {"tables_of_wrong_types", "model/List", reply("model/List", {{"model", {{"key", 5}}}}), Seen::retry, "1"},
        {"tables_listing_nothing", "model/List", reply("model/List", {{"model", json::array()}}), Seen::retry, "1"},
        {"tables_never_answered", "model/List", [](TestServer& s) { s.setSilent("model/List"); }, Seen::retry, "5"},
        {"tables_reset", "model/List", [](TestServer& s) { s.setDrop("model/List"); }, Seen::retry, "5"},
        {"tables_403", "model/List", status("model/List", 403), Seen::retry, "403"},
        {"tables_500", "model/List", status("model/List", 500), Seen::retry, "500"},
        {"tables_503", "model/List", status("model/List", 503), Seen::quitAlert, "SERVER_server_in_maintenance"},
        // A table set.
        {"table_never_answered", "model/Detail", [](TestServer& s) { s.setSilent("model/Detail"); }, Seen::retry, "5"},
        {"table_nested", "model/Detail", raw("model/Detail", nestedUnder("guardian_model_set", 100000)), Seen::retry,
         "200"},
        // The server time, before touch to start: a reply without a time leaves the device's clock.
        {"time_nested", "etc/CheckServerTime", raw("etc/CheckServerTime", nestedUnder("check_server_time_response", 100000)),
         Seen::retry, "200"},
        {"time_never_answered", "etc/CheckServerTime", [](TestServer& s) { s.setSilent("etc/CheckServerTime"); },
         Seen::retry, "5"},
        {"time_empty", "etc/CheckServerTime", raw("etc/CheckServerTime", ""), Seen::goesOn, ""},
        {"time_of_wrong_types", "etc/CheckServerTime",
         reply("etc/CheckServerTime", {{"check_server_time_response", {{"current_tick", "soon"}}}}), Seen::goesOn, ""},
    };
    return out;
}

class HostileRepliesTest : public testing::TestWithParam<Case> {
  protected:
    TestServer server;

    // Starts the client as the executable does, with short request bounds.
    void boot() {
        std::vector<std::string> errors;
        LaunchSettings settings =
            LaunchSettings::parse({"--game-url", server.baseUrl(), "--gateway-url", server.serviceUrl()}, errors);
        settings.apply({{"http_connect_timeout", 1}, {"http_low_speed_time", 1}, {"http_max_reply_bytes", kMaxReply}},
                       errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        StartMain::registerScenes();
        platform::Scenes::loadSingle("Start");
    }

    // Steps frames until pred holds; false after frameSeconds of frame time or 20 s of wall time.
    static bool runUntil(const std::function<bool()>& pred, double frameSeconds = 60) {
        return testing_support::runUntil(pred, frameSeconds, 20);
    }

    static platform::GameObject* title() { return TitleMain::instance() ? TitleMain::instance()->gameObject() : nullptr; }
    static bool atTouch() {
        auto* t = TitleMain::instance();
        return t && t->onCheckClick && Lock::onLock("title_touch");
    }
    static TitleYesNoPopupUI* yesNo() { return TitleMain::instance() ? TitleMain::instance()->yesnoPopup : nullptr; }
    static bool retryShown() {
        auto* popup = yesNo();
        return popup && popup->gameObject()->activeInHierarchy() && popup->curType == TitleMain::RETRY_POPUP_TYPE;
    }
    static bool alertShown() { return testing_support::screenShown(UI::Type::alert); }
    static std::string alertText() {
        return textOf(UIManager::data(UI::Type::alert)->obj.get(), "UI-Popup-Simple/PopUp/Text");
    }
    static bool inGame() { return GameMain::instance && Scene::isExistGameScene(); }
};

TEST_P(HostileRepliesTest, EndsInThePopupOfItsStepAndNeverWaitsForever) {
    const Case& c = GetParam();
    platform::Prefs::SetInt("view_agree", 10);
    platform::Prefs::SetInt("last_player_id", 1001);
    // A changed checksum, so that the table set is downloaded.
    if (std::string(c.action) == "model/Detail") server.setReply("model/List", {{"model", {{{"key", "guardian"}, {"checksum", 4711}}}}});
    c.arrange(server);
    const auto started = std::chrono::steady_clock::now();
    boot();
    const bool beforeTouch = std::string(c.action) == "etc/CheckServerTime";
    if (!beforeTouch) {
        ASSERT_TRUE(runUntil(atTouch));
        ASSERT_TRUE(press(title(), "TitleScene/Panel/TouchArea"));
    }

    switch (c.seen) {
        case Seen::retry: {
            // A reply that never comes is given up in wall time, whatever the frames' time.
            ASSERT_TRUE(runUntil(retryShown, kDay)) << "no retry offered";
            const std::string message = textOf(yesNo()->gameObject(), "Popup/Text");
            EXPECT_TRUE(message.ends_with("(" + c.code + ")")) << message;
            EXPECT_FALSE(inGame());
            EXPECT_FALSE(platform::Device::quitRequested());
            // The retry with the server mended goes on into the game.
            server.clearReply(c.action);
            ASSERT_TRUE(press(yesNo()->gameObject(), "Popup/btn_yes"));
            if (beforeTouch) {
                ASSERT_TRUE(runUntil(atTouch));
                ASSERT_TRUE(press(title(), "TitleScene/Panel/TouchArea"));
            }
            ASSERT_TRUE(runUntil(inGame)) << "the retry did not reach the game scene";
            ASSERT_TRUE(PlayerDataSet::player);
            EXPECT_EQ(PlayerDataSet::player->name, "Sample");
            EXPECT_GE(server.receivedFor(c.action).size(), 2u);
            break;
        }
        case Seen::quitAlert: {
            ASSERT_TRUE(runUntil(alertShown));
            EXPECT_EQ(alertText(), Locale::get(c.code));
            runUntil([] { return false; }, 5);
            EXPECT_FALSE(retryShown());
            EXPECT_FALSE(inGame());
            ASSERT_TRUE(press(UIManager::data(UI::Type::alert)->obj.get(), "UI-Popup-Simple/PopUp/btn/btn_yes"));
            EXPECT_TRUE(platform::Device::quitRequested());
            break;
        }
        case Seen::goesOn: {
            ASSERT_TRUE(runUntil(atTouch));
            EXPECT_FALSE(retryShown());
            ASSERT_TRUE(press(title(), "TitleScene/Panel/TouchArea"));
            ASSERT_TRUE(runUntil(inGame));
            break;
        }
    }
    // Bounded by the request bounds of the run, well inside the wall-clock limit of each wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));
}

INSTANTIATE_TEST_SUITE_P(Replies, HostileRepliesTest, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game
