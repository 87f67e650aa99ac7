// Big-number value type of the economy and battles: a significand times a power of ten, both doubles.
#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform::json {
class Value;
}

namespace game {

struct CultureInfo;

// Thrown where a big-number failure reaches the caller; what() is the message:
// - text that cannot be read: "BigDouble String parsing failed : <reader message>  value : <text>";
// - an unsupported text format: "FORMAT_NOT_SUPPORTED";
// - comparison with a general object that holds something else: "OBJECT_NOT_BIGDOUBLE";
// - a wire object that is not an object or lacks "significand" or "exponent": the JSON reader's message.
class BigDoubleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class MidpointRounding { ToEven, AwayFromZero };

// Value = significand x 10^exponent; normal form 1 <= |significand| < 10 with a whole exponent. Arithmetic
// renormalises, never fails and never allocates; results below the zero threshold (|value| below
// Epsilon by CompareTo) become Zero. Comparison is tolerant: fields are compared rounded to 8 decimals.
class BigDouble {
public:
    double significand = 0.0;
    double exponent = 0.0;

    static const BigDouble Zero;
    static const BigDouble One;
    static const BigDouble MinusOne;
    static const BigDouble Epsilon;  // (+infinity, -324): the zero threshold
    static const BigDouble MAX_INT;
    static const BigDouble MIN_INT;
    static const BigDouble MAX_LONG;
    static const BigDouble MIN_LONG;
    static const BigDouble MAX_FLOAT;
    static const BigDouble MIN_FLOAT;
    static const BigDouble MAX_DOUBLE;
    static const BigDouble MIN_DOUBLE;
    static constexpr int ROUND_SIG_DIGITS = 8;
    static constexpr MidpointRounding ROUND_MODE = MidpointRounding::AwayFromZero;

    constexpr BigDouble() = default;
    // Any pair, renormalised, with the zero threshold.
    BigDouble(double significand, double exponent);
    // The double conversion (also from int, long and float, widened): no rounding, no zero threshold.
    BigDouble(double value);
    // The text form ("1.5E3", "1,5E3", "-2.5E-4", "7"): renormalised, significand rounded to 13 decimals,
    // with the zero threshold. Throws BigDoubleError when the text cannot be read.
    explicit BigDouble(std::string_view text);
    // The JSON wire object {"significand": s, "exponent": e}; an unnormalised pair is renormalised, with
    // the zero threshold. Throws BigDoubleError when the object or a key is missing or not a number.
    template <class J>
    requires std::same_as<J, nlohmann::json>
    explicit BigDouble(const J& json) : BigDouble(fromJson(json)) {}
    // The same from a view of a parsed text, with the same results and failures.
    explicit BigDouble(const platform::json::Value& json) : BigDouble(fromJson(json)) {}

    // Explicit construction from a float: the double conversion, significand rounded to 7 decimals
    // (half to even). The implicit conversion from float does not round.
    static BigDouble fromFloat(float value);
    // The text form without throwing: nothing when the text cannot be read.
    static std::optional<BigDouble> tryParse(std::string_view text);
    // The JSON wire object without throwing: nothing when it is not an object, lacks "significand" or
    // "exponent", or either is not a finite number.
    static std::optional<BigDouble> tryFromJson(const nlohmann::json& json);
    static std::optional<BigDouble> tryFromJson(const platform::json::Value& json);

    // Saturating conversions out; int and long truncate toward zero, not-a-number gives 0.
    explicit operator int() const;
    explicit operator std::int64_t() const;
    explicit operator float() const;
    explicit operator double() const;

    friend BigDouble operator+(const BigDouble& x, const BigDouble& y);
    friend BigDouble operator-(const BigDouble& x, const BigDouble& y);
    friend BigDouble operator*(const BigDouble& x, const BigDouble& y);
    // Division by zero gives zero.
    friend BigDouble operator/(const BigDouble& x, const BigDouble& y);
    BigDouble operator-() const { return raw(-significand, exponent); }
    BigDouble operator+() const { return *this; }
    BigDouble& operator+=(const BigDouble& y) { return *this = *this + y; }
    BigDouble& operator-=(const BigDouble& y) { return *this = *this - y; }
    BigDouble& operator*=(const BigDouble& y) { return *this = *this * y; }
    BigDouble& operator/=(const BigDouble& y) { return *this = *this / y; }

    static BigDouble Abs(const BigDouble& value) {
        return raw(value.significand < 0 ? -value.significand : value.significand, value.exponent);
    }
    // For a positive or zero value; a negative one gives the signed power for whole powers, else
    // not-a-number.
    static BigDouble Pow(const BigDouble& value, double power);
    static BigDouble Log10(const BigDouble& value);
    static BigDouble Log(const BigDouble& log_base, const BigDouble& value);

    // -1, 0 or 1, tolerant of noise below the 8th decimal of either field.
    int CompareTo(const BigDouble& other) const;
    // A general object: an empty one counts as smaller, one holding anything but a BigDouble throws
    // BigDoubleError("OBJECT_NOT_BIGDOUBLE").
    template <class A>
    requires std::same_as<A, std::any>
    int CompareTo(const A& obj) const {
        if (!obj.has_value()) return 1;
        if (const auto* other = std::any_cast<BigDouble>(&obj)) return CompareTo(*other);
        throwNotBigDouble();
    }
    bool Equals(const BigDouble& other) const { return CompareTo(other) == 0; }
    // False for an object that does not hold a BigDouble.
    template <class A>
    requires std::same_as<A, std::any>
    bool Equals(const A& obj) const {
        const auto* other = std::any_cast<BigDouble>(&obj);
        return other != nullptr && Equals(*other);
    }
    friend bool operator==(const BigDouble& x, const BigDouble& y) { return x.CompareTo(y) == 0; }
    friend bool operator!=(const BigDouble& x, const BigDouble& y) { return x.CompareTo(y) != 0; }
    friend bool operator<(const BigDouble& x, const BigDouble& y) { return x.CompareTo(y) < 0; }
    friend bool operator<=(const BigDouble& x, const BigDouble& y) { return x.CompareTo(y) <= 0; }
    friend bool operator>(const BigDouble& x, const BigDouble& y) { return x.CompareTo(y) > 0; }
    friend bool operator>=(const BigDouble& x, const BigDouble& y) { return x.CompareTo(y) >= 0; }

    // A tie returns val1.
    static BigDouble Max(const BigDouble& val1, const BigDouble& val2) {
        return val1.CompareTo(val2) == -1 ? val2 : val1;
    }
    // A tie returns val2.
    static BigDouble Min(const BigDouble& val1, const BigDouble& val2) {
        return val1.CompareTo(val2) == -1 ? val1 : val2;
    }
    // Raised to min, then capped at max (max wins when min > max).
    static BigDouble Clamp(const BigDouble& targetValue, const BigDouble& min, const BigDouble& max);
    static bool IsZero(const BigDouble& value) { return value.significand == 0.0; }
    static bool IsNaN(const BigDouble& value);
    static bool IsInfinity(const BigDouble& value);

    // Significand rounded to digits decimals (0 to 15, half away from zero), exponent kept, not renormalised.
    static BigDouble Round(const BigDouble& val, int digits);
    // Whole values (exponent above 8) are returned unchanged; noise below the 8th decimal is ignored.
    static BigDouble Ceiling(const BigDouble& val);
    static BigDouble Floor(const BigDouble& val);
    // Brings a value with a significand outside [1, 10) back into normal form.
    static BigDouble Rebalance(const BigDouble& val);
    // In place, for display: values below 1000 lose the decimals a whole number would not show.
    void gameRounding();

    // Six decimals ("1.500000E+003"), or "NaN", "Infinity", "-Infinity".
    std::string ToString() const;
    // format: a whole number n (0 to 99) for n significand decimals, "N0", or "F"/"f" with optional
    // decimals (0 to 99, default 2) of the value as a double. Throws BigDoubleError("FORMAT_NOT_SUPPORTED").
    std::string ToString(std::string_view format) const;
    std::string ToString(std::string_view format, const CultureInfo& provider) const;

private:
    struct Raw {};
    constexpr BigDouble(double s, double e, Raw) : significand(s), exponent(e) {}
    static constexpr BigDouble raw(double s, double e) { return BigDouble(s, e, Raw{}); }
    static BigDouble fromJson(const nlohmann::json& json);
    static BigDouble fromJson(const platform::json::Value& json);
    static BigDouble fromWire(double s, double e);
    [[noreturn]] static void throwNotBigDouble();
};

inline constexpr BigDouble BigDouble::Zero{0.0, 0.0, Raw{}};
inline constexpr BigDouble BigDouble::One{1.0, 0.0, Raw{}};
inline constexpr BigDouble BigDouble::MinusOne{-1.0, 0.0, Raw{}};
inline constexpr BigDouble BigDouble::Epsilon{std::numeric_limits<double>::infinity(), -324.0, Raw{}};
// Made by the double conversion, so their significands carry its noise.
inline const BigDouble BigDouble::MAX_INT{2147483647.0};
inline const BigDouble BigDouble::MIN_INT{-2147483648.0};
inline const BigDouble BigDouble::MAX_LONG{9.223372036854776e18};
inline const BigDouble BigDouble::MIN_LONG{-9.223372036854776e18};
inline const BigDouble BigDouble::MAX_FLOAT{3.4028234663852886e38};
inline const BigDouble BigDouble::MIN_FLOAT{-3.4028234663852886e38};
inline const BigDouble BigDouble::MAX_DOUBLE{1.7976931348623157e308};
inline const BigDouble BigDouble::MIN_DOUBLE{-1.7976931348623157e308};

}  // namespace game
