// The game's one entry to the tracking services: events reported every time or once per installation,
// the region text of the build, and the host object the plugins run on.
#pragma once

#include <optional>
#include <string>

#include "core/platform/TrackingManager.h"
#include "platform/Engine.h"

namespace game {

class PluginControl {
public:
    // The host given to init (the start object): runs the plugins' routines and parents their objects.
    static inline platform::Component* mb = nullptr;

    // "kr" for a Korean build, "global" for every other build type; fixed at first use.
    static const std::string& setting();

    // Keeps the host and starts the tracking services. Once at start-up.
    static void init(platform::Component* host);
    // Reports an event to every service; an empty name does nothing.
    static void tracking(const std::string& name, const std::optional<TrackingParams>& parameters = std::nullopt);
    // Reports an event once per installation: the preference "tracking_" + name remembers it.
    static void trackingOnce(const std::string& name);

    static void reset();
};

}  // namespace game
