// Guild records: the guild, memberships, join requests, researches, daily counters, welfare buffs and the
// rows of the table set "guild" (constants, levels, welfare, welfare restrictions).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Bean.h"
#include "stats/Stat.h"

namespace game {

// Times are server unix seconds. Grades: 1 member, 2 deputy, 3 master.

// A guild as the server shows it: the player's own guild and every row of the guild list and search.
struct Guild : public Bean {
    Guild();

    int32_t id = 0;
    std::string name;
    std::string legion;  // "Magi" or "Meca"
    int32_t emblem = 0;
    int32_t level = 0;
    int32_t exp = 0;
    int32_t cur_member = 0;
    int32_t max_member = 0;
    int32_t master_id = 0;
    int32_t master_level = 0;
    std::string master_name;
    std::string intro;
    std::string notice;
    bool is_public = false;    // anyone may join at once
    bool is_able_req = false;  // join requests are accepted
    int32_t demon_dictionary_count = 0;
    int64_t create_at = 0;
    BigDouble welfare_point;  // the guild's pool, a number or the text form

    void setdata(const platform::json::Value& json) override;
};

// One member's membership: the player's own record and every row of the member list.
struct PlayerGuild : public Bean {
    PlayerGuild();

    int32_t guild_id = 0;  // 0 or less: in no guild
    int32_t player_id = 0;
    std::string player_name;
    int32_t player_level = 0;
    int32_t exp = 0;
    int32_t grade = 0;
    int32_t exile_guild_id = 0;  // above 0: the last guild was lost by exile or break-up
    int64_t join_at = 0;
    int64_t exiled_at = 0;
    int64_t login_at = 0;
    int32_t research_count = 0;
    int64_t research_create_at = 0;  // the research start cooldown counts from it
    int64_t research_join_at = 0;    // from this moment the member may join a research again
    int64_t exit_at = 0;             // the member's last leaving of a guild
    bool attendance_reward = false;  // today's attendance is still to be taken
    BigDouble welfare_point;         // the member's own welfare points

    void setdata(const platform::json::Value& json) override;
    std::string getGradeName() const;
};

// A join request waiting in the player's guild; its id goes back as "msg_id".
struct GuildRequest : public Bean {
    GuildRequest();

    int32_t id = 0;
    int32_t player_id = 0;
    std::string player_name;
    int32_t player_level = 0;
    int64_t send_at = 0;
};

// A joint research of the guild.
struct GuildResearch : public Bean {
    GuildResearch();

    int32_t id = 0;
    int32_t guild_id = 0;
    int32_t player_id = 0;  // the member who started it
    int32_t join_member = 0;
    int32_t max_member = 0;
    int64_t expire_at = 0;
    // The joined members' player ids from "data" ("12,34"); none for an empty or absent text.
    std::optional<std::vector<int32_t>> _joinMemberArr;

    void setdata(const platform::json::Value& json) override;
    // Whether the current player is among the joined members.
    bool isAlreadyJoin() const;
};

// One member's guild contents of the day.
struct DailyGuildContentCounter : public Bean {
    DailyGuildContentCounter();

    int32_t guild_id = 0;
    int32_t player_id = 0;
    std::string player_name;
    int32_t player_level = 0;
    int32_t exp = 0;
    int32_t grade = 0;
    int32_t war_count = 0;
    int32_t guildboss_count = 0;

    std::string getGradeName() const;
};

// The guild constants row.
struct GuildInfoModel : public Bean {
    GuildInfoModel();

    int32_t research_cooltime = 0;  // seconds between two research starts, from research_create_at
    std::string research_make_reward;
    std::string research_join_reward;
    int32_t research_join_cooltime = 0;
    int32_t research_max_member = 0;
    int32_t research_time = 0;
    int32_t rejoin_delay = 0;  // seconds after exit_at before joining or founding another guild
    int32_t exp_attendance = 0;
    std::string chat_url;  // the address in use comes with the guild information
    int32_t max_exp = 0;
    int32_t guildwar_refresh_time = 0;  // seconds per guild war ticket
    int32_t guildwar_ticket_max = 0;
    int32_t guildwar_ready_time = 900;  // seconds
};

// The bonus of one guild level.
struct GuildLevelModel : public Bean {
    GuildLevelModel();

    int32_t level = 0;
    int32_t next_exp = 0;
    int32_t max_member = 0;
    std::string attendance_reward;  // a reward code
    std::string buf_type;           // an option name
    float buf_value = 0;
    int32_t mail_id = 0;
};

// One welfare buff of the table.
struct GuildWelfareModel : public Bean {
    GuildWelfareModel();

    int32_t id = 0;
    int32_t init_cost = 0;
    int32_t cost_inc = 0;
    int32_t max_level = 0;
    std::string target;  // a target type of the stat model
    float effect_inc_rate = 0;
    std::string effect_inc_type;
    std::string icon;  // a sprite of "skill_icon_atlas"
    // From "effect_type", any letter case; attack for a missing or unknown name.
    Stat effectType = Stat::attack;

    void setdata(const platform::json::Value& json) override;
    std::string getName() const;
};

// A row of the rebirth welfare point's restriction table.
struct GuildWelfareRestrictionModel : public Bean {
    GuildWelfareRestrictionModel();

    int32_t hero_level = 0;
    int32_t stage_restriction = 0;
};

// A welfare buff of the player's guild at its level (0: not raised yet).
struct GuildWelfare : public Bean {
    GuildWelfare();

    int32_t guild_id = 0;
    int32_t welfare_id = 0;
    int32_t level = 0;

    // A buff the server has not reported: this id at level 0.
    void init(int32_t id);
    std::shared_ptr<const GuildWelfareModel> getModel() const;
    // Welfare points the next level costs; 0 without a row.
    BigDouble getUpgradeCost() const;
    // The effect in percent at level lv, taken within 0 and the row's max_level; 0 without a row, and 0
    // (logged) when it is not finite.
    BigDouble getEffectValue(int32_t lv) const;
    BigDouble getCurrentEffectValue() const;
    // The effect the next level adds.
    BigDouble getDifferentEffectValue() const;
    // The level-up word, a line break and "+" the added effect with "%".
    std::string getLevelUpAddValueText() const;
    std::string getDesc() const;

    // The rules on a given row, for callers holding one.
    static BigDouble upgradeCost(const GuildWelfareModel& model, int32_t level);
    static BigDouble effectValue(const GuildWelfareModel& model, int32_t lv);
};

// The grade name text of a grade; empty for a grade other than 1 to 3.
std::string guildGradeName(int32_t grade);

}  // namespace game
