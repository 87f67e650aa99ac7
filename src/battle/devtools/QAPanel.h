// A developer component that edits working copies of the five skill rows in its own fields and stores
// them into the live tables, adding rows that do not exist. Nothing is saved; nothing in the game calls
// it. Its operations do nothing in live builds.
#pragma once

#include "battle/ActiveSkillDataSet.h"
#include "platform/Engine.h"

namespace game {

class QAPanel : public platform::Component {
  public:
    // The working copies, each a new empty row at first.
    ActiveSkillModel active_skill_model;
    EffectObjectModel effect_object_model;
    ActiveSkillBuffModel active_skill_buff_model;
    ActiveSkillCCModel active_skill_cc_model;
    ActiveSkillTargetModel active_skill_target_model;

    // Each load replaces the working copy by a copy of the table row of its id, or, with no such row,
    // by an empty row (the id is lost) with a not-found line in the log. The active-skill and
    // effect-object copies run their init; an effect object's instant-effect pool is made if missing.
    void loadActiveSkillModel();
    void loadEffectObjectModel();
    void loadActiveSkillBuffModel();
    void loadActiveSkillCCModel();
    void loadActiveSkillTargetModel();

    // Each update stores the working copy under its id (replacing or adding the row), loads it back and
    // logs the stored line. An active-skill or effect-object copy whose init does not take is logged
    // and not stored.
    void updateActiveSkillModel();
    void updateEffectObjectModel();
    void updateActiveSkillBuffModel();
    void updateActiveSkillCCModel();
    void updateActiveSkillTargetModel();
};

}  // namespace game
