// The invention dungeon's state, stage rows, penalty rows and monster table.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "battle/EnemyStatDataModel.h"
#include "battle/UnitStatInfo.h"

namespace game {

class InventionDungeonModel : public MonsterEffectColumns {
public:
    std::string monster_pool_id;
    int penalty1 = 0;  // ids of penalty rows
    int penalty2 = 0;
    int penalty3 = 0;
    BigDouble monster_attack = BigDouble::One;
    BigDouble monster_health = BigDouble::One;
    int id = 0;                             // the stage
    std::string init_monster_appear_count;  // an integer as text
};

// A rule over an invention-dungeon battle; every word is compared exactly.
class InventionDungeonPenaltyModel {
public:
    int id = 0;
    std::string condition_target;  // a kind of unit, or "None"
    std::string condition_type;    // "Have" or "Only"
    std::string effect_target;     // "Ally" or "Enemy"
    std::string effect_type;       // "Inc Stat", "Poison" or "Remove"
    std::string stat_target;
    std::string stat;
    float value = 0;
    float penalty_key = 0;
};

class Guardian;

// The player's invention dungeon record, as far as the result screen reads it.
struct PlayerInventionDungeon {
    int ticket_count = 0;
};

struct InventionDungeonConstModel {
    int max_ticket_count = 0;
};

class InventionDungeonDataSet {
public:
    // What the last clear gave: an invention id (0 for none), a material amount and fragments.
    static inline int reward_invention = 0;
    static inline int reward_material = 0;
    static inline int reward_invention_fragment = 0;
    static inline std::vector<std::shared_ptr<Guardian>> partyList;  // the content's current party
    static inline std::shared_ptr<PlayerInventionDungeon> pInventionDungeon;   // none before the page
    static inline std::shared_ptr<const InventionDungeonConstModel> constModel;  // none until the tables load
    static inline int battle_id = 0;     // the running invention dungeon battle
    static inline bool is_win = false;   // the last end reply's verdict
    static inline std::map<int, std::shared_ptr<const InventionDungeonModel>> dungeon_model_dict;  // by stage

    // The stage's row, or none.
    static std::shared_ptr<const InventionDungeonModel> getDungeonModel(int stage);

    // Empty until the invention dungeon tables load.
    static inline std::map<std::string, std::shared_ptr<EnemyStatDataModel>> invention_dungeon_enemy_stat_dict;
    static inline std::map<int, std::shared_ptr<const InventionDungeonPenaltyModel>> penalty_model_dict;

    static std::shared_ptr<EnemyStatDataModel> getEnemyStatData(const std::string& monster_type);
    static std::shared_ptr<const InventionDungeonPenaltyModel> getPenaltyModel(int id);

    static void reset();
};

}  // namespace game
