// The guardian-type lists a content keeps for its party and stand-by columns.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace game {

// Adds the type at the end unless the list holds it.
inline void appendTypeOnce(std::vector<std::string>& list, const std::string& type) {
    if (std::find(list.begin(), list.end(), type) == list.end()) list.push_back(type);
}

// Removes every entry of the type.
inline void eraseType(std::vector<std::string>& list, const std::string& type) { std::erase(list, type); }

}  // namespace game
