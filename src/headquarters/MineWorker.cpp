// Mine records: the rows, the vault's derived counts and the miners' device-held level.
#include "headquarters/MineWorker.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/foundation/Log.h"
#include "core/time/TimeControl.h"
#include "core/util/ZUtil.h"
#include "headquarters/CommandCenterDataSet.h"
#include "player/PlayerDataSet.h"
#include "shell/assets/SDManager.h"
#include "shell/data/DataManager.h"

namespace game {
namespace {

constexpr const char* kMineWorkerTag = "MineWorker";

// Gives the store key that level, set_level and setdata share. It is empty with no signed-in
// player, and each caller must check for that before touching the store.
std::optional<std::string> levelKey(const std::string& worker_type) {
    const auto& player = PlayerDataSet::player;
    if (!player) return std::nullopt;
    return player->recordKey(worker_type, "_mlevel");
}

// The progress snapshot reads a queued miner through ZUtil.
const bool kSnapshotMiner = ZUtil::snapshotMiner.provide([](const MineWorker& miner) {
    // The write count travels with the level, so a count that has moved since the snapshot shows
    // the level was stored again in between.
    return ZUtil::SnapshotLevel{miner.level(), 0, miner.storeWrites()};
});

// A big-number member of a row; left as it is when absent.
void readBig(const platform::json::Value& json, const char* key, BigDouble& out) {
    const platform::json::Value v = json.find(key);
    if (!v.present()) return;
    try {
        out = BigDouble(v);
    } catch (const BigDoubleError& e) {
        // Rethrown as the JSON error with the member's key in front, so a caller of setdata
        // handles one error type and the log can name the bad member.
        throw platform::JsonError(std::string(key) + ": " + e.what());
    }
}

int clampToInt(int64_t v) {
    return static_cast<int>(std::clamp<int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The vault's box period in seconds; 0 when the constants give none.
int64_t harvestPeriod() {
    const auto& c = CommandCenterDataSet::mine_const_model;
    if (!c || c->harvest_time <= 0) return 0;
    // Minutes become seconds, widened to 64 bits before the multiplication so a large constant
    // cannot overflow. Callers test for 0 first, because the period is a divisor in boxesDue.
    return int64_t{c->harvest_time} * 60;
}

// Boxes come due since t (r <= 0).
int64_t boxesDue(int64_t r, int64_t p) { return 1 - r / p; }

// The record's "level"; none (logged) when it is no whole number. Only an unsigned number beyond the
// signed range fails to read: it counts as the largest.
std::optional<int64_t> serverLevelOf(const platform::json::Value& json, const std::string& type) {
    const platform::json::Value v = json.find("level");
    if (v.isInteger()) return platform::json::getLong(json, "level", INT64_MAX);
    Log::w(kMineWorkerTag, "level is no whole number, the device's level kept", type, platform::json::excerpt(v));
    return std::nullopt;
}

}  // namespace

MineConstModel::MineConstModel() {
    // The static local makes the field table register once, on the first construction; later
    // constructions skip it.
    static const bool kInit = Bean::initBean<MineConstModel>({{"harvest_time", &MineConstModel::harvest_time},
                                                              {"harvest_multiplier", &MineConstModel::harvest_multiplier},
                                                              {"max_harvest", &MineConstModel::max_harvest},
                                                              {"max_transcend_level", &MineConstModel::max_transcend_level}});
    (void)kInit;
}

MineModel::MineModel() {
    static const bool kInit = Bean::initBean<MineModel>({{"worker_type", &MineModel::worker_type, Bean::required},
                                                         {"transcend_honor_cost", &MineModel::transcend_honor_cost},
                                                         {"transcend_honor_cost_2", &MineModel::transcend_honor_cost_2}});
    (void)kInit;
}

void MineModel::setdata(const platform::json::Value& json) {
    // The plain fields go first. The big numbers are not in the registered table, so each is read
    // by hand below, and an absent one keeps the value it had.
    fillPlain(json);
    readBig(json, "init_hire_cost", init_hire_cost);
    readBig(json, "init_collect_amount", init_collect_amount);
    readBig(json, "transcend_gold_cost", transcend_gold_cost);
    readBig(json, "transcend_collect_amount", transcend_collect_amount);
    readBig(json, "transcend_gold_cost_2", transcend_gold_cost_2);
    readBig(json, "transcend_collect_amount_2", transcend_collect_amount_2);
}

PlayerMine::PlayerMine() {
    static const bool kInit = Bean::initBean<PlayerMine>({{"harvest_count", &PlayerMine::harvest_count},
                                                          {"harvest_update_at", &PlayerMine::harvest_update_at}});
    (void)kInit;
}

// Adds the boxes that came due since the stored update, without changing the record. With 2
// stored, room for 10, a period of 3600 and a remaining time of -7300, boxesDue gives 1 + 2 = 3,
// so the result is 5.
int PlayerMine::getHarvestCount() const {
    const int64_t s = harvest_count;
    const int64_t m = CommandCenterDataSet::getHarvestMaxCount();
    if (s >= m) return harvest_count;
    const int64_t p = harvestPeriod();
    if (p <= 0) return harvest_count;
    const int64_t r = TimeControl::getRemainTime(harvest_update_at);
    if (r > 0) return harvest_count;
    // Capped at the free room, so a long absence fills the vault but does not overfill it.
    return clampToInt(s + std::min(m - s, boxesDue(r, p)));
}

int64_t PlayerMine::getHarvestUpdateAt() const {
    const int64_t t = harvest_update_at;
    if (t <= 0) return 0;
    const int64_t p = harvestPeriod();
    if (p <= 0) return 0;
    const int64_t r = TimeControl::getRemainTime(t);
    if (r >= 1) return t;
    // The stored time is itself the first due box, hence at least 1 here. At -7300 seconds with a
    // period of 3600, k is 3 and the next box comes at t + 10800, 3500 seconds from now.
    const int64_t k = boxesDue(r, p);
    // The boxes already due fill the vault, so no further one is pending.
    if (k >= int64_t{CommandCenterDataSet::getHarvestMaxCount()} - harvest_count) return 0;
    return t + k * p;
}

int PlayerMine::getHarvestMaxLeftTick() const {
    const int64_t m = CommandCenterDataSet::getHarvestMaxCount();
    if (harvest_count >= m) return 0;
    const int64_t p = harvestPeriod();
    if (p <= 0) return 0;
    const int64_t c = getHarvestCount();
    const int64_t next = getHarvestUpdateAt();
    const int64_t r = TimeControl::getRemainTime(next);
    if (r < 1) return 0;
    // The wait for the next box plus a full period for each box after it. With 5 of 10 ready, 3500
    // seconds to the next and a period of 3600, that is 3500 + 4 * 3600 = 17900.
    return clampToInt(r + (m - c - 1) * p);
}

void PlayerMine::reset() {
    harvest_count = 0;
    const int64_t p = harvestPeriod();
    if (p <= 0) Log::w(kMineWorkerTag, "no harvest period: the vault's clock does not run");
    // Without a period the time is set to 0, which getHarvestUpdateAt reads as no box pending.
    harvest_update_at = p > 0 ? TimeControl::getServerConvertedTime2() + p : 0;
}

MineWorker::MineWorker() {
    static const bool kInit = Bean::initBean<MineWorker>({{"index", &MineWorker::index},
                                                          {"worker_type", &MineWorker::worker_type},
                                                          {"transcendence", &MineWorker::transcendence},
                                                          {"transcendence_2", &MineWorker::transcendence_2}});
    (void)kInit;
}

void MineWorker::setdata(const platform::json::Value& json) {
    fillPlain(json);
    // The fill may have changed worker_type, so the cached row is dropped and model looks it up
    // again.
    model_.reset();
    const auto player = PlayerDataSet::player;
    // Leaving here does not mark the type as processed, so a later record that does carry a level
    // can still be reconciled.
    if (!player || !json.find("level").present()) return;
    // Once reconciled in this run, the device's level stands.
    if (player->mineWorkerSfgProcessed(worker_type)) return;
    // The device stores levels from 1 to the cap only; 0 is the stored default (not hired).
    const std::optional<int64_t> server = serverLevelOf(json, worker_type);
    const bool storable = server && *server >= 1 && *server <= CommandCenterDataSet::MINER_MAX_LEVEL;
    if (server && !storable && *server != 0)
        Log::w(kMineWorkerTag, "level out of bounds, the device's level kept", worker_type, *server);
    if (storable && player->takesServerLevels()) {
        if (const auto key = levelKey(worker_type)) {
            // Written straight to the store instead of through set_level: a level taken from the
            // server needs neither queueing for the snapshot nor a new progress time.
            DataManager::SetInt(*key, static_cast<int>(*server));
            ++store_writes_;
        }
    } else if (!server || *server != level()) {
        // The device's level stands and differs from the server's, or the server's was unreadable,
        // so the miner is queued. The queue needs shared ownership; a record not held by a
        // shared_ptr yields nothing from lock and is only logged.
        if (auto self = weak_from_this().lock()) {
            ZUtil::level_up_miner_dict.put(worker_type, std::move(self));
        } else {
            Log::e(kMineWorkerTag, "record not shared, not queued for the snapshot", worker_type);
        }
    }
    // Set on both paths, so later records of this type in the run return early and cannot undo
    // level-ups made since.
    player->setMineWorkerSfgProcessed(worker_type);
}

int MineWorker::level() const {
    const bool coin = worker_type == "Coin";
    const int default_value = coin ? 1 : 0;
    const auto key = levelKey(worker_type);
    if (!key) return default_value;
    const int stored = DataManager::GetInt(*key, default_value);
    // The default covers only a missing entry; the maximum also lifts a stored 0 to 1 for this
    // type.
    return coin ? std::max(stored, 1) : stored;
}

void MineWorker::set_level(int value) {
    const auto key = levelKey(worker_type);
    if (!key) {
        Log::e(kMineWorkerTag, "no signed-in player, level not stored", worker_type, value);
        return;
    }
    // The store is written before queueing, so the level is kept even when the record cannot be
    // queued.
    DataManager::SetInt(*key, value);
    ++store_writes_;
    if (auto self = weak_from_this().lock()) {
        ZUtil::level_up_miner_dict.put(worker_type, std::move(self));
    } else {
        Log::e(kMineWorkerTag, "record not shared, not queued for the snapshot", worker_type);
    }
    // The player is not null here, because levelKey gives a key only when there is one.
    PlayerDataSet::player->set_sfg_update_at(TimeControl::getServerConvertedTime2());
}

std::shared_ptr<MineModel> MineWorker::model() const {
    // A failed lookup leaves the cache empty, so the next call tries again; callers must expect
    // null.
    if (!model_) model_ = CommandCenterDataSet::getMineModel(worker_type);
    return model_;
}

void SDManager::buildMinerSd(platform::SkeletonAnimation* minerSd, const MineWorker& miner) {
    // A type without a skeleton key leaves the given animation untouched.
    if (!CommandCenterDataSet::isSkeletonKey(miner.worker_type)) return;
    buildMinerTypeSd(minerSd, miner.worker_type);
}

}  // namespace game
