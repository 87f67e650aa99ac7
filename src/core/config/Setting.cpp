// Runtime configuration, identity and the parameter builders of the log-in requests.
#include "core/config/Setting.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "core/config/Texts.h"
#include "core/net/VexaManager.h"
#include "platform/Device.h"
#include "platform/Http.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kSettingReset = platform::onReset([] { Setting::reset(); });

// Percent-encodes everything but the unreserved characters.
std::string urlEscape(const std::string& s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

std::string langName() { return languageName(Texts::language()); }

}  // namespace

void Setting::reset() {
    logLevel = Log::Level::INFO;
    isLive = useLogin = isWinXp = isChina = false;
    loginUrl.clear();
    gameUrl.clear();
    build_type = SettingInfo::BuildType::korean;
    vexaType = SettingInfo::VexaType::none;
    version.clear();
    uid.clear();
    provider.clear();
    network_type.reset();
    network_data.reset();
    network_uid.reset();
    advertisingId.clear();
    player_ids.clear();
    player_dic.clear();
    player_id = 0;
    locale.clear();
    bannerUrl.clear();
    standardCultureInfo = CultureInfo{};
    cultureInfo = CultureInfo{};
}

void Setting::init() {
    const auto& dev = platform::Device::info();
    uid = dev.uid;
    provider = "googleplay";
    SettingInfo info = SettingInfo::build();
    if (!network_type) network_type = "";
    if (!network_data) network_data = "";
    logLevel = info.logLevel;
    isLive = info.isLive;
    version = SettingInfo::version;
    useLogin = info.useLogin;
    loginUrl = info.loginUrl;
    gameUrl = info.gameUrl;
    vexaType = info.vexaType;
    isWinXp = info.isWinXp;
    build_type = info.build_type;
    isChina = build_type == SettingInfo::BuildType::china1 || build_type == SettingInfo::BuildType::china2;
    cultureInfo = CultureInfo{dev.cultureName, dev.decimalSeparator, dev.groupSeparator, false};
    standardCultureInfo = CultureInfo{dev.cultureName, '.', dev.groupSeparator == '.' ? ',' : dev.groupSeparator, true};
    locale = langName();
    platform::HttpLimits limits;
    limits.connectTimeoutMs = std::max<long>(1, std::lround(SettingInfo::httpConnectTimeout * 1000));
    limits.lowSpeedSeconds = static_cast<long>(SettingInfo::httpLowSpeedTime);
    limits.maxReplyBytes = static_cast<size_t>(SettingInfo::httpMaxReplyBytes);
    platform::Http::setLimits(limits);
}

int Setting::getBuildTypeNum() {
    switch (build_type) {
        case SettingInfo::BuildType::korean: return 1;
        case SettingInfo::BuildType::global: return 2;
        case SettingInfo::BuildType::china1: return 3;
        case SettingInfo::BuildType::china2: return 4;
    }
    return 1;
}

Params Setting::getParamForGameLogin() {
    const auto& dev = platform::Device::info();
    return {
        "uid", uid,
        "version", version,
        "platform", network_type.value_or(""),
        "provider", provider,
        "user_data", network_data.value_or(""),
        "extra1", langName(),
        "extra2", urlEscape(dev.model),
        "extra3", urlEscape(dev.operatingSystem),
        "extra4", dev.systemMemoryMB,
        "extra5", dev.graphicsApi,
        "aid", advertisingId,
        "build_type", getBuildTypeNum(),
        "player_id", player_id,
    };
}

void Setting::updateNetworkUid() {
    if (network_data && !network_data->empty()) {
        auto j = nlohmann::json::parse(*network_data, nullptr, false);
        network_uid.reset();
        if (j.is_object() && j.contains("id")) {
            const auto& id = j["id"];
            network_uid = id.is_string() ? id.get<std::string>() : id.dump();
        }
    } else {
        network_uid = network_data;
    }
}

Params Setting::getParamForVexaLogin() {
    updateNetworkUid();
    const auto& dev = platform::Device::info();
    return {
        "client_key", VexaManager::getvexaServiceKey(),
        "device_uid", uid,
        "provider", provider,
        "version", version,
        "locale", langName(),
        "network_type", network_type,
        "network_uid", network_uid,
        "extra1", urlEscape(dev.model),
        "extra2", urlEscape(dev.operatingSystem),
        "extra3", dev.systemMemoryMB,
        "extra4", dev.graphicsApi,
        "extra5", dev.graphicsMemoryMB,
        "build_type", build_type == SettingInfo::BuildType::korean ? 1 : 2,
    };
}

Params Setting::getParamForGetToken() {
    updateNetworkUid();
    const auto& dev = platform::Device::info();
    return {
        "device_uid", uid,
        "device_type", "aos",
        "provider", provider,
        "network_type", network_type,
        "network_uid", network_uid,
        "version", version,
        "lang_user", langName(),
        "lang_device", dev.systemLanguage,
        "culture", cultureInfo.name,
        "extra1", urlEscape(dev.model),
        "extra2", urlEscape(dev.operatingSystem),
        "extra3", dev.systemMemoryMB,
        "extra4", dev.graphicsApi,
        "extra5", dev.graphicsMemoryMB,
        "build_type", SettingInfo::buildTypeName(build_type),
        "is_global", build_type == SettingInfo::BuildType::global,
    };
}

}  // namespace game
