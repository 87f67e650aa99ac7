// What the player's rules ask of the stats: the recount after the player's record is filled and the
// offline speed bonus.
#include "player/Player.h"
#include "player/StoryLogic.h"
#include "stats/StatManager.h"

namespace game {
namespace {

const bool kStatPlayerProvided = Player::recomputeStats.provide([](const Player& player) {
    StatManager::updateHero(player);
    StatManager::updateEquipment(nullptr);
}) && StoryLogic::absentSpeedBonus.provide([] {
    return static_cast<float>(static_cast<double>(
        StatManager::getEndStat(Stat::absent_time_spd_inc, StatManager::BattleMode::story)));
});

}  // namespace
}  // namespace game
