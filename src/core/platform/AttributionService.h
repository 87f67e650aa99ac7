// The install-attribution service's wrapper: starts its SDK on a scene object of its own and hands it
// events, ad revenue, the custom user id and the push token for uninstall tracking.
#pragma once

#include "core/platform/TrackingManager.h"

namespace game {

class AttributionService : public ITrackingManager {
public:
    // The scene object's name; it is a child of PluginControl::mb's object.
    static constexpr const char* kObjectName = "AttributionService";

    void Init() override;
    // Makes the SDK's object with the configured key and secret; the SDK starts tracking on creation.
    void StartInit();
    void LogEvent(const std::string& name) override;
    void LogEvent(const std::string& name, const TrackingParams& parameters) override;
    void TrackAdRevenue(AdsInfo::AdsManagerType lastSource, double value, const std::string& currency,
                        const std::string& network) override;
    // socialId, or the device's unique identifier when it is absent or empty.
    void SetCustomUserId(const std::optional<std::string>& socialId) override;

    static void registerUninstallToken(const std::string& token);

    static void reset();
};

}  // namespace game
