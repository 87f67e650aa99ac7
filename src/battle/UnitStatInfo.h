// A battle unit's stats: its base stats, the buff layer on top, and the result stats the battle uses.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/ActiveSkillDataSet.h"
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
class GuildbossBossPassiveModel;
class UnitObject;

// One timed or permanent stat change on a unit.
class BuffInfo {
public:
    // The value of one stack is buff_value, divided by 100 for a percent stat.
    BuffInfo(int buff_id, float duration, int max_stack, double start_time, Stat buff_stat, BigDouble buff_value);

    int buff_id = 0;      // equal ids refresh one another
    float duration = 0;   // seconds of game time; negative: permanent
    int max_stack = 1;
    double start_time = 0;  // game time of the last application
    int stack = 1;
    Stat buff_stat = Stat::attack;
    BigDouble buff_value;  // what the buff puts into buff_dict: one stack's value times stack

    bool isPermanent() const { return duration < 0; }
    // duration when permanent, else start_time + duration.
    double end_time() const { return isPermanent() ? duration : start_time + duration; }
    // A refresh at start_time: runs its full duration again and gains a stack up to max_stack.
    void update(double start_time);
};

class UnitStatInfo {
public:
    enum class ResultStat {
        attack, health, defense, magic_resist, damage_reduce, attack_speed, attack_range, move_speed,
        critical_chance, critical_damage, evade
    };
    using CCType = ActiveSkillCCModel::CCType;

    // Buff and crowd-control ids of the unit's own passives.
    static constexpr int ultimate_dash_buff_id = -100;
    static constexpr int absolute_evade_buff_id = -101;
    static constexpr int phy_immune_buff_id = -102;
    static constexpr int mag_immune_buff_id = -103;
    static constexpr int phy_immune_bubble_buff_id = -104;
    static constexpr int mag_immune_bubble_buff_id = -105;
    static constexpr int attack_stun_id = -1000;
    static constexpr int attack_slow_id = -1001;
    static constexpr int attack_knockback_id = -1002;

    static inline const BigDouble defense_magic_resist_cap_guardian{99.0};
    static inline const BigDouble defense_magic_resist_cap_else{100.0};
    static inline const BigDouble critical_chance_cap{100.0};
    static inline const BigDouble evade_cap{70.0};

    UnitStatInfo() = default;
    UnitStatInfo(std::string unit_type, StatDict stat_dict, bool is_guardian);
    virtual ~UnitStatInfo() = default;

    std::string unit_type;
    bool is_guardian = false;
    StatDict stat_dict;  // the unit's own stats; its own copy, so nothing else sees a battle's changes
    double last_buff_check_time = 0;  // game time of the last expiry scan
    std::vector<BuffInfo> buff_info_list;  // active buffs by end time, permanent ones first (getBuffInfo by id)
    StatDict buff_dict;  // combined value of all active buffs per stat
    float slow_value = 0;    // percent of move speed
    float poison_value = 0;  // share of maximum health lost per second of game time
    std::array<double, 5> cc_dict{};  // end time (game time) per CCType; negative: permanent

    // Base and buff combined, after the buff expiry scan; cached until clearCache.
    BigDouble getStat(Stat stat);
    void clearCache();
    // Combines value into the unit's own stat (from its base value when absent); no cache change.
    void addStat(Stat stat, const BigDouble& value);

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
    // Move speed with the running slow; not cached.
    BigDouble getResultMoveSpeed();
    BigDouble getResultMoveSpeedOrig();
    BigDouble getResultCriticalChance();
    BigDouble getResultCriticalDamage();
    BigDouble getResultEvade();

    // The cast chance in percent of a skill whose own chance is act_prob_count.
    int getSkillCastChance(int act_prob_count);
    // Knockback distances and offsets pass through here unchanged.
    float getAdjustValue(float range) const { return range; }
    // At entry: a physical or magic immunity bubble for immune_bubble seconds.
    void checkStageStartImmuneBubble();
    // At entry: absolute evade for ultimate_dash seconds; true puts the unit in the priority queue.
    bool checkStageStartUltimateDash();

    // Debug texts. One result stat's line (attack always with no stacked attacks; empty for a value
    // outside ResultStat), the eleven lines under a title (escaped, it is a unit key), and the buff
    // value of a stat (its base value without a buff).
    std::string getResultStatStr(ResultStat result_stat, int attack_count);
    std::string printResultStatAll(const std::string& title, int attack_count);
    std::string getBuffString(Stat stat) const;

    virtual std::string getSkinKey() const { return "normal"; }
    // unit_type in lower case.
    std::string getSdKey() const;

    // ---- buffs
    // A skill's buff row: 100 + the row's value on the stat its buff_type names; nothing for a name
    // outside the stat option table. caster is the casting unit (may be none).
    void addBuff(UnitObject* caster, const ActiveSkillBuffModel& buff_model);
    // Applies a buff, or refreshes the one of the same id (which keeps its own duration, stack limit,
    // stat and value). A negative duration is permanent.
    void addBuff(const UnitStatInfo* caster, int buff_id, float duration, int max_stack, Stat buff_stat,
                 BigDouble buff_value);
    // Takes expired buffs out; runs at most once per game time.
    void checkBuff();
    // Puts the buff's value into buff_dict / takes it out again.
    void calculateBuff(const BuffInfo& info);
    void negelectBuff(const BuffInfo& info);
    // The active buff of that id; none without one.
    const BuffInfo* getBuffInfo(int buff_id) const;
    // A draw in [0, 100) below ignore_dec_resistance (percent points): 0 never ignores.
    bool checkIgnoreDecResistance();

    // ---- crowd control
    // A skill's crowd-control row: its kind, duration, value and chance; caster may be none.
    bool addCC(UnitObject* caster, const ActiveSkillCCModel& cc_model);
    // Takes hold when a draw in [0, 1) is below prob / 100 (prob in percent points) and no immunity
    // draw stops it; returns whether it took hold. A negative duration is permanent. caster may be none.
    bool addCC(const UnitStatInfo* caster, CCType cc_type, float duration, float value, float prob);
    bool isStun() const { return suffers(CCType::Stun); }
    bool isSilence() const { return suffers(CCType::Silence); }
    bool isSlow() const { return suffers(CCType::Slow); }
    bool isKnockBack() const { return suffers(CCType::Knockback); }
    // poison_value while poisoned, else 0.
    float isPoison() const { return suffers(CCType::Poison) ? poison_value : 0.0f; }

    // ---- checks on hit and attack; the chances are read on the scale the stat table stores them
    // (percent points, or fractions for percent stats) and a chance of 0 never fires.
    // Whether an attacker of that unit type does no damage to this unit.
    bool checkDmgImmune(const std::string& attacker_unit_type);
    void checkHitPhyImmune();
    void checkHitMagImmune();
    bool checkHitAbsoluteEvade();
    // hit_count: the hits the unit has taken.
    bool checkHitTemporaryImmune(int hit_count);
    bool checkRangeDamageReduce();
    // Read on the attacker.
    bool checkAbsoluteDamage();
    // The on-hit crowd control rows of a normal attack, each rolled on its own; none when it misses.
    std::optional<ActiveSkillCCModel> checkNormalAttackStun();
    std::optional<ActiveSkillCCModel> checkNormalAttackSlow();
    std::optional<ActiveSkillCCModel> checkNormalAttackKnockback();

    // One guild boss passive: a permanent buff of its stat (when a draw in [0, 100) is below its rate)
    // or a permanent crowd control with its rate as the chance. Defined with the raid's battle.
    void addGbbp(const UnitStatInfo* caster, const GuildbossBossPassiveModel& gbbpm);

private:
    std::array<std::optional<BigDouble>, kStatCount> get_stat_cache_{};
    std::array<std::optional<BigDouble>, 11> get_result_stat_cache_{};

    std::optional<BigDouble>& resultCache(ResultStat r) { return get_result_stat_cache_[static_cast<size_t>(r)]; }
    BigDouble defenseLike(Stat base, Stat inc, Stat reduce, Stat dec);
    bool suffers(CCType type) const;
    double& ccEnd(CCType type) { return cc_dict[static_cast<size_t>(type)]; }
    // A draw in [0, 100) below the stat's value (percent points).
    bool rollPoints(Stat chance);
    // A draw in [0, 1) below the stat's value (a fraction).
    bool rollFraction(Stat chance);
    // The combat log's record of a buff and of crowd control that landed.
    void logBuff(const UnitStatInfo* caster, Stat buff_stat, const BigDouble& buff_value, float duration);
    void logStatus(const UnitStatInfo* caster, CCType cc_type, float duration);

protected:
    // base times the attack factors, in the order of the result attack.
    BigDouble attackFactors(BigDouble base);
};

// The battle stats of one of the player's guardians.
class GuardianStatInfo : public UnitStatInfo {
public:
    GuardianStatInfo() = default;
    GuardianStatInfo(std::shared_ptr<Guardian> guardian, StatDict stat_dict);
    explicit GuardianStatInfo(std::shared_ptr<Guardian> guardian);

    // A record of a guardian type the player does not own (a replayed enemy): the type's row, no
    // guardian and no stats.
    static std::shared_ptr<GuardianStatInfo> fromModel(std::shared_ptr<const GuardianModel> model);

    std::shared_ptr<Guardian> guardian;
    std::shared_ptr<const GuardianModel> model;  // the row of a record without a guardian

    // The guardian's definition (the row of a record made from one); none without either.
    std::shared_ptr<const GuardianModel> guardian_model() const;
    // The guardian's own skin; "normal" without a guardian.
    std::string getSkinKey() const override;
    // The result attack one level higher (the guardian's level_plus_one_attack through the attack
    // factors), without stacked attacks; not cached. 0 without a guardian.
    BigDouble getLevelPlusOneResultAttack();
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
    // The scaling of the other modes, each defined in its content's folder beside its battle set-up.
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
