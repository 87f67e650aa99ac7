// Miner figures: a state machine that walks a miner in, lets it wander and dig, and walks it out.
#include "headquarters/scene/MinerObject.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/foundation/Log.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/scene/CommandCenterManager.h"
#include "headquarters/scene/MineManager.h"
#include "platform/Engine.h"
#include "platform/Skeleton.h"

namespace game {
namespace {

using State = MinerObject::MINER_STATE;
using platform::Vec3;

// The states take their time from the frame loop, not from the dt that update() receives and
// ignores.
double frameDt() { return platform::FrameLoop::deltaTime(); }

// Each state keeps a reference to its figure, so the figure must stay at the same address as long
// as its states exist.
class MinerObjectState : public FSMState<State> {
public:
    MinerObjectState(MinerObject& m, State key) : FSMState<State>(key), minerObj(m) {}
    MinerObject& minerObj;
};

// The parked state of a figure: beginning it hides the game object and ending it shows the object
// again, so a change to another state is what brings the figure into view.
class MinerObjectInitState : public MinerObjectState {
public:
    explicit MinerObjectInitState(MinerObject& m) : MinerObjectState(m, State::INIT) {}
    void OnBegin() override {
        if (auto* go = minerObj.gameObject()) go->setActive(false);
    }
    void OnEnd() override {
        if (auto* go = minerObj.gameObject()) go->setActive(true);
    }
};

// Walks the figure in while it fades in, then hands over to MOVE. The walk spans 0.193 in height
// but ends within 0.05 of its target, so at speed 0.3 and an alpha rate of 2 the alpha gets to
// about 0.95.
class MinerObjectEnterState : public MinerObjectState {
public:
    explicit MinerObjectEnterState(MinerObject& m) : MinerObjectState(m, State::ENTER) {}
    void OnBegin() override {
        minerObj.playAnim(UnitSpineControl::AniType::move, true, 1);
        if (auto* go = minerObj.gameObject()) go->position = {MineManager::ENTER_START_POS.x, MineManager::ENTER_START_POS.y, 0};
        minerObj.changeAlpha(0);
    }
    void OnUpdate() override {
        minerObj.movePos(MineManager::ENTER_START_SECOND_POS);
        minerObj.changeAlpha(minerObj.alpha() + 2 * static_cast<float>(frameDt()));
        if (minerObj.isNearPos(MineManager::ENTER_START_SECOND_POS)) minerObj.changeState(State::MOVE);
    }
    // Completes the fade, which can stop short of 1 or pass it, since changeAlpha has no upper
    // limit.
    void OnEnd() override { minerObj.changeAlpha(1); }
};

class MinerObjectIdleState : public MinerObjectState {
public:
    explicit MinerObjectIdleState(MinerObject& m) : MinerObjectState(m, State::IDLE) {}
    float waitTime = 0;
    void OnBegin() override {
        minerObj.playAnim(UnitSpineControl::AniType::idle, true, 1);
        // Only a draw of 1 gives a pause, between 0.5 and 5; otherwise the time is 0 and the first
        // update goes straight on to MOVE.
        waitTime = platform::Random::range(0, 2) == 1 ? static_cast<float>(platform::Random::range(0.5, 5.0)) : 0;
    }
    void OnUpdate() override {
        if (waitTime > 0)
            waitTime -= static_cast<float>(frameDt());
        else
            minerObj.changeState(State::MOVE);
    }
};

class MinerObjectMoveState : public MinerObjectState {
public:
    explicit MinerObjectMoveState(MinerObject& m) : MinerObjectState(m, State::MOVE) {}
    Vec3 destination{};
    void OnBegin() override {
        // The corners are upper left and lower right, so the y bounds are taken crosswise to put
        // the smaller first: -0.35 to -0.01.
        destination = {platform::Random::range(MineManager::MOVE_LEFT_UP.x, MineManager::MOVE_RIGHT_DOWN.x),
                       platform::Random::range(MineManager::MOVE_RIGHT_DOWN.y, MineManager::MOVE_LEFT_UP.y), 0};
        minerObj.playAnim(UnitSpineControl::AniType::move, true, 1);
    }
    void OnUpdate() override {
        minerObj.movePos(destination);
        if (minerObj.isNearPos(destination)) minerObj.changeState(State::IDLE);
    }
};

// One digging trip in four steps, each opened by the flag that the step before has set: walk to
// the edge of the wandering area, walk level to the place, dig, walk back to the edge.
class MinerObjectDiggingState : public MinerObjectState {
public:
    explicit MinerObjectDiggingState(MinerObject& m) : MinerObjectState(m, State::DIGGING) {}
    float diggingTime = 0;
    Vec3 firstDestination{};
    // isPlaceArrive marks the start of the digging; isDigging turns true only when the digging
    // time has run out.
    bool isFirstArrive = false, isPlaceArrive = false, isDigging = false, isDiggingFinish = false;

    void OnBegin() override {
        // The state object serves trip after trip. With all four flags left set, no branch of
        // OnUpdate would run and the figure would stand still.
        isFirstArrive = isPlaceArrive = isDigging = isDiggingFinish = false;
        const Vec3 place = minerObj.diggingPlace ? minerObj.diggingPlace->pos : Vec3{};
        // The room's places all lie left of x -0.425, so the way in and out passes this edge
        // point. For the place at (-1.625, -0.075) it is (-0.425, -0.075).
        firstDestination = {MineManager::MOVE_LEFT_UP.x, place.y, 0};
        // A count of 8 gives a digging time of 4; a count of 0 ends the digging on the first
        // update after arrival.
        diggingTime = static_cast<float>(minerObj.diggingCount) * 0.5f;
        minerObj.playAnim(UnitSpineControl::AniType::move, true, 1);
    }
    void OnUpdate() override {
        const float dt = static_cast<float>(frameDt());
        if (!isFirstArrive) {
            minerObj.movePos(firstDestination);
            if (minerObj.isNearPos(firstDestination)) isFirstArrive = true;
        } else if (!isPlaceArrive) {
            const Vec3 place = minerObj.diggingPlace ? minerObj.diggingPlace->pos : Vec3{};
            minerObj.movePos({place.x, place.y, 0});
            if (minerObj.isNearPos({place.x, place.y, 0})) {
                isPlaceArrive = true;
                // The walk in leaves the figure facing left, so a place with dir 1 needs this
                // turn.
                minerObj.setDir(minerObj.diggingPlace ? minerObj.diggingPlace->dir : 1);
                minerObj.playAnim(UnitSpineControl::AniType::attack, true, 1);
            }
        } else if (!isDigging) {
            diggingTime -= dt;
            if (diggingTime <= 0) isDigging = true;
        } else if (!isDiggingFinish) {
            minerObj.playAnim(UnitSpineControl::AniType::move, true, 1);
            minerObj.movePos(firstDestination);
            if (minerObj.isNearPos(firstDestination)) {
                isDiggingFinish = true;
                minerObj.changeState(State::MOVE);
            }
        }
    }
    void OnEnd() override {
        // The place is released before the manager is told, so the manager already finds it
        // without a miner.
        if (minerObj.diggingPlace) minerObj.diggingPlace->finishDigging();
        if (minerObj.mineManager) minerObj.mineManager->finishDigging(minerObj);
    }
};

// Retraces the way in: first to ENTER_START_SECOND_POS with the alpha unchanged, then to
// ENTER_START_POS while fading out.
class MinerObjectExitState : public MinerObjectState {
public:
    explicit MinerObjectExitState(MinerObject& m) : MinerObjectState(m, State::EXIT) {}
    bool isFirstMove = true;
    void OnBegin() override {
        isFirstMove = true;
        minerObj.playAnim(UnitSpineControl::AniType::move, true, 1);
    }
    void OnUpdate() override {
        if (isFirstMove) {
            minerObj.movePos(MineManager::ENTER_START_SECOND_POS);
            if (minerObj.isNearPos(MineManager::ENTER_START_SECOND_POS)) isFirstMove = false;
            return;
        }
        minerObj.movePos(MineManager::ENTER_START_POS);
        minerObj.changeAlpha(std::max(0.0f, minerObj.alpha() - 2 * static_cast<float>(frameDt())));
        if (minerObj.isNearPos(MineManager::ENTER_START_POS)) {
            minerObj.returnObj();
            minerObj.changeState(State::INIT);
        }
    }
    void OnEnd() override { minerObj.changeAlpha(0); }
};

class MinerObjectStopState : public MinerObjectState {
public:
    explicit MinerObjectStopState(MinerObject& m) : MinerObjectState(m, State::STOP) {}
};

std::string lowerCase(std::string text) {
    // The unsigned char parameter matters, because tolower is undefined for negative values other
    // than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

// Builds the states once, so a figure that goes through setInfo again keeps them. States with
// timers or flags therefore set them anew in OnBegin.
void MinerObject::init() {
    if (onInit) return;
    fsmSystem = std::make_unique<FSMSystem<State>>();
    fsmSystem->addState(std::make_shared<MinerObjectInitState>(*this));
    fsmSystem->addState(std::make_shared<MinerObjectEnterState>(*this));
    fsmSystem->addState(std::make_shared<MinerObjectIdleState>(*this));
    fsmSystem->addState(std::make_shared<MinerObjectMoveState>(*this));
    fsmSystem->addState(std::make_shared<MinerObjectDiggingState>(*this));
    fsmSystem->addState(std::make_shared<MinerObjectExitState>(*this));
    fsmSystem->addState(std::make_shared<MinerObjectStopState>(*this));
    onInit = true;
}

// Prepares a figure for a miner and leaves it hidden in INIT. A null miner, or a type that is no
// skeleton key, only skips the skeleton.
void MinerObject::setInfo(MineManager& room, std::shared_ptr<MineWorker> m) {
    init();
    mineManager = &room;
    miner = std::move(m);
    if (miner && CommandCenterDataSet::isSkeletonKey(miner->worker_type)) {
        setSkeleton(lowerCase(miner->worker_type), SKIN_NORMAL);
        load();
    }
    // Named after the skeleton is set, which names the object after its key.
    if (auto* go = gameObject()) {
        if (miner) go->setName(miner->worker_type);
        go->layer = CommandCenterManager::layer;
    }
    changeState(State::INIT);
    if (auto* go = gameObject()) go->scale = {0.8, 0.8, 0.8};
}

// Both values must be stored before the change of state, since DIGGING reads them as it begins.
// Marking the place as taken is left to MineDiggingPlace::digging.
void MinerObject::setDiggingInfo(MineDiggingPlace& place, int count) {
    diggingPlace = &place;
    diggingCount = count;
    changeState(State::DIGGING);
}

void MinerObject::changeState(State state) {
    if (fsmSystem) fsmSystem->changeState(state);
}

void MinerObject::returnObj() {
    if (mineManager) mineManager->returnMinerObj(this);
}

void MinerObject::setPos(Vec3 pos) {
    if (auto* go = gameObject()) go->position = {pos.x, pos.y, pos.y};
}

// Takes one frame's step and turns the figure that way; with equal x it keeps its facing. At a
// frame time of 0.1 the step is 0.03, so from (0, 0) towards (0.3, 0.4) it moves by (0.018,
// 0.024).
void MinerObject::movePos(Vec3 destination) {
    auto* go = gameObject();
    if (!go) return;
    const Vec3 cur = go->position;
    if (destination.x < cur.x)
        setDir(-1);
    else if (destination.x > cur.x)
        setDir(1);
    const double dx = destination.x - cur.x, dy = destination.y - cur.y;
    const double dist = std::hypot(dx, dy);
    const double step = MOVE_SPEED * frameDt();
    // Landing exactly on a target within one step prevents overshooting, and a distance of 0 never
    // reaches the division below.
    if (dist <= step || dist == 0) {
        setPos({destination.x, destination.y, 0});
        return;
    }
    setPos({cur.x + dx / dist * step, cur.y + dy / dist * step, 0});
}

// Leaves z out, because setPos fills it with the height while targets carry 0. Without a game
// object the answer is false, so a walk does not advance.
bool MinerObject::isNearPos(Vec3 pos) const {
    const auto* go = gameObject();
    if (!go) return false;
    return std::hypot(pos.x - go->position.x, pos.y - go->position.y) < 0.05;
}

void MinerObject::changeAlpha(float a) {
    if (sa) sa->color.a = std::max(a, 0.0f);
}

float MinerObject::alpha() const { return sa ? sa->color.a : 0.0f; }

void MinerObject::update(double) {
    if (fsmSystem) fsmSystem->update();
}

}  // namespace game
