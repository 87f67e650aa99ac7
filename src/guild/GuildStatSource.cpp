// The guild's stat sources: the level buffs and the welfare buffs.
#include "guild/GuildDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

BigDouble guildStatValue(float v) {
    return BigDouble(static_cast<double>(v));
}

// Its part is its items summed in key order.
const bool kGuildStatSource = StatManager::addSource("guild", {});

}  // namespace

StatData::StatData(int guild_level) {
    // The level rows from 1 up to the guild's level; a level far past the table walks the table only.
    const auto& rows = GuildDataSet::guild_level_model_dict;
    for (auto it = rows.lower_bound(1); it != rows.end() && it->first <= guild_level; ++it) {
        const auto& row = it->second;
        if (!row) continue;
        calculateOption(row->buf_type, "All", std::nullopt, guildStatValue(row->buf_value), true,
                        "길드 버프");
    }
}

StatData::StatData(const std::vector<std::shared_ptr<GuildWelfare>>& guild_welfare_list) {
    for (const auto& welfare : guild_welfare_list) {
        if (!welfare) continue;
        auto row = welfare->getModel();
        if (!row) continue;
        calculateStat(row->effectType, row->target, std::nullopt, welfare->getCurrentEffectValue(), true,
                      "부서 복지");
    }
}

}  // namespace game
