// Splash range and projectile list of a unit row's texts.
#include "player/UnitRowText.h"

#include <algorithm>
#include <charconv>

#include "core/foundation/Log.h"

namespace game {

// Cuts numbers out of comma-separated row text as views and parses them with std::from_chars,
// which accepts no leading space. splashRange tolerates text after its number, so "1,2.5x" gives
// 2.5, while shotList demands that the whole part is a number: "3, 4" keeps 3 and logs the second
// part. shotAt picks from such a list.
float UnitRowText::splashRange(std::string_view is_splash_attack) {
    const size_t comma = is_splash_attack.find(',');
    if (comma == std::string_view::npos) return 0;
    std::string_view part = is_splash_attack.substr(comma + 1);
    part = part.substr(0, part.find(','));
    float v = 0;
    const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
    return ec == std::errc() ? v : 0;
}

std::vector<int32_t> UnitRowText::shotList(std::string_view shot_obj, std::string_view owner,
                                           const std::string& guardian_type) {
    std::vector<int32_t> list;
    if (shot_obj == "0" || shot_obj.empty()) return list;
    list.reserve(static_cast<size_t>(std::count(shot_obj.begin(), shot_obj.end(), ',')) + 1);
    std::string_view rest = shot_obj;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        int32_t id = 0;
        const auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), id);
        // The pointer test is needed because from_chars stops at the first foreign character
        // without an error: "12a" would pass as 12.
        if (ec == std::errc() && ptr == part.data() + part.size())
            list.push_back(id);
        else
            Log::e(owner, "projectile id is not a number", guardian_type, shot_obj);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return list;
}

int UnitRowText::shotAt(const std::vector<int32_t>& shot_list, int idx) {
    if (shot_list.empty()) return 0;
    // The empty test must come first, or last would be -1.
    const int last = static_cast<int>(shot_list.size()) - 1;
    return shot_list[static_cast<size_t>(std::clamp(idx, 0, last))];
}

}  // namespace game
