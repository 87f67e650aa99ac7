// The tower: its floor, monster and season reward tables, the player's tower record, the season, the
// previous season's result, the two tower parties, the battle under way and the last results.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/SeasonRecords.h"
#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/FlatMap.h"
#include "player/EnemyStatDataModel.h"
#include "player/Reward.h"

namespace game {

class Guardian;

struct TowerConstModel : public Bean {
    TowerConstModel();

    int32_t max_ticket = 0;   // the cap of regenerated tickets
    int32_t ticket_tick = 0;  // seconds per regenerated ticket
    int32_t ticket_use = 0;
    int32_t cash_start_count = 0;  // diamond starts a day
    int32_t daily_adv_count = 0;   // ad rewards a day
};

class TowerModel : public Bean {
  public:
    TowerModel();
    // The plain keys, then the two big numbers (1 when absent, logged) and the reward code, whose count
    // "count" replaces unless it is -1 or absent.
    void setdata(const platform::json::Value& json) override;

    int32_t stage = 0;
    std::string disabled_group;  // "Patch", "Publi", "Cheat" (any case); anything else bans none
    std::string monster_pool_id;
    int32_t init_monster_appear_count = 0;  // monsters before the wave pause
    BigDouble monster_attack = BigDouble::One;
    BigDouble monster_health = BigDouble::One;
    std::string normal_immune_type;
    int32_t normal_immune_value = 0;
    std::string normal_status_effect_type;
    int32_t normal_status_effect_chance = 0;
    int32_t normal_status_effect_value = 0;
    float normal_status_effect_duration = 0;
    std::string boss_immune_type;  // "P" physical, "A" ability power
    int32_t boss_immune_value = 0;  // percent
    std::string boss_status_effect_type;
    int32_t boss_status_effect_chance = 0;
    float boss_status_effect_value = 0;
    float boss_status_effect_duration = 0;
    std::optional<Reward> reward;
    int32_t honor_coin = 0;
    int32_t count = -1;  // the reward's count unless -1
};

class TowerSeasonRewardModel : public Bean {
  public:
    enum class Type { rank = 1, percentage = 2 };

    TowerSeasonRewardModel();
    void setdata(const platform::json::Value& json) override;

    int32_t id = 0;
    Type type = Type::rank;
    int32_t min_value = 0;  // rank: inclusive; percentage: exclusive
    int32_t max_value = 0;  // inclusive
    int32_t reward = 0;     // diamonds

    bool holds(float value) const;
};

class PlayerTower : public Bean {
  public:
    PlayerTower();
    // The plain keys, then "tower_bonus" (1 when absent, logged).
    void setdata(const platform::json::Value& json) override;

    int32_t floor = 0;  // the floor fought next; past the top row the tower is passed
    int32_t best_floor = 0;
    int32_t current_party = 0;  // 1 or 2
    int32_t try_count = 0;
    BigDouble tower_bonus = BigDouble::One;  // multiplier of the guardians' attack and health in the tower
    int32_t clear_count = 0;
    int32_t cash_start_count = 0;  // diamond starts left today
    int32_t season_id = 0;
    int32_t ticket_count = 0;  // may exceed the cap
    int32_t score = 0;
    int64_t ticket_update_at = 0;  // server seconds of the next ticket
    int32_t adv_remain_count = 0;
    int64_t adv_refresh_at = 0;

    // Seconds until the tickets are full: 0 at or above the cap, when the next ticket is due, or
    // without the constants.
    int getMaxTicketTick() const;
};

class TowerSeason : public Bean {
  public:
    using SeasonState = game::SeasonState;

    TowerSeason();
    // The plain keys, then "state" by name in any letter case; anything else reads as running.
    void setdata(const platform::json::Value& json) override;

    int32_t id = 0;
    int64_t start_at = 0;
    int64_t close_at = 0;  // the screens count down to it
    int64_t end_at = 0;
    SeasonState state = SeasonState::running;
};

class TowerPrevSeason : public Bean {
  public:
    TowerPrevSeason();
    void setdata(const platform::json::Value& json) override;

    int32_t prev_season_id = 0;
    int32_t score = 0;
    std::optional<Reward> reward;  // from "cash_reward"
    std::string ranking;           // shown as it stands
};

struct TowerRankView : public Bean {
    TowerRankView();

    int32_t rank = 0;
    int32_t percent_rank = 0;
    std::string player_name;
    std::string guild_name;
    int32_t floor = 0;
    int32_t best_floor = 0;
    int64_t floor_move_at = 0;
    int32_t score = 0;
};

class TowerDataSet {
  public:
    using GuardianList = std::vector<std::shared_ptr<Guardian>>;

    static constexpr int cash_value = 30;  // diamonds of a paid start, training or clear

    static inline std::shared_ptr<const TowerConstModel> tower_const_model;  // none until the tables load
    // By floor; empty until the tower tables load.
    static inline FlatMap<int, std::shared_ptr<const TowerModel>> tower_model_dict;
    // Also read by the dmon dungeon.
    static inline FlatMap<std::string, std::shared_ptr<EnemyStatDataModel>> tower_enemy_stat_data_model_dict;
    // In table order.
    static inline std::vector<std::shared_ptr<const TowerSeasonRewardModel>> towerSeasonRewardModelDic;
    static inline std::shared_ptr<PlayerTower> player_tower;       // none before the first record
    static inline std::shared_ptr<TowerSeason> currentSeason;      // none before the page
    static inline std::shared_ptr<TowerPrevSeason> prevSeasonResult;  // one-shot
    static inline std::vector<std::string> partyGuardianTypeList;
    static inline std::vector<std::string> standbyGuardianTypeList;
    static inline int battle_id = 0;        // the running tower battle
    static inline int earn_honor_coin = 0;  // honor coins of the last battle, training or clear
    static inline std::optional<Reward> reward;  // of the last won battle or clear, until shown
    static inline bool is_win = false;           // the last end reply's verdict
    static inline int used_ticket = 0;
    static inline BigDouble prev_bonus = BigDouble::Zero;
    static inline BigDouble cur_bonus = BigDouble::Zero;
    // The best floor the login reported ("tower_floor"), read while no tower record is loaded.
    static inline int login_best_floor = 1;
    static inline int login_deck = 1;  // the login's active party ("tower_deck")

    // Loader of the set "tower"; false (tables kept) when the set is absent or a list unreadable.
    static bool initModel(const platform::json::Value& json);
    // The object's "player_tower", when present.
    static void setTowerData(const platform::json::Value& json);
    // An object replaces the record and splits the parties by its current_party.
    static void setPlayerTower(const platform::json::Value& json);
    // Party 1 by tower_one, 2 by tower_two; any other party leaves both lists empty.
    static void setCurrentParty(int party);
    static void setTowerSeason(const platform::json::Value& json);
    static void afterPage(const platform::json::Value& playerTower, const platform::json::Value& prevSeason,
                          const platform::json::Value& season);
    // Stores the battle, the record when sent, and splits the battle party by the floor's ban.
    static void setAfterStart(int battleId, const platform::json::Value& playerTower);
    static void setAfterBattle(const platform::json::Value& rewardJson, std::optional<bool> isWin,
                               std::optional<int> honorCoin);
    static void setAfterTraining(int usedTicket, const BigDouble& prevBonus, const BigDouble& curBonus,
                                 int honorCoin);
    static void setAfterDeployParty(const platform::json::Value& guardians);
    static void afterClear(int honorCoin, const platform::json::Value& rewardJson,
                           const platform::json::Value& rewardResult, bool questAval);
    static void setPrevSeasonEmpty() { prevSeasonResult.reset(); }

    static GuardianList partyList();
    static GuardianList standbyList();

    // Floor rows in table order.
    static std::vector<std::shared_ptr<const TowerModel>> getTowerList();
    // The floor's row, or none.
    static std::shared_ptr<const TowerModel> getTowerModel(int floor);
    // The player's floor row, else the row below it (the tower passed); none without either.
    static std::shared_ptr<const TowerModel> currentOrTopFloor();
    static std::vector<std::shared_ptr<const TowerSeasonRewardModel>> getSeasonRewardModelList() {
        return towerSeasonRewardModelDic;
    }
    static std::shared_ptr<const TowerSeasonRewardModel> getSeasonRewardModel(TowerSeasonRewardModel::Type type,
                                                                              float value);
    static std::shared_ptr<const TowerSeasonRewardModel> getSeasonRewardModel(int id);
    // Closed when the season is not running, has reached close_at on the server's clock, or is unknown.
    static bool isSeasonClosed();
    // The best floor of the record, else the login's.
    static int bestFloor();

    static void reset();
};

}  // namespace game
