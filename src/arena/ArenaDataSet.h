// The arena: its tables, the player's arena record, the season, the previous season's result, the
// opponent and id of the battle under way, the party lists, the histories and the last rewards.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "arena/SeasonRecords.h"
#include "core/foundation/Bean.h"
#include "player/Reward.h"
#include "arena/TargetDataView.h"

namespace game {

class Guardian;

struct ArenaConstModel : public Bean {
    ArenaConstModel();

    int32_t credit_tick = 0;  // seconds per regenerated credit
    int32_t credit_use = 0;
    int32_t max_credit_count = 0;
};

struct ArenaLeagueModel : public Bean {
    ArenaLeagueModel();

    int32_t id = 0;
    std::string league_name;
    int32_t max_rank = 0;  // -1: no rank condition
    int32_t min_rank = 0;  // -1: no rank condition
    int32_t league_point = 0;
    std::string world_reward_type;
    int32_t world_reward_count = 0;
    std::string season_reward_a_type;
    int32_t season_reward_a_count = 0;
    std::string season_reward_b_type;
    int32_t season_reward_b_count = 0;
};

class ArenaBattleCountRewardModel : public Bean {
  public:
    ArenaBattleCountRewardModel();
    // The plain keys, then "reward" as a reward code (none for a malformed one).
    void setdata(const platform::json::Value& json) override;

    int32_t id = 0;
    std::optional<Reward> reward;
    int32_t battle_count = 0;  // season battles required
};

class PlayerArena : public Bean {
  public:
    // The world-tour slots, in map order; the names are the wire names.
    enum class Country { US = 0, UK = 1, Spain = 2, Russia = 3, China = 4, Korea = 5, Japan = 6, Mexico = 7 };
    static constexpr int kCountryCount = 8;
    static const char* countryName(Country country);

    PlayerArena();
    // The plain keys, then "arena_slot" (eight booleans) and the received-reward ids of
    // "recved_season_battle_count_reward" (comma separated; a piece that is no whole number is skipped).
    void setdata(const platform::json::Value& json) override;

    int32_t season_id = 0;
    int32_t score = 0;
    int32_t credit_count = 0;
    int32_t cash_start_count = 0;   // diamond starts left
    int64_t credit_update_at = 0;   // below 1: credits full
    int32_t league_id = 0;
    // Cleared slots in country order; empty when the record had no "arena_slot".
    std::vector<std::pair<Country, bool>> arena_slot_dict;
    int32_t season_battle_count = 0;
    std::optional<std::vector<int32_t>> get_reward_arr;  // none: nothing received this season

    bool isCountryCleared(Country country) const;
};

class ArenaSeason : public Bean {
  public:
    using SeasonState = game::SeasonState;

    ArenaSeason();
    // The plain keys, then "state" by name in any letter case; anything else reads as running.
    void setdata(const platform::json::Value& json) override;

    int32_t id = 0;
    int64_t start_at = 0;
    int64_t end_at = 0;  // challenges close here
    int64_t finish_at = 0;
    SeasonState state = SeasonState::running;
};

class PreSeasonResultView : public Bean {
  public:
    PreSeasonResultView();
    void setdata(const platform::json::Value& json) override;

    int32_t pre_season_league_id = 0;
    std::optional<Reward> season_diamon_reward;
    std::optional<Reward> season_honor_coin_reward;
};

struct ArenaBattleHistory : public Bean {
    ArenaBattleHistory();

    std::string opponent_position;  // "Attacker" or "Defender"
    std::string opponent_name;
    std::string result;  // "Win" or "Lose"
    int32_t score_change = 0;
    int32_t score = 0;  // after the battle
    int64_t battle_tick = 0;
};

struct ArenaSeasonHistory : public Bean {
    ArenaSeasonHistory();

    int32_t season_id = 0;
    std::string winner_name;
    int32_t score = 0;
    int32_t league_id = 0;
};

struct ArenaRankView : public Bean {
    ArenaRankView();

    std::string rank;
    std::string percent_rank;
    std::string player_name;
    std::string guild_name;
    int32_t league_id = 0;
    int32_t score = 0;
};

class ArenaDataSet {
  public:
    using Country = PlayerArena::Country;
    using GuardianList = std::vector<std::shared_ptr<Guardian>>;

    static constexpr int CASH_COUNT = 10;  // the diamond starts of a season

    // By id, in table order.
    static inline std::vector<std::shared_ptr<const ArenaBattleCountRewardModel>> battleCountRewardModelDic;
    static inline std::shared_ptr<const ArenaConstModel> arena_const_model;  // none until the tables load
    static inline std::vector<std::shared_ptr<const ArenaLeagueModel>> arena_league_model_list;
    static inline std::shared_ptr<TargetDataView> target_data_view;  // none before an arena start
    static inline std::shared_ptr<PlayerArena> player_arena;         // none before the first reply
    static inline std::shared_ptr<ArenaSeason> arena_season;         // none before the page
    static inline std::shared_ptr<PreSeasonResultView> preseason_result;  // one-shot
    static inline std::optional<Reward> world_reward;                     // one-shot
    static inline std::vector<std::shared_ptr<ArenaBattleHistory>> battle_history_list;
    static inline std::vector<std::shared_ptr<ArenaSeasonHistory>> season_history_list;
    static inline std::vector<std::string> partyGuardianTypeList;
    static inline std::vector<std::string> standbyGuardianTypeList;
    static inline int battle_id = 0;  // non-zero from a start reply to the end reply
    static inline int event_extra_world_reward = 0;
    static inline std::optional<Reward> battleCountReward;  // the battle-count reward received last
    static inline bool is_win = false;                      // the result last reported

    // Loader of the set "arena"; false (tables kept) when the set is absent or a list unreadable.
    static bool initModel(const platform::json::Value& json);

    static std::shared_ptr<PlayerArena> getPlayerArena() { return player_arena; }
    // An object replaces the record and splits the parties again; anything else changes nothing.
    static void setPlayerArena(const platform::json::Value& json);
    // Both type lists from the owned guardians' arena_party flags, in the base sort order.
    static void setPartyList();
    static std::shared_ptr<ArenaSeason> getArenaSeason() { return arena_season; }
    static void setArenaSeason(const platform::json::Value& json);
    static std::shared_ptr<PreSeasonResultView> getPreseasonResult() { return preseason_result; }
    // None (or an unreadable object) clears the pending result.
    static void setPreseasonResult(const platform::json::Value& json);
    static std::shared_ptr<const ArenaLeagueModel> getArenaLeagueModel(int leagueID);
    // Closed when the season is not running, has passed end_at on the server's clock, or is unknown.
    static bool isSeasonClosed();

    // The held guardians of the type lists, each once, in the base sort order.
    static GuardianList partyList();
    static GuardianList standbyList();
    // Stores each changed guardian and moves its type between the lists by its arena_party flag.
    static void setAfterDeployParty(const platform::json::Value& guardians);

    static std::vector<std::shared_ptr<const ArenaBattleCountRewardModel>> getBattleCountRewardModelList() {
        return battleCountRewardModelDic;
    }
    static std::shared_ptr<const ArenaBattleCountRewardModel> getBattleCountRewardModel(int id);

    static void setArenaStart(int battleID, const platform::json::Value& target);
    static void setEndArenaReward(int reward, const platform::json::Value& rewardJson,
                                  const platform::json::Value& rewardResult);
    static void setBattleHistory(const platform::json::Value& list);
    static void setSeasonHistory(const platform::json::Value& list);
    static void afterGetBattleCountReward(const platform::json::Value& playerArena,
                                          const platform::json::Value& reward,
                                          const platform::json::Value& rewardResult);

    static void reset();
};

}  // namespace game
