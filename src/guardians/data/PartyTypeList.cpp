// A deploy reply applied to a content's two columns.
#include "guardians/data/PartyTypeList.h"

#include <memory>

#include "core/foundation/Log.h"
#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"

namespace game {

// Reads each element of a deploy reply into a new Guardian, stores it in GuardianDataSet, and then
// moves its type between the two column lists.
void applyDeployedGuardians(const platform::json::Value& array, const char* tag, int party,
                            const std::function<bool(const Guardian&, int party)>& isMember,
                            std::vector<std::string>& partyList, std::vector<std::string>& standbyList) {
    array.forEach([&](const platform::json::Value& element) {
        if (!element.isObject()) return;
        auto guardian = std::make_shared<Guardian>();
        try {
            guardian->setdata(element);
        } catch (const std::exception& e) {
            Log::e(tag, "deployed guardian not read, skipped", e.what());
            // Leaves only the lambda, so the elements after an unreadable one are still applied.
            return;
        }
        GuardianDataSet::setGuardian(guardian, false);
        // With any other party number the record is stored all the same, and both columns stay as
        // they are.
        if (party != 1 && party != 2) return;
        if (isMember(*guardian, party)) {
            partyList.push_back(guardian->guardian_type);
            eraseType(standbyList, guardian->guardian_type);
        } else {
            eraseType(partyList, guardian->guardian_type);
            standbyList.push_back(guardian->guardian_type);
        }
    });
}

}  // namespace game
