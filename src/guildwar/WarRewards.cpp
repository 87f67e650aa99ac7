// The guild war's member of a grant.
#include "guildwar/WarDataSet.h"
#include "player/RewardResult.h"

namespace game {
namespace {

namespace json = platform::json;

const bool kWarRewardsMembers = RewardResult::addMember(
    "war_player",
    {"WarDataSet.setWarPlayer",
     [](const json::Value&, const json::Value& whole) { WarDataSet::setWarPlayer(whole); }, std::nullopt});

}  // namespace
}  // namespace game
