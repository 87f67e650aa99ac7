// Start of the tracking services and the event entry points.
#include "core/platform/PluginControl.h"

#include "core/config/SettingInfo.h"
#include "core/foundation/Log.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"

namespace game {
namespace {

std::optional<std::string> gSetting;

const bool kPluginControlReset = platform::onReset([] { PluginControl::reset(); });

}  // namespace

const std::string& PluginControl::setting() {
    if (!gSetting) gSetting = SettingInfo::build().build_type == SettingInfo::BuildType::korean ? "kr" : "global";
    return *gSetting;
}

void PluginControl::init(platform::Component* host) {
    mb = host;
    Log::i("plugin init start");
    Log::i(setting());
    TrackingManager::Init();
    Log::i("plugin init end");
}

void PluginControl::tracking(const std::string& name, const std::optional<TrackingParams>& parameters) {
    if (name.empty()) return;
    TrackingManager::LogEvent(name, parameters);
}

void PluginControl::trackingOnce(const std::string& name) {
    if (name.empty()) return;
    std::string key = "tracking_" + name;
    if (platform::Prefs::HasKey(key)) return;
    tracking(name);
    platform::Prefs::SetInt(key, 1);
    // Written now, off this thread, so that the event stays reported once even if the process ends soon.
    platform::Prefs::saveSoon();
}

void PluginControl::reset() {
    mb = nullptr;
    gSetting.reset();
}

}  // namespace game
