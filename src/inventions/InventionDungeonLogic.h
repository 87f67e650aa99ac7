// The invention dungeon's battle end report.
#pragma once

#include <functional>

#include "platform/Json.h"

namespace game {

class InventionDungeonLogic {
  public:
    using Action = std::function<void()>;
    // "invention/InventionDungeonEnd" with "battle_id" and "is_win"; cb runs after the reply, with or without its response object.
    static void end(int battleId, bool isWin, Action cb);
    // Given the reply's "invention_dungeon_end_response".
    static void afterEnd(const platform::Json& body);
};

}  // namespace game
