// Service gateway client: requests, the reading of the information reply, version checks and the
// server-text download.
#include "core/net/VexaManager.h"

#include <charconv>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "core/config/Setting.h"
#include "core/config/Texts.h"
#include "core/foundation/Lock.h"
#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "core/net/LocalSave.h"
#include "platform/Json.h"
#include "platform/LogSink.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kVexaManagerReset = platform::onReset([] { VexaManager::reset(); });

namespace json = platform::json;

// Sends a request on the service site whose failure goes to fail alone. Without a service site
// nothing can be sent, and fail runs at once so that the step waiting on it goes on.
void sendService(const std::string& action, ResponseCallback success, ResponseCallback fail,
                 Response::Type type, const Params& param) {
    auto builder = Comm::newBuilder(Comm::Type::service);
    if (!builder) {
        if (fail) fail(Response{});
        return;
    }
    builder->setAction(action)
        .setSuccessCallback(std::move(success))
        .setFailCallback(std::move(fail))
        .setOnlyCallbackOnFail(true)
        .setResponseType(type)
        .addParams(param);
    Comm::call(*builder);
}

// The information reply, read whole before any of it is kept.
struct GateInfo {
    std::optional<bool> isMaster;
    std::map<std::string, std::string> values;
    std::map<int32_t, std::shared_ptr<VexaServer>> servers;
    std::shared_ptr<VexaProvider> provider;
    std::shared_ptr<VexaMessage> message;
    std::shared_ptr<VexaLocale> locale;
};

// Fills info from the reply's "response" object; false with the reason when the reply has the wrong
// shape. Values that cannot be converted throw platform::JsonError.
bool readGateInfo(const Json& response, GateInfo& info, std::string& why) {
    auto bad = [&why](const char* reason) {
        why = reason;
        return false;
    };
    if (const Json* v = json::find(response, "is_master")) info.isMaster = json::toBool(*v, "is_master");

    if (const Json* values = json::find(response, "value")) {
        if (!values->is_array()) return bad("\"value\" is not an array");
        for (const Json& entry : *values) {
            const Json* key = json::find(entry, "key");
            const Json* value = json::find(entry, "value");
            if (!key || !value) return bad("a \"value\" element lacks its key or value");
            auto keyText = json::toText(*key, "key");
            if (!keyText) return bad("a \"value\" element has a null key");
            if (!info.values.emplace(*keyText, json::toText(*value, "value").value_or("")).second)
                Log::w("VexaManager", "free setting listed twice, the first kept", *keyText);
        }
    }

    if (const Json* servers = json::find(response, "server")) {
        if (!servers->is_array()) return bad("\"server\" is not an array");
        for (auto& server : Bean::makeBeanList<VexaServer>(*servers)) {
            if (!info.servers.emplace(server->idx, server).second)
                Log::w("VexaManager", "server idx listed twice, the first kept", server->idx);
        }
    }

    if (const Json* provider = json::find(response, "provider")) {
        if (!provider->is_object()) return bad("\"provider\" is not an object");
        info.provider = Bean::makeBean<VexaProvider>(*provider);
    }

    if (const Json* message = json::find(response, "message")) {
        if (!message->is_object()) return bad("\"message\" is not an object");
        info.message = Bean::makeBean<VexaMessage>(*message);
    }

    if (const Json* locales = json::find(response, "locale")) {
        if (!locales->is_array()) return bad("\"locale\" is not an array");
        auto locale = std::make_shared<VexaLocale>();
        for (const Json& entry : *locales) {
            const Json* name = json::find(entry, "locale");
            const Json* checksum = json::find(entry, "checksum");
            if (!name || !checksum) return bad("a \"locale\" element lacks its locale or checksum");
            auto nameText = json::toText(*name, "locale");
            int64_t value = json::toLong(*checksum, "checksum");
            if (!nameText) continue;
            auto it = locale->serverChecksum.find(*nameText);
            if (it != locale->serverChecksum.end()) it->second = value;
        }
        info.locale = std::move(locale);
    }
    return true;
}

// One version part as a whole number: its leading digits, 0 when it has none.
int64_t versionPart(std::string_view part, bool& clean) {
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
    int64_t value = 0;
    auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (ec == std::errc::result_out_of_range) {
        clean = false;
        return std::numeric_limits<int64_t>::max();
    }
    if (ec != std::errc() || ptr != part.data() + part.size() || value < 0) clean = false;
    if (ec != std::errc() || value < 0) return 0;
    return value;
}

// The first three parts of a version; missing parts are 0.
std::vector<int64_t> versionParts(const std::string& version) {
    std::vector<int64_t> parts;
    bool clean = true;
    std::string_view rest = version;
    while (parts.size() < 3) {
        size_t dot = rest.find('.');
        parts.push_back(versionPart(rest.substr(0, dot), clean));
        if (dot == std::string_view::npos) break;
        rest.remove_prefix(dot + 1);
    }
    if (parts.size() < 3) clean = false;
    parts.resize(3, 0);
    if (!clean) Log::w("VexaManager.checkVersion", "not a version of three whole numbers", version);
    return parts;
}

}  // namespace

std::string VexaManager::getvexaServiceKey() {
    bool korean = Setting::build_type == SettingInfo::BuildType::korean;
    if (Setting::isLive)
        return korean ? SettingInfo::vexaServiceLiveKey_kor : SettingInfo::vexaServiceLiveKey_glo;
    return korean ? SettingInfo::vexaServiceDevKey_kor : SettingInfo::vexaServiceDevKey_glo;
}

std::string VexaManager::getvexaServiceUrl() {
    return Setting::isLive ? SettingInfo::vexaServiceLiveUrl : SettingInfo::vexaServiceDevUrl;
}

// ---- gateway information

void VexaManager::getAllServiceData() {
    sendService("vexa/gate/info", successGetAllServiceData, failGetAllServiceData, Response::Type::json,
                {"locale", languageName(Texts::language()), "client_key", getvexaServiceKey(),
                 "provider", Setting::provider, "version", Setting::version});
}

void VexaManager::successGetAllServiceData(const Response& res) {
    const Json* response = res.json ? json::find(*res.json, "response") : nullptr;
    GateInfo info;
    std::string why;
    bool usable = false;
    if (!response || !response->is_object()) {
        why = "no \"response\" object";
    } else {
        try {
            usable = readGateInfo(*response, info, why);
        } catch (const platform::JsonError& e) {
            why = e.what();
        }
    }
    if (!usable) {
        // Nothing of an unusable reply is kept.
        Log::w("VexaManager", "gateway information unusable", why);
        failGetAllServiceData(res);
        return;
    }

    if (info.isMaster) isMaster = *info.isMaster;
    vexaValueDict = std::move(info.values);
    vexaServerDict = std::move(info.servers);
    for (const auto& [idx, server] : vexaServerDict) {
        (void)server;
        if (idx < defaultServerIdx) defaultServerIdx = idx;
    }
    if (info.provider) vexaProvider = std::move(info.provider);
    if (info.message) vexaMessage = std::move(info.message);
    if (info.locale) {
        vexaLocale = std::move(info.locale);
        Log::i("language : " + VexaLocale::keyOf(Texts::language()));
    }
    Lock::end("start_flow");
}

void VexaManager::failGetAllServiceData(const Response&) {
    Log::i("Get All Server Data Failed!!");
    Lock::end("start_flow");
}

void VexaManager::userCheck() {
    Comm::request(Comm::Type::service, "vexa/user/check", nullptr, Setting::getParamForVexaLogin());
}

// ---- queries

std::shared_ptr<VexaServer> VexaManager::getGameServer() {
    auto it = vexaServerDict.find(defaultServerIdx);
    return it != vexaServerDict.end() ? it->second : nullptr;
}

std::string VexaManager::getGameServerUrl() {
    auto server = getGameServer();
    if (server && server->game_url && !server->game_url->empty()) return *server->game_url;
    return Setting::gameUrl;
}

std::optional<std::string> VexaManager::getUpdateUrl() {
    if (!vexaProvider) return std::nullopt;
    return vexaProvider->update_url;
}

bool VexaManager::isCheckLimitVersion() {
    if (!vexaProvider || !vexaProvider->limit_version || vexaProvider->limit_version->empty()) return true;
    return checkVersion(Setting::version, *vexaProvider->limit_version);
}

bool VexaManager::isCheckRecommendVersion() {
    if (!vexaProvider || !vexaProvider->recom_version || vexaProvider->recom_version->empty()) return true;
    return checkVersion(Setting::version, *vexaProvider->recom_version);
}

bool VexaManager::checkVersion(const std::string& clientVersion, const std::string& serverVersion) {
    auto client = versionParts(clientVersion);
    auto server = versionParts(serverVersion);
    for (size_t i = 0; i < 3; ++i) {
        if (client[i] != server[i]) return client[i] > server[i];
    }
    return true;
}

std::optional<std::string> VexaManager::getValue(const std::string& key) {
    auto it = vexaValueDict.find(key);
    if (it == vexaValueDict.end()) return std::nullopt;
    return it->second;
}

// ---- server texts

void VexaManager::checkLocaleServer() {
    if (!vexaLocale) {
        Log::i("Check Locale Checksum Failed!!");
        Lock::end("locale_flow");
        return;
    }
    getLocale();
}

void VexaManager::getLocale() {
    LocaleRequest req{Texts::language(), std::nullopt, false};
    if (vexaLocale) {
        auto it = vexaLocale->serverChecksum.find(VexaLocale::keyOf(req.language));
        if (it != vexaLocale->serverChecksum.end()) req.checksum = it->second;
    }
    sendLocale(req);
}

bool VexaManager::checkLocale() {
    if (Setting::useLogin && !Setting::loginUrl.empty()) {
        sendLocale({Texts::language(), std::nullopt, true});
        return true;
    }
    Lock::end("title");
    return false;
}

void VexaManager::sendLocale(const LocaleRequest& req) {
    sendService(
        "vexa/gate/locale/get", [req](const Response& res) { successGetLocale(res, req); },
        [req](const Response& res) { failGetLocale(res, req); }, Response::Type::text,
        {"locale", languageName(req.language), "client_key", getvexaServiceKey()});
}

void VexaManager::successGetLocale(const Response& res, const LocaleRequest& req) {
    if (!res.text || res.text->empty()) {
        Log::w("VexaManager", "the gateway sent no texts", languageName(req.language));
        failGetLocale(res, req);
        return;
    }
    // The texts first: a checksum is never saved over texts that are not there.
    LocalSave::setClientLocale(*res.text);
    if (req.checksum) LocalSave::setLocaleChecksum(languageName(req.language), *req.checksum);
    platform::writeLog(platform::LogKind::Message, "success get locale");
    Texts::parse(res.text);
    Lock::end("locale_flow");
}

void VexaManager::failGetLocale(const Response&, const LocaleRequest& req) {
    Log::i("Get Locale Failed!!");
    // After a language change the table is empty: fall back to the language's base texts, which also
    // ends the lock "title".
    if (req.afterLanguageChange) Texts::loadBase(languageName(req.language));
    Lock::end("locale_flow");
}

void VexaManager::reset() {
    isMaster = false;
    vexaValueDict.clear();
    vexaServerDict.clear();
    vexaProvider.reset();
    vexaMessage.reset();
    vexaLocale.reset();
    defaultServerIdx = kNoServerIdx;
}

}  // namespace game
