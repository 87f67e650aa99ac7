// The guild raid's floor row and live raid state, as far as the raid boss's stats read them.
#pragma once

#include <cstdint>
#include <memory>
#include <map>
#include <optional>
#include <string>
#include <vector>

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
    float splash_range = 0;
    std::vector<int> boss_passive_id_list;
};



// One passive effect of a floor's boss.
struct GuildbossBossPassiveModel {
    int id = 0;
    int type = 0;  // 1 to 5, see getTypeStr
    float value = 0;
    int rate = 0;        // chance in percent points
    std::string target;  // "Boss": the boss itself; anything else: every guardian of the raid party

    // "IgnoreDamage", "IgnoreDecResistance", "RangeDamageReduce", "DecSkillChance", "Poison" for the
    // types 1 to 5; none for any other type.
    std::optional<std::string> getTypeStr() const;
};

// The running raid: its floor and the boss's health left.
struct GuildbossMain {
    int floor = 0;
    int64_t cur_hp = 0;
};

// The player's raid record: the raid party in use, 1 or 2.
struct PlayerGuildboss {
    int current_party = 1;
};

class Guardian;

class GuildbossDataSet {
  public:
    static inline std::shared_ptr<GuildbossMain> guildbossMain;  // none while no raid runs
    static inline std::map<int, std::shared_ptr<const GuildbossFloorModel>> floor_model_dict;  // by floor
    static inline std::map<int, std::shared_ptr<const GuildbossBossPassiveModel>> boss_passive_model_dict;
    // The active raid party (already without the floor's barred group).
    static inline std::vector<std::shared_ptr<Guardian>> raidGuardianList;
    static inline std::vector<std::shared_ptr<Guardian>> partyList;  // the raid deck being arranged
    static inline std::shared_ptr<PlayerGuildboss> playerGuildBoss;  // none before the raid page

    // The floor's row; a floor above the last row uses the last row; none without rows.
    static std::shared_ptr<const GuildbossFloorModel> getCurFloorModel(int floor);
    static std::vector<std::shared_ptr<Guardian>> getCurRaidGuardianList(int floor);
    static std::shared_ptr<const GuildbossBossPassiveModel> getBossPassiveModel(int id);
    static void reset();
};

}  // namespace game
