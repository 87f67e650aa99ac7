// The guardian-type lists a content keeps for its party and stand-by columns.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/Json.h"

namespace game {

class Guardian;

// Adds the type at the end unless the list holds it.
inline void appendTypeOnce(std::vector<std::string>& list, const std::string& type) {
    if (std::find(list.begin(), list.end(), type) == list.end()) list.push_back(type);
}

// Removes every entry of the type.
inline void eraseType(std::vector<std::string>& list, const std::string& type) { std::erase(list, type); }

// A deploy reply's guardian array: each record replaces the held one; with party 1 or 2, its type then
// goes to the end of the party column when isMember says so (out of stand-by), else to stand-by. An
// unreadable record is logged under tag and skipped.
void applyDeployedGuardians(const platform::json::Value& array, const char* tag, int party,
                            const std::function<bool(const Guardian&, int party)>& isMember,
                            std::vector<std::string>& partyList, std::vector<std::string>& standbyList);

}  // namespace game
