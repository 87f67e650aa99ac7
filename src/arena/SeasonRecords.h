// What the arena's and the tower's records read alike: a season's state, a record or reward of a reply,
// table rows kept once by id, and the two party columns split from the owned guardians.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/foundation/BeanObject.h"
#include "core/foundation/Log.h"
#include "platform/Json.h"
#include "player/Reward.h"

namespace game {

class Guardian;

// A season's state as the server names it.
enum class SeasonState { not_started = 0, running = 1, waiting = 2, calculating = 3, done = 4, undone = 5 };

// "state" of a season object by name in any letter case; running when absent or unknown.
SeasonState seasonStateOf(const platform::json::Value& season);

// The reward of an object; none for anything else.
std::optional<Reward> rewardOfObject(const platform::json::Value& v);

// The record of an object; none for anything else, and none (logged under tag) when it cannot be read.
template <class T>
std::shared_ptr<T> recordOfObject(const platform::json::Value& v, const char* tag, const char* what) {
    return beanOfObject<T>(v, tag, what);
}

// The rows with the first of each id, in their order; a repeated id is logged with what.
template <class Row>
std::vector<std::shared_ptr<const Row>> firstOfEachId(const std::vector<std::shared_ptr<Row>>& rows,
                                                      const char* tag, const char* what) {
    std::vector<std::shared_ptr<const Row>> kept;
    for (const auto& row : rows) {
        const bool repeated =
            std::any_of(kept.begin(), kept.end(), [&](const auto& r) { return r->id == row->id; });
        if (repeated)
            Log::w(tag, what, row->id);
        else
            kept.push_back(row);
    }
    return kept;
}

// A deploy reply's guardian array: each record replaces the held one (none without an object), then its
// type moves to the end of the party column when isMember says so, else to stand-by; a type stands once.
// Without isMember only the records are replaced.
void moveDeployedGuardians(const platform::json::Value& guardians, const char* tag,
                           const std::function<bool(const Guardian&)>& isMember,
                           std::vector<std::string>& party, std::vector<std::string>& standby);

}  // namespace game
