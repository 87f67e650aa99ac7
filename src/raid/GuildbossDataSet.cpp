// The guild raid state and rows of the process.
#include "raid/GuildbossDataSet.h"

#include "guardians/data/Guardian.h"
#include "platform/Reset.h"

namespace game {
namespace {
const bool kGuildbossDataSetReset = platform::onReset([] { GuildbossDataSet::reset(); });
}  // namespace

std::optional<std::string> GuildbossBossPassiveModel::getTypeStr() const {
    switch (type) {
        case 1: return "IgnoreDamage";
        case 2: return "IgnoreDecResistance";
        case 3: return "RangeDamageReduce";
        case 4: return "DecSkillChance";
        case 5: return "Poison";
        default: return std::nullopt;
    }
}

std::shared_ptr<const GuildbossFloorModel> GuildbossDataSet::getCurFloorModel(int floor) {
    if (floor_model_dict.empty()) return nullptr;
    const auto it = floor_model_dict.find(floor);
    if (it != floor_model_dict.end()) return it->second;
    const auto& last = *floor_model_dict.rbegin();
    return floor > last.first ? last.second : nullptr;
}

std::vector<std::shared_ptr<Guardian>> GuildbossDataSet::getCurRaidGuardianList(int) {
    return raidGuardianList;
}

std::shared_ptr<const GuildbossBossPassiveModel> GuildbossDataSet::getBossPassiveModel(int id) {
    const auto it = boss_passive_model_dict.find(id);
    return it == boss_passive_model_dict.end() ? nullptr : it->second;
}

void GuildbossDataSet::reset() {
    guildbossMain.reset();
    partyList.clear();
    playerGuildBoss.reset();
    floor_model_dict.clear();
    boss_passive_model_dict.clear();
    raidGuardianList.clear();
}

}  // namespace game
