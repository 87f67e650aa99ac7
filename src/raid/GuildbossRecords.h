// Guild raid records: the season, the boss, the members' records and battles, the rankings, and the
// rows of the table set "guildboss". Times are server unix seconds.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/Bean.h"
#include "core/util/ZUtil.h"
#include "player/Reward.h"

namespace game {

// One raid season ("guildboss_season").
class GuildbossSeason : public Bean {
  public:
    enum class GuildbossSeasonState { not_started = 0, running = 1, waiting = 2, calculating = 3, done = 4, undone = 5 };
    static constexpr int WAIT_SEC = 300;

    GuildbossSeason();
    // The state from state_str by name, any letter case; not_started for none or another text.
    void setdata(const platform::json::Value& json) override;

    int32_t id = 0;
    int64_t start_at = 0;
    int64_t close_at = 0;  // shown as the season's end date
    int64_t end_at = 0;
    std::string state_str;
    GuildbossSeasonState state = GuildbossSeasonState::not_started;
};
using GuildbossSeasonState = GuildbossSeason::GuildbossSeasonState;

// The guild's boss now ("guildboss_main").
class GuildbossMain : public Bean {
  public:
    GuildbossMain();

    int32_t guild_id = 0;
    int32_t floor = 0;  // the highest floor reached
    int64_t max_hp = 0;
    int64_t cur_hp = 0;
    int64_t floor_change_at = 0;
    int32_t battle_player = 0;  // 1 or more while a member fights the boss
    int64_t battle_start_at = 0;

    // A member's battle keeps the boss busy: battle_player set and battle_expire_sec (of the constants
    // row) not yet over since battle_start_at. False without the constants row.
    bool isBattle() const;
};

// One member's raid record of a season.
class PlayerGuildboss : public Bean {
  public:
    PlayerGuildboss();

    int32_t rank = 0;  // place in the member ranking, set by the data set's sort
    int32_t season_id = 0;
    int32_t player_id = 0;
    std::string name;
    int32_t ticket = 0;  // battles left today
    int64_t total_damage = 0;
    int32_t daily_count = 0;  // battles today
    bool is_daily_rewarded = false;
    int32_t count = 0;  // battles in the season
    bool is_rewarded = false;
    int32_t current_party = 0;  // the active raid party, 1 or 2
};

// One member's damage on one floor.
class GuildbossBattle : public Bean {
  public:
    GuildbossBattle();

    int32_t rank = 0;  // place after the data set's sort
    int32_t guild_id = 0;
    int32_t floor = 0;
    int32_t player_id = 0;
    std::string player_name;
    int64_t damage = 0;
    int64_t damage_change_at = 0;  // an earlier change wins a tie
};

// One guild's row of a season's guild ranking.
class GuildbossRankView : public Bean {
  public:
    GuildbossRankView();

    int32_t rank = 0;  // -1: beyond the listed ranks, shown by percent_rank
    std::string guild_name;
    int32_t guild_level = 0;
    std::string guild_legion;  // "Magi" or "Meca"
    int32_t guild_emblem = 0;
    int32_t floor = 0;
    int64_t max_hp = 0;
    int64_t cur_hp = 0;
    int32_t percent_rank = 0;
    bool is_cur_season = false;
};

// The result of a season reward claim.
class GuildbossSeasonReward : public Bean {
  public:
    GuildbossSeasonReward();

    int32_t season_id = 0;
    int32_t guild_id = 0;
    int32_t rank = 0;
    int32_t group = 0;  // the season reward row granted
};

// One player's row of the ranking board's raid tab.
class RaidRankView : public Bean {
  public:
    RaidRankView();
    // percent_rank is read as text only when the key is there.
    void setdata(const platform::json::Value& json) override;

    std::string rank;
    std::string percent_rank;
    std::string player_name;
    std::string guild_name;
    int64_t damage = 0;
};

// One floor of the raid tower.
class GuildbossFloorModel : public Bean {
  public:
    GuildbossFloorModel();
    // setSplash, setStatusIdList and the ban group, in that order.
    void setdata(const platform::json::Value& json) override;

    int32_t id = 0;
    int32_t floor = 0;
    std::string boss_type;  // the boss's unit type
    std::string attack;     // a big number as text
    int64_t max_hp = 0;     // also the cap of one battle's raid point
    float attack_speed = 0;
    std::string is_splash_attack;  // "<kind>,<range>"
    float attack_range = 0;
    int32_t skill_prob = 0;
    std::string immune_type;  // "P" physical; anything else ability
    int32_t immune_rate = 0;  // percent
    int32_t status_effect = 0;
    std::string boss_passive;  // passive ids, comma-separated
    std::string ban_group;     // "1" Patch, "2" Publi, "3" Cheat
    std::string honor_rank1;
    std::string honor_rank2;
    std::string honor_rank3;
    std::string reward_box;  // the random reward box id as text

    float splash_range = 0;
    std::vector<int> boss_passive_id_list;
    std::vector<ZUtil::EntryLimitType> banGroup{ZUtil::EntryLimitType::none};

    void setSplash();
    void setStatusIdList();
    void setBanGroup();
    // ban_group as a number (0 when it is no integer: nobody banned).
    int banGroupNumber() const;
    // reward_box as a number; none when it is no integer.
    std::optional<int> rewardBoxId() const;
};

// One passive effect of a floor's boss.
class GuildbossBossPassiveModel : public Bean {
  public:
    GuildbossBossPassiveModel();

    int32_t id = 0;
    int32_t type = 0;  // 1 to 5, see getTypeStr
    float value = 0;
    int32_t rate = 0;    // chance in percent
    std::string target;  // "Boss": the boss itself; anything else: every guardian of the raid party

    // "IgnoreDamage", "IgnoreDecResistance", "RangeDamageReduce", "DecSkillChance", "Poison" for the
    // types 1 to 5; none for any other type.
    std::optional<std::string> getTypeStr() const;
};

// The raid's constants.
class GuildbossConstModel : public Bean {
  public:
    GuildbossConstModel();

    int32_t battle_expire_sec = 0;  // a started battle keeps the boss busy this long
    int32_t battle_sec = 0;         // the length of one raid battle
    int32_t max_Ticket = 0;
    int32_t reward_min_count = 0;  // season battles needed for the season reward
    int32_t daily_min_count = 0;
};

// The constants of the raid point.
class GuildbossBattleModel : public Bean {
  public:
    GuildbossBattleModel();

    float level_const = 0;
    int32_t min_level_powered = 0;
};

// One bracket of season rewards.
class GuildbossSeasonRewardModel : public Bean {
  public:
    GuildbossSeasonRewardModel();

    int32_t group = 0;
    int32_t rank_end = 0;
    int32_t rank_start = 0;
    std::string reward_dia;
    std::string reward_honor;
    int32_t type = 0;  // 1: ranks; any other: top percentages
};

// One possible reward of a floor's reward box; several rows share an id.
class GuildbossRandomRewardModel : public Bean {
  public:
    GuildbossRandomRewardModel();
    void setdata(const platform::json::Value& json) override;

    int32_t id = 0;
    int32_t weight = 0;
    std::string code;
    int32_t count = 0;
    std::string type;  // a reward kind's name
    Reward reward;

    // The reward's display text; empty without a reward kind.
    std::string getName() const;
};

}  // namespace game
