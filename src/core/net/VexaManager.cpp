// Service gateway client.
#include "core/net/VexaManager.h"

#include "shell/start/Setting.h"

namespace game {

std::string VexaManager::getvexaServiceKey() {
    bool korean = Setting::build_type == SettingInfo::BuildType::korean;
    if (Setting::isLive) return korean ? SettingInfo::vexaServiceLiveKey_kor : SettingInfo::vexaServiceLiveKey_glo;
    return korean ? SettingInfo::vexaServiceDevKey_kor : SettingInfo::vexaServiceDevKey_glo;
}

std::string VexaManager::getvexaServiceUrl() {
    return Setting::isLive ? SettingInfo::vexaServiceLiveUrl : SettingInfo::vexaServiceDevUrl;
}

}  // namespace game
