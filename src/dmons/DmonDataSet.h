// The dmon tables, the player's dmons and the dmon dungeon state.
#pragma once

#include <cstdint>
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

// The dmon dungeon's constant row; the hatchery reads its egg limits too.
struct DmonDungeonConstModel : public Bean {
    DmonDungeonConstModel();

    int32_t max_ticket = 0;
    int32_t max_cash = 0;  // diamond entries
    int32_t id = 0;
    int32_t next_difficulty_open_stage = 0;
    int32_t quest_mail_id = 0;
    int32_t fragment_count_on_duplicate = 0;  // genome fragments given for an egg of a dmon owned already
    int32_t max_daily_buy_egg_count = 0;
    int32_t daily_adv_count = 0;
};

class Guardian;

class DmonDataSet {
  public:
    static inline std::vector<std::shared_ptr<Guardian>> partyList;  // the dmon dungeon's current party
    // None until the dmon tables load.
    static inline std::shared_ptr<const DmonDungeonConstModel> dmonDungeonConstModel;
    // The last dungeon sweep gave a dmon not owned before.
    static inline bool dungeonClearNewDmon = false;

    static constexpr int DMON_MAX_GRADE = 6;  // the last phase
    static inline int cash_cost = 100;        // diamonds of one dmon dungeon entry

    static inline std::map<std::string, std::shared_ptr<const DmonModel>> dmon_model_dict;
    static inline std::vector<std::shared_ptr<const DmonEggModel>> dmon_egg_model_list;  // reply order
    static inline std::map<int, std::shared_ptr<const DmonEvolveModel>> dmon_evolve_model_dict;  // by phase
    static inline std::map<int, std::shared_ptr<const DmonBasicOptionModel>> dmon_basic_option_model_dict;
    static inline std::map<int, std::map<int, std::shared_ptr<const DmonSpecialOptionModel>>>
        dmon_special_option_model_dict;                                    // by id, then guardian rank
    static inline std::map<std::string, std::shared_ptr<Dmon>> dmon_dict;  // the player's, by type

    // The dmon page and the egg purchases.
    static inline bool is_dmon_opened = false;
    static inline int daily_buy_egg_count = 0;  // eggs bought today
    static inline int adv_remain = 0;           // ad eggs left before adv_refresh_at
    static inline int64_t adv_refresh_at = 0;   // server unix seconds
    // The newly got dmon of the last egg purchase, DNA exchange or egg reward, and whether it was owned
    // (phase above 0) before.
    static inline std::shared_ptr<Dmon> buy_egg_dmon;
    static inline bool buy_already_have_dmon = false;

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
    // Every stored record, phase 0 included, by type.
    static std::vector<std::shared_ptr<Dmon>> getDmonList();
    static std::shared_ptr<const DmonEvolveModel> getDmonEvolveModel(int phase);
    // The egg row at a position of the list (0 normal, 1 Patch, 2 Publi, 3 Cheat); none past the end.
    static std::shared_ptr<const DmonEggModel> getDmonEggModel(int position);
    // Whether a record of the dmon's type is stored with a phase above 0.
    static bool isHaveDmon(const Dmon& dmon);

    // Whether the record is a dmon the player gains: none of its type is held, or the held one is at
    // phase 0 while the record has phase 1. Reports "dmon_acquire" when so; stores nothing.
    static bool checkNewDmon(const Dmon& dmon);
    // Reads a non-empty "dmon_list" into records, stores them by type and rebuilds their stat sources;
    // records not in the list stay.
    static void setDmonData(const platform::Json& json);
    // Stores by type (insert or replace) and rebuilds its stat sources; none is ignored.
    static void setDmon(const std::shared_ptr<Dmon>& dmon);
    // Reads and stores a record; none, or an object that does not read, is ignored (logged). Returns the
    // stored record.
    static std::shared_ptr<Dmon> setDmon(const platform::Json* json);

    // The page reply: the open flag and the purchase counters of "player_dmon_buy".
    static void setDmonPage(bool active, const platform::Json* playerDmonBuy);
    // An egg purchase: the newly got dmon, whether it was owned, the counters, then stored. Without a
    // "dmon" object nothing changes, the counters included.
    static void setBuyEggDmon(const platform::Json* dmon, const platform::Json* playerDmonBuy);
    // A DNA exchange: the paying dmon stored, then the hatched one as for an egg (no counters).
    static void afterBuyEggDmonFragment(const platform::Json* useDmon, const platform::Json* buyDmon);
    // A mail or dispatch reward, before the grant stores it: the first of its "dmon_list" becomes the newly
    // got dmon (stored nothing); without one the newly got dmon is cleared. None is ignored.
    static void setBuyEggDmonFromRewardJson(const platform::Json* rewardResult);
    // Eggs left today: the constant row's daily maximum less those bought (negative past it; 0 before
    // the tables load).
    static int remainDailyBuyEggCount();

    // The login's fill: the player's dmons and the purchase counters of an earlier login go first.
    static void setLoginDmonData(const platform::Json& json);
    static void clearPlayerDmons();

    // Loader (false for a set without its object, or a row that does not read; tables kept) of the table
    // set "dmon" ("dmon_model_set"): catalogue, egg, evolution and option rows and the constant row. A
    // repeated key of a single-key table keeps its first row (logged).
    static bool initModel(const platform::Json& json);
    static void reset();
};

}  // namespace game
