// The replay unit: readying from a line-up entry, its four states, both advances and its fall.
#include "battle/replay/ContentBattleUnitObject.h"

#include <memory>

#include "battle/UnitParty.h"
#include "battle/UnitStatInfo.h"
#include "battle/units/UnitEffects.h"
#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Engine.h"
#include "shell/game/GameMain.h"

namespace game {
namespace {

constexpr const char* kContentBattleUnitObjectTag = "[ContentBattleUnitObject]";

// Goes by game_mode, not currentState, and counts as false when there is no GameMain, so a unit
// without a game scene is driven by its state machine.
bool inForcefight() {
    return GameMain::instance && GameMain::instance->game_mode == GameMain::GAME_MODE::FORCE_FIGHT;
}

}  // namespace

// ---- states

void ContentUnitIdleState::OnBegin() {
    unit->playAnim(UnitSpineControl::AniType::idle, true, 1.0f);
}

void ContentUnitMoveState::OnBegin() {
    unit->playAnim(UnitSpineControl::AniType::move, true, 1.0f);
}

void ContentUnitMoveState::OnUpdate() {
    // The machine passes no time step to its states, so the frame time is read here. It is not
    // multiplied by the game speed ratio.
    unit->creedAdvance(platform::FrameLoop::deltaTime());
}

void ContentUnitAttackState::OnBegin() {
    unit->playAnim(UnitSpineControl::AniType::attack, true, ATK_SPD_RATIO);
}

void ContentUnitDieState::OnBegin() {
    unit->doDie();
}

// ---- the unit

void ContentBattleUnitObject::init() {
    UnitObject::init();
    if (gameObject()) gameObject()->layer = GameMain::stageLayer;
}

// The four states must be registered before the closing changeState, which asks the machine for
// idle. They point back at this unit, which holds the machine.
void ContentBattleUnitObject::createFSM() {
    fsmSystem = std::make_unique<FSMSystem<STATE>>();
    fsmSystem->addState(std::make_shared<ContentUnitIdleState>(*this));
    fsmSystem->addState(std::make_shared<ContentUnitMoveState>(*this));
    fsmSystem->addState(std::make_shared<ContentUnitAttackState>(*this));
    fsmSystem->addState(std::make_shared<ContentUnitDieState>(*this));
    changeState(STATE::idle);
}

// The state is recorded even when no machine has been made yet; in that case no state code runs.
void ContentBattleUnitObject::changeState(STATE new_state) {
    state = new_state;
    if (fsmSystem) fsmSystem->changeState(new_state);
}

bool ContentBattleUnitObject::setInfo(const std::string& gType, float maxMovePos_, bool isPlayer_,
                                      UnitParty* unitParty) {
    // Looked up before any field is written, so an unknown type leaves the pooled unit as it was.
    auto model = GuardianDataSet::getGuardianModel(gType);
    if (!model) {
        Log::w(kContentBattleUnitObjectTag, "no guardian row for the replay type", gType);
        return false;
    }
    isPlayer = isPlayer_;
    // In the guild war a guardian whose shot_obj is not "0" has its stop scaled: 3 becomes 3 *
    // 3.666 = 10.998, kept both as maxMovePos and as base_atk_range. With "0" the stop passes
    // through unscaled.
    if (inForcefight()) {
        base_atk_range = 0;
        if (model->shot_obj != "0") {
            maxMovePos_ *= FORCEFIGHT_RANGED_FACTOR;
            base_atk_range = maxMovePos_;
        }
    }
    maxMovePos = maxMovePos_;

    // Replay records hold no stats: the outcome comes from the server's battle log.
    auto guardian = GuardianDataSet::getGuardian(gType);
    auto info = guardian && guardian->is_has_ally ? std::make_shared<GuardianStatInfo>(guardian)
                                                  : GuardianStatInfo::fromModel(model);
    setReady(info, unitParty, false);
    changeState(STATE::idle);
    return true;
}

void ContentBattleUnitObject::setPos(float x, float y) {
    setPosition({x, y, 0});
}

void ContentBattleUnitObject::setInitPos() {
    // Depth takes the same value as the height, so units standing at different heights also get
    // different z.
    if (gameObject()) gameObject()->setWorldPosition({initPosX, initPosY, initPosY});
}

// Sets the flag that update() looks for; the walk itself happens in forcefightAdvance, toward the
// maxMovePos that setInfo stored.
void ContentBattleUnitObject::forcefightMoveStart() {
    playAnim(AniType::move, true, 1.0f);
    isMove = true;
}

void ContentBattleUnitObject::forcefightIdel() {
    playAnim(AniType::idle, true, 1.0f);
    isAtk = false;
}

void ContentBattleUnitObject::runForcefightSkillExec() {
    doActiveSkillExec();
}

void ContentBattleUnitObject::forcefightAtkOnce() {
    doActiveSkillExec();
}

void ContentBattleUnitObject::forcefightAtkRepeat() {
    isAtk = true;
    doActiveSkillExec();
}

void ContentBattleUnitObject::doDie() {
    is_dead = true;
    const platform::Vec3 at = gameObject() ? gameObject()->worldPosition() : platform::Vec3{};
    if (gameObject()) gameObject()->setActive(false);
    if (shadow_obj) shadow_obj->setActive(false);
    unitSpineFx(moveType == UnitMoveType::Sky ? "tombstone2_SkeletonData" : "tombstone_SkeletonData", at, dir,
                TOMBSTONE_EFF_SCALE);
    isAtk = false;
}

// The state machine and the guild-war walk exclude each other. pos_x is copied last, so it holds
// the position after this frame's step.
void ContentBattleUnitObject::update(double dt) {
    if (!inForcefight()) {
        if (fsmSystem) fsmSystem->update();
    } else if (isMove) {
        forcefightAdvance(dt);
    }
    updateNearestTarget();
    pos_x = static_cast<float>(position().x);
}

void ContentBattleUnitObject::creedAdvance(double dt) {
    platform::Vec3 p = position();
    // Tested before the step, so the unit can pass its stop by less than one step and attacks a
    // frame later. With the stop at 5, x at 4.9 and dt 0.05, it moves to 5.1, and the next call
    // switches to attack.
    if (p.x >= maxMovePos) {
        changeState(STATE::attack);
        return;
    }
    p.x += CREED_MOVE_SPD * dt;
    setPosition(p);
}

// The player side walks toward greater x and the enemy side toward smaller x, both without
// snapping to the stop.
void ContentBattleUnitObject::forcefightAdvance(double dt) {
    platform::GameObject* go = gameObject();
    if (!go) return;
    platform::Vec3 p = go->worldPosition();
    if (isPlayer && p.x < maxMovePos) {
        p.x += FORCEFIGHT_MOVE_SPD * dt;
        go->setWorldPosition(p);
        return;
    }
    if (!isPlayer && p.x > maxMovePos) {
        p.x -= FORCEFIGHT_MOVE_SPD * dt;
        go->setWorldPosition(p);
        return;
    }
    // Reached once per walk: clearing isMove keeps update() from coming back here, so the attack
    // is not ordered again each frame.
    isMove = false;
    isAtk = true;
    useContentBattleAttack(1);
}

}  // namespace game
