// The app-tracking popup report.
#include "core/login/IOSLogic.h"

#include "core/config/Setting.h"
#include "core/net/Comm.h"

namespace game {

// Posts one form to the main site, its parameters alternating names and values, and does nothing
// on success.
void IOSLogic::popupType(const std::string& popupType) {
    Comm::request(Comm::Type::main, "ios/IosAttPopupType", [](const Response&) {},
                  {"device_id", Setting::uid, "popup_type", popupType});
}

}  // namespace game
