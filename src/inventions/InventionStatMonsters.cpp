// The invention dungeon's monster table, the line-up of its stages and its penalty rules.
#include <algorithm>

#include "guardians/data/GuardianDataSet.h"
#include "inventions/InventionDungeonDataSet.h"
#include "stats/StatManager.h"

namespace game {
namespace {

// Registers the monster table under the key "invention_dungeon" and builds a stage's enemy line-up
// with up to three penalties on either side. getInventionDungeonMonsterStatInfo picks the
// monsters, then passes each penalty row to applyPenalty, which checks the condition against the
// party and hands the affected side to applyPenaltyTo. Both lists are changed in place, so the
// caller's party may come back with altered or fewer units.
const bool kInventionStatMonsters = StatManager::addMonsterTables({
    {"invention_dungeon", [](const std::string& type) { return InventionDungeonDataSet::getEnemyStatData(type); }},
});

// Whether a unit type is of the kind named by word.
bool penaltyKind(const std::string& unit_type, const std::string& word) {
    // A unit type without a guardian row matches no word, not even "Range", which otherwise covers
    // every guardian that is not melee.
    const auto m = GuardianDataSet::getGuardianModel(unit_type);
    if (!m) return false;
    if (word == "Patch" || word == "Publi" || word == "Cheat") return m->group == word;
    if (word == "Melee") return m->isMeleeGuardian();
    if (word == "Range") return !m->isMeleeGuardian();
    if (word == "Physical") return m->attack_attribute == "P";
    if (word == "Ability") return m->attack_attribute == "A";
    return false;
}

// Keep this list equal to the words penaltyKind handles; checkPenaltyCondition relies on it to
// reject the rest.
bool penaltyKindWord(const std::string& w) {
    return w == "Patch" || w == "Publi" || w == "Cheat" || w == "Melee" || w == "Range" || w == "Physical" ||
           w == "Ability";
}

// Whether "Remove" with this stat target takes the unit off: "Melee" and "Range" take off the other kind.
bool penaltyRemoves(const std::string& unit_type, const std::string& word) {
    if (word == "Melee") return penaltyKind(unit_type, "Range");
    if (word == "Range") return penaltyKind(unit_type, "Melee");
    if (word == "Patch" || word == "Publi" || word == "Cheat" || word == "Physical" || word == "Ability")
        return penaltyKind(unit_type, word);
    return false;
}

// A template because the party and the monsters are lists of different types.
template <class List>
void applyPenaltyTo(List& side, const InventionDungeonPenaltyModel& p) {
    if (p.effect_type == "Inc Stat") {
        // The target prefixes the stat name: target "Melee" with stat "X" looks up "Melee X",
        // while "None" looks up plain "X". A name without an option row changes nothing.
        const std::string name = p.stat_target == "None" ? p.stat : p.stat_target + " " + p.stat;
        const StatInfo* si = StatData::optionInfo(name);
        if (!si) return;
        const BigDouble v = BigDouble::fromFloat(p.value);
        for (auto& unit : side) unit->addStat(si->stat, v);
    } else if (p.effect_type == "Poison") {
        for (auto& unit : side) unit->addCC(nullptr, UnitStatInfo::CCType::Poison, -1, p.value, 100);
    } else if (p.effect_type == "Remove") {
        side.erase(std::remove_if(side.begin(), side.end(),
                                  [&](const auto& unit) { return penaltyRemoves(unit->unit_type, p.stat_target); }),
                   side.end());
    }
}

}  // namespace

StatManager::MonsterList StatManager::getInventionDungeonMonsterStatInfo(const InventionDungeonModel* idm,
                                                                         ResultList& guardian_stat_info) {
    if (!idm) return {};
    bool picked = false;
    MonsterList list = pickMonsters(
        idm->monster_pool_id, -1, "invention_dungeon", [&](MonsterStatInfo& m) { m.inventionDungeonAdjust(*idm); },
        &picked);
    if (!picked) return list;
    // The order matters: each condition is tested on the party as the penalties before it left it.
    // If penalty1 removes the ranged units, an "Only" "Melee" condition in penalty2 can then hold.
    for (int id : {idm->penalty1, idm->penalty2, idm->penalty3})
        if (auto row = InventionDungeonDataSet::getPenaltyModel(id)) applyPenalty(guardian_stat_info, list, *row);
    return list;
}

bool StatManager::checkPenaltyCondition(const ResultList& party, const InventionDungeonPenaltyModel& p) {
    if (p.condition_target == "None") return true;
    // Without this test an unknown word would pass "Only" on an empty party, since all_of is true
    // for an empty range. With a known word, an empty party meets "Only" but not "Have".
    if (!penaltyKindWord(p.condition_target)) return false;
    if (p.condition_type == "Have")
        return std::any_of(party.begin(), party.end(),
                           [&](const auto& u) { return penaltyKind(u->unit_type, p.condition_target); });
    if (p.condition_type == "Only")
        return std::all_of(party.begin(), party.end(),
                           [&](const auto& u) { return penaltyKind(u->unit_type, p.condition_target); });
    return false;
}

void StatManager::applyPenalty(ResultList& party, MonsterList& enemies,
                               const InventionDungeonPenaltyModel& p) {
    if (!checkPenaltyCondition(party, p)) return;
    if (p.effect_target == "Ally")
        applyPenaltyTo(party, p);
    else if (p.effect_target == "Enemy")
        applyPenaltyTo(enemies, p);
}

}  // namespace game
