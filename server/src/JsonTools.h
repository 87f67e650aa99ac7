// Small readers and writers of the JSON the per-run actions keep: data files, big numbers, table rows.
#pragma once

#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "GameServer.h"
#include "SharedJson.h"

namespace server {

// A big number as the client sends it (a number, or significand and exponent); 0 for anything else.
inline double big(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    if (!v.is_object()) return 0;
    return v.value("significand", 0.0) * std::pow(10.0, v.value("exponent", 0.0));
}

// A big number as the client reads it; 0 for anything not above 0.
inline nlohmann::json wire(double v) {
    if (v <= 0) return {{"significand", 0}, {"exponent", 0}};
    const double e = std::floor(std::log10(v));
    return {{"significand", v / std::pow(10.0, e)}, {"exponent", e}};
}

// The first row of a table list whose fields match all the given values.
inline const nlohmann::json* row(const nlohmann::json& tables, const char* list,
                                 std::initializer_list<std::pair<const char*, nlohmann::json>> keys) {
    const auto it = tables.find(list);
    if (it == tables.end() || !it->is_array()) return nullptr;
    for (const auto& r : *it) {
        bool match = true;
        for (const auto& [k, v] : keys) match = match && r.contains(k) && r[k] == v;
        if (match) return &r;
    }
    return nullptr;
}

}  // namespace server
