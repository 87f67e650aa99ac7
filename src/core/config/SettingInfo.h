// Build configuration: the table of named entries, one of which is selected at start-up, and the
// build-wide settings (client version, keys, passwords). Settings files and options override them.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "core/foundation/Log.h"

namespace game {

class SettingInfo {
public:
    enum class BuildType { korean = 0, global = 1, china1 = 2, china2 = 3 };
    enum class VexaType { none = 0, dev = 1, live = 2 };

    Log::Level logLevel = Log::Level::INFO;
    bool isLive = false;
    bool useLogin = false;
    std::string loginUrl;
    std::string gameUrl;
    bool isWinXp = false;
    BuildType build_type = BuildType::korean;
    VexaType vexaType = VexaType::none;

    static inline const std::string version = "3.1.30";
    static inline std::string buildSetting = "live";
    static inline std::string forceEditorSetting = "dev";
    static std::map<std::string, SettingInfo> setting;
    static std::map<std::string, std::string> machineMap;

    // Key of the progress snapshot cipher, 8 ASCII characters, shared with the game server.
    static std::string crypt_key;
    // Service gateway base URLs (each ends with "/") and the four client keys.
    static std::string vexaServiceDevUrl;
    static std::string vexaServiceLiveUrl;
    static std::string vexaServiceDevKey_kor;
    static std::string vexaServiceDevKey_glo;
    static std::string vexaServiceLiveKey_kor;
    static std::string vexaServiceLiveKey_glo;
    // Password of the encrypted local save file.
    static std::string savePassword;
    // Install-attribution service: API key and API secret (32 lower-case hexadecimal digits).
    static std::string attributionApiKey;
    static std::string attributionApiSecret;
    // Analytics service: application id and API key of its default application object.
    static std::string analyticsAppId;
    static std::string analyticsApiKey;
    // Rewarded-ad networks; "_kor" serves the Korean build, "_glo" every other build type. The primary
    // network's application ids and rewarded ad unit id, the fallback network's ad unit id (16
    // hexadecimal digits) and the standby network's app key; the fallback network's SDK key (86
    // letters, digits, "-" and "_") serves every build.
    static std::string primaryAndroidAppId_kor;
    static std::string primaryAndroidAppId_glo;
    static std::string primaryIOSAppId_kor;
    static std::string primaryIOSAppId_glo;
    static std::string primaryAdUnitId_kor;
    static std::string primaryAdUnitId_glo;
    static std::string fallbackAdUnitId_kor;
    static std::string fallbackAdUnitId_glo;
    static std::string fallbackSdkKey;
    static std::string standbyAppKey_kor;
    static std::string standbyAppKey_glo;
    // Web pages of the title's agreement and consent popups: the terms of service and the privacy
    // policy, "_kor" shown when the interface language is Korean and "_glo" otherwise, and the page of
    // partners.
    static std::string termsOfServiceUrl_kor;
    static std::string termsOfServiceUrl_glo;
    static std::string privacyPolicyUrl_kor;
    static std::string privacyPolicyUrl_glo;
    static std::string partnerPageUrl;
    // Address of the settings popup's contact mail.
    static std::string contactMailAddress;
    // Bounds of every request: seconds to open the connection, whole seconds below one byte a second
    // before a transfer is given up, and the largest reply body in bytes.
    static double httpConnectTimeout;
    static int64_t httpLowSpeedTime;
    static int64_t httpMaxReplyBytes;
    // The most level-up queue entries (guardians, then miners) one progress snapshot carries; the rest
    // wait for the next ones. 100 entries keep a report's form body near 6 KB, under the 8 KB the local
    // game server takes, where a login that queues every guardian of a large roster would be refused
    // at every report.
    static int64_t snapshotMaxEntries;

    // The entry named by buildSetting.
    static SettingInfo build();
    // The selection inside the development environment.
    static SettingInfo editor(const std::string& editorUid);

    static const char* buildTypeName(BuildType t);
    static const char* vexaTypeName(VexaType t);

    // Puts the table and the build-wide settings back to their built-in defaults.
    static void reset();
};

}  // namespace game
