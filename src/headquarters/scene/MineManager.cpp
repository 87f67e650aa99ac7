// The mine room: gold income on the five-second tick, and the miners' entries, digs and exchanges.
#include "headquarters/scene/MineManager.h"

#include <algorithm>

#include "core/foundation/Log.h"
#include "core/foundation/Updater.h"
#include "headquarters/CommandCenterDataSet.h"
#include "headquarters/scene/MinerObject.h"
#include "platform/Reset.h"
#include "player/PlayerDataSet.h"

namespace game {
namespace {

// Pays the mine's gold income and animates its miners. Income arrives through a timer subscription
// that init sets up, and it runs whether or not the room is shown. The animation is a set of
// routines that load starts and unload stops: miners enter from waitMinerQueue, move between
// nonDiggingMinerQueue and diggingMinerLink as they dig, and rotate out again when the room is
// over its limit. minerObjDic maps a worker type to its figure, and the figures come from a pool.
constexpr const char* kMineManagerTag = "MineManager";
const bool kMineManagerReset = platform::onReset([] { MineManager::goldAdded = BigDouble::Zero; });

}  // namespace

MineManager::~MineManager() { unsubscribe(); }

void MineManager::onDestroy() { unsubscribe(); }

// Called from both onDestroy and the destructor; subscribed_ makes the second call do nothing. The
// callbacks point at this object, so they must be gone before it is.
void MineManager::unsubscribe() {
    if (!subscribed_) return;
    Updater::removeCallback(Updater::CallbackKey::timer_5_sec, this, &MineManager::updateMine);
    Updater::removeCallback(Updater::CallbackKey::miner_hired, this, &MineManager::hireMiner);
    subscribed_ = false;
}

void MineManager::init() {
    // A second pass would subscribe updateMine again and pay the income twice per tick, hence the
    // guard.
    if (onInit) return;
    onInit = true;
    waitMinerQueue.clear();
    nonDiggingMinerQueue.clear();
    diggingMinerLink.clear();
    if (auto* go = gameObject()) {
        auto miners = go->find("Miners");
        if (!miners) miners = go->addChild("Miners");
        minerPool = std::make_unique<ObjectPool<MinerObject>>(*miners, platform::GameObject::create("Miner"), 10);
    }
    Updater::addCallbackNoParam(Updater::CallbackKey::timer_5_sec, this, &MineManager::updateMine);
    Updater::addCallback(Updater::CallbackKey::miner_hired, this, &MineManager::hireMiner);
    subscribed_ = true;
}

bool MineManager::isShown() const {
    const auto* go = gameObject();
    return go && go->activeSelf();
}

void MineManager::load() {
    init();
    if (isShown() && diggingRoutine) return;  // shown already: one rhythm only
    if (auto* go = gameObject()) go->setActive(true);
    // The first showing plays the full entry sequence; later ones keep the miners already in the
    // room and only bring in the next waiting one.
    if (onInitMine)
        exchangeMiner();
    else
        startRoutine(initMine());
    startDiggingTime();
}

// Stops the routines but not the subscriptions, so income continues and hires are still handled
// while the room is hidden.
void MineManager::unload() {
    if (auto* go = gameObject()) go->setActive(false);
    stopRoutines();
}

void MineManager::stopRoutines() {
    stopAllRoutines();
    // load takes a set diggingRoutine to mean the rhythm is running, so the handles must be
    // emptied along with the routines.
    diggingRoutine.reset();
    exchangeRoutine.reset();
}

void MineManager::startDiggingTime() { diggingRoutine = startRoutine(diggingTime()); }

// The same amount goes to the player and to goldAdded: with a workforce of 40, 100 gold becomes
// 140 and goldAdded grows by 40. The callback runs last so that listeners read the new balance.
void MineManager::updateMine() {
    const auto& player = PlayerDataSet::player;
    if (!player) return;
    const BigDouble w = CommandCenterDataSet::getWorkforce();
    player->set_gold(player->gold() + w);
    goldAdded += w;
    Updater::runCallback(Updater::CallbackKey::resource_change_gold);
}

platform::Routine MineManager::initMine() {
    // Set before the first wait, so a miner hired while the others are still entering is handled
    // by hireMiner and not dropped.
    onInitMine = true;
    waitMinerQueue.clear();
    for (const auto& m : CommandCenterDataSet::getMineWorkerList(true))
        if (m->level() >= 1) waitMinerQueue.push_back(m);
    // Frees the places left occupied by an earlier run, for example before a rebirth.
    for (auto& place : mineDiggingPlaceArr) place.finishDigging();
    const int n = std::min<int>(static_cast<int>(waitMinerQueue.size()), MAX_MINER_COUNT);
    for (int i = 0; i < n; ++i) {
        exchangeMiner();
        co_await platform::waitSeconds(0.2);
    }
    startRoutine(initDigging());
}

platform::Routine MineManager::initDigging() {
    co_await platform::waitSeconds(1.5);
    // Counted after the wait, so miners who entered meanwhile are included and the number never
    // exceeds those free to dig.
    const int k = std::min(platform::Random::range(4, 6), static_cast<int>(nonDiggingMinerQueue.size()));
    for (int i = 0; i < k; ++i)
        if (!digging()) break;
}

// One beat of the digging rhythm: it sends one miner after 5 seconds, tops up a quiet mine, then
// starts the next beat as a new routine. With 2 digging after the first attempt, the loop tries up
// to three more, half a second apart.
platform::Routine MineManager::diggingTime() {
    co_await platform::waitSeconds(5);
    digging();
    if (diggingCount() <= 3) {
        for (int i = diggingCount(); i < 5; ++i) {
            co_await platform::waitSeconds(0.5);
            if (!digging()) break;
        }
    }
    startDiggingTime();
}

platform::Routine MineManager::nextExchange() {
    co_await platform::waitSeconds(EXCHANGE_TIME);
    exchangeMiner();
}

// Sends the longest queued free miner to a random free place. It returns false when all places are
// taken or nobody is free, which the callers use to stop trying.
bool MineManager::digging() {
    if (diggingCount() >= static_cast<int>(mineDiggingPlaceArr.size())) return false;
    if (nonDiggingMinerQueue.empty()) return false;
    auto w = nonDiggingMinerQueue.front();
    nonDiggingMinerQueue.pop_front();
    diggingMinerLink.push_back(w);
    MineDiggingPlace* chosen = nullptr;
    double best = 2;
    for (auto& place : mineDiggingPlaceArr) {
        if (place.isDigging) continue;
        // Each free place draws a random key and the smallest wins, which picks evenly without
        // first collecting the free places: keys 0.7, 0.2 and 0.5 choose the second.
        const double key = platform::Random::value();
        if (!chosen || key < best) {
            chosen = &place;
            best = key;
        }
    }
    if (!chosen) return false;  // the counts say a place is free
    chosen->digging(w);
    const auto it = minerObjDic.find(w->worker_type);
    const int count = platform::Random::range(20, 36);
    if (it != minerObjDic.end() && it->second) {
        it->second->setDiggingInfo(*chosen, count);
    } else {
        Log::w(kMineManagerTag, "a digging miner without a figure", w->worker_type);
    }
    return true;
}

// Moves the miner to the back of the free queue, so the others get their turn before it digs
// again. One no longer listed as digging, as after a rebirth cleared the list, is ignored.
void MineManager::finishDigging(MinerObject& finishMiner) {
    const auto& m = finishMiner.miner;
    auto it = std::find(diggingMinerLink.begin(), diggingMinerLink.end(), m);
    if (it == diggingMinerLink.end()) return;
    diggingMinerLink.erase(it);
    nonDiggingMinerQueue.push_back(m);
}

// With nobody waiting, no new timer is started and the rotation rests until the next hire or load.
void MineManager::exchangeMiner() {
    if (waitMinerQueue.empty()) return;
    auto in = waitMinerQueue.front();
    waitMinerQueue.pop_front();
    exchangeMiner(in);
}

void MineManager::exchangeMiner(const std::shared_ptr<MineWorker>& inMiner) {
    if (!inMiner) return;
    // Replacing the pending timer keeps a single exchange scheduled, even when initMine brings
    // miners in 0.2 s apart.
    if (exchangeRoutine) exchangeRoutine->stop();
    exchangeRoutine = startRoutine(nextExchange());
    nonDiggingMinerQueue.push_back(inMiner);
    addMinerDic(inMiner);
    if (auto it = minerObjDic.find(inMiner->worker_type); it != minerObjDic.end() && it->second) it->second->enter();
    // The one leaving is taken from the free queue, so a digging miner is never pulled off its
    // place. The queue cannot be empty here, because the newcomer was just added to it.
    if (workingMinerCount() > MAX_MINER_COUNT) {
        auto o = nonDiggingMinerQueue.front();
        nonDiggingMinerQueue.pop_front();
        waitMinerQueue.push_back(o);
        removeMinerDic(o);
    }
}

void MineManager::addMinerDic(const std::shared_ptr<MineWorker>& mineWorker) {
    if (!minerPool) return;
    MinerObject* obj = minerPool->GetObj();
    if (!obj) return;
    obj->setInfo(*this, mineWorker);
    minerObjDic[mineWorker->worker_type] = obj;
}

// Only drops the entry and starts the exit; the figure is not handed back to the pool here.
void MineManager::removeMinerDic(const std::shared_ptr<MineWorker>& mineWorker) {
    auto it = minerObjDic.find(mineWorker->worker_type);
    if (it == minerObjDic.end()) return;
    MinerObject* obj = it->second;
    minerObjDic.erase(it);
    if (obj) obj->changeState(MinerObject::MINER_STATE::EXIT);
}

void MineManager::hireMiner(const ObjectArray* param) {
    if (!param || param->empty()) return;
    // The pointer form of any_cast gives null for a parameter of another type instead of throwing.
    const auto* m = std::any_cast<std::shared_ptr<MineWorker>>(&param->front());
    if (!m || !*m) return;
    // Before the entry sequence has run, it brings the miner in itself.
    if (!onInitMine) return;
    // A miner already in the room or on its way out is not brought in twice.
    if (minerObjDic.contains((*m)->worker_type)) return;
    // A hired miner may already be waiting; leaving it in the queue would bring it in a second
    // time later.
    auto waiting = std::find(waitMinerQueue.begin(), waitMinerQueue.end(), *m);
    if (waiting != waitMinerQueue.end()) waitMinerQueue.erase(waiting);
    exchangeMiner(*m);
}

void MineManager::returnMinerObj(MinerObject* minerObj) {
    if (minerPool && minerObj) minerPool->ReturnObj(minerObj);
}

void MineManager::rebirth() {
    init();
    onInitMine = false;
    // Iterates over a copy, so a state change that altered minerObjDic could not disturb the loop.
    // Each figure is set to INIT before it returns to the pool.
    auto figures = minerObjDic;
    for (auto& [type, obj] : figures) {
        if (!obj) continue;
        obj->changeState(MinerObject::MINER_STATE::INIT);
        returnMinerObj(obj);
    }
    minerObjDic.clear();
    waitMinerQueue.clear();
    diggingMinerLink.clear();
    nonDiggingMinerQueue.clear();
    stopRoutines();
    // A hidden mine stays stopped; with onInitMine now false, its next load plays the entry
    // sequence from the start.
    if (isShown()) {
        startRoutine(initMine());
        startDiggingTime();
    }
}

}  // namespace game
