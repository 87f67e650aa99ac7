// Soul dust: the table row of one guardian grade and the player's dust record.
#pragma once

#include <cstdint>

#include "core/foundation/Bean.h"

namespace game {

// The assembly terms of one guardian grade.
class SouldustModel : public Bean {
  public:
    SouldustModel();

    int32_t grade = 0;
    int32_t assemble_limit = 0;    // assemblies per period
    int32_t assemble_cost = 0;     // dust of this grade per assembly
    int32_t assemble_produce = 0;  // soul stones one assembly makes
};

// The player's dust of grades 4 and 5 and the assemblies made in the current period.
class PlayerSouldust : public Bean {
  public:
    PlayerSouldust();

    int32_t souldust_4 = 0;
    int32_t souldust_5 = 0;
    int32_t assembled_count_4 = 0;
    int32_t assembled_count_5 = 0;
    int64_t refresh_at = 0;  // server seconds at which the period ends

    // The assemblies of grade 4 or 5 in the period; a count read as 0 once less than a second is
    // left until refresh_at; 0 for any other grade.
    int getRefreshCount(int grade) const;
};

}  // namespace game
