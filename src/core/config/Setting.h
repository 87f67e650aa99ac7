// Process-wide runtime configuration and identity, copied from the selected build entry at start-up.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/Log.h"
#include "core/foundation/Param.h"
#include "core/config/SettingInfo.h"

namespace game {

class Player;

// Number and date conventions of a culture.
struct CultureInfo {
    std::string name = "en-US";
    char decimalSeparator = '.';
    char groupSeparator = ',';
    bool invariantDates = false;
};

class Setting {
public:
    static inline Log::Level logLevel = Log::Level::INFO;
    static inline bool isLive = false;
    static inline bool useLogin = false;
    static inline std::string loginUrl;
    static inline std::string gameUrl;
    static inline SettingInfo::BuildType build_type = SettingInfo::BuildType::korean;
    static inline SettingInfo::VexaType vexaType = SettingInfo::VexaType::none;
    static inline bool isWinXp = false;
    static inline bool isChina = false;
    static inline std::string version;

    static inline std::string uid;
    static inline std::string provider;
    static inline std::optional<std::string> network_type;
    static inline std::optional<std::string> network_data;
    static inline std::optional<std::string> network_uid;
    static inline std::string advertisingId;

    static inline std::string player_ids;
    static inline std::map<int, std::shared_ptr<Player>> player_dic;
    static inline int player_id = 0;

    static inline std::string locale;
    static inline std::string bannerUrl;
    static inline CultureInfo standardCultureInfo;
    static inline CultureInfo cultureInfo;

    // Fills the configuration; called once by the start-up sequence.
    static void init();

    // Parameters of the game-server log-in family ("auth/Login" and its kin), 13 pairs.
    static Params getParamForGameLogin();
    // Parameters of the gateway's user check, 13 pairs.
    static Params getParamForVexaLogin();
    // Parameters of the reward page's token request, 16 pairs.
    static Params getParamForGetToken();
    // The build type as the game-server log-in sends it: korean 1, global 2, china1 3, china2 4.
    static int getBuildTypeNum();

    static void reset();

private:
    static void updateNetworkUid();
};

}  // namespace game
