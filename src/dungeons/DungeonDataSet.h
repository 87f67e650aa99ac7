// The weekday dungeons: their tables, the player's dungeon record, the two dungeon parties, the last
// request's result, the ticket clock and the server's weekday.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/UnitStatInfo.h"
#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/FlatMap.h"
#include "core/time/RemainTimer.h"
#include "player/EnemyStatDataModel.h"
#include "player/Reward.h"

namespace game {

class Guardian;

struct DungeonConstModel : public Bean {
    DungeonConstModel();

    int32_t max_ticket_count = 0;  // the clock refills up to here
    int32_t ticket_tick = 0;       // seconds per refilled ticket
    int32_t ticket_use = 0;
    int32_t cash_start_count = 0;
    int32_t ticket_use_advanced = 0;
    int32_t cash_start_count_advanced = 0;
    int32_t max_limited_ticket_count = 0;
    int32_t max_limited_cash_start_count = 0;
    int32_t daily_adv_count = 0;
};

struct DungeonLevelModel : public Bean {
    DungeonLevelModel();

    int32_t adventure_level = 0;
    int32_t accum_exp = 0;
    // Relative weights of equipment of one to nine stars.
    int32_t one_star_equip_chance = 0;
    int32_t two_star_equip_chance = 0;
    int32_t three_star_equip_chance = 0;
    int32_t four_star_equip_chance = 0;
    int32_t five_star_equip_chance = 0;
    int32_t six_star_equip_chance = 0;
    int32_t seven_star_equip_chance = 0;
    int32_t eight_star_equip_chance = 0;
    int32_t nine_star_equip_chance = 0;

    // Weight of star 1 to 9; 0 for any other star.
    int32_t weight(int star) const;
};

struct DungeonSettingModel : public Bean {
    DungeonSettingModel();

    std::string dungeon_name;
    std::string enter_day;       // weekday numbers 0-6 (0 Sunday) joined by ","
    std::string disabled_group;  // "Patch", "Publi", "Cheat"; anything else bars none
    std::string resource_type;   // a resource name of ZUtil::getResourceType
};

class DungeonStageModel : public Bean, public MonsterEffectColumns {
  public:
    DungeonStageModel();
    // The plain fields by name; the big numbers from their objects and the effect columns by hand.
    void setdata(const platform::json::Value& json) override;

    std::string dungeon;
    int32_t stage = 0;
    std::string monster_pool_id;
    int32_t init_monster_appear_count = 0;  // monsters before the wave pause
    BigDouble monster_attack = BigDouble::One;
    BigDouble monster_health = BigDouble::One;
    BigDouble reward_amount = BigDouble::Zero;
    int32_t adventure_exp = 0;
};

// One dungeon's stage rows in table order, with their positions by stage number.
struct DungeonStageList {
    std::vector<std::shared_ptr<const DungeonStageModel>> rows;
    FlatMap<int32_t, size_t> positionOf;

    // A row whose stage number is already filed replaces the earlier row in its place; others append.
    void file(std::shared_ptr<const DungeonStageModel> row);
    // The row with that stage number, or none.
    std::shared_ptr<const DungeonStageModel> byNumber(int32_t stage) const;
    size_t size() const { return rows.size(); }
};

struct PlayerDungeon : public Bean {
    PlayerDungeon();

    int32_t level = 0;
    int32_t exp = 0;
    int32_t hungry_bird_stage = 0;
    int32_t fighters_fury_stage = 0;
    int32_t guardians_game_room_stage = 0;
    int32_t dragon_guest_stage = 0;
    int32_t last_fantasy_stage = 0;
    int32_t cracked_history_stage = 0;
    int32_t current_party = 0;  // 1 or 2
    int32_t cash_start_count = 0;
    int32_t cash_start_count_advanced = 0;
    int32_t ticket_count = 0;      // may exceed the cap
    int64_t ticket_update_at = 0;  // server seconds of the next ticket
    int32_t adv_remain_count = 0;
    int64_t adv_refresh_at = 0;

    // Seconds until the tickets are full: 0 at or above the cap, when the next ticket is due, or
    // without the constants or a positive ticket_tick.
    int getMaxTicketTick() const;
};

class DungeonDataSet {
  public:
    using GuardianList = std::vector<std::shared_ptr<Guardian>>;

    static constexpr const char* kCrackedHistory = "CrackedHistory";

    static inline std::shared_ptr<const DungeonConstModel> dungeon_const_model;  // none until the tables load
    static inline FlatMap<int32_t, std::shared_ptr<const DungeonLevelModel>> dungeon_level_model_dict;
    // By dungeon name, in table order.
    static inline std::vector<std::shared_ptr<const DungeonSettingModel>> dungeon_setting_model_dict;
    // By dungeon name; each list in table order and looked up by number through byNumber.
    static inline FlatMap<std::string, DungeonStageList> dungeon_stage_model_dict;
    // Also read by the limited dungeon and the guild raid.
    static inline FlatMap<std::string, std::shared_ptr<EnemyStatDataModel>>
        dungeon_enemy_stat_data_model_dict;
    static inline std::shared_ptr<PlayerDungeon> player_dungeon;  // none before login
    static inline std::vector<std::string> partyGuardianTypeList;
    static inline std::vector<std::string> standbyGuardianTypeList;
    static inline int battle_id = 0;  // the last started dungeon battle
    static inline Reward reward;      // of the last end or sweep that carried one
    static inline BigDouble event_value = BigDouble::Zero;
    static inline int get_exp = 0;
    static inline bool is_win = false;  // the last end reply's verdict
    // Created by initModel, deleted by reset only: at the end of the process the one-second tick may be
    // gone before it, so it is not destroyed with the statics.
    static inline RemainTimer* remainTimer = nullptr;
    static inline int today = 0;        // 0 Sunday ... 6 Saturday
    static inline int64_t nextDayAt = 0;

    // Loader of the set "dungeon"; false (tables kept) when the set is absent or a list unreadable.
    static bool initModel(const platform::json::Value& json);
    // The object's "player_dungeon", when present.
    static void setDungeonData(const platform::json::Value& json);
    // None (an empty view): nothing. Otherwise replaces the record, splits the parties and sets the
    // ticket clock.
    static void setPlayerDungeon(const platform::json::Value& json);
    static void setCurrentParty(int party);
    // The server's weekday runs 1-7 with 7 for Sunday.
    static void afterPage(const platform::json::Value& playerDungeon, int weekday, int64_t nextDay);
    static void afterStartDungeon(int battleId, const std::string& dungeon);
    static void setAfterReward(const platform::json::Value& rewardJson, const BigDouble& eventValue, int exp,
                               bool win);
    static void setClearReward(const platform::json::Value& rewardJson);
    static void setAfterDeployParty(const platform::json::Value& guardians);

    static GuardianList partyList();
    static GuardianList standbyList();

    static std::shared_ptr<const DungeonSettingModel> getDungeonSetting(const std::string& dungeon);
    static std::vector<std::shared_ptr<const DungeonSettingModel>> getDungeonSettingList();
    // Table order; none when the dungeon has no stages.
    static std::optional<std::vector<std::shared_ptr<const DungeonStageModel>>> getDungeonStageList(
        const std::string& dungeon);
    // The row at 1-based position stage of the dungeon's list; none outside it.
    static std::shared_ptr<const DungeonStageModel> getDungeonStageModel(const std::string& dungeon, int stage);
    static int getDungeonStageCount(const std::string& dungeon);
    static std::shared_ptr<const DungeonLevelModel> getDungeonLevelModel(int level);
    // The best cleared stage; 0 (logged) for a name outside the six or without a record.
    static int getDungeonCurrentFloor(const DungeonSettingModel& setting);
    static int getDungeonLastStage(const std::string& dungeon);
    // Element 0 is 0, then the nine star weights of the level; all zero without the level row.
    static std::vector<int32_t> getDungeonLevelEquipProb(int level);
    // Percent chance of the star at the level; 0 for another star, a missing row or weights summing to 0.
    static float getDungeonLevelEquipProb(int level, int star);

    static void setTimerTime();
    static void timerComplete();

    static void reset();
};

}  // namespace game
