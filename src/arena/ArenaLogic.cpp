// End reports of the arena and tower battles.
#include "arena/ArenaLogic.h"

#include "arena/ArenaDataSet.h"
#include "arena/TowerDataSet.h"
#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "platform/Reset.h"

namespace game {
namespace {

const bool kArenaLogicReset = platform::onReset([] { ArenaDataSet::reset(); });

const platform::Json* body(const platform::Json* reply, const char* response) {
    const platform::Json* b = reply ? platform::json::find(*reply, response) : nullptr;
    if (!b || !b->is_object()) {
        Log::w("[ArenaLogic]", "reply without", response);
        return nullptr;
    }
    return b;
}

}  // namespace

void ArenaDataSet::reset() {
    partyList.clear();
    target_data_view.reset();
    battle_id = 0;
    is_win = false;
}

void ArenaLogic::arenaEnd(bool isWin, Action cb) {
    ArenaDataSet::is_win = isWin;
    Comm::request("arena/ArenaEnd",
                  [cb = std::move(cb)](const Response& res) {
                      afterArenaEnd(res.json ? &*res.json : nullptr);
                      if (cb) cb();
                  },
                  {"battle_id", ArenaDataSet::battle_id, "is_win", isWin, "e_is_win", ""});
}

void ArenaLogic::afterArenaEnd(const platform::Json* reply) {
    if (!body(reply, "arena_end_response")) return;
    ArenaDataSet::battle_id = 0;
}

void TowerLogic::towerEnd(bool isWin, const std::string& eIsWin, const std::string& sfggm,
                          const std::string& eSfgg, Action cb) {
    TowerDataSet::is_win = isWin;
    Comm::request("tower/TowerEnd",
                  [cb = std::move(cb)](const Response& res) {
                      afterTowerEnd(res.json ? &*res.json : nullptr);
                      if (cb) cb();
                  },
                  {"battle_id", TowerDataSet::battle_id, "is_win", isWin, "e_is_win", eIsWin, "sfggm", sfggm,
                   "e_sfgg", eSfgg});
}

void TowerLogic::afterTowerEnd(const platform::Json* reply) {
    const platform::Json* b = body(reply, "tower_end_response");
    if (!b) return;
    if (const auto* w = platform::json::find(*b, "is_win"); w && w->is_boolean())
        TowerDataSet::is_win = w->get<bool>();
    if (const auto* c = platform::json::find(*b, "honor_coin_earned"); c && c->is_number_integer())
        TowerDataSet::earn_honor_coin = c->get<int>();
}

}  // namespace game
