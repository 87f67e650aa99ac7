// The tower's rows and state of the process.
#include "arena/TowerDataSet.h"

#include "core/login/GameLogin.h"
#include "platform/Reset.h"

namespace game {
namespace {
const bool kTowerDataSetReset = platform::onReset([] { TowerDataSet::reset(); });
}  // namespace

std::shared_ptr<const TowerModel> TowerDataSet::getTowerModel(int floor) {
    const auto it = tower_model_dict.find(floor);
    return it == tower_model_dict.end() ? nullptr : it->second;
}

void TowerDataSet::reset() {
    tower_model_dict.clear();
    tower_enemy_stat_data_model_dict.clear();
    player_tower.reset();
    battle_id = 0;
    is_win = false;
    earn_honor_coin = 0;
    partyList.clear();
    tower_const_model.reset();
    login_best_floor = 0;
}

namespace {

// The login hand-over steps this data set receives.
const bool kTowerDataSetLoginSteps = GameLogin::addSteps({
    {"TowerDataSet.login_best_floor",
     [](const platform::json::Value& v) { TowerDataSet::login_best_floor = v.toInt("tower_floor"); }},
});

}  // namespace

}  // namespace game
