// The invention dungeon's battle end report.
#pragma once

#include <functional>

#include "platform/Json.h"

namespace game {

class InventionDungeonLogic {
  public:
    using Action = std::function<void()>;
    // "invention/InventionDungeonEnd" with "battle_id" and "is_win"; cb runs after the reply.
    static void end(int battleId, bool isWin, Action cb);
    static void afterEnd(const platform::Json* reply);
};

}  // namespace game
