// A battle unit's stats: its base stats, the buff layer on top, and the result stats the battle uses.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/BigDouble.h"
#include "stats/Stat.h"

namespace game {

class Guardian;
class GuardianModel;
class EnemyStatDataModel;
class PoolMonsterInfo;
class StageInfoModel;
class DungeonStageModel;
class TowerModel;
class GuildbossFloorModel;
struct DmonDungeonModel;
class InventionDungeonModel;
class LimitedDungeonFloor;
struct GuildbossBossPassiveModel;
class UnitObject;
struct ActiveSkillCCModel;

class UnitStatInfo {
public:
    enum class ResultStat {
        attack, health, defense, magic_resist, damage_reduce, attack_speed, attack_range, move_speed,
        critical_chance, critical_damage, evade
    };
    enum class CCType { Stun, Silence, Knockback, Slow, Poison };

    UnitStatInfo() = default;
    UnitStatInfo(std::string unit_type, StatDict stat_dict, bool is_guardian);
    virtual ~UnitStatInfo() = default;

    std::string unit_type;
    bool is_guardian = false;
    StatDict stat_dict;  // the unit's own stats; its own copy, so nothing else sees a battle's changes
    StatDict buff_dict;  // combined value of all active buffs per stat
    float slow_value = 0;
    float poison_value = 0;
    std::array<float, 5> cc_dict{};  // end time per CCType; negative: for the whole battle

    // Base and buff combined; cached until clearCache.
    BigDouble getStat(Stat stat);
    void clearCache();
    // Combines value into the unit's own stat (from its base value when absent); no cache change.
    void addStat(Stat stat, const BigDouble& value);
    // Crowd control: takes when a draw in [0, 100) is below chance (percent points), so 0 never takes. A poison with a negative
    // duration poisons for the whole battle. Returns whether it took.
    bool addCC(const UnitStatInfo* caster, CCType type, float duration, float value, float chance);
    // A skill's crowd-control row, cast by caster (may be none).
    bool addCC(UnitObject* caster, const ActiveSkillCCModel& cc_model);

    // Crowd control in force now (game time): its end time is negative or not yet passed.
    bool isStun() const;
    bool isSilence() const;
    bool isSlow() const;
    bool isKnockBack() const;
    // The poison's share of health lost per second while poisoned, else 0.
    float isPoison() const;

    // The buff expiry scan (at most once per game time).
    void checkBuff();
    // Whether this unit takes no damage from an attacker of that type.
    bool checkDmgImmune(const std::string& attacker_unit_type);
    // A hit taken: rolls the physical and magic immunity passives.
    void checkHitPhyImmune();
    void checkHitMagImmune();
    // At a unit's entry: the immune bubble passive.
    void checkStageStartImmuneBubble();

    BigDouble getResultAttack(int attack_count);
    BigDouble getResultHealth();
    BigDouble getResultDefense();
    BigDouble getResultMagicResist();
    BigDouble getResultDamageReduce();
    BigDouble getResultAttackSpeed();
    // The animation speed-up of faster attackers: result attack speed over the base rate (1 over the
    // attack_speed interval), at least 1.
    float getAtkSpdRatio();
    BigDouble getResultAttackRange();
    BigDouble getResultAttackRangeOrig();
    BigDouble getResultMoveSpeedOrig();
    // The move speed with the current slow applied.
    BigDouble getResultMoveSpeed();
    BigDouble getResultCriticalChance();
    BigDouble getResultCriticalDamage();
    BigDouble getResultEvade();

    // The cast chance in percent of a skill whose own chance is act_prob_count.
    int getSkillCastChance(int act_prob_count);

    // The stage-start dash passive: true (the unit enters ahead of the others) when ultimate_dash is
    // above 0.
    bool checkStageStartUltimateDash();
    // Applies one raid floor passive to this record (the boss's own, or a guardian's with the boss as
    // caster).
    void addGbbp(const UnitStatInfo& caster, const GuildbossBossPassiveModel& gbbpm);

    virtual std::string getSkinKey() const { return "normal"; }

private:
    std::array<std::optional<BigDouble>, kStatCount> get_stat_cache_{};
    std::array<std::optional<BigDouble>, 11> get_result_stat_cache_{};

    std::optional<BigDouble>& resultCache(ResultStat r) { return get_result_stat_cache_[static_cast<size_t>(r)]; }
    BigDouble defenseLike(Stat base, Stat inc, Stat reduce, Stat dec);
};

// The battle stats of one of the player's guardians.
class GuardianStatInfo : public UnitStatInfo {
public:
    GuardianStatInfo() = default;
    GuardianStatInfo(std::shared_ptr<Guardian> guardian, StatDict stat_dict);
    explicit GuardianStatInfo(std::shared_ptr<Guardian> guardian);

    std::shared_ptr<Guardian> guardian;

    // The guardian's definition; none without a guardian.
    std::shared_ptr<const GuardianModel> guardian_model() const;
};

// Immunity and on-attack status columns of a dungeon-like stage row, normal and boss sets.
struct MonsterEffectColumns {
    std::string normal_immune_type;  // "A", "P", or anything else for none
    BigDouble normal_immune_value;
    std::string normal_status_effect_type;  // "Slow", "Stun", "KnockBack"
    BigDouble normal_status_effect_chance;
    BigDouble normal_status_effect_value;
    BigDouble normal_status_effect_duration;
    std::string boss_immune_type;
    BigDouble boss_immune_value;
    std::string boss_status_effect_type;
    BigDouble boss_status_effect_chance;
    BigDouble boss_status_effect_value;
    BigDouble boss_status_effect_duration;
};

// The battle stats of a monster, from its row and scaled for the battle mode.
class MonsterStatInfo : public UnitStatInfo {
public:
    MonsterStatInfo(std::shared_ptr<EnemyStatDataModel> row, const PoolMonsterInfo& entry);

    bool is_boss = false;
    int skin_type = 0;
    std::shared_ptr<EnemyStatDataModel> enemy_stat_data_model;

    std::shared_ptr<const GuardianModel> getGuardianModel() const;
    std::string getSkinKey() const override;

    void storyAdjust(const StageInfoModel& stage_info_model, int stage);
    void dungeonAdjust(const DungeonStageModel& dungeon_stage_model);
    void towerAdjust(const TowerModel& tower_model);
    void raidAdjust(const GuildbossFloorModel& floorModel);
    void dmonDungeonAdjust(const DmonDungeonModel& ddm);
    void inventionDungeonAdjust(const InventionDungeonModel& idm);
    void limitedDungeonAdjust(const LimitedDungeonFloor& ldf);

private:
    void multiplyStat(Stat stat, const BigDouble& factor);
    void applyEffectColumns(const MonsterEffectColumns& columns);
};

}  // namespace game
