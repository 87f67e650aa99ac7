// The guild raid's member of a grant.
#include "player/RewardResult.h"
#include "raid/GuildbossDataSet.h"

namespace game {
namespace {

namespace json = platform::json;

const bool kGuildbossRewardsMembers = RewardResult::addMember(
    "player_guildboss",
    {"GuildbossDataSet.setPlayerGuildBoss",
     [](const json::Value&, const json::Value& whole) { GuildbossDataSet::setPlayerGuildBoss(whole); },
     std::nullopt});

}  // namespace
}  // namespace game
