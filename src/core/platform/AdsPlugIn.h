// The one entry for rewarded video ads: start-up of the primary network, the waterfall over the networks,
// the report of each rewarded view to the game server, and the community banner list. Everything is
// process-wide and runs on the main thread.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/config/SettingInfo.h"
#include "core/platform/AdsInfo.h"
#include "core/platform/Mediation.h"
#include "platform/Engine.h"

namespace game {

class PrimaryAdNetwork;

class AdsPlugIn {
  public:
    using Callback = std::function<void()>;

    static inline platform::Component* host = nullptr;
    // The ad settings of the build types that show ads (korean, global), made from the build settings.
    static inline std::map<SettingInfo::BuildType, AdsInfo> pluginSetting;
    // The row of the running build type; none on China builds and before init.
    static inline std::optional<AdsInfo> curInfo;
    static inline std::map<AdsInfo::AdType, std::shared_ptr<PrimaryAdNetwork>> rewardDict;
    // The wrappers that may take part in the waterfall.
    static inline std::map<AdsInfo::AdsManagerType, std::shared_ptr<Mediation>> mediations;
    // The waterfall order; absent until the primary network has started.
    static inline std::optional<std::vector<AdsInfo::AdsManagerType>> _adsManagerOrderList;

    // The flags of the ad being shown, written by whichever network shows it.
    static inline bool isCloseClick = false;
    static inline bool isSuccessReward = false;
    // The ad being shown could not be displayed; ends the wait for its close.
    static inline bool isShowFailed = false;
    // A waterfall runs; a second request meanwhile is refused.
    static inline bool isShowing = false;

    // The last paid event (cleared: value -1, texts none, source 0).
    static inline float paidValue = -1;
    static inline std::optional<std::string> precisionType;
    static inline std::optional<std::string> currecy;
    static inline AdsInfo::AdsManagerType source{};
    static inline std::optional<std::string> ad_network;

    // The community banner list was opened since start-up.
    static inline bool isViewBanner = false;

    // Links to parts of the game outside this one; each may be left unset.
    // True when the player's stamp record has adv_removed 1 (PlayerDataSet::playerStamp); unset: ads shown.
    // Every reset puts back installedIsAdvRemoved, which the market installs once per process.
    static inline std::function<bool()> isAdvRemoved;
    static inline std::function<bool()> installedIsAdvRemoved;
    // Asks for the banner list of the current language and opens its popup (EtcLogic::reqBannerListPage
    // without a callback, installed by it once per process and kept by reset); unset: logged only.
    static inline std::function<void()> reqBannerListPage;

    // Start-up: keeps the host, then (not on China builds) starts the primary network and local
    // notifications. The start routine then calls StandbyAdNetwork::InitNetwork and
    // FallbackAdNetwork::InitNetwork.
    static void init(platform::Component* host);
    // The primary network has started: one wrapper per configured ad unit id and the waterfall order.
    static void initSuccess();
    // Local notifications.
    static void StartInit();

    // Shows one rewarded ad of the purpose; returns at once. Exactly one of the callbacks runs, once:
    // successCb when the player earned the reward, failCb (may be absent) when no network delivered one
    // or another ad is being shown. The waterfall runs on PluginControl's host.
    static void showAd(AdsInfo::AdType adType, Callback successCb, Callback failCb = nullptr);
    // Forgets the last paid event.
    static void clear();

    // Opens the community banner list on the first call since start-up only.
    static void openCommunityBanner();
    // Opens it on every call.
    static void openCommunityBannerComm();

    // The toast of "ADV_FAILED".
    static void advFailedMsg();
    // The wait for the shown ad ends: it was closed or could not be displayed.
    static bool showEnded() { return isCloseClick || isShowFailed; }

    static void reset();

  private:
    static platform::Routine ShowEnumerator(AdsInfo::AdType adType, Callback successCb, Callback failCb);
    static void sendAdPaid(AdsInfo::AdType adType);
};

}  // namespace game
