// The tracking services behind PluginControl: the interface each service's wrapper implements and the
// fan-out to all of them, in the order attribution, analytics.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Param.h"
#include "core/platform/AdsInfo.h"

namespace game {

// An event's parameters; each value is handed on as its text form.
using TrackingParams = std::map<std::string, Param>;

class ITrackingManager {
public:
    virtual ~ITrackingManager() = default;
    virtual void Init() = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const TrackingParams& parameters) = 0;
    virtual void TrackAdRevenue(AdsInfo::AdsManagerType lastSource, double value, const std::string& currency,
                                const std::string& network) = 0;
    virtual void SetCustomUserId(const std::optional<std::string>& socialId) = 0;
};

class TrackingManager {
public:
    // The services, built at first use: AttributionService, then AnalyticsMessagingService.
    static const std::vector<std::unique_ptr<ITrackingManager>>& _trackingManagerList();

    // Each call goes to every service in list order.
    static void Init();
    // LogEvent(name) on each service when parameters is absent, else LogEvent(name, parameters).
    static void LogEvent(const std::string& name, const std::optional<TrackingParams>& parameters = std::nullopt);
    // After a rewarded view.
    static void TrackAdRevenue(AdsInfo::AdsManagerType lastSource, double value, const std::string& currency,
                               const std::string& network);
    // The platform player's id after a successful sign-in.
    static void SetCustomUserId(const std::optional<std::string>& socialId);

    static void reset();
};

}  // namespace game
