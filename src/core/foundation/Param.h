// Request parameters: flat arrays of alternating names and values, each held as the text it is sent as.
#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/foundation/Log.h"

namespace game {

// One name or value of a parameter array. Integers are written in decimal, booleans as "True" or
// "False", values with ToString() by that text; an absent value makes its pair be dropped.
class Param {
public:
    Param() = default;
    Param(std::nullopt_t) {}
    Param(std::nullptr_t) {}
    Param(const char* s) {
        if (s) text_ = s;
    }
    Param(std::string s) : text_(std::move(s)) {}
    Param(std::string_view s) : text_(std::string(s)) {}
    Param(const std::optional<std::string>& s) : text_(s) {}
    Param(bool b) : text_(b ? "True" : "False") {}
    template <class T>
        requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) || HasToString<T>
    Param(const T& v) : text_(toLogPart(v)) {}

    bool present() const { return text_.has_value(); }
    const std::optional<std::string>& text() const { return text_; }
    std::string str() const { return text_.value_or(std::string()); }
    bool operator==(const Param&) const = default;

private:
    std::optional<std::string> text_;
};

using Params = std::vector<Param>;

}  // namespace game
