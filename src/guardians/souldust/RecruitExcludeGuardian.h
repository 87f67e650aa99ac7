// A guardian excluded from soul-stone assembly until a server time, as the soul dust page lists it.
#pragma once

#include <cstdint>
#include <string>

#include "core/foundation/Bean.h"

namespace game {

class RecruitExcludeGuardian : public Bean {
  public:
    RecruitExcludeGuardian();

    std::string guardian_type;
    int64_t assemble_unlock_at = 0;  // server seconds
};

}  // namespace game
