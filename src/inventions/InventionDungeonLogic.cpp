// The invention dungeon's end report.
#include "inventions/InventionDungeonLogic.h"

#include "core/net/Comm.h"
#include "inventions/InventionDungeonDataSet.h"

namespace game {

void InventionDungeonLogic::end(int battleId, bool isWin, Action cb) {
    InventionDungeonDataSet::is_win = isWin;
    Comm::send("invention/InventionDungeonEnd", "invention_dungeon_end_response",
               {"battle_id", battleId, "is_win", isWin},
               [cb](const platform::Json& body) {
                   afterEnd(body);
                   if (cb) cb();
               },
               {.onMissing = cb});
}

void InventionDungeonLogic::afterEnd(const platform::Json& body) {
    if (const auto* w = platform::json::find(body, "is_win"); w && w->is_boolean())
        InventionDungeonDataSet::is_win = w->get<bool>();
    if (const auto* m = platform::json::find(body, "material_reward"); m && m->is_number_integer())
        InventionDungeonDataSet::reward_material = m->get<int>();
    if (const auto* i = platform::json::find(body, "invention_reward"); i && i->is_number_integer())
        InventionDungeonDataSet::reward_invention = i->get<int>();
}

}  // namespace game
