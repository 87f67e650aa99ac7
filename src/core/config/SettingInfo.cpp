// The built-in entry table and build-wide settings, and their overrides from a settings object.
#include "core/config/SettingInfo.h"

#include "platform/Reset.h"

namespace game {

std::map<std::string, SettingInfo> SettingInfo::setting;
std::map<std::string, std::string> SettingInfo::machineMap;
std::string SettingInfo::crypt_key;
std::string SettingInfo::vexaServiceDevUrl;
std::string SettingInfo::vexaServiceLiveUrl;
std::string SettingInfo::vexaServiceDevKey_kor;
std::string SettingInfo::vexaServiceDevKey_glo;
std::string SettingInfo::vexaServiceLiveKey_kor;
std::string SettingInfo::vexaServiceLiveKey_glo;
std::string SettingInfo::savePassword;
std::string SettingInfo::attributionApiKey;
std::string SettingInfo::attributionApiSecret;
std::string SettingInfo::analyticsAppId;
std::string SettingInfo::analyticsApiKey;
std::string SettingInfo::primaryAndroidAppId_kor;
std::string SettingInfo::primaryAndroidAppId_glo;
std::string SettingInfo::primaryIOSAppId_kor;
std::string SettingInfo::primaryIOSAppId_glo;
std::string SettingInfo::primaryAdUnitId_kor;
std::string SettingInfo::primaryAdUnitId_glo;
std::string SettingInfo::fallbackAdUnitId_kor;
std::string SettingInfo::fallbackAdUnitId_glo;
std::string SettingInfo::fallbackSdkKey;
std::string SettingInfo::standbyAppKey_kor;
std::string SettingInfo::standbyAppKey_glo;
std::string SettingInfo::termsOfServiceUrl_kor;
std::string SettingInfo::termsOfServiceUrl_glo;
std::string SettingInfo::privacyPolicyUrl_kor;
std::string SettingInfo::privacyPolicyUrl_glo;
std::string SettingInfo::partnerPageUrl;
std::string SettingInfo::contactMailAddress;
double SettingInfo::httpConnectTimeout;
int64_t SettingInfo::httpLowSpeedTime;
int64_t SettingInfo::httpMaxReplyBytes;
int64_t SettingInfo::snapshotMaxEntries;

namespace {

SettingInfo entry(Log::Level level, bool live, bool useLogin, SettingInfo::VexaType vexa, std::string gameUrl,
                  std::string loginUrl) {
    SettingInfo e;
    e.logLevel = level;
    e.isLive = live;
    e.useLogin = useLogin;
    e.vexaType = vexa;
    e.gameUrl = std::move(gameUrl);
    e.loginUrl = std::move(loginUrl);
    return e;
}

SettingInfo developer(std::string gameUrl, bool useLogin = false, std::string loginUrl = "") {
    SettingInfo e;
    e.gameUrl = std::move(gameUrl);
    e.useLogin = useLogin;
    e.loginUrl = std::move(loginUrl);
    return e;
}

void fillDefaults() {
    using L = Log::Level;
    using V = SettingInfo::VexaType;
    SettingInfo::buildSetting = "live";
    SettingInfo::forceEditorSetting = "dev";
    SettingInfo::setting = {
        {"base", entry(L::INFO, false, false, V::dev, "https://dev1-game.idle-client.invalid/game/",
                       "https://dev1-login.idle-client.invalid/game/")},
        {"dev", entry(L::TRACE, false, true, V::dev, "https://dev2-game.idle-client.invalid/game/",
                      "https://dev2-login.idle-client.invalid/game/")},
        {"live", entry(L::TRACE, true, true, V::live, "", "https://login.idle-client.invalid/game/")},
        {"dev_01", developer("http://127.0.0.1:8080/game/")},
        {"dev_02", developer("http://127.0.0.1:8081/game/")},
        {"dev_03", developer("https://dev1-game.idle-client.invalid/game/", true,
                             "https://dev1-login.idle-client.invalid/game/")},
        {"dev_04", developer("https://dev2-game.idle-client.invalid/game/")},
        {"dev_05", developer("http://127.0.0.1:8080/game/", true, "https://login.idle-client.invalid/game/")},
        {"dev_06", developer("http://127.0.0.1:8082/game/")},
        {"dev_07", developer("https://dev1-game.idle-client.invalid/game/")},
        {"dev_08", developer("http://127.0.0.1:8083/game/")},
        {"dev_09", developer("https://dev2-game.idle-client.invalid/game/", true,
                             "https://dev2-login.idle-client.invalid/game/")},
        {"dev_10", developer("http://127.0.0.1:8084/game/")},
    };
    SettingInfo::machineMap = {
        {"3f2a9c1d7e4b5a6f8c0d1e2f3a4b5c6d7e8f9a0b", "dev_01"},
        {"9b8a7c6d5e4f3a2b1c0d9e8f7a6b5c4d3e2f1a0b", "dev_02"},
        {"0a1b2c3d4e5f6a7b8c9d0e1f2a3b4c5d6e7f8a9b", "dev_03"},
        {"a0b1c2d3e4f5a6b7c8d9e0f1a2b3c4d5e6f7a8b9", "dev_04"},
        {"1234abcd5678ef901234abcd5678ef901234abcd", "dev_05"},
        {"fedcba9876543210fedcba9876543210fedcba98", "dev_06"},
        {"5e6f7a8b9c0d1e2f3a4b5c6d7e8f9a0b1c2d3e4f", "dev_07"},
        {"c0ffee00c0ffee00c0ffee00c0ffee00c0ffee00", "dev_08"},
        {"77aa88bb99cc00dd11ee22ff33aa44bb55cc66dd", "dev_09"},
        {"6f1c2b3a-4d5e-4f60-8a7b-9c0d1e2f3a4b", "dev_10"},
    };
    SettingInfo::crypt_key = "k3v9q2lm";
    SettingInfo::vexaServiceDevUrl = "https://dev-gateway.idle-client.invalid/";
    SettingInfo::vexaServiceLiveUrl = "https://gateway.idle-client.invalid/";
    SettingInfo::vexaServiceLiveKey_kor = "Tz4pLqW8hNc";
    SettingInfo::vexaServiceLiveKey_glo = "Vd7rHyMn2JeXu5BtcPoL0a";
    SettingInfo::vexaServiceDevKey_kor = "qmx7_harbor_tst";
    SettingInfo::vexaServiceDevKey_glo = "qmx7_marine_harbor_tst";
    SettingInfo::savePassword = "qh3wxk7ya0mzrd2cgtnbv";
    SettingInfo::attributionApiKey = "marrowglint_llc_7d1e04a9";
    SettingInfo::attributionApiSecret = "4f9c2e7a1b8d03f65e2a9c7d1b4f8e06";
    SettingInfo::analyticsAppId = "1:480251736904:headless:9d3f7a21c6e84b05";
    SettingInfo::analyticsApiKey = "mgx-analytics-5b8e2c71f04d9a36";
    SettingInfo::primaryAndroidAppId_kor = "pan-app-3915702846152093~4820175396";
    SettingInfo::primaryIOSAppId_kor = "pan-app-3915702846152093~7351920468";
    SettingInfo::primaryAdUnitId_kor = "pan-app-3915702846152093/6082713945";
    SettingInfo::primaryAndroidAppId_glo = "pan-app-8264019375520416~1937460285";
    SettingInfo::primaryIOSAppId_glo = "pan-app-8264019375520416~5209381746";
    SettingInfo::primaryAdUnitId_glo = "pan-app-8264019375520416/2748105936";
    SettingInfo::fallbackAdUnitId_kor = "a3f91c07d25e84b6";
    SettingInfo::fallbackAdUnitId_glo = "5d0e7b29c41fa863";
    SettingInfo::fallbackSdkKey =
        "Qv2LmR8tYw-Ke5NpXd4Ja7GsUb1Hc9Fo3Zr6Ti0Vy_Wx2Mn8Bq5Lk4Dj7Eh1Pa9Sg3Nu6Rc0Vt8Yb2Ze5Xm7Kp";
    SettingInfo::standbyAppKey_kor = "d58e7c41b";
    SettingInfo::standbyAppKey_glo = "d58e2a06f";
    SettingInfo::termsOfServiceUrl_kor = "https://www.idle-client.invalid/ko/terms";
    SettingInfo::termsOfServiceUrl_glo = "https://www.idle-client.invalid/en/terms";
    SettingInfo::privacyPolicyUrl_kor = "https://www.idle-client.invalid/ko/privacy";
    SettingInfo::privacyPolicyUrl_glo = "https://www.idle-client.invalid/en/privacy";
    SettingInfo::partnerPageUrl = "https://www.idle-client.invalid/partners";
    SettingInfo::contactMailAddress = "support@idle-client.invalid";
    SettingInfo::httpConnectTimeout = 10;
    SettingInfo::httpLowSpeedTime = 30;
    SettingInfo::httpMaxReplyBytes = 32 * 1024 * 1024;
    SettingInfo::snapshotMaxEntries = 100;
}

const bool kDefaults = (fillDefaults(), true);
const bool kSettingInfoReset = platform::onReset([] { SettingInfo::reset(); });

}  // namespace

void SettingInfo::reset() { fillDefaults(); }

SettingInfo SettingInfo::build() {
    Log::i("Game Setting", "build", buildSetting);
    auto it = setting.find(buildSetting);
    if (it == setting.end()) {
        Log::e("Game Setting", "no entry", buildSetting);
        return setting.at("base");
    }
    return it->second;
}

SettingInfo SettingInfo::editor(const std::string& editorUid) {
    Log::i("Editor UID", editorUid);
    std::string name = forceEditorSetting;
    if (name.empty()) {
        auto m = machineMap.find(editorUid);
        if (m != machineMap.end()) name = m->second;
    }
    if (name.empty() || !setting.contains(name)) name = "base";
    Log::i("Game Setting", "editor", name);
    return setting.at(name);
}

const char* SettingInfo::buildTypeName(BuildType t) {
    switch (t) {
        case BuildType::korean: return "korean";
        case BuildType::global: return "global";
        case BuildType::china1: return "china1";
        case BuildType::china2: return "china2";
    }
    return "korean";
}

const char* SettingInfo::vexaTypeName(VexaType t) {
    switch (t) {
        case VexaType::none: return "none";
        case VexaType::dev: return "dev";
        case VexaType::live: return "live";
    }
    return "none";
}

}  // namespace game
