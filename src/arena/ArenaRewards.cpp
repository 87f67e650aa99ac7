// The arena's and the tower's members of a grant.
#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "player/RewardResult.h"

namespace game {
namespace {

namespace json = platform::json;

const bool kArenaRewardsMembers =
    RewardResult::addMember(
        "tower_data",
        {"TowerDataSet.setTowerData",
         [](const json::Value& v, const json::Value&) { TowerDataSet::setTowerData(v); }, std::nullopt}) &&
    RewardResult::addMember(
        "player_arena",
        {"ArenaDataSet.setPlayerArena",
         [](const json::Value& v, const json::Value&) { ArenaDataSet::setPlayerArena(v); }, std::nullopt});

}  // namespace
}  // namespace game
