// Service gateway client: the gateway's address and client key, its three requests, and what the title
// sequence asks of the information reply (game server, maintenance, versions, store page, free settings,
// server texts).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/config/Language.h"
#include "core/config/SettingInfo.h"
#include "core/net/Request.h"
#include "core/net/VexaRecords.h"

namespace game {

class VexaManager {
  public:
    // A master client is let past a game server in maintenance.
    static inline bool isMaster = false;
    // The gateway's free settings; emptied and refilled by each information reply.
    static inline std::map<std::string, std::string> vexaValueDict;
    // Game servers by idx; emptied by each information reply.
    static inline std::map<int32_t, std::shared_ptr<VexaServer>> vexaServerDict;
    // Absent until a reply brings them; each replaced only when a reply carries it.
    static inline std::shared_ptr<VexaProvider> vexaProvider;
    static inline std::shared_ptr<VexaMessage> vexaMessage;
    static inline std::shared_ptr<VexaLocale> vexaLocale;

    // The build configuration's gateway settings.
    static inline std::string& vexaServiceDevUrl = SettingInfo::vexaServiceDevUrl;
    static inline std::string& vexaServiceLiveUrl = SettingInfo::vexaServiceLiveUrl;
    static inline std::string& vexaServiceDevKey_kor = SettingInfo::vexaServiceDevKey_kor;
    static inline std::string& vexaServiceDevKey_glo = SettingInfo::vexaServiceDevKey_glo;
    static inline std::string& vexaServiceLiveKey_kor = SettingInfo::vexaServiceLiveKey_kor;
    static inline std::string& vexaServiceLiveKey_glo = SettingInfo::vexaServiceLiveKey_glo;
    // Free-setting key of the reward web page.
    static inline const std::string vexaCOUPONWEBKEY = "coupon_web_view";

    // The smallest idx of every server list received; never raised.
    static constexpr int32_t kNoServerIdx = 999999;
    static inline int32_t defaultServerIdx = kNoServerIdx;

    // The client key of the build: live or development, Korean edition or every other one.
    static std::string getvexaServiceKey();
    // The live gateway when the build is live, else the development one.
    static std::string getvexaServiceUrl();

    // "vexa/gate/info" on the service site; either handler ends the lock "start_flow".
    static void getAllServiceData();
    static void successGetAllServiceData(const Response& res);
    static void failGetAllServiceData(const Response& res);

    // "vexa/gate/locale/get" for the current language (the title's download); either handler ends
    // "locale_flow". The texts are stored first and the language's server checksum after them.
    static void getLocale();
    // "vexa/user/check" with the device and player; a failure gets the central handling.
    static void userCheck();

    // The server whose idx is defaultServerIdx; null when no listed server has it.
    static std::shared_ptr<VexaServer> getGameServer();
    // That server's "game_url", or the configured game URL when there is none (or it is empty).
    static std::string getGameServerUrl();
    // The provider's store page; none without a provider record.
    static std::optional<std::string> getUpdateUrl();
    // True without a provider record or limit, or when the client version reaches the limit.
    static bool isCheckLimitVersion();
    // The same against the recommended version.
    static bool isCheckRecommendVersion();
    // Compares the first three dot-separated parts as whole numbers: true when the client's version is
    // not lower. Missing parts count as 0; a part that is not a whole number counts as its leading digits.
    static bool checkVersion(const std::string& clientVersion, const std::string& serverVersion);
    // The free setting of a key, or none.
    static std::optional<std::string> getValue(const std::string& key);

    // The title's language step: without checksums from the gateway ends "locale_flow" at once, else
    // downloads the current language's texts.
    static void checkLocaleServer();
    // The language step after a language change. True when a download was sent: its success fills the
    // text table, its failure loads the base texts of the language; either ends the lock "title". False
    // (the lock "title" ended) when the build has no login site; the caller loads the base texts.
    static bool checkLocale();

    static void reset();

  private:
    struct LocaleRequest {
        Language language;
        std::optional<int64_t> checksum;  // stored after the texts; none to leave the saved one
        bool afterLanguageChange = false;
    };
    static void sendLocale(const LocaleRequest& req);
    static void successGetLocale(const Response& res, const LocaleRequest& req);
    static void failGetLocale(const Response& res, const LocaleRequest& req);
};

}  // namespace game
