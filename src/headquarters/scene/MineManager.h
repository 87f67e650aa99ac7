// The mine room: the gold income on every five-second tick and which miner figures walk, dig and
// are swapped while the room is shown.
#pragma once

#include <array>
#include <deque>
#include <list>
#include <map>
#include <memory>
#include <string>

#include "core/foundation/ObjectArray.h"
#include "core/foundation/ObjectPool.h"
#include "headquarters/MineWorker.h"
#include "headquarters/scene/MinerObject.h"
#include "platform/Engine.h"
#include "platform/Routine.h"

namespace game {

// One digging spot.
struct MineDiggingPlace {
    MineDiggingPlace(platform::Vec3 pos_, int dir_) : pos(pos_), dir(dir_) {}

    platform::Vec3 pos;
    int dir = 1;  // facing while digging: 1 right, -1 left
    bool isDigging = false;
    std::shared_ptr<MineWorker> miner;

    void digging(std::shared_ptr<MineWorker> m) {
        miner = std::move(m);
        isDigging = true;
    }
    void finishDigging() {
        miner.reset();
        isDigging = false;
    }
};

class MineManager : public platform::Component {
public:
    static constexpr int MAX_MINER_COUNT = 14;
    static constexpr double EXCHANGE_TIME = 6.0;
    static constexpr platform::Vec3 ENTER_START_POS{0.378, 0.133, 0};
    static constexpr platform::Vec3 ENTER_START_SECOND_POS{0.378, -0.06, 0};
    static constexpr platform::Vec3 MOVE_LEFT_UP{-0.425, -0.01, 0};
    static constexpr platform::Vec3 MOVE_RIGHT_DOWN{1.59, -0.35, 0};

    ~MineManager() override;

    std::map<std::string, MinerObject*> minerObjDic;  // figures in the room, by worker type
    std::deque<std::shared_ptr<MineWorker>> waitMinerQueue;
    std::deque<std::shared_ptr<MineWorker>> nonDiggingMinerQueue;
    std::list<std::shared_ptr<MineWorker>> diggingMinerLink;
    std::array<MineDiggingPlace, 5> mineDiggingPlaceArr{
        MineDiggingPlace{{-1.625, -0.075, 0}, 1}, MineDiggingPlace{{-1.58, -0.34, 0}, 1},
        MineDiggingPlace{{-0.963, -0.075, 0}, -1}, MineDiggingPlace{{-0.775, -0.272, 0}, -1},
        MineDiggingPlace{{-1.055, -0.389, 0}, -1}};
    std::unique_ptr<ObjectPool<MinerObject>> minerPool;
    // Gold the income has added in this run.
    static inline BigDouble goldAdded = BigDouble::Zero;
    bool onInit = false;
    bool onInitMine = false;
    std::shared_ptr<platform::RoutineState> diggingRoutine;
    std::shared_ptr<platform::RoutineState> exchangeRoutine;

    int workingMinerCount() const {
        return static_cast<int>(diggingMinerLink.size() + nonDiggingMinerQueue.size());
    }
    int diggingCount() const { return static_cast<int>(diggingMinerLink.size()); }
    int maxDiggingCount() const { return static_cast<int>(mineDiggingPlaceArr.size()); }

    void start() override { init(); }
    void onDestroy() override;

    // The bookkeeping and the two event-bus listeners, once.
    void init();
    // Shows the room and starts its routines; nothing while it is shown already.
    void load();
    // Hides the room; its routines stop, its figures freeze.
    void unload();
    bool isShown() const;
    // Empties the room and starts it again (after CommandCenterDataSet::resetMine).
    void rebirth();
    // The gold income of one five-second tick.
    void updateMine();
    // A miner just hired comes in.
    void hireMiner(const ObjectArray* param);
    // A figure back from its place: its miner waits to dig again.
    void finishDigging(MinerObject& finishMiner);
    // A figure that has walked out goes back to the pool.
    void returnMinerObj(MinerObject* minerObj);

    void exchangeMiner();
    void exchangeMiner(const std::shared_ptr<MineWorker>& inMiner);
    // Sends the next free miner to a free place; false when none or every place is taken.
    bool digging();

private:
    platform::Routine initMine();
    platform::Routine initDigging();
    platform::Routine diggingTime();
    platform::Routine nextExchange();
    void startDiggingTime();
    void addMinerDic(const std::shared_ptr<MineWorker>& mineWorker);
    void removeMinerDic(const std::shared_ptr<MineWorker>& mineWorker);
    void stopRoutines();
    void unsubscribe();

    bool subscribed_ = false;
};

}  // namespace game
