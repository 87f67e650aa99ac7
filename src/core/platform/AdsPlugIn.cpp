// Start-up of the ad networks' entry, the waterfall, the ad report and the banner list.
#include "core/platform/AdsPlugIn.h"

#include <algorithm>
#include <cctype>

#include "core/config/Setting.h"
#include "core/config/Texts.h"
#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "core/net/CommUi.h"
#include "core/platform/FallbackAdNetwork.h"
#include "core/platform/NotiControl.h"
#include "core/platform/PluginControl.h"
#include "core/platform/PrimaryAdNetwork.h"
#include "core/platform/TrackingManager.h"
#include "platform/Ads.h"
#include "platform/Reset.h"

namespace game {
namespace {

using AdType = AdsInfo::AdType;
using AdsManagerType = AdsInfo::AdsManagerType;

constexpr const char* kAdsPlugInTag = "[AdsPlugIn]";

const bool kAdsPlugInReset = platform::onReset([] { AdsPlugIn::reset(); });

std::map<SettingInfo::BuildType, AdsInfo> settingRows() {
    AdsInfo korean{SettingInfo::primaryAndroidAppId_kor,
                   SettingInfo::primaryIOSAppId_kor,
                   {{AdType::ad, SettingInfo::primaryAdUnitId_kor}}};
    AdsInfo global{SettingInfo::primaryAndroidAppId_glo,
                   SettingInfo::primaryIOSAppId_glo,
                   {{AdType::ad, SettingInfo::primaryAdUnitId_glo}}};
    return {{SettingInfo::BuildType::korean, std::move(korean)},
            {SettingInfo::BuildType::global, std::move(global)}};
}

// Marks a waterfall as running for as long as its routine lives, also when its host stops it.
struct ShowingGuard {
    ShowingGuard() { AdsPlugIn::isShowing = true; }
    ~ShowingGuard() { AdsPlugIn::isShowing = false; }
    ShowingGuard(const ShowingGuard&) = delete;
    ShowingGuard& operator=(const ShowingGuard&) = delete;
};

// The network name as the server takes it: no blanks, lower case.
std::optional<std::string> reportNetworkName(const std::optional<std::string>& name) {
    if (!name) return std::nullopt;
    std::string out;
    for (unsigned char c : *name)
        if (!std::isspace(c)) out.push_back(static_cast<char>(std::tolower(c)));
    return out;
}

void requestBannerList() {
    if (AdsPlugIn::reqBannerListPage)
        AdsPlugIn::reqBannerListPage();
    else
        Log::w(kAdsPlugInTag, "no banner list request is linked");
}

}  // namespace

void AdsPlugIn::init(platform::Component* h) {
    host = h;
    isViewBanner = false;
    Log::i(kAdsPlugInTag, "init start");
    curInfo.reset();
    pluginSetting = settingRows();
    if (Setting::isChina) return;
    auto row = pluginSetting.find(Setting::build_type);
    if (row == pluginSetting.end()) {
        Log::e(kAdsPlugInTag, "no ad settings for the build type",
               SettingInfo::buildTypeName(Setting::build_type));
        return;
    }
    curInfo = row->second;
    platform::Ads::primary().initialize({}, [](const platform::AdNetwork::AdapterStatus& status) {
        Log::i(kAdsPlugInTag, "primary network initialized", "adapters", status.size());
        initSuccess();
        for (auto& [name, state] : status) {
            if (state == 0) Log::i("Adapter: " + name + " not ready.");
            if (state == 1) Log::i("Adapter: " + name + " is initialized.");
        }
    });
    StartInit();
}

void AdsPlugIn::initSuccess() {
    rewardDict.clear();
    if (!curInfo) return;
    for (auto& [type, unitId] : curInfo->PrimaryAdUnitId) {
        auto network = std::make_shared<PrimaryAdNetwork>(unitId);
        network->loadReward();
        Log::i(kAdsPlugInTag, AdsInfo::adTypeName(type));
        rewardDict[type] = network;
        mediations[AdsManagerType::PrimaryAdNetwork] = network;
    }
    mediations[AdsManagerType::FallbackAdNetwork] = std::make_shared<FallbackAdNetwork>();
    _adsManagerOrderList =
        std::vector<AdsManagerType>{AdsManagerType::PrimaryAdNetwork, AdsManagerType::FallbackAdNetwork};
}

void AdsPlugIn::StartInit() {
    NotiControl::initNotification();
}

void AdsPlugIn::showAd(AdType adType, Callback successCb, Callback failCb) {
    PluginControl::tracking("ad_button_click");
    if (isAdvRemoved && isAdvRemoved()) {
        if (successCb) successCb();
        return;
    }
    if (isShowing) {
        Log::w(kAdsPlugInTag, "an ad is being shown; request refused", AdsInfo::adTypeName(adType));
        if (failCb) failCb();
        return;
    }
    platform::Component* mb = PluginControl::mb;
    if (!mb) {
        Log::e(kAdsPlugInTag, "no host to show the ad on", AdsInfo::adTypeName(adType));
        if (failCb) failCb();
        advFailedMsg();
        return;
    }
    mb->startRoutine(ShowEnumerator(adType, std::move(successCb), std::move(failCb)));
}

platform::Routine AdsPlugIn::ShowEnumerator(AdType adType, Callback successCb, Callback failCb) {
    ShowingGuard showing;
    PluginControl::tracking("log_ad_start");
    const std::vector<AdsManagerType> order = _adsManagerOrderList.value_or(std::vector<AdsManagerType>{});
    for (AdsManagerType type : order) {
        auto it = mediations.find(type);
        if (it == mediations.end() || !it->second) continue;
        std::shared_ptr<Mediation> mediation = it->second;
        const std::string name = AdsInfo::adsManagerTypeName(type);
        // The report carries the paid event of the rewarded view, never one of an earlier attempt.
        clear();
        platform::Routine attempt = mediation->show();
        co_await attempt;
        if (mediation->ShowResult) {
            if (successCb) successCb();
            sendAdPaid(adType);
            TrackingManager::TrackAdRevenue(source, paidValue, currecy.value_or(""), ad_network.value_or(""));
            clear();
            PluginControl::tracking(name + "succeed");
            co_return;
        }
        PluginControl::tracking(name + "failed");
    }
    PluginControl::tracking("log_ad_end");
    if (failCb) failCb();
    advFailedMsg();
}

void AdsPlugIn::sendAdPaid(AdType adType) {
    Comm::request(Comm::Type::main, "advertisement/AdPaid", nullptr,
                  Params{"ad_type", AdsInfo::adTypeName(adType), "value", paidValue, "precision_type",
                         precisionType, "currency", currecy, "source", AdsInfo::adsManagerTypeName(source),
                         "ad_network", reportNetworkName(ad_network)});
}

void AdsPlugIn::clear() {
    paidValue = -1;
    precisionType.reset();
    currecy.reset();
    ad_network.reset();
    source = AdsManagerType{};
}

void AdsPlugIn::openCommunityBanner() {
    if (isViewBanner) return;
    isViewBanner = true;
    Log::i("openCommunityBanner");
    requestBannerList();
}

void AdsPlugIn::openCommunityBannerComm() {
    Log::i("openCommunityBannerComm");
    requestBannerList();
}

void AdsPlugIn::advFailedMsg() {
    // The screen manager's ad-failed toast: the toast its canvas installs on the request layer.
    if (CommUi::toast) CommUi::toast(Texts::get("ADV_FAILED"));
}

void AdsPlugIn::reset() {
    host = nullptr;
    pluginSetting.clear();
    curInfo.reset();
    rewardDict.clear();
    mediations.clear();
    _adsManagerOrderList.reset();
    isCloseClick = isSuccessReward = isShowFailed = isShowing = false;
    clear();
    isViewBanner = false;
    isAdvRemoved = installedIsAdvRemoved;
}

}  // namespace game
