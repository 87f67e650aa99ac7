// The platform identity: sign-in to the platform's game services, its 8-day cache in the preference
// store, sign-out, and the device's advertising id.
#pragma once

#include <string>

#include "platform/Routine.h"

namespace game {

class ExternalLogin {
public:
    // The platform identity; team_id repeats id.
    struct PlatformPlayerInfo {
        std::string id;
        std::string name;
        std::string team_id;
        // {"id":...,"name":...,"team_id":...}, members in that order, without blanks.
        std::string toJson() const;
    };

    // The identity type in Setting::network_type and the preference "network_type".
    static constexpr const char* kNetworkType = "googlegames";

    // The start object given to init.
    static inline platform::RoutineHost* mb = nullptr;

    // Configures the game-services client and makes it the active sign-in service. Once at start-up.
    static void init(platform::RoutineHost* paramMb);
    // Puts the cached identity (when usable) into Setting, then signs in; the platform's answer renews
    // the identity and the cache on success and ends the lock "plugin_login" either way.
    static void tryLogin();
    // Deletes the cache, clears the identity in Setting and signs out of the platform.
    static void tryLogout();
    // True when "network_type", "network_data" and "network_time" exist and the last successful
    // sign-in is less than 8 whole days before the device's local now.
    static bool isCheckPlatform();
    // Empties Setting::advertisingId and asks the platform for it; the answer fills it.
    static void RequestAdvertisingId();

    static void reset();
};

}  // namespace game
