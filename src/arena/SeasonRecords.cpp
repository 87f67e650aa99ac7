// The readings the arena and the tower share.
#include "arena/SeasonRecords.h"

#include <cctype>
#include <string_view>

#include "guardians/data/Guardian.h"
#include "guardians/data/GuardianDataSet.h"
#include "guardians/data/PartyTypeList.h"

namespace game {
namespace {

// The position of a name is its enum value: seasonStateOf casts the matching index to SeasonState,
// so "done" at index 4 becomes SeasonState::done. The order here must stay that of the enum.
constexpr const char* kSeasonStateNames[] = {"not_started", "running", "waiting",
                                             "calculating", "done",    "undone"};

bool seasonSameIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal reads as many characters of b
    // as a has. The casts are needed since std::tolower is undefined for a negative char.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

SeasonState seasonStateOf(const platform::json::Value& season) {
    SeasonState state = SeasonState::running;
    const auto name = season.find("state").string();
    if (!name) return state;
    for (size_t i = 0; i < std::size(kSeasonStateNames); ++i)
        if (seasonSameIgnoringCase(*name, kSeasonStateNames[i])) state = static_cast<SeasonState>(i);
    return state;
}

std::optional<Reward> rewardOfObject(const platform::json::Value& v) {
    if (!v.isObject()) return std::nullopt;
    return Reward::fromJson(v);
}

void moveDeployedGuardians(const platform::json::Value& guardians, const char* tag,
                           const std::function<bool(const Guardian&)>& isMember,
                           std::vector<std::string>& party, std::vector<std::string>& standby) {
    if (!guardians.isArray()) {
        Log::w(tag, "guardian_list is not an array");
        return;
    }
    guardians.forEach([&](const platform::json::Value& element) {
        if (!element.isObject()) return;
        // The record is stored before it is looked up again, so isMember judges the party flags
        // this element brought, not the older ones.
        GuardianDataSet::setGuardian(element, false);
        const auto name = platform::json::getText(element, "guardian_type");
        const auto g = name ? GuardianDataSet::getGuardian(*name) : nullptr;
        // An empty std::function tests false, and calling it would throw. The tower passes an
        // empty one when neither party 1 nor 2 is current, and then both columns keep their types.
        if (!g || !isMember) return;
        if (isMember(*g)) {
            appendTypeOnce(party, g->guardian_type);
            eraseType(standby, g->guardian_type);
        } else {
            eraseType(party, g->guardian_type);
            appendTypeOnce(standby, g->guardian_type);
        }
    });
}

}  // namespace game
