// The unit stat layer, the result-stat formulas and the mode scaling of monsters.
#include "battle/UnitStatInfo.h"

#include <algorithm>

#include "arena/TowerDataSet.h"
#include "battle/ActiveSkillDataSet.h"
#include "battle/EnemyStatDataModel.h"
#include "battle/MonsterPoolModel.h"
#include "battle/StageInfoModel.h"
#include "battle/StageUtil.h"
#include "dmons/DmonDataSet.h"
#include "dungeons/DungeonDataSet.h"
#include "dungeons/LimitedDungeonDataSet.h"
#include "battle/units/UnitObject.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "inventions/InventionDungeonDataSet.h"
#include "core/foundation/Log.h"
#include "raid/GuildbossDataSet.h"
#include "shell/game/GameMain.h"
#include "stats/StatData.h"

namespace game {
namespace {

const BigDouble kHundred(100.0);

BigDouble clamp(const BigDouble& v, const BigDouble& lo, const BigDouble& hi) {
    return BigDouble::Max(lo, BigDouble::Min(hi, v));
}

}  // namespace

UnitStatInfo::UnitStatInfo(std::string unit_type_, StatDict stat_dict_, bool is_guardian_)
    : unit_type(std::move(unit_type_)), is_guardian(is_guardian_), stat_dict(std::move(stat_dict_)) {}

BigDouble UnitStatInfo::getStat(Stat stat) {
    auto& cached = get_stat_cache_[static_cast<size_t>(stat)];
    if (cached) return *cached;
    const StatInfo& si = StatData::info(stat);
    const BigDouble pair[] = {StatData::getBattleStatValue(si, &stat_dict),
                              StatData::getBattleStatValue(si, &buff_dict)};
    BigDouble v = si.multiplies() ? pair[0] * pair[1] : pair[0] + pair[1];
    cached = v;
    return v;
}

void UnitStatInfo::clearCache() {
    get_stat_cache_.fill(std::nullopt);
    get_result_stat_cache_.fill(std::nullopt);
}

void UnitStatInfo::addStat(Stat stat, const BigDouble& value) {
    const StatInfo& si = StatData::info(stat);
    const BigDouble pair[] = {StatData::getBattleStatValue(si, &stat_dict), value};
    stat_dict.set(stat, StatData::endCalculate(si, pair));
}

bool UnitStatInfo::addCC(const UnitStatInfo*, CCType type, float duration, float value, float chance) {
    // chance is in percent points; the draw compares strictly below, so 0 never takes hold.
    if (!(StageUtil::getNextRand() * 100.0f < chance)) return false;
    if (type == CCType::Poison) poison_value = value;
    if (type == CCType::Slow) slow_value = value;
    if (duration < 0) cc_dict[static_cast<size_t>(type)] = -1;
    return true;
}

bool UnitStatInfo::addCC(UnitObject* caster, const ActiveSkillCCModel& cc_model) {
    const UnitStatInfo* casterStats = caster ? caster->statInfo.get() : nullptr;
    return addCC(casterStats, cc_model.type, cc_model.duration, cc_model.value, static_cast<float>(cc_model.prob));
}

namespace {
bool ccInForce(float end_time) {
    return end_time < 0 || static_cast<double>(end_time) >= GameMain::game_time;
}
}  // namespace

bool UnitStatInfo::isStun() const { return ccInForce(cc_dict[static_cast<size_t>(CCType::Stun)]); }
bool UnitStatInfo::isSilence() const { return ccInForce(cc_dict[static_cast<size_t>(CCType::Silence)]); }
bool UnitStatInfo::isSlow() const { return ccInForce(cc_dict[static_cast<size_t>(CCType::Slow)]); }
bool UnitStatInfo::isKnockBack() const { return ccInForce(cc_dict[static_cast<size_t>(CCType::Knockback)]); }
float UnitStatInfo::isPoison() const {
    return ccInForce(cc_dict[static_cast<size_t>(CCType::Poison)]) ? poison_value : 0.0f;
}

// completed by the buff layer
void UnitStatInfo::checkBuff() {}
void UnitStatInfo::checkHitPhyImmune() {}
void UnitStatInfo::checkHitMagImmune() {}
void UnitStatInfo::checkStageStartImmuneBubble() {}

bool UnitStatInfo::checkDmgImmune(const std::string& attacker_unit_type) {
    auto above0 = [this](Stat s) { return static_cast<float>(getStat(s)) > 0.0f; };
    if (above0(Stat::total_immune)) return true;
    auto model = GuardianDataSet::getGuardianModel(attacker_unit_type);
    if (!model) return false;
    if (model->group == "Patch" && above0(Stat::patch_immune)) return true;
    if (model->group == "Publi" && above0(Stat::publi_immune)) return true;
    if (model->group == "Cheat" && above0(Stat::cheat_immune)) return true;
    if (above0(model->isMeleeGuardian() ? Stat::melee_immune : Stat::range_immune)) return true;
    return above0(model->attack_attribute == "P" ? Stat::phy_immune : Stat::mag_immune);
}

BigDouble UnitStatInfo::getResultMoveSpeed() {
    const float factor = isSlow() ? 1.0f - slow_value / 100.0f : 1.0f;
    return getResultMoveSpeedOrig() * BigDouble(static_cast<double>(factor));
}

BigDouble UnitStatInfo::getResultAttack(int attack_count) {
    auto& cached = resultCache(ResultStat::attack);
    if (!cached) {
        BigDouble base = getStat(Stat::attack) * getStat(Stat::inc_damage) / getStat(Stat::dec_damage);
        for (Stat s : {Stat::inc_story_damage, Stat::inc_pvp_damage, Stat::inc_pyramid_damage,
                       Stat::inc_dungeon_damage, Stat::inc_raid_damage, Stat::group_damage_buff})
            base *= getStat(s);
        cached = base;
    }
    int n = attack_count;
    const BigDouble stack = getStat(Stat::attack_stack);
    if (BigDouble(attack_count) > stack) n = static_cast<int>(stack);
    return *cached * BigDouble::Pow(BigDouble(1.1), n);
}

BigDouble UnitStatInfo::getResultHealth() {
    auto& c = resultCache(ResultStat::health);
    if (!c)
        c = getStat(Stat::health) * getStat(Stat::inc_health) * getStat(Stat::inc_story_health) *
            getStat(Stat::inc_pvp_health);
    return *c;
}

BigDouble UnitStatInfo::defenseLike(Stat base, Stat inc, Stat reduce, Stat dec) {
    const BigDouble cap(is_guardian ? 99.0 : 100.0);
    const float sum = static_cast<float>(getStat(base) + getStat(inc) + getStat(reduce));
    const BigDouble v(static_cast<double>(std::min(static_cast<float>(cap), sum)));
    return clamp(v - getStat(dec), BigDouble::Zero, cap);
}

BigDouble UnitStatInfo::getResultDefense() {
    auto& c = resultCache(ResultStat::defense);
    if (!c) c = defenseLike(Stat::defense, Stat::inc_defense, Stat::inc_phy_damage_reduce, Stat::dec_defense);
    return *c;
}

BigDouble UnitStatInfo::getResultMagicResist() {
    auto& c = resultCache(ResultStat::magic_resist);
    if (!c)
        c = defenseLike(Stat::magic_resist, Stat::inc_magic_resist, Stat::inc_mag_damage_reduce,
                        Stat::dec_magic_resist);
    return *c;
}

BigDouble UnitStatInfo::getResultDamageReduce() {
    auto& c = resultCache(ResultStat::damage_reduce);
    if (!c) c = getStat(Stat::inc_damage_reduce);
    return *c;
}

BigDouble UnitStatInfo::getResultAttackSpeed() {
    const BigDouble fix = getStat(Stat::attack_speed_fix);
    if (fix > BigDouble::Zero) return fix;
    auto& c = resultCache(ResultStat::attack_speed);
    if (!c)
        c = (BigDouble::One / getStat(Stat::attack_speed)) *
            (BigDouble::One +
             (getStat(Stat::inc_attack_speed) + getStat(Stat::group_only_attack_speed)) / kHundred);
    return *c;
}

float UnitStatInfo::getAtkSpdRatio() {
    const BigDouble interval = getStat(Stat::attack_speed);
    if (!(interval > BigDouble::Zero)) return 1.0f;
    const float ratio = static_cast<float>(getResultAttackSpeed() * interval);
    return std::max(1.0f, ratio);
}

BigDouble UnitStatInfo::getResultAttackRangeOrig() {
    auto& c = resultCache(ResultStat::attack_range);
    if (!c)
        c = getStat(Stat::attack_range) *
            (BigDouble::One +
             (getStat(Stat::inc_attack_range) + getStat(Stat::attack_range_damage)) / kHundred);
    return *c;
}

BigDouble UnitStatInfo::getResultAttackRange() {
    return getResultAttackRangeOrig();
}

BigDouble UnitStatInfo::getResultMoveSpeedOrig() {
    auto& c = resultCache(ResultStat::move_speed);
    if (!c)
        c = getStat(Stat::move_speed) *
            (BigDouble::One +
             (getStat(Stat::inc_move_speed) + getStat(Stat::group_only_move_speed)) / kHundred);
    return *c;
}

BigDouble UnitStatInfo::getResultCriticalChance() {
    auto& c = resultCache(ResultStat::critical_chance);
    if (!c)
        c = clamp(getStat(Stat::critical_chance) + getStat(Stat::inc_critical_chance) -
                      getStat(Stat::dec_critical_chance),
                  BigDouble::Zero, kHundred);
    return *c;
}

BigDouble UnitStatInfo::getResultCriticalDamage() {
    auto& c = resultCache(ResultStat::critical_damage);
    if (!c)
        c = getStat(Stat::critical_damage) +
            (getStat(Stat::inc_critical_damage) / getStat(Stat::dec_critical_damage) - BigDouble::One);
    return *c;
}

BigDouble UnitStatInfo::getResultEvade() {
    auto& c = resultCache(ResultStat::evade);
    if (!c) c = clamp(getStat(Stat::evade) + getStat(Stat::inc_evade), BigDouble::Zero, BigDouble(70.0));
    return *c;
}

int UnitStatInfo::getSkillCastChance(int act_prob_count) {
    const int fix = static_cast<int>(getStat(Stat::skill_cast_chance_fix));
    if (fix >= 1) return fix;
    return act_prob_count + static_cast<int>(getStat(Stat::inc_skill_cast_chance)) -
           static_cast<int>(getStat(Stat::dec_skill_cast_chance));
}

GuardianStatInfo::GuardianStatInfo(std::shared_ptr<Guardian> g, StatDict stats)
    : UnitStatInfo(g ? g->guardian_type : std::string(), std::move(stats), true), guardian(std::move(g)) {}

GuardianStatInfo::GuardianStatInfo(std::shared_ptr<Guardian> g)
    : GuardianStatInfo(std::move(g), StatDict()) {}

std::shared_ptr<const GuardianModel> GuardianStatInfo::guardian_model() const {
    return guardian ? guardian->model() : nullptr;
}

MonsterStatInfo::MonsterStatInfo(std::shared_ptr<EnemyStatDataModel> row, const PoolMonsterInfo& entry)
    : UnitStatInfo(entry.monster_type, row ? row->getStatData() : StatDict(), false),
      is_boss(entry.is_boss),
      skin_type(entry.skin_type),
      enemy_stat_data_model(std::move(row)) {
    if (is_boss) {
        multiplyStat(Stat::attack, BigDouble(5.0));
        multiplyStat(Stat::health, BigDouble(10.0));
    }
}

std::shared_ptr<const GuardianModel> MonsterStatInfo::getGuardianModel() const {
    return GuardianDataSet::getModel(unit_type);
}

std::string MonsterStatInfo::getSkinKey() const {
    if (skin_type == 1) return "awaken_01";
    if (skin_type == 2) return "awaken_02";
    return "normal";
}

void MonsterStatInfo::multiplyStat(Stat stat, const BigDouble& factor) {
    const BigDouble* v = stat_dict.find(stat);
    stat_dict.set(stat, (v ? *v : BigDouble::Zero) * factor);
}

void MonsterStatInfo::applyEffectColumns(const MonsterEffectColumns& c) {
    const std::string& immune = is_boss ? c.boss_immune_type : c.normal_immune_type;
    const BigDouble& immune_value = is_boss ? c.boss_immune_value : c.normal_immune_value;
    if (immune == "A")
        stat_dict.set(Stat::inc_mag_damage_reduce, immune_value);
    else if (immune == "P")
        stat_dict.set(Stat::inc_phy_damage_reduce, immune_value);
    const std::string& effect = is_boss ? c.boss_status_effect_type : c.normal_status_effect_type;
    // The rows write chances and the slow amount in percent points; the stats hold percent stats as
    // fractions, so a chance of 30 would otherwise always fire.
    const BigDouble chance = (is_boss ? c.boss_status_effect_chance : c.normal_status_effect_chance) / kHundred;
    const BigDouble& value = is_boss ? c.boss_status_effect_value : c.normal_status_effect_value;
    const BigDouble& duration = is_boss ? c.boss_status_effect_duration : c.normal_status_effect_duration;
    if (effect == "Slow") {
        stat_dict.set(Stat::attack_slow_chance, chance);
        stat_dict.set(Stat::attack_slow_amount, value / kHundred);
        stat_dict.set(Stat::attack_slow, duration);
    } else if (effect == "Stun") {
        stat_dict.set(Stat::attack_stun_chance, chance);
        stat_dict.set(Stat::attack_stun, duration);
    } else if (effect == "KnockBack") {
        stat_dict.set(Stat::attack_knockback_chance, chance);
        stat_dict.set(Stat::attack_knockback, value);
    }
}

void MonsterStatInfo::storyAdjust(const StageInfoModel& row, int stage) {
    const BigDouble f = BigDouble::Pow(BigDouble(static_cast<double>(1.07f)), stage - 1);
    multiplyStat(Stat::attack, f);
    multiplyStat(Stat::health, f);
    if (is_boss) {
        multiplyStat(Stat::attack, BigDouble(5.0));
        multiplyStat(Stat::health, BigDouble(5.0));
    }
    if (row.immune_type == "A")
        stat_dict.set(Stat::inc_mag_damage_reduce, BigDouble(row.immune_value));
    else if (row.immune_type == "P")
        stat_dict.set(Stat::inc_phy_damage_reduce, BigDouble(row.immune_value));
}

void MonsterStatInfo::dungeonAdjust(const DungeonStageModel& row) {
    multiplyStat(Stat::attack, row.monster_attack);
    multiplyStat(Stat::health, row.monster_health);
    applyEffectColumns(row);
}

void MonsterStatInfo::towerAdjust(const TowerModel& row) {
    multiplyStat(Stat::attack, row.monster_attack);
    multiplyStat(Stat::health, row.monster_health);
}

void MonsterStatInfo::raidAdjust(const GuildbossFloorModel& floor) {
    if (enemy_stat_data_model) {
        enemy_stat_data_model->move_type.assign(1, 'G');  // ground
        enemy_stat_data_model->move_speed = 0;
        enemy_stat_data_model->setData();
    }
    stat_dict.set(Stat::attack, BigDouble::tryParse(floor.attack).value_or(BigDouble::Zero));
    const auto& raid = GuildbossDataSet::guildbossMain;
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

void MonsterStatInfo::dmonDungeonAdjust(const DmonDungeonModel& ddm) {
    multiplyStat(Stat::attack, BigDouble::tryParse(ddm.monster_attack).value_or(BigDouble::One));
    multiplyStat(Stat::health, BigDouble::tryParse(ddm.monster_health).value_or(BigDouble::One));
}

void MonsterStatInfo::inventionDungeonAdjust(const InventionDungeonModel& idm) {
    multiplyStat(Stat::attack, idm.monster_attack);
    multiplyStat(Stat::health, idm.monster_health);
    applyEffectColumns(idm);
}

void MonsterStatInfo::limitedDungeonAdjust(const LimitedDungeonFloor& ldf) {
    multiplyStat(Stat::attack, ldf.monster_attack);
    multiplyStat(Stat::health, ldf.monster_health);
    applyEffectColumns(ldf);
}

bool UnitStatInfo::checkStageStartUltimateDash() {
    const float d = static_cast<float>(getStat(Stat::ultimate_dash));
    if (!(d > 0)) return false;
    Log::i("[UnitStatInfo]", "stage-start dash buff not built yet", unit_type, d);
    return true;
}

void UnitStatInfo::addGbbp(const UnitStatInfo& caster, const GuildbossBossPassiveModel& gbbpm) {
    Log::i("[UnitStatInfo]", "raid boss passive not built yet", unit_type, "from", caster.unit_type, "passive",
           gbbpm.id, gbbpm.getTypeStr());
}

}  // namespace game
