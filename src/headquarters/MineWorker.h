// Mine records: the mine constants, the static row of a miner type, the vault and the player's miner of
// a type, whose level is held on the device.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"

namespace game {

// The mine's constants (one row).
struct MineConstModel : public Bean {
    MineConstModel();

    int32_t harvest_time = 0;        // minutes between two vault boxes
    int32_t harvest_multiplier = 0;  // one box, in five-second ticks of the workforce
    int32_t max_harvest = 0;         // vault capacity before stat bonuses
    int32_t max_transcend_level = 0;
};

class MineModel : public Bean {
public:
    MineModel();

    std::string worker_type;
    BigDouble init_hire_cost;              // gold per level before any transcendence
    BigDouble init_collect_amount;         // workforce per level before any transcendence
    BigDouble transcend_gold_cost;         // first transcendence price; gold per level after it
    int32_t transcend_honor_cost = 0;
    BigDouble transcend_collect_amount;    // after the first transcendence
    BigDouble transcend_gold_cost_2;       // second transcendence price; gold per level after it
    int32_t transcend_honor_cost_2 = 0;
    BigDouble transcend_collect_amount_2;  // after the second transcendence

    // The registered fields, then the big numbers. Throws platform::JsonError on an unreadable value.
    void setdata(const platform::json::Value& json) override;
};

// The vault: boxes stored as of the server's last update and when the next one comes.
struct PlayerMine : public Bean {
    PlayerMine();

    int32_t harvest_count = 0;
    int64_t harvest_update_at = 0;  // server unix seconds of the next box; 0 or less: none pending

    // Boxes ready now.
    int getHarvestCount() const;
    // Server unix seconds of the next box; 0 when none comes before the vault is full.
    int64_t getHarvestUpdateAt() const;
    // Seconds until the vault is full; 0 when full or no box is pending.
    int getHarvestMaxLeftTick() const;
    // Empties the vault; the next box is one period from the server's now.
    void reset();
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
    // 2 after the second transcendence, 1 after the first, else 0.
    int tier() const { return IsTranscendence2() ? 2 : IsTranscendence() ? 1 : 0; }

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
    // the miner for the next snapshot. A server level of 0 (not hired) is never stored and one outside
    // 1 to MINER_MAX_LEVEL, or no whole number, is logged: the device keeps its own as above. A later
    // record of the type in the run leaves the level alone. Throws platform::JsonError on an
    // unreadable registered field.
    void setdata(const platform::json::Value& json) override;

    // The row of worker_type, looked up on first use and kept once found; none when there is no row.
    std::shared_ptr<MineModel> model() const;

private:
    uint32_t store_writes_ = 0;
    mutable std::shared_ptr<MineModel> model_;
};

}  // namespace game
