// Guild records: the player's own membership, the guild constants row, level rows and welfare.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/BigDouble.h"
#include "core/foundation/Bean.h"
#include "stats/Stat.h"

namespace game {

// One member's membership (times are server unix seconds).
struct PlayerGuild {
    int32_t guild_id = 0;
    int64_t research_join_at = 0;  // from this moment the member may join a research again
    int64_t exit_at = 0;           // the member's last leaving of a guild
    BigDouble welfare_point;       // the guild welfare points of the member
};

// The guild constants row of the static tables.
struct GuildInfoModel {
    int rejoin_delay = 0;  // seconds after exit_at before joining or founding another guild
};

// The bonus of one guild level.
struct GuildLevelModel : public Bean {
    GuildLevelModel();

    int32_t level = 0;
    int32_t max_member = 0;
    std::string buf_type;  // an option name
    float buf_value = 0;
};

struct GuildWelfareModel : public Bean {
    GuildWelfareModel();

    int32_t id = 0;
    int32_t max_level = 0;
    std::string target;  // a target type
    float effect_inc_rate = 0;
    std::optional<Stat> effectType;  // from "effect_type", any letter case

    void setdata(const platform::json::Value& json) override;
};

// A welfare buff of the player's guild at its level.
struct GuildWelfare : public Bean {
    GuildWelfare();

    int32_t guild_id = 0;
    int32_t welfare_id = 0;
    int32_t level = 0;

    std::shared_ptr<const GuildWelfareModel> getModel() const;
    // The effect in percent at the current level.
    BigDouble getCurrentEffectValue() const;
};

}  // namespace game
