// The dmon tables, the player's dmons and the dmon dungeon state.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/foundation/FlatMap.h"
#include "core/util/ZUtil.h"
#include "dmons/DmonOptionModels.h"
#include "platform/Json.h"
#include "player/Reward.h"
#include "stats/Stat.h"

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
    void setDmonData(const platform::json::Value& json);
};

// A dmon dungeon floor row.
struct DmonDungeonModel : public Bean {
    DmonDungeonModel();

    int32_t difficulty = 0;  // 1 easy, 2 medium, 3 hard
    int32_t stage = 0;       // from 1
    std::string monster_pool_id;
    std::string init_monster_appear_count;  // an integer as text
    std::string monster_attack = "1";       // big numbers as text
    std::string monster_health = "1";
    // Carried, not read.
    std::string guardian_number_limit, normal_immune_type, normal_immune_value, normal_status_effect_type,
        normal_status_effect_chance, normal_status_effect_value, normal_status_effect_duration, boss_immune_type,
        boss_immune_value, boss_status_effect_type, boss_status_effect_chance, boss_status_effect_value,
        boss_status_effect_duration;
    std::string dmon_type;  // "None": a floor without a dmon
    Reward reward;          // dmon_egg or dmon_fragment of the floor's dmon; none when the row has no reward
    std::vector<ZUtil::EntryLimitType> entry_limit;  // from "1,4"
    std::vector<int> mission;                        // mission row ids, the first three judged at a win

    // Also reads "reward", "entry_limit" and "mission"; an element of a list that is not an integer (or not
    // a limit) is left out, logged.
    void setdata(const platform::json::Value& json) override;
    // The floor's dmon picture of a frame: the egg picture for "None", the grown form on difficulty 3.
    std::string dmonSpriteName(int index) const;
};

// A row of the dmon ranking: a player's place and counts of dmons by phase.
struct DmonRanking : public Bean {
    DmonRanking();

    int32_t rank = 0;  // -1: no place number, percent_rank instead
    int32_t percent_rank = 0;
    std::string player_name;
    int32_t phase1 = 0, phase2 = 0, phase3 = 0, phase4 = 0, phase5 = 0, phase6 = 0;
};

// The player's dmon dungeon record.
struct PlayerDmonDungeon : public Bean {
    PlayerDmonDungeon();

    int32_t stage_unlocked_easy = 0, stage_unlocked_medium = 0, stage_unlocked_hard = 0;  // below 1: closed
    int32_t star_collected_easy = 0, star_collected_medium = 0, star_collected_hard = 0;
    int32_t ticket_count = 0;
    int32_t cash_count = 0;     // diamond entries left
    int32_t current_party = 0;  // 1 or 2
    int64_t refresh_at = 0;     // server unix seconds of the next ticket refill

    // The medium value for 2, the hard for 3, the easy for anything else.
    int getStage(int difficulty) const;
    int getStarCollect(int difficulty) const;
    // Difficulty 1 to 3 with an open floor.
    bool unlockDifficulty(int difficulty) const;
};

// The player's record of one open floor.
struct PlayerDmonStage : public Bean {
    PlayerDmonStage();

    int32_t stage = 0;
    int32_t difficulty = 0;
    int32_t entries_left = 0;
    bool mission1 = false, mission2 = false, mission3 = false;  // stars
};

// A star quest row.
struct DmonQuestModel : public Bean {
    DmonQuestModel();

    int32_t difficulty = 0;
    int32_t star_count = 0;
    Reward reward;

    void setdata(const platform::json::Value& json) override;
};

// One claimed star quest.
struct PlayerDmonQuest : public Bean {
    PlayerDmonQuest();

    int32_t difficulty = 0;
    int32_t stars = 0;  // the quest's star_count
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
    // None until the dmon tables load.
    static inline std::shared_ptr<const DmonDungeonConstModel> dmonDungeonConstModel;
    // The last dungeon sweep gave a dmon not owned before.
    static inline bool dungeonClearNewDmon = false;

    static constexpr int DMON_MAX_GRADE = 6;  // the last phase
    static inline int cash_cost = 100;        // diamonds of one dmon dungeon entry

    static inline FlatMap<std::string, std::shared_ptr<const DmonModel>> dmon_model_dict;
    static inline std::vector<std::shared_ptr<const DmonEggModel>> dmon_egg_model_list;  // reply order
    static inline FlatMap<int, std::shared_ptr<const DmonEvolveModel>> dmon_evolve_model_dict;  // by phase
    static inline FlatMap<int, std::shared_ptr<const DmonBasicOptionModel>> dmon_basic_option_model_dict;
    static inline FlatMap<int, FlatMap<int, std::shared_ptr<const DmonSpecialOptionModel>>>
        dmon_special_option_model_dict;                                    // by id, then guardian rank
    static inline std::map<std::string, std::shared_ptr<Dmon>> dmon_dict;  // the player's, by type

    // The ranking in server order, the player's own row, and the dmons of the player last asked for (owned
    // ones, highest phase first, then by guardian group).
    static inline std::vector<std::shared_ptr<DmonRanking>> dmon_ranking_list;
    static inline std::shared_ptr<DmonRanking> user_dmon_ranking;
    static inline std::optional<std::vector<std::shared_ptr<Dmon>>> ranking_user_team_list;
    // A present list replaces the ranking and the own row (none without an own row); absent changes nothing.
    static void setDmonRanking(const platform::json::Value& rankingList, const platform::json::Value& userRanking);
    // A present list replaces the other player's dmons; absent changes nothing.
    static void setDmonRankingTeam(const platform::json::Value& teamList);

    // The dmon page and the egg purchases.
    static inline bool is_dmon_opened = false;
    static inline int daily_buy_egg_count = 0;  // eggs bought today
    static inline int adv_remain = 0;           // ad eggs left before adv_refresh_at
    static inline int64_t adv_refresh_at = 0;   // server unix seconds
    // The newly got dmon of the last egg purchase, DNA exchange or egg reward, and whether it was owned
    // (phase above 0) before.
    static inline std::shared_ptr<Dmon> buy_egg_dmon;
    static inline bool buy_already_have_dmon = false;

    // Dmon dungeon rows by difficulty, then stage in the reply's order; mission rows by id; star quest rows
    // by difficulty, in the order first filed.
    static inline FlatMap<int, OrderedMap<int, std::shared_ptr<const DmonDungeonModel>>>
        dmon_dungeon_model_dict;
    static inline FlatMap<int, std::shared_ptr<const DmonDungeonMissionModel>>
        dmon_dungeon_mission_model_dict;
    static inline FlatMap<int, std::vector<std::shared_ptr<const DmonQuestModel>>> dmon_quest_model_dict;
    // Claimed star quests by difficulty, then stars; the reward of the last claim reply.
    static inline std::map<int, std::map<int, std::shared_ptr<PlayerDmonQuest>>> player_dmon_quest_dict;
    static inline std::optional<Reward> questCompleteReward;

    // The player's dungeon record and floor records (by difficulty, then stage; never cleared but by a
    // second login).
    static inline std::shared_ptr<PlayerDmonDungeon> player_dmon_dungeon;
    static inline std::map<int, std::map<int, std::shared_ptr<PlayerDmonStage>>> player_dmon_stage_dict;
    static inline std::vector<std::string> partyGuardianTypeList;    // the selected party
    static inline std::vector<std::string> standbyGuardianTypeList;  // the other owned guardians
    // The floor's record when the last start was sent; none for a locked floor.
    static inline std::shared_ptr<PlayerDmonStage> playerDmonStageBeforeStart;
    static inline int battle_id = 0;  // the running dmon dungeon battle
    static inline std::shared_ptr<const DmonDungeonModel> battleDmonDungeonModel;  // its row
    static inline bool is_win = false;  // the last end reply's verdict
    // The last end reply's and the last sweep's reward dmon: whether it was new, and its record after.
    static inline bool dungeonWinNewDmon = false;
    static inline std::shared_ptr<Dmon> dungeonWinRewardDmon;
    static inline std::shared_ptr<Dmon> dungeonClearRewardDmon;

    static std::shared_ptr<const DmonDungeonModel> getDmonDungeonModel(int difficulty, int stage);
    // The difficulty's floor rows in stored order; none for a difficulty without rows.
    static std::optional<std::vector<std::shared_ptr<const DmonDungeonModel>>> getDmonDungeonModelList(int difficulty);
    // Floor rows times 3.
    static int totalStarCount(int difficulty);
    static std::shared_ptr<PlayerDmonStage> getPlayerDmonStage(int difficulty, int stage);
    static std::shared_ptr<PlayerDmonStage> getPlayerDmonStage(const DmonDungeonModel& ddm);
    // The first floor row of the difficulty naming the dmon type.
    static std::shared_ptr<const DmonDungeonModel> getDmonDungeonModelByDmonType(int difficulty,
                                                                                 const std::string& dmonType);
    static std::shared_ptr<const DmonDungeonMissionModel> getMissionModel(int id);
    // The difficulty's star quest rows in stored order; none for a difficulty without rows.
    static std::optional<std::vector<std::shared_ptr<const DmonQuestModel>>> getDmonQuestModelList(int difficulty);
    static std::shared_ptr<const DmonQuestModel> getDmonQuestModel(int difficulty, int star);
    // Replaces the claimed quests with the array's records; a value that is no array changes nothing.
    static void setPlayerDmonQuest(const platform::json::Value& array);
    static void addPlayerDmonQuest(const std::shared_ptr<PlayerDmonQuest>& pdq);
    static std::shared_ptr<PlayerDmonQuest> getPlayerDmonQuest(int difficulty, int stars);
    // The claim reply's reward and record.
    static void setDmonQuestComplete(const platform::json::Value& reward, const platform::json::Value& playerDmonQuest);

    static void setPlayerDmonDungeon(const platform::json::Value& json);
    static void setPlayerDmonDungeon(const platform::Json* json);
    static void setPlayerDmonStageList(const platform::json::Value& array);
    // The owned guardians of the stored party and standby types, base-sorted, without duplicates.
    static std::vector<std::shared_ptr<Guardian>> partyList();
    static std::vector<std::shared_ptr<Guardian>> standbyList();
    // Both type lists rebuilt from the guardians' flags of party 1 or 2; empty for another party.
    static void setPartyGuardians(int party);
    // A deploy reply's guardians: stored, then moved between the lists by the current party's flag.
    static void setDeployGuardians(const platform::json::Value& array);
    static void setDmonDungeonStartData(int difficulty, int stage);
    // The start reply: the battle id, the floor row, and the battle's party split by its entry limits.
    static void setDmonDungeonStart(int battleId, int difficulty, int stage);
    static void setDmonDungeonEnd(bool isWin, const platform::json::Value& itemResponse, const platform::json::Value& playerDmonDungeon,
                                  const platform::json::Value& playerDmonStageList, const std::string& rewardDmonType);
    static void setDmonDungeonClear(const platform::json::Value& playerDmonDungeon, const platform::json::Value& playerDmonStageList,
                                    const platform::json::Value& itemResponse, const std::string& rewardDmonType);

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
    // records not in the list stay, and a type the list repeats keeps its first record (logged).
    static void setDmonData(const platform::json::Value& json);
    // Stores by type (insert or replace) and rebuilds its stat sources; none is ignored.
    static void setDmon(const std::shared_ptr<Dmon>& dmon);
    // Reads and stores a record; none, or an object that does not read, is ignored (logged). Returns the
    // stored record.
    static std::shared_ptr<Dmon> setDmon(const platform::json::Value& json);

    // The page reply: the open flag and the purchase counters of "player_dmon_buy".
    static void setDmonPage(bool active, const platform::json::Value& playerDmonBuy);
    // An egg purchase: the newly got dmon, whether it was owned, the counters, then stored. Without a
    // "dmon" object nothing changes, the counters included.
    static void setBuyEggDmon(const platform::json::Value& dmon, const platform::json::Value& playerDmonBuy);
    // A DNA exchange: the paying dmon stored, then the hatched one as for an egg (no counters).
    static void afterBuyEggDmonFragment(const platform::json::Value& useDmon, const platform::json::Value& buyDmon);
    // A mail or dispatch reward, before the grant stores it: the first of its "dmon_list" becomes the newly
    // got dmon (stored nothing); without one the newly got dmon is cleared. None is ignored.
    static void setBuyEggDmonFromRewardJson(const platform::json::Value& rewardResult);
    static void setBuyEggDmonFromRewardJson(const platform::Json* rewardResult);
    // Eggs left today: the constant row's daily maximum less those bought (negative past it; 0 before
    // the tables load).
    static int remainDailyBuyEggCount();

    // The login's fill: the player's dmons and the purchase counters of an earlier login go first.
    static void setLoginDmonData(const platform::json::Value& json);
    static void clearPlayerDmons();

    // Loader (false for a set without its object, or a row that does not read; tables kept) of the table
    // set "dmon" ("dmon_model_set"): catalogue, egg, evolution and option rows and the constant row. A
    // repeated key of a single-key table keeps its first row (logged).
    static bool initModel(const platform::json::Value& json);
    static void reset();
};

}  // namespace game
