// The player's record of one guardian type; its level and awaken level are held on the device.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/Bean.h"
#include "core/foundation/BigDouble.h"
#include "guardians/data/GuardianModel.h"
#include "stats/Stat.h"

namespace game {

class Guardian : public Bean, public std::enable_shared_from_this<Guardian> {
public:
    Guardian();

    // Bound of the levels and awaken levels read from the server (levels from 1, awaken levels from 0):
    // the stat tables add small level offsets, which then stay inside int. Out of it the held value stays.
    static constexpr int MAX_LEVEL = 1'000'000'000;

    // The 35 registered fields, in the order of their keys.
    int32_t player_id = 0;
    std::string guardian_type;  // the record's identity; equals GuardianModel::guardian_type
    int32_t grade = 0;          // current star grade
    int32_t rank = 0;           // promotion rank, 1 .. GuardianDataSet::MAX_RANK
    int32_t reinforcement = 0;
    int32_t transcendence = 0;
    int32_t transforce = 0;
    int32_t soul_stone = 0;
    bool party_one = false;  // member of story deck 1, 2, 3
    bool party_two = false;
    bool party_three = false;
    bool war_party = false;    // guild war deck
    bool arena_party = false;  // arena deck
    bool dmon_dungeon_party = false;
    bool dmon_dungeon_party_2 = false;
    bool island_one = false;  // treasure island decks 1 and 2
    bool island_two = false;
    bool dungeon_one = false;
    bool dungeon_two = false;
    bool tower_one = false;
    bool tower_two = false;
    bool guildboss_party = false;
    bool guildboss_party_2 = false;
    bool is_has_ally = false;  // the player owns it
    int32_t invention1 = 0;    // invention ids in its two slots; 0 = empty
    int32_t invention2 = 0;
    bool invention_party1 = false;
    bool invention_party2 = false;
    bool limited_party1 = false;
    bool limited_party2 = false;
    bool limited_party3 = false;
    bool limited_party4 = false;
    bool limited_party5 = false;
    bool limited_party6 = false;
    int32_t clothes_id = 0;  // clothes worn: 0 none, 1000001 and 1000002 the awaken looks, else a clothes row

    bool is_new = false;              // just earned; cleared by the detail screens
    BigDouble level_plus_one_attack;  // left by the last stat table: the attack one level higher

    // Fills the registered fields, then reconciles the device-held level and awaken with the object's
    // integer "level" and "awaken": at the type's first read in the run the server's values are set
    // (queued, stamped) on another device or when the server's progress is at least as new as the
    // device's; otherwise the device keeps its own and, when they differ, queues the guardian for the
    // next snapshot. Later reads leave the stored values alone. A missing, non-integer or out-of-bounds
    // value keeps the stored one (logged). A record of another player (a "player_id" other than the signed-in
    // player's) holds its values in memory only. Needs a shared record to queue it. Throws
    // platform::JsonError on an unreadable registered field.
    void setGuardianData(const platform::json::Value& json);
    // The object's values read besides the registered fields: whether it holds a "player_id", and its
    // "level" and "awaken" as whole numbers (the largest int64_t for one past the signed range).
    struct ServerFields {
        struct Number {
            bool whole = false;
            int64_t value = 0;
        };
        bool playerId = false;
        Number level, awaken;
    };
    // setdata in two steps, for a list read in two passes: the fields and the values beside them
    // (throws as setGuardianData does), then the rest of setdata with the values found.
    ServerFields readFields(const platform::json::Value& json);
    void finishData(const ServerFields& fields);
    // While one is alive, the levels setdata takes from the server stamp the progress time at the first
    // write only, and its end stamps it once more with the clock of then: what a stamp at every write
    // would leave, with one reading of the clock for a whole list. Does not nest.
    class StampBatch {
    public:
        StampBatch();
        ~StampBatch();
        StampBatch(const StampBatch&) = delete;
        StampBatch& operator=(const StampBatch&) = delete;
    };
    // The reading of a view of another player's data: fields, with level and awaken in memory only.
    void setOtherPlayerData(const platform::json::Value& json);
    // Whether this record belongs to another player and holds its level and awaken in memory.
    bool isOtherPlayer() const { return other_player_; }
    // Whether the guardian is in story deck 1 to 3; false for any other deck.
    bool inParty(int deck) const;
    // limited_party1 .. limited_party6 for idx 1 to 6; false for any other idx.
    bool isLimitedDungeonParty(int idx) const;

    // Stored under the signed-in player's id, "_", guardian_type and "_glevel" (default 1) or
    // "_gawaken" (default 0). Writing queues the record for the next progress snapshot and stamps
    // the progress time; with no signed-in player a read gives the default and a write is skipped.
    // Records that take part in the snapshot are held by shared_ptr.
    int level() const;
    void set_level(int value);
    int awaken() const;
    void set_awaken(int value);
    // How many times this record has written its level or awaken to the store: equal counts of the
    // same record mean equal stored values.
    uint32_t storeWrites() const { return store_writes_; }

    // The projectile row of the guardian's shots: clothes 0, 1000001 and 1000002 pick entries 0, 1
    // and 2 of the row's list, other clothes the entry at the awaken value (clamped to the last); 0
    // for melee guardians and without a row.
    int getShotObjectId() const;

    // The static row of guardian_type, looked up on first use and kept once found; none without a row.
    std::shared_ptr<const GuardianModel> model() const;
    // Drops the kept row, so the next use looks it up again (after a table load).
    void resetModel() const { model_.reset(); }
    // The row's skill icon key; empty without a row.
    std::string active_key() const;
    // Grades above the row's base grade, at least 0 (0 without a row).
    int getAwakenValue() const;
    // The skeleton skin: "awaken_01" or "awaken_02" for awaken value 1 or 2 from rank 2 on, else "normal".
    std::string getSkinKey() const;
    // guardian_type in lower case.
    std::string getSdKey() const;
    // The display name of the row; empty without a row.
    std::string getName() const;
    int getAtkPoint() const { return 100; }

    // setGuardianData, then rebuilds the guardian's stat sources (not for another player's record).
    void setdata(const platform::json::Value& json) override;

    // Base stats at the stored level plus level_incre, with the stored awaken and own reinforcement.
    StatDict getStatData(int level_incre);
    // Base stats at level_fix with awaken (level_fix - 1) div 100 * 100 and reinforcement
    // reinforcement_fix, or the own one when it is negative.
    StatDict getStatData(int level_fix, int reinforcement_fix);
    // The stat table of zero-based level n; also sets level_plus_one_attack. Empty without a row.
    StatDict calcStatData(int target_level, int target_awaken, int target_reinforcement);

private:
    // Puts the store key of suffix into out; false with no signed-in player.
    bool storeKey(const char* suffix, std::string& out) const;
    int read(const char* suffix, int default_value) const;
    void write(const char* suffix, int value);
    // The server's level and awaken into the store, each one given: both written and stamped at one
    // moment, and the record queued once. Needs a signed-in player.
    void writeLevels(std::optional<int> level, std::optional<int> awaken);
    void enqueue();
    void readHeld(const ServerFields& fields);
    // The reconciliation of setGuardianData, after its fields are read.
    void reconcileLevels(const ServerFields& fields);

    bool other_player_ = false;
    uint32_t store_writes_ = 0;
    int held_level_ = 1;   // another player's values
    int held_awaken_ = 0;
    mutable std::shared_ptr<const GuardianModel> model_;
};

}  // namespace game
