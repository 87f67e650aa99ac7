// The whole client on the fixed-step frame loop against the local game server: from start-up through
// the title into the game scene, a second start from the saved tables, and the two gateway stops.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/UnitStatInfo.h"
#include "core/config/LaunchSettings.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Scene.h"
#include "platform/Analytics.h"
#include "platform/AssetCatalog.h"
#include "platform/DataDir.h"
#include "platform/Device.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "dmons/DmonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "guild/GuildDataSet.h"
#include "headquarters/CommandCenterDataSet.h"
#include "inventions/InventionDataSet.h"
#include "player/PlayerDataSet.h"
#include "settings/SettingAccountPopup.h"
#include "shell/data/ModelControl.h"
#include "shell/game/GameMain.h"
#include "shell/start/StartMain.h"
#include "shell/title/PersonalDataPopupUI.h"
#include "shell/title/TitleMain.h"
#include "shell/title/TitleYesNoPopupUI.h"
#include "shell/ui/UIManager.h"
#include "stats/StatManager.h"
#include "support/Screens.h"
#include "support/Settle.h"
#include "support/TestServer.h"
#include "support/UiDriver.h"
#include "GamePaths.h"

namespace game {
namespace {

using nlohmann::json;
using platform::FrameLoop;
using testing_support::isShown;
using testing_support::press;
using testing_support::textOf;

// The steps of the road with the actions each sends. The user check goes out beside the server time
// without waiting, so the two may reach the server in either order.
const std::vector<std::vector<std::string>> kRoad = {
    {"vexa/gate/info"}, {"vexa/user/check", "etc/CheckServerTime"}, {"auth/SelectAccount"}, {"model/List"},
    {"model/Detail"},   {"auth/Login"},                             {"plugin/FCMUpdate"}};

// The table sets of the local server's list.
constexpr size_t kTableSets = 27;

// The maintenance alert as the player reads it: the gateway's English text, which wins over the base
// text, with its line break.
constexpr const char* kMaintenanceText = "The server is under maintenance.\nPlease come back later.";

// The step of an action; -1 when it is not on the road.
int stepOf(const std::string& action) {
    for (size_t i = 0; i < kRoad.size(); ++i)
        if (std::find(kRoad[i].begin(), kRoad[i].end(), action) != kRoad[i].end()) return static_cast<int>(i);
    return -1;
}

class MainRoadTest : public testing::Test {
  protected:
    testing_support::TestServer server;

    // Starts the client as the executable does, with the local server's addresses on the command line.
    void boot() {
        std::vector<std::string> errors;
        LaunchSettings::parse({"--game-url", server.baseUrl(), "--gateway-url", server.serviceUrl()}, errors);
        ASSERT_TRUE(errors.empty()) << errors.front();
        platform::AssetCatalog::setRoot(GAME_ASSETS_DIR);
        StartMain::registerScenes();
        platform::Scenes::loadSingle("Start");
    }

    // A new process over the same data folder: every service starts over, the stored data stays.
    void restart() {
        testing_support::restartProcess();
        server.clearReceived();
        boot();
    }

    // Steps frames until pred holds; false after frameSeconds of frame time or 30 s of wall time.
    static bool runUntil(const std::function<bool()>& pred, double frameSeconds = 60) {
        return testing_support::runUntil(pred, frameSeconds, 30);
    }

    static platform::GameObject* title() { return TitleMain::instance() ? TitleMain::instance()->gameObject() : nullptr; }
    static bool shownObj(platform::GameObject* go) { return go && go->activeInHierarchy(); }
    static bool agreementShown() {
        auto* t = TitleMain::instance();
        return t && t->agreementUI && shownObj(t->agreementUI->gameObject());
    }
    static bool atTouch() {
        auto* t = TitleMain::instance();
        return t && t->onCheckClick && Lock::onLock("title_touch");
    }
    static bool screenOpen(UI::Type type) { return testing_support::screenShown(type); }
    static bool inGame() { return GameMain::instance && Scene::isExistGameScene(); }

    // The road's actions in the order of their first request.
    std::vector<std::string> firstRequests() const {
        std::vector<std::string> out;
        for (auto& r : server.received())
            if (stepOf(r.action) >= 0 && std::find(out.begin(), out.end(), r.action) == out.end())
                out.push_back(r.action);
        return out;
    }

    // Accepts the agreement, touches to start, picks the first account: the first start of an install.
    void playFirstStart() {
        ASSERT_TRUE(runUntil(agreementShown)) << "no agreement popup";
        platform::GameObject* popup = TitleMain::instance()->agreementUI->gameObject();
        ASSERT_TRUE(press(popup, "btn_ok"));  // not ticked: only a toast
        EXPECT_TRUE(agreementShown());
        ASSERT_TRUE(press(popup, "btn_agree"));
        ASSERT_TRUE(press(popup, "btn_ok"));
        ASSERT_TRUE(runUntil(atTouch)) << "title did not reach touch to start";
        ASSERT_TRUE(press(title(), "TitleScene/Panel/TouchArea"));
        // No player was chosen on this device yet: the account popup asks.
        ASSERT_TRUE(runUntil([] { return screenOpen(UI::Type::setting_account); }));
        auto* accounts = dynamic_cast<SettingAccountPopup*>(UIManager::getUI(UI::Type::setting_account));
        ASSERT_TRUE(accounts && !accounts->slots.empty());
        auto* first = accounts->slots.front()->getComponent<platform::ui::Button>();
        ASSERT_TRUE(first && first->click());
        ASSERT_TRUE(runUntil(inGame)) << "the game scene was not loaded";
    }

    // The gateway information of the data file with one field of the provider or server changed.
    json gateInfo(int state, const std::string& limit) const {
        return {{"response",
                 {{"is_master", false},
                  {"value", json::array()},
                  {"server", {{{"idx", 1}, {"code", "local"}, {"state", state}, {"game_url", server.baseUrl()}}}},
                  {"provider",
                   {{"provider", "googleplay"},
                    {"update_url", server.serviceUrl() + "store"},
                    {"limit_version", limit},
                    {"recom_version", "3.1.30"}}},
                  {"message",
                   {{"stop_title", ""}, {"stop_message", ""}, {"stop_link", ""}, {"notice_title", ""},
                    {"notice_message", ""}}},
                  {"locale", {{{"locale", "korean"}, {"checksum", 0}}, {{"locale", "english"}, {"checksum", 0}}}}}}};
    }
};

TEST_F(MainRoadTest, FirstStartGoesFromStartUpToTheGameScene) {
    boot();
    playFirstStart();

    // Every action of the road, each step's after the step before.
    const std::vector<std::string> first = firstRequests();
    size_t actions = 0;
    for (auto& step : kRoad) actions += step.size();
    EXPECT_EQ(first.size(), actions) << testing::PrintToString(first);
    std::vector<int> steps;
    for (auto& a : first) steps.push_back(stepOf(a));
    EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end())) << testing::PrintToString(first);
    const server::Fields login = server.lastFields("auth/Login");
    const std::vector<std::string> names = {"uid",    "version", "platform", "provider", "user_data",
                                            "extra1", "extra2",  "extra3",   "extra4",   "extra5",
                                            "aid",    "build_type", "player_id"};
    ASSERT_EQ(login.size(), names.size());
    for (size_t i = 0; i < names.size(); ++i) EXPECT_EQ(login[i].first, names[i]) << i;
    EXPECT_EQ(login[12].second, "1001");

    ASSERT_TRUE(PlayerDataSet::player);
    EXPECT_EQ(PlayerDataSet::player->name, "Sample");
    EXPECT_EQ(platform::Prefs::GetInt("last_player_id", 0), 1001);
    EXPECT_EQ(platform::Prefs::GetInt("view_agree", 0), 10);
    EXPECT_FALSE(UIManager::isFirstLogin);
    EXPECT_EQ(server.receivedFor("model/Detail").size(), kTableSets);

    // The main screen asks for the guild information at its set-up.
    ASSERT_TRUE(runUntil([] { return GuildDataSet::getCurGuild() != nullptr; })) << "no guild information";
    EXPECT_EQ(server.receivedFor("guild/GuildInfo").size(), 1u);
    EXPECT_EQ(GuildDataSet::getCurGuild()->name, "Night Owls");
    EXPECT_EQ(GuildDataSet::getMemberList().size(), 12u);
}

// The story result after the login, as the battles and the economy read it.
struct StoryStats {
    std::vector<std::pair<std::string, double>> attack;  // per deck guardian: result attack
    double flask = 0, miner = 0, offline = 0;
};

StoryStats storyStats() {
    using Mode = StatManager::BattleMode;
    StoryStats out;
    if (auto list = StatManager::getGuardianStatDict(StatManager::storyParty(), Mode::story))
        for (auto& unit : *list) out.attack.emplace_back(unit->unit_type, static_cast<double>(unit->getResultAttack(0)));
    out.flask = static_cast<double>(StatManager::getEndStat(Stat::flask_increase, Mode::story));
    out.miner = static_cast<double>(StatManager::getEndStat(Stat::inc_miner_collecting_value, Mode::story));
    out.offline = static_cast<double>(StatManager::getEndStat(Stat::absent_time_spd_inc, Mode::story));
    return out;
}

TEST_F(MainRoadTest, TheSampleLoginEndsWithTheStatsOfAFreshComputation) {
    boot();
    playFirstStart();
    ASSERT_TRUE(StatManager::all_processed);
    const StoryStats live = storyStats();
    ASSERT_EQ(live.attack.size(), 3u);
    // The helm's possession effect (10 + 1 reinforcement), guild level 2 (5) and the clothes collection (3);
    // the dmon's third option opens only at phase 6.
    EXPECT_NEAR(live.flask, 0.19, 1e-9);
    EXPECT_NEAR(live.offline, 2, 1e-9);  // 1 + 1 x (2 - 1)
    EXPECT_GT(live.miner, 1.2);

    // Everything built again from the records the login left.
    const auto player = PlayerDataSet::player;
    StatManager::reset();
    StatManager::updateGuild(2);
    StatManager::updateGuild(GuildDataSet::getGuildWelfareList());
    StatManager::updateHero(*player);
    StatManager::updateEquipment(nullptr);
    for (auto& [type, g] : GuardianDataSet::guardian_dict) StatManager::updateGuardian(g);
    for (auto& [type, r] : CommandCenterDataSet::player_research_dict) StatManager::updatePlayerResearch(r);
    for (auto& [type, d] : DmonDataSet::dmon_dict) StatManager::updateDmon(d, nullptr);
    for (auto& [id, inv] : InventionDataSet::invention_dict) StatManager::updateInvention(inv);
    StatManager::updateGuardianClothes(nullptr);
    StatManager::procAll();
    const StoryStats fresh = storyStats();
    ASSERT_EQ(fresh.attack.size(), live.attack.size());
    for (size_t i = 0; i < live.attack.size(); ++i) {
        EXPECT_EQ(fresh.attack[i].first, live.attack[i].first);
        EXPECT_NEAR(fresh.attack[i].second, live.attack[i].second, 1e-9 * live.attack[i].second);
    }
    EXPECT_NEAR(fresh.flask, live.flask, 1e-12);
    EXPECT_NEAR(fresh.miner, live.miner, 1e-12);
}

// The title hands the logged-in player to the retention count: its first listed minute goes out once.
TEST_F(MainRoadTest, PlayedMinutesOfTheLoggedInPlayerReportTheFirstListedMinuteOnce) {
    boot();
    playFirstStart();
    ASSERT_TRUE(PlayerDataSet::player);
    ASSERT_EQ(PlayerDataSet::player->id, 1001);
    auto sent = [](const std::string& name) {
        const auto events = platform::Analytics::events();
        return std::count_if(events.begin(), events.end(), [&name](const auto& e) { return e.name == name; });
    };
    EXPECT_EQ(sent("retention_min_1"), 0);
    // Past the second minute, short of the third.
    runUntil([] { return false; }, 125);
    EXPECT_EQ(sent("retention_min_1"), 1);
    EXPECT_EQ(sent("retention_min_3"), 0);
    EXPECT_EQ(platform::Prefs::GetInt("1001_retention", 0), 2);
}

TEST_F(MainRoadTest, LaterStartsFetchOnlyTablesWhoseChecksumChanged) {
    boot();
    playFirstStart();
    ASSERT_EQ(server.receivedFor("model/Detail").size(), kTableSets);

    // Same tables: the saved copy is used, nothing is downloaded, and no agreement or account popup.
    restart();
    ASSERT_TRUE(runUntil(atTouch));
    EXPECT_FALSE(agreementShown());
    ASSERT_TRUE(press(title(), "TitleScene/Panel/TouchArea"));
    ASSERT_TRUE(runUntil(inGame));
    EXPECT_FALSE(screenOpen(UI::Type::setting_account));
    EXPECT_TRUE(server.receivedFor("model/Detail").empty());
    EXPECT_EQ(ModelControl::totalGetModel, 0);
    EXPECT_EQ(ModelControl::appliedSets, static_cast<int>(kTableSets));  // from the saved copy
    EXPECT_EQ(PlayerDataSet::player->name, "Sample");

    // A changed checksum on the list: that set alone is fetched again.
    restart();
    json list = {{"model", {{{"key", "guardian"}, {"checksum", 12345}}}}};
    server.setReply("model/List", list);
    ASSERT_TRUE(runUntil(atTouch));
    ASSERT_TRUE(press(title(), "TitleScene/Panel/TouchArea"));
    ASSERT_TRUE(runUntil(inGame));
    const auto details = server.receivedFor("model/Detail");
    ASSERT_EQ(details.size(), 1u);
    EXPECT_EQ(ModelControl::totalGetModel, 1);
}

TEST_F(MainRoadTest, GatewayStopsShowTheirPopupAndGoNoFurther) {
    struct Case {
        const char* what;
        int state;
        std::string limit;
    };
    for (const Case& c : {Case{"maintenance", 0, "3.1.0"}, Case{"version below the minimum", 1, "3.10.0"}}) {
        SCOPED_TRACE(c.what);
        platform::Prefs::SetInt("view_agree", 10);
        server.setReply("vexa/gate/info", gateInfo(c.state, c.limit));
        boot();
        ASSERT_TRUE(runUntil([] { return Lock::onLock("server_check"); }));
        // Well past every timed wait of the title: the road does not go on.
        runUntil([] { return false; }, 20);
        EXPECT_TRUE(Lock::onLock("server_check"));
        EXPECT_TRUE(server.receivedFor("etc/CheckServerTime").empty());
        EXPECT_TRUE(server.receivedFor("auth/Login").empty());
        EXPECT_FALSE(Scene::isExistGameScene());
        if (c.state == 0) {
            ASSERT_TRUE(screenOpen(UI::Type::alert));
            EXPECT_EQ(textOf(UIManager::data(UI::Type::alert)->obj.get(), "UI-Popup-Simple/PopUp/Text"),
                      kMaintenanceText);
        } else {
            auto* yesno = TitleMain::instance()->yesnoPopup;
            ASSERT_TRUE(yesno);
            EXPECT_TRUE(shownObj(yesno->gameObject()));
            EXPECT_EQ(yesno->curType, 3);
        }
        testing_support::restartProcess();
        server.clearReply("vexa/gate/info");
        server.clearReceived();
    }
}

TEST_F(MainRoadTest, GameServerInMaintenanceStopsAtTheLoginWithTheQuitAlert) {
    platform::Prefs::SetInt("view_agree", 10);
    platform::Prefs::SetInt("last_player_id", 1001);
    server.setStatus("auth/Login", 503);
    boot();
    ASSERT_TRUE(runUntil(atTouch));
    ASSERT_TRUE(press(title(), "TitleScene/Panel/TouchArea"));
    ASSERT_TRUE(runUntil([] { return screenOpen(UI::Type::alert); }));
    platform::GameObject* alert = UIManager::data(UI::Type::alert)->obj.get();
    EXPECT_EQ(textOf(alert, "UI-Popup-Simple/PopUp/Text"), kMaintenanceText);
    // No retry is offered; the title waits at the login until the player quits from the alert.
    runUntil([] { return false; }, 10);
    EXPECT_FALSE(Scene::isExistGameScene());
    EXPECT_FALSE(shownObj(TitleMain::instance()->yesnoPopup->gameObject()));
    EXPECT_EQ(server.receivedFor("auth/Login").size(), 1u);
    ASSERT_TRUE(press(alert, "UI-Popup-Simple/PopUp/btn/btn_yes"));
    EXPECT_TRUE(platform::Device::quitRequested());
}

}  // namespace
}  // namespace game
