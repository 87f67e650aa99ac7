// One fighter on the battle lane: a guardian or monster, and through subclasses the hero, a portal or
// a unit of a replayed battle. Life cycle, targeting, walking, knockback, stiffen and freeze; attacks,
// splash, volleys, skills, damage, crowd control, healing and death.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/UnitStatInfo.h"
#include "battle/units/UnitSpineControl.h"
#include "core/foundation/BigDouble.h"
#include "core/foundation/FSMSystem.h"
#include "core/foundation/UnitEnums.h"

namespace game {

class UnitParty;
class CCDisplayObject;
struct ActiveSkillModel;
struct ActiveSkillCCModel;

class UnitObject : public UnitSpineControl {
  public:
    using Action = std::function<void()>;
    // The kind of lane figure; the hero and the portal set theirs when made.
    enum class UnitKind { unit, hero, portal };

    static constexpr float DEFAULT_STIFFEN_TIME = 0.05f;
    static constexpr float BOSS_UNIT_SCALE = 2.0f;
    static constexpr float GROUP_RAID_UNIT_SCALE = 4.0f;
    static constexpr float SKILL_USING_RATIO = 1.2f;
    static constexpr float knockback_spd = 2.0f;  // lane units per second of game time
    static constexpr float TOMBSTONE_EFF_SCALE = 0.75f;
    static constexpr float HEAL_EFF_SCALE = 0.5f;
    static constexpr float CORRECT_VALID_RANGE_RATIO = 1.1f;

    UnitObject();
    ~UnitObject() override;

    std::unique_ptr<FSMSystem<STATE>> fsmSystem;  // built only by subclasses that need one
    UnitParty* party = nullptr;
    int dir = 1;  // facing: 1 towards larger x, -1 towards smaller x
    STATE state = STATE::idle;
    double next_atk_time = 0;     // game time from which the next attack may start
    double stiffen_end_time = 0;  // game time at which a stiffen ends
    double atk_end_time = 0;      // game time at which the running attack animation ends
    BigDouble cur_hp;
    int multi_shot_count = 1;
    int atk_count = 0;
    int hit_count = 0;
    float splash_range = 0;
    bool is_dead = false;
    bool is_freeze = false;
    bool is_boss = false;
    std::shared_ptr<UnitStatInfo> statInfo;
    std::shared_ptr<const ActiveSkillModel> active_skill;
    UnitGroup unitGroup = UnitGroup::None;
    AttackDamageType dmgType = AttackDamageType::None;
    bool isMelee = true;
    UnitAttackType atkType = UnitAttackType::Ground;
    UnitMoveType moveType = UnitMoveType::Ground;
    UnitObject* nearestTarget = nullptr;
    int shot_obj_id = 0;
    std::string shotResourceKey;
    float knockback_dest = 0;
    platform::GameObject* shadow_obj = nullptr;
    CCDisplayObject* cc_display = nullptr;
    float unit_scale_ratio = 1.0f;
    Action curHitAction;
    Action curFireAction;
    Action skillForcefightCallacbk;
    UnitKind unit_kind = UnitKind::unit;

    bool isHero() const { return unit_kind == UnitKind::hero; }
    bool isPortal() const { return unit_kind == UnitKind::portal; }

    // ---- life cycle
    void handle_atk_hit() override;
    void handle_atk_fire() override;
    void doDie() override;
    // Once, when the unit pool makes the unit: overhead display, shadow and crowd-control icons.
    virtual void init();
    virtual void createFSM() {}
    virtual void takeDmg(const BigDouble& dmg);
    virtual void changeState(STATE new_state);

    void setReady(std::shared_ptr<GuardianStatInfo> info, UnitParty* party, bool setSkeleton);
    void setReady(std::shared_ptr<MonsterStatInfo> info, UnitParty* party);
    void resetStat();
    void reset();
    void checkStageStartPassive();
    std::string getValidSdKey(const std::string& org_key) const;
    static AttackDamageType getDmgType(const std::string& type);

    // ---- per frame
    void update(double dt) override;
    void lateUpdate(double dt) override;
    void updateUI();
    void updateNearestTarget();
    int getTargetDir() const;
    void updateState();
    bool isAttacking() const;
    void doMove();

    // ---- effects from outside
    void setKnockback(float dist);
    void doKnockback();
    void setStiffen(float time);
    void setFreeze(bool flag);

    // ---- position and data
    void setStartPos();
    void checkSkyUnitAndSetting();
    platform::Vec3 getUnitUiPos() const;
    platform::Vec3 getGroundPos() const;
    platform::Vec3 position() const;
    void setPosition(const platform::Vec3& p);
    std::string unit_type() const;
    BigDouble getStat(UnitStatInfo::ResultStat type) const;
    BigDouble getStatAttack() const;
    float getCurHpRatio() const;
    bool isFrontFrom(const UnitObject* unit) const;
    static int compare(const UnitObject* unit1, const UnitObject* unit2);

    // ---- attacks
    void checkAttack();
    bool checkTargetInRange() const;
    bool checkSkillUse();
    bool checkSkillUsable(const UnitObject* target) const;
    void doAttack(bool isSizeUp);
    void doSkill(bool isSizeUp);
    float getAtkSpdRatio() const;
    BigDouble getAtkSpd() const;

    // ---- delivery
    void doAtkDmgToTarget();
    std::vector<UnitObject*> getTargetEntryByAtkType() const;
    std::vector<UnitObject*> getSplashTargetInRange() const;
    void doShotToTarget();
    // The targets of one volley: the first multi_shot_count living candidates in valid range, without
    // the portal when others were taken.
    std::vector<UnitObject*> getShotTargets() const;
    void collectShotTargets(std::vector<UnitObject*>& out) const;  // the same into out
    // The unit strikes targets of that kind of movement (ground, sky or both).
    bool isTargetByAtkType(const UnitObject* u) const;
    bool checkTargetIsValidRange(const UnitObject* target) const;
    void doActiveSkillExec();

    // ---- values read by the combat resolution
    BigDouble getAtkDmg(bool is_skill) const;
    BigDouble getDef(AttackDamageType type) const;
    BigDouble getDmgReduce() const;
    BigDouble getDmgImmune(const UnitObject* attacker) const;

    // ---- being hit
    void takeDotDmg(const BigDouble& dmg);
    void checkHitPassive();
    void addCC(UnitObject* caster, const ActiveSkillCCModel& cc_model);
    void takeHeal(const BigDouble& heal);
    void takeHealFromLifeSteal(const BigDouble& heal);

    // ---- replayed battles
    void useContentBattleAttack(int type);
    void doAttackForContentBattle(bool isSizeUp);
    void doSkillForContentBattle(bool isSizeUp);
    void doShotForContentBattle();
    void doContentBattleActiveSkillExec();

    void setForcvefightCallback(Action callback);
    void runForcvefightCallback();

  private:
    std::vector<UnitObject*> shot_targets_;  // the last volley's targets, kept for its room
    void playCastEffect();
    int sideSign() const;
};

}  // namespace game
