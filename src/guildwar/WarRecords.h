// Guild war records: the attack weights row and the research rows read by the stat model, the war
// information and a guild's war record.
#pragma once

#include <cstdint>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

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

// One level of one guild war research ("guildwar_research").
struct GuildwarResearchModel : public Bean {
    GuildwarResearchModel();

    int32_t type = 0;  // 1 Patch power, 2 Cheat power, 3 Publi power, 4 critical chance
    int32_t level = 0;
    std::string name;
    int32_t value = 0;     // effect of this level in percent
    int32_t next_exp = 0;  // research experience for the next level; -1 at the last level
};

// The guild war's state ("war_info_response" of the war information): whether the war can be entered and
// the times of the tournament and of the league season, Unix seconds.
struct WarInfo : public Bean {
    WarInfo();

    bool war_available = false;
    int64_t tourny_end_date = 0;
    int64_t start_time = 0;  // the league season
    int64_t end_time = 0;

    // The league season runs: start_time reached and end_time not yet.
    bool isInSeason() const;
};

// A guild's war record.
struct GuildWar : public Bean {
    GuildWar();

    std::string key;
    std::string name;
    int32_t guild_id = 0;
    int32_t state = 0;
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

}  // namespace game
