// The guild raid's floor row and live raid state, as far as the raid boss's stats read them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace game {

class GuildbossFloorModel {
  public:
    std::string boss_type;  // a guardian type
    int floor = 0;
    std::string attack;  // a big number as text
    int64_t max_hp = 0;
    float attack_speed = 0;
    float attack_range = 0;
    std::string immune_type;  // "P", else ability
    float immune_rate = 0;
    int skill_prob = 0;
    int status_effect = 0;
};

// The running raid: its floor and the boss's health left.
struct GuildbossMain {
    int floor = 0;
    int64_t cur_hp = 0;
};

class GuildbossDataSet {
  public:
    static inline std::shared_ptr<GuildbossMain> guildbossMain;  // none while no raid runs
    static void reset() { guildbossMain.reset(); }
};

}  // namespace game
