// One side of a lane battle, as far as the game scene root and the battle units read it.
#pragma once

#include <vector>

#include "core/foundation/BigDouble.h"

namespace game {

class UnitObject;

class UnitParty {
  public:
    // LEFT starts at the left end and walks towards larger x; the value is the walking sign.
    enum class PartySide { LEFT = 1, RIGHT = -1 };
    // PLAYER is led by a hero, MONSTER guarded by a portal; 0 when neither was set.
    enum class PartyType { PLAYER = 1, MONSTER = -1 };

    PartySide party_side = PartySide::LEFT;
    PartyType party_type = static_cast<PartyType>(0);
    float start_pos = 0;  // x at which the side's units, hero and portal are placed
    UnitParty* oppoParty = nullptr;
    UnitObject* groundHead = nullptr;
    UnitObject* skyHead = nullptr;
    UnitObject* partyHead = nullptr;
    UnitObject* heroObj = nullptr;  // the side's hero, or none
    BigDouble stage_skill_dmg;      // largest attack x critical damage among the side's guardians
    BigDouble highest_unit_hp;      // largest health among the side's units
    // Every unit that has entered the lane, front-most first as last sorted; dead ones stay.
    std::vector<UnitObject*> unitList;

    // A uniformly chosen living unit of unitList (engine random); none when no unit lives.
    UnitObject* getRandomAliveTarget() const;
    // Story: a dying monster or portal of this side pays its share of the stage's flask budget.
    void spreadStageCoin(UnitObject* unit);
};

}  // namespace game
