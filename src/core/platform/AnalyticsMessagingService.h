// The analytics service's wrapper, which also carries push messaging: events once the SDK is ready,
// the push token and message handlers, and the token upload to the game server.
#pragma once

#include <atomic>

#include "core/platform/TrackingManager.h"
#include "platform/Push.h"

namespace game {

class AnalyticsMessagingService : public ITrackingManager {
public:
    // The SDK reported that everything it needs is available. Set by the readiness answer, which may
    // come on another thread; until then events are dropped and messaging is ignored.
    static inline std::atomic<bool> isServiceInit{false};

    // Sends the service's start event, then checks the SDK's dependencies asynchronously.
    void Init() override;
    // Sent only while the service is ready.
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const TrackingParams& parameters) override;
    void TrackAdRevenue(AdsInfo::AdsManagerType, double, const std::string&, const std::string&) override {}
    void SetCustomUserId(const std::optional<std::string>&) override {}

    // Push events, subscribed when the service becomes ready.
    static void OnTokenReceived(const std::string& token);
    static void OnMessageReceived(const platform::Push::Message& message);

    // Registers the device's push token with the game server ("plugin/FCMUpdate") with the push
    // setting, language and build type; returns at once, the upload follows when the token arrives.
    // With push turned off it first cancels every scheduled local notification.
    static void UpdateFCMToken();

    static void reset();
};

}  // namespace game
