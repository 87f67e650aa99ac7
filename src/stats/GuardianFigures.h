// The battle figures the guardian screens show of one of the player's guardians, read through the stats.
// They come from the guardian's unit record (StatManager::getGuardianStat), made above the battle's units
// (battle/stats/StatFigures.cpp); each figure is read when asked, as the record computes it.
#pragma once

#include <memory>
#include <string>

#include "core/foundation/BigDouble.h"
#include "stats/Stat.h"

namespace game {

class GuardianStatInfo;
struct ActiveSkillModel;

class GuardianFigures {
  public:
    // The figures of the player's guardian of that type; none where StatManager::getGuardianStat gives none.
    static std::shared_ptr<GuardianFigures> of(const std::string& guardian_type);

    explicit GuardianFigures(std::shared_ptr<GuardianStatInfo> unit);

    BigDouble getStat(Stat stat) const;
    BigDouble getResultAttack(int attack_count) const;
    BigDouble getResultHealth() const;
    BigDouble getResultDefense() const;
    BigDouble getResultMagicResist() const;
    BigDouble getResultDamageReduce() const;
    BigDouble getResultAttackSpeed() const;
    BigDouble getResultMoveSpeedOrig() const;
    BigDouble getResultCriticalChance() const;
    BigDouble getResultCriticalDamage() const;
    BigDouble getResultEvade() const;
    BigDouble getLevelPlusOneResultAttack() const;
    // The active skill's description with these figures (Locale::getActiveDesc).
    std::string activeDesc(const ActiveSkillModel& skill) const;

  private:
    std::shared_ptr<GuardianStatInfo> unit_;
};

}  // namespace game
