// The player's record of one guardian type; its level and awaken level are held on the device.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/foundation/Bean.h"
#include "guardians/data/GuardianModel.h"

namespace game {

class Guardian : public Bean, public std::enable_shared_from_this<Guardian> {
public:
    Guardian();

    std::string guardian_type;  // the record's identity; equals GuardianModel::guardian_type
    int32_t rank = 0;           // promotion rank, 1 .. GuardianDataSet::MAX_RANK

    // Stored under the signed-in player's id, "_", guardian_type and "_glevel" (default 1) or
    // "_gawaken" (default 0). Writing queues the record for the next progress snapshot and stamps
    // the progress time; with no signed-in player a read gives the default and a write is skipped.
    // Records that take part in the snapshot are held by shared_ptr.
    int level() const;
    void set_level(int value);
    int awaken() const;
    void set_awaken(int value);

    // The static row of guardian_type, looked up on first use and kept once found; none without a row.
    std::shared_ptr<const GuardianModel> model() const;

private:
    std::optional<std::string> storeKey(const char* suffix) const;
    int read(const char* suffix, int default_value) const;
    void write(const char* suffix, int value);

    mutable std::shared_ptr<const GuardianModel> model_;
};

}  // namespace game
