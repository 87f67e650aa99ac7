// The attribution wrapper over the platform's attribution SDK.
#include "core/platform/AttributionService.h"

#include "core/config/SettingInfo.h"
#include "core/foundation/Log.h"
#include "core/platform/PluginControl.h"
#include "platform/Analytics.h"
#include "platform/Device.h"
#include "platform/Reset.h"

namespace game {
namespace {

// Hands events, ad revenue and identifiers on to the attribution SDK, which runs as a component on
// a scene object made by StartInit. That object is a child of the host's object when there is one;
// otherwise gOrphan holds it until reset destroys it. No other state is kept here.
constexpr const char* kAttributionServiceTag = "[AttributionService]";

// The SDK's object when the host has none to be its parent.
std::shared_ptr<platform::GameObject> gOrphan;

const bool kAttributionServiceReset = platform::onReset([] { AttributionService::reset(); });

}  // namespace

void AttributionService::Init() { StartInit(); }

void AttributionService::StartInit() {
    platform::Attribution::Config config{SettingInfo::attributionApiKey, SettingInfo::attributionApiSecret, true};
    platform::GameObject* parent = PluginControl::mb ? PluginControl::mb->gameObject() : nullptr;
    std::shared_ptr<platform::GameObject> obj;
    if (parent) {
        obj = parent->addChild(kObjectName);
    } else {
        Log::w(kAttributionServiceTag, "no host object; the SDK object stands alone");
        // Stored outside the method because obj goes away when StartInit returns, and without a
        // parent this pointer is what keeps hold of the object.
        gOrphan = platform::GameObject::create(kObjectName);
        obj = gOrphan;
    }
    // Added last, once the object has its place in the scene, because the SDK starts with this
    // component.
    obj->addComponent<platform::AttributionComponent>(std::move(config));
}

void AttributionService::LogEvent(const std::string& name) {
    Log::i(kAttributionServiceTag, "LogEvent", name);
    platform::Attribution::logEvent(name);
}

void AttributionService::LogEvent(const std::string& name, const TrackingParams& parameters) {
    Log::i(kAttributionServiceTag, "LogEvent", name);
    std::map<std::string, std::string> values;
    // The map holds one entry per key, so a key that came twice would keep its last value.
    for (auto& [key, value] : parameters) values[key] = value.str();
    platform::Attribution::logEvent(name, values);
}

void AttributionService::TrackAdRevenue(AdsInfo::AdsManagerType lastSource, double value,
                                        const std::string& currency, const std::string& network) {
    std::string source = AdsInfo::adsManagerTypeName(lastSource);
    Log::i(kAttributionServiceTag, "TrackAdRevenue", source);
    // The SDK's structure takes the currency before the value, the reverse of this method's
    // parameters; keep the order when adding a field.
    platform::Attribution::trackAdRevenue({source, currency, value, network});
}

void AttributionService::SetCustomUserId(const std::optional<std::string>& socialId) {
    // Presence is tested before emptiness, so an absent id is never dereferenced. An id of "abc"
    // is sent as it is, while an empty one gives the device's uid.
    platform::Attribution::setCustomUserId(socialId && !socialId->empty() ? *socialId
                                                                          : platform::Device::info().uid);
}

void AttributionService::registerUninstallToken(const std::string& token) {
    platform::Attribution::registerUninstallToken(token);
}

void AttributionService::reset() {
    // An object made under the host is not held here and is left alone.
    if (gOrphan) gOrphan->destroy();
    gOrphan.reset();
}

}  // namespace game
