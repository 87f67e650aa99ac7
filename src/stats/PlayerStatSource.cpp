// The hero's stat source (the player's level): the level's miner, dragon-gem and story bonuses.
#include "player/Player.h"
#include "stats/StatManager.h"

namespace game {
namespace {

BigDouble heroStatValue(float v) {
    return BigDouble(static_cast<double>(v));
}

// Its part is its items summed in key order.
const bool kHeroStatSource = StatManager::addSource("hero", {});

}  // namespace

StatData::StatData(const Player& player) {
    const int e = std::max(player.level, 1) - 1;
    const char* reason = "용사 레벨";
    const BigDouble one = heroStatValue(1.0f);
    const BigDouble hundred = heroStatValue(100.0f);
    calculate(&none_stat_enum_dict, Stat::inc_miner_collecting_value,
              (BigDouble::Pow(heroStatValue(1.3f), e) - one) * hundred, true, &none_stat_log_dict, reason);
    calculate(&none_stat_enum_dict, Stat::inc_dragon_gem, heroStatValue(static_cast<float>(e) * 0.1f * 100.0f),
              true, &none_stat_log_dict, reason);
    const BigDouble story = (BigDouble::Pow(heroStatValue(1.5f), e) - one) * hundred;
    calculate(&all_stat_enum_dict, Stat::inc_story_damage, story, true, &all_stat_log_dict, reason);
    calculate(&all_stat_enum_dict, Stat::inc_story_health, story, true, &all_stat_log_dict, reason);
}

}  // namespace game
