// The locale's keys of dmon option and mission records.
#include "dmons/DmonOptionModels.h"
#include "shell/locale/Locale.h"

namespace game {

using std::to_string;

// Builds the locale keys for dmon option and mission texts, from a prefix and the record's number
// or from a fixed key per mission type; option_id 12 gives PROMOTION_DESCRIPTION_12.
std::string Locale::getDmonBasicOptionKey(const DmonBasicOptionModel& dbom) {
    return "PROMOTION_DESCRIPTION_" + to_string(dbom.option_id);
}

std::string Locale::getDmonSpecialOptionKey(const DmonSpecialOptionModel& dsom) {
    return "DMON_INDIVI_DESCRIPTOIN_" + to_string(dsom.id);
}

// The key numbers don't follow the order of the cases. A type without a case gives an empty key.
std::string Locale::getDmonMissionKey(DmonMissionType missionType) {
    using M = DmonMissionType;
    switch (missionType) {
        case M::Time:
            return "DMON_MISSION_DESCRIPTION_3";
        case M::GuardiansClear:
            return "DMON_MISSION_DESCRIPTION_5";
        case M::NoDeath:
            return "DMON_MISSION_DESCRIPTION_4";
        case M::IncludingGuardians:
            return "DMON_MISSION_DESCRIPTION_1";
        default:
            return "";
    }
}

}  // namespace game
