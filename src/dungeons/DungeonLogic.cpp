// End reports of the dungeon battles.
#include "dungeons/DungeonLogic.h"

#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"

namespace game {
namespace {

// The verdict of an end reply's response object; fallback when the reply lacks it.
bool replyWin(const platform::Json* reply, const char* response, bool fallback) {
    const platform::Json* body = reply ? platform::json::find(*reply, response) : nullptr;
    const platform::Json* win = body ? platform::json::find(*body, "is_win") : nullptr;
    if (win && win->is_boolean()) return win->get<bool>();
    Log::w("[DungeonLogic]", response, "without is_win");
    return fallback;
}

}  // namespace

void DungeonLogic::dungeonEnd(int battleId, bool isWin, Action cb) {
    DungeonDataSet::is_win = isWin;
    Comm::request("dungeon/DungeonEnd",
                  [cb = std::move(cb)](const Response& res) {
                      afterDungeonEnd(res.json ? &*res.json : nullptr);
                      if (cb) cb();
                  },
                  {"battle_id", battleId, "is_win", isWin, "e_is_win", ""});
}

void DungeonLogic::afterDungeonEnd(const platform::Json* reply) {
    DungeonDataSet::is_win = replyWin(reply, "dungeon_end_response", DungeonDataSet::is_win);
}

void LimitedDungeonLogic::end(int battleId, bool isWin, Action cb) {
    LimitedDungeonDataSet::is_win = isWin;
    Comm::request("limited_dungeon/LimitedDungeonEnd",
                  [cb = std::move(cb)](const Response& res) {
                      afterEnd(res.json ? &*res.json : nullptr);
                      if (cb) cb();
                  },
                  {"battle_id", battleId, "is_win", isWin});
}

void LimitedDungeonLogic::afterEnd(const platform::Json* reply) {
    LimitedDungeonDataSet::is_win =
        replyWin(reply, "limited_dungeon_end_response", LimitedDungeonDataSet::is_win);
}

}  // namespace game
