// The rewarded-video ad network stand-ins: three networks (primary, fallback, standby), each started
// with its key, loading ads per ad unit, showing them and reporting what the viewer did. Tests script
// every answer (ready or failed to load, display failed, rewarded, paid, closed); answers come through
// the frame loop, never inside the call. Every call is recorded; keys are kept out of the record.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/DeferredCalls.h"

namespace platform {

class AdNetwork;

struct AdReward {
    std::string type;
    double amount = 0;
};

// A paid event: what one impression earned.
struct AdRevenue {
    double value = 0;       // in currency units
    std::string precision;  // how exact the value is, e.g. "PRECISE", "ESTIMATED"
    std::string currency;   // ISO code
    std::string network;    // the mediated network that served the impression
    // The value in millionths of the currency unit.
    int64_t valueMicros() const;
};

// One loaded ad, with its own events (the primary network's style). Events set after the load are
// the ones delivered; a destroyed ad delivers nothing more.
class RewardedAd : public std::enable_shared_from_this<RewardedAd> {
  public:
    std::function<void()> onOpened;
    std::function<void(const std::string& error)> onDisplayFailed;
    std::function<void(const AdRevenue& revenue)> onPaid;
    std::function<void()> onClosed;

    const std::string& unitId() const { return unitId_; }
    const std::string& responseInfo() const { return responseInfo_; }
    // Class name of the mediation adapter that served the ad.
    const std::string& adapterClassName() const { return adapterClassName_; }
    // Loaded, not shown yet and not destroyed.
    bool canShow() const;
    // Shows the ad as the network's show script says; onReward runs when the viewer earned the reward.
    // An ad that cannot show reports a display failure.
    void show(std::function<void(const AdReward&)> onReward);
    void destroy();
    bool destroyed() const { return destroyed_; }

  private:
    friend class AdNetwork;
    AdNetwork* network_ = nullptr;
    std::string unitId_, responseInfo_, adapterClassName_;
    bool shown_ = false;
    bool destroyed_ = false;
};

using RewardedAdPtr = std::shared_ptr<RewardedAd>;

class AdNetwork {
  public:
    // Adapter states in the initialisation status: 0 not ready, 1 initialised.
    using AdapterStatus = std::map<std::string, int>;

    // What the network answers; kept until changed (or reset).
    struct Script {
        // Frames until initialisation completes (at least 1). Negative: never.
        int initDelayFrames = 1;
        AdapterStatus adapters{{"HeadlessMediationAdapter", 1}};
        // Loads: filled (ready) or failed with loadError, after loadDelayFrames (at least 1; negative:
        // never).
        bool fill = true;
        std::string loadError = "No fill";
        int loadDelayFrames = 1;
        std::string responseInfo = "headless response";
        std::string adapterClassName = "HeadlessMediationAdapter";
        // Shows: a display failure, or the ad opens one frame later and then reports the paid event (when
        // set), the reward (when rewarded) and, closeDelayFrames after the show, the close (when closes).
        bool displayFails = false;
        std::string displayError = "Display failed";
        bool rewarded = true;
        AdReward reward{"Reward", 1};
        std::optional<AdRevenue> paid = AdRevenue{0.0125, "PRECISE", "USD", "Headless Network"};
        bool closes = true;  // false: the ad stays open until closeAd()
        int closeDelayFrames = 2;
    };

    // The network-wide events (the fallback and standby networks' style), for ads loaded with
    // loadRewardedAd. Each may be left empty.
    struct Events {
        std::function<void(const std::string& unitId)> loaded;
        std::function<void(const std::string& unitId, const std::string& error)> loadFailed;
        std::function<void(const std::string& unitId)> displayed;
        std::function<void(const std::string& unitId)> clicked;
        std::function<void(const std::string& unitId, const std::string& error)> displayFailed;
        std::function<void(const std::string& unitId, const AdReward& reward)> rewarded;
        std::function<void(const std::string& unitId, const AdRevenue& revenue)> paid;
        std::function<void(const std::string& unitId)> hidden;
        // The self-loading network's video became available (true) or was used up (false).
        std::function<void(bool available)> availabilityChanged;
    };

    struct Config {
        std::string appKey;
        std::string userId;
    };

    struct Call {
        std::string name;    // "initialize", "load", "show", "destroy", "setPaused true|false", "click"
        std::string unitId;  // the ad unit of a load or show; empty otherwise
        bool operator==(const Call&) const = default;
    };

    using InitCallback = std::function<void(const AdapterStatus& status)>;
    using LoadCallback = std::function<void(RewardedAdPtr ad, const std::string& error)>;

    // The unit of a self-loading network's one video.
    static constexpr const char* kVideoUnit = "";

    AdNetwork(std::string name, bool loadsItself) : name_(std::move(name)), loadsItself_(loadsItself) {}
    AdNetwork(const AdNetwork&) = delete;
    AdNetwork& operator=(const AdNetwork&) = delete;

    const std::string& name() const { return name_; }
    Script& script() { return script_; }

    // Starts the SDK; onComplete receives the adapter status. A self-loading network then loads its
    // video, and loads again after each close.
    void initialize(Config config, InitCallback onComplete = nullptr);
    bool initialized() const { return initialized_; }
    const Config& config() const { return config_; }

    // Loads one ad for the unit; the callback gets the ad, or none and the error. Loads before the
    // initialisation completed fail.
    void loadAd(const std::string& unitId, LoadCallback callback);

    // The network-wide style: loads into the network, reporting through the events.
    void setEvents(Events events) { events_ = std::move(events); }
    void loadRewardedAd(const std::string& unitId);
    bool isRewardedAdReady(const std::string& unitId) const;
    // Shows the unit's loaded ad; without one it reports a display failure.
    void showRewardedAd(const std::string& unitId);

    // The self-loading style.
    bool isRewardedVideoAvailable() const { return isRewardedAdReady(kVideoUnit); }
    void showRewardedVideo() { showRewardedAd(kVideoUnit); }

    // The application's pause state.
    void setPaused(bool paused);
    bool paused() const { return paused_; }

    // ---- test controls
    // True while an ad is shown and not closed.
    bool adOpen() const { return openAd_ != nullptr; }
    // The viewer taps the open ad.
    void clickAd();
    // The viewer closes the open ad (reported on the next frame).
    void closeAd();
    // Events and answers not delivered yet.
    int pendingAnswers() const { return deferred_.pending(); }

    const std::vector<Call>& calls() const { return calls_; }
    std::vector<std::string> callNames() const;
    void clearCalls() { calls_.clear(); }

    void reset();

  private:
    friend class RewardedAd;
    void queue(int delayFrames, std::function<void()> deliver);
    void startLoad(const std::string& unitId, std::function<void(RewardedAdPtr, const std::string&)> done);
    void show(const RewardedAdPtr& ad, std::function<void(const AdReward&)> onReward);
    void wireEvents(const RewardedAdPtr& ad);
    // Closes the open ad once: the ad's close event.
    void finishShow(const RewardedAdPtr& ad);

    std::string name_;
    bool loadsItself_;
    Script script_;
    Events events_;
    Config config_;
    bool initialized_ = false;
    bool paused_ = false;
    std::map<std::string, RewardedAdPtr> ready_;
    RewardedAdPtr openAd_;
    std::vector<Call> calls_;
    DeferredCalls deferred_;
};

class Ads {
  public:
    static AdNetwork& primary();
    static AdNetwork& fallback();
    // Loads its own video.
    static AdNetwork& standby();
    static void reset();
};

}  // namespace platform
