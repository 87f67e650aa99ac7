// Field table of the assembly exclusion record.
#include "guardians/souldust/RecruitExcludeGuardian.h"

namespace game {

RecruitExcludeGuardian::RecruitExcludeGuardian() {
    static const bool kInit =
        Bean::initBean<RecruitExcludeGuardian>({{"guardian_type", &RecruitExcludeGuardian::guardian_type},
                                                {"assemble_unlock_at", &RecruitExcludeGuardian::assemble_unlock_at}});
    (void)kInit;
}

}  // namespace game
