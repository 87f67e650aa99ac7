// The fixture of the guild settings popup and its rows: the local server's guild world at a fixed time,
// the English texts, the guild tables and the sample player, the button sounds counted and the keys the
// rows raise recorded.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "GameServer.h"
#include "GuildActions.h"
#include "core/foundation/Updater.h"
#include "core/net/CommUi.h"
#include "core/time/TimeControl.h"
#include "guild/GuildDataSet.h"
#include "guild/GuildLogic.h"
#include "guild/GuildSettingPopup.h"
#include "platform/Audio.h"
#include "platform/Clock.h"
#include "platform/ui/Find.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/ResourceManager.h"
#include "shell/assets/SoundControl.h"
#include "shell/locale/Locale.h"
#include "shell/ui/UIManager.h"
#include "support/ScreenTest.h"
#include "support/Screens.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game::guild_setting_test {

using nlohmann::json;
using Type = UI::Type;
using V = std::vector<std::string>;
using Key = Updater::CallbackKey;
using testing_support::isShown;
using testing_support::press;
using testing_support::screenShown;
using testing_support::screenView;
using testing_support::textOf;

constexpr int64_t kNow = 1'800'000'000;  // the server's and the client's clock
// These prefixes end in a slash, so a test appends the path inside a panel, while kTabs holds
// whole paths. All of them must match the object names in the popup's layout.
constexpr const char* kSet = "PopUp/Content_Setting/";
constexpr const char* kMembers = "PopUp/Content_Member/";
constexpr const char* kRequests = "PopUp/Content_Request/";
constexpr const char* kTabs[3] = {"PopUp/TabMenu/Menu/Menu_Setting", "PopUp/TabMenu/Menu/Menu_Member",
                                  "PopUp/TabMenu/Menu/Menu_Request"};
// SetUp registers a recorder for each of these keys and TearDown removes them from the same list,
// so a key added here is handled in both.
const Key kRecordedKeys[] = {Key::guild_setting_member_refresh, Key::guild_info_update, Key::guild_req_refresh,
                             Key::guild_break};

// Parsing is told not to throw: a missing or malformed file gives a discarded value instead of an
// exception, and the failure surfaces where the caller uses the result.
inline json settingServerFile(const std::string& path) {
    std::ifstream in(std::string(GAME_SERVER_DATA_DIR) + "/" + path);
    std::stringstream text;
    text << in.rdbuf();
    return json::parse(text.str(), nullptr, false);
}

// Each test gets the same world: the clocks pinned to kNow, the tables and player read from the
// server's own data files. A test normally calls info() and then open(), drives the popup with
// tab(), tap() and answer(), and reads back what was shown, played, raised or sent. The helpers
// use fatal assertions, which return only from the helper, so tests wrap the calls in
// ASSERT_NO_FATAL_FAILURE to stop as well.
class GuildSettingFixture : public testing_support::ScreenTest {
  protected:
    void SetUp() override {
        server::setFixedNowSeconds(kNow);
        ASSERT_NO_FATAL_FAILURE(openScreens());
        platform::Clock::setFixed(static_cast<double>(kNow));
        TimeControl::setServerTime(kNow);
        // Refusals land in their own list here, apart from the toasts that
        // testing_support::toastTexts() returns, so a test can tell a refusal from a message of
        // success.
        CommUi::toast = [this](const std::string& text) { refusals.push_back(text); };
        std::ifstream in(std::string(GAME_ASSETS_DIR) + "/locale/English.txt");
        std::stringstream texts;
        texts << in.rdbuf();
        Locale::localeDataProc(texts.str());
        ASSERT_TRUE(GuildDataSet::initModel(platform::json::Value(settingServerFile("model/tables/guild.json"))));
        PlayerDataSet::setPlayer(
            platform::json::Value(settingServerFile("auth/Login.json")["login_data"]["game_data"]["player"]));
        SoundControl::init(nullptr);
        for (const char* clip : {"btn_normal", "btn_menu"})
            ResourceManager::addTitleSound(clip,
                                           std::make_shared<platform::AudioClip>(platform::AudioClip{clip, 0.1}));
        // The key is captured by value because the loop variable is gone by the time the callback
        // runs. The owner and the name "record" identify the entry for its removal.
        for (Key key : kRecordedKeys)
            Updater::addCallbackNoParam(key, this, "record", [this, key] { raised.push_back(callbackKeyName(key)); });
    }
    void TearDown() override {
        // The callbacks hold a pointer to this fixture, so they must go before it is destroyed.
        for (Key key : kRecordedKeys) Updater::removeCallbackNoParam(key, this, "record");
        server::setFixedNowSeconds(0);
    }

    // The guild information, as the main panel holds it before the popup opens.
    void info() {
        GuildLogic::reqGuildInfo(nullptr);
        ASSERT_TRUE(settle());
        // The popup's tests read and edit the current guild directly, so a test stops here if the
        // reply stored none.
        ASSERT_TRUE(GuildDataSet::getCurGuild());
    }
    void open() {
        UIManager::load(Type::guild_setting);
        ASSERT_TRUE(settle());
        ASSERT_TRUE(screenShown(Type::guild_setting));
    }
    void close() {
        UIManager::unload(Type::guild_setting, false);
        ASSERT_TRUE(settle());
    }
    // Tabs count from 1, as curMainTab does, while kTabs counts from 0: tab(3) clicks kTabs[2],
    // the requests.
    void tab(int n) {
        ASSERT_TRUE(testing_support::clickToggle(view(), kTabs[n - 1]));
        ASSERT_TRUE(settle());
    }
    void tap(const std::string& path) {
        ASSERT_TRUE(press(view(), path)) << path;
        ASSERT_TRUE(settle());
    }
    // The question must already be open, so a tap that raises it comes first.
    void answer(bool yes) {
        ASSERT_TRUE(screenShown(Type::yes_no_popup));
        ASSERT_TRUE(press(screenView(Type::yes_no_popup), yes ? "PopUp/btn/btn_yes" : "PopUp/btn/btn_no"));
        ASSERT_TRUE(settle());
    }
    static std::string question() { return textOf(screenView(Type::yes_no_popup), "PopUp/Text"); }
    static platform::GameObject* view() { return screenView(Type::guild_setting); }
    static GuildSettingPopup* popup() { return testing_support::screenAs<GuildSettingPopup>(Type::guild_setting); }

    // The shown rows of a list, in position order.
    static std::vector<platform::GameObject*> rows(const char* panel) {
        std::vector<platform::GameObject*> out;
        // A list that is not found gives no rows, the same result as an empty one. The pointers
        // belong to the view, so they are fetched again for each check.
        auto content = platform::ui::findElement(view(), std::string(panel) + "List/Viewport/Content");
        if (!content) return out;
        for (const auto& row : content->children())
            if (row->activeSelf()) out.push_back(row.get());
        return out;
    }
    static V rowTexts(const char* panel, const char* text) {
        V out;
        for (auto* r : rows(panel)) out.push_back(textOf(r, text));
        return out;
    }
    // The row of a member's or applicant's name; null when no shown row has it.
    static platform::GameObject* rowOf(const char* panel, const std::string& name) {
        for (auto* r : rows(panel))
            if (textOf(r, "Text_name") == name) return r;
        return nullptr;
    }
    // The buttons shown on a member row, by name.
    static std::string buttonsOf(platform::GameObject* row) {
        std::string out;
        for (const char* b : {"btn_Break", "btn_GradeUp", "btn_GradeDown", "btn_Exile", "btn_Delegate"})
            if (isShown(row, b)) out += std::string(out.empty() ? "" : " ") + (b + 4);
        // Skipping four characters drops "btn_": a row showing btn_GradeUp and btn_Exile gives
        // "GradeUp Exile", in the order of the list above whatever the layout's order. A row with
        // no button gives "-".
        return out.empty() ? "-" : out;
    }
    static size_t sounds(const char* clip) {
        size_t n = 0;
        // The recorder's whole list is counted, so a test that cares about one step compares the
        // counts before and after it.
        for (const auto& e : platform::AudioRecorder::plays("EffectSound")) n += e.clip == clip ? 1 : 0;
        return n;
    }
    size_t sent(const char* action) const { return server.receivedFor(action).size(); }
    V fields(const std::string& action) const {
        // Only the latest request of the action is read, and its fields keep their order, so a
        // comparison checks the order as well as the values.
        V out;
        for (const auto& [k, v] : server.lastFields(action)) out.push_back(k + "=" + v);
        return out;
    }

    V refusals;
    // This list only grows during a test; clear it before a step whose keys are to be checked
    // alone.
    V raised;
};

}  // namespace game::guild_setting_test
