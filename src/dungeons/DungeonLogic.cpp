// End reports of the dungeon battles.
#include "dungeons/DungeonLogic.h"

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"

namespace game {
namespace {

// The verdict of an end reply's response object; fallback when it has none.
bool replyWin(const platform::Json& body, const char* response, bool fallback) {
    const platform::Json* win = platform::json::find(body, "is_win");
    if (win && win->is_boolean()) return win->get<bool>();
    Log::w("[DungeonLogic]", response, "without is_win");
    return fallback;
}

}  // namespace

void DungeonLogic::dungeonEnd(int battleId, bool isWin, Action cb) {
    DungeonDataSet::is_win = isWin;
    Comm::send("dungeon/DungeonEnd", "dungeon_end_response",
               {"battle_id", battleId, "is_win", isWin, "e_is_win", ""},
               [cb](const platform::Json& body) {
                   afterDungeonEnd(body);
                   if (cb) cb();
               },
               {.onMissing = cb});
}

void DungeonLogic::afterDungeonEnd(const platform::Json& body) {
    DungeonDataSet::is_win = replyWin(body, "dungeon_end_response", DungeonDataSet::is_win);
}

void LimitedDungeonLogic::end(int battleId, bool isWin, Action cb) {
    LimitedDungeonDataSet::is_win = isWin;
    Comm::send("limited_dungeon/LimitedDungeonEnd", "limited_dungeon_end_response",
               {"battle_id", battleId, "is_win", isWin},
               [cb](const platform::Json& body) {
                   afterEnd(body);
                   if (cb) cb();
               },
               {.onMissing = cb});
}

void LimitedDungeonLogic::afterEnd(const platform::Json& body) {
    LimitedDungeonDataSet::is_win =
        replyWin(body, "limited_dungeon_end_response", LimitedDungeonDataSet::is_win);
}

}  // namespace game
