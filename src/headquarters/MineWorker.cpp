// The player's miners: device-held level.
#include "headquarters/MineWorker.h"

#include <algorithm>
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

std::optional<std::string> levelKey(const std::string& worker_type) {
    const auto& player = PlayerDataSet::player;
    if (!player) return std::nullopt;
    return player->recordKey(worker_type, "_mlevel");
}

// The progress snapshot reads a queued miner through ZUtil.
const bool kSnapshotMiner = ZUtil::snapshotMiner.provide([](const MineWorker& miner) {
    return ZUtil::SnapshotLevel{miner.level(), 0, miner.storeWrites()};
});

}  // namespace

MineWorker::MineWorker() {
    static const bool kInit = Bean::initBean<MineWorker>({{"index", &MineWorker::index},
                                                          {"worker_type", &MineWorker::worker_type},
                                                          {"transcendence", &MineWorker::transcendence},
                                                          {"transcendence_2", &MineWorker::transcendence_2}});
    (void)kInit;
}

void MineWorker::setdata(const Json& json) {
    Bean::setdata(json);
    const auto player = PlayerDataSet::player;
    const Json* levelValue = platform::json::find(json, "level");
    if (!player || !levelValue) return;
    const int server = platform::json::toInt(*levelValue, "level");
    const bool first = !player->mineWorkerSfgProcessed(worker_type);
    if (!first || player->takesServerLevels()) {
        if (const auto key = levelKey(worker_type)) {
            DataManager::SetInt(*key, server);
            ++store_writes_;
        }
    } else if (server != level()) {
        if (auto self = weak_from_this().lock()) {
            ZUtil::level_up_miner_dict.put(worker_type, std::move(self));
        } else {
            Log::e("MineWorker", "record not shared, not queued for the snapshot", worker_type);
        }
    }
    if (first) player->setMineWorkerSfgProcessed(worker_type);
}

int MineWorker::level() const {
    const bool coin = worker_type == "Coin";
    const int default_value = coin ? 1 : 0;
    const auto key = levelKey(worker_type);
    if (!key) return default_value;
    const int stored = DataManager::GetInt(*key, default_value);
    return coin ? std::max(stored, 1) : stored;
}

void MineWorker::set_level(int value) {
    const auto key = levelKey(worker_type);
    if (!key) {
        Log::e("MineWorker", "no signed-in player, level not stored", worker_type, value);
        return;
    }
    DataManager::SetInt(*key, value);
    ++store_writes_;
    if (auto self = weak_from_this().lock()) {
        ZUtil::level_up_miner_dict.put(worker_type, std::move(self));
    } else {
        Log::e("MineWorker", "record not shared, not queued for the snapshot", worker_type);
    }
    PlayerDataSet::player->set_sfg_update_at(TimeControl::getServerConvertedTime2());
}

std::shared_ptr<MineModel> MineWorker::model() const {
    if (!model_) model_ = CommandCenterDataSet::getMineModel(worker_type);
    return model_;
}

void SDManager::buildMinerSd(platform::SkeletonAnimation* minerSd, const MineWorker& miner) {
    buildMinerTypeSd(minerSd, miner.worker_type);
}

}  // namespace game
