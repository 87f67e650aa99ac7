// The dmon dungeon's battle end report.
#pragma once

#include <functional>
#include <string>

#include "platform/Json.h"

namespace game {

class DmonDungeonLogic {
  public:
    using Action = std::function<void()>;
    // "dmon/DmonDungeonEnd" with "battle_id", "is_win", "e_is_win" and "mission1" to "mission3"; cb runs
    // after the reply.
    static void dmonDungeonEnd(int battleId, bool isWin, const std::string& eIsWin, bool mission1,
                               bool mission2, bool mission3, Action cb);
    static void setDmonDungeonEnd(const platform::Json* reply);
};

}  // namespace game
