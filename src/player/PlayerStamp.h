// The ad-stamp card: the player's stamp record and the card's constants row.
#pragma once

#include <cstdint>

#include "core/foundation/Bean.h"

namespace game {

class PlayerStamp : public Bean {
  public:
    PlayerStamp() {
        static const bool kInit =
            Bean::initBean<PlayerStamp>({{"stamp", &PlayerStamp::stamp},
                                         {"daily_count", &PlayerStamp::daily_count},
                                         {"refresh_at", &PlayerStamp::refresh_at},
                                         {"adv_removed", &PlayerStamp::adv_removed},
                                         {"is_adv_remove_avail", &PlayerStamp::is_adv_remove_avail}});
        (void)kInit;
    }

    int32_t stamp = 0;
    int32_t daily_count = 0;
    int64_t refresh_at = 0;   // server unix seconds
    int32_t adv_removed = 0;  // 1: ads are removed
    bool is_adv_remove_avail = false;
};

class StampConstModel : public Bean {
  public:
    StampConstModel() {
        static const bool kInit =
            Bean::initBean<StampConstModel>({{"stamp_reward", &StampConstModel::stamp_reward},
                                             {"daily_count", &StampConstModel::daily_count}});
        (void)kInit;
    }

    std::string stamp_reward;  // a reward data code
    int32_t daily_count = 0;
};

}  // namespace game
