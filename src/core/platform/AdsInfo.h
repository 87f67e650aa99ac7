// The ad networks as the tracking services name them.
#pragma once

#include <string>

namespace game {

struct AdsInfo {
    // 0 is no network.
    enum class AdsManagerType { PrimaryAdNetwork = 1, StandbyAdNetwork = 2, FallbackAdNetwork = 3 };

    // "0" for no network, else the network's own name.
    static std::string adsManagerTypeName(AdsManagerType type) {
        switch (type) {
            case AdsManagerType::PrimaryAdNetwork: return "PrimaryAdNetwork";
            case AdsManagerType::StandbyAdNetwork: return "StandbyAdNetwork";
            case AdsManagerType::FallbackAdNetwork: return "FallbackAdNetwork";
        }
        return std::to_string(static_cast<int>(type));
    }
};

}  // namespace game
