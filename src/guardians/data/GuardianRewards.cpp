// The guardians' member of a grant, the guardians of a selection ticket's pool and what a change of
// account drops.
#include "guardians/data/GuardianDataSet.h"
#include "player/PickableDataSet.h"
#include "player/PlayerDataSet.h"
#include "player/RewardResult.h"

namespace game {

std::vector<std::shared_ptr<Guardian>> PickableDataSet::getGuardianList(int32_t poolId) {
    std::vector<std::shared_ptr<Guardian>> list;
    for (const auto& row : poolOf(pgt_dict, poolId))
        list.push_back(GuardianDataSet::getGuardian(row->guardian_type));
    return list;
}

namespace {

namespace json = platform::json;

const bool kGuardianRewardsMembers = RewardResult::addMember(
    "guardian_list",
    {"GuardianDataSet.setGuardianData",
     [](const json::Value&, const json::Value& whole) { GuardianDataSet::setGuardianData(whole, true); },
     std::nullopt});

const bool kGuardianRewardsAccountChange =
    PlayerDataSet::forgetAccountGuardians.provide([] { GuardianDataSet::guardian_dict.clear(); });

}  // namespace
}  // namespace game
