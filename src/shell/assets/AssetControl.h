// The game's asset catalog service. Loads are made by the requesters on platform::AssetCatalog directly.
#pragma once

namespace platform {
class RoutineHost;
}

namespace game {

class AssetControl {
public:
    // The start-up step, called once with the start object before any catalog request: opens the
    // catalog's label table. Later calls change nothing.
    static void init(platform::RoutineHost* mb);

    static inline bool isInit = false;
};

}  // namespace game
