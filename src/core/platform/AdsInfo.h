// The rewarded-ad settings of one build type, the purposes of an ad and the ad networks by name.
#pragma once

#include <map>
#include <string>

namespace game {

struct AdsInfo {
    // The purpose of an ad; its name is sent to the server as "ad_type".
    enum class AdType {
        ad_box = 0,
        ad_daily = 1,
        ad_mail = 2,
        ad_speed2 = 3,
        ad_vault = 4,
        ad_egg = 5,
        ad_del = 6,
        ad_tower = 7,
        ad_recruit = 8,
        ad_dungeon = 9,
        ad = 10,  // the key of the configured ad unit id; nothing shows it
    };

    // 0 is no network.
    enum class AdsManagerType { PrimaryAdNetwork = 1, StandbyAdNetwork = 2, FallbackAdNetwork = 3 };

    // The primary network's application ids, in that network's own format; no operation reads them.
    std::string PrimaryAndroidAppId;
    std::string PrimaryIOSAppId;
    // The primary network's rewarded ad unit ids by purpose.
    std::map<AdType, std::string> PrimaryAdUnitId;

    static const char* adTypeName(AdType type) {
        switch (type) {
            case AdType::ad_box:
                return "ad_box";
            case AdType::ad_daily:
                return "ad_daily";
            case AdType::ad_mail:
                return "ad_mail";
            case AdType::ad_speed2:
                return "ad_speed2";
            case AdType::ad_vault:
                return "ad_vault";
            case AdType::ad_egg:
                return "ad_egg";
            case AdType::ad_del:
                return "ad_del";
            case AdType::ad_tower:
                return "ad_tower";
            case AdType::ad_recruit:
                return "ad_recruit";
            case AdType::ad_dungeon:
                return "ad_dungeon";
            case AdType::ad:
                return "ad";
        }
        return "ad";
    }

    // "0" for no network, else the network's own name.
    static std::string adsManagerTypeName(AdsManagerType type) {
        switch (type) {
            case AdsManagerType::PrimaryAdNetwork:
                return "PrimaryAdNetwork";
            case AdsManagerType::StandbyAdNetwork:
                return "StandbyAdNetwork";
            case AdsManagerType::FallbackAdNetwork:
                return "FallbackAdNetwork";
        }
        return std::to_string(static_cast<int>(type));
    }
};

}  // namespace game
