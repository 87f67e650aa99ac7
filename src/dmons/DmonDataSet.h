// The dmon tables, the player's dmons and the dmon dungeon state.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"
#include "dmons/DmonOptionModels.h"
#include "platform/Json.h"
#include "player/Reward.h"

namespace game {

// An owned dmon; its type is the type of the guardian it belongs to.
struct Dmon : public Bean, public std::enable_shared_from_this<Dmon> {
    Dmon();
    Dmon(std::string dmon_type);

    int32_t player_id = 0;
    std::string dmon_type;
    int32_t phase = 0;  // 0 not owned, 1 to 6
    int32_t fragment = 0;

    bool isInc(int at_phase) const { return phase >= at_phase; }
    // The idle sprite name of a frame: the type, "Demon-Idle_" ("ADemon-Idle_" from phase 5 on) and the frame.
    std::string dmonSpriteName(int frame) const;
    // Fills the fields only; the data set rebuilds the stat source after storing the record.
    void setDmonData(const Json& json);
};

// A dmon dungeon floor row.
struct DmonDungeonModel {
    int difficulty = 0;
    int stage = 0;
    Reward reward;
    std::string monster_pool_id;
    std::string monster_attack = "1";  // big numbers as text
    std::string monster_health = "1";
    std::string init_monster_appear_count;  // an integer as text
    std::vector<int> mission;               // mission row ids, the first three judged at a win
};

// The dmon dungeon's constant row.
struct DmonDungeonConstModel {
    int fragment_count_on_duplicate = 0;  // genome fragments given for an egg of a dmon owned already
};

class Guardian;

class DmonDataSet {
  public:
    static inline std::vector<std::shared_ptr<Guardian>> partyList;  // the dmon dungeon's current party
    // None until the dmon tables load.
    static inline std::shared_ptr<const DmonDungeonConstModel> dmonDungeonConstModel;
    // The last dungeon sweep gave a dmon not owned before.
    static inline bool dungeonClearNewDmon = false;

    static inline std::map<std::string, std::shared_ptr<const DmonModel>> dmon_model_dict;
    static inline std::map<int, std::shared_ptr<const DmonBasicOptionModel>> dmon_basic_option_model_dict;
    static inline std::map<int, std::map<int, std::shared_ptr<const DmonSpecialOptionModel>>>
        dmon_special_option_model_dict;                                    // by id, then guardian rank
    static inline std::map<std::string, std::shared_ptr<Dmon>> dmon_dict;  // the player's, by type

    // Dmon dungeon rows by difficulty, then stage; mission rows by id.
    static inline std::map<int, std::map<int, std::shared_ptr<const DmonDungeonModel>>> dmon_dungeon_model_dict;
    static inline std::map<int, std::shared_ptr<const DmonDungeonMissionModel>> dmon_dungeon_mission_model_dict;
    static inline int battle_id = 0;  // the running dmon dungeon battle
    static inline std::shared_ptr<const DmonDungeonModel> battleDmonDungeonModel;  // its row
    static inline bool is_win = false;  // the last end reply's verdict

    static std::shared_ptr<const DmonDungeonModel> getDmonDungeonModel(int difficulty, int stage);
    static std::shared_ptr<const DmonDungeonMissionModel> getMissionModel(int id);

    static std::shared_ptr<const DmonModel> getDmonModel(const std::string& dmon_type);
    static std::shared_ptr<const DmonBasicOptionModel> getDmonBasicOption(int id);
    static std::shared_ptr<const DmonSpecialOptionModel> getDmonSpecialOption(int id, int guardianRank);
    static std::shared_ptr<Dmon> getDmon(const std::string& dmon_type);

    // Whether the record is a dmon the player gains: none of its type is held, or the held one is at
    // phase 0 while the record has phase 1. Reports "dmon_acquire" when so; stores nothing.
    static bool checkNewDmon(const Dmon& dmon);
    // Reads a non-empty "dmon_list" into records, stores them by type and rebuilds their stat sources.
    static void setDmonData(const platform::Json& json);

    // Loader (false for a set without its object) of the table set "dmon" ("dmon_model_set"): catalogue and
    // option rows.
    static bool initModel(const platform::Json& json);
    static void reset();
};

}  // namespace game
