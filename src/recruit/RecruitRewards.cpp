// The recruit's and the guardian clothes' members of a grant, the clothes look-ups and the clothes
// of a selection ticket's pool.
#include "player/PickableDataSet.h"
#include "player/Reward.h"
#include "player/RewardResult.h"
#include "recruit/GuardianClothesDataSet.h"
#include "recruit/RecruitDataSet.h"

namespace game {

// Connects guardian clothes and the recruit state to the shared reward code, and lists the clothes
// a selection pool offers. The registrations at namespace scope run during static initialisation
// and hand RewardResult one handler per member name and Reward the existence and name look-ups for
// clothes. Each handler passes its JSON value straight to the owning data set and ignores the
// second argument. getClothesList resolves a pool's rows by clothes_id and keeps one entry per
// row, in pool order.
std::vector<std::shared_ptr<const GuardianClothesModel>> PickableDataSet::getClothesList(int32_t poolId) {
    std::vector<std::shared_ptr<const GuardianClothesModel>> list;
    for (const auto& row : poolOf(pctDic, poolId))
        list.push_back(GuardianClothesDataSet::getGuardianClothesModel(row->clothes_id));
    return list;
}

namespace {

namespace json = platform::json;

// The calls are joined by &&, so a false from one addMember keeps those after it from being
// registered.
const bool kRecruitRewardsMembers =
    RewardResult::addMember(
        "recruit",
        {"RecruitDataSet.setRecruit",
         [](const json::Value& v, const json::Value&) { RecruitDataSet::setRecruit(v); }, std::nullopt}) &&
    RewardResult::addMember("player_guardian_clothes",
                            {"GuardianClothesDataSet.setPlayerGuardianClothes",
                             [](const json::Value& v, const json::Value&) {
                                 GuardianClothesDataSet::setPlayerGuardianClothes(v);
                             },
                             std::nullopt}) &&
    RewardResult::addMember("clothes_list", {"GuardianClothesDataSet.setGuardianClothesDic",
                                             [](const json::Value& v, const json::Value&) {
                                                 GuardianClothesDataSet::setGuardianClothesDic(v);
                                             },
                                             std::nullopt});

// A suit of guardian clothes is named by its clothes id.
const bool kRecruitRewardsLookup =
    Reward::addLookup("clothes", {[](int id, const std::string&) {
                                      return GuardianClothesDataSet::getGuardianClothesModel(id) != nullptr;
                                  },
                                  [](int id, const std::string&) {
                                      const auto model = GuardianClothesDataSet::getGuardianClothesModel(id);
                                      // An id without a model gets an empty name.
                                      return model ? model->getName() : std::string();
                                  },
                                  nullptr});

}  // namespace
}  // namespace game
