// The game's logger: four levels, a threshold from the build configuration, parts joined by tabs.
#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace game {

// A log part's text; an absent part is "NULL".
using LogPart = std::optional<std::string>;

template <class T>
concept HasToString = requires(const T& v) {
    { v.ToString() } -> std::convertible_to<std::string>;
};

// Text of a double as the platform writes it: shortest form that reads back the same.
std::string doubleText(double v);
// The same for a float, at float precision (0.1f is "0.1").
std::string floatText(float v);

template <class T>
LogPart toLogPart(const T& v) {
    using U = std::decay_t<T>;
    if constexpr (std::is_same_v<U, std::nullptr_t>) {
        return std::nullopt;
    } else if constexpr (std::is_same_v<U, LogPart>) {
        return v;
    } else if constexpr (std::is_same_v<U, bool>) {
        return std::string(v ? "True" : "False");
    } else if constexpr (std::is_array_v<T> &&
                         std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>) {
        std::string_view text(v, std::extent_v<T>);
        return std::string(text.substr(0, text.find('\0')));
    } else if constexpr (std::is_same_v<U, const char*> || std::is_same_v<U, char*>) {
        if (v == nullptr) return std::nullopt;
        return std::string(v);
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(v));
    } else if constexpr (std::is_same_v<U, char>) {
        return std::string(1, v);
    } else if constexpr (std::is_integral_v<U>) {
        return std::to_string(v);
    } else if constexpr (std::is_enum_v<U>) {
        return std::to_string(static_cast<long long>(v));
    } else if constexpr (std::is_same_v<U, float>) {
        return floatText(v);
    } else if constexpr (std::is_floating_point_v<U>) {
        return doubleText(static_cast<double>(v));
    } else if constexpr (HasToString<U>) {
        return std::string(v.ToString());
    } else if constexpr (requires { v.has_value(); *v; }) {
        if (!v.has_value()) return std::nullopt;
        return toLogPart(*v);
    } else if constexpr (requires { v.get(); v == nullptr; }) {
        if (v == nullptr) return std::nullopt;
        return toLogPart(*v);
    } else {
        static_assert(sizeof(T) == 0, "no log text for this type");
    }
}

class Log {
public:
    enum class Level { TRACE = 1, INFO = 2, WARN = 3, ERROR = 4 };

    template <class... T>
    static void d(const T&... parts) {
        if (enabled(Level::TRACE)) log({toLogPart(parts)...}, std::nullopt);
    }
    template <class... T>
    static void i(const T&... parts) {
        if (enabled(Level::INFO)) log({toLogPart(parts)...}, std::nullopt);
    }
    template <class... T>
    static void w(const T&... parts) {
        if (enabled(Level::WARN)) log({toLogPart(parts)...}, std::string("yellow"));
    }
    template <class... T>
    static void e(const T&... parts) {
        if (enabled(Level::ERROR)) log({toLogPart(parts)...}, std::string("red"), Level::ERROR);
    }

    // Builds the line and writes it to the platform log: an ERROR line as an error (which starts the
    // error-time save), every other level as an ordinary message. The written copy escapes the control
    // characters of each part, tabs within a part too, and keeps the tabs between parts.
    static void log(const std::vector<LogPart>& parts, const std::optional<std::string>& color,
                    Level level = Level::INFO);
    // The parts joined by tabs; separators, when given, receives the offsets of those tabs.
    static std::string buildLine(const std::vector<LogPart>& parts, const std::optional<std::string>& color,
                                 std::vector<size_t>* separators = nullptr);

    // True when the threshold (Setting::logLevel) lets a line of this level through.
    static bool enabled(Level level);
};

}  // namespace game
