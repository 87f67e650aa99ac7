// The service gateway client over real HTTP against the local game server: the requests' fields, the
// information reply, maintenance and version checks, free settings, the server-text download with its
// cache, the language-change reload, and the urgent-notice ticker.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "core/config/Setting.h"
#include "core/foundation/Lock.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/net/LocalSave.h"
#include "core/net/UrgentMessage.h"
#include "core/net/VexaManager.h"
#include "platform/AssetCatalog.h"
#include "platform/Engine.h"
#include "platform/LogSink.h"
#include "platform/Prefs.h"
#include "shell/locale/Locale.h"
#include "support/Settle.h"
#include "support/TestServer.h"

namespace game {
namespace {

using nlohmann::json;
using testing_support::TestServer;

std::vector<std::string> names(const server::Fields& fields) {
    std::vector<std::string> out;
    for (const auto& [name, value] : fields) out.push_back(name);
    return out;
}

std::string field(const server::Fields& fields, const std::string& name) {
    for (const auto& [n, v] : fields)
        if (n == name) return v;
    return "<absent>";
}

json serverEntry(int idx, int state, const std::string& url) {
    return {{"idx", idx}, {"code", "s" + std::to_string(idx)}, {"state", state}, {"game_url", url}};
}

class VexaManagerTest : public testing::Test {
  protected:
    void SetUp() override {
        Comm::init(&host);
        Comm::setSite(Comm::Type::service, gate.serviceUrl());
        Setting::version = "3.1.30";
        Setting::provider = "googleplay";
        Setting::network_type = "google";
        Setting::network_data = R"({"id":"g-123"})";
        Setting::gameUrl = "http://127.0.0.1:1/configured/";
        platform::Prefs::SetString("device_lang", "Korean");
        CommUi::alert = [this](const std::string& text, bool quit) {
            alerts.push_back((quit ? "quit " : "") + text);
        };
    }

    void TearDown() override {
        if (!assetRoot.empty()) std::filesystem::remove_all(assetRoot);
    }

    // Steps the frame loop until every send routine has ended.
    bool settle() { return testing_support::settle(host); }

    // The title's information step: hold "start_flow", send, wait.
    void fetchInfo() {
        Lock::start("start_flow");
        VexaManager::getAllServiceData();
        ASSERT_TRUE(settle());
        EXPECT_FALSE(Lock::onLock("start_flow"));
    }
    void fetchInfo(const json& response) {
        gate.setReply("vexa/gate/info", {{"response", response}});
        fetchInfo();
    }

    // The title's language step: hold "locale_flow", check, wait.
    void localeStep() {
        Lock::start("locale_flow");
        VexaManager::checkLocaleServer();
        ASSERT_TRUE(settle());
        EXPECT_FALSE(Lock::onLock("locale_flow"));
    }

    // Base text files in a folder of their own, as the asset catalog's root.
    void baseTexts(const std::map<std::string, std::string>& files) {
        assetRoot = std::filesystem::temp_directory_path() / ("vexa-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(assetRoot / "locale");
        for (const auto& [lang, text] : files) std::ofstream(assetRoot / "locale" / (lang + ".txt")) << text;
        platform::AssetCatalog::setRoot(assetRoot.string());
    }

    TestServer gate;
    platform::RoutineHost host;
    platform::LogCapture logs;
    std::vector<std::string> alerts;
    std::filesystem::path assetRoot;
};

// ---- the requests

TEST_F(VexaManagerTest, EveryGatewayRequestSendsItsFieldsInOrderWithTheEditionKey) {
    struct Case {
        bool live;
        SettingInfo::BuildType edition;
        const char* key;
    };
    const Case cases[] = {
        {true, SettingInfo::BuildType::korean, "Tz4pLqW8hNc"},
        {true, SettingInfo::BuildType::global, "Vd7rHyMn2JeXu5BtcPoL0a"},
        {true, SettingInfo::BuildType::china1, "Vd7rHyMn2JeXu5BtcPoL0a"},
        {false, SettingInfo::BuildType::korean, "qmx7_harbor_tst"},
        {false, SettingInfo::BuildType::china2, "qmx7_marine_harbor_tst"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.live ? " live" : " dev"));
        gate.clearReceived();
        Setting::isLive = c.live;
        Setting::build_type = c.edition;

        VexaManager::getAllServiceData();
        Lock::start("locale_flow");
        VexaManager::getLocale();
        VexaManager::userCheck();
        ASSERT_TRUE(settle());

        EXPECT_EQ(gate.lastFields("vexa/gate/info"), (server::Fields{{"locale", "Korean"},
                                                                     {"client_key", c.key},
                                                                     {"provider", "googleplay"},
                                                                     {"version", "3.1.30"}}));
        EXPECT_EQ(gate.lastFields("vexa/gate/locale/get"),
                  (server::Fields{{"locale", "Korean"}, {"client_key", c.key}}));
        auto check = gate.lastFields("vexa/user/check");
        EXPECT_EQ(names(check),
                  (std::vector<std::string>{"client_key", "device_uid", "provider", "version", "locale",
                                            "network_type", "network_uid", "extra1", "extra2", "extra3",
                                            "extra4", "extra5", "build_type"}));
        EXPECT_EQ(field(check, "client_key"), c.key);
        EXPECT_EQ(field(check, "network_uid"), "g-123");
    }
    EXPECT_TRUE(alerts.empty());
}

TEST_F(VexaManagerTest, TheServiceUrlFollowsTheLiveFlag) {
    SettingInfo::vexaServiceLiveUrl = "http://127.0.0.1:9/live/";
    SettingInfo::vexaServiceDevUrl = "http://127.0.0.1:9/dev/";
    Setting::isLive = true;
    EXPECT_EQ(VexaManager::getvexaServiceUrl(), "http://127.0.0.1:9/live/");
    EXPECT_EQ(VexaManager::vexaServiceLiveUrl, "http://127.0.0.1:9/live/");
    Setting::isLive = false;
    EXPECT_EQ(VexaManager::getvexaServiceUrl(), "http://127.0.0.1:9/dev/");
}

TEST_F(VexaManagerTest, AFailedUserCheckGetsTheCentralHandlingAndASuccessIsDropped) {
    VexaManager::userCheck();
    ASSERT_TRUE(settle());
    EXPECT_TRUE(alerts.empty());

    gate.setStatus("vexa/user/check", 503, R"({"message":"maintenance"})");
    VexaManager::userCheck();
    ASSERT_TRUE(settle());
    EXPECT_EQ(alerts, (std::vector<std::string>{"quit SERVER_server_in_maintenance"}));
}

TEST_F(VexaManagerTest, WithoutAServiceSiteTheStepsStillEndTheirLocks) {
    Comm::init(&host);  // no sites
    Lock::start("start_flow");
    VexaManager::getAllServiceData();
    EXPECT_FALSE(Lock::onLock("start_flow"));
    EXPECT_TRUE(logs.contains("Get All Server Data Failed!!"));

    VexaManager::vexaLocale = std::make_shared<VexaLocale>();
    Lock::start("locale_flow");
    VexaManager::checkLocaleServer();
    EXPECT_FALSE(Lock::onLock("locale_flow"));
    EXPECT_TRUE(logs.contains("Get Locale Failed!!"));
}

// ---- the local game server's gateway, from its data files

TEST_F(VexaManagerTest, TheLocalGatewayPointsAtItselfAndServesTheTextsItsChecksumsDescribe) {
    fetchInfo();
    ASSERT_NE(VexaManager::getGameServer(), nullptr);
    EXPECT_EQ(VexaManager::getGameServerUrl(), gate.baseUrl());
    EXPECT_GE(VexaManager::getGameServer()->state, 1);
    EXPECT_EQ(VexaManager::getValue(VexaManager::vexaCOUPONWEBKEY), gate.serviceUrl() + "coupon");
    EXPECT_TRUE(VexaManager::isCheckLimitVersion());
    EXPECT_TRUE(VexaManager::isCheckRecommendVersion());
    ASSERT_NE(VexaManager::vexaLocale, nullptr);
    int64_t korean = VexaManager::vexaLocale->serverChecksum.at("korean");
    int64_t english = VexaManager::vexaLocale->serverChecksum.at("english");
    EXPECT_GT(korean, 0);
    EXPECT_GT(english, 0);
    EXPECT_NE(korean, english);

    Locale::localeDataProc(std::string("TITLE_BASE||base text\nTITLE_TOUCH_TO_START||old"));
    localeStep();
    EXPECT_EQ(Locale::get("SERVER_server_in_maintenance"),
              "서버 점검 중입니다.\n잠시 후 다시 접속해 주세요.");
    EXPECT_EQ(Locale::get("TITLE_TOUCH_TO_START"), "화면을 터치하세요");
    EXPECT_EQ(Locale::get("TITLE_BASE"), "base text");  // parsed over the base texts
    EXPECT_EQ(LocalSave::getLocaleChecksum("Korean"), korean);
    ASSERT_TRUE(LocalSave::getClientLocale().has_value());
    EXPECT_NE(LocalSave::getClientLocale()->find("SERVER_rejoin_delay||"), std::string::npos);
    EXPECT_TRUE(logs.contains("success get locale"));

    // English texts for an English player.
    platform::Prefs::SetString("device_lang", "English");
    localeStep();
    EXPECT_EQ(Locale::get("TITLE_TOUCH_TO_START"), "Touch the screen");
    EXPECT_EQ(LocalSave::getLocaleChecksum("English"), english);
    EXPECT_EQ(LocalSave::getLocaleChecksum("Korean"), korean);
}

// ---- the information reply

TEST_F(VexaManagerTest, TheReplyFillsTheRecordsAndTheSmallestIdxIsTheDefaultServer) {
    fetchInfo({{"is_master", true},
               {"value",
                {{{"key", "coupon_web_view"}, {"value", "http://127.0.0.1:9/coupon"}},
                 {{"key", "event_on"}, {"value", 1}}}},
               {"server",
                {serverEntry(3, 1, "http://127.0.0.1:9/three/"), serverEntry(1, 1, "http://127.0.0.1:9/one/"),
                 serverEntry(2, 0, "http://127.0.0.1:9/two/")}},
               {"provider",
                {{"provider", "googleplay"},
                 {"update_url", "http://127.0.0.1:9/store"},
                 {"limit_version", "3.1.0"},
                 {"recom_version", "3.1.30"}}},
               {"message",
                {{"stop_title", "Maintenance"},
                 {"stop_message", "Back soon"},
                 {"stop_link", "l"},
                 {"notice_title", "Notice"},
                 {"notice_message", "Hello"}}}});

    EXPECT_TRUE(VexaManager::isMaster);
    EXPECT_EQ(VexaManager::vexaServerDict.size(), 3u);
    EXPECT_EQ(VexaManager::defaultServerIdx, 1);
    ASSERT_NE(VexaManager::getGameServer(), nullptr);
    EXPECT_EQ(VexaManager::getGameServer()->code, "s1");
    EXPECT_EQ(VexaManager::getGameServerUrl(), "http://127.0.0.1:9/one/");
    EXPECT_EQ(VexaManager::vexaServerDict.at(2)->state, 0);
    EXPECT_EQ(VexaManager::getUpdateUrl(), "http://127.0.0.1:9/store");
    ASSERT_NE(VexaManager::vexaMessage, nullptr);
    EXPECT_EQ(VexaManager::vexaMessage->stop_message, "Back soon");
    EXPECT_EQ(VexaManager::vexaMessage->notice_message, "Hello");
    EXPECT_EQ(VexaManager::getValue("coupon_web_view"), "http://127.0.0.1:9/coupon");
    EXPECT_EQ(VexaManager::getValue("event_on"), "1");
    EXPECT_EQ(VexaManager::getValue("missing"), std::nullopt);
    EXPECT_EQ(VexaManager::vexaLocale, nullptr);

    // A reply without servers, settings or provider: the lists are emptied, the records kept.
    fetchInfo(json::object());
    EXPECT_TRUE(VexaManager::isMaster);
    EXPECT_TRUE(VexaManager::vexaServerDict.empty());
    EXPECT_EQ(VexaManager::getGameServer(), nullptr);
    EXPECT_EQ(VexaManager::getGameServerUrl(), "http://127.0.0.1:1/configured/");
    EXPECT_EQ(VexaManager::getValue("coupon_web_view"), std::nullopt);
    EXPECT_EQ(VexaManager::getUpdateUrl(), "http://127.0.0.1:9/store");
    ASSERT_NE(VexaManager::vexaMessage, nullptr);

    // The default idx is never raised.
    fetchInfo({{"server", {serverEntry(5, 1, "http://127.0.0.1:9/five/")}}});
    EXPECT_EQ(VexaManager::defaultServerIdx, 1);
}

TEST_F(VexaManagerTest, MaintenanceStateAndMasterFlag) {
    struct Case {
        const char* name;
        json response;
        bool inMaintenance;
        bool master;
    };
    const Case cases[] = {
        {"open server", {{"server", {serverEntry(1, 1, "u")}}}, false, false},
        {"state 0", {{"server", {serverEntry(1, 0, "u")}}}, true, false},
        {"negative state", {{"server", {serverEntry(1, -1, "u")}}}, true, false},
        {"master as 1", {{"is_master", 1}, {"server", {serverEntry(1, 0, "u")}}}, true, true},
        {"master as true", {{"is_master", true}, {"server", {serverEntry(1, 0, "u")}}}, true, true},
        {"master false", {{"is_master", false}, {"server", {serverEntry(1, 0, "u")}}}, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VexaManager::reset();
        fetchInfo(c.response);
        ASSERT_NE(VexaManager::getGameServer(), nullptr);
        EXPECT_EQ(VexaManager::getGameServer()->state < 1, c.inMaintenance);
        EXPECT_EQ(VexaManager::isMaster, c.master);
    }
    // Absent "is_master" keeps the flag.
    fetchInfo({{"server", {serverEntry(1, 1, "u")}}});
    EXPECT_FALSE(VexaManager::isMaster);
    fetchInfo({{"is_master", true}});
    fetchInfo(json::object());
    EXPECT_TRUE(VexaManager::isMaster);
}

TEST_F(VexaManagerTest, RepeatedEntriesKeepTheFirst) {
    fetchInfo({{"value", {{{"key", "a"}, {"value", "first"}}, {{"key", "a"}, {"value", "second"}}}},
               {"server",
                {serverEntry(1, 1, "http://127.0.0.1:9/first/"),
                 serverEntry(1, 0, "http://127.0.0.1:9/second/")}}});
    EXPECT_EQ(VexaManager::getValue("a"), "first");
    EXPECT_EQ(VexaManager::getGameServerUrl(), "http://127.0.0.1:9/first/");
}

TEST_F(VexaManagerTest, AServerWithoutAGameUrlGivesTheConfiguredOne) {
    fetchInfo({{"server", {{{"idx", 1}, {"state", 1}}}}});
    ASSERT_NE(VexaManager::getGameServer(), nullptr);
    EXPECT_EQ(VexaManager::getGameServerUrl(), "http://127.0.0.1:1/configured/");
    fetchInfo({{"server", {serverEntry(1, 1, "")}}});
    EXPECT_EQ(VexaManager::getGameServerUrl(), "http://127.0.0.1:1/configured/");
}

TEST_F(VexaManagerTest, AFailedOrUnusableReplyKeepsEverythingAndEndsTheLock) {
    const json good = {{"value", {{{"key", "a"}, {"value", "1"}}}},
                       {"server", {serverEntry(2, 1, "http://127.0.0.1:9/two/")}},
                       {"provider", {{"update_url", "http://127.0.0.1:9/store"}}},
                       {"locale", {{{"locale", "korean"}, {"checksum", 7}}}}};
    fetchInfo(good);

    struct Case {
        const char* name;
        std::function<void()> reply;
    };
    auto body = [this](json b) { return [this, b] { gate.setReply("vexa/gate/info", b); }; };
    auto response = [body](json r) { return body({{"response", r}}); };
    const Case cases[] = {
        {"status 500", [this] { gate.setStatus("vexa/gate/info", 500, R"({"message":"x"})"); }},
        {"dropped connection", [this] { gate.setDrop("vexa/gate/info"); }},
        {"not JSON", [this] { gate.setRawBody("vexa/gate/info", "<html>"); }},
        {"no response", body({{"result", 1}})},
        {"response not an object", body({{"response", "oops"}})},
        {"server not an array", response({{"server", serverEntry(1, 1, "u")}})},
        {"server element not an object", response({{"server", {serverEntry(1, 1, "u"), 4}}})},
        {"server idx not a number", response({{"server", {{{"idx", "one"}}}}})},
        {"value element without key", response({{"value", {{{"value", "1"}}}}})},
        {"provider not an object", response({{"provider", "googleplay"}})},
        {"checksum not a number", response({{"server", {serverEntry(1, 1, "u")}},
                                            {"locale", {{{"locale", "korean"}, {"checksum", "abc"}}}}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        c.reply();
        fetchInfo();
        EXPECT_TRUE(logs.contains("Get All Server Data Failed!!"));
        EXPECT_EQ(VexaManager::getValue("a"), "1");
        EXPECT_EQ(VexaManager::getGameServerUrl(), "http://127.0.0.1:9/two/");
        EXPECT_EQ(VexaManager::getUpdateUrl(), "http://127.0.0.1:9/store");
        ASSERT_NE(VexaManager::vexaLocale, nullptr);
        EXPECT_EQ(VexaManager::vexaLocale->serverChecksum.at("korean"), 7);
        gate.clearReply("vexa/gate/info");
    }
    EXPECT_TRUE(alerts.empty());  // the failure handler alone
}

TEST_F(VexaManagerTest, AFailedFirstReplyLeavesNothingAndTheLanguageStepKeepsTheStartUpTexts) {
    gate.setStatus("vexa/gate/info", 500, R"({"message":"x"})");
    fetchInfo();
    EXPECT_TRUE(VexaManager::vexaServerDict.empty());
    EXPECT_EQ(VexaManager::vexaProvider, nullptr);
    EXPECT_EQ(VexaManager::vexaMessage, nullptr);
    EXPECT_EQ(VexaManager::vexaLocale, nullptr);
    EXPECT_EQ(VexaManager::getGameServerUrl(), "http://127.0.0.1:1/configured/");
    EXPECT_TRUE(VexaManager::isCheckLimitVersion());
    EXPECT_TRUE(VexaManager::isCheckRecommendVersion());
    EXPECT_EQ(VexaManager::getUpdateUrl(), std::nullopt);

    Locale::localeDataProc(std::string("HELLO||start-up"));
    localeStep();
    EXPECT_TRUE(logs.contains("Check Locale Checksum Failed!!"));
    EXPECT_TRUE(gate.receivedFor("vexa/gate/locale/get").empty());
    EXPECT_EQ(Locale::get("HELLO"), "start-up");
}

TEST_F(VexaManagerTest, LocaleChecksumsCoverTheFontLanguagesAndSkipUnknownNames) {
    LocalSave::setLocaleChecksum("Korean", 11);
    LocalSave::setLocaleChecksum("ChineseSimplified", 12);
    fetchInfo({{"locale",
                {{{"locale", "korean"}, {"checksum", 101}},
                 {{"locale", "chinesesimplified"}, {"checksum", "9007199254740993"}},
                 {{"locale", "klingon"}, {"checksum", 5}},
                 {{"locale", "dutch"}, {"checksum", 6}}}}});
    ASSERT_NE(VexaManager::vexaLocale, nullptr);
    const auto& loc = *VexaManager::vexaLocale;
    EXPECT_EQ(loc.serverChecksum.size(), Locale::localeFont().size());
    EXPECT_EQ(loc.clientChecksum.size(), Locale::localeFont().size());
    EXPECT_EQ(loc.serverChecksum.at("korean"), 101);
    EXPECT_EQ(loc.serverChecksum.at("chinesesimplified"), 9007199254740993LL);
    EXPECT_EQ(loc.serverChecksum.at("english"), 0);
    EXPECT_EQ(loc.serverChecksum.count("klingon") + loc.serverChecksum.count("dutch"), 0u);
    EXPECT_EQ(loc.clientChecksum.at("korean"), 11);
    EXPECT_EQ(loc.clientChecksum.at("chinesesimplified"), 12);
    EXPECT_EQ(loc.clientChecksum.at("vietnamese"), 0);
    EXPECT_TRUE(logs.contains("language : korean"));
}

// ---- versions

TEST(VexaVersionTest, VersionsCompareNumberByNumberOverThreeParts) {
    struct Case {
        const char* client;
        const char* server;
        bool notLower;
    };
    const Case cases[] = {
        {"3.1.30", "3.1.9", true},   {"3.1.30", "3.2.0", false},   {"3.1.30", "3.1.30", true},
        {"3.1.30", "3.10.0", false}, {"3.1.30", "3.1.30.9", true}, {"3.1.30.1", "3.1.30.9", true},
        {"3.1.30", "3.1.31", false}, {"4.0.0", "3.99.99", true},   {"10.0.0", "9.0.0", true},
        {"3.01.30", "3.1.30", true}, {"3.1", "3.1.0", true},       {"3.1", "3.1.1", false},
        {"3", "2.9.9", true},        {"3.1.30", "3.1.x", true},    {"3.1.x", "3.1.1", false},
        {"", "0.0.0", true},         {"", "0.0.1", false},         {"3.1.30", "99999999999999999999", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.client) + " vs " + c.server);
        EXPECT_EQ(VexaManager::checkVersion(c.client, c.server), c.notLower);
    }
}

TEST_F(VexaManagerTest, LimitAndRecommendedVersionChecks) {
    struct Case {
        const char* name;
        std::optional<json> provider;
        bool limitOk;
        bool recommendOk;
    };
    const Case cases[] = {
        {"no provider", std::nullopt, true, true},
        {"no versions", json{{"update_url", "u"}}, true, true},
        {"empty versions", json{{"limit_version", ""}, {"recom_version", ""}}, true, true},
        {"limit above", json{{"limit_version", "3.2.0"}, {"recom_version", "3.2.0"}}, false, false},
        {"recommended above", json{{"limit_version", "3.1.0"}, {"recom_version", "3.1.31"}}, true, false},
        {"both reached", json{{"limit_version", "3.1.30"}, {"recom_version", "3.1.30"}}, true, true},
        {"limit 3.10.0", json{{"limit_version", "3.10.0"}}, false, true},
        {"limit with a fourth part", json{{"limit_version", "3.1.30.9"}}, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VexaManager::reset();
        fetchInfo(c.provider ? json{{"provider", *c.provider}} : json::object());
        EXPECT_EQ(VexaManager::isCheckLimitVersion(), c.limitOk);
        EXPECT_EQ(VexaManager::isCheckRecommendVersion(), c.recommendOk);
    }
}

// ---- server texts

TEST_F(VexaManagerTest, TheDownloadStoresTextsThenChecksumAndAFailedOneLeavesTheCacheAlone) {
    fetchInfo({{"locale", {{{"locale", "korean"}, {"checksum", 42}}}}});
    gate.setRawBody("vexa/gate/locale/get", "GREETING||hello\r\nBYE||bye\r\n");
    Lock::start("title");
    localeStep();
    EXPECT_EQ(LocalSave::getClientLocale(), "GREETING||hello\r\nBYE||bye\r\n");
    EXPECT_EQ(LocalSave::getLocaleChecksum("Korean"), 42);
    EXPECT_EQ(Locale::get("GREETING"), "hello");
    EXPECT_FALSE(Lock::onLock("title"));

    // A newer checksum whose download fails, or brings nothing, changes neither texts nor checksum.
    fetchInfo({{"locale", {{{"locale", "korean"}, {"checksum", 43}}}}});
    struct Case {
        const char* name;
        std::function<void()> reply;
    };
    const Case cases[] = {
        {"status 500", [this] { gate.setStatus("vexa/gate/locale/get", 500, R"({"message":"x"})"); }},
        {"dropped connection", [this] { gate.setDrop("vexa/gate/locale/get"); }},
        {"empty body", [this] { gate.setRawBody("vexa/gate/locale/get", ""); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        logs.clear();
        c.reply();
        localeStep();
        EXPECT_TRUE(logs.contains("Get Locale Failed!!"));
        EXPECT_EQ(LocalSave::getClientLocale(), "GREETING||hello\r\nBYE||bye\r\n");
        EXPECT_EQ(LocalSave::getLocaleChecksum("Korean"), 42);
        EXPECT_EQ(Locale::get("GREETING"), "hello");
    }
    EXPECT_TRUE(alerts.empty());
}

TEST_F(VexaManagerTest, APlayerLanguageOutsideTheChecksumTableDownloadsWithoutSavingAChecksum) {
    platform::Prefs::SetString("device_lang", "Dutch");
    fetchInfo({{"locale", {{{"locale", "korean"}, {"checksum", 42}}}}});
    gate.setRawBody("vexa/gate/locale/get", "A||b");
    localeStep();
    EXPECT_EQ(field(gate.lastFields("vexa/gate/locale/get"), "locale"), "Dutch");
    EXPECT_EQ(LocalSave::getClientLocale(), "A||b");
    EXPECT_FALSE(platform::Prefs::HasKey("locale_checksumDutch"));
}

TEST_F(VexaManagerTest, ALanguageChangeReloadsFromTheGatewayOrFallsBackToTheBaseTexts) {
    baseTexts({{"English", "BASE_ONLY||base english\nSHARED||base shared"}});
    struct Case {
        const char* name;
        bool useLogin;
        std::string loginUrl;
        std::function<void()> reply;
        bool downloads;
        const char* shared;  // the text of SHARED afterwards
    };
    const Case cases[] = {
        {"gateway texts", true, "http://127.0.0.1:9/login/",
         [this] { gate.setRawBody("vexa/gate/locale/get", "SHARED||gateway shared"); }, true,
         "gateway shared"},
        {"failed download", true, "http://127.0.0.1:9/login/",
         [this] { gate.setStatus("vexa/gate/locale/get", 500, R"({"message":"x"})"); }, true, "base shared"},
        {"empty download", true, "http://127.0.0.1:9/login/",
         [this] { gate.setRawBody("vexa/gate/locale/get", ""); }, true, "base shared"},
        {"no login url", true, "", [] {}, false, "base shared"},
        {"no login site", false, "http://127.0.0.1:9/login/", [] {}, false, "base shared"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        gate.clearReceived();
        gate.clearReply("vexa/gate/locale/get");
        Setting::useLogin = c.useLogin;
        Setting::loginUrl = c.loginUrl;
        platform::Prefs::SetString("device_lang", "Korean");
        Locale::localeDataProc(std::string("KOREAN_ONLY||korean"));
        c.reply();

        platform::Prefs::SetString("device_lang", "English");
        Lock::start("title");
        Locale::reloadLocale();
        EXPECT_EQ(Locale::get("KOREAN_ONLY"), "KOREAN_ONLY");  // the table was emptied
        ASSERT_TRUE(settle());
        EXPECT_FALSE(Lock::onLock("title"));
        EXPECT_EQ(Locale::get("SHARED"), c.shared);
        EXPECT_EQ(gate.receivedFor("vexa/gate/locale/get").size(), c.downloads ? 1u : 0u);
        if (c.downloads) {
            EXPECT_EQ(field(gate.lastFields("vexa/gate/locale/get"), "locale"), "English");
        }
    }
}

// ---- notice records

TEST(VexaRecordTest, NoticeLinesReadTheirTypeAndBody) {
    auto list = Bean::makeBeanList<Notice>(
        json::array({{{"type", "Gacha"}, {"body", "A legend joined"}}, {{"type", "Raid"}}}));
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0]->type, "Gacha");
    EXPECT_EQ(list[0]->body, "A legend joined");
    EXPECT_EQ(list[1]->type, "Raid");
    EXPECT_EQ(list[1]->body, "");
}

// ---- the urgent-notice ticker

class UrgentMessageTest : public testing::Test {
  protected:
    void SetUp() override {
        root = platform::GameObject::create("urgent_message");
        auto frame = root->addChild("Frame");
        frame->addComponent<platform::ui::RectTransform>();
        auto grid = frame->addChild("Grid");
        grid->addComponent<platform::ui::RectTransform>()->stretch();
        grid->addChild("text")->addComponent<platform::ui::Text>();
        ticker = root->addComponent<UrgentMessage>();
        ticker->init();
        root->updateTree(0);  // the components' first frame starts them
    }
    float left() const { return ticker->scrollRectTr->offsetMin().x; }
    float right() const { return ticker->scrollRectTr->offsetMax().x; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) root->updateTree(1.0 / 60.0);
    }

    std::shared_ptr<platform::GameObject> root;
    UrgentMessage* ticker = nullptr;
};

TEST_F(UrgentMessageTest, TheTextCrossesFromRightToLeftIn600FramesAndStartsAgain) {
    ASSERT_NE(ticker->scrollRectTr, nullptr);
    ASSERT_NE(ticker->toastText, nullptr);
    EXPECT_EQ(ticker->curNoticePos, 1500);

    ticker->urgentOn("Server maintenance in 10 minutes");
    EXPECT_EQ(ticker->toastText->text, "Server maintenance in 10 minutes");
    EXPECT_TRUE(ticker->isUrgentOn);
    EXPECT_EQ(left(), 1500);
    EXPECT_EQ(right(), 1500);

    frames(1);
    EXPECT_EQ(left(), 1495);
    frames(299);
    EXPECT_EQ(left(), 0);
    frames(300);
    EXPECT_EQ(left(), -1500);
    EXPECT_EQ(right(), -1500);
    frames(1);
    EXPECT_EQ(left(), 1500);
    EXPECT_EQ(right(), 1500);
    frames(1);
    EXPECT_EQ(left(), 1495);

    ticker->urgentOff();
    frames(10);
    EXPECT_EQ(left(), 1495);
    EXPECT_EQ(ticker->toastText->text, "Server maintenance in 10 minutes");

    // On again: back to the right edge.
    ticker->urgentOn("again");
    EXPECT_EQ(left(), 1500);
}

TEST(UrgentMessageBareTest, AMissingFrameNamesItselfAndTheTickerStillRuns) {
    platform::LogCapture logs;
    auto root = platform::GameObject::create("urgent_message");
    auto* ticker = root->addComponent<UrgentMessage>();
    ticker->init();
    EXPECT_TRUE(logs.contains("Frame/Grid"));
    root->updateTree(0);
    ticker->urgentOn("x");
    root->updateTree(1.0 / 60.0);
    EXPECT_EQ(ticker->curNoticePos, -1495);
}

}  // namespace
}  // namespace game
