// Mine records: the static row of a miner type and the player's miner of that type, whose level is
// held on the device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"

namespace game {

class MineModel : public Bean {
public:
    std::string worker_type;
    BigDouble init_collect_amount;         // workforce per level before any transcendence
    BigDouble transcend_collect_amount;    // after the first transcendence
    BigDouble transcend_collect_amount_2;  // after the second transcendence
};

class MineWorker : public Bean, public std::enable_shared_from_this<MineWorker> {
public:
    MineWorker();

    int32_t index = 0;  // place in the mine, from 0
    std::string worker_type;
    int32_t transcendence = 0;
    int32_t transcendence_2 = 0;

    bool IsTranscendence() const { return transcendence > 0; }
    bool IsTranscendence2() const { return transcendence_2 >= 1 && transcendence > 0; }

    // Stored under the signed-in player's id, "_", worker_type and "_mlevel". The type "Coin" reads
    // with default 1 and at least 1, every other type with default 0 (0: not hired). Writing queues
    // the miner for the next progress snapshot and stamps the progress time; with no signed-in player
    // a read gives the default and a write is skipped. Miners that take part in the snapshot are held
    // by shared_ptr.
    int level() const;
    void set_level(int value);
    // How many times this record has written its level to the store: equal counts of the same record
    // mean equal stored levels.
    uint32_t storeWrites() const { return store_writes_; }

    // Fills the registered fields, then the device-held level from "level": at the type's first read
    // in the run the server's level is taken only on another device or when the server's progress is
    // at least as new as the device's; otherwise the device keeps its own and, when it differs, queues
    // the miner for the next snapshot. Throws platform::JsonError on an unreadable value.
    void setdata(const Json& json) override;

    // The row of worker_type, looked up on first use and kept once found; none when there is no row.
    std::shared_ptr<MineModel> model() const;

private:
    uint32_t store_writes_ = 0;
    mutable std::shared_ptr<MineModel> model_;
};

}  // namespace game
