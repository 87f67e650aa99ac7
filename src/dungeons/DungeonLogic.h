// The weekday and limited dungeons' battle end reports.
#pragma once

#include <functional>

#include "platform/Json.h"

namespace game {

class DungeonLogic {
  public:
    using Action = std::function<void()>;
    // "dungeon/DungeonEnd" with "battle_id", "is_win" and an empty "e_is_win"; cb runs after the reply, with or without its response object.
    static void dungeonEnd(int battleId, bool isWin, Action cb);
    // Given the reply's "dungeon_end_response".
    static void afterDungeonEnd(const platform::Json& body);
};

class LimitedDungeonLogic {
  public:
    using Action = std::function<void()>;
    // "limited_dungeon/LimitedDungeonEnd" with "battle_id" and "is_win"; cb runs after the reply, with or without its response object.
    static void end(int battleId, bool isWin, Action cb);
    // Given the reply's "limited_dungeon_end_response".
    static void afterEnd(const platform::Json& body);
};

}  // namespace game
