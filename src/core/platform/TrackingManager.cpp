// The fan-out of tracking calls to the services.
#include "core/platform/TrackingManager.h"

#include "core/platform/AnalyticsMessagingService.h"
#include "core/platform/AttributionService.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Creates the services whenever the list is asked for while empty, and passes each tracking call
// to them one after the other. Every method goes through list(), so the objects exist even before
// Init, which is what starts them. After a reset the next access builds new objects on which Init
// has not been called.
std::vector<std::unique_ptr<ITrackingManager>>& list() {
    static std::vector<std::unique_ptr<ITrackingManager>> services;
    if (services.empty()) {
        services.push_back(std::make_unique<AttributionService>());
        services.push_back(std::make_unique<AnalyticsMessagingService>());
    }
    return services;
}

const bool kTrackingManagerReset = platform::onReset([] { TrackingManager::reset(); });

}  // namespace

const std::vector<std::unique_ptr<ITrackingManager>>& TrackingManager::_trackingManagerList() { return list(); }

void TrackingManager::Init() {
    for (auto& s : list()) s->Init();
}

void TrackingManager::LogEvent(const std::string& name, const std::optional<TrackingParams>& parameters) {
    for (auto& s : list()) {
        // The overloads stay apart so that a service can tell an event without parameters from one
        // with an empty map.
        if (parameters)
            s->LogEvent(name, *parameters);
        else
            s->LogEvent(name);
    }
}

void TrackingManager::TrackAdRevenue(AdsInfo::AdsManagerType lastSource, double value, const std::string& currency,
                                     const std::string& network) {
    for (auto& s : list()) s->TrackAdRevenue(lastSource, value, currency, network);
}

void TrackingManager::SetCustomUserId(const std::optional<std::string>& socialId) {
    for (auto& s : list()) s->SetCustomUserId(socialId);
}

// Destroys the service objects, so no pointer to one may be kept across a reset.
void TrackingManager::reset() { list().clear(); }

}  // namespace game
