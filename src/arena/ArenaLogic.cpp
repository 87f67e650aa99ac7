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
               [cb](const platform::json::Value& body) {
                   afterArenaEnd(body);
                   if (cb) cb();
               },
               {.onMissing = cb});
}

void ArenaLogic::afterArenaEnd(const platform::json::Value&) {
    ArenaDataSet::battle_id = 0;
}

void TowerLogic::towerEnd(bool isWin, const std::string& eIsWin, const std::string& sfggm,
                          const std::string& eSfgg, Action cb) {
    TowerDataSet::is_win = isWin;
    Comm::send("tower/TowerEnd", "tower_end_response",
               {"battle_id", TowerDataSet::battle_id, "is_win", isWin, "e_is_win", eIsWin, "sfggm", sfggm,
                "e_sfgg", eSfgg},
               [cb](const platform::json::Value& body) {
                   afterTowerEnd(body);
                   if (cb) cb();
               },
               {.onMissing = cb});
}

void TowerLogic::afterTowerEnd(const platform::json::Value& body) {
    if (const platform::json::Value w = body.find("is_win"); w.isBool()) TowerDataSet::is_win = w.toBool();
    const platform::json::Value c = body.find("honor_coin_earned");
    if (c.isInteger()) TowerDataSet::earn_honor_coin = static_cast<int>(platform::json::wrappedInteger(c));
}

}  // namespace game
