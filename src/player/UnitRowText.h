// The values a unit row (guardian or monster) derives from its text fields, read one way for both.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct UnitRowText {
    // The splash range: the second comma-separated part of is_splash_attack read as a float; 0 without one.
    static float splashRange(std::string_view is_splash_attack);
    // The projectile ids of shot_obj, a comma list, in order; none for "0" or an empty text. A part that is
    // not a whole number is logged with the row's owner and type and skipped.
    static std::vector<int32_t> shotList(std::string_view shot_obj, std::string_view owner,
                                         const std::string& guardian_type);
    // The entry at idx, clamped to the list; 0 for an empty list.
    static int shotAt(const std::vector<int32_t>& shot_list, int idx);
};

}  // namespace game
