// The dmon dungeon's end report and its mission judging.
#include "dmons/DmonDungeonLogic.h"

#include <charconv>

#include "battle/BattlePartyManager.h"
#include "battle/UnitManager.h"
#include "core/foundation/Log.h"
#include "core/net/Comm.h"
#include "dmons/DmonDataSet.h"
#include "guardians/data/Guardian.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

template <typename T>
bool parseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    const auto [p, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && p == end;
}

}  // namespace

DmonDungeonMissionModel::MissionType DmonDungeonMissionModel::missionTypeOf(const std::string& text) {
    if (text == "Time") return MissionType::Time;
    if (text == "N Guardians Clear") return MissionType::GuardiansClear;
    if (text == "No Death") return MissionType::NoDeath;
    if (text == "Including Guardians") return MissionType::IncludingGuardians;
    return MissionType::None;
}

bool DmonDungeonMissionModel::checkMissionComplete() const {
    const auto& party = BattlePartyManager::totalGuardianList;
    const auto bad = [this] {
        Log::w("[DmonDungeonMission]", "mission", mission_id, "value is not a number", value);
        return false;
    };
    switch (mission_type) {
        case MissionType::Time: {
            double limit = 0;
            if (!parseNumber(value, limit)) return bad();
            return GameMain::stage_time <= limit;
        }
        case MissionType::GuardiansClear: {
            int n = 0;
            if (!parseNumber(value, n)) return bad();
            return static_cast<int>(party.size()) <= n;
        }
        case MissionType::NoDeath: {
            int n = 0;
            if (!parseNumber(value, n)) return bad();
            const UnitManager* units = GameMain::instance ? GameMain::instance->unitManager.get() : nullptr;
            const bool noneDead = units && units->allyParty.deadUnitCount() == 0;
            return noneDead && static_cast<int>(party.size()) >= n;
        }
        case MissionType::IncludingGuardians:
            for (const auto& g : party)
                if (g && g->guardian_type == value) return true;
            return false;
        case MissionType::None:
            break;
    }
    return false;
}

void DmonDungeonLogic::dmonDungeonEnd(int battleId, bool isWin, const std::string& eIsWin, bool mission1,
                                      bool mission2, bool mission3, Action cb) {
    DmonDataSet::is_win = isWin;
    Comm::send("dmon/DmonDungeonEnd", "dmon_dungeon_end_response",
               {"battle_id", battleId, "is_win", isWin, "e_is_win", eIsWin, "mission1", mission1, "mission2",
                mission2, "mission3", mission3},
               [cb](const platform::Json& body) {
                   setDmonDungeonEnd(body);
                   if (cb) cb();
               },
               {.onMissing = cb});
}

void DmonDungeonLogic::setDmonDungeonEnd(const platform::Json& body) {
    const platform::Json* win = platform::json::find(body, "is_win");
    if (win && win->is_boolean())
        DmonDataSet::is_win = win->get<bool>();
    else
        Log::w("[DmonDungeonLogic]", "dmon_dungeon_end_response without is_win");
}

}  // namespace game
