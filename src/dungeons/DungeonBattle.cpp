// The weekday dungeons' and the limited dungeon's battles: their set-ups and end reports for the battle
// engine, their monsters' scaling and the weekday dungeon's result page.
#include "battle/BattlePartyManager.h"
#include "battle/UnitStatInfo.h"
#include "battle/ui/BattleResultUI.h"
#include "battle/units/BattleUnitManager.h"
#include "core/foundation/Log.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/DungeonLogic.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "dungeons/LimitedDungeonLogic.h"
#include "player/StoryDataSet.h"

namespace game {
namespace {

// Plugs two dungeon modes and one result page into the battle engine by way of namespace-scope
// constants, so registration happens during static initialisation, before any table or player
// record is loaded. When a battle starts, the mode's set-up turns the start data into guardians,
// monsters, a boss flag and an appear count. When it ends, the mode's lambda takes the battle id
// from the matching data set and hands it on with the outcome and the raise callback. The two
// adjust methods apply a stage or floor row to one monster.
constexpr const char* kDungeonBattleTag = "[UnitManager]";
using DungeonBattleUnits = BattleUnitManager;

// The party list is filled first because minusBanned then works on it in place. Without a stage
// row the boss flag and the appear count keep the values Setup came with, and the battle still
// gets its monster list.
void setUpDungeon(DungeonBattleUnits::Setup& s, const DungeonBattleUnits::Start& start) {
    s.guardians = DungeonBattleUnits::partyStats(BattlePartyManager::totalGuardianList,
                                                 StatManager::BattleMode::dungeon);
    DungeonBattleUnits::minusBanned(s.guardians);
    s.monsters = StatManager::getDungeonMonsterStatInfoList(start.dungeon, start.stage);
    if (auto row = DungeonDataSet::getDungeonStageModel(start.dungeon, start.stage)) {
        s.isBossPool = StoryDataSet::checkBossStage(row->monster_pool_id);
        s.appearCount = row->init_monster_appear_count;
    } else {
        Log::w(kDungeonBattleTag, "setDungeonUnit: no stage row for", start.dungeon, start.stage,
               "no boss pool, no wave pause");
    }
}

// Guardians must be ready before the monsters, since the floor's monster stats are computed from
// them as well as from the floor. The source list here is noBanGuardianList, so there is no
// minusBanned step.
void setUpLimitedDungeon(DungeonBattleUnits::Setup& s, const DungeonBattleUnits::Start& start) {
    s.guardians = DungeonBattleUnits::partyStats(BattlePartyManager::noBanGuardianList,
                                                 StatManager::BattleMode::limited_dungeon);
    if (const auto& floor = start.limitedFloor) {
        s.monsters = StatManager::getLimitedDungeonMonsterStatInfo(*floor, s.guardians);
        s.isBossPool = StoryDataSet::checkBossStage(floor->monster_pool_id);
        s.appearCount = DungeonBattleUnits::parseAppearCount(floor->init_monster_appear_count, "limited dungeon");
    } else {
        Log::w(kDungeonBattleTag, "setLimitedDungeonStage: no floor row, no monsters");
    }
}

// The second addMode runs only if the first returned true. Battle ids are read inside the lambdas,
// at the end of a battle, because none exists yet at registration.
const bool kDungeonBattleModes =
    DungeonBattleUnits::addMode("DUNGEON", {setUpDungeon,
                                            [](GameMain*, bool isWin, std::function<void()> raise) {
                                                DungeonLogic::dungeonEnd(DungeonDataSet::battle_id, isWin,
                                                                         std::move(raise));
                                            }}) &&
    DungeonBattleUnits::addMode("LIMITED_DUNGEON", {setUpLimitedDungeon,
                                                    [](GameMain*, bool isWin, std::function<void()> raise) {
                                                        LimitedDungeonLogic::end(LimitedDungeonDataSet::battleId,
                                                                                 isWin, std::move(raise));
                                                    }});

// The tickets left, the guide quest of the dungeon level and the event's part of the gold.
BattleResultUI::Page dungeonResultPage() {
    // The page is built once at static initialisation, so its entries are lambdas that read the
    // data set when they are called.
    BattleResultUI::Page page;
    page.tickets = [] {
        auto& pd = DungeonDataSet::player_dungeon;
        auto& cm = DungeonDataSet::dungeon_const_model;
        if (!pd || !cm) Log::w("[BattleResultUI]", "no dungeon record or constants: the tickets read 0");
        // Each half falls back separately: 3 tickets without constants are passed as 3 and 0.
        return ticketText(pd ? pd->ticket_count : 0, cm ? cm->max_ticket_count : 0);
    };
    page.cleared = [] {
        if (auto& pd = DungeonDataSet::player_dungeon)
            StoryDataSet::updateGuideQuestCount(GuideQuestType::dungeon_level, "", false, pd->level);
    };
    page.bonus = [] { return DungeonDataSet::event_value; };
    return page;
}

const bool kDungeonResultPage = BattleResultUI::addPage("DUNGEON", dungeonResultPage());

}  // namespace

// The row's attack and health columns are factors on the stats the monster already has, not
// replacements for them.
void MonsterStatInfo::dungeonAdjust(const DungeonStageModel& row) {
    multiplyStat(Stat::attack, row.monster_attack);
    multiplyStat(Stat::health, row.monster_health);
    applyEffectColumns(row);
}

void MonsterStatInfo::limitedDungeonAdjust(const LimitedDungeonFloor& ldf) {
    multiplyStat(Stat::attack, ldf.monster_attack);
    multiplyStat(Stat::health, ldf.monster_health);
    applyEffectColumns(ldf);
}

}  // namespace game
