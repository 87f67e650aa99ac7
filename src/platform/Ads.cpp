// The ad network stand-ins: scripted initialisation, loads and shows, answered through the frame loop.
#include "platform/Ads.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/Engine.h"
#include "platform/Reset.h"

namespace platform {
namespace {

// Plays out scripted ad behaviour: a call on a network is recorded at once, and its outcome is
// queued for a later frame. Loads create ads that either go to the caller through loadAd or are
// kept per unit in ready_ by loadRewardedAd, whose ads forward their own events to the
// network-wide ones. Both routes meet in AdNetwork::show, which uses the ad up and holds it in
// openAd_ until finishShow. Loads succeed only when started after initialisation has completed.
const bool kAdsReset = onReset([] { Ads::reset(); });

// Runs a callback copied out first, so that it may replace itself.
template <class F, class... A>
void fire(const F& callback, A&&... args) {
    if (!callback) return;
    // Assigning to a std::function while it runs would destroy the captures it is still using, so
    // the copy is what runs.
    F copy = callback;
    copy(std::forward<A>(args)...);
}

}  // namespace

int64_t AdRevenue::valueMicros() const {
    // Rounds to the nearest whole number, so a product just under one is not cut down to the next
    // lower: 0.0125 gives 12500.
    return std::llround(value * 1000000.0);
}

// ---- RewardedAd

bool RewardedAd::canShow() const {
    return !shown_ && !destroyed_;
}

void RewardedAd::show(std::function<void(const AdReward&)> onReward) {
    // An ad that no network loaded has nobody to answer, so the call does nothing and onReward is
    // dropped.
    if (!network_) return;
    network_->calls_.push_back({"show", unitId_});
    network_->show(shared_from_this(), std::move(onReward));
}

// Takes effect once; a repeat is not recorded. Events already queued for the ad are dropped on
// delivery, but an open ad stays in openAd_ until it is closed.
void RewardedAd::destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    if (network_) network_->calls_.push_back({"destroy", unitId_});
}

// ---- AdNetwork

void AdNetwork::queue(int delayFrames, std::function<void()> deliver) {
    // At least one frame is added, so an answer cannot arrive inside the call that asked for it:
    // at frame 10, delays of 0 and 1 both give frame 11.
    deferred_.add(FrameLoop::frameCount() + std::max(1, delayFrames), std::move(deliver));
}

void AdNetwork::initialize(Config config, InitCallback onComplete) {
    calls_.push_back({"initialize", ""});
    config_ = std::move(config);
    // The configuration is kept even when the script says initialisation never completes.
    if (script_.initDelayFrames < 0) return;
    queue(script_.initDelayFrames, [this, status = script_.adapters, onComplete = std::move(onComplete)] {
        // Set before the callback runs, so that a load started from the callback is accepted.
        initialized_ = true;
        fire(onComplete, status);
        if (loadsItself_) loadRewardedAd(kVideoUnit);
    });
}

void AdNetwork::startLoad(const std::string& unitId,
                          std::function<void(RewardedAdPtr, const std::string&)> done) {
    if (script_.loadDelayFrames < 0) return;
    // Readiness is taken when the load starts, not when it is answered. With an initialisation
    // delay of 1 and a load delay of 3, both called at frame 10, initialisation completes at 11
    // but the load still fails at 13. The script is copied at the same moment, so later changes to
    // it affect only later loads.
    bool ready = initialized_;
    queue(script_.loadDelayFrames, [this, unitId, ready, s = script_, done = std::move(done)] {
        if (!ready) return done(nullptr, "Not initialized");
        if (!s.fill) return done(nullptr, s.loadError);
        auto ad = std::make_shared<RewardedAd>();
        ad->network_ = this;
        ad->unitId_ = unitId;
        ad->responseInfo_ = s.responseInfo;
        ad->adapterClassName_ = s.adapterClassName;
        done(ad, "");
    });
}

// The ad goes to the callback alone and is not put in ready_, so showRewardedAd will not find it;
// it is shown through RewardedAd::show.
void AdNetwork::loadAd(const std::string& unitId, LoadCallback callback) {
    calls_.push_back({"load", unitId});
    startLoad(unitId, [callback = std::move(callback)](RewardedAdPtr ad, const std::string& error) {
        fire(callback, std::move(ad), error);
    });
}

void AdNetwork::wireEvents(const RewardedAdPtr& ad) {
    // The handlers capture the unit's name and not the ad, since an ad whose own handlers held a
    // pointer to it would never be freed.
    const std::string unit = ad->unitId();
    ad->onOpened = [this, unit] { fire(events_.displayed, unit); };
    ad->onDisplayFailed = [this, unit](const std::string& error) {
        fire(events_.displayFailed, unit, error);
    };
    ad->onPaid = [this, unit](const AdRevenue& revenue) { fire(events_.paid, unit, revenue); };
    ad->onClosed = [this, unit] {
        fire(events_.hidden, unit);
        if (loadsItself_ && unit == kVideoUnit) loadRewardedAd(kVideoUnit);
    };
}

void AdNetwork::loadRewardedAd(const std::string& unitId) {
    calls_.push_back({"load", unitId});
    startLoad(unitId, [this, unitId](RewardedAdPtr ad, const std::string& error) {
        if (!ad) return fire(events_.loadFailed, unitId, error);
        wireEvents(ad);
        // A second load for the same unit replaces the ad that was waiting.
        ready_[unitId] = ad;
        fire(events_.loaded, unitId);
        if (loadsItself_ && unitId == kVideoUnit) fire(events_.availabilityChanged, true);
    });
}

bool AdNetwork::isRewardedAdReady(const std::string& unitId) const {
    auto it = ready_.find(unitId);
    return it != ready_.end() && it->second->canShow();
}

void AdNetwork::showRewardedAd(const std::string& unitId) {
    calls_.push_back({"show", unitId});
    auto it = ready_.find(unitId);
    if (it == ready_.end() || !it->second->canShow()) {
        queue(1, [this, unitId] { fire(events_.displayFailed, unitId, std::string("No ad ready")); });
        return;
    }
    RewardedAdPtr ad = it->second;
    // The unit stops being ready at once, before any event arrives; the local pointer keeps the ad
    // alive after its entry is gone.
    ready_.erase(it);
    if (loadsItself_ && unitId == kVideoUnit) queue(1, [this] { fire(events_.availabilityChanged, false); });
    show(ad, [this, unitId](const AdReward& reward) { fire(events_.rewarded, unitId, reward); });
}

// Leaves recording to its callers, so that each show request is recorded once. With the default
// script, shown at frame 10, the opening, paid event and reward are due at frame 11 and the close
// at 12.
void AdNetwork::show(const RewardedAdPtr& ad, std::function<void(const AdReward&)> onReward) {
    // Each event reaches the ad only while it is not destroyed; the event keeps the ad until then.
    auto toAd = [ad](auto deliver) {
        return [ad, deliver] {
            if (!ad->destroyed()) deliver(*ad);
        };
    };
    auto failWith = [&](const std::string& error) {
        queue(1, toAd([error](RewardedAd& a) { fire(a.onDisplayFailed, error); }));
    };
    if (!ad->canShow()) return failWith("Ad already shown");
    // Marked before the next two checks, so a failed display uses the ad up as well and another
    // attempt needs a new load.
    ad->shown_ = true;
    if (openAd_) return failWith("Another ad is showing");
    if (script_.displayFails) return failWith(script_.displayError);

    openAd_ = ad;
    queue(1, toAd([](RewardedAd& a) { fire(a.onOpened); }));
    if (script_.paid) queue(1, toAd([revenue = *script_.paid](RewardedAd& a) { fire(a.onPaid, revenue); }));
    if (script_.rewarded)
        queue(1, toAd([reward = script_.reward, onReward = std::move(onReward)](RewardedAd&) {
                  fire(onReward, reward);
              }));
    // Does not go through toAd: openAd_ must be released even when the ad was destroyed while
    // open, or each later show would fail.
    if (script_.closes) queue(script_.closeDelayFrames, [this, ad] { finishShow(ad); });
}

void AdNetwork::finishShow(const RewardedAdPtr& ad) {
    // A scripted close and closeAd may both be queued for one ad; the second finds openAd_ empty
    // or holding another ad and does nothing.
    if (openAd_ != ad) return;
    // Released before the event, so that the close handler can show the next ad straight away.
    openAd_.reset();
    if (!ad->destroyed()) fire(ad->onClosed);
}

void AdNetwork::setPaused(bool paused) {
    calls_.push_back({paused ? "setPaused true" : "setPaused false", ""});
    paused_ = paused;
}

void AdNetwork::clickAd() {
    if (!openAd_) return;
    calls_.push_back({"click", openAd_->unitId()});
    // Clicks are reported through the network-wide events only, also for an ad that came from
    // loadAd. The unit is copied now because the ad may close before delivery.
    queue(1, [this, unit = openAd_->unitId()] { fire(events_.clicked, unit); });
}

void AdNetwork::closeAd() {
    if (!openAd_) return;
    queue(1, [this, ad = openAd_] { finishShow(ad); });
}

std::vector<std::string> AdNetwork::callNames() const {
    std::vector<std::string> out;
    for (auto& c : calls_) out.push_back(c.name);
    return out;
}

// Returns the network to its starting state in place, so references to it stay valid; its name and
// self-loading mode are kept. Queued answers are dropped undelivered.
void AdNetwork::reset() {
    deferred_.clear();
    script_ = Script{};
    events_ = Events{};
    config_ = Config{};
    initialized_ = paused_ = false;
    ready_.clear();
    openAd_.reset();
    calls_.clear();
}

// ---- Ads

// The networks are never destroyed: ads held elsewhere may still report to them at exit.

AdNetwork& Ads::primary() {
    static AdNetwork* network = new AdNetwork("primary", false);
    return *network;
}

AdNetwork& Ads::fallback() {
    static AdNetwork* network = new AdNetwork("fallback", false);
    return *network;
}

AdNetwork& Ads::standby() {
    static AdNetwork* network = new AdNetwork("standby", true);
    return *network;
}

void Ads::reset() {
    primary().reset();
    fallback().reset();
    standby().reset();
}

}  // namespace platform
