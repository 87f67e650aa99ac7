// The arena's and the tower's battle end reports.
#pragma once

#include <functional>
#include <string>

#include "platform/Json.h"

namespace game {

class ArenaLogic {
  public:
    using Action = std::function<void()>;
    // "arena/ArenaEnd" with ArenaDataSet::battle_id, "is_win" and an empty "e_is_win"; cb runs after
    // the reply, with or without its response object.
    static void arenaEnd(bool isWin, Action cb);
    // Given the reply's "arena_end_response".
    static void afterArenaEnd(const platform::json::Value& body);
};

class TowerLogic {
  public:
    using Action = std::function<void()>;
    // "tower/TowerEnd" with TowerDataSet::battle_id, "is_win", "e_is_win", "sfggm" and "e_sfgg"; cb runs
    // after the reply, with or without its response object.
    static void towerEnd(bool isWin, const std::string& eIsWin, const std::string& sfggm,
                         const std::string& eSfgg, Action cb);
    // Given the reply's "tower_end_response".
    static void afterTowerEnd(const platform::json::Value& body);
};

}  // namespace game
