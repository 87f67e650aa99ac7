// A guardian figure of a replayed treasure-island or guild-war battle: walks to its stop position,
// plays the attacks its replay manager orders, never loses health and falls when the battle log says
// so. Its own four-state machine replaces the battle unit's movement and attack timing.
#pragma once

#include <string>

#include "battle/units/UnitObject.h"
#include "core/foundation/FSMSystem.h"

namespace game {

class ContentBattleUnitObject;

// A state of the replay unit's machine; the keys are the battle unit's states.
class ContentUnitState : public FSMState<UnitSpineControl::STATE> {
  public:
    using STATE = UnitSpineControl::STATE;
    ContentUnitState(ContentBattleUnitObject& unit, STATE key) : FSMState(key), unit(&unit) {}
    void setState(STATE key) { state = key; }

    ContentBattleUnitObject* unit;
};

// Plays the looping idle animation.
class ContentUnitIdleState : public ContentUnitState {
  public:
    explicit ContentUnitIdleState(ContentBattleUnitObject& unit) : ContentUnitState(unit, STATE::idle) {}
    void OnBegin() override;
};

// Plays the looping move animation and advances the treasure-island unit each frame.
class ContentUnitMoveState : public ContentUnitState {
  public:
    explicit ContentUnitMoveState(ContentBattleUnitObject& unit) : ContentUnitState(unit, STATE::move) {}
    void OnBegin() override;
    void OnUpdate() override;
};

// Plays the looping attack animation at ATK_SPD_RATIO.
class ContentUnitAttackState : public ContentUnitState {
  public:
    explicit ContentUnitAttackState(ContentBattleUnitObject& unit) : ContentUnitState(unit, STATE::attack) {}
    void OnBegin() override;

    float ATK_SPD_RATIO = 2.0f;
};

// The unit falls (doDie).
class ContentUnitDieState : public ContentUnitState {
  public:
    explicit ContentUnitDieState(ContentBattleUnitObject& unit) : ContentUnitState(unit, STATE::die) {}
    void OnBegin() override;
};

class ContentBattleUnitObject : public UnitObject {
  public:
    static constexpr float CREED_MOVE_SPD = 4.0f;       // world units per second of frame time
    static constexpr float FORCEFIGHT_MOVE_SPD = 2.0f;  // world units per second of frame time
    static constexpr float FORCEFIGHT_RANGED_FACTOR = 3.666f;

    // The stop of the advance: local x on the treasure island (the ship's space), world x in the guild war.
    float maxMovePos = 0;
    bool isPlayer = false;
    float base_atk_range = 0;  // guild war: a ranged guardian's adjusted stop; 0 for melee
    bool isMove = false;       // a guild-war advance is under way
    bool isAtk = false;        // arrived and attacking
    float initPosX = 0;        // the guild-war starting point, set before setInitPos
    float initPosY = 0;

    float getMaxMovePos() const { return maxMovePos; }
    void setMaxMovePos(float v) { maxMovePos = v; }
    bool getIsPlayer() const { return isPlayer; }
    void setIsPlayer(bool v) { isPlayer = v; }

    // Built once by its pool: inactive, on the stage render layer, its machine in idle.
    void init() override;
    void createFSM() override;
    // Records the state, then asks the machine to change (nothing runs when it is already current).
    void changeState(STATE state) override;
    // Hits change nothing: deaths come from the battle log only.
    void takeDmg(const BigDouble&) override {}
    // Hidden with its shadow, a tombstone where it stood; state is left as it was.
    void doDie() override;

    // Readies a pooled unit for a replay as guardian type gType of unitParty. The player's record of
    // the type gives the stat record when the player owns it, the type's guardian row otherwise. False
    // (logged, nothing changed) for a type without a guardian row.
    bool setInfo(const std::string& gType, float maxMovePos, bool isPlayer, UnitParty* unitParty);
    // Local position (pos_x, pos_y, 0).
    void setPos(float pos_x, float pos_y);
    // World position (initPosX, initPosY, initPosY).
    void setInitPos();

    // ---- the guild war's orders
    void forcefightMoveStart();
    // The idle animation without a state change; the attack ends.
    void forcefightIdel();
    void runForcefightSkillExec();
    void forcefightAtkOnce();
    void forcefightAtkRepeat();

    // Replaces the battle unit's frame: the machine (not in the guild war) or the guild-war advance,
    // then the nearest target.
    void update(double dt) override;

    // One step of each advance, dt seconds of frame time.
    void creedAdvance(double dt);
    void forcefightAdvance(double dt);
};

}  // namespace game
