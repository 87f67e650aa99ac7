// GuardianFigures: the guardian screens' figures, read from the guardian's unit record.
#include "stats/GuardianFigures.h"

#include "battle/UnitStatInfo.h"
#include "shell/locale/Locale.h"
#include "stats/StatManager.h"

namespace game {

// Wraps one guardian's stat record and passes the requests for figures on to it, so no figure is
// computed or stored here. The of factory finds the record by type through StatManager and moves
// the pointer into the wrapper, which keeps it in unit_. The getters and activeDesc then read that
// record at the moment of the call.
std::shared_ptr<GuardianFigures> GuardianFigures::of(const std::string& guardian_type) {
    auto unit = StatManager::getGuardianStat(guardian_type);
    // A type for which the lookup gives no record yields null instead of a wrapper, so callers
    // must test the result.
    return unit ? std::make_shared<GuardianFigures>(std::move(unit)) : nullptr;
}

// The getters use unit_ without a test, so the record passed in must not be null; of checks this
// first.
GuardianFigures::GuardianFigures(std::shared_ptr<GuardianStatInfo> unit) : unit_(std::move(unit)) {}

BigDouble GuardianFigures::getStat(Stat stat) const { return unit_->getStat(stat); }
BigDouble GuardianFigures::getResultAttack(int attack_count) const { return unit_->getResultAttack(attack_count); }
BigDouble GuardianFigures::getResultHealth() const { return unit_->getResultHealth(); }
BigDouble GuardianFigures::getResultDefense() const { return unit_->getResultDefense(); }
BigDouble GuardianFigures::getResultMagicResist() const { return unit_->getResultMagicResist(); }
BigDouble GuardianFigures::getResultDamageReduce() const { return unit_->getResultDamageReduce(); }
BigDouble GuardianFigures::getResultAttackSpeed() const { return unit_->getResultAttackSpeed(); }
BigDouble GuardianFigures::getResultMoveSpeedOrig() const { return unit_->getResultMoveSpeedOrig(); }
BigDouble GuardianFigures::getResultCriticalChance() const { return unit_->getResultCriticalChance(); }
BigDouble GuardianFigures::getResultCriticalDamage() const { return unit_->getResultCriticalDamage(); }
BigDouble GuardianFigures::getResultEvade() const { return unit_->getResultEvade(); }
BigDouble GuardianFigures::getLevelPlusOneResultAttack() const { return unit_->getLevelPlusOneResultAttack(); }

std::string GuardianFigures::activeDesc(const ActiveSkillModel& skill) const {
    return Locale::getActiveDesc(skill, *unit_);
}

}  // namespace game
