// The guild raid's battle: its set-up for the battle engine (the raid party against the floor's boss,
// with the boss passives), the boss's stats from its floor and the passives' effect on a unit.
#include "battle/StageUtil.h"
#include "battle/UnitStatInfo.h"
#include "battle/units/BattleUnitManager.h"
#include "core/foundation/Log.h"
#include "player/EnemyStatDataModel.h"
#include "raid/GuildbossDataSet.h"
#include "stats/StatData.h"

namespace game {
namespace {

// Turns a raid floor number into both sides of a battle through the "RAID" mode registered with
// the unit manager. The party and the floor's boss are built as stat blocks first, and the boss
// passives are laid over them afterwards. The two member functions at the end do the per-unit
// work: one applies a single passive to a unit, the other overwrites a monster's stats with those
// of its floor row.
constexpr const char* kRaidBattleTag = "[UnitManager]";
using RaidBattleUnits = BattleUnitManager;

void logRaidBossStats(UnitStatInfo& boss) {
    Log::i(kRaidBattleTag, "boss stat info ---------------", boss.unit_type, "attack", boss.getResultAttack(0),
           "health", boss.getResultHealth(), "defense", boss.getResultDefense(), "attack_speed",
           boss.getResultAttackSpeed());
}

// No portal: the battle ends when the boss or the party falls, or on the timer.
void setUpRaid(RaidBattleUnits::Setup& s, const RaidBattleUnits::Start& start) {
    const int floor = start.floor;
    const StatManager::GuardianList raidParty = GuildbossDataSet::getCurRaidGuardianList(floor);
    s.guardians = RaidBattleUnits::partyStats(raidParty, StatManager::BattleMode::raid);
    const auto row = GuildbossDataSet::getCurFloorModel(floor);
    if (row)
        s.monsters = StatManager::getRaidMonsterStatInfoList(*row);
    else
        Log::w(kRaidBattleTag, "setRaidFloor: no floor row for", floor);
    s.monsters = StageUtil::shuffleList(s.monsters);

    // The list is shuffled before its front is taken, so with several monsters the boss is
    // whichever lands first. An empty list or a null front skips the passives, and the set-up
    // still goes on.
    const auto boss = s.monsters.empty() ? nullptr : s.monsters.front();
    if (!boss) {
        Log::w(kRaidBattleTag, "setRaidFloor: no raid boss for floor", floor, "its passives are skipped");
    } else {
        logRaidBossStats(*boss);
        for (int id : row->boss_passive_id_list) {
            const auto passive = GuildbossDataSet::getBossPassiveModel(id);
            if (!passive) continue;
            if (passive->target == "Boss") {
                boss->addGbbp(boss.get(), *passive);
            } else {
                for (const auto& g : s.guardians)
                    if (g) g->addGbbp(boss.get(), *passive);
            }
        }
        logRaidBossStats(*boss);
    }
    for (const auto& g : s.guardians)
        if (g) Log::i(kRaidBattleTag, "Set Raid Floor Guardian Type : " + g->unit_type);
    s.enemyPortal = false;
}

// The raid's end is the engine's: the rescue, then raid_battle_end.
const bool kRaidBattleMode = RaidBattleUnits::addMode("RAID", {setUpRaid, nullptr});

}  // namespace

void UnitStatInfo::addGbbp(const UnitStatInfo* caster, const GuildbossBossPassiveModel& gbbpm) {
    const auto name = gbbpm.getTypeStr();
    if (!name) return;
    if (const StatInfo* si = StatData::optionInfo(*name)) {
        // The roll is scaled to percent: with a rate of 30, a draw of 0.25 gives 25 and the buff
        // lands, while 0.45 gives 45 and it does not.
        if (!(StageUtil::getNextRand() * 100.0f < static_cast<float>(gbbpm.rate))) return;
        addBuff(caster, -gbbpm.id, -1, 1, si->stat, BigDouble(static_cast<double>(gbbpm.value)));
        return;
    }
    // Poison is not rolled here: its rate goes on to addCC. Any other name that is not a stat
    // option has no effect.
    if (*name == "Poison")
        addCC(caster, CCType::Poison, -1, gbbpm.value, static_cast<float>(gbbpm.rate));
}

void MonsterStatInfo::raidAdjust(const GuildbossFloorModel& floor) {
    if (enemy_stat_data_model) {
        enemy_stat_data_model->move_type.assign(1, 'G');  // ground
        enemy_stat_data_model->move_speed = 0;
        enemy_stat_data_model->setData();
    }
    // Text that does not parse leaves the boss with zero attack.
    stat_dict.set(Stat::attack, BigDouble::tryParse(floor.attack).value_or(BigDouble::Zero));
    const auto& raid = GuildbossDataSet::guildbossMain;
    // The remaining HP counts only for the floor the guild is fighting: with 400 left on floor 7,
    // the row of floor 7 gives 400, while the row of floor 8 gives its full max_hp.
    const int64_t hp = (raid && raid->floor == floor.floor) ? raid->cur_hp : floor.max_hp;
    stat_dict.set(Stat::health, BigDouble(static_cast<double>(static_cast<float>(hp))));
    stat_dict.set(Stat::attack_speed, BigDouble(static_cast<double>(floor.attack_speed)));
    stat_dict.set(Stat::attack_range, BigDouble(static_cast<double>(floor.attack_range)));
    stat_dict.set(Stat::move_speed, BigDouble::Zero);
    stat_dict.set(floor.immune_type == "P" ? Stat::inc_phy_damage_reduce : Stat::inc_mag_damage_reduce,
                  BigDouble(static_cast<double>(floor.immune_rate)));
    stat_dict.set(Stat::skill_cast_chance_fix, BigDouble(floor.skill_prob));
    stat_dict.set(Stat::status_id, BigDouble(floor.status_effect));
}

}  // namespace game
