// The dmon dungeon's battle: its set-up and end report for the battle engine (the floor's missions
// checked on a win), the dungeon monsters' scaling and the pictures of the hero's companion dmon.
#include "battle/BattlePartyManager.h"
#include "battle/UnitStatInfo.h"
#include "battle/stage/StageDmonObject.h"
#include "battle/units/BattleUnitManager.h"
#include "core/foundation/Log.h"
#include "dmons/DmonDataSet.h"
#include "dmons/DmonDungeonLogic.h"
#include "player/StoryDataSet.h"

namespace game {
namespace {

// Connects the dmon dungeon to the battle engine through static initializers, which register the
// functions before any battle starts. At the start, the floor's row is looked up from the start
// arguments and fills the monsters, the boss flag and the wave counts. At the end, the missions
// come from the floor kept in DmonDataSet, not from the arguments used at the start. The
// companion's pictures and the monster scaling stand apart from that path.
constexpr const char* kDmonBattleTag = "[UnitManager]";
using DmonBattleUnits = BattleUnitManager;

void setUpDmonDungeon(DmonBattleUnits::Setup& s, const DmonBattleUnits::Start& start) {
    s.guardians = DmonBattleUnits::partyStats(BattlePartyManager::totalGuardianList,
                                              StatManager::BattleMode::dmon_dungeon);
    DmonBattleUnits::minusBanned(s.guardians);
    const auto row = DmonDataSet::getDmonDungeonModel(start.difficulty, start.stage);
    // This call runs even without a row and then gets null. The two fields below need the row, so
    // for a missing floor they keep the values the setup came with.
    s.monsters = StatManager::getDmonDungeonMonsterStatInfo(row.get());
    if (row) {
        s.isBossPool = StoryDataSet::checkBossStage(row->monster_pool_id);
        s.appearCount = DmonBattleUnits::parseAppearCount(row->init_monster_appear_count, "dmon dungeon");
    } else {
        Log::w(kDmonBattleTag, "setDmonDungeonStage: no row for", start.difficulty, start.stage,
               "no boss pool, no wave pause");
    }
}

// A win reports which of the floor's three missions were achieved.
void reportDmonDungeonEnd(GameMain*, bool isWin, std::function<void()> raise) {
    bool m[3] = {false, false, false};
    if (isWin) {
        const auto row = DmonDataSet::battleDmonDungeonModel;
        if (row && row->mission.size() < 3)
            Log::w(kDmonBattleTag, "dmon dungeon floor", row->difficulty, row->stage, "names", row->mission.size(),
                   "missions; the missing ones are not achieved");
        // A floor naming two missions leaves m[2] false. An id without a mission model stays false
        // too, and so do all three on a loss or without a row.
        for (size_t i = 0; row && i < 3 && i < row->mission.size(); ++i)
            if (auto mission = DmonDataSet::getMissionModel(row->mission[i])) m[i] = mission->checkMissionComplete();
    }
    DmonDungeonLogic::dmonDungeonEnd(DmonDataSet::battle_id, isWin, "", m[0], m[1], m[2], std::move(raise));
}

const bool kDmonBattleMode = DmonBattleUnits::addMode("DMON_DUNGEON", {setUpDmonDungeon, reportDmonDungeonEnd});

// The lookup goes to the player's own dmons, so a type without a record gives no look. The names
// are built at the time of the call and follow the dmon's phase then.
const bool kDmonStageLook = StageDmonObject::addLook(
    "dmon", [](const std::string& type) -> std::optional<std::array<std::string, 2>> {
        const auto dmon = DmonDataSet::getDmon(type);
        if (!dmon) return std::nullopt;
        return std::array<std::string, 2>{dmon->dmonSpriteName(1), dmon->dmonSpriteName(2)};
    });

}  // namespace

void MonsterStatInfo::dmonDungeonAdjust(const DmonDungeonModel& ddm) {
    // The multipliers are kept as text: "2.5" multiplies by 2.5, while text that does not parse
    // counts as one and leaves the stat unchanged.
    multiplyStat(Stat::attack, BigDouble::tryParse(ddm.monster_attack).value_or(BigDouble::One));
    multiplyStat(Stat::health, BigDouble::tryParse(ddm.monster_health).value_or(BigDouble::One));
}

}  // namespace game
