// Developer reports of the battle stats: a deck's per-unit stats, from the guardians or from the live units.
#include "battle/UnitManager.h"
#include "battle/UnitStatInfo.h"
#include "battle/units/UnitObject.h"
#include "platform/LogSink.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Logs a text report for the units of a deck, then calls printSM for the story or stage mode and
// printTempoSM for any other. One printDeckStat overload starts from guardians and gets their stat
// records through getGuardianStatDict; the other reads the records of the ally units in battle.
// Both join printResultStatAll with the lines of unitStatLines and send the text through
// emitDeckReport, one log entry per unit.
void emitDeckReport(const std::string& text) {
    platform::writeLog(platform::LogKind::Message, text);
}

// One line per stat of a unit's own map: its current, own and buff values.
std::string unitStatLines(UnitStatInfo& unit) {
    std::string text;
    // Walks only the unit's own map, so a stat that comes from buffs alone gets no line.
    for (const auto& [s, own] : unit.stat_dict) {
        const std::string name(statName(s));
        text += s == Stat::inc_damage ? "<color=red>" + name + "</color>" : name;
        text +=
            " : <color=blue>" + unit.getStat(s).ToString() + "</color> <color=grey>(unit:" + own.ToString() +
            (StatData::info(s).multiplies() ? " x" : " +") + " buff:" + unit.getBuffString(s) + ")</color>\n";
    }
    return text;
}

}  // namespace

void StatManager::printDeckStat(const GuardianList* gua_list, BattleMode mode) {
    if (gua_list) {
        // Without a result the unit reports are skipped, but the mode's print below still runs.
        if (const auto list = getGuardianStatDict(*gua_list, mode)) {
            for (const auto& unit : *list)
                emitDeckReport(unit->printResultStatAll(unit->unit_type, 0) + "\n" + unitStatLines(*unit));
        }
    }
    if (mode == BattleMode::story)
        printSM();
    else
        printTempoSM();
}

void StatManager::printDeckStat(const UnitManager* unitManager, GameMain::GAME_MODE mode) {
    if (!unitManager || unitManager->allyParty.unitList.empty()) {
        emitDeckReport("Try printDeckStat( List<Guardian> gua_list, BattleMode mode )");
    } else {
        for (const UnitObject* unit : unitManager->allyParty.unitList) {
            // The statInfo test here is what lets the report below dereference it.
            if (!unit || unit->isHero() || unit->isPortal() || !unit->statInfo) continue;
            emitDeckReport(unit->statInfo->printResultStatAll(unit->unit_type(), unit->atk_count) + "\n" +
                           unitStatLines(*unit->statInfo));
        }
    }
    if (mode == GameMain::GAME_MODE::STAGE)
        printSM();
    else
        printTempoSM();
}

}  // namespace game
