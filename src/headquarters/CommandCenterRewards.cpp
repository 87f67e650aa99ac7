// The headquarters' member of a grant.
#include "headquarters/CommandCenterDataSet.h"
#include "player/RewardResult.h"

namespace game {
namespace {

namespace json = platform::json;

const bool kCommandCenterRewardsMembers = RewardResult::addMember(
    "player_mine",
    {"CommandCenterDataSet.setPlayerMine",
     [](const json::Value& v, const json::Value&) { CommandCenterDataSet::setPlayerMine(v); }, std::nullopt});

}  // namespace
}  // namespace game
