// Monster line-ups of each battle mode and the invention dungeon's penalty rules.
#include <algorithm>

#include "arena/TowerDataSet.h"
#include "battle/MonsterPoolModel.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "player/StoryDataSet.h"
#include "raid/GuildbossDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

using MonsterList = StatManager::MonsterList;
using EnemyDict = std::map<std::string, std::shared_ptr<EnemyStatDataModel>>;

std::shared_ptr<EnemyStatDataModel> rowOf(const EnemyDict& dict, const std::string& type) {
    auto it = dict.find(type);
    return it == dict.end() ? nullptr : it->second;
}

// The pool's pick with each monster built and scaled; an unknown pool or an empty pick gives nothing.
template <class Lookup, class Adjust>
MonsterList build(const std::string& pool_id, int count, Lookup lookup, Adjust adjust,
                  bool* picked = nullptr) {
    MonsterList list;
    auto it = StoryDataSet::monster_pool_model_dict.find(pool_id);
    if (it == StoryDataSet::monster_pool_model_dict.end()) return list;
    const auto pick = it->second->pickMonsterList(count);
    if (picked) *picked = !pick.empty();
    for (const auto& entry : pick) {
        auto row = lookup(entry->monster_type);
        if (!row) continue;
        auto monster = std::make_shared<MonsterStatInfo>(row, *entry);
        adjust(*monster);
        list.push_back(std::move(monster));
    }
    return list;
}

// Whether a unit type is of the kind named by word.
bool isKind(const std::string& unit_type, const std::string& word) {
    const auto m = GuardianDataSet::getGuardianModel(unit_type);
    if (!m) return false;
    if (word == "Patch" || word == "Publi" || word == "Cheat") return m->group == word;
    if (word == "Melee") return m->isMeleeGuardian();
    if (word == "Range") return !m->isMeleeGuardian();
    if (word == "Physical") return m->attack_attribute == "P";
    if (word == "Ability") return m->attack_attribute == "A";
    return false;
}

bool isKindWord(const std::string& w) {
    return w == "Patch" || w == "Publi" || w == "Cheat" || w == "Melee" || w == "Range" || w == "Physical" ||
           w == "Ability";
}

// Whether "Remove" with this stat target takes the unit off: "Melee" and "Range" take off the other kind.
bool removes(const std::string& unit_type, const std::string& word) {
    if (word == "Melee") return isKind(unit_type, "Range");
    if (word == "Range") return isKind(unit_type, "Melee");
    if (word == "Patch" || word == "Publi" || word == "Cheat" || word == "Physical" || word == "Ability")
        return isKind(unit_type, word);
    return false;
}

template <class List>
void applyTo(List& side, const InventionDungeonPenaltyModel& p) {
    if (p.effect_type == "Inc Stat") {
        const std::string name = p.stat_target == "None" ? p.stat : p.stat_target + " " + p.stat;
        const StatInfo* si = StatData::optionInfo(name);
        if (!si) return;
        const BigDouble v = BigDouble::fromFloat(p.value);
        for (auto& unit : side) unit->addStat(si->stat, v);
    } else if (p.effect_type == "Poison") {
        for (auto& unit : side) unit->addCC(nullptr, UnitStatInfo::CCType::Poison, -1, p.value, 100);
    } else if (p.effect_type == "Remove") {
        side.erase(std::remove_if(side.begin(), side.end(),
                                  [&](const auto& unit) { return removes(unit->unit_type, p.stat_target); }),
                   side.end());
    }
}

}  // namespace

MonsterList StatManager::getStoryMonsterStatInfoList(int stage) {
    auto row = StoryDataSet::getStageInfoModel(stage);
    if (!row) return {};
    return build(
        row->monster_pool_id, row->total_monster_count,
        [](const std::string& t) { return rowOf(StoryDataSet::story_enemy_stat_data_model_dict, t); },
        [&](MonsterStatInfo& m) { m.storyAdjust(*row, stage); });
}

MonsterList StatManager::getDungeonMonsterStatInfoList(const std::string& dungeon, int stage) {
    auto d = DungeonDataSet::dungeon_stage_model_dict.find(dungeon);
    if (d == DungeonDataSet::dungeon_stage_model_dict.end()) return {};
    const auto row = d->second.byNumber(stage);
    if (!row) return {};
    return build(
        row->monster_pool_id, -1,
        [](const std::string& t) { return rowOf(DungeonDataSet::dungeon_enemy_stat_data_model_dict, t); },
        [&](MonsterStatInfo& m) { m.dungeonAdjust(*row); });
}

MonsterList StatManager::getTowerMonsterStatInfoList(int stage) {
    auto it = TowerDataSet::tower_model_dict.find(stage);
    if (it == TowerDataSet::tower_model_dict.end()) return {};
    const auto row = it->second;
    return build(
        row->monster_pool_id, -1,
        [](const std::string& t) { return rowOf(TowerDataSet::tower_enemy_stat_data_model_dict, t); },
        [&](MonsterStatInfo& m) { m.towerAdjust(*row); });
}

MonsterList StatManager::getRaidMonsterStatInfoList(const GuildbossFloorModel& model) {
    const PoolMonsterInfo entry(model.boss_type, true, 0);
    auto row = rowOf(DungeonDataSet::dungeon_enemy_stat_data_model_dict, model.boss_type);
    if (!row) return {};
    auto monster = std::make_shared<MonsterStatInfo>(row->copy(), entry);
    monster->raidAdjust(model);
    return {monster};
}

MonsterList StatManager::getDmonDungeonMonsterStatInfo(const DmonDungeonModel* ddm) {
    if (!ddm) return {};
    return build(
        ddm->monster_pool_id, -1,
        [](const std::string& t) { return rowOf(TowerDataSet::tower_enemy_stat_data_model_dict, t); },
        [&](MonsterStatInfo& m) { m.dmonDungeonAdjust(*ddm); });
}

MonsterList StatManager::getInventionDungeonMonsterStatInfo(const InventionDungeonModel* idm,
                                                            ResultList& guardian_stat_info) {
    if (!idm) return {};
    bool picked = false;
    MonsterList list = build(
        idm->monster_pool_id, -1,
        [](const std::string& t) { return InventionDungeonDataSet::getEnemyStatData(t); },
        [&](MonsterStatInfo& m) { m.inventionDungeonAdjust(*idm); }, &picked);
    if (!picked) return list;
    for (int id : {idm->penalty1, idm->penalty2, idm->penalty3})
        if (auto row = InventionDungeonDataSet::getPenaltyModel(id))
            applyPenalty(guardian_stat_info, list, *row);
    return list;
}

MonsterList StatManager::getLimitedDungeonMonsterStatInfo(const LimitedDungeonFloor& floor, ResultList&) {
    return build(
        floor.monster_pool_id, -1,
        [](const std::string& t) { return LimitedDungeonDataSet::getEnemyStatDataModel(t); },
        [&](MonsterStatInfo& m) { m.limitedDungeonAdjust(floor); });
}

bool StatManager::checkPenaltyCondition(const ResultList& party, const InventionDungeonPenaltyModel& p) {
    if (p.condition_target == "None") return true;
    if (!isKindWord(p.condition_target)) return false;
    if (p.condition_type == "Have")
        return std::any_of(party.begin(), party.end(),
                           [&](const auto& u) { return isKind(u->unit_type, p.condition_target); });
    if (p.condition_type == "Only")
        return std::all_of(party.begin(), party.end(),
                           [&](const auto& u) { return isKind(u->unit_type, p.condition_target); });
    return false;
}

void StatManager::applyPenalty(ResultList& party, MonsterList& enemies,
                               const InventionDungeonPenaltyModel& p) {
    if (!checkPenaltyCondition(party, p)) return;
    if (p.effect_target == "Ally")
        applyTo(party, p);
    else if (p.effect_target == "Enemy")
        applyTo(enemies, p);
}

}  // namespace game
