// Field tables of the soul dust records and the period count.
#include "guardians/souldust/PlayerSouldust.h"

#include "core/time/TimeControl.h"

namespace game {

// Registers the fields of both records with Bean under their key names, and works out how many
// assemblies count against the current period. Each table is registered through a function-local
// static, so this happens at the first construction of the type and not again for later objects.
SouldustModel::SouldustModel() {
    static const bool kInit = Bean::initBean<SouldustModel>({{"grade", &SouldustModel::grade},
                                                             {"assemble_limit", &SouldustModel::assemble_limit},
                                                             {"assemble_cost", &SouldustModel::assemble_cost},
                                                             {"assemble_produce", &SouldustModel::assemble_produce}});
    (void)kInit;
}

PlayerSouldust::PlayerSouldust() {
    static const bool kInit =
        Bean::initBean<PlayerSouldust>({{"souldust_4", &PlayerSouldust::souldust_4},
                                        {"souldust_5", &PlayerSouldust::souldust_5},
                                        {"assembled_count_4", &PlayerSouldust::assembled_count_4},
                                        {"assembled_count_5", &PlayerSouldust::assembled_count_5},
                                        {"refresh_at", &PlayerSouldust::refresh_at}});
    (void)kInit;
}

int PlayerSouldust::getRefreshCount(int grade) const {
    int count = 0;
    if (grade == 5) count = assembled_count_5;
    else if (grade == 4) count = assembled_count_4;
    else return 0;
    // Nothing here resets the stored count when its period ends, so the end time decides. With
    // assembled_count_5 at 3, grade 5 gives 3 while time remains and 0 afterwards.
    if (count >= 1 && TimeControl::getRemainTime(refresh_at) < 1) return 0;
    return count;
}

}  // namespace game
