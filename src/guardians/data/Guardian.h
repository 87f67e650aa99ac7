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

    int32_t player_id = 0;
    std::string guardian_type;  // the record's identity; equals GuardianModel::guardian_type
    int32_t grade = 0;          // current star grade
    int32_t rank = 0;           // promotion rank, 1 .. GuardianDataSet::MAX_RANK
    int32_t reinforcement = 0;
    int32_t transcendence = 0;
    int32_t transforce = 0;
    bool is_has_ally = false;  // the player owns it
    bool party_one = false;    // member of story deck 1, 2, 3
    bool party_two = false;
    bool party_three = false;
    bool war_party = false;    // guild war deck
    bool arena_party = false;  // arena deck
    bool island_one = false;   // treasure island decks 1 and 2
    bool island_two = false;
    int32_t invention1 = 0;  // invention ids in its two slots; 0 = empty
    int32_t invention2 = 0;
    int32_t clothes_id = 0;  // clothes worn: 0 none, 1000001 and 1000002 the awaken looks, else a clothes row
    bool is_new = false;  // granted since the player last looked
    BigDouble level_plus_one_attack;  // left by the last stat table: the attack one level higher

    // Fills the registered fields, then the device-held level and awaken from "level" and "awaken":
    // at the type's first read in the run the server's values are taken only on another device or
    // when the server's progress is at least as new as the device's; otherwise the device keeps its
    // own and, when they differ, queues the guardian for the next snapshot. Needs the current player
    // and a shared record. Throws platform::JsonError on an unreadable value.
    void setGuardianData(const Json& json);
    // Whether the guardian is in story deck 1 to 3; false for any other deck.
    bool inParty(int deck) const;

    // Stored under the signed-in player's id, "_", guardian_type and "_glevel" (default 1) or
    // "_gawaken" (default 0). Writing queues the record for the next progress snapshot and stamps
    // the progress time; with no signed-in player a read gives the default and a write is skipped.
    // Records that take part in the snapshot are held by shared_ptr.
    int level() const;
    void set_level(int value);
    int awaken() const;
    void set_awaken(int value);

    // The projectile row of the guardian's shots: the first of its row's projectile list; 0 for melee
    // guardians and without a row.
    int getShotObjectId() const;

    // The static row of guardian_type, looked up on first use and kept once found; none without a row.
    std::shared_ptr<const GuardianModel> model() const;
    // Grades above the row's base grade, at least 0 (0 without a row).
    int getAwakenValue() const;
    // The skeleton skin: "awaken_01" or "awaken_02" for awaken value 1 or 2 from rank 2 on, else "normal".
    std::string getSkinKey() const;

    // setGuardianData, then rebuilds the guardian's stat sources.
    void setdata(const Json& json) override;

    // Base stats at the stored level plus level_incre, with the stored awaken and own reinforcement.
    StatDict getStatData(int level_incre);
    // Base stats at level_fix with awaken (level_fix - 1) div 100 * 100 and reinforcement
    // reinforcement_fix, or the own one when it is negative.
    StatDict getStatData(int level_fix, int reinforcement_fix);
    // The stat table of zero-based level n; also sets level_plus_one_attack. Empty without a row.
    StatDict calcStatData(int target_level, int target_awaken, int target_reinforcement);

private:
    std::optional<std::string> storeKey(const char* suffix) const;
    int read(const char* suffix, int default_value) const;
    void write(const char* suffix, int value);
    void store(const char* suffix, int value);

    mutable std::shared_ptr<const GuardianModel> model_;
};

}  // namespace game
