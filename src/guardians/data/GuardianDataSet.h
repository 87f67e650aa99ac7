// The player's guardians and the guardian definitions, held for the run.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianModel.h"
#include "platform/Json.h"

namespace game {

class GuardianDataSet {
public:
    static constexpr int MAX_RANK = 7;

    static inline std::map<std::string, std::shared_ptr<const GuardianModel>> guardian_model_dict;  // by type
    static inline std::map<std::string, std::shared_ptr<Guardian>> guardian_dict;  // the player's, by type
    // Guardian type to guardian id; names and passive texts are keyed by the id.
    static inline std::map<std::string, int> guardianIdDict;

    // The definition of a type; none when the table has no row for it. Two names for one look-up.
    static std::shared_ptr<const GuardianModel> getModel(const std::string& guardian_type);
    static std::shared_ptr<const GuardianModel> getGuardianModel(const std::string& guardian_type) {
        return getModel(guardian_type);
    }
    // The held record of that type; none when there is none.
    static std::shared_ptr<Guardian> getGuardian(const std::string& type);

    // Loader of the table set "guardian": replaces guardian_model_dict from "guardian_model_list" of
    // its "guardian_model_set" and derives each row's values. A row that cannot be read leaves the
    // dictionary as it was (platform::JsonError); a set without that object or list is refused
    // (false) and leaves it as it was too.
    static bool initModel(const platform::Json& json);

    static void reset();
};

}  // namespace game
