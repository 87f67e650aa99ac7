// What the game scene root takes of the guild raid: the length of one raid battle.
#include <cstdint>
#include <optional>

#include "raid/GuildbossDataSet.h"
#include "shell/game/GameMainLinks.h"

namespace game {
namespace {

const bool kGuildRaidScene = GameMainLinks::raidBattleSeconds.provide([]() -> std::optional<int32_t> {
    if (const auto& constants = GuildbossDataSet::guildboss_const_model) return constants->battle_sec;
    return std::nullopt;
});

}  // namespace
}  // namespace game
