// Guild war records: the table rows of the guild table set and the server's views of the war.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattlePartyManager.h"
#include "core/foundation/Bean.h"

namespace game {

// A list a reply may lack: none when its array was absent.
template <class T>
using WarList = std::shared_ptr<std::vector<std::shared_ptr<T>>>;

// The weights of the war attack figure ("war_formula_model" of the guild table set).
struct WarFormulaModel : public Bean {
    WarFormulaModel();

    float log = 0;  // base of the logarithm of the core product
    float total_weight = 0;
    float atk_speed_weight = 0;
    float move_speed_weight = 0;
    float atk_range_weight = 0;
    float defense_weight = 0;
    float magic_resist_weight = 0;
    float critical_chance_weight = 0;
    float evade_weight = 0;
    float lvl_adj_standard_value = 0;  // raised to the levels above lvl_adj_standard_level
    float lvl_adj_standard_level = 0;
};

// The static war settings ("guildwar_info"); stored, not read.
struct GuildwarInfo : public Bean {
    GuildwarInfo();

    int32_t battle_request_time = 0;
    int32_t battle_delay = 0;
};

// One grade of the guild ladder ("guildwar_rank_model"); grade 1 is the highest.
struct GuildwarRankModel : public Bean {
    GuildwarRankModel();

    int32_t grade = 0;
    int32_t league = 0;  // 1 to 4
    std::string name;
    int32_t point = 0;
    int32_t reward_count = 0;  // reward per won war

    // The league's text; empty outside 1 to 4.
    std::string getName() const;
    // The grade's text, numbered opposite to the grade; empty outside 1 to 10.
    std::string getGradeName() const;
};

// One level of one guild war research ("guildwar_research").
struct GuildwarResearchModel : public Bean {
    GuildwarResearchModel();

    int32_t type = 0;  // 1 Patch power, 2 Cheat power, 3 Publi power, 4 critical chance
    int32_t level = 0;
    std::string name;
    int32_t value = 0;     // effect of this level in percent
    int32_t next_exp = 0;  // research experience for the next level; -1 at the last level
};

// The season reward of a grade ("guildwar_reward"); grade 1 is rewarded per final rank.
struct GuildwarSeasonReward : public Bean {
    GuildwarSeasonReward();

    int32_t id = 0;
    int32_t grade = 0;
    int32_t rank = 0;
    std::string reward1;  // kind "_" count: diamonds
    std::string reward2;  // kind "_" count: force coins
    int32_t reward1Count = 0;
    int32_t reward2Count = 0;

    // The fields, then the two counts from the reward texts (0 for a text without a whole count).
    void setdata(const platform::json::Value& json) override;
};

// The guild war's season ("war_info_response" of the war information), Unix seconds.
struct WarInfo : public Bean {
    WarInfo();

    int32_t start_day = 0;
    int32_t end_day = 0;
    int32_t start_hour = 0;
    int32_t end_hour = 0;
    int32_t start_min = 0;
    int32_t end_min = 0;
    int64_t start_time = 0;  // the league season
    int64_t end_time = 0;
    bool war_available = false;
    std::string season_date;
    std::string season_time;
    std::string reward_date;
    std::string next_season_date;
    int64_t tourny_start_date = 0;
    int64_t tourny_end_date = 0;
    std::string tourny_season_date;
    std::string tourny_season_time;
    int32_t patch_atk = 0;  // the deployed guardians' war attack per group
    int32_t publi_atk = 0;
    int32_t cheat_atk = 0;
    int32_t none_atk = 0;  // the total; 0 when the device is to compute the four

    // The season runs: start_time reached and end_time not passed (both seconds included).
    bool isInSeason() const;
    // The same for the tournament window.
    bool isInTourSeason() const;
};

// A member in a guild's fighting queue.
struct WarOrderUser : public Bean {
    WarOrderUser();

    int32_t order = 0;
    int32_t player_id = 0;
    std::string name;
    std::string skin;
    int32_t level1 = 0;
    int32_t group = 0;
    int32_t atk = 0;
    int32_t war_mode = 0;  // 1 or more: joins automatically
};

// A war of the own guild, or the watched war ("war_data").
struct WarMain : public Bean {
    WarMain();

    int32_t war_id = 0;
    int32_t state = 0;  // 0-2 preparation, 3 and 7 battles, 10 over
    int64_t battle_at = 0;
    int64_t start_at = 0;
    int64_t end_at = 0;
    int32_t guild1_id = 0;
    int32_t guild2_id = 0;
    std::string guild1_legion;
    std::string guild2_legion;
    int32_t cur_battle_id1 = 0;
    int32_t cur_battle_id2 = 0;
    int64_t current_tick = 0;
    int32_t win = 0;                        // the winning guild's id; 0 or less while undecided
    WarList<WarOrderUser> guild1OrderList;  // by order; none without "guild1_queue"
    WarList<WarOrderUser> guild2OrderList;

    // The fields, then both queues sorted by order.
    void setdata(const platform::json::Value& json) override;

    // The player stands in the own guild's queue.
    bool isJoined() const;
    const WarList<WarOrderUser>& getAllyOrderUser(int isAlly) const;
    const WarList<WarOrderUser>& getEnemyOrderUser(int isAlly) const;
    int32_t getAllyBattleId(int isAlly) const;
    int32_t getEnemyBattleId(int isAlly) const;
    static bool compareOrder(const std::shared_ptr<WarOrderUser>& one,
                             const std::shared_ptr<WarOrderUser>& two);
};

// A guild's war record.
struct GuildWar : public Bean {
    GuildWar();

    std::string key;
    std::string name;
    int32_t guild_id = 0;
    int32_t state = 0;  // 0 idle, 1 matching requested, 2 and 3 matched
    int32_t war_ticket = 0;
    int32_t research1_level = 0;
    int32_t research1_exp = 0;
    int32_t research2_level = 0;
    int32_t research2_exp = 0;
    int32_t research3_level = 0;
    int32_t research3_exp = 0;
    int32_t research4_level = 0;
    int32_t research4_exp = 0;
    int64_t request_at = 0;
    int64_t rank = 0;
    int64_t grade = 0;
    int64_t ticket_charge_time = 0;
    int32_t win = 0;
    int32_t lose = 0;
    std::string legion;  // "Meca" or "Magi"
};

// The player's war record ("war_player").
struct WarPlayer : public Bean {
    WarPlayer();

    std::string war_key;
    int32_t guild_id = 0;
    int32_t player_level = 0;
    std::string player_name;
    std::string player_skin;
    int32_t force_point = 0;
    int32_t get_season_reward = 0;
    int32_t available_season_reward = 0;
    bool is_join = false;
    int64_t reorder_at = 0;
    int32_t view_last_war = 0;  // the last war whose result was seen
    int64_t view_last_war_at = 0;
    int32_t join_battle = 0;
};

// One member-against-member battle ("battle_log").
struct WarBattleLog : public Bean {
    static constexpr int MAX_WAR_PARTY = 10;  // guardians a member fights with in a war

    WarBattleLog();

    int32_t guild1_id = 0;
    int32_t guild2_id = 0;
    int32_t guild1_war_mode = 0;
    int32_t guild2_war_mode = 0;
    std::string guild1_legion;
    std::string guild2_legion;
    std::vector<BattleGuardianInfo> battle_guardians1;
    std::vector<BattleGuardianInfo> battle_guardians2;
    int32_t guild1_atk = 0;
    int32_t guild1_last_atk = 0;
    int32_t guild1_hp = 0;
    int32_t guild1_result_hp = 0;
    int32_t guild2_atk = 0;
    int32_t guild2_last_atk = 0;
    int32_t guild2_hp = 0;
    int32_t guild2_result_hp = 0;
    bool is_critical = false;
    int32_t atk_first_pos = 0;  // 1 guild 1, 2 guild 2
    int32_t round = 0;
    int32_t win_pos = 0;
    std::vector<std::string> round1_defeat_guardians1;
    std::vector<std::string> round1_defeat_guardians2;
    std::vector<std::string> round2_defeat_guardians1;
    std::vector<std::string> round2_defeat_guardians2;
    std::vector<std::string> round3_defeat_guardians1;
    std::vector<std::string> round3_defeat_guardians2;

    // The fields, then the fighting guardians and the defeated ones of each round: each list at most a
    // war party, the rest skipped with a log line.
    void setdata(const platform::json::Value& json) override;

    bool isAllyWin(int isAlly) const;
    bool isAllyAtkFirst(int isAlly) const;
    int32_t getAllyAtk(int isAlly) const;
    int32_t getEnemyAtk(int isAlly) const;
    int32_t getAllyLastAtk(int isAlly) const;
    int32_t getEnemyLastAtk(int isAlly) const;
    int32_t getAllyHp(int isAlly) const;
    int32_t getEnemyHp(int isAlly) const;
    int32_t getAllyResultHp(int isAlly) const;
    int32_t getEnemyResultHp(int isAlly) const;
};

// The fighter of one side of a battle ("battle_player1", "battle_player2").
struct WarBattlePlayer : public Bean {
    WarBattlePlayer();

    int32_t player_id = 0;
    std::string name;
    std::string skin;
    int32_t level1 = 0;
    int32_t kill = 0;
    int32_t group = 0;
    int32_t damage = 0;
    int32_t war_mode = 0;
};

// The player's gains in the own war ("war_user_info").
struct WarUserInfo : public Bean {
    WarUserInfo();

    int32_t reward = 0;
    int32_t con = 0;
    int32_t con_bonus = 0;
    int32_t coin = 0;
    int32_t kill = 0;
    int32_t rank = 0;
};

// The player's result of an ended war ("war_result_view_response").
struct WarResultView : public Bean {
    WarResultView();

    bool is_win = false;
    int64_t ladder = 0;
    int32_t point = 0;
    int32_t get_guild_exp = 0;
    int32_t rank = 0;
    int32_t kill = 0;
    int32_t get_force_point = 0;
    int32_t get_force_add_point = 0;
    int32_t get_guild_per_exp = 0;
    int32_t get_force_coin = 0;
    int32_t prev_grade = 0;
    int32_t cur_grade = 0;
    std::string rank1_name;
    std::string rank1_skin;
    int32_t rank1_kill = 0;
    std::string rank2_name;
    std::string rank2_skin;
    int32_t rank2_kill = 0;
    std::string rank3_name;
    std::string rank3_skin;
    int32_t rank3_kill = 0;

    // The fields; a "war_player" inside replaces the player's war record.
    void setdata(const platform::json::Value& json) override;
};

// One past war of the guild ("war_history_list").
struct WarHistoryView : public Bean {
    WarHistoryView();

    bool is_win = false;
    std::string name_me;
    int32_t league_me = 0;
    int32_t remain_me = 0;
    int32_t total_me = 0;
    int64_t prev_ladder = 0;
    int64_t get_point = 0;
    std::string legion_me;
    std::string legion_oppo;
    std::string name_oppo;
    int32_t league_oppo = 0;
    int32_t remain_oppo = 0;
    int32_t total_oppo = 0;
    std::string mvp;
    int32_t mvp_kill = 0;
    int64_t start_at = 0;
};

// One season of the hall of fame ("season_list").
struct WarSeasonHOFView : public Bean {
    WarSeasonHOFView();

    int32_t season = 0;
    std::string ff_guild;
    int64_t ff_point = 0;
    std::string tourny_guild;
    std::string tourny_mvp;
};

// A guild's row in a league ranking ("war_rank_list", "war_rank").
struct WarLeagueRankView : public Bean {
    WarLeagueRankView();

    int32_t rank = 0;
    std::string name;
    int32_t level = 0;
    int32_t id = 0;
    std::string legion;
    int64_t ladder = 0;
    int32_t grade = 0;
    int32_t emblem = 0;
    int32_t lose = 0;
    int32_t win = 0;
};

// A member's research contribution ("research_rank_list").
struct WarResearchUserRank : public Bean {
    WarResearchUserRank();

    int32_t rank = 0;
    int32_t player_id = 0;
    std::string player_name;
    int32_t player_level = 0;
    int32_t use_exp = 0;
};

// The whole count after the first "_" of a reward text "kind_count"; 0 when there is none.
int32_t warRewardCount(const std::string& text);

}  // namespace game
