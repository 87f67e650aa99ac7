// A battle background row: its picture key, the enemy portal's picture key and whether a night
// variant exists.
#pragma once

#include <cstdint>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

class BattleBgModel : public Bean {
  public:
    BattleBgModel();

    int32_t id = 0;
    std::string bg_key;
    std::string portal_key;
    int32_t has_night = 0;
    bool is_night_exist = false;  // has_night > 0

    void setdata(const platform::json::Value& json) override;
    void init();
    // bg_key, or on a 50 % roll bg_key + "_night" when a night variant exists; each call rolls anew
    // (on the battle's generator, with the battle engine).
    std::string getBg() const;
};

}  // namespace game
