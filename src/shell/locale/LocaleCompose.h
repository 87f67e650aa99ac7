// Small pieces of the composed texts of the locale, shared by LocaleNames.cpp and the texts of the
// contents' records that the contents compose in their own folders.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "shell/locale/Locale.h"

namespace game::locale {

// Replaces every occurrence of from, left to right, without looking into what was put in.
inline void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    size_t pos = 0;
    while ((pos = s.find(from, pos)) != std::string::npos) {
        s.replace(pos, from.size(), to);
        pos += to.size();
    }
}

// text inside a rich-text colour tag, closed by Locale::COLOR_END.
inline std::string wrap(const std::string& tag, const std::string& text) {
    return tag + text + Locale::COLOR_END;
}

// The number a name has in a table of (name, number) rows; fallback when absent.
template <size_t N>
int numberOf(const std::pair<const char*, int> (&rows)[N], const std::string& name, int fallback) {
    for (auto& [n, v] : rows)
        if (name == n) return v;
    return fallback;
}

}  // namespace game::locale
