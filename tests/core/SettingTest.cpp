// Build configuration, the log-in parameter builders and the run's settings.
#include <gtest/gtest.h>

#include <fstream>

#include "core/config/LaunchSettings.h"
#include "core/config/SettingInfo.h"
#include "core/config/Setting.h"
#include "core/net/VexaManager.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/LogSink.h"

using namespace game;

namespace {

// Params is a flat list in which names and values alternate. Pairs whose value is absent are left
// out, while an empty value still counts as present. Testing i + 1 against the size also copes
// with an empty list and with a name at the end that has no value.
std::vector<std::string> names(const Params& p) {
    std::vector<std::string> out;
    for (size_t i = 0; i + 1 < p.size(); i += 2)
        if (p[i + 1].present()) out.push_back(p[i].str());
    return out;
}

// Returns the value of the first pair with that name and nullopt if there is none, so a test can
// tell a pair with an empty text from a pair that was not built.
std::optional<std::string> value(const Params& p, const std::string& name) {
    for (size_t i = 0; i + 1 < p.size(); i += 2)
        if (p[i].str() == name) return p[i + 1].text();
    return std::nullopt;
}

// Changes every entry, so it does not matter which one is selected. The init has to come after it,
// because Setting works on copies taken there.
void useBuildType(SettingInfo::BuildType t) {
    for (auto& [n, e] : SettingInfo::setting) e.build_type = t;
    Setting::init();
}

}  // namespace

// Pins the defaults that apply when neither a file nor an option has changed anything. The network
// identity starts as an empty text, not as absent, which decides what the log-in builders send.
TEST(SettingTest, InitCopiesTheSelectedEntry) {
    platform::LogCapture log;
    Setting::init();
    EXPECT_TRUE(Setting::isLive);
    EXPECT_TRUE(Setting::useLogin);
    EXPECT_EQ(Setting::vexaType, SettingInfo::VexaType::live);
    EXPECT_EQ(Setting::gameUrl, "");
    EXPECT_EQ(Setting::version, "3.1.30");
    EXPECT_EQ(Setting::provider, "googleplay");
    EXPECT_EQ(Setting::network_type, "");
    EXPECT_EQ(Setting::network_data, "");
    EXPECT_EQ(Setting::locale, "English");
    EXPECT_EQ(Setting::standardCultureInfo.decimalSeparator, '.');
    EXPECT_TRUE(log.contains("Game Setting\tbuild\tlive"));
}

TEST(SettingTest, EditorSelectionFallsBackToBase) {
    // An empty forced name leaves the choice to the argument: a known key gets its own entry, any
    // other key gets "base".
    SettingInfo::forceEditorSetting = "";
    EXPECT_EQ(SettingInfo::editor("3f2a9c1d7e4b5a6f8c0d1e2f3a4b5c6d7e8f9a0b").gameUrl, "http://127.0.0.1:8080/game/");
    EXPECT_EQ(SettingInfo::editor("unknown").gameUrl, SettingInfo::setting.at("base").gameUrl);
    // A forced name wins over whatever key is passed.
    SettingInfo::forceEditorSetting = "dev";
    EXPECT_EQ(SettingInfo::editor("anything").logLevel, Log::Level::TRACE);
}

// The same edition is written differently for each receiver. Game log-in sends a number from 1 to
// 4, the gateway log-in sends 1 for the Korean edition and 2 for the others, and the token request
// sends the edition's name. For china1 that makes "3", "2" and "china1".
TEST(SettingTest, BuildTypeNumbersPerEdition) {
    struct Case {
        SettingInfo::BuildType type;
        int login;
        std::string gateway, token, isGlobal;
        bool china;
    };
    for (const Case& c : {Case{SettingInfo::BuildType::korean, 1, "1", "korean", "False", false},
                          Case{SettingInfo::BuildType::global, 2, "2", "global", "True", false},
                          Case{SettingInfo::BuildType::china1, 3, "2", "china1", "False", true},
                          Case{SettingInfo::BuildType::china2, 4, "2", "china2", "False", true}}) {
        useBuildType(c.type);
        // Adds the edition to failure messages, as the checks are the same in each round.
        SCOPED_TRACE(c.token);
        EXPECT_EQ(Setting::getBuildTypeNum(), c.login);
        EXPECT_EQ(value(Setting::getParamForGameLogin(), "build_type"), std::to_string(c.login));
        EXPECT_EQ(value(Setting::getParamForVexaLogin(), "build_type"), c.gateway);
        EXPECT_EQ(value(Setting::getParamForGetToken(), "build_type"), c.token);
        EXPECT_EQ(value(Setting::getParamForGetToken(), "is_global"), c.isGlobal);
        EXPECT_EQ(Setting::isChina, c.china);
    }
}

TEST(SettingTest, GameLoginSendsThirteenPairsInOrder) {
    platform::Device::info().model = "Pixel 7 Pro";
    platform::Device::info().operatingSystem = "Android OS 14 / API-34";
    Setting::init();
    // Set after init and before the list is built, since the builder puts the current value into
    // the last pair.
    Setting::player_id = 42;
    auto p = Setting::getParamForGameLogin();
    // The order matters as well as the names, because the values below are fetched by position.
    EXPECT_EQ(names(p), (std::vector<std::string>{"uid", "version", "platform", "provider", "user_data", "extra1",
                                                  "extra2", "extra3", "extra4", "extra5", "aid", "build_type",
                                                  "player_id"}));
    // Positions read by the contact mail: version, language, model, operating system.
    EXPECT_EQ(p[3].str(), "3.1.30");
    // The value of pair n, counted from 0, sits at 2n + 1. So 11 belongs to pair 5, extra1, and 13
    // and 15 to extra2 and extra3. A pair inserted further up would shift them all.
    EXPECT_EQ(p[11].str(), "English");
    // Model and system go out percent-encoded: a space becomes %20 and a slash %2F.
    EXPECT_EQ(p[13].str(), "Pixel%207%20Pro");
    EXPECT_EQ(p[15].str(), "Android%20OS%2014%20%2F%20API-34");
    // Sent with an empty text rather than left out, which is why both names appear in the list
    // above.
    EXPECT_EQ(value(p, "platform"), "");
    EXPECT_EQ(value(p, "user_data"), "");
    EXPECT_EQ(value(p, "player_id"), "42");
}

TEST(SettingTest, GatewayCheckAndNetworkUid) {
    Setting::init();
    // Not signed in: network_data is an empty text, so network_uid goes out empty.
    auto p = Setting::getParamForVexaLogin();
    EXPECT_EQ(names(p).size(), 13u);
    EXPECT_EQ(value(p, "network_uid"), "");
    EXPECT_EQ(value(p, "client_key"), VexaManager::getvexaServiceKey());

    // Missing identity: neither pair is sent.
    Setting::network_type.reset();
    Setting::network_data.reset();
    p = Setting::getParamForVexaLogin();
    // Kept in a variable because both iterators given to count must come from the same vector.
    auto n = names(p);
    EXPECT_EQ(std::count(n.begin(), n.end(), "network_type"), 0);
    EXPECT_EQ(std::count(n.begin(), n.end(), "network_uid"), 0);

    Setting::network_type = "googlegames";
    // The uid is taken from the "id" member of this JSON text, "g123", and not from the text as a
    // whole. The token request below must extract it the same way.
    Setting::network_data = R"({"id":"g123","name":"Ann","team_id":"t"})";
    p = Setting::getParamForVexaLogin();
    EXPECT_EQ(value(p, "network_uid"), "g123");
    EXPECT_EQ(value(Setting::getParamForGetToken(), "network_uid"), "g123");
}

TEST(SettingTest, GatewayKeysFollowTheBuild) {
    Setting::init();
    EXPECT_EQ(VexaManager::getvexaServiceKey(), "Tz4pLqW8hNc");
    useBuildType(SettingInfo::BuildType::global);
    EXPECT_EQ(VexaManager::getvexaServiceKey(), "Vd7rHyMn2JeXu5BtcPoL0a");
    // Changed without another init, so key and address must be chosen from the flag at the time of
    // the call. The flag takes precedence over the edition: the build is still global, yet the
    // test key is returned.
    Setting::isLive = false;
    EXPECT_EQ(VexaManager::getvexaServiceKey(), "qmx7_marine_harbor_tst");
    EXPECT_EQ(VexaManager::getvexaServiceUrl(), SettingInfo::vexaServiceDevUrl);
}

TEST(LaunchSettingsTest, FileThenOptionsOverrideDefaults) {
    auto path = std::filesystem::temp_directory_path() / "launch-settings-test.json";
    {
        // The inner block closes the stream, so the text is on disk before parse reads the file.
        std::ofstream out(path);
        out << R"({"game_url":"http://file/game/","crypt_key":"abcdefgh","save_password":"pw","run_seconds":3,
                  "vexa_live_key_kor":"k1","partner_page_url":"https://partners.example/"})";
    }
    std::vector<std::string> errors;
    // Covers both spellings, "--name value" and "--name=value". The game URL stands in the file
    // and in the options, and the option must win; values found only in the file remain in force.
    auto s = LaunchSettings::parse({"--settings", path.string(), "--game-url", "http://cli/game/", "--log-level=WARN",
                                    "--data-dir", "/tmp/x", "--gateway-url", "http://gw/"},
                                   errors);
    std::filesystem::remove(path);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(SettingInfo::build().gameUrl, "http://cli/game/");
    EXPECT_EQ(SettingInfo::build().logLevel, Log::Level::WARN);
    EXPECT_EQ(SettingInfo::crypt_key, "abcdefgh");
    EXPECT_EQ(SettingInfo::savePassword, "pw");
    EXPECT_EQ(SettingInfo::vexaServiceLiveKey_kor, "k1");
    EXPECT_EQ(SettingInfo::vexaServiceLiveUrl, "http://gw/");
    EXPECT_EQ(SettingInfo::partnerPageUrl, "https://partners.example/");
    // The directory and the run time are kept in the returned object, while the addresses and keys
    // above go into the shared SettingInfo.
    EXPECT_EQ(s.dataDir, "/tmp/x");
    EXPECT_DOUBLE_EQ(s.runSeconds, 3);
    EXPECT_FALSE(s.autoPlay);
    // These calls reuse the same error list, so the last check covers all three parses.
    EXPECT_TRUE(LaunchSettings::parse({"--auto-play", "--run-seconds", "2"}, errors).autoPlay);
    EXPECT_FALSE(s.fixedStep);
    EXPECT_TRUE(LaunchSettings::parse({"--fixed-step", "--run-seconds", "2"}, errors).fixedStep);
    EXPECT_TRUE(errors.empty());
}

TEST(LaunchSettingsTest, BadInputIsReported) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // Each argument list holds a single mistake and must yield a single message. "--game-url"
    // stands last with nothing behind it, which is the missing value.
    for (const auto& c : std::vector<Case>{{{"--run-seconds", "soon"}, "needs a number"},
                                           {{"--nope", "1"}, "unknown option"},
                                           {{"--settings", "/nonexistent/file.json"}, "cannot read"},
                                           {{"--log-level", "LOUD"}, "bad value"},
                                           {{"--game-url"}, "needs a value"},
                                           {{"stray"}, "unexpected argument"}}) {
        std::vector<std::string> errors;
        LaunchSettings::parse(c.args, errors);
        // Has to be an ASSERT, because the next line reads the first element.
        ASSERT_EQ(errors.size(), 1u) << c.error;
        EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
}

TEST(LaunchSettingsTest, ShortCryptKeyIsRefused) {
    std::vector<std::string> errors;
    LaunchSettings s;
    s.apply(nlohmann::json{{"crypt_key", "short"}}, errors);
    EXPECT_EQ(errors.size(), 1u);
    // The five-letter key is reported and not stored; the eight-character one from before stays in
    // use.
    EXPECT_EQ(SettingInfo::crypt_key.size(), 8u);
}

TEST(LaunchSettingsTest, ScreenSafeAreaAndCutouts) {
    std::vector<std::string> errors;
    LaunchSettings s;
    // Four numbers per rectangle. The safe area's last one, 2289, ends up at index 3, and cutouts
    // is a list of such rectangles.
    s.apply(nlohmann::json::parse(R"({"screen_width":1170,"screen_height":2532,"safe_area":[0,102,1170,2289],
                                      "cutouts":[[390,2450,390,82]]})"),
            errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s.screenWidth, 1170);
    ASSERT_TRUE(s.safeArea);
    EXPECT_FLOAT_EQ((*s.safeArea)[3], 2289);
    ASSERT_EQ(s.cutouts.size(), 1u);
    // The negative third number makes the rectangle unusable and must add exactly one error to the
    // list, which was empty until then.
    s.apply(nlohmann::json::parse(R"({"safe_area":[0,0,-5,10]})"), errors);
    EXPECT_EQ(errors.size(), 1u);
}

TEST(LaunchSettingsTest, TheSnapshotBoundIsAWholeNumberFromZero) {
    EXPECT_EQ(SettingInfo::snapshotMaxEntries, 100);
    std::vector<std::string> errors;
    LaunchSettings s;
    // Zero is a valid bound and must not be mistaken for a missing value.
    s.apply(nlohmann::json::parse(R"({"snapshot_max_entries":0})"), errors);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(SettingInfo::snapshotMaxEntries, 0);
    s.apply(nlohmann::json::parse(R"({"snapshot_max_entries":2500})"), errors);
    EXPECT_EQ(SettingInfo::snapshotMaxEntries, 2500);
    // Negative, fractional and text values are each refused with one message.
    for (const char* bad : {R"({"snapshot_max_entries":-1})", R"({"snapshot_max_entries":1.5})",
                            R"({"snapshot_max_entries":"all"})"}) {
        SCOPED_TRACE(bad);
        errors.clear();
        s.apply(nlohmann::json::parse(bad), errors);
        EXPECT_EQ(errors.size(), 1u);
    }
    // The last accepted value survives the three refusals.
    EXPECT_EQ(SettingInfo::snapshotMaxEntries, 2500);
}

TEST(LaunchSettingsTest, RequestBoundsReachTheHttpLayerAtInit) {
    Setting::init();
    EXPECT_EQ(platform::Http::limits().connectTimeoutMs, 10000);
    EXPECT_EQ(platform::Http::limits().lowSpeedSeconds, 30);
    EXPECT_EQ(platform::Http::limits().lowSpeedBytesPerSecond, 1);
    // 33554432 bytes are 32 x 1024 x 1024.
    EXPECT_EQ(platform::Http::limits().maxReplyBytes, 33554432u);

    std::vector<std::string> errors;
    LaunchSettings s;
    s.apply(nlohmann::json::parse(R"({"http_connect_timeout":0.25,"http_low_speed_time":2,
                                      "http_max_reply_bytes":4096})"),
            errors);
    EXPECT_TRUE(errors.empty());
    // Applying settings only stores them; init hands them to the HTTP layer. The timeout is given
    // in seconds and arrives in milliseconds, so 0.25 becomes 250.
    Setting::init();
    EXPECT_EQ(platform::Http::limits().connectTimeoutMs, 250);
    EXPECT_EQ(platform::Http::limits().lowSpeedSeconds, 2);
    EXPECT_EQ(platform::Http::limits().maxReplyBytes, 4096u);

    // Zero is refused for all three bounds, unlike for the snapshot bound. A timeout of 1e9
    // seconds would be 1e12 milliseconds, more than a 32-bit integer can hold.
    for (const char* bad : {R"({"http_connect_timeout":0})", R"({"http_connect_timeout":1e9})",
                            R"({"http_low_speed_time":0})", R"({"http_low_speed_time":1.5})",
                            R"({"http_max_reply_bytes":0})", R"({"http_max_reply_bytes":"big"})"}) {
        SCOPED_TRACE(bad);
        errors.clear();
        s.apply(nlohmann::json::parse(bad), errors);
        EXPECT_EQ(errors.size(), 1u);
    }
    // Passes the stored values on once more; without this the checks below would see the earlier
    // limits even if a refused value had been stored.
    Setting::init();
    EXPECT_EQ(platform::Http::limits().connectTimeoutMs, 250);
    EXPECT_EQ(platform::Http::limits().maxReplyBytes, 4096u);
}
