// The shared columns of the floor tables.
#include "dungeons/FloorColumns.h"

#include <algorithm>
#include <charconv>

namespace game {

// Reads the list columns of floor tables in steps: listText turns a JSON value into text,
// splitInts cuts it at the commas, and entryLimitOf checks a number against the entry-limit codes.
// A part that is no integer keeps its text without a value, so the caller decides what to do with
// it.
std::vector<floor_columns::CommaPart> floor_columns::splitInts(const std::string& text) {
    std::vector<CommaPart> out;
    size_t start = 0;
    while (true) {
        const size_t comma = std::min(text.find(',', start), text.size());
        CommaPart part{text.substr(start, comma - start), std::nullopt};
        part.text.erase(0, part.text.find_first_not_of(' '));
        // For an all-blank part npos + 1 wraps to 0, so the erase stays in range.
        part.text.erase(part.text.find_last_not_of(' ') + 1);
        int n = 0;
        const char* first = part.text.data();
        const char* last = first + part.text.size();
        const auto [p, ec] = std::from_chars(first, last, n);
        // "12a" stops before last and an overflowing number sets ec; both leave value empty.
        if (!part.text.empty() && ec == std::errc() && p == last) part.value = n;
        out.push_back(std::move(part));
        if (comma >= text.size()) break;
        start = comma + 1;
    }
    return out;
}

std::optional<std::string> floor_columns::listText(const platform::json::Value& value, const char* key) {
    if (const auto s = value.string()) return std::string(*s);
    if (value.isInteger()) return value.toText(key).value_or("");
    return std::nullopt;
}

std::optional<ZUtil::EntryLimitType> floor_columns::entryLimitOf(int n) {
    if (n < 0 || n > static_cast<int>(ZUtil::EntryLimitType::range)) return std::nullopt;
    return static_cast<ZUtil::EntryLimitType>(n);
}

}  // namespace game
