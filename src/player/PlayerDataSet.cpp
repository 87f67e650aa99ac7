// Process-wide player state.
#include "player/PlayerDataSet.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "platform/Engine.h"
#include "platform/Prefs.h"
#include "platform/Reset.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

const bool kReset = platform::onReset([] { PlayerDataSet::reset(); });

}  // namespace

std::shared_ptr<Player> PlayerDataSet::player;

std::vector<std::shared_ptr<GameSpeed>> PlayerDataSet::getGameSpeedUpList() {
    std::vector<std::shared_ptr<GameSpeed>> list = local_game_speed_list;
    list.insert(list.end(), game_speed_list.begin(), game_speed_list.end());
    return list;
}

void PlayerDataSet::addLocalSpeedUpData(std::shared_ptr<GameSpeed> grant) {
    if (grant) local_game_speed_list.push_back(std::move(grant));
}

void PlayerDataSet::updateMaxSpdTimeScale(bool force_to_speedup) {
    const double now = platform::FrameLoop::time();
    auto ended = [now](const std::shared_ptr<GameSpeed>& g) { return !g || g->end_game_time <= now; };
    std::erase_if(game_speed_list, ended);
    std::erase_if(local_game_speed_list, ended);
    const auto candidates = getGameSpeedUpList();
    if (candidates.empty()) {
        max_game_spd_data.reset();
        return;
    }
    auto best = candidates.front();
    for (const auto& g : candidates)
        if (g->time_scale > best->time_scale) best = g;
    const bool changed = best != max_game_spd_data;
    max_game_spd_data = best;
    const bool on = platform::Prefs::GetInt(GameMain::STAGE_SPD_STATE_PREF_KEY, 0) > 0 || (force_to_speedup && changed);
    GameMain::setGameSpeedUp(on, true);
}

void PlayerDataSet::setPlayer(const platform::Json& json) {
    if (!json.is_object()) {
        Log::w("PlayerDataSet", "setPlayer: not an object", platform::json::excerpt(json));
        return;
    }
    if (player) {
        player->setdata(json);
    } else {
        player = Bean::makeBean<Player>(json);
    }
}

void PlayerDataSet::setGameSpeedData(const platform::Json& json, bool force_to_speedup) {
    const platform::Json* list = platform::json::find(json, "game_speed_data_list");
    if (!list) return;  // the previous grants stay
    auto grants = Bean::makeBeanList<GameSpeed>(*list);
    for (const auto& g : grants) g->setEndTime();
    game_speed_list = std::move(grants);
    updateMaxSpdTimeScale(force_to_speedup);
}

void PlayerDataSet::setSaveData(const platform::Json& json) {
    if (const platform::Json* v = platform::json::find(json, "last_save_time"))
        last_save_time = platform::json::toLong(*v, "last_save_time");
}

void PlayerDataSet::reset() {
    player.reset();
    didInapp = false;
    goldBoxLeft = 0;
    last_save_time = 0;
    game_speed_list.clear();
    local_game_speed_list.clear();
    max_game_spd_data.reset();
}

}  // namespace game
