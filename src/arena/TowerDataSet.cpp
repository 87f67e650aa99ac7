// The tower's rows of the process.
#include "arena/TowerDataSet.h"

#include "platform/Reset.h"

namespace game {
namespace {
const bool kReset = platform::onReset([] { TowerDataSet::reset(); });
}  // namespace

void TowerDataSet::reset() {
    tower_model_dict.clear();
    tower_enemy_stat_data_model_dict.clear();
    login_best_floor = 0;
}

}  // namespace game
