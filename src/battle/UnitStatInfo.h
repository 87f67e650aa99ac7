// A unit's battle stats as far as skill texts read them.
#pragma once

namespace game {

class UnitStatInfo {
public:
    int skillCastChanceFix = 0;  // fixed cast chance in percent; applies from 1 on
    int incSkillCastChance = 0;
    int decSkillCastChance = 0;

    virtual ~UnitStatInfo() = default;

    // The cast chance in percent of a skill whose own chance is act_prob_count.
    int getSkillCastChance(int act_prob_count) const {
        if (skillCastChanceFix >= 1) return skillCastChanceFix;
        return act_prob_count + incSkillCastChance - decSkillCastChance;
    }
};

class GuardianStatInfo : public UnitStatInfo {};

}  // namespace game
