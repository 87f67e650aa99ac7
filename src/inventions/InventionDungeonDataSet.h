// The invention dungeon's tables (constants, floors, penalties, monster rows), the player's record, the
// party lists of its two decks and the last battle with its result.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "battle/UnitStatInfo.h"
#include "core/foundation/Bean.h"
#include "core/foundation/FlatMap.h"
#include "core/util/ZUtil.h"
#include "player/EnemyStatDataModel.h"

namespace game {

class Guardian;

struct InventionDungeonConstModel : public Bean {
    InventionDungeonConstModel();

    int32_t max_ticket_count = 0;  // the tickets a full refill gives
    int32_t cash_start_count = 0;  // diamond entries before any is bought
};

// One floor. The effect columns are read from their text form; the last four keys by setdata.
class InventionDungeonModel : public Bean, public MonsterEffectColumns {
public:
    InventionDungeonModel();
    void setdata(const platform::json::Value& json) override;

    int id = 0;  // the floor number, the "stage" of the requests
    int penalty1 = 0;  // ids of penalty rows; an id without a row is no penalty
    int penalty2 = 0;
    int penalty3 = 0;
    int reward_material = 0;
    int invention_min_grade = 0;
    int invention_max_grade = 0;
    std::string monster_pool_id;
    std::string init_monster_appear_count;  // an integer as text
    BigDouble reward_invention_fragment = BigDouble::Zero;
    BigDouble monster_attack = BigDouble::One;
    BigDouble monster_health = BigDouble::One;
    ZUtil::EntryLimit entry_limit;  // none when the row has no "entry_limit"
};

// A rule over an invention-dungeon battle; every word is compared exactly.
class InventionDungeonPenaltyModel : public Bean {
public:
    InventionDungeonPenaltyModel();

    int id = 0;
    std::string condition_target;  // a kind of unit, or "None"
    std::string condition_type;    // "Have" or "Only"
    std::string effect_target;     // "Ally" or "Enemy"
    std::string effect_type;       // "Inc Stat", "Poison" or "Remove"
    std::string stat_target;
    std::string stat;
    float value = 0;
    float penalty_key = 0;

    // The text of "INVENTION_DUNGEON_PENALTY_<penalty_key>" with its seven values filled.
    std::string getPenalty() const;
};

struct PlayerInventionDungeon : public Bean {
    PlayerInventionDungeon();

    int32_t current_stage = 0;  // highest cleared floor
    int32_t ticket_count = 0;
    int32_t cash_start_count = 0;  // diamond entries left
    int64_t refresh_at = 0;        // unix seconds of the full refill; below 1: full
    int32_t current_party = 0;     // deck 1 or 2
};

class InventionDungeonDataSet {
public:
    static inline std::shared_ptr<const InventionDungeonConstModel> constModel;  // none until the tables load
    static inline FlatMap<int, std::shared_ptr<const InventionDungeonModel>> dungeon_model_dict;  // by floor
    static inline FlatMap<int, std::shared_ptr<const InventionDungeonPenaltyModel>> penalty_model_dict;
    static inline FlatMap<std::string, std::shared_ptr<EnemyStatDataModel>> invention_dungeon_enemy_stat_dict;

    static inline std::shared_ptr<PlayerInventionDungeon> pInventionDungeon;  // none before the first reply
    static inline std::vector<std::string> partyGuardianTypeList;
    static inline std::vector<std::string> standbyGuardianTypeList;

    // The last start and the last result.
    static inline int battle_id = 0;
    static inline int battle_stage = 0;
    static inline bool is_win = false;
    static inline int reward_material = 0;
    static inline int reward_invention = 0;  // a catalogue id, 0 for none
    static inline int reward_invention_fragment = 0;

    // The "invention_dungeon" table set; false (tables kept) when it cannot be read.
    static bool initModel(const platform::json::Value& json);

    static std::vector<std::shared_ptr<const InventionDungeonModel>> getDungeonModelList();  // by floor
    static std::shared_ptr<const InventionDungeonModel> getDungeonModel(int stage);
    static std::shared_ptr<const InventionDungeonPenaltyModel> getPenaltyModel(int id);
    static std::shared_ptr<EnemyStatDataModel> getEnemyStatData(const std::string& monster_type);

    // The owned guardians of each list, in the base guardian order.
    static std::vector<std::shared_ptr<Guardian>> partyList();
    static std::vector<std::shared_ptr<Guardian>> standbyList();

    // Replaces the record; a value that is not an object (or cannot be read) keeps the old one.
    static void setPlayerInventionDungeon(const platform::json::Value& json);
    static void setPlayerInventionDungeon(const Json* json);
    // Both lists from the owned guardians' flags of deck 1 or 2; any other deck leaves both empty.
    static void setPartyMember(int party);

    // "INVENTION_DUNGEON_CASH_START_COST<n>" for the next diamond entry, n counted from 1.
    static std::string getCashStartCostKey();
    // The next diamond entry's price, -1 without constants, record or price row (logged).
    static int getCashStartCost();

    // Reply appliers of the requests.
    static void afterPage(const platform::json::Value& playerInventionDungeon);
    static void afterChangeParty(const platform::json::Value& playerInventionDungeon);
    static void afterDeploy(const platform::json::Value& guardianList);
    static void afterStart(int battleId, int battleStage);
    static void afterEnd(const platform::json::Value& body);
    static void afterClear(const platform::json::Value& body);

    static void reset();
};

}  // namespace game
