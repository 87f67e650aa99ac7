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
    // after the reply, with or without its response object.
    static void dmonDungeonEnd(int battleId, bool isWin, const std::string& eIsWin, bool mission1,
                               bool mission2, bool mission3, Action cb);
    // Given the reply's "dmon_dungeon_end_response".
    static void setDmonDungeonEnd(const platform::Json& body);
};

}  // namespace game
