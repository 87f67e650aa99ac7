// The guild raid state of the process.
#include "raid/GuildbossDataSet.h"

#include "platform/Reset.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] { GuildbossDataSet::reset(); });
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

}  // namespace game
