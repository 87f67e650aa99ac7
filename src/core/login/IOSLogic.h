// Reports to the game server which app-tracking permission popup the player was shown.
#pragma once

#include <string>

namespace game {

class IOSLogic {
public:
    // Sends "ios/IosAttPopupType" with the device id and popupType ("popupType1", "popupType2");
    // the reply is not read, a failure gets the request layer's central handling.
    static void popupType(const std::string& popupType);
};

}  // namespace game
