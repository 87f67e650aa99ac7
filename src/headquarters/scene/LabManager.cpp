// The lab and workroom engineers: idle or a short motion, then a walk to a point of their rectangle.
#include "headquarters/scene/LabManager.h"

#include <cmath>

#include "core/foundation/Log.h"
#include "headquarters/scene/CommandCenterManager.h"
#include "platform/Skeleton.h"

namespace game {
namespace {

using EngineerState = UnitSpineControl::STATE;

// Moves the engineers of the lab and the workroom and prepares both rooms for display. Each
// engineer owns a state machine that alternates between idle, a timed pause with an animation, and
// move, a walk to a random point of its rectangle. A room's load runs init once, where
// makeEngineers takes three figures from a pool and hands each its rectangle through setInfo; from
// then on update drives the state machines. The rooms differ in skeleton, rectangles and extras: a
// sword in the lab, two robot arms in the workroom.
double labDt() { return platform::FrameLoop::deltaTime(); }

const char* aniName(LabEngineerObject::EngineerAniType t) {
    switch (t) {
        case LabEngineerObject::EngineerAniType::idle: return "idle";
        case LabEngineerObject::EngineerAniType::motion1: return "motion1";
        case LabEngineerObject::EngineerAniType::motion2: return "motion2";
        case LabEngineerObject::EngineerAniType::move: return "move";
    }
    // Reached only by a value outside the enum; the switch itself covers each enumerator.
    return "idle";
}

// Holds the engineer by reference. The engineer owns the state machine that holds these states, so
// the reference stays valid while the machine runs.
class LabEngineerObjectState : public FSMState<EngineerState> {
public:
    LabEngineerObjectState(LabEngineerObject& e, EngineerState key) : FSMState<EngineerState>(key), engineer(e) {}
    LabEngineerObject& engineer;
};

// Rolls what to do on entry: three outcomes hold the engineer for 3 seconds with one of the
// animations, the remaining one sends it walking at once.
class LabEngineerIdleState : public LabEngineerObjectState {
public:
    explicit LabEngineerIdleState(LabEngineerObject& e) : LabEngineerObjectState(e, EngineerState::idle) {}
    float idleTime = 0;
    void OnBegin() override {
        switch (platform::Random::range(0, 4)) {
            case 0:
                idleTime = 3;
                engineer.changeAnim(LabEngineerObject::EngineerAniType::idle, true);
                break;
            case 1:
                idleTime = 3;
                engineer.changeAnim(LabEngineerObject::EngineerAniType::motion1, false);
                break;
            case 2:
                idleTime = 3;
                engineer.changeAnim(LabEngineerObject::EngineerAniType::motion2, false);
                break;
            default:
                engineer.changeState(EngineerState::move);
                break;
        }
    }
    void OnUpdate() override {
        if (idleTime <= 0) {
            engineer.changeState(EngineerState::move);
            return;
        }
        // Counts down in frame time, so the pause lasts about 3 seconds at any frame rate: with
        // frames of 0.02 s it takes roughly 150 updates.
        idleTime -= static_cast<float>(labDt());
    }
};

class LabEngineerMoveState : public LabEngineerObjectState {
public:
    explicit LabEngineerMoveState(LabEngineerObject& e) : LabEngineerObjectState(e, EngineerState::move) {}
    LabVec2 destination;
    void OnBegin() override {
        engineer.changeAnim(LabEngineerObject::EngineerAniType::move, true);
        // Drawn once per walk; drawing it on each update would make the engineer jitter instead of
        // arriving.
        destination = engineer.getMoveRandomPos();
    }
    void OnUpdate() override {
        engineer.movePos(destination);
        if (engineer.isNearPos(destination)) engineer.changeState(EngineerState::idle);
    }
};

}  // namespace

// The guard lets setInfo be called again on a figure that is reused, without building a second
// state machine.
void LabEngineerObject::init() {
    if (onInit) return;
    fsmSystem = std::make_unique<FSMSystem<EngineerState>>();
    fsmSystem->addState(std::make_shared<LabEngineerIdleState>(*this));
    fsmSystem->addState(std::make_shared<LabEngineerMoveState>(*this));
    onInit = true;
}

// The order counts: init creates the state machine that changeState needs, and the rectangle must
// be stored before the idle state starts, since that may lead straight to a walk whose target is
// drawn from it.
void LabEngineerObject::setInfo(LabVec2 leftUp, LabVec2 rightDown, const std::string& skeletonName) {
    init();
    moveLeftUp = leftUp;
    moveRightDown = rightDown;
    setSkeleton(skeletonName, SKIN_NORMAL);
    load();
    if (auto* go = gameObject()) {
        go->setName(skeletonName);
        go->layer = CommandCenterManager::layer;
    }
    changeState(EngineerState::idle);
    // Places the engineer directly at a random point, so the first walk starts inside its own
    // rectangle.
    const LabVec2 p = getMoveRandomPos();
    if (auto* go = gameObject()) go->position = {p.x, p.y, 0};
}

void LabEngineerObject::changeState(EngineerState state) {
    if (fsmSystem) fsmSystem->changeState(state);
}

std::string LabEngineerObject::currentAnimation() const {
    if (!animState) return {};
    const auto current = animState->getCurrent(0);
    return current ? current->animationName() : std::string();
}

void LabEngineerObject::changeAnim(EngineerAniType aniType, bool loop) {
    if (!animState) return;
    const std::string name = aniName(aniType);
    // Read before setAnimation replaces the track, as it is needed afterwards for the queued
    // entry. Asking for the animation already playing returns early and does not restart it.
    const std::string previous = currentAnimation();
    if (previous == name) return;
    if (loop) {
        animState->setAnimation(0, name, true);
        return;
    }
    auto entry = animState->setAnimation(0, name, false);
    if (entry && !previous.empty()) animState->addAnimation(0, previous, true, entry->animationEnd());
}

// The upper left corner has the smaller x and the larger y, so the y bounds are taken in the
// opposite order. The lab's left engineer gets x from -1.58 to -0.95 and y from -0.31 to -0.22.
LabVec2 LabEngineerObject::getMoveRandomPos() const {
    return {platform::Random::range(moveLeftUp.x, moveRightDown.x), platform::Random::range(moveRightDown.y, moveLeftUp.y)};
}

// The depth z copies y, so it changes as the engineer walks up or down.
void LabEngineerObject::setPos(LabVec2 pos) {
    if (auto* go = gameObject()) go->position = {pos.x, pos.y, pos.y};
}

void LabEngineerObject::movePos(LabVec2 destination) {
    auto* go = gameObject();
    if (!go) return;
    const auto cur = go->position;
    // An equal x changes nothing, so a purely vertical walk keeps the current facing.
    if (destination.x < cur.x)
        setDir(-1);
    else if (destination.x > cur.x)
        setDir(1);
    const double dx = destination.x - cur.x, dy = destination.y - cur.y;
    const double dist = std::hypot(dx, dy);
    // Distance covered in this frame: 0.5 units per second and a frame of 0.02 s give 0.01. With
    // dx 0.3 and dy 0.4 the distance is 0.5, and the figure moves by 0.006 and 0.008.
    const double step = MOVE_SPEED * labDt();
    // Landing exactly on the target avoids overshooting it, and also catches a distance of 0
    // before the division below.
    if (dist <= step) {
        setPos(destination);
        return;
    }
    setPos({cur.x + dx / dist * step, cur.y + dy / dist * step});
}

// The tolerance of 0.05 lets the walk end slightly before the exact point. Without a game object
// the answer is false.
bool LabEngineerObject::isNearPos(LabVec2 pos) const {
    const auto* go = gameObject();
    return go && std::hypot(pos.x - go->position.x, pos.y - go->position.y) < 0.05;
}

void LabEngineerObject::update(double) {
    if (fsmSystem) fsmSystem->update();
}

// rects holds pairs of corners, upper left then lower right, in the order left, middle, right:
// engineer 1 takes rects[2] and rects[3].
void EngineerRoom::makeEngineers(const std::array<LabVec2, 6>& rects, const std::string& skeleton) {
    auto* go = gameObject();
    if (!go) return;
    auto parent = go->find("Engineers");
    if (!parent) parent = go->addChild("Engineers");
    engineerPool = std::make_unique<ObjectPool<LabEngineerObject>>(*parent, platform::GameObject::create("Engineer"), 3);
    for (size_t i = 0; i < engineers.size(); ++i) {
        engineers[i] = engineerPool->GetObj();
        if (engineers[i]) engineers[i]->setInfo(rects[2 * i], rects[2 * i + 1], skeleton);
    }
}

void EngineerRoom::show(bool on) {
    if (auto* go = gameObject()) go->setActive(on);
}

// Runs on the first load and not at creation, so the figures copy a CommandCenterManager::layer
// that is already set.
void LabManager::init() {
    if (onInit) return;
    onInit = true;
    auto* go = gameObject();
    if (!go) return;
    swordTransform = go->find("EquipmentBack/Sword").get();
    engineerParent = go->find("Engineers").get();
    makeEngineers({LEFT_ENGINEER_LEFT_UP, LEFT_ENGINEER_RIGHT_DOWN, MIDDLE_ENGINEER_LEFT_UP, MIDDLE_ENGINEER_RIGHT_DOWN,
                   RIGHT_ENGINEER_LEFT_UP, RIGHT_ENGINEER_RIGHT_DOWN},
                  ENGINEER);
}

void LabManager::load() {
    init();
    // Put back on every load, so the sword starts from the same place each time the lab opens.
    if (swordTransform) swordTransform->position = SWORD_INIT_POS;
    show(true);
}

// Looks up each arm's renderer and particle system separately; update leaves an arm alone if
// either one is missing.
void WorkRoomManager::init() {
    if (onInit) return;
    onInit = true;
    auto* go = gameObject();
    if (!go) return;
    auto component = [go]<class T>(const char* path, T*) -> T* {
        auto obj = go->find(path);
        return obj ? obj->getComponent<T>() : nullptr;
    };
    leftArmSprite = component("LeftArm", static_cast<platform::SpriteRenderer*>(nullptr));
    leftArmParticle = component("fx_ui_workroom/robot_arm_l", static_cast<platform::ParticleSystem*>(nullptr));
    rightArmSprite = component("RightArm", static_cast<platform::SpriteRenderer*>(nullptr));
    rightArmParticle = component("fx_ui_workroom/robot_arm_r", static_cast<platform::ParticleSystem*>(nullptr));
    makeEngineers({LEFT_ENGINEER_LEFT_UP, LEFT_ENGINEER_RIGHT_DOWN, MIDDLE_ENGINEER_LEFT_UP, MIDDLE_ENGINEER_RIGHT_DOWN,
                   RIGHT_ENGINEER_LEFT_UP, RIGHT_ENGINEER_RIGHT_DOWN},
                  ENGINEER);
}

void WorkRoomManager::load() {
    init();
    show(true);
}

// Chooses each arm's sprite from its live particle count, so the picture follows the effect
// without a state of its own: a left count of 0 selects index 0, a count of 5 selects index 1.
void WorkRoomManager::update(double) {
    if (leftArmSprite && leftArmParticle)
        leftArmSprite->sprite = armSpriteArr[leftArmParticle->particleCount() > 0 ? 1 : 0];
    if (rightArmSprite && rightArmParticle)
        rightArmSprite->sprite = armSpriteArr[rightArmParticle->particleCount() > 0 ? 3 : 2];
}

}  // namespace game
