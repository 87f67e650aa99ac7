// One miner figure of the mine room and its states: entering, wandering, digging and leaving.
#pragma once

#include <memory>

#include "battle/units/UnitSpineControl.h"
#include "core/foundation/FSMSystem.h"
#include "headquarters/MineWorker.h"
#include "platform/Engine.h"

namespace game {

// Only declared, because MineManager.h includes this header.
class MineManager;
struct MineDiggingPlace;

// setInfo has to come before enter and setDiggingInfo: it builds the state machine, and without
// one changeState does nothing.
class MinerObject : public UnitSpineControl {
public:
    enum class MINER_STATE { INIT = 0, ENTER = 1, IDLE = 2, MOVE = 3, DIGGING = 4, EXIT = 5, STOP = 6 };
    static constexpr float MOVE_SPEED = 0.3f;

    std::unique_ptr<FSMSystem<MINER_STATE>> fsmSystem;
    bool onInit = false;
    std::shared_ptr<MineWorker> miner;
    // Neither this pointer nor diggingPlace owns its target, so both targets must outlive their
    // use here. diggingPlace goes on pointing at the last place after a trip has ended.
    MineManager* mineManager = nullptr;
    MineDiggingPlace* diggingPlace = nullptr;
    int diggingCount = 0;

    void setInfo(MineManager& room, std::shared_ptr<MineWorker> m);
    void enter() { changeState(MINER_STATE::ENTER); }
    void setDiggingInfo(MineDiggingPlace& place, int count);
    void changeState(MINER_STATE state);
    void returnObj();
    // A figure without a state machine counts as INIT.
    MINER_STATE currentState() const {
        return fsmSystem ? fsmSystem->getCurrentStateEnum() : MINER_STATE::INIT;
    }
    void init();

    // Room-local movement: the depth always equals the height.
    void setPos(platform::Vec3 pos);
    // Moves one step per call, so a walk needs a call on each frame.
    void movePos(platform::Vec3 destination);
    bool isNearPos(platform::Vec3 pos) const;
    void changeAlpha(float alpha);
    float alpha() const;

    void update(double dt) override;
};

}  // namespace game
