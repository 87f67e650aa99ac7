// The columns that the tower-like floor tables share: a comma list of integers (entry limits, missions),
// written as text or, for a single one, as a number, and the entry-limit codes it holds.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/util/ZUtil.h"
#include "platform/Json.h"

namespace game::floor_columns {

// One part of a comma list, trimmed of spaces, with its integer when it is a whole one.
struct CommaPart {
    std::string text;
    std::optional<int> value;
};

// The parts of text between its commas: "" is one empty part, "1," the parts "1" and "".
std::vector<CommaPart> splitInts(const std::string& text);
// The list's text: a string as it stands, an integer written out; none for anything else.
std::optional<std::string> listText(const platform::json::Value& value, const char* key);
// The entry-limit code n, none outside the codes.
std::optional<ZUtil::EntryLimitType> entryLimitOf(int n);

}  // namespace game::floor_columns
