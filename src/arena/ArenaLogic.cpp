// End reports of the arena and tower battles.
#include "arena/ArenaLogic.h"

#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "core/net/Comm.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kArenaLogicReset = platform::onReset([] { ArenaDataSet::reset(); });

}  // namespace

void ArenaDataSet::reset() {
    partyList.clear();
    target_data_view.reset();
    battle_id = 0;
    is_win = false;
}

void ArenaLogic::arenaEnd(bool isWin, Action cb) {
    ArenaDataSet::is_win = isWin;
    Comm::send("arena/ArenaEnd", "arena_end_response",
               {"battle_id", ArenaDataSet::battle_id, "is_win", isWin, "e_is_win", ""},
               [cb](const platform::Json& body) {
                   afterArenaEnd(body);
                   if (cb) cb();
               },
               {.onMissing = cb});
}

void ArenaLogic::afterArenaEnd(const platform::Json&) {
    ArenaDataSet::battle_id = 0;
}

void TowerLogic::towerEnd(bool isWin, const std::string& eIsWin, const std::string& sfggm,
                          const std::string& eSfgg, Action cb) {
    TowerDataSet::is_win = isWin;
    Comm::send("tower/TowerEnd", "tower_end_response",
               {"battle_id", TowerDataSet::battle_id, "is_win", isWin, "e_is_win", eIsWin, "sfggm", sfggm,
                "e_sfgg", eSfgg},
               [cb](const platform::Json& body) {
                   afterTowerEnd(body);
                   if (cb) cb();
               },
               {.onMissing = cb});
}

void TowerLogic::afterTowerEnd(const platform::Json& body) {
    if (const auto* w = platform::json::find(body, "is_win"); w && w->is_boolean())
        TowerDataSet::is_win = w->get<bool>();
    if (const auto* c = platform::json::find(body, "honor_coin_earned"); c && c->is_number_integer())
        TowerDataSet::earn_honor_coin = c->get<int>();
}

}  // namespace game
